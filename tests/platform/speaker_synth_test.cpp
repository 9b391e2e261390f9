// The synthesiser on its own: the samples do not depend on how the caller
// cuts them into buffers, a tone is as loud at every sample rate (the filters
// are made for the rate in whole numbers), and a queue that overflowed while
// nothing rendered still ends in the last state handed in.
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
    synth.render(out.data() + at, n, platform::SpeakerSynth::sample_time(at), platform::SpeakerSynth::SAMPLE_STEP);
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

// The root mean square of a steady tone at full volume, after it settled.
double tone_rms(int rate, uint16_t divisor) {
  platform::SpeakerSynth synth(rate);
  synth.set_volume(100);
  synth.change(0, divisor, true);
  std::vector<int16_t> out(rate / 2);
  synth.render(out.data(), static_cast<int>(out.size()), 0, platform::SpeakerSynth::SAMPLE_STEP);
  double sum = 0;
  for (size_t i = out.size() / 2; i < out.size(); ++i) sum += double(out[i]) * out[i];
  return std::sqrt(sum / double(out.size() - out.size() / 2));
}

TEST(SpeakerSynth, ATonesLoudnessDoesNotDependOnTheRate) {
  // A square wave of peak 0.42 of full scale: its harmonics up to the
  // low-pass corner keep most of its power.
  const double peak = 0.42 * 32767;
  for (uint16_t divisor : {1193, 5000, 300}) {  // 1 kHz, 239 Hz, 4 kHz
    const double at_44100 = tone_rms(44100, divisor);
    EXPECT_GT(at_44100, 0.6 * peak) << divisor;
    EXPECT_LT(at_44100, 1.05 * peak) << divisor;
    for (int rate : {32000, 48000, 96000}) {
      const double db = 20 * std::log10(tone_rms(rate, divisor) / at_44100);
      EXPECT_LT(std::fabs(db), 0.5) << "divisor " << divisor << " at " << rate << " Hz: " << db << " dB";
    }
  }
}

TEST(SpeakerSynth, AnOverflowedQueueEndsInTheLastStateHandedIn) {
  platform::SpeakerSynth synth(RATE);
  // Far more changes than the queue holds, with nothing rendering: the tone
  // is on throughout, and the very last change turns it off.
  for (int i = 0; i < 10000; ++i) synth.change(uint64_t(i), 3000, true);
  synth.change(10000, 3000, false);
  std::vector<int16_t> out(RATE / 2);
  synth.render(out.data(), static_cast<int>(out.size()), 0, platform::SpeakerSynth::SAMPLE_STEP);
  double tail = 0;
  for (size_t i = out.size() - 2000; i < out.size(); ++i) tail += std::fabs(out[i]);
  EXPECT_LT(tail / 2000, 2.0) << "still sounding after the gate went off";
}

}  // namespace
