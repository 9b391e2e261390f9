// The viewer's keys of a watched replay and the speeds they choose: the same
// in the window and the page.
#include "platform/replay/watch_speed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::viewer_key_parts;
using platform::watch_key_for;
using platform::WatchKey;
using platform::WatchSpeed;

TEST(WatchSpeed, TheViewersKeysByScanCode) {
  struct Case {
    uint8_t code;
    bool extended;
    WatchKey key;
  };
  const Case cases[] = {
      {0x4d, true, WatchKey::faster},
      {0x48, true, WatchKey::faster},
      {0x4e, false, WatchKey::faster},
      {0x4b, true, WatchKey::slower},
      {0x50, true, WatchKey::slower},
      {0x4a, false, WatchKey::slower},
      {0x02, false, WatchKey::normal},
      {0x39, false, WatchKey::pause},
      {0x19, false, WatchKey::pause},
      {0x01, false, WatchKey::quit},
      {0x10, false, WatchKey::quit},
      // The keypad's 6, 8, 4 and 2 (no prefix) are not the grey arrows; the
      // grey Enter is not keypad +; other keys are none.
      {0x4d, false, WatchKey::none},
      {0x48, false, WatchKey::none},
      {0x4b, false, WatchKey::none},
      {0x50, false, WatchKey::none},
      {0x4e, true, WatchKey::none},
      {0x1c, true, WatchKey::none},
      {0x03, false, WatchKey::none},
      {0x1c, false, WatchKey::none},
      {0x39, true, WatchKey::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(watch_key_for(c.code, c.extended), c.key) << std::hex << int(c.code) << (c.extended ? " after e0" : "");
}

TEST(WatchSpeed, StepsStopAtTheEndsAndPauseKeepsTheSpeed) {
  using K = WatchKey;
  struct Case {
    std::vector<WatchKey> keys;
    const char* text;
    int num, den;
    bool audible;
  };
  const Case cases[] = {
      {{}, "REPLAY X1", 1, 1, true},
      {{K::faster}, "REPLAY X2", 2, 1, false},
      {{K::faster, K::faster, K::faster}, "REPLAY X8", 8, 1, false},
      {{K::faster, K::faster, K::faster, K::faster, K::faster}, "REPLAY X8", 8, 1, false},
      {{K::slower}, "REPLAY X1/2", 1, 2, false},
      {{K::slower, K::slower, K::slower}, "REPLAY X1/4", 1, 4, false},
      {{K::slower, K::slower, K::slower, K::faster}, "REPLAY X1/2", 1, 2, false},
      {{K::faster, K::faster, K::normal}, "REPLAY X1", 1, 1, true},
      {{K::pause}, "REPLAY PAUSED", 1, 1, false},
      {{K::faster, K::pause, K::faster}, "REPLAY PAUSED", 4, 1, false},
      {{K::faster, K::pause, K::faster, K::pause}, "REPLAY X4", 4, 1, false},
      {{K::pause, K::pause}, "REPLAY X1", 1, 1, true},
      {{K::quit, K::none}, "REPLAY X1", 1, 1, true},
  };
  for (const Case& c : cases) {
    WatchSpeed speed;
    for (WatchKey k : c.keys) speed.press(k);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(speed.text()), c.text);
    EXPECT_EQ(speed.num(), c.num);
    EXPECT_EQ(speed.den(), c.den);
    EXPECT_EQ(speed.audible(), c.audible);
    EXPECT_EQ(speed.paused(), std::string(c.text) == "REPLAY PAUSED");
  }
}

// The README tells the viewer's keys as their table does, wherever its lines
// are wrapped: a key added to the table is a key the README must name.
TEST(WatchSpeed, TheReadmeTellsTheViewersKeysOfTheTable) {
  std::ifstream in(std::string(VOIDWAY_TEST_DATA) + "/../README.md");
  std::string readme, word;
  while (in >> word) readme += word + " ";
  ASSERT_FALSE(readme.empty());
  std::string keys;
  for (const std::string& part : viewer_key_parts()) keys += (keys.empty() ? "" : ", ") + part;
  EXPECT_NE(readme.find("steered by the viewer's keys: " + keys + " (the page's"), std::string::npos)
      << "README.md does not say \"steered by the viewer's keys: " << keys << " (the page's ...\"";
}

}  // namespace
