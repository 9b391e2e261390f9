/*
 * Plays out the ways a ship is lost and checks what each leaves in the shared run state: position,
 * cause flags and crash_frame, the explosion's counter. Some tests lay cells, place the ship and
 * let play_out run to an outcome; others drive the crash sequences or single steps directly. Left
 * to run, a head-on crash ends with crash_frame at 34, and a landing on top or a burning ship at
 * 35. The last tests cover the choice of ship picture and the counters that a free test_position
 * call moves on, which make the number of probes matter.
 */
#include "sim/crash.h"

#include "platform/backend.h"
#include "sim/collision.h"
#include "sim/ship_frame.h"
#include "sim_fixture.h"

namespace sim_test {
namespace {

using Loss = SimTest;

// A whole loss sequence, one frame of it after another, its views dropped.
void whole_top_landing() {
  // The start call comes first, then one call per frame until the sequence reports its end.
  start_top_landing(run);
  while (top_landing_goes_on(run, input(), out())) out().clear();
  // The call that ends the loop skips the clear in its body, so its output is dropped here.
  out().clear();
}

// The same drive for a head-on crash, which has its own start and step functions.
void whole_crash() {
  start_crash(run);
  while (crash_goes_on(run, input(), out())) out().clear();
  out().clear();
}

// A head-on crash leaves these flags at 0, so the loss is not put down to fuel, oxygen, burning,
// falling or a landing on top.
void expect_no_cause() {
  EXPECT_EQ(run.out_of_fuel, 0);
  EXPECT_EQ(run.out_of_oxygen, 0);
  EXPECT_EQ(run.burnt, 0);
  EXPECT_EQ(run.fell, 0);
  EXPECT_EQ(run.landed_on_top, 0);
}

TEST_F(Loss, CrashAtFullSpeedIntoABlock) {
  fill_row(20, CELL_BLOCK);  // z 81..84
  begin_run_at({.z = 70, .speed = 255});
  hold(KEY_UP);
  auto [outcome, played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  EXPECT_EQ(played, 12);      // 11 rows of z, then the hit
  EXPECT_EQ(run.ship_z, 81);  // the position that was hit
  EXPECT_EQ(run.ship_y, 9);
  EXPECT_EQ(run.crash_frame, 34);
  EXPECT_EQ(run.dying, 0);
  expect_no_cause();
  // The wreck has vanished and the speaker is off.
  EXPECT_EQ(run.ship_x, WRECK_GONE_X);
  EXPECT_EQ(run.prev_x, WRECK_GONE_X);
  EXPECT_FALSE(platform::speaker_gate());
}

TEST_F(Loss, SinkingShipCrashesIntoTheSideOfTheNextSlab) {
  // Row 20 covers z 81..84, so the ship sinks over four units and meets the next slab's side at z
  // 85, already below surface height 9.
  fill_row(20, 0);  // one row of gaps, slabs after it
  begin_run_at({.z = 78, .speed = 255});
  auto [outcome, played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  // The hit cuts the fall short of the 36 frames that a burning ship's dying takes. Both fell and
  // the crash count of 34 remain, as the fall had begun before the crash.
  EXPECT_LT(played, 36);
  EXPECT_EQ(run.ship_z, 85);
  EXPECT_LT(run.ship_y, 9);
  EXPECT_EQ(run.crash_frame, 34);
  EXPECT_EQ(run.dying, 1);
  EXPECT_EQ(run.fell, 1);
}

TEST_F(Loss, LandingOnTopOfABlock) {
  fill_row(1, CELL_BLOCK);
  begin_run_at({.z = 8, .y = 30, .vel_y = -40});
  auto [outcome, played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  // Counts only the frames up to the touchdown; the explosion then runs inside the last of them.
  EXPECT_EQ(played, 2);
  EXPECT_EQ(run.landed_on_top, 1);
  EXPECT_EQ(run.dying, 1);
  EXPECT_EQ(run.crash_frame, 35);
  // The wreck rested on the top until it vanished; at x 10 it is off the
  // road and drops for the last frames.
  EXPECT_EQ(run.ship_x, WRECK_GONE_X);
  EXPECT_EQ(run.ship_y, 21);
}

TEST_F(Loss, WreckSlidesOnWithItsSpeed) {
  // These rows cover z 5..16, and the wreck slides on past their end.
  for (int row = 1; row <= 3; ++row) fill_row(row, CELL_BLOCK);
  begin_run_at({.z = 8, .y = 30, .speed = 255, .vel_y = -40});
  // A z unit is 255 parts, so from a zero fraction each frame at speed 255 moves exactly one unit.
  // The ship goes from 8 to 9 before landing, then 34 more, to 43.
  run.ship_z_frac = 0;
  EXPECT_EQ(play_out().first, RUN_LOST);
  EXPECT_EQ(run.landed_on_top, 1);
  EXPECT_EQ(run.ship_z, 9 + 34);  // one z unit per drawn frame at speed 255
}

TEST_F(Loss, WreckDropsOffTheTopAndStopsAtItsFirstHit) {
  fill_row(1, CELL_BLOCK);
  fill_row(2, CELL_BLOCK);  // the top: z 5..12
  fill_row(5, CELL_BLOCK);  // a wall at z 21
  begin_run_at({.z = 8, .y = 30, .speed = 255, .vel_y = -40});
  EXPECT_EQ(play_out().first, RUN_LOST);
  EXPECT_EQ(run.landed_on_top, 1);
  EXPECT_EQ(run.crash_frame, 35);
  // Row 5 begins at z 21, so 20 is the last free position. The count still reaches 35, so the
  // explosion outlasts the slide.
  EXPECT_EQ(run.ship_z, 20);  // frozen in front of the wall
  EXPECT_EQ(run.ship_y, 9);   // on the slabs beyond the top
}

TEST_F(Loss, StuckWreckStillExplodesToTheEnd) {
  // Neither the new nor the old position is free: the wreck explodes in place.
  fill_road(0);
  // An x below 0 counts as a hit even over gaps, and equal old and new positions leave nowhere to
  // fall back to.
  run.ship_x = run.prev_x = -5;
  run.ship_z = run.prev_z = 8;
  run.ship_y = run.prev_y = 30;
  whole_top_landing();
  EXPECT_EQ(run.crash_frame, 35);
  EXPECT_EQ(run.ship_x, WRECK_GONE_X);
}

TEST_F(Loss, EscEndsEitherSequenceAtOnce) {
  // Held from the start, so each sequence ends on its first step, with crash_frame at 1.
  hold(KEY_ESC);
  run.ship_z = run.prev_z = 8;
  whole_crash();
  EXPECT_EQ(run.crash_frame, 1);
  // Cleared so that the second 1 cannot be a leftover of the first sequence.
  run.crash_frame = 0;
  whole_top_landing();
  EXPECT_EQ(run.crash_frame, 1);
  // The cause is recorded even when the sequence is cut short.
  EXPECT_EQ(run.landed_on_top, 1);
}

TEST_F(Loss, EscDuringTheExplosionStillLosesTheShip) {
  paced() = true;  // frames take time, so a key can come in
  fill_row(2, CELL_BLOCK);
  for (bool from_above : {false, true}) {
    run_begin(run);
    // Row 2 covers z 9..12: the ship either starts above the block or runs into it from z 7.
    run.ship_z = run.prev_z = from_above ? 9 : 7;
    run.speed = from_above ? 0 : 255;
    if (from_above) {
      run.ship_y = run.prev_y = 30;
      run.vel_y = -40;
    }
    // The key is timed 60 ticks ahead, after the hit but before the explosion is over, hence the
    // bounds of 1 and 20 below.
    devices().keys = {{platform::tick_count() + 60, code_of(KEY_ESC)}};
    devices().next_key = 0;
    auto [outcome, played] = play_out();
    // The timed press leaves Esc down, which would end the next pass too early.
    let_go(KEY_ESC);
    EXPECT_EQ(outcome, RUN_LOST) << from_above;
    EXPECT_GT(run.crash_frame, 1) << from_above;
    EXPECT_LT(run.crash_frame, 20) << from_above;
    EXPECT_EQ(run.landed_on_top, from_above ? 1 : 0);
  }
}

TEST_F(Loss, BurningShipExplodesThroughItsDyingFrames) {
  // Cell 7 burns the ship on the starting row, so no movement is needed.
  set_cell(0, 3, 7);
  run_begin(run);
  auto [outcome, played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  // Here the explosion runs alongside the normal frames, so they are counted; in a head-on crash
  // they are not.
  EXPECT_EQ(played, 36);
  EXPECT_EQ(run.burnt, 1);
  EXPECT_EQ(run.dying, 1);
  EXPECT_EQ(run.crash_frame, 35);
  EXPECT_EQ(run.ship_x, WRECK_GONE_X);
  EXPECT_EQ(run.landed_on_top, 0);
}

TEST_F(Loss, ExplosionStepNoiseAndVanishing) {
  run.ship_x = run.prev_x = 150;
  run.crash_frame = 1;
  crash_step(run, out());
  play_sounds();
  EXPECT_EQ(run.crash_frame, 2);
  // Tone j of a step comes from entry crash_frame + 2 * j: frame 1 takes 1, 3, 5 and 7. The last
  // tone of frame 32 is therefore entry 32 + 6 = 38.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(timer_service.effect_queue[6 + j], CRASH_TONES[1 + 2 * j] * 1000) << j;
  EXPECT_EQ(timer_service.effect_queue[10], 0);
  EXPECT_EQ(run.ship_x, 150);

  run.crash_frame = 32;
  crash_step(run, out());
  play_sounds();
  EXPECT_EQ(timer_service.effect_queue[9], CRASH_TONES[38] * 1000);
  EXPECT_EQ(run.ship_x, 150);
  crash_step(run, out());
  play_sounds();  // 33: the wreck is gone
  EXPECT_EQ(run.ship_x, WRECK_GONE_X);
  EXPECT_EQ(run.prev_x, WRECK_GONE_X);
  EXPECT_FALSE(platform::speaker_gate());
  EXPECT_EQ(run.crash_frame, 34);
  crash_step(run, out());
  play_sounds();
  crash_step(run, out());
  play_sounds();  // from 35 back to 34, then on to 35
  EXPECT_EQ(run.crash_frame, 35);
}

// The picture number is 14 + 12 * view + tilt + flame. View runs from 0 to 6 and is held at the
// ends, tilt is 0, 4 rising or 8 falling, and flame is 0 to 2, or 3 with the engine off. The last
// case gives 14 + 72 + 8 + 3 = 97.
TEST_F(Loss, ShipFrameByViewTiltAndFlame) {
  struct Case {
    const char* what;
    int16_t x, vel_y, jump_power, anim, out_of_fuel;
    int16_t frame;
  };
  const Case cases[] = {
      {"left of the road", 39, 0, 120, 0, 0, 14},
      {"view 0 up to 82", 82, 0, 120, 0, 0, 14},
      {"view 1 from 83", 83, 0, 120, 0, 0, 26},
      {"middle", 192, 0, 120, 0, 0, 14 + 36},
      {"view 6 at 340", 340, 0, 120, 0, 0, 86},
      {"right of the road", 341, 0, 120, 0, 0, 86},
      {"rising", 192, 8, 120, 0, 0, 14 + 36 + 4},
      {"falling", 192, -8, 120, 0, 0, 14 + 36 + 8},
      {"weak jump shows no tilt", 192, 8, 59, 0, 0, 14 + 36},
      {"tilt from jump power 60", 192, -8, 60, 0, 0, 14 + 36 + 8},
      {"flame stage 1", 192, 0, 120, 1, 0, 14 + 36 + 1},
      {"flame stage 2", 192, 0, 120, 2, 0, 14 + 36 + 2},
      {"flame stage back to 1", 192, 0, 120, 3, 0, 14 + 36 + 1},
      {"flame stage back to 0", 192, 0, 120, 4, 0, 14 + 36},
      {"engine off", 192, 0, 120, 2, 1, 14 + 36 + 3},
      {"engine off, falling, far right", 400, -1, 120, 1, 1, 14 + 72 + 8 + 3},
  };
  for (const Case& c : cases) {
    run.ship_x = c.x;
    run.vel_y = c.vel_y;
    run.jump_power = c.jump_power;
    run.anim_counter = c.anim;
    run.out_of_fuel = c.out_of_fuel;
    EXPECT_EQ(ship_frame(run), c.frame) << c.what;
  }
}

TEST_F(Loss, FlameCounterCyclesOncePerFreeProbe) {
  // Five values, 0 to 4, then round again; ship_frame turns them into flame stages 0, 1, 2, 1, 0.
  const int16_t want[] = {1, 2, 3, 4, 0, 1};
  for (int16_t w : want) {
    test_position(run, out(), 8, 192, 9, 9, 0);
    EXPECT_EQ(run.anim_counter, w);
  }
  test_position(run, out(), 8, -1, 9, 9, 0);  // a hit chooses no frame
  EXPECT_EQ(run.anim_counter, 1);
}

// A probe is more than a query: each free one during an explosion moves it on, 5 to 6 here, so an
// added probe would shorten the explosion. The hit that follows leaves the count alone.
TEST_F(Loss, FreeProbeAdvancesARunningExplosion) {
  run.crash_frame = 5;
  test_position(run, out(), 8, 192, 9, 9, 0);
  EXPECT_EQ(run.crash_frame, 6);
  test_position(run, out(), 8, -1, 9, 9, 1);
  EXPECT_EQ(run.crash_frame, 6);
}

}  // namespace
}  // namespace sim_test
