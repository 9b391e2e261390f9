#include "sound/music.h"

#include "platform/platform.h"
#include "platform/trace.h"

std::atomic<int16_t> music_state{0};

namespace {
std::atomic<const Tune*> current_tune{nullptr};
std::atomic<uint16_t> note_index{0};
std::atomic<uint16_t> note_countdown{0};
std::atomic<uint16_t> cut_at{0xffff};
}  // namespace

void reset_music() {
  music_state.store(0);
  current_tune.store(nullptr);
  note_index.store(0);
  note_countdown.store(0);
  cut_at.store(0xffff);
}

void play_tune(int n) {
  platform::trace_event("tune", "n=%d", n);
  if (n == 0) {
    music_state.store(2);
    platform::speaker_set_gate(false);
    platform::speaker_set_divisor(2);
    return;
  }
  current_tune.store(n == 1 ? &TUNE_1 : &TUNE_2);
  note_countdown.store(1);
  note_index.store(0);
  music_state.store(1);  // last, so the tick never plays a half-set tune
  platform::speaker_set_divisor(2);
}

void music_step() {
  if (music_state.load() != 1) {
    note_countdown.store(1);
    music_state.store(0);
    return;
  }
  const Tune* tune = current_tune.load();
  uint16_t countdown = static_cast<uint16_t>(note_countdown.load() - 1);
  note_countdown.store(countdown);
  if (countdown == 0) {
    uint16_t i = note_index.load();
    note_index.store(static_cast<uint16_t>(i + 1));
    if (tune->divisors[i] == 0) {  // end of the tune: on with its first note
      i = 0;
      note_index.store(1);
    }
    platform::speaker_set_divisor(tune->divisors[i]);
    platform::speaker_set_gate(true);
    uint16_t length = tune->lengths[i];
    cut_at.store((length & TIED) != 0 ? 0xffff : tune->cut);
    // The product of the 8-bit length and the 8-bit tempo difference.
    uint8_t per_unit = static_cast<uint8_t>(51 - tune->tempo);
    countdown = static_cast<uint16_t>(((length & 0xff) * per_unit) / 5);
    note_countdown.store(countdown);
  }
  if (cut_at.load() == countdown) platform::speaker_set_divisor(2);
}
