/*
 * Checks how a position is turned into a road cell, how flashing slabs are switched, and how roads
 * are copied out of the store. All of it goes through the global road_buffer, so each test first
 * fills it with values it can tell apart. The flashing tests also share the global run, whose
 * state the fixture resets before each of them.
 */
#include "road/road.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/road_store.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"

namespace {

// A buffer whose every cell holds its column number + 1, and row 187 marked.
void fill_numbered_road() {
  for (int row = 0; row < ROAD_ROWS; ++row)
    for (int c = 0; c < ROAD_COLUMNS; ++c) road_buffer[row * ROAD_COLUMNS + c] = static_cast<uint8_t>(c + 1);
  for (int c = 0; c < ROAD_COLUMNS; ++c) road_buffer[187 * ROAD_COLUMNS + c] = 9;
}

TEST(CellAt, LateralBounds) {
  fill_numbered_road();
  struct Case {
    int16_t px;
    uint8_t cell;
  };
  // Columns are 50 px wide from px 42: 91 gives (91 - 42) / 50 = 0, so cell 1, and 92 gives cell
  // 2. Beyond 42 to 341 the answer is 0, not a cell of the next row.
  for (Case c :
       {Case{41, 0}, Case{42, 1}, Case{91, 1}, Case{92, 2}, Case{341, 6}, Case{342, 0}, Case{-1, 0}, Case{32767, 0}})
    EXPECT_EQ(cell_at(c.px, 4), c.cell) << "px " << c.px;
}

TEST(CellAt, RowsOfPositions) {
  fill_numbered_road();
  road_buffer[1 * ROAD_COLUMNS] = 7;  // row 1, column 0
  struct Case {
    int16_t z;
    uint8_t cell;
  };
  // Four z make a row, counted from 1: z 4 is still row 0, z 5 is row 1, and 749 to 752 are the
  // marked row 187.
  for (Case c : {Case{1, 1}, Case{4, 1}, Case{5, 7}, Case{8, 7}, Case{9, 1}, Case{752, 9}, Case{749, 9}, Case{748, 1},
                 Case{800, 1}, Case{801, 0}, Case{0, 0}, Case{-3, 0}, Case{-32768, 0}})
    EXPECT_EQ(cell_at(50, c.z), c.cell) << "z " << c.z;
}

class Flashing : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    run.road_no = 2;
    run.ship_z = 4;
    // No cell starts at 0, so a slab switched off shows.
    std::memset(road_buffer, 1, sizeof road_buffer);
  }
  // One frame's flashing step on the run's counters, as the run loop makes it.
  static void toggle_flashing_slabs() {
    // The :: is needed, as this member hides the global function of the same name. The flag is
    // only ever set here, so a test that expects 0 must clear it first.
    if (::toggle_flashing_slabs(run.flash_timer, run.flash_phase, run.dying, run.road_no, run.ship_z))
      run.flash_in_view = 1;
  }
  static FlashList list_of(int road) { return decode_flash_record(FLASH_LISTS.data() + FLASH_RECORD_SIZE * road); }
};

TEST_F(Flashing, EverySeventhFrameToggles) {
  for (int frame = 1; frame <= 21; ++frame) {
    int16_t phase_before = run.flash_phase;
    toggle_flashing_slabs();
    bool toggled = run.flash_phase != phase_before;
    EXPECT_EQ(toggled, frame % 7 == 0) << "frame " << frame;
  }
}

TEST_F(Flashing, DyingSwitchesTheSlabsOffForGood) {
  run.dying = 1;
  for (int frame = 0; frame < 21; ++frame) {
    toggle_flashing_slabs();
    if (run.flash_timer == 0) {
      EXPECT_EQ(run.flash_phase, 1);
    }
  }
}

TEST_F(Flashing, ListedCellsFollowThePhaseAndMarkTheView) {
  const FlashList list = list_of(run.road_no);
  if (list.count == 0) GTEST_SKIP() << "the built-in road has no flashing list";
  const int cell = list.entries[0].cell;
  const int on_value = list.entries[0].on_value;
  run.ship_z = static_cast<int16_t>((cell / 6) * 4 - 4);  // the cell's row lies just behind the ship
  // At 6 the very next call is the seventh frame and toggles.
  run.flash_timer = 6;
  run.flash_phase = 0;
  toggle_flashing_slabs();
  EXPECT_EQ(road_cell(cell), 0);
  EXPECT_EQ(run.flash_in_view, 1);
  run.flash_timer = 6;
  run.flash_in_view = 0;
  run.ship_z = 4;  // far away: switched back on but not in view
  // A row below 11 may be in view from z 4, which would spoil the last check.
  if ((cell / 6) * 4 < 44) GTEST_SKIP();
  toggle_flashing_slabs();
  EXPECT_EQ(road_cell(cell), on_value);
  EXPECT_EQ(run.flash_in_view, 0);
}

TEST_F(Flashing, ARoadWithoutAListNeverChanges) {
  run.road_no = 1;
  uint8_t before[ROAD_CELLS];
  std::memcpy(before, road_buffer, sizeof before);
  if (list_of(1).count != 0) GTEST_SKIP() << "road 1 flashes";
  // Thirty frames pass four toggle points: 7, 14, 21 and 28.
  for (int frame = 0; frame < 30; ++frame)
    EXPECT_EQ(::toggle_flashing_slabs(run.flash_timer, run.flash_phase, 0, 1, 4), 0);
  EXPECT_EQ(std::memcmp(before, road_buffer, sizeof before), 0);
}

TEST(RoadStore, LoadingCopiesTheRoadWhole) {
  // The filler makes a cell that loading missed stand out.
  std::memset(road_buffer, 0xee, sizeof road_buffer);
  load_numbered_road(3);
  EXPECT_EQ(std::memcmp(road_buffer, SEG_ROADS.data() + road_offset(3), ROAD_CELLS), 0);
  load_title_road();
  EXPECT_EQ(std::memcmp(road_buffer, SEG_ROADS.data() + TITLE_ROAD_OFFSET, ROAD_CELLS), 0);
  // The title window's last 186 bytes are the demo road's first 31 rows.
  EXPECT_EQ(TITLE_ROAD_OFFSET + ROAD_CELLS - 186, DEMO_ROAD_OFFSET);
  EXPECT_EQ(road_offset(ROAD_COUNT) + ROAD_CELLS, ROAD_STORE_SIZE);
}

}  // namespace
