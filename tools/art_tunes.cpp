// Plays a tune through the game's own music player on the headless clock and
// records the speaker to a WAV file, after printing the score's vital signs
// (notes, rests, ties, accents, pitch range, ticks per pass).
//   art_tunes N OUT.wav [PASSES]
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/options.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "sound/music.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: art_tunes 1|2 OUT.wav [PASSES]\n");
    return 2;
  }
  const int n = std::atoi(argv[1]);
  const int passes = argc > 3 ? std::atoi(argv[3]) : 2;
  const Tune& tune = n == 1 ? TUNE_1 : TUNE_2;

  int notes = 0, rests = 0, tied = 0, accents = 0;
  long ticks = 0;
  std::set<uint16_t> pitches;
  for (; tune.divisors[notes] != 0; ++notes) {
    const uint16_t d = tune.divisors[notes], w = tune.lengths[notes];
    if (d == 2)
      ++rests;
    else
      pitches.insert(d);
    if (w & TIED) ++tied;
    if (w & 0x2000) ++accents;
    ticks += ((w & 0xff) * static_cast<uint8_t>(51 - tune.tempo)) / 5;
  }
  std::printf(
      "tune %d: tempo %d cut %d, %d notes, %d rests, %d tied, %d accents, %zu pitches %.1f..%.1f Hz, "
      "%ld ticks a pass (%.1f s)\n",
      n, tune.tempo, tune.cut, notes, rests, tied, accents, pitches.size(), 1193182.0 / *pitches.rbegin(),
      1193182.0 / *pitches.begin(), ticks, ticks / 145.65);

  static platform::Options options;
  options.headless = true;
  options.audio_path = argv[2];
  platform::Backend* backend = platform::make_headless_backend(options);
  if (backend == nullptr) return 1;
  platform::set_backend(backend);
  reset_program_state();
  platform::install_tick_handler(music_step);
  play_tune(n);
  for (long t = 0; t < ticks * passes + 1; ++t) platform::idle();
  play_tune(0);
  platform::idle();
  backend->shutdown(0);
  return 0;
}
