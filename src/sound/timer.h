// The timer service: the 145.65 Hz tick handler, waits, frame pacing and the
// speaker's tone queue (engine cycle in slots 0..3, one effect from slot 6).
//
// The tick handler runs on the game's thread inside idle(), between the main
// flow's steps as an interrupt would, so the service's state is plain values;
// the main flow's waits yield to the platform until the next tick.
#pragma once

#include <cstdint>

constexpr int EFFECT_QUEUE_SLOTS = 30;

struct TimerService {
  uint8_t tick_phase;                         // counts down every tick; odd values are effect ticks
  uint16_t wait_counter;                      // effect ticks left to wait, counted down by the handler
  uint16_t effect_queue[EFFECT_QUEUE_SLOTS];  // divisors: engine 0..3, effects from 6
  int16_t effect_pos;                         // the slot played next
  bool effects_active;

  bool operator==(const TimerService&) const = default;
};
extern TimerService timer_service;

// Runs once per tick.
void timer_handler();

// Waits n units of 54.9 ms (n 0..63), or less while Esc is down.
void wait_ticks(int n);
// The last step of every drawn frame: wait until the previous frame has had
// its 4 effect ticks, then start the next frame's count.
void pace_frame();

void effect_tone(uint16_t divisor, int slot);
void engine_tones(uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3);
void speaker_off();
