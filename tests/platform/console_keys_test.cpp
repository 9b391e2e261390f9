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

}  // namespace
