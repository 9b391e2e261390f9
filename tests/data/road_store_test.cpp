// The built-in roads keep the store's layout and the rules every road obeys.
#include "data/road_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

uint8_t cell(int road, int row, int col) { return SEG_ROADS[road_offset(road) + row * ROAD_COLUMNS + col]; }

bool row_empty(int road, int row) {
  for (int c = 0; c < ROAD_COLUMNS; ++c)
    if (cell(road, row, c) != 0) return false;
  return true;
}

}  // namespace

TEST(RoadStore, PlayableRoadsEndInTimeAndStayEmptyAfterwards) {
  for (int n = 1; n <= ROAD_COUNT; ++n) {
    SCOPED_TRACE(n);
    for (int row = 188; row < ROAD_ROWS; ++row) EXPECT_TRUE(row_empty(n, row)) << "row " << row;
    // the start and the last row before z 752 carry the ship
    EXPECT_NE(cell(n, 0, 2) % 16, 0);
    EXPECT_NE(cell(n, 0, 3) % 16, 0);
    EXPECT_FALSE(row_empty(n, 187));
  }
}

TEST(RoadStore, OnlyTheGameCellValuesOccur) {
  std::set<int> used;
  for (int n = 0; n <= ROAD_COUNT; ++n)
    for (int i = 0; i < ROAD_CELLS; ++i) {
      const int v = SEG_ROADS[road_offset(n) + i];
      EXPECT_TRUE(v <= 11 || (v >= 15 && v <= 27)) << "road " << n << " cell " << i << " = " << v;
      if (n >= 1) used.insert(v);
    }
  // between them the playable roads use every slab colour, blocks, gaps and tunnels
  for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}) EXPECT_TRUE(used.count(v)) << v;
  EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](int v) { return v > 15; }));
}

TEST(RoadStore, TitleWindowRunsOnIntoTheDemoRoad) {
  for (int i = 0; i < 12; ++i) EXPECT_EQ(SEG_ROADS[i], 2);
  // the last 31 rows of the title window are the first 31 rows of the demo road
  EXPECT_EQ(TITLE_ROAD_OFFSET + ROAD_CELLS - 186, DEMO_ROAD_OFFSET);
  bool picture = false;
  for (int i = TITLE_ROAD_OFFSET; i < DEMO_ROAD_OFFSET; ++i) picture |= SEG_ROADS[i] != 0;
  EXPECT_TRUE(picture);
  // the demo road keeps light red on the left and white on the right to its last row
  for (int row = 188; row < ROAD_ROWS; ++row) {
    EXPECT_EQ(cell(0, row, 0), 7) << row;
    EXPECT_EQ(cell(0, row, 5), 8) << row;
  }
}

TEST(FlashLists, EntriesMatchTheirRoadsAndUnusedSlotsAreZero) {
  int roads_with_lists = 0;
  for (int n = 0; n <= ROAD_COUNT; ++n) {
    SCOPED_TRACE(n);
    const uint8_t* record = &FLASH_LISTS[n * FLASH_RECORD_SIZE];
    const FlashList list = decode_flash_record(record);
    ASSERT_EQ(list.count, static_cast<int8_t>(record[0]));  // 0..12, nothing cut off
    EXPECT_EQ(record[1], 0);
    roads_with_lists += list.count > 0;
    for (int i = 0; i < list.count; ++i) {
      const FlashEntry e = list.entries[i];
      ASSERT_GE(e.cell, 0);
      ASSERT_LT(e.cell, ROAD_CELLS);
      EXPECT_NE(e.on_value, 0);
      EXPECT_EQ(SEG_ROADS[road_offset(n) + e.cell], e.on_value) << "entry " << i;
    }
    // the slots past the count are zero
    for (int at = 2 + 4 * list.count; at < FLASH_RECORD_SIZE; ++at) EXPECT_EQ(record[at], 0) << "byte " << at;
  }
  EXPECT_EQ(roads_with_lists, 7);
}

// A count byte outside 0..12 (a damaged record) is cut to that range: the
// reading never goes past the record's twelve entries.
TEST(FlashLists, ACountOutsideTheRecordIsCutToIt) {
  const struct {
    uint8_t count_byte;
    int count;
  } cases[] = {{0, 0}, {12, 12}, {13, 12}, {127, 12}, {0x80, 0}, {0xFF, 0}};
  for (const auto& c : cases) {
    uint8_t record[FLASH_RECORD_SIZE] = {};
    record[0] = c.count_byte;
    for (int i = 2; i < FLASH_RECORD_SIZE; ++i) record[i] = 1;
    EXPECT_EQ(decode_flash_record(record).count, c.count) << int(c.count_byte);
  }
}

TEST(DemoTrack, StartsAndEndsAsRecorded) {
  struct Run {
    int from, to, command;
  };
  constexpr Run quoted[] = {{4, 16, 2},  {17, 26, 3}, {27, 28, 0}, {29, 31, 1}, {32, 34, 0}, {35, 53, 2},
                            {54, 54, 4}, {55, 78, 2}, {79, 79, 4}, {80, 92, 2}, {93, 93, 4}, {677, 752, 2}};
  for (const Run& r : quoted)
    for (int z = r.from; z <= r.to; ++z) EXPECT_EQ(DEMO_TRACK[z - 4], r.command) << "z " << z;
  for (int i = 749; i < DEMO_TRACK_SIZE; ++i) EXPECT_EQ(DEMO_TRACK[i], 2);
  for (int i = 0; i < 749; ++i) {
    EXPECT_GE(DEMO_TRACK[i], 0);
    EXPECT_LE(DEMO_TRACK[i], 6);
  }
}
