/*
 * Steps the timer by hand or through its waits on a virtual clock, and checks which tone the
 * speaker holds and how many ticks pass. The four engine tones repeat in slots 0 to 3, while an
 * effect starts at slot 6, plays first and hands back to the engine at a 0.
 */
#include "sound/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "sound/music.h"
#include "test_support.h"

namespace {

// The divisor the speaker holds after each effect tick (every second tick).
std::vector<uint16_t> play_effect_ticks(int count) {
  std::vector<uint16_t> out;
  while (static_cast<int>(out.size()) < count) {
    timer_handler();
    // An odd phase after the call marks an effect tick. A closed gate is recorded as 0, so silence
    // shows in the list.
    if ((timer_service.tick_phase & 1) != 0) out.push_back(platform::speaker_gate() ? platform::speaker_divisor() : 0);
  }
  return out;
}

class TimerService : public ::testing::Test {
 protected:
  void SetUp() override { test_support::use_virtual_clock(); }
};

TEST_F(TimerService, EngineCycleResumesAfterAnEffect) {
  engine_tones(5000, 4500, 4000, 7500);
  effect_tone(1500, 6);
  effect_tone(2000, 7);
  effect_tone(0, 8);
  EXPECT_EQ(play_effect_ticks(11),
            (std::vector<uint16_t>{1500, 2000, 5000, 4500, 4000, 7500, 5000, 4500, 4000, 7500, 5000}));
}

TEST_F(TimerService, AZeroInsideAnEffectEndsIt) {
  // Stale tones behind the closing 0 in slot 8 would be heard if the effect ran on past it.
  for (int slot = 9; slot < 16; ++slot) timer_service.effect_queue[slot] = 3333;
  engine_tones(5000, 4500, 4000, 7500);
  effect_tone(1000, 6);
  effect_tone(500, 7);
  effect_tone(0, 8);
  EXPECT_EQ(play_effect_ticks(4), (std::vector<uint16_t>{1000, 500, 5000, 4500}));
}

TEST_F(TimerService, SoundOffSilencesEffectsButTheQueueAdvances) {
  sound_on.store(false);
  engine_tones(5000, 4500, 4000, 7500);
  effect_tone(1500, 6);
  effect_tone(0, 7);
  EXPECT_EQ(play_effect_ticks(3), (std::vector<uint16_t>{0, 0, 0}));
  sound_on.store(true);
  // Giving the tones again does not restart the cycle: the silent ticks used up slots 6, 0 and 1.
  engine_tones(5000, 4500, 4000, 7500);  // the cycle goes on at slot 2
  EXPECT_EQ(play_effect_ticks(2), (std::vector<uint16_t>{4000, 7500}));
}

TEST_F(TimerService, MusicFreezesTheEffectQueue) {
  engine_tones(5000, 4500, 4000, 7500);
  play_tune(1);
  play_effect_ticks(4);
  EXPECT_EQ(timer_service.effect_pos, 0) << "the queue did not advance while music played";
  play_tune(0);
}

TEST_F(TimerService, WaitTicksCountsEffectTicksAndEscCutsItShort) {
  struct Case {
    int units;
    bool esc;
    uint32_t ticks;
  };
  for (const Case& c : {Case{25, false, 200}, Case{1, false, 8}, Case{0, false, 0}, Case{25, true, 0}}) {
    key_table = {};
    if (c.esc) test_support::press(0x01);
    uint32_t before = platform::tick_count();
    wait_ticks(c.units);
    // The first wait starts between effect ticks, so it may end one tick early.
    uint32_t took = platform::tick_count() - before;
    EXPECT_LE(took, c.ticks) << c.units << " units";
    // Adding 1 to took, not taking 1 from ticks, keeps the unsigned comparison from wrapping when
    // ticks is 0.
    EXPECT_GE(took + 1, c.ticks) << c.units << " units";
  }
}

TEST_F(TimerService, FramePacingHoldsFramesFourEffectTicksApart) {
  // Two frames first bring the pacing into step; the two measured ones then take 8 ticks each.
  pace_frame();
  pace_frame();
  uint32_t start = platform::tick_count();
  pace_frame();
  pace_frame();
  EXPECT_EQ(platform::tick_count() - start, 16u);
}

}  // namespace
