// The page's wakes: on the tick of a foreseen picture, otherwise evenly at
// most MAX_BATCH ticks apart.
#include "platform/web/wake_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::WakePlan;

// The wakes from `from` up to `to`, pictures made at the ticks in `pictures`.
std::vector<uint64_t> wakes(uint64_t from, uint64_t to, const std::vector<uint64_t>& pictures) {
  WakePlan plan;
  std::vector<uint64_t> out;
  size_t next = 0;
  for (uint64_t run = from; run < to;) {
    while (next < pictures.size() && pictures[next] <= run) plan.picture_made(pictures[next++]);
    uint64_t w = plan.next_wake(run);
    EXPECT_GT(w, run);
    EXPECT_LE(w - run, WakePlan::MAX_BATCH);
    out.push_back(w);
    run = w;
  }
  return out;
}

TEST(WakePlan, WakesOnEachForeseenPictureAndTwiceAFrame) {
  // The game's frames, eight ticks apart from tick 100 on.
  std::vector<uint64_t> frames;
  for (uint64_t t = 100; t <= 200; t += 8) frames.push_back(t);
  std::vector<uint64_t> w = wakes(100, 164, frames);
  EXPECT_EQ(w, (std::vector<uint64_t>{104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 156, 160, 164}));
}

TEST(WakePlan, SplitsOtherGapsEvenlyAndKeepsThePaceOverAMissedPicture) {
  // Pictures 11 ticks apart: wakes 4, 4, 3 ticks apart, or 3, 4, 4, each
  // picture's own tick among them. The picture at 33 does not come; the one
  // at 44 is still foreseen.
  std::vector<uint64_t> w = wakes(22, 55, {11, 22, 44, 55});
  for (uint64_t t : {33, 44, 55}) EXPECT_NE(std::find(w.begin(), w.end(), t), w.end()) << t;
  EXPECT_EQ(w.size(), 9u);
}

TEST(WakePlan, WithoutAPaceOrWithPicturesEveryTickTheSoundSetsThePace) {
  EXPECT_EQ(wakes(0, 16, {}), (std::vector<uint64_t>{4, 8, 12, 16}));
  std::vector<uint64_t> every_tick;
  for (uint64_t t = 1; t <= 40; ++t) every_tick.push_back(t);
  EXPECT_EQ(wakes(10, 22, every_tick), (std::vector<uint64_t>{14, 18, 22}));
  // A pause longer than any frame is not a pace either.
  EXPECT_EQ(wakes(300, 308, {100, 300}), (std::vector<uint64_t>{304, 308}));
}

}  // namespace
