/*
 * Counts waits down and plays queued tones on every second tick, and steps the music on every
 * tick. The main flow fills the queue and sets wait_counter, then idles until the handler has
 * counted it to 0. Queued tones hold their place while music plays.
 */
#include "sound/timer.h"

#include "input/keyboard.h"
#include "platform/platform.h"
#include "sound/music.h"

TimerService timer_service;

void timer_handler() {
  TimerService& t = timer_service;
  t.tick_phase = static_cast<uint8_t>(t.tick_phase - 1);
  if ((t.tick_phase & 1) != 0) {  // an effect tick, every second tick
    if (t.wait_counter != 0) t.wait_counter = static_cast<uint16_t>(t.wait_counter - 1);
    if (!music_playing() && t.effects_active) {
      int pos = t.effect_pos;
      uint16_t d = t.effect_queue[pos];
      ++pos;
      // A 0 in the next slot ends an effect, and play returns to the engine cycle at slot 0.
      if (pos >= EFFECT_QUEUE_SLOTS || t.effect_queue[pos] == 0) pos = 0;
      t.effect_pos = static_cast<int16_t>(pos);
      if (sound_on.load()) {
        platform::speaker_set_divisor(d);
      } else {
        platform::speaker_set_gate(false);
      }
    }
  }
  music_step();
}

void wait_ticks(int n) {
  // 64 units would wrap to 0 and not wait at all.
  timer_service.wait_counter = static_cast<uint16_t>((4 * n) & 0xff);  // counted in 8 bits
  for (;;) {
    if (key_down(KEY_ESC)) return;
    if (timer_service.wait_counter == 0) return;
    platform::idle();
  }
}

void pace_frame() {
  while (timer_service.wait_counter != 0) platform::idle();
  timer_service.wait_counter = 4;
}

void effect_tone(uint16_t divisor, int slot) {
  timer_service.effects_active = true;
  timer_service.effect_pos = 6;
  timer_service.effect_queue[slot] = divisor;
  if (sound_on.load()) platform::speaker_set_gate(true);
}

// Leaves effect_pos alone, so an effect under way finishes before the new engine cycle is heard.
void engine_tones(uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3) {
  timer_service.effects_active = true;
  timer_service.effect_queue[0] = t0;
  timer_service.effect_queue[1] = t1;
  timer_service.effect_queue[2] = t2;
  timer_service.effect_queue[3] = t3;
  if (sound_on.load()) platform::speaker_set_gate(true);
}

void speaker_off() {
  timer_service.effects_active = false;
  platform::speaker_set_gate(false);
}
