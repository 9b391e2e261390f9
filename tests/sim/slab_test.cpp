/*
 * Puts the ship on a chosen cell, sets tanks, speed and loss flags, calls the slab step once and
 * compares the run and the sound queue. The run object is shared, so each loop sets again what its
 * cases depend on. Sounds leave the step as effects and reach the timer's queue only when played
 * back; an effect's first tone lands in slot 6. The last test plays whole frames to show how the
 * run loop takes up a loss.
 */
#include "sim/slab.h"

#include "sim_fixture.h"

namespace sim_test {
namespace {

class Slab : public SimTest {
 protected:
  // The ship resting on `cell` at the middle of the road, standing still.
  void on(uint8_t cell) {
    // The step gets its cell directly, not from the road buffer. Tanks, jump power and loss flags
    // stay as they were, so a case sets those itself, and any speed after this call.
    run.cell_mid = cell;
    run.ship_x = 192;
    run.ship_y = 9;
    run.speed = 0;
    clear_tone_queue();
  }
  uint16_t slot(int i) { return timer_service.effect_queue[i]; }
  // The slab step with the sounds it asks for queued.
  static int16_t slab() {
    const int16_t r = apply_slab(run, out());
    // Until they are played, the tones are only requests in out() and the queue still reads 0.
    // Playing also empties out() for the next call.
    play_sounds();
    return r;
  }
};

struct EffectCase {
  const char* what;
  uint8_t cell;
  int16_t dying, fuel, oxygen, jump_power, speed;
  int16_t want_fuel, want_oxygen, want_jump_power, want_speed;
  uint16_t want_first_tone;  // 0: no sweep
};

TEST_F(Slab, EffectTable) {
  // Several rows sit on either side of a threshold. Oxygen 28799 is 3201 short, so light blue
  // fills the tank to 32000 with a sweep from 5000, and the frame's use of 40 leaves 31960. A
  // dying ship gets no refill and uses no oxygen, though pink and blue still change its speed by
  // 4.
  const EffectCase cases[] = {
      // Refills, silent up to a deficit of 3200. Oxygen is used after the refill.
      {"fuel, deficit 3200", 1, 0, 28800, 32000, 120, 0, 32000, 31960, 120, 0, 0},
      {"fuel, deficit 3201", 1, 0, 28799, 32000, 120, 0, 32000, 31960, 120, 0, 1000},
      {"fuel under a tunnel", 17, 0, 28799, 32000, 120, 0, 32000, 31960, 120, 0, 1000},
      {"fuel while dying", 1, 1, 20000, 20000, 120, 0, 20000, 20000, 120, 0, 0},
      {"oxygen, deficit 3200", 3, 0, 32000, 28800, 120, 0, 32000, 31960, 120, 0, 0},
      {"oxygen, deficit 3201", 3, 0, 32000, 28799, 120, 0, 32000, 31960, 120, 0, 5000},
      {"oxygen while dying", 3, 1, 32000, 20000, 120, 0, 32000, 20000, 120, 0, 0},
      // Jump power.
      {"brown at 118", 5, 0, 32000, 32000, 118, 0, 32000, 31960, 125, 0, 5000},
      {"brown at 119", 5, 0, 32000, 32000, 119, 0, 32000, 31960, 119, 0, 0},
      {"brown while dying", 5, 1, 32000, 32000, 50, 0, 32000, 32000, 50, 0, 0},
      {"dark red at 8", 6, 0, 32000, 32000, 8, 0, 32000, 31960, 1, 0, 100},
      {"dark red at 7", 6, 0, 32000, 32000, 7, 0, 32000, 31960, 0, 0, 100},
      {"dark red at 6", 6, 0, 32000, 32000, 6, 0, 32000, 31960, 6, 0, 0},
      {"white at 113", 8, 0, 32000, 32000, 113, 0, 32000, 32000 - 40, 120, 0, 0},
      {"white at 21", 8, 0, 32000, 32000, 21, 0, 32000, 32000 - 40, 41, 0, 5000},
      {"white at 99", 8, 0, 32000, 32000, 99, 0, 32000, 32000 - 40, 119, 0, 5000},
      {"white, fuel low", 8, 0, 28799, 32000, 120, 0, 32000, 32000 - 40, 120, 0, 5000},
      {"white, oxygen low", 8, 0, 32000, 28799, 120, 0, 32000, 32000 - 40, 120, 0, 5000},
      {"white while dying", 8, 1, 100, 100, 21, 0, 100, 100, 21, 0, 0},
      // Speed, also while dying.
      {"pink at 5", 2, 0, 32000, 32000, 120, 5, 32000, 31960, 120, 1, 0},
      {"pink at 4", 2, 0, 32000, 32000, 120, 4, 32000, 31960, 120, 4, 0},
      {"pink while dying", 2, 1, 32000, 32000, 120, 50, 32000, 32000, 120, 46, 0},
      {"blue", 9, 0, 32000, 32000, 120, 10, 32000, 31960, 120, 14, 0},
      {"blue beyond the limit", 9, 1, 32000, 32000, 120, 255, 32000, 32000, 120, 259, 0},
      {"no effect", 13, 0, 32000, 32000, 120, 0, 32000, 31960, 120, 0, 0},
  };
  for (const EffectCase& c : cases) {
    on(c.cell);
    run.dying = c.dying;
    run.fuel = c.fuel;
    run.oxygen = c.oxygen;
    run.jump_power = c.jump_power;
    run.speed = c.speed;
    EXPECT_EQ(slab(), SLAB_SAFE) << c.what;
    // want_fuel leaves out the fuel that speed costs. No row pays any: the wanted speeds are below
    // 64 except 259, and that ship is dying.
    EXPECT_EQ(run.fuel, c.want_fuel - (c.dying ? 0 : ((c.want_speed >> 6) * 10))) << c.what;
    EXPECT_EQ(run.oxygen, c.want_oxygen) << c.what;
    EXPECT_EQ(run.jump_power, c.want_jump_power) << c.what;
    EXPECT_EQ(run.speed, c.want_speed) << c.what;
    EXPECT_EQ(slot(6), c.want_first_tone) << c.what;
  }
}

TEST_F(Slab, SweepsFillTenSlotsAndEndAtSlot16) {
  struct Case {
    uint8_t cell;
    int16_t jump_power;
    uint16_t first, last;
  };
  const Case cases[] = {
      {3, 120, 5000, 1400},  // light blue
      {4, 120, 600, 5100},   // violet
      {5, 50, 5000, 2300},   // brown
      {6, 50, 100, 4600},    // dark red
      {8, 50, 5000, 500},    // white
  };
  for (const Case& c : cases) {
    on(c.cell);
    run.oxygen = 1000;
    run.jump_power = c.jump_power;
    // A leftover tone shows that the sweep writes its own closing 0, since on() has just cleared
    // this slot.
    timer_service.effect_queue[16] = 77;
    slab();
    EXPECT_EQ(slot(6), c.first) << int(c.cell);
    EXPECT_EQ(slot(15), c.last) << int(c.cell);
    EXPECT_EQ(slot(16), 0) << int(c.cell);
  }
  // The fuel sound is a two-tone blip: its third tone ends the effect.
  on(1);
  run.fuel = 1000;
  slab();
  EXPECT_EQ(slot(6), 1000);
  EXPECT_EQ(slot(7), 500);
  EXPECT_EQ(slot(8), 0);
}

TEST_F(Slab, VioletForbidsTurningAndSoundsEveryFrame) {
  for (int frame = 0; frame < 3; ++frame) {
    // on() empties the queue on each pass, so finding 600 again means the sweep was asked for
    // anew.
    on(4);
    slab();
    EXPECT_EQ(run.no_turn, 1);
    EXPECT_EQ(slot(6), 600);
  }
  on(13);
  slab();
  EXPECT_EQ(run.no_turn, 0);
}

// Height 9 is the surface. At 10 the step replaces the cell with 10, so the burning slab does
// nothing; at 8 the cell becomes 0 and the fuel slab gives no refill.
TEST_F(Slab, HeightDecidesWhatIsUnderTheShip) {
  on(7);  // a burning slab
  run.fuel = run.oxygen = 20000;
  run.ship_y = 10;
  EXPECT_EQ(slab(), SLAB_SAFE);
  EXPECT_EQ(run.cell_mid, 10);
  EXPECT_EQ(run.oxygen, 20000 - 40);  // used in the air too
  on(1);
  run.fuel = run.oxygen = 20000;
  run.ship_y = 8;
  EXPECT_EQ(slab(), SLAB_LOST);
  EXPECT_EQ(run.cell_mid, 0);
  EXPECT_EQ(run.fuel, 20000);
}

TEST_F(Slab, BesideTheRoadIsLostEvenInTheAir) {
  struct Case {
    int16_t x, y, result;
  };
  // 42 and 342 are the outermost x still on the road. Result 1 is SLAB_LOST, 0 is SLAB_SAFE.
  const Case cases[] = {{41, 9, 1}, {343, 9, 1}, {41, 60, 1}, {343, 60, 1}, {42, 9, 0}, {342, 9, 0}};
  for (const Case& c : cases) {
    on(13);
    run.fuel = run.oxygen = 20000;
    run.ship_x = c.x;
    run.ship_y = c.y;
    EXPECT_EQ(slab(), c.result) << c.x << "," << c.y;
    EXPECT_EQ(run.fell, 0);
  }
}

TEST_F(Slab, FuelUseFollowsTheShipsOwnSpeed) {
  struct Case {
    int16_t speed, assist_speed, assist_active, use;
  };
  // Use is the ship's own speed >> 6, times 10. At 200 with an active assist of 55, 145 >> 6 is 2,
  // so 20. An inactive assist is not taken off, so 100 then costs 10.
  const Case cases[] = {
      {63, 0, 0, 0},    {64, 0, 0, 10},   {127, 0, 0, 10},
      {128, 0, 0, 20},  {255, 0, 0, 30},  {100, 40, 1, 0},  // 60 of its own
      {100, 40, 0, 10}, {200, 55, 1, 20},
  };
  for (const Case& c : cases) {
    on(13);
    run.fuel = run.oxygen = 20000;
    run.speed = c.speed;
    run.assist_speed = c.assist_speed;
    run.assist_active = c.assist_active;
    slab();
    EXPECT_EQ(20000 - run.fuel, c.use) << c.speed;
  }
}

TEST_F(Slab, GapsAndTunnelsWithoutFloorLoseTheShip) {
  for (uint8_t cell : {uint8_t{0}, uint8_t{CELL_TUNNEL}}) {
    on(cell);
    run.fuel = run.oxygen = 20000;
    EXPECT_EQ(slab(), SLAB_LOST) << int(cell);
    EXPECT_EQ(run.fell, 1);
    EXPECT_EQ(run.oxygen, 20000);  // nothing else happens in that frame
  }
}

TEST_F(Slab, FirstCauseIsKept) {
  struct Case {
    const char* what;
    uint8_t cell;
    int16_t fuel, oxygen;
    // before
    int16_t crash_frame, out_of_fuel, out_of_oxygen, burnt, fell;
    int16_t result;
    // after
    int16_t want_out_of_fuel, want_out_of_oxygen, want_burnt, want_fell;
  };
  // The result tells what happens in this frame, 1 for lost and 2 for burning, while the flags
  // keep the first cause. A ship already out of fuel over a gap still gives 1, but fell stays 0. A
  // tank that reaches exactly 0 counts as empty, as with 40 oxygen less the 40 used.
  const Case cases[] = {
      {"first fall", 0, 9000, 9000, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1},
      {"fall after running dry", 0, 0, 9000, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"fall while exploding", 0, 9000, 9000, 5, 0, 0, 0, 1, 1, 0, 0, 0, 0},
      {"first burn", 7, 9000, 9000, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0},
      {"burn goes on", 7, 9000, 9000, 3, 0, 0, 1, 0, 2, 0, 0, 1, 0},
      {"burn after running dry", 7, 0, 9000, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0},
      {"burn after a fall", 7, 9000, 9000, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1},
      {"fuel runs out", 13, 0, 9000, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
      {"fuel stays out", 13, 0, 9000, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0},
      {"fuel out after burning", 13, 0, 9000, 2, 0, 0, 1, 0, 1, 0, 0, 1, 0},
      {"oxygen runs out", 13, 9000, 40, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0},
      {"oxygen out after a fall", 13, 9000, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1},
      {"both tanks: fuel first", 13, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    on(c.cell);
    // The step holds back refills and tank use for a dying ship, so this must agree with the
    // causes given.
    run.dying = (c.crash_frame | c.out_of_fuel | c.out_of_oxygen | c.burnt | c.fell) ? 1 : 0;
    run.fuel = c.fuel;
    run.oxygen = c.oxygen;
    run.crash_frame = c.crash_frame;
    run.out_of_fuel = c.out_of_fuel;
    run.out_of_oxygen = c.out_of_oxygen;
    run.burnt = c.burnt;
    run.fell = c.fell;
    EXPECT_EQ(slab(), c.result) << c.what;
    EXPECT_EQ(run.out_of_fuel, c.want_out_of_fuel) << c.what;
    EXPECT_EQ(run.out_of_oxygen, c.want_out_of_oxygen) << c.what;
    EXPECT_EQ(run.burnt, c.want_burnt) << c.what;
    EXPECT_EQ(run.fell, c.want_fell) << c.what;
    EXPECT_GE(run.fuel, 0) << c.what;
  }
  // An empty fuel tank returns before the oxygen is looked at, so the
  // oxygen of that frame is used without a floor at 0.
  EXPECT_EQ(run.oxygen, -40);
}

TEST_F(Slab, EmptyTankLosesTheShipInTheRunLoop) {
  run_begin(run);
  // Set after run_begin, which fills the tank. The first frame leaves 40, the second 0, and that
  // starts the loss.
  run.oxygen = 80;
  EXPECT_EQ(frames(1), RUN_GOES_ON);
  EXPECT_EQ(run.dying, 0);
  EXPECT_EQ(frames(1), RUN_GOES_ON);
  EXPECT_EQ(run.dying, 1);
  EXPECT_EQ(run.out_of_oxygen, 1);
  EXPECT_EQ(run.oxygen, 0);
  auto [outcome, played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  // The frame that emptied the tank is the first of the 36 a lost ship runs.
  EXPECT_EQ(played, 35);
  EXPECT_EQ(run.out_of_oxygen, 1);
}

}  // namespace
}  // namespace sim_test
