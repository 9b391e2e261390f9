// Name entry through text input: a typed character is handed to the game as
// the US-layout key bytes that give it, so a recording of those bytes
// replays the same name.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "test_support.h"

namespace {

TEST(ConsoleKeys, EveryTypableCharacterRoundTripsThroughItsKeyBytes) {
  test_support::use_virtual_clock();
  platform::set_console_keyboard(true);
  platform::console_flush();
  int typable = 0;
  for (int ch = 1; ch < 256; ++ch) {
    uint8_t code = 0;
    bool shift = false;
    if (!platform::us_key_for_char(static_cast<uint8_t>(ch), &code, &shift)) continue;
    ++typable;
    if (shift) platform::deliver_key(0x2a);
    platform::deliver_key(code);
    platform::deliver_key(static_cast<uint8_t>(code | 0x80));
    if (shift) platform::deliver_key(0xaa);
    EXPECT_EQ(platform::console_read_char(), ch) << "character " << ch;
  }
  // Letters, digits, punctuation, space, Enter, Backspace, Tab and Esc.
  EXPECT_EQ(typable, 26 * 2 + 10 + 32 + 1 + 4);
  platform::set_console_keyboard(false);
}

// The keypad's Enter (E0 1C) ends a name as the main Enter does; another
// grey key (the cursor keys' E0 48) gives 0 and its scan code.
TEST(ConsoleKeys, KeypadEnterIsEnter) {
  test_support::use_virtual_clock();
  platform::set_console_keyboard(true);
  platform::console_flush();
  for (uint8_t byte : {0xe0, 0x1c, 0xe0, 0x9c, 0x1c, 0x9c, 0xe0, 0x48, 0xe0, 0xc8}) platform::deliver_key(byte);
  EXPECT_EQ(platform::console_read_char(), 13) << "keypad Enter";
  EXPECT_EQ(platform::console_read_char(), 13) << "main Enter";
  EXPECT_EQ(platform::console_read_char(), 0) << "grey Up";
  EXPECT_EQ(platform::console_read_char(), 0x48);
  platform::set_console_keyboard(false);
}

}  // namespace
