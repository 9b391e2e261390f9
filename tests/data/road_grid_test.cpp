// The grid reader shared by the built-in roads and road packs.
#include "data/road_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RoadGrid, EveryCellValueHasOneLegendCharacterAndReadsBack) {
  // Lives outside both loops, so a flashing mark may not reuse the character of a still one
  // either.
  std::string seen;
  for (int v = 0; v < 32; ++v)
    for (bool flashing : {false, true}) {
      const char c = legend_char(v, flashing);
      // Still cells have characters for 0 to 11 and 15 to 27, flashing ones for 1 to 11 only; for
      // the rest legend_char must return '\0'.
      const bool in_legend = flashing ? (v >= 1 && v <= 11) : (v <= 11 || (v >= 15 && v <= 27));
      ASSERT_EQ(c != '\0', in_legend) << v << " " << flashing;
      if (!c) continue;
      EXPECT_EQ(seen.find(c), std::string::npos) << "two values share '" << c << "'";
      seen += c;
      const LegendCell back = road_legend(c);
      EXPECT_EQ(back.value, v);
      EXPECT_EQ(back.flashing, flashing);
    }
  // A value of -1 means the character is not in the legend. The space has to stay out of it,
  // because it begins a note after the six cells.
  EXPECT_EQ(road_legend('x').value, -1);
  EXPECT_EQ(road_legend(' ').value, -1);
}

TEST(RoadGrid, FlashingMarksShowTheirColourAndListInCellOrder) {
  RoadGrid g;
  // Cells are numbered row * 6 + column, so the marks in row 2 at columns 0 and 5 are cells 12 and
  // 17. Passing false for all_rows lets the text stop after three rows.
  const GridFault f = read_road_grid("GY**YG  note\n......\n+....@\n", 200, false, g);
  ASSERT_EQ(f.what, nullptr);
  EXPECT_EQ(g.cells[2], 10);
  EXPECT_EQ(g.cells[12], 1);
  EXPECT_EQ(g.cells[17], 8);
  EXPECT_EQ(g.cells[18], 0);  // rows missing at the end are empty
  ASSERT_EQ(g.flash.count, 4);
  const FlashEntry want[] = {{2, 10}, {3, 10}, {12, 1}, {17, 8}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.flash.entries[i].cell, want[i].cell);
    EXPECT_EQ(g.flash.entries[i].on_value, want[i].on_value);
  }
}

TEST(RoadGrid, FaultsNameTheirLineAndColumn) {
  struct Case {
    const char* text;
    bool all_rows;
    int line, column;
    const char* what;
  };
  const Case cases[] = {
      {"GYYYYG\nGYxYYG\n", false, 2, 3, "unknown road cell character"},
      {"GYYYY\n", false, 1, 6, "a road row has six cells"},
      {"GYYYYGG\n", false, 1, 7, "a road row has six cells; a note after them begins with a space"},
      {"******\n******\n*.....\n", false, 3, 1, "more than 12 flashing slabs in one road"},
      {"GYYYYG\n", true, 2, 1, "a road has too few rows"},
      {"GYYYYG\nGYYYYG\nGYYYYG\n", false, 3, 1, "a road has too many rows"},
  };
  for (const Case& c : cases) {
    RoadGrid g;
    // The flashing case needs a third row, so it gets the high row limit; with a limit of 2 it
    // would fail for too many rows instead.
    const GridFault f = read_road_grid(c.text, c.text[0] == '*' ? 200 : 2, c.all_rows, g);
    ASSERT_NE(f.what, nullptr) << c.text;
    EXPECT_STREQ(f.what, c.what);
    EXPECT_EQ(f.line, c.line) << c.what;
    EXPECT_EQ(f.column, c.column) << c.what;
  }
}

}  // namespace
