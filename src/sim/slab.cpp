#include "sim/slab.h"

#include "road/world.h"
#include "sim/int16.h"
#include "sim/run_effects.h"
#include "sim/run_state.h"

namespace {

// Tone values of the ten-step sweeps, played from queue slot 6 on.
constexpr int SWEEP_STEPS = 10;
enum Sweep : int { SWEEP_FUEL, SWEEP_OXYGEN, SWEEP_VIOLET, SWEEP_BROWN, SWEEP_DARK_RED, SWEEP_WHITE };
constexpr uint16_t SWEEPS[6][SWEEP_STEPS] = {
    // The fuel sound falls to 0 at its third step, and a 0 ends an effect:
    // a short two-tone blip.
    {1000, 500, 0, 0, 0, 0, 0, 0, 0, 0},                           // light green
    {5000, 4600, 4200, 3800, 3400, 3000, 2600, 2200, 1800, 1400},  // light blue
    {600, 1100, 1600, 2100, 2600, 3100, 3600, 4100, 4600, 5100},   // violet
    {5000, 4700, 4400, 4100, 3800, 3500, 3200, 2900, 2600, 2300},  // brown
    {100, 600, 1100, 1600, 2100, 2600, 3100, 3600, 4100, 4600},    // dark red
    {5000, 4500, 4000, 3500, 3000, 2500, 2000, 1500, 1000, 500},   // white
};

void play_sweep(RunStep& out, Sweep sweep) {
  for (int i = 0; i < SWEEP_STEPS; ++i) out.tone(SWEEPS[sweep][i], static_cast<int16_t>(6 + i));
  out.tone(0, 16);
}

bool tank_low(int16_t tank) { return TANK_FULL - tank > REFILL_SOUND_DEFICIT; }

// The first cause of a loss is the one the shell reports.
bool no_cause_but(const RunState& run, const int16_t& own) {
  const int16_t* causes[] = {&run.crash_frame, &run.out_of_oxygen, &run.out_of_fuel, &run.burnt, &run.fell};
  for (const int16_t* c : causes)
    if (c != &own && *c != 0) return false;
  return true;
}

int16_t fuel_use(const RunState& run) { return wrap16((own_speed(run) >> 6) * 10); }

}  // namespace

int16_t apply_slab(RunState& run, RunStep& out) {
  // In the air nothing acts; below the surface the ship is over a gap.
  if (run.ship_y > SURFACE_Y) run.cell_mid = CELL_MID_AIRBORNE;
  if (run.ship_y < SURFACE_Y) run.cell_mid = 0;
  run.no_turn = 0;

  switch (run.cell_mid % 16) {
    case 0:  // a gap, or a tunnel without floor
      run.fell = no_cause_but(run, run.fell) ? 1 : 0;
      return SLAB_LOST;
    case 1:  // light green: fuel
      if (!run.dying) {
        if (tank_low(run.fuel)) play_sweep(out, SWEEP_FUEL);
        run.fuel = TANK_FULL;
      }
      break;
    case 2:  // pink: slower
      if (run.speed > 4) run.speed = wrap16(run.speed - 4);
      break;
    case 3:  // light blue: oxygen
      if (!run.dying) {
        if (tank_low(run.oxygen)) play_sweep(out, SWEEP_OXYGEN);
        run.oxygen = TANK_FULL;
      }
      break;
    case 4:  // violet: no steering, the ship keeps sliding as it came
      run.no_turn = 1;
      play_sweep(out, SWEEP_VIOLET);
      break;
    case 5:  // brown: more jump power
      if (run.jump_power < 119 && !run.dying) {
        run.jump_power = wrap16(run.jump_power + 7);
        play_sweep(out, SWEEP_BROWN);
      }
      break;
    case 6:  // dark red: less jump power
      if (run.jump_power > 6 && !run.dying) {
        run.jump_power = wrap16(run.jump_power - 7);
        play_sweep(out, SWEEP_DARK_RED);
      }
      break;
    case 7:  // light red: burning
      run.burnt = (run.burnt == 1 || no_cause_but(run, run.burnt)) ? 1 : 0;
      return SLAB_BURNING;
    case 8:  // white: everything topped up
      if (!run.dying) {
        if (tank_low(run.oxygen) || run.jump_power < 100 || tank_low(run.fuel)) play_sweep(out, SWEEP_WHITE);
        run.jump_power = wrap16(run.jump_power + 20);
        if (run.jump_power > START_JUMP_POWER) run.jump_power = START_JUMP_POWER;
        run.fuel = TANK_FULL;
        run.oxygen = TANK_FULL;
      }
      break;
    case 9:  // blue: faster, limited later in the frame
      run.speed = wrap16(run.speed + 4);
      break;
    default: break;
  }

  // Beside the road the ship is lost, in the air or not; the test keeps one
  // unit beyond the road's right edge, where no cell lies.
  if (run.ship_x < ROAD_LEFT_X || run.ship_x > ROAD_RIGHT_X + 1) return SLAB_LOST;

  if (!run.dying) {
    run.fuel = wrap16(run.fuel - fuel_use(run));
    run.oxygen = wrap16(run.oxygen - OXYGEN_USE);
  }
  if (run.fuel <= 0) {
    run.fuel = 0;
    run.out_of_fuel = (run.out_of_fuel == 1 || no_cause_but(run, run.out_of_fuel)) ? 1 : 0;
    return SLAB_LOST;
  }
  if (run.oxygen <= 0) {
    run.oxygen = 0;
    run.out_of_oxygen = (run.out_of_oxygen == 1 || no_cause_but(run, run.out_of_oxygen)) ? 1 : 0;
    return SLAB_LOST;
  }
  return SLAB_SAFE;
}
