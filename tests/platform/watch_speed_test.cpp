// The viewer's keys of a watched replay and the speeds they choose: the same
// in the window and the page.
#include "platform/replay/watch_speed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/replay/replay.h"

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

// The jumps: 10 s back or on, the road's start (the one before in a road's
// first second), the next road's, the start, a frame; never before the
// watch tick nor past the end.
TEST(WatchJumps, LeadToTheirTicksWithinTheReplay) {
  platform::Replay replay;
  replay.watch_from = 500;
  replay.end = 20000;
  for (uint32_t tick : {646u, 6800u, 13000u}) replay.claims.push_back({tick, "run_start", "road=1", 0});
  struct Case {
    WatchKey key;
    uint32_t now, to;
  };
  using K = WatchKey;
  const Case cases[] = {
      {K::back, 9000, 9000 - 1457}, {K::back, 1200, 500},   {K::on, 9000, 9000 + 1457}, {K::on, 19500, 20000},
      {K::road, 9000, 6800},        {K::road, 6900, 646},   {K::road, 600, 500},        {K::next_road, 700, 6800},
      {K::next_road, 13000, 20000}, {K::start, 15000, 500}, {K::step, 9000, 9008},      {K::step, 19996, 20000},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(platform::is_watch_jump(c.key));
    EXPECT_EQ(platform::watch_jump_target(c.key, replay, c.now), c.to) << static_cast<int>(c.key) << " at " << c.now;
  }
  EXPECT_FALSE(platform::is_watch_jump(K::pause));
  EXPECT_EQ(platform::watch_key_for(0x1a, false), K::back);
  EXPECT_EQ(platform::watch_key_for(0x51, true), K::next_road);
  EXPECT_EQ(platform::watch_key_for(0x51, false), K::none);  // keypad 3 is no jump
}

// The README tells the viewer's keys as their table does, wherever its lines
// are wrapped and whichever keys it marks as code: a key added to the table
// is a key the README must name.
TEST(WatchSpeed, TheReadmeTellsTheViewersKeysOfTheTable) {
  std::ifstream in(std::string(VOIDWAY_TEST_DATA) + "/../README.md");
  std::string readme, word;
  while (in >> word) {
    std::erase(word, '`');
    readme += word + " ";
  }
  ASSERT_FALSE(readme.empty());
  std::string keys;
  for (const std::string& part : viewer_key_parts()) keys += (keys.empty() ? "" : ", ") + part;
  EXPECT_NE(readme.find("steered by the viewer's keys: " + keys + " (the page's"), std::string::npos)
      << "README.md does not say \"steered by the viewer's keys: " << keys << " (the page's ...\"";
}

}  // namespace
