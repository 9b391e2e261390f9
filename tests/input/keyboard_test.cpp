/*
 * Feeds raw scan-code bytes to keyboard_handler and checks the key table and sound flag they
 * leave. An entry holds the byte expected next for its key: a matching byte flips its bit 7,
 * another leaves it alone. The last test instead hands the keyboard to the console and back,
 * reading the typed characters in between.
 */
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include "shell/shell.h"
#include "sound/timer.h"
#include "test_support.h"

namespace {

struct KeyStep {
  uint8_t byte;
  uint8_t left_after;  // entry 0 (KEY_LEFT)
  // 0x80 after a byte with bit 7 clear, 0x00 after one with it set, whichever key it belongs to.
  uint8_t any_after;   // KEY_ANY
};

void expect_walk(const std::vector<KeyStep>& steps) {
  reset_program_state();
  // The reset runs once per walk, so a step starts from the table the previous byte left.
  for (const KeyStep& s : steps) {
    keyboard_handler(s.byte);
    EXPECT_EQ(key_table[KEY_LEFT], s.left_after) << "after byte " << std::hex << int(s.byte);
    EXPECT_EQ(key_table[KEY_ANY], s.any_after) << "after byte " << std::hex << int(s.byte);
  }
}

TEST(KeyboardHandler, PressAndReleaseFlipTheEntry) { expect_walk({{0x4b, 0xcb, 0x80}, {0xcb, 0x4b, 0x00}}); }

TEST(KeyboardHandler, AutoRepeatKeepsTheKeyDown) {
  expect_walk({{0x4b, 0xcb, 0x80}, {0x4b, 0xcb, 0x80}, {0x4b, 0xcb, 0x80}});
}

TEST(KeyboardHandler, ReleaseOfAReleasedKeyOnlyTouchesAny) {
  expect_walk({{0x4b, 0xcb, 0x80}, {0xcb, 0x4b, 0x00}, {0xcb, 0x4b, 0x00}});
}

TEST(KeyboardHandler, PrefixByteCountsAsReleaseAndGreyKeyActsAsKeypad) {
  // 0xe0 has bit 7 set, so in the third step it clears KEY_ANY while Left is still down.
  expect_walk({{0xe0, 0x4b, 0x00}, {0x4b, 0xcb, 0x80}, {0xe0, 0xcb, 0x00}, {0xcb, 0x4b, 0x00}});
}

TEST(KeyboardHandler, KeysOutsideTheTableOnlySetAny) {
  expect_walk({{0x1e, 0x4b, 0x80}, {0x9e, 0x4b, 0x00}, {0x00, 0x4b, 0x80}, {0xff, 0x4b, 0x00}});
  for (int i = 0; i < KEY_ANY; ++i) EXPECT_EQ(key_table[i], KEY_TABLE_INIT[i]) << "entry " << i;
}

TEST(KeyboardHandler, SoundFlipsOnEveryEventWhileSIsDown) {
  reset_program_state();
  ASSERT_TRUE(sound_on.load());
  keyboard_handler(0x1f);  // tap of S
  // S is up again after this byte, so the tap inverts the flag once.
  keyboard_handler(0x9f);
  EXPECT_FALSE(sound_on.load());

  sound_on.store(true);
  keyboard_handler(0x1f);  // S held through three auto-repeat codes
  keyboard_handler(0x1f);
  keyboard_handler(0x1f);
  keyboard_handler(0x1f);
  keyboard_handler(0x9f);
  EXPECT_TRUE(sound_on.load()) << "four inversions";
}

TEST(KeyboardHandOver, ConsoleKeysLeaveTheTableStill) {
  test_support::use_virtual_clock();
  test_support::press(0x4b);  // Left held when the console takes over
  bios_keyboard_on();
  test_support::release(0x4b);
  test_support::press(0x2a);  // Shift + a, Enter, Backspace, an arrow
  test_support::press(0x1e);
  test_support::release(0x1e);
  test_support::release(0x2a);
  test_support::press(0x1e);
  test_support::press(0x1c);
  test_support::press(0x0e);
  test_support::press(0xe0);
  test_support::press(0x48);
  const uint8_t expected[] = {'A', 'a', 13, 8, 0, 0x48};
  for (uint8_t ch : expected) EXPECT_EQ(read_bios_key(), ch);
  game_keyboard_on();
  EXPECT_TRUE(key_down(KEY_LEFT)) << "the release went to the console";
  test_support::press(0x4b);  // its next press does not match the held entry
  EXPECT_TRUE(key_down(KEY_LEFT));
  // The entry has stayed at 0xcb, so this release byte matches and returns it to 0x4b.
  test_support::release(0x4b);
  EXPECT_FALSE(key_down(KEY_LEFT));
}

}  // namespace
