#include "sim/ship_frame.h"

#include "sim/int16.h"
#include "sim/run_effects.h"
#include "sim/run_state.h"

namespace {

// Frame numbers of the ship: 14 + 12 * view + tilt + flame, flame 3 = engine off.
constexpr int16_t FIRST_SHIP_FRAME = 14;
constexpr int16_t ENGINE_OFF = 3;
constexpr int16_t TILT_RISING = 4;
constexpr int16_t TILT_FALLING = 8;

int16_t ship_tilt(const RunState& run) {
  // A weak jump is too flat to show the ship rising or falling.
  if (run.jump_power < 60 || run.vel_y == 0) return 0;
  return run.vel_y < 0 ? TILT_FALLING : TILT_RISING;
}

int16_t ship_view(const RunState& run) {
  if (run.ship_x < 40) return 0;
  if (run.ship_x > 340) return 6;
  return wrap16((run.ship_x - 40) / 43);
}

}  // namespace

int16_t ship_frame(const RunState& run) {
  int16_t flame = run.out_of_fuel ? ENGINE_OFF : SHIP_ANIM[run.anim_counter % 5];
  return wrap16(FIRST_SHIP_FRAME + 12 * ship_view(run) + ship_tilt(run) + flame);
}

void choose_ship_frame(RunState& run, RunStep& out) {
  out.emit(effect::ShipFrame{ship_frame(run)});
  run.anim_counter = wrap16(run.anim_counter + 1);
  if (run.anim_counter == 5) run.anim_counter = 0;
  // The explosion's frame replaces the ship's.
  if (run.crash_frame != 0) crash_step(run, out);
}

void crash_step(RunState& run, RunStep& out) {
  if (run.crash_frame >= 35) run.crash_frame = 34;
  if (run.crash_frame >= 33) {
    // The wreck vanishes, and with it the noise.
    run.ship_x = WRECK_GONE_X;
    run.prev_x = WRECK_GONE_X;
    out.emit(effect::SpeakerGateOff{});
  } else {
    for (int j = 0; j < 4; ++j)
      out.tone(static_cast<uint16_t>(CRASH_TONES[run.crash_frame + 2 * j] * 1000), static_cast<int16_t>(6 + j));
    out.tone(0, 10);
  }
  out.emit(effect::ShipFrame{CRASH_FRAMES[run.crash_frame - 1]});
  run.crash_frame = wrap16(run.crash_frame + 1);
}
