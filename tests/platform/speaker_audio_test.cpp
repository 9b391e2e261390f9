// The speaker as recorded by the headless --audio path: the WAV is analysed
// per tick window (loudness and zero crossings), so timing, pitch and the
// queue's rules are checked on the sound itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/options.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace {

constexpr double RATE = 44100.0;
constexpr double SAMPLES_PER_TICK = RATE * platform::PIT_COUNTS_PER_TICK / platform::PIT_HZ;

double hz(uint16_t divisor) { return static_cast<double>(platform::PIT_HZ) / divisor; }

void run_ticks(int n) {
  for (int i = 0; i < n; ++i) platform::idle();
}

// The samples from the file's position to its end: little-endian, whatever
// the machine's byte order.
std::vector<int16_t> read_samples(std::FILE* f) {
  std::vector<int16_t> samples;
  unsigned char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 1)
    for (size_t i = 0; i + 1 < n; i += 2) samples.push_back(static_cast<int16_t>(buffer[i] | buffer[i + 1] << 8));
  return samples;
}

// Runs `scenario` on the virtual clock with the speaker recorded, and returns
// the recording's samples (tick 0 starts at sample 0).
std::vector<int16_t> record(const std::function<void()>& scenario) {
  // Named after the test: ctest runs the tests side by side.
  std::string path =
      ::testing::TempDir() + "speaker_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
  static platform::Options options;
  options = platform::Options{};
  options.headless = true;
  options.audio_path = path.c_str();
  platform::Backend* backend = platform::make_headless_backend(options);
  EXPECT_NE(backend, nullptr);
  if (backend == nullptr) return {};
  platform::set_backend(backend);
  reset_program_state();
  platform::install_tick_handler(timer_handler);  // tick 0 from here
  platform::install_key_handler(keyboard_handler);
  platform::speaker_set_gate(false);
  backend->speaker_changed(platform::speaker_divisor(), platform::speaker_gate());
  scenario();
  platform::install_tick_handler(nullptr);
  backend->shutdown(0);
  delete backend;

  std::vector<int16_t> samples;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  if (f == nullptr) return samples;
  unsigned char header[44];
  EXPECT_EQ(std::fread(header, 1, 44, f), 44u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "RIFF");
  EXPECT_EQ(header[22] | header[23] << 8, 1);  // mono
  EXPECT_EQ(header[24] | header[25] << 8 | header[26] << 16, 44100);
  samples = read_samples(f);
  std::fclose(f);
  return samples;
}

size_t tick_sample(double tick) { return static_cast<size_t>(tick * SAMPLES_PER_TICK); }

// Mean square between two times given in ticks.
double energy(const std::vector<int16_t>& s, double from_tick, double to_tick) {
  size_t a = tick_sample(from_tick), b = std::min(tick_sample(to_tick), s.size());
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
  return b > a ? sum / double(b - a) : 0.0;
}

// Frequency from the zero crossings between two times given in ticks.
double frequency(const std::vector<int16_t>& s, double from_tick, double to_tick) {
  size_t a = tick_sample(from_tick), b = std::min(tick_sample(to_tick), s.size());
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) {
      double t = double(i - 1) + double(s[i - 1]) / double(s[i - 1] - s[i]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) / 2.0 / ((last - first) / RATE);
}

// A sounding tone at the default volume, and what is left of a tail.
constexpr double LOUD = 1000.0 * 1000.0;
constexpr double QUIET = 100.0 * 100.0;

TEST(SpeakerAudio, TuneOneNotesLastSevenTicksAndPlainNotesAreCut) {
  constexpr int NOTES = 40;
  auto s = record([] {
    play_tune(1);
    run_ticks(7 * NOTES + 2);
  });
  ASSERT_GE(s.size(), tick_sample(7 * NOTES));
  int plain = 0;
  for (int n = 0; n < NOTES; ++n) {
    bool tied = (TUNE_1.lengths[n] & TIED) != 0;
    plain += tied ? 0 : 1;
    double start = 7 * n;  // the first note begins at the first tick after play_tune
    double sounding = energy(s, start + 0.2, start + 5);
    EXPECT_GT(sounding, LOUD) << "note " << n;
    EXPECT_GT(energy(s, start + 4, start + 5), 0.3 * sounding) << "note " << n << " is cut too early";
    double last = energy(s, start + 5.8, start + 7);
    if (tied) {
      EXPECT_GT(last, 0.3 * sounding) << "tied note " << n << " must not be cut";
    } else {
      EXPECT_LT(last, 0.05 * sounding) << "plain note " << n << " must fall silent for its last two ticks";
    }
    double expected = hz(TUNE_1.divisors[n]);
    EXPECT_NEAR(frequency(s, start + 1, start + (tied ? 7 : 5)), expected, expected * 0.05) << "note " << n;
  }
  EXPECT_GT(plain, 0) << "the first notes should include plain notes to show the cut";
}

TEST(SpeakerAudio, ToneChangesLandAtTheirTickNotAtABufferBoundary) {
  // A tone switched on at tick 37 by the tick handler's queue: the sound
  // starts within a millisecond and a half of that tick's first sample.
  auto s = record([] {
    run_ticks(36);
    engine_tones(3000, 3000, 3000, 3000);  // from the main flow: heard from the next tick on
    run_ticks(20);
  });
  size_t onset = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > 500) {
      onset = i;
      break;
    }
  }
  double onset_tick = onset / SAMPLES_PER_TICK;
  EXPECT_GE(onset_tick, 36.0);
  EXPECT_LT(onset_tick, 36.0 + 0.0015 * 145.65);
}

TEST(SpeakerAudio, EngineCycleResumesAfterTheEffect) {
  auto s = record([] {
    engine_tones(5000, 4500, 4000, 7500);
    effect_tone(1500, 6);
    effect_tone(2000, 7);
    effect_tone(0, 8);
    run_ticks(2 * 12);
  });
  // One divisor per effect tick (every second tick, the first at tick 0).
  const uint16_t expected[] = {1500, 2000, 5000, 4500, 4000, 7500, 5000, 4500, 4000, 7500};
  for (int k = 0; k < 10; ++k) {
    double f = frequency(s, 2 * k + 0.3, 2 * k + 2);
    EXPECT_NEAR(f, hz(expected[k]), hz(expected[k]) * 0.06) << "effect tick " << k;
  }
}

TEST(SpeakerAudio, DivisorTwoIsSilent) {
  auto s = record([] {
    platform::speaker_set_divisor(2);
    platform::speaker_set_gate(true);
    run_ticks(50);
  });
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  EXPECT_LT(peak, 50);
}

TEST(SpeakerAudio, SoundOffSilencesEffectsButNotMusic) {
  auto s = record([] {
    sound_on.store(false);
    engine_tones(5000, 4500, 4000, 7500);
    effect_tone(1500, 6);
    effect_tone(0, 7);
    run_ticks(40);
    play_tune(1);
    run_ticks(40);
  });
  EXPECT_LT(energy(s, 1, 40), QUIET);
  EXPECT_GT(energy(s, 40.2, 45), LOUD);
  double expected = hz(TUNE_1.divisors[0]);
  EXPECT_NEAR(frequency(s, 41, 45), expected, expected * 0.05);
}

// Amplitude of one frequency over a stretch of samples (Goertzel).
double amplitude_at(const std::vector<int16_t>& s, size_t a, size_t b, double f) {
  double w = 2 * 3.14159265358979 * f / RATE, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (size_t i = a; i < b; ++i) {
    double s0 = s[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / double(b - a);
}

TEST(SpeakerAudio, HighTonesDoNotAliasIntoAudibleWhistles) {
  // Divisor 80 is 14,914.8 Hz. Sampled naively at 44.1 kHz its 3rd and 9th
  // harmonics fold down to 644 Hz and 1,933 Hz, louder than the tone itself
  // once the small-speaker low-pass has worked on it.
  auto s = record([] {
    engine_tones(80, 80, 80, 80);
    run_ticks(60);
  });
  size_t a = tick_sample(10), b = tick_sample(58);
  double tone = amplitude_at(s, a, b, hz(80));
  ASSERT_GT(tone, 100.0);
  EXPECT_LT(amplitude_at(s, a, b, 3 * hz(80) - RATE), 0.01 * tone);
  EXPECT_LT(amplitude_at(s, a, b, 9 * hz(80) - 3 * RATE), 0.01 * tone);
}

// The whole program with --audio: the title tune is heard from the tick its
// trace event names, note by note at 7 ticks a note.
TEST(SpeakerAudio, ProgramRecordingPlaysTheTitleTuneFromItsTick) {
  std::string dir = ::testing::TempDir();
  std::string keys = dir + "title_keys.txt", trace = dir + "title_trace.txt", wav = dir + "title.wav";
  {
    std::FILE* f = std::fopen(keys.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("100 39\n140 b9\n", f);  // a key for the credits
    std::fclose(f);
  }
  std::string command = std::string(VOIDWAY_EXE) + " --headless --keys " + keys + " --trace " + trace + " --audio " +
                        wav + " --stop-at 8000";
  ASSERT_EQ(std::system(command.c_str()), 0);
  long tune_tick = -1;
  {
    std::FILE* f = std::fopen(trace.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[256];
    while (tune_tick < 0 && std::fgets(line, sizeof line, f) != nullptr) {
      long tick = 0;
      int n = 0;
      if (std::sscanf(line, "tune tick=%ld n=%d", &tick, &n) == 2 && n == 1) tune_tick = tick;
    }
    std::fclose(f);
  }
  ASSERT_GE(tune_tick, 0) << "the program never started tune 1";
  std::vector<int16_t> s;
  {
    std::FILE* f = std::fopen(wav.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 44, SEEK_SET);
    s = read_samples(f);
    std::fclose(f);
  }
  // play_tune runs between ticks: its first note starts at the next tick.
  EXPECT_LT(energy(s, tune_tick - 20, tune_tick), QUIET);
  for (int n = 0; n < 20; ++n) {
    double start = tune_tick + 7.0 * n;
    bool tied = (TUNE_1.lengths[n] & TIED) != 0;
    double expected = hz(TUNE_1.divisors[n]);
    EXPECT_NEAR(frequency(s, start + 1, start + (tied ? 7 : 5)), expected, expected * 0.05) << "note " << n;
  }
}

}  // namespace
