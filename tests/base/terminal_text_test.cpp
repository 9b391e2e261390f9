// What reaches the terminal from a file or a path is printable ASCII, and
// every byte can still be told from the text.
#include "base/terminal_text.h"

#include <gtest/gtest.h>

TEST(TerminalText, ControlAndForeignBytesAreSpelledOut) {
  struct Case {
    std::string_view bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"my roads.pack", "my roads.pack"},
      {"", ""},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {std::string_view("nul\0here", 8), "nul\\x00here"},
      {"caf\xc3\xa9", "caf\\xc3\\xa9"},
      {"\x7f\xff", "\\x7f\\xff"},
      // a backslash is doubled, so "\x1b" typed as four characters stays
      // distinguishable from the byte
      {"C:\\x1b", "C:\\\\x1b"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::terminal_text(c.bytes), c.shown) << c.shown;
}
