#include "sim/collision.h"

#include "road/world.h"
#include "sim_fixture.h"

namespace sim_test {
namespace {

using Contact = SimTest;

// Probes in row 1 (z 5..8), where column 2 spans x 142..191.
constexpr int16_t Z = 8;

struct ProbeCase {
  const char* what;
  uint8_t column2;  // cell in column 2; column 3 is a gap, the rest plain
  int16_t x, y, prev_y;
  int16_t hit;
};

TEST_F(Contact, ProbeTable) {
  const uint8_t tunnel = CELL_TUNNEL + PLAIN;
  const ProbeCase cases[] = {
      {"on top of a block", CELL_BLOCK, 167, 25, 25, 0},
      {"edge in a block at 24", CELL_BLOCK, 167, 24, 24, 1},
      {"block body at the surface", CELL_BLOCK, 167, 9, 9, 1},
      {"edge over a block, centre beside it", CELL_BLOCK, 200, 9, 9, 1},
      {"block 11 units beside the edge", CELL_BLOCK, 202, 9, 9, 0},
      {"tunnel middle on the floor", tunnel, 167, 9, 9, 0},
      {"tunnel middle at 14", tunnel, 167, 14, 14, 0},
      {"tunnel middle at 15", tunnel, 167, 15, 15, 1},
      {"tunnel offset 36 on the floor", tunnel, 178, 9, 9, 1},
      {"tunnel offset 35 on the floor", tunnel, 177, 9, 9, 0},
      {"tunnel offset 22 at 14", tunnel, 164, 14, 14, 0},
      {"tunnel offset 21 at 14", tunnel, 163, 14, 14, 1},
      {"down through the tunnel roof", tunnel, 167, 20, 26, 1},
      {"up through the tunnel roof", tunnel, 167, 25, 24, 1},
      {"above the tunnel", tunnel, 167, 26, 30, 0},
      {"touching a tunnel from outside", tunnel, 200, 9, 9, 1},
      {"edge over a slab below the surface", PLAIN, 200, 5, 5, 1},
      {"edge over a slab at -10", PLAIN, 200, -10, -10, 1},
      {"edge over a slab at -11", PLAIN, 200, -11, -11, 0},
      {"all points over gaps", 0, 200, 5, 5, 0},
      {"all points over gaps deep down", 0, 200, -40, -40, 0},
  };
  for (const ProbeCase& c : cases) {
    fill_road(PLAIN);
    set_cell(1, 2, c.column2);
    set_cell(1, 3, 0);
    run.ship_x = run.prev_x = c.x;
    EXPECT_EQ(test_position(run, out(), Z, c.x, c.y, c.prev_y, 0), c.hit) << c.what;
  }
}

TEST_F(Contact, ProbeResults) {
  set_cell(1, 2, CELL_TUNNEL);  // a tunnel without floor
  set_cell(1, 3, 0);
  test_position(run, out(), Z, 190, 9, 9, 0);
  EXPECT_EQ(run.cell_mid, CELL_TUNNEL);
  EXPECT_EQ(run.cell_left, CELL_TUNNEL);
  EXPECT_EQ(run.cell_right, 0);
  EXPECT_EQ(run.floor_under, 0);  // a tunnel over a gap has no floor
  EXPECT_EQ(run.column_offset, 48);
  test_position(run, out(), Z, 30, 9, 9, 0);
  EXPECT_EQ(run.column_offset, -12);  // truncating remainder left of the road
  EXPECT_EQ(run.cell_mid, 0);
}

TEST_F(Contact, WallsBesideTheRoad) {
  fill_road(0);
  EXPECT_EQ(test_position(run, out(), Z, -1, 9, 9, 0), 1);
  EXPECT_EQ(test_position(run, out(), Z, 0, 9, 9, 0), 0);
  run.ship_x = 366;
  EXPECT_EQ(test_position(run, out(), Z, 366, 9, 9, 0), 0);
  EXPECT_EQ(run.ship_x, 365);  // moved back, no loss
}

TEST_F(Contact, FreeProbeStopsTheBounceOnlyOffTheSurface) {
  run.bounce_vel = 40;
  run.bounce_offset = 3;
  run.ship_y = 9;
  test_position(run, out(), Z, 192, 9, 9, 0);
  EXPECT_EQ(run.bounce_offset, 3);
  run.ship_y = 20;
  test_position(run, out(), Z, 192, 20, 20, 0);
  EXPECT_EQ(run.bounce_vel, 0);
  EXPECT_EQ(run.bounce_offset, 0);
}

TEST_F(Contact, ObstacleAheadStopsASlowShip) {
  struct Case {
    const char* what;
    uint8_t ahead;  // cell of column 3 in row 2
    int16_t x;
    int16_t blocked;
  };
  const Case cases[] = {
      {"block ahead", CELL_BLOCK, 217, 1},
      {"block ahead of one edge", CELL_BLOCK, 200, 1},
      {"tunnel ahead, centre on its middle", CELL_TUNNEL + PLAIN, 217, 0},
      {"tunnel ahead, centre 10 off the middle", CELL_TUNNEL + PLAIN, 207, 0},
      {"tunnel ahead, centre 11 off the middle", CELL_TUNNEL + PLAIN, 206, 1},
      {"slab ahead", PLAIN, 217, 0},
  };
  for (const Case& c : cases) {
    fill_road(PLAIN);
    set_cell(2, 3, c.ahead);
    run.ship_x = c.x;
    run.ship_z = 8;  // row 1; z + 1 is the next row
    test_position(run, out(), run.ship_z, run.ship_x, 9, 9, 0);
    EXPECT_EQ(blocked_ahead(run), c.blocked) << c.what;
    run.ship_z = 7;  // z + 1 still in row 1
    EXPECT_EQ(blocked_ahead(run), 0) << c.what;
  }
}

TEST_F(Contact, SlowShipStopsBeforeABlockAFasterOneCrashes) {
  set_cell(2, 3, CELL_BLOCK);
  set_cell(2, 2, CELL_BLOCK);
  begin_run_at({.z = 8, .speed = 49});
  frames(20);
  EXPECT_EQ(run.ship_z, 8);
  EXPECT_EQ(run.speed, 0);
  EXPECT_EQ(run.ship_z_frac, 0);

  begin_run_at({.z = 8, .speed = 50});
  auto [outcome, frames_played] = play_out();
  EXPECT_EQ(outcome, RUN_LOST);
  EXPECT_EQ(run.ship_z, 9);
  EXPECT_EQ(frames_played, 7);  // 6 frames of 50 to cross into the row
}

TEST_F(Contact, EdgeSlideTowardTheGap) {
  struct Case {
    uint8_t left, mid, right;
    int16_t y;
    int16_t moved;
  };
  const Case cases[] = {
      {0, 0, PLAIN, 9, -11},     // the gap is on the left: slide left, off the slab
      {PLAIN, 0, 0, 9, 11},      // the gap is on the right
      {0, 0, 0, 9, 0},           // both edges over gaps: the moves cancel
      {0, 0, CELL_BLOCK, 9, 0},  // a block beside holds the ship
      {0, PLAIN, PLAIN, 9, 0},   // centre on a slab
      {0, 0, PLAIN, 10, 0},      // in the air
  };
  for (const Case& c : cases) {
    run.ship_x = 200;
    run.ship_y = c.y;
    run.cell_left = c.left;
    run.cell_mid = c.mid;
    run.cell_right = c.right;
    edge_slide(run);
    EXPECT_EQ(run.ship_x, 200 + c.moved) << int(c.left) << " " << int(c.mid) << " " << int(c.right);
  }
}

// The flight planned in the fourth frame of a jump of power 120: five more
// steps of z after the planning position before it lands.
void set_planning_state(int16_t z, int16_t x, int16_t speed, int16_t vel_x) {
  run.ship_z = z;
  run.ship_z_frac = 0;
  run.ship_x = x;
  run.ship_y = 42;
  run.vel_y = 24;
  run.speed = speed;
  run.vel_x = vel_x;
  run.assist_speed = 0;
}

TEST_F(Contact, LandingRejectsOnlyGapsDarkRedBurningAndBlocks) {
  const uint8_t cells[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 29};
  for (uint8_t cell : cells) {
    fill_road(cell);
    set_planning_state(43, 192, 100, 0);
    bool bad = cell == 0 || cell == 6 || cell == 7 || cell == 15;
    EXPECT_EQ(landing_ok(run), bad ? 0 : 1) << int(cell);
  }
}

TEST_F(Contact, LandingIsJudgedWhereTheFlightComesDown) {
  // z 43 (row 10) at speed 100: five steps of 100 reach z 44, still row 10.
  fill_row(10, 0);
  set_planning_state(43, 192, 100, 0);
  EXPECT_EQ(landing_ok(run), 0);
  set_planning_state(43, 192, 102, 0);  // 510 reaches z 45, row 11
  EXPECT_EQ(landing_ok(run), 1);
  EXPECT_EQ(run.ship_z, 43);  // the ship itself does not move
  EXPECT_EQ(run.ship_y, 42);
}

TEST_F(Contact, PlanJumpTable) {
  struct Case {
    const char* what;
    int gap_row;      // row of gaps, -1 none
    int gap_columns;  // bit c: column c is a gap in rows 9..13
    bool all_gaps;
    int16_t speed, vel_x;
    int16_t want_speed, want_assist, want_vel_x;
  };
  const Case cases[] = {
      {"a good jump is left alone", -1, 0, false, 100, 0, 100, 0, 0},
      {"faster over a gap", 10, 0, false, 100, 0, 105, 5, 0},
      {"slower before a gap", 11, 0, false, 110, 0, 100, -10, 0},
      {"sideways when no speed helps", -1, 1 << 2, false, 100, 2, 100, 0, 5},
      // Steps to the right are tried first, from V up to V + 9.
      {"right first even when moving left", -1, 1 << 2, false, 100, -2, 100, 0, 5},
      {"left when the right is no good", -1, 3 << 2, false, 100, -2, 100, 0, -6},
      {"no sideways trial without sideways motion", -1, 1 << 2, false, 100, 0, 100, 0, 0},
      {"nothing helps", -1, 0, true, 100, 3, 100, 0, 3},
      {"nothing helps from a slow start", -1, 0, true, 20, 0, 20, 0, 0},
  };
  for (const Case& c : cases) {
    fill_road(c.all_gaps ? 0 : PLAIN);
    if (c.gap_row >= 0) fill_row(c.gap_row, 0);
    for (int column = 0; column < ROAD_COLUMNS; ++column)
      if (c.gap_columns & (1 << column))
        for (int row = 9; row <= 13; ++row) set_cell(row, column, 0);
    set_planning_state(43, 167, c.speed, c.vel_x);
    plan_jump(run);
    EXPECT_EQ(run.speed, c.want_speed) << c.what;
    EXPECT_EQ(run.assist_speed, c.want_assist) << c.what;
    EXPECT_EQ(run.vel_x, c.want_vel_x) << c.what;
  }
}

TEST_F(Contact, AssistedJumpOverAGapLandsAndGivesTheSpeedBack) {
  // The jump from z 26 at speed 100 would come down at z 29, in a row of gaps.
  fill_row(7, 0);
  run_begin(run);
  run.ship_z = 26;
  run.speed = 100;
  hold(KEY_SPACE);
  frames(1);
  let_go(KEY_SPACE);
  frames(3);
  ASSERT_EQ(run.assist_active, 1);
  EXPECT_EQ(run.assist_speed, -30);
  EXPECT_EQ(run.speed, 70);
  EXPECT_EQ(frames(5), RUN_GOES_ON);
  EXPECT_EQ(run.ship_z, 28);  // touchdown short of the gaps
  EXPECT_EQ(run.ship_y, 9);
  EXPECT_EQ(run.speed, 70);
  EXPECT_EQ(frames(1), RUN_GOES_ON);
  EXPECT_EQ(run.dying, 0);
  EXPECT_EQ(run.speed, 100);
  EXPECT_EQ(run.assist_active, 0);
}

// The planner flies the jump as the loop will: whenever it leaves a jump
// alone, the loop's own flight comes down on a slab, and whenever it steps
// in, the same flight left to itself comes down over the gap.
TEST_F(Contact, PlannerPredictsTheLoopsOwnLanding) {
  // Returns whether the planner changed the jump (plan) or whether the
  // unplanned flight touched down over a gap (!plan).
  auto jump = [this](int16_t speed, bool plan) {
    fill_road(PLAIN);
    fill_row(8, 0);
    run_begin(run);
    run.ship_z = 26;
    run.speed = speed;
    hold(KEY_SPACE);
    frames(1);
    let_go(KEY_SPACE);
    // Marked as assisted (by nothing) once airborne, the loop plans nothing.
    if (!plan) run.assist_active = 1;
    bool changed = false;
    for (int f = 0; f < 12 && run.ship_y > SURFACE_Y; ++f) {
      frames(1);
      changed = changed || run.assist_speed != 0;
    }
    EXPECT_EQ(run.ship_y, SURFACE_Y) << "the flight came down";
    return plan ? changed : cell_at(run.ship_x, run.ship_z) == 0;
  };
  // Up to 220 every jump that meets the gap can be mended by a speed the
  // planner tries; faster ones meet it whatever it tries, and it lets them be.
  int stepped_in = 0, left_alone = 0;
  for (int16_t speed = 60; speed <= 220; speed = static_cast<int16_t>(speed + 10)) {
    const bool planner_steps_in = jump(speed, true);
    EXPECT_EQ(planner_steps_in, jump(speed, false)) << "speed " << speed;
    (planner_steps_in ? stepped_in : left_alone) += 1;
  }
  EXPECT_GT(stepped_in, 0);
  EXPECT_GT(left_alone, 0);
}

}  // namespace
}  // namespace sim_test
