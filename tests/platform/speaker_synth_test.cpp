// The synthesiser on its own: the samples do not depend on how the caller
// cuts them into buffers, and a queue that overflowed while nothing rendered
// still ends in the last state handed in.
#include "platform/audio/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int RATE = 44100;

// Renders `total` samples in pieces of `piece`, handing in a change every
// `every` samples, each at its exact timer-input time.
std::vector<int16_t> play(int total, int piece, int every) {
  platform::SpeakerSynth synth(RATE);
  const uint16_t tones[] = {5000, 900, 7500, 3000, 2};
  std::vector<int16_t> out(total);
  int next_change = 0, changes = 0;
  for (int at = 0; at < total;) {
    while (next_change <= at) {
      uint64_t pit = uint64_t(next_change) * platform::PIT_HZ / RATE + 37;
      synth.change(pit, tones[changes % 5], changes % 7 != 6);
      ++changes;
      next_change += every;
    }
    int n = std::min({piece, total - at, next_change - at});
    synth.render(out.data() + at, n, static_cast<double>(at) * platform::PIT_HZ / RATE, synth.nominal_pit_step());
    at += n;
  }
  return out;
}

TEST(SpeakerSynth, SamplesDoNotDependOnTheBufferSizes) {
  const int total = 3 * RATE / 2;
  std::vector<int16_t> whole = play(total, total, 301);
  double energy = 0;
  for (int16_t s : whole) energy += double(s) * s;
  ASSERT_GT(energy / total, 1e5);  // a tone, not silence
  for (int piece : {1, 7, 255, 256, 257, 1024}) EXPECT_EQ(play(total, piece, 301), whole) << "pieces of " << piece;
}

TEST(SpeakerSynth, AnOverflowedQueueEndsInTheLastStateHandedIn) {
  platform::SpeakerSynth synth(RATE);
  // Far more changes than the queue holds, with nothing rendering: the tone
  // is on throughout, and the very last change turns it off.
  for (int i = 0; i < 10000; ++i) synth.change(uint64_t(i), 3000, true);
  synth.change(10000, 3000, false);
  std::vector<int16_t> out(RATE / 2);
  synth.render(out.data(), static_cast<int>(out.size()), 0.0, synth.nominal_pit_step());
  double tail = 0;
  for (size_t i = out.size() - 2000; i < out.size(); ++i) tail += std::fabs(out[i]);
  EXPECT_LT(tail / 2000, 2.0) << "still sounding after the gate went off";
}

}  // namespace
