// The stored shape of the two scores: sizes, timing, ties, rests and the
// pitch range each tune keeps to.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "sound/music.h"

namespace {

struct Expected {
  const Tune* tune;
  int tempo, cut, notes, length, ticks_per_note, rests, tied, bit13, pitches;
  double lowest_hz, highest_hz;
};

TEST(Tunes, StoredFormAndTiming) {
  const Expected cases[] = {
      {&TUNE_1, 33, 2, 576, 2, 7, 0, 480, 0, 27, 73.5, 440.3},
      {&TUNE_2, 43, 12, 544, 4, 6, 145, 386, 13, 21, 98.1, 622.7},
  };
  for (const Expected& e : cases) {
    const Tune& t = *e.tune;
    SCOPED_TRACE(e.tempo);
    EXPECT_EQ(t.tempo, e.tempo);
    EXPECT_EQ(t.cut, e.cut);
    int n = 0, rests = 0, tied = 0, bit13 = 0;
    long ticks = 0;
    std::set<uint16_t> pitches;
    for (; t.divisors[n] != 0; ++n) {
      ASSERT_LT(n, e.notes) << "no end mark";
      const uint16_t d = t.divisors[n], w = t.lengths[n];
      EXPECT_EQ(w & 0xff, e.length) << "note " << n;
      // Only the length, the tie and the ignored bit 13 may be set.
      EXPECT_EQ(w & ~(0xff | TIED | 0x2000), 0) << "note " << n;
      const int note_ticks = ((w & 0xff) * static_cast<uint8_t>(51 - t.tempo)) / 5;
      EXPECT_EQ(note_ticks, e.ticks_per_note) << "note " << n;
      ticks += note_ticks;
      if (d == 2)
        ++rests;
      else
        pitches.insert(d);
      if (w & TIED) ++tied;
      if (w & 0x2000) ++bit13;
    }
    EXPECT_EQ(n, e.notes);
    EXPECT_EQ(t.lengths[n], 0) << "the unread word after the last note";
    EXPECT_EQ(ticks, static_cast<long>(e.notes) * e.ticks_per_note);
    EXPECT_EQ(rests, e.rests);
    EXPECT_EQ(tied, e.tied);
    EXPECT_EQ(bit13, e.bit13);
    ASSERT_EQ(static_cast<int>(pitches.size()), e.pitches);
    // A set of divisors runs from the highest pitch to the lowest.
    EXPECT_NEAR(1193182.0 / *pitches.rbegin(), e.lowest_hz, 0.05);
    EXPECT_NEAR(1193182.0 / *pitches.begin(), e.highest_hz, 0.05);
  }
}

}  // namespace
