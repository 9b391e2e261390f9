// What the page asks the compiled game: a hall file offered to replace the
// table, and the hall files the game keeps for a pack.
#include "app/page_exports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/hall.h"
#include "shell/road_packs.h"

namespace {

namespace fs = std::filesystem;

HallOfFame table_of(int rows) {
  HallOfFame t;
  t.max_road = 7;
  const char* names[] = {"Ann", "", "Cy", "Dee", "Eve"};
  for (int i = 0; i < rows; ++i) {
    std::memcpy(t.rows[i].name, names[i], std::strlen(names[i]));
    t.rows[i].score = static_cast<int16_t>(1200 - 100 * i);
    t.rows[i].road = 3;
  }
  return t;
}

std::string ask(const HallOfFame& t, void (*damage)(uint8_t*) = nullptr, size_t size = HALL_BYTES) {
  uint8_t bytes[HALL_BYTES + 1] = {};
  pack_hall(t, *reinterpret_cast<uint8_t(*)[HALL_BYTES]>(bytes));
  if (damage != nullptr) damage(bytes);
  scramble_hall(*reinterpret_cast<uint8_t(*)[HALL_BYTES]>(bytes));
  return page_hall_file(bytes, static_cast<int>(size));
}

TEST(PageExports, AHallFileIsToldInALine) {
  EXPECT_EQ(ask(table_of(0)), R"j({"rows": 0, "line": "no results (roads up to 7)"})j");
  EXPECT_EQ(ask(table_of(5)),
            R"j({"rows": 5, "line": "Ann 1200, (no name) 1100, Cy 1000, Dee 900 and 1 more (roads up to 7)"})j");
  HallOfFame quoted = table_of(1);
  std::memcpy(quoted.rows[0].name, "A\"B\\", 4);
  EXPECT_EQ(ask(quoted), R"j({"rows": 1, "line": "A\"B\\ 1200 (roads up to 7)"})j");
}

// Each way a file is not one the game could have written, by the row it
// finds first.
TEST(PageExports, AHallFileTheGameCouldNotHaveWrittenIsRefused) {
  struct Case {
    void (*damage)(uint8_t*);
    const char* error;
  };
  const Case cases[] = {
      {[](uint8_t* b) { b[0] = 0; }, "its highest road is 0"},
      {[](uint8_t* b) { b[0] = 27; }, "its highest road is 27"},
      {[](uint8_t* b) { b[2 + 30 + 25] = 'x'; }, "row 2 has no end to its name"},
      {[](uint8_t* b) { b[2 + 60 + 3] = 0x7f; }, "row 3's name is not text"},
      {[](uint8_t* b) { b[2 + 30 + 27] = 0x7f; }, "its scores are not in order"},
      {[](uint8_t* b) { b[2 + 28] = 0; }, "row 1's road is 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ask(table_of(3), c.damage), std::string(R"j({"error": ")j") + c.error + "\"}");
  EXPECT_EQ(ask(table_of(3), nullptr, HALL_BYTES - 1), R"j({"error": "it must be 272 bytes"})j");
}

// The page's name for a pack's table is the one the game saves under when it
// plays that pack.
TEST(PageExports, APacksHallFilesAreTheGames) {
  const fs::path example = fs::path(VOIDWAY_TEST_DATA) / ".." / "examples" / "first-flight.pack";
  std::ifstream in(example, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string pack = text.str();
  const std::string answer =
      page_pack_hall_files(reinterpret_cast<const uint8_t*>(pack.data()), static_cast<int>(pack.size()));
  ASSERT_TRUE(play_road_pack(example.c_str()));
  const std::string saved = pack_hall_file(HALL_FILE_NAME);
  EXPECT_EQ(answer, R"j({"files": [")j" + saved + R"j(", "hiscores-first-flight.zol"]})j");
  EXPECT_EQ(
      std::string(page_pack_hall_files(reinterpret_cast<const uint8_t*>("name: x\n"), 8)).rfind("{\"error\": ", 0), 0u);
}

}  // namespace
