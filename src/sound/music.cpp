/*
 * Plays a tune by counting each note down in ticks. play_tune only sets the state and counters;
 * music_step, called once per tick, loads the notes and drives the speaker. Both silence it with
 * divisor 2, a pitch far above hearing.
 */
#include "sound/music.h"

#include "platform/platform.h"
#include "platform/trace.h"

MusicPlayer music;

void play_tune(int n) {
  platform::trace_event("tune", "n=%d", n);
  platform::tune_playing(n != 0);
  if (n == 0) {
    music.state = 2;
    platform::speaker_set_gate(false);
    platform::speaker_set_divisor(2);
    return;
  }
  music.tune = n == 1 ? &TUNE_1 : &TUNE_2;
  // The next step counts this to 0 and so loads the first note at once.
  music.note_countdown = 1;
  music.note_index = 0;
  music.state = 1;
  platform::speaker_set_divisor(2);
}

void music_step() {
  if (music.state != 1) {
    music.note_countdown = 1;
    music.state = 0;
    return;
  }
  const Tune* tune = music.tune;
  uint16_t countdown = static_cast<uint16_t>(music.note_countdown - 1);
  music.note_countdown = countdown;
  if (countdown == 0) {
    uint16_t i = music.note_index;
    music.note_index = static_cast<uint16_t>(i + 1);
    if (tune->divisors[i] == 0) {  // end of the tune: on with its first note
      i = 0;
      music.note_index = 1;
    }
    platform::speaker_set_divisor(tune->divisors[i]);
    platform::speaker_set_gate(true);
    uint16_t length = tune->lengths[i];
    music.cut_at = (length & TIED) != 0 ? uint16_t{0xffff} : uint16_t{tune->cut};
    // The product of the 8-bit length and the 8-bit tempo difference.
    uint8_t per_unit = static_cast<uint8_t>(51 - tune->tempo);
    // Length 2 at tempo 33 gives 2 * 18 / 5 = 7 ticks; with cut 2 the note sounds for five and is
    // silent for two.
    countdown = static_cast<uint16_t>(((length & 0xff) * per_unit) / 5);
    music.note_countdown = countdown;
  }
  if (music.cut_at == countdown) platform::speaker_set_divisor(2);
}
