/*
 * Checks a table of code points against the one or two plain letters each should give, with
 * refusals written as "-" so both outcomes share one comparison.
 */
#include "platform/window/plain_letter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string plain(uint32_t cp) {
  // Zeroed, so two letters such as "ss" for 0xDF still end in a null.
  char out[3] = {};
  return platform::plain_letters(cp, out) ? std::string(out) : std::string("-");
}

// 0x17F gives "s" while 0x180 is refused, which pins the upper edge.
TEST(PlainLetters, AccentedLettersBecomeTheirPlainLetters) {
  struct Case {
    uint32_t cp;
    const char* want;
  } cases[] = {
      {0xE9, "e"},
      {0xE0, "a"},
      {0xE7, "c"},
      {0xC9, "E"},
      {0xF1, "n"},
      {0xFC, "u"},
      {0xFF, "y"},
      {0xC5, "A"},
      {0xD8, "O"},
      {0xDF, "ss"},
      {0xC6, "AE"},
      {0xFE, "th"},
      {0x141, "L"},
      {0x142, "l"},
      {0x151, "o"},
      {0x153, "oe"},
      {0x15A, "S"},
      {0x17E, "z"},
      {0x17F, "s"},
      {0x132, "IJ"},
      {0x11B, "e"},
      {0x107, "c"},
      {0x16F, "u"},
      {0x178, "Y"},
      // Not letters, or letters of no Latin plain letter: refused as before.
      {0xD7, "-"},
      {0xF7, "-"},
      {0xA3, "-"},
      {'e', "-"},
      {0x3B1, "-"},
      {0x180, "-"},
      {0xBF, "-"},
  };
  // The string on the left makes this compare text, not pointers.
  for (const Case& c : cases) EXPECT_EQ(plain(c.cp), c.want) << std::hex << c.cp;
}

}  // namespace
