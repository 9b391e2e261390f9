// The hall of fame in memory and in its file: the layout and scrambling,
// reading the files a player may have, and placing a tour's result.
#include "shell/hall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/road_store.h"
#include "gfx/draw.h"
#include "gfx/screen.h"
#include "hall_image.h"
#include "platform/backend.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh directory of its own.
class HallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_virtual_clock();
    platform::console_flush();
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("voidway_hall_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    shell.tour_score = 0;
    shell.tour_row = NO_ROW;
    shell.recorded_score = 0;
    shell.recorded_road = 0;
    run.road_no = 1;
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  static void write_file(const std::vector<uint8_t>& bytes) {
    std::ofstream(HALL_FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<uint8_t> file_bytes() {
    std::ifstream in(HALL_FILE_NAME, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static void set_row(int i, const char* name, int16_t score, uint8_t road) {
    HallEntry& row = hall.rows[i];
    std::memset(row.name, ' ', HALL_NAME_LENGTH);
    std::memcpy(row.name, name, std::strlen(name));
    row.name[HALL_NAME_LENGTH] = 0;
    row.score = score;
    row.road = road;
  }
  static std::string name_of(int i) { return std::string(hall.rows[i].name, HALL_NAME_LENGTH); }
  static std::string padded(const std::string& s) { return s + std::string(HALL_NAME_LENGTH - s.size(), ' '); }
  static void type(const std::string& keys) {
    for (char c : keys) platform::push_console_char(static_cast<uint8_t>(c));
  }

  fs::path old_dir_, dir_;
};

TEST_F(HallTest, RecordLayoutIsLittleEndianRowsOfThirtyBytes) {
  hall.max_road = 0x0117;
  set_row(0, "Ann", 19447, 4);
  set_row(8, "Zed", -2, 200);
  hall.rows[8].reserved = 9;
  uint8_t bytes[HALL_BYTES];
  pack_hall(hall, bytes);
  EXPECT_EQ(bytes[0], 0x17);
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 2), 3), "Ann");
  EXPECT_EQ(bytes[2 + 25], 0);                           // the name's zero byte
  EXPECT_EQ(bytes[2 + 26] | bytes[2 + 27] << 8, 19447);  // score
  EXPECT_EQ(bytes[2 + 28], 4);                           // road
  EXPECT_EQ(bytes[2 + 240 + 26], 0xfe);
  EXPECT_EQ(bytes[2 + 240 + 27], 0xff);
  EXPECT_EQ(bytes[2 + 240 + 28], 200);
  EXPECT_EQ(bytes[2 + 240 + 29], 9);

  uint8_t scrambled[HALL_BYTES];
  std::memcpy(scrambled, bytes, HALL_BYTES);
  scramble_hall(scrambled);
  for (size_t i = 0; i < HALL_BYTES; ++i) ASSERT_EQ(scrambled[i], bytes[i] ^ HALL_SCRAMBLE_BYTE) << i;
  scramble_hall(scrambled);
  HallOfFame back;
  unpack_hall(scrambled, back);
  uint8_t again[HALL_BYTES];
  pack_hall(back, again);
  EXPECT_EQ(std::memcmp(again, bytes, HALL_BYTES), 0);
}

TEST_F(HallTest, WrittenFileIs272BytesAndReadsBackTheSameRecord) {
  hall.max_road = 9;
  set_row(0, "Starfarer", 1500, 3);
  set_row(1, "Second", 300, 1);
  std::vector<uint8_t> expected = hall_image(hall);
  ASSERT_EQ(write_hall_file(), 0);
  EXPECT_EQ(file_bytes(), expected);
  EXPECT_EQ(fs::file_size(HALL_FILE_NAME), HALL_BYTES);
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path().extension() != ".lock") {
      EXPECT_EQ(entry.path().filename(), HALL_FILE_NAME);
    }

  hall = {};
  load_hall_of_fame();
  EXPECT_EQ(hall_image(hall), expected);
}

// Whatever stands in the file's place, the game starts with a usable table.
TEST_F(HallTest, BadFilesGiveAUsableTable) {
  HallOfFame good;
  good.max_road = 5;
  std::memcpy(good.rows[0].name, "Kept", 4);
  good.rows[0].score = 700;
  std::vector<uint8_t> image = hall_image(good);
  std::vector<uint8_t> random(HALL_BYTES);
  uint32_t seed = 12345;
  for (uint8_t& b : random) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool directory;
    uint16_t max_road;
    int16_t first_score;
  };
  auto with_max_road = [&](uint16_t m) {
    HallOfFame r = good;
    r.max_road = m;
    return hall_image(r);
  };
  std::vector<uint8_t> longer = image;
  longer.push_back(0x55);
  const Case cases[] = {
      {"missing", {}, false, 2, 0},
      {"empty", std::vector<uint8_t>(), false, 2, 0},
      {"271 bytes", std::vector<uint8_t>(image.begin(), image.end() - 1), false, 2, 0},
      {"273 bytes", longer, false, 5, 700},
      {"max_road 0", with_max_road(0), false, 0, 700},
      {"max_road 300", with_max_road(300), false, 26, 700},
      {"a directory", {}, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(HALL_FILE_NAME);
    if (c.directory) fs::create_directory(HALL_FILE_NAME);
    if (std::string(c.what) != "missing" && !c.directory) write_file(c.bytes);
    hall = {};
    hall.rows[0].score = 1;  // what load_hall_of_fame must replace
    load_hall_of_fame();
    EXPECT_EQ(hall.max_road, c.max_road);
    EXPECT_EQ(hall.rows[0].score, c.first_score);
    for (int i = 1; i < HALL_ROWS; ++i) EXPECT_EQ(hall.rows[i].score, 0);
  }

  // Random bytes are taken as they stand, within the menu's range, and the
  // table screen copes with names that never end and absurd scores.
  fs::remove_all(HALL_FILE_NAME);
  write_file(random);
  load_hall_of_fame();
  EXPECT_LE(hall.max_road, 26);
  show_hall_of_fame();
  EXPECT_EQ(run.road_no, 1);  // the row roads were drawn and road_no restored
}

// The shown page, colour numbers row by row.
std::vector<uint8_t> shown_page() {
  std::vector<uint8_t> pixels(320 * 200);
  platform::display_source().read_indexed(pixels.data());
  return pixels;
}

// Each row shows its name, then five digits (units at x 270, 10 apart, with
// leading zeros) and two road digits at x 290; a complete tour shows
// "Starmaster" on the first row's line instead, whichever row it is, and a
// best row above a complete tour shows its name alone. Each case is compared
// with the empty table overdrawn with what its lines should hold.
TEST_F(HallTest, TableScreenShowsScoresOrOneStarmasterOnTheFirstLine) {
  set_video_mode_and_palette();
  show_hall_of_fame();  // the stars come back from here on as they stand
  struct Row {
    const char* name;
    int16_t score;
    uint8_t road;
  };
  enum Right { NOTHING, DIGITS, STARMASTER, DIGITS_UNDER_STARMASTER };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<Right> lines;  // what stands right of each row's name
    int roads = ROAD_COUNT;    // a road pack's own count, when less
  };
  const Case cases[] = {
      {"one complete tour", {{"Ace", 19447, 1}, {"Two", 300, 2}}, {STARMASTER, DIGITS}},
      {"two complete tours",
       {{"Alpha", 19447, 5}, {"Beta", 19447, 3}, {"Gamma", 748, 2}},
       {STARMASTER, NOTHING, DIGITS}},
      {"best row above the rest", {{"Over", 32767, 9}, {"Next", 19446, 26}}, {NOTHING, DIGITS}},
      {"a later row above a complete tour",
       {{"Over", 32767, 9}, {"Also", 19448, 4}, {"Last", 7, 1}},
       {STARMASTER, NOTHING, DIGITS}},
      {"a later row's title", {{"Low", 500, 4}, {"Late", 19447, 2}}, {DIGITS_UNDER_STARMASTER, NOTHING}},
      // A pack of three roads: its complete tour is 2 x 748 + 747.
      {"a pack's complete tour", {{"Ace", 2243, 1}, {"Near", 2242, 3}}, {STARMASTER, DIGITS}, 3},
      {"a pack's table above its complete tour", {{"Old", 5000, 9}, {"Ace", 2243, 1}}, {STARMASTER, NOTHING}, 3},
  };

  auto draw_digits = [](int16_t y, int16_t score, uint8_t road) {
    const int16_t score_x[5] = {230, 240, 250, 260, 270};
    for (int j = 4; j >= 0; --j, score = static_cast<int16_t>(score / 10)) {
      blank_cell(score_x[j], y);
      draw_char(score_x[j], y, static_cast<uint8_t>('0' + score % 10), 0);
    }
    blank_cell(290, y);
    blank_cell(298, y);
    draw_char(290, y, static_cast<uint8_t>('0' + road / 10), 0);
    draw_char(298, y, static_cast<uint8_t>('0' + road % 10), 0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use_roads(SEG_ROADS.data(), FLASH_LISTS.data(), c.roads);
    hall = {};
    show_hall_of_fame();
    bool title = false;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const int16_t y = static_cast<int16_t>(12 + 10 * i);
      draw_text(16, y, c.rows[i].name, 0);
      if (c.lines[i] == DIGITS || c.lines[i] == DIGITS_UNDER_STARMASTER)
        draw_digits(y, c.rows[i].score, c.rows[i].road);
      title = title || c.lines[i] == STARMASTER || c.lines[i] == DIGITS_UNDER_STARMASTER;
    }
    if (title) draw_text(230, 12, "Starmaster", 0);
    const std::vector<uint8_t> expected = shown_page();

    hall = {};
    for (size_t i = 0; i < c.rows.size(); ++i)
      set_row(static_cast<int>(i), c.rows[i].name, c.rows[i].score, c.rows[i].road);
    run.road_no = 6;
    show_hall_of_fame();
    EXPECT_EQ(run.road_no, 6);
    const std::vector<uint8_t> got = shown_page();
    for (size_t p = 0; p < got.size(); ++p)
      if (got[p] != expected[p]) {
        ADD_FAILURE() << "first difference at x " << p % 320 << ", y " << p / 320;
        break;
      }
  }
  use_roads(SEG_ROADS.data(), FLASH_LISTS.data(), ROAD_COUNT);
}

TEST_F(HallTest, NewRowsTakeTheirPlaceAndAskForAName) {
  set_row(0, "Top", 900, 2);
  set_row(1, "Mid", 500, 2);
  for (int i = 2; i < HALL_ROWS; ++i) set_row(i, "Low", static_cast<int16_t>(100 - i), 1);
  // An equal score stands above the older one; the last row drops out.
  shell.tour_score = 500;
  run.road_no = 7;
  type("Eve\r");
  record_score();
  EXPECT_EQ(shell.tour_row, 1);
  EXPECT_EQ(name_of(1), padded("Eve"));
  EXPECT_EQ(hall.rows[1].score, 500);
  EXPECT_EQ(hall.rows[1].road, 7);
  EXPECT_EQ(name_of(2), padded("Mid"));
  EXPECT_EQ(hall.rows[8].score, 100 - 7);
  EXPECT_EQ(hall.max_road, 7);     // raised to the road reached
  EXPECT_EQ(shell.tour_score, 0);  // cleared with the new row
  EXPECT_EQ(file_bytes(), hall_image(hall));

  // The same result again changes nothing.
  shell.tour_score = 500;
  shell.recorded_score = 500;
  record_score();
  EXPECT_EQ(shell.tour_row, 1);
  EXPECT_EQ(name_of(2), padded("Mid"));
}

TEST_F(HallTest, AResultBelowAFullTableMakesNoRowButRaisesMaxRoad) {
  for (int i = 0; i < HALL_ROWS; ++i) set_row(i, "Full", static_cast<int16_t>(1000 - i), 1);
  shell.tour_score = 10;
  run.road_no = 7;
  type("X\r");  // must stay unread
  record_score();
  EXPECT_EQ(shell.tour_row, NO_ROW);
  EXPECT_EQ(hall.max_road, 7);
  EXPECT_EQ(hall.rows[8].score, 992);
  EXPECT_EQ(file_bytes(), hall_image(hall));
  EXPECT_EQ(platform::console_read_char(), 'X');
}

TEST_F(HallTest, AContinuedTourKeepsItsRowAndName) {
  set_row(0, "First", 2000, 9);
  set_row(1, "Second", 800, 3);
  set_row(2, "Mine", 300, 2);
  set_row(3, "Last", 100, 1);
  shell.tour_row = 2;
  shell.recorded_score = 300;
  shell.recorded_road = 2;
  type("Q\r");  // no name is asked for again

  // Rising, but still below the row above: updated in place.
  shell.tour_score = 400;
  run.road_no = 3;
  record_score();
  EXPECT_EQ(shell.tour_row, 2);
  EXPECT_EQ(name_of(2), padded("Mine"));
  EXPECT_EQ(hall.rows[2].score, 400);
  EXPECT_EQ(hall.rows[2].road, 3);

  // Past two rows: the row climbs with its name, the others move down.
  shell.tour_score = 2000;
  run.road_no = 4;
  record_score();
  EXPECT_EQ(shell.tour_row, 0);
  EXPECT_EQ(name_of(0), padded("Mine"));
  EXPECT_EQ(hall.rows[0].score, 2000);
  EXPECT_EQ(name_of(1), padded("First"));
  EXPECT_EQ(name_of(2), padded("Second"));
  EXPECT_EQ(name_of(3), padded("Last"));

  // Below its own row (the count began again after the name entry or a
  // finale): the row keeps the better result and no row is lost.
  HallOfFame before = hall;
  shell.tour_score = 850;
  run.road_no = 5;
  record_score();
  EXPECT_EQ(shell.tour_row, 0);
  EXPECT_EQ(hall.max_road, 5);
  before.max_road = 5;
  EXPECT_EQ(hall_image(hall), hall_image(before));
  EXPECT_EQ(platform::console_read_char(), 'Q');
}

TEST_F(HallTest, NameEntryKeys) {
  struct Case {
    const char* what;
    std::string keys;
    std::string name;
  };
  const std::string letters26 = "abcdefghijklmnopqrstuvwxyz";
  const Case cases[] = {
      {"Enter alone", "\r", ""},
      {"Backspace at the start, Esc and other codes ignored",
       "\b\x1b"
       "A-b!\r",
       "Ab"},
      {"Backspace removes the last character", "Abc\b\bd\r", "Ad"},
      {"a space is kept", "Jo Ann\r", "Jo Ann"},
      {"keys without a character",
       std::string("A\0\x48"
                   "B\r",
                   5),
       "AB"},
      {"digits, comma, full stop, and 5Bh..60h", "R2,d2.[_\r", "R2,d2.[_"},
      {"at most 24 characters", letters26 + "\r", letters26.substr(0, 24)},
      {"24 spaces then more", std::string(26, ' ') + "Z\r", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hall = {};
    shell.tour_row = NO_ROW;
    shell.recorded_score = -1;
    shell.tour_score = 10;
    platform::console_flush();
    type(c.keys);
    record_score();
    EXPECT_EQ(name_of(0), padded(c.name));
    EXPECT_EQ(hall.rows[0].name[HALL_NAME_LENGTH], 0);
  }
}

// A save that fails keeps the game going with the table in memory, says so
// once per kind of failure, and the next save tries again.
TEST_F(HallTest, FailedSavesAreToldOnceAndRetried) {
  fs::create_directory(HALL_FILE_NAME);
  set_row(0, "Kept", 500, 1);
  testing::internal::CaptureStderr();
  save_hall();
  save_hall();
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(told, std::string("voidway: cannot save hiscores.zol: ") + std::strerror(EISDIR) + "\n");
  EXPECT_EQ(hall.rows[0].score, 500);
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path().extension() != ".lock") {
      EXPECT_EQ(entry.path().filename(), HALL_FILE_NAME);
    }

  fs::remove(HALL_FILE_NAME);
  save_hall();
  EXPECT_EQ(file_bytes(), hall_image(hall));
}

}  // namespace
