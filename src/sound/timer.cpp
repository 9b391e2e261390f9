#include "sound/timer.h"

#include "input/keyboard.h"
#include "platform/platform.h"
#include "sound/music.h"

uint8_t tick_phase = 0;
uint8_t chain_counter = 0;
std::atomic<uint16_t> wait_counter{0};
std::atomic<uint16_t> effect_queue[EFFECT_QUEUE_SLOTS];
std::atomic<int16_t> effect_pos{0};
std::atomic<bool> effects_active{false};
void (*chained_tick_hook)() = nullptr;

void reset_timer_service() {
  tick_phase = 0;
  chain_counter = 0;
  wait_counter.store(0);
  for (auto& slot : effect_queue) slot.store(0);
  effect_pos.store(0);
  effects_active.store(false);
  sound_on.store(true);
}

void timer_handler() {
  tick_phase = static_cast<uint8_t>(tick_phase - 1);
  if ((tick_phase & 1) != 0) {  // an effect tick, every second tick
    uint16_t w = wait_counter.load();
    if (w != 0) wait_counter.store(static_cast<uint16_t>(w - 1));
    if (!music_playing() && effects_active.load()) {
      int pos = effect_pos.load();
      uint16_t d = effect_queue[pos].load();
      ++pos;
      if (pos >= EFFECT_QUEUE_SLOTS || effect_queue[pos].load() == 0) pos = 0;
      effect_pos.store(static_cast<int16_t>(pos));
      if (sound_on.load()) {
        platform::speaker_set_divisor(d);
      } else {
        platform::speaker_set_gate(false);
      }
    }
  }
  music_step();
  chain_counter = static_cast<uint8_t>(chain_counter - 1);
  if ((chain_counter & 7) == 0 && chained_tick_hook != nullptr) chained_tick_hook();
}

void wait_ticks(int n) {
  wait_counter.store(static_cast<uint16_t>((4 * n) & 0xff));  // counted in 8 bits
  for (;;) {
    if (key_down(KEY_ESC)) return;
    if (wait_counter.load() == 0) return;
    platform::idle();
  }
}

void pace_frame() {
  while (wait_counter.load() != 0) platform::idle();
  wait_counter.store(4);
}

// The tick handler and the main flow run on one thread in both back ends
// (the handlers are serialised like interrupts), so the queue needs no
// ordering beyond the atomicity of each slot.
void effect_tone(uint16_t divisor, int slot) {
  effects_active.store(true, std::memory_order_relaxed);
  effect_pos.store(6, std::memory_order_relaxed);
  effect_queue[slot].store(divisor, std::memory_order_relaxed);
  if (sound_on.load()) platform::speaker_set_gate(true);
}

void engine_tones(uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3) {
  effects_active.store(true, std::memory_order_relaxed);
  effect_queue[0].store(t0, std::memory_order_relaxed);
  effect_queue[1].store(t1, std::memory_order_relaxed);
  effect_queue[2].store(t2, std::memory_order_relaxed);
  effect_queue[3].store(t3, std::memory_order_relaxed);
  if (sound_on.load()) platform::speaker_set_gate(true);
}

void speaker_off() {
  effects_active.store(false);
  platform::speaker_set_gate(false);
}
