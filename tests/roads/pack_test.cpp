// Road packs: the reader takes what the writer gives and refuses every fault
// with its place; the game plays a pack as it plays its own roads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "data/road_pack.h"
#include "data/road_store.h"
#include "roads/pack_fixture.h"
#include "shell/hall.h"
#include "shell/hall_image.h"
#include "shell/road_packs.h"
#include "shell/session.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

const fs::path EXAMPLE = fs::path(VOIDWAY_TEST_DATA) / ".." / "examples" / "first-flight.pack";

std::string built_in_pack() {
  // Road numbers start at 1, so the array has one more place than there are roads and place 0
  // stays empty.
  std::string names[ROAD_COUNT + 1];
  for (int n = 1; n <= ROAD_COUNT; ++n) names[n] = ROAD_NAMES[n];
  return write_road_pack("Voidway", "the Voidway developers", ROAD_COUNT, names, SEG_ROADS.data(), FLASH_LISTS.data());
}

using pack_fixture::joined;
using pack_fixture::one_road_lines;
using pack_fixture::write_file;

// The hall file the game keeps a pack's tours in, beside hiscores.zol.
std::string pack_hall_name(const fs::path& pack_file) {
  // The pack has to be read, since the hall file's name comes from the pack's own name and its
  // roads, not from the name of the pack file.
  RoadPack pack;
  std::string error;
  EXPECT_TRUE(load_road_pack_file(pack_file.c_str(), pack, error)) << error;
  return pack_hall_path(HALL_FILE_NAME, pack_hall_stem(pack));
}

}  // namespace

// Writes the game's roads as pack text and reads them back. The whole store and all flashing lists
// are compared, so a cell lost or changed on either way fails the test.
TEST(RoadPack, TheExportedBuiltInRoadsReadBackToTheStore) {
  RoadPack pack;
  PackFault fault;
  ASSERT_TRUE(read_road_pack(built_in_pack(), pack, fault)) << fault.line << ":" << fault.column << ": " << fault.what;
  EXPECT_EQ(pack.road_count, ROAD_COUNT);
  EXPECT_EQ(pack.road_names[26], ROAD_NAMES[26]);
  EXPECT_EQ(pack.store, SEG_ROADS);
  EXPECT_EQ(pack.flash_lists, FLASH_LISTS);
}

TEST(RoadPack, TheExamplePackLoadsWithItsFlashingSlabs) {
  RoadPack pack;
  std::string error;
  ASSERT_TRUE(load_road_pack_file(EXAMPLE.c_str(), pack, error)) << error;
  EXPECT_EQ(pack.name, "First Flight");
  EXPECT_EQ(pack_file_stem(pack.name), "first-flight");
  ASSERT_EQ(pack.road_count, 3);
  EXPECT_EQ(pack.road_names[2], "Tunnel Vision");
  // Flashing records lie one after another by road number, so road n's record starts at
  // FLASH_RECORD_SIZE * n. Road 3 has as many entries as a record can hold.
  EXPECT_EQ(decode_flash_record(pack.flash_lists.data() + FLASH_RECORD_SIZE * 1).count, 4);
  EXPECT_EQ(decode_flash_record(pack.flash_lists.data() + FLASH_RECORD_SIZE * 3).count, FLASH_MAX_ENTRIES);
  // the roads past the pack's are empty; the title and demo roads are the game's
  for (int i = road_offset(4); i < ROAD_STORE_SIZE; ++i) ASSERT_EQ(pack.store[i], 0) << i;
  // The title and demo roads lie in the store before road 1, so they are compared up to
  // road_offset(1).
  EXPECT_TRUE(std::equal(SEG_ROADS.begin(), SEG_ROADS.begin() + road_offset(1), pack.store.begin()));
}

TEST(RoadPack, WindowsLineEndsReadAsWell) {
  RoadPack pack;
  PackFault fault;
  EXPECT_TRUE(read_road_pack(joined(one_road_lines(), "\r\n"), pack, fault)) << fault.what;
}

// Each case makes one faulty file, either by replacing a line of the plain one-road pack or by
// giving the whole text. Lines and columns count from 1, and something missing is placed just past
// the end of its line: the row "GYY" is at fault in column 4.
TEST(RoadPack, EveryFaultIsToldWithItsLineAndColumnAndNothingIsLoaded) {
  struct Case {
    const char* label;
    int line;          // the line to replace (1-based); 0: `text` is the whole file
    std::string text;  // the new line, or the file
    int fault_line, column;
    const char* what;
  };
  std::string big = joined(one_road_lines());
  const size_t before = big.size();
  // The plain pack is 1467 bytes long, so this comment line, number 205, starts at byte offset
  // 1467 and runs over the limit. The fault is placed at the first byte too many, in column
  // PACK_MAX_BYTES - 1467 + 1.
  big += "#" + std::string(PACK_MAX_BYTES, 'x') + "\n";
  std::string many;
  {
    std::vector<std::string> lines = one_road_lines();
    for (int n = 1; n < ROAD_COUNT + 1; ++n) {
      lines.push_back("road: More");
      for (int row = 0; row < ROAD_ROWS; ++row) lines.push_back("GYYYYG");
    }
    many = joined(lines);
  }
  const std::vector<Case> cases = {
      {"unknown cell", 10, "GYxYYG", 10, 3, "unknown road cell character 'x'"},
      {"a tab for a cell", 10, "GY\tYYG", 10, 3, "unknown road cell character '\\t'"},
      {"short row", 10, "GYY", 10, 4, "a road row has six cells"},
      {"long row", 10, "GYYYYGG", 10, 7, "a road row has six cells; a note after them begins with a space"},
      {"13 flashing", 7, "*.....", 7, 1, "more than 12 flashing slabs in one road"},
      {"NUL byte", 10, std::string("GY\0YYG", 6), 10, 3, "a byte that is not text (0x00)"},
      {"lone CR", 10, "GY\rYYG", 10, 3, "a byte that is not text (0x0d)"},
      {"UTF-8 name", 4, "road: Caf\xc3\xa9", 4, 10, "a byte that is not text (0xc3)"},
      {"sign in name", 4, "road: A_B", 4, 8,
       "a road's name holds letters, digits, spaces and . , ! * & % ' ? - # only"},
      {"long name", 4, "road: " + std::string(41, 'n'), 4, 47, "a road's name is longer than 40 characters"},
      {"no road name", 4, "road:", 4, 6, "a road needs a name"},
      {"version", 1, "voidway road pack 2", 1, 19, "format version '2' is not known; this game reads version 1"},
      {"not a pack", 1, "hello", 1, 1, "not a road pack: the first line is 'voidway road pack 1'"},
      {"header line", 2, "version: 3", 2, 1, "expected 'name:', 'author:' or 'road:' and a road's grid"},
      {"empty name", 2, "name:  ", 2, 8, "the pack's name is empty"},
      {"name of signs", 2, "name: !!!", 2, 7, "the pack's name needs a letter or a digit"},
      {"no author", 3, "# nobody", 4, 1, "the pack needs an 'author:' line before its first road"},
      {"second name", 3, "name: Again", 3, 1, "the pack has a second 'name:' line"},
      {"empty file", 0, "", 1, 1, "not a road pack: the file is empty"},
      {"no roads", 0, "voidway road pack 1\nname: N\nauthor: A\n", 4, 1, "the pack has no roads"},
      {"199 rows", 0, joined(one_road_lines()).substr(0, before - 7), 204, 1,
       "road 1 'Only Road' has 199 rows; a road has 200"},
      {"cut by a road", 0, joined(one_road_lines()).substr(0, before - 7) + "road: Next\n", 204, 1,
       "road 1 'Only Road' has 199 rows; a road has 200"},
      // the blank line an exported pack puts between two roads
      {"cut by a blank line and a road", 0, joined(one_road_lines()).substr(0, before - 7) + "\n# two\nroad: Next\n",
       204, 1, "road 1 'Only Road' has 199 rows; a road has 200"},
      {"a blank line in the grid", 0, joined(one_road_lines()).insert(before - 7 * 150, "\n"), 55, 1,
       "a blank line inside the grid of road 1 'Only Road', after row 49; a grid has no blank lines"},
      {"201 rows", 0, joined(one_road_lines()) + "GYYYYG\n", 205, 1, "road 1 'Only Road' has 201 rows; a road has 200"},
      {"203 rows", 0, joined(one_road_lines()) + "GYYYYG\nGYYYYG  202\n......\n", 205, 1,
       "road 1 'Only Road' has 203 rows; a road has 200"},
      {"rows without a road line", 0, joined(one_road_lines()) + "\nGYYYYG\nGYYYYG\n", 206, 1,
       "a grid row outside a road; a road begins with a 'road:' line"},
      {"27 roads", 0, many, 4 + 26 * 201, 1, "a pack holds at most 26 roads"},
      {"too large", 0, big, 205, static_cast<int>(PACK_MAX_BYTES - before) + 1,
       "the file is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = c.text;
    // A line number above 0 means that c.text stands in for that one line; with 0, c.text is
    // already the file.
    if (c.line > 0) {
      std::vector<std::string> lines = one_road_lines();
      if (c.label == std::string("13 flashing")) lines[4] = lines[5] = "******";
      lines[static_cast<size_t>(c.line - 1)] = c.text;
      text = joined(lines);
    }
    RoadPack pack;
    // A mark in the result shows whether a failed read wrote to it: the name must still be there
    // afterwards and the road count still 0.
    pack.name = "untouched";
    PackFault fault;
    ASSERT_FALSE(read_road_pack(text, pack, fault));
    EXPECT_EQ(fault.what, c.what);
    EXPECT_EQ(fault.line, c.fault_line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_EQ(pack.name, "untouched");
    EXPECT_EQ(pack.road_count, 0);
  }
}

// Unlike read_road_pack, which reports one fault, check_road_pack returns a list in the order of
// the file. Even so, a pack with a fault leaves the result without roads.
TEST(RoadPack, TheCheckGoesOnAfterAFaultAndTellsEveryOne) {
  std::vector<std::string> lines = one_road_lines();
  lines[1] = "name: A_Pack";  // a sign is fine in a pack's name
  lines[9] = "GYxYYG";
  // The short row is told for itself but still counts as a row. Otherwise road 1 would have 199
  // and there would be a fourth fault.
  lines[19] = "GYY";
  lines.push_back("road: Two");
  for (int row = 0; row < 10; ++row) lines.push_back("GYYYYG");
  RoadPack pack;
  const std::vector<PackFault> faults = check_road_pack(joined(lines), pack);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].line, 10);
  EXPECT_EQ(faults[1].line, 20);
  EXPECT_EQ(faults[2].what, "road 2 'Two' has 10 rows; a road has 200");
  EXPECT_EQ(pack.road_count, 0);
  // a header line at fault is told once, not again as missing at the first road
  lines = one_road_lines();
  // Both header lines are present but faulty. The list must hold exactly these two faults, without
  // a further one about a missing name or author.
  lines[1] = "name: " + std::string(41, 'n');
  lines[2] = "author:";
  const std::vector<PackFault> header = check_road_pack(joined(lines), pack);
  ASSERT_EQ(header.size(), 2u);
  EXPECT_EQ(header[0].what, "the pack's name is longer than 40 characters");
  EXPECT_EQ(header[1].what, "the pack's author is empty");
}

TEST(RoadPack, HallFileNamesAreLettersDigitsAndDashesBesideTheMainOne) {
  struct Case {
    const char* name;
    const char* stem;
  };
  // Capitals become small letters, a run of other characters becomes one dash, and dashes at the
  // ends go: "Roads 2 & 3!" gives roads-2-3. No dot or slash is left, so a pack's name cannot lead
  // to another folder.
  for (const Case& c : {Case{"First Flight", "first-flight"}, Case{"  ../../etc/passwd ", "etc-passwd"},
                        Case{"A*B", "a-b"}, Case{"Roads 2 & 3!", "roads-2-3"}, Case{"-x-", "x"}})
    EXPECT_EQ(pack_file_stem(c.name), c.stem) << c.name;
  // The stem goes in before the file's extension. A dot in a folder's name does not count as one,
  // so "/a.b/hall" gets it at the very end.
  EXPECT_EQ(pack_hall_path("hiscores.zol", "first-flight"), "hiscores-first-flight.zol");
  EXPECT_EQ(pack_hall_path("/home/p/.local/share/voidway/hiscores.zol", "x"),
            "/home/p/.local/share/voidway/hiscores-x.zol");
  EXPECT_EQ(pack_hall_path("/a.b/hall", "x"), "/a.b/hall-x");
}

TEST(RoadPackProgram, AFaultyPackEndsTheProgramWithItsPlaceAndExitCode2) {
  const fs::path dir = session::fresh_dir("pack_fault");
  std::vector<std::string> lines = one_road_lines();
  lines[41] = "GY?YYQ";
  write_file(dir / "bad.pack", joined(lines));
  const session::Result r =
      session::run(dir, "quit_from_menu.keys", 20000, "--roads '" + (dir / "bad.pack").string() + "'");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.error_output, "voidway: " + (dir / "bad.pack").string() + ":42:6: unknown road cell character 'Q'\n");
  EXPECT_TRUE(r.events.empty());  // nothing started
  // A relative name is looked up in the session's folder, which holds no such file. The system's
  // own reason is passed on, without a line or column, since nothing was read.
  const session::Result missing = session::run(dir, "quit_from_menu.keys", 20000, "--roads nowhere.pack");
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.error_output, "voidway: nowhere.pack: cannot open: No such file or directory\n");
}

// Plays the same keys twice, on the game's own roads and on their export. Each session has a fresh
// folder, so neither finds the other's trace or hall file.
TEST(RoadPackProgram, TheExportedBuiltInPackPlaysTheFullTourIdentically) {
  const fs::path tour = fs::path(VOIDWAY_TEST_DATA) / "golden" / "full-tour.keys";
  const fs::path own = session::fresh_dir("pack_tour_own"), packed = session::fresh_dir("pack_tour_packed");
  // the pack as the tool exports it
  ASSERT_EQ(
      std::system(
          ("'" + std::string(VOIDWAY_ROADS_EXE) + "' export > '" + (packed / "voidway.pack").string() + "'").c_str()),
      0);
  // Ties the tool's output to the writer used in the other tests: both must give the same text.
  EXPECT_EQ(session::read_text(packed / "voidway.pack"), built_in_pack());
  const session::Result a = session::run_script(own, tour, 400000);
  const session::Result b = session::run_script(packed, tour, 400000, "--roads voidway.pack");
  EXPECT_EQ(a.exit_code, 0);
  EXPECT_EQ(b.exit_code, 0);
  // The traces must agree as a whole, so a run that differs anywhere on the tour is found even
  // when the final score is the same.
  EXPECT_EQ(session::read_text(own / "trace.txt"), session::read_text(packed / "trace.txt"));
  EXPECT_EQ(a.all("run_end").size(), 26u);
  // The pack's tour is kept in a file of its own, in the same format; the
  // main table is not touched.
  EXPECT_FALSE(fs::exists(packed / HALL_FILE_NAME));
  EXPECT_EQ(session::read_bytes(packed / pack_hall_name(packed / "voidway.pack")),
            session::read_bytes(own / HALL_FILE_NAME));
}

TEST(RoadPackProgram, AShorterTourEndsWithTheFinaleAfterThePacksLastRoad) {
  const fs::path dir = session::fresh_dir("pack_short_tour");
  const session::Result r = session::run_script(dir, fs::path(VOIDWAY_TEST_DATA) / "golden" / "first-flight-tour.keys",
                                                60000, "--roads '" + EXAMPLE.string() + "'");
  EXPECT_EQ(r.exit_code, 0);
  const auto starts = r.all("run_start");
  // Has to stop the test when it fails, since the loop below indexes the list.
  ASSERT_EQ(starts.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(starts[static_cast<size_t>(n - 1)]->num("road"), n);
    EXPECT_EQ(r.all("run_end")[static_cast<size_t>(n - 1)]->num("outcome"), 0);
  }
  const std::vector<uint8_t> file = session::read_bytes(dir / pack_hall_name(EXAMPLE));
  // The image is decoded only once its size is known to be right.
  ASSERT_EQ(file.size(), HALL_BYTES);
  EXPECT_FALSE(fs::exists(dir / HALL_FILE_NAME));
  const HallOfFame table = hall_from_image(file);
  EXPECT_EQ(table.rows[0].score, 2 * ROAD_SCORE + 747);  // three roads: the pack's complete tour, its Starmaster
  // The complete tour opens the pack's three roads, not 26.
  EXPECT_EQ(table.max_road, 3);

  // A table that has seen more roads keeps them: the menu offers the pack's
  // three, and the file keeps its 26.
  const fs::path wide = session::fresh_dir("pack_short_tour_wide");
  HallOfFame seen;
  seen.max_road = 26;
  const std::vector<uint8_t> image = hall_image(seen);
  // The image goes in as a string because write_file takes text; it writes in binary mode, so the
  // bytes arrive unchanged. The file must carry the pack's own hall name, or the session would not
  // find it.
  write_file(wide / pack_hall_name(EXAMPLE), std::string(image.begin(), image.end()));
  const session::Result again =
      session::run_script(wide, fs::path(VOIDWAY_TEST_DATA) / "golden" / "first-flight-tour.keys", 60000,
                          "--roads '" + EXAMPLE.string() + "'");
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.all("run_start").size(), 3u);
  // The tour of three roads must not lower the 26 that the file already held.
  EXPECT_EQ(hall_from_image(session::read_bytes(wide / pack_hall_name(EXAMPLE))).max_road, 26);
}

// Two packs of one name, a pack and a shortened copy of it: never one table.
// A table kept under the old name (the stem alone) is taken over by the first
// pack of that name to be played.
TEST(RoadPack, PackHallsAreNamedByTheirRoads) {
  const fs::path dir = session::fresh_dir("pack_hall_names");
  std::vector<std::string> one = one_road_lines();
  write_file(dir / "a.pack", joined(one));
  std::vector<std::string> other = one;
  // One changed cell in one row is enough to make this another pack, though name and author are
  // the same.
  other[100] = "GYBYYG";
  write_file(dir / "b.pack", joined(other));
  // In small letters and without its signs this name gives test-pack again, the same stem as "Test
  // Pack".
  other[1] = "name: TEST PACK!!";
  write_file(dir / "c.pack", joined(other));
  std::vector<std::string> two = one;
  // The first road is the same as in a.pack, so only the additional road can tell the two apart.
  two.push_back("road: Second");
  for (int row = 0; row < ROAD_ROWS; ++row) two.push_back("GYYYYG");
  write_file(dir / "two.pack", joined(two));
  const std::string a = pack_hall_name(dir / "a.pack"), b = pack_hall_name(dir / "b.pack"),
                    c = pack_hall_name(dir / "c.pack"), longer = pack_hall_name(dir / "two.pack");
  EXPECT_NE(a, b);
  EXPECT_EQ(b, c);  // the same roads under a name of the same stem: one pack
  EXPECT_NE(a, longer);
  // The name is the stem, a dash and eight more characters before the extension. Those eight
  // differ with the roads, while the stem alone would be the same for a.pack and b.pack.
  EXPECT_EQ(a.substr(0, 19), "hiscores-test-pack-");
  EXPECT_EQ(a.size(), std::string("hiscores-test-pack-12345678.zol").size());

  HallOfFame kept;
  kept.max_road = 1;
  kept.rows[0].score = 321;
  const std::vector<uint8_t> image = hall_image(kept);
  // The table is put under the name without those eight characters, where a pack's hall is looked
  // for when it has none of its own.
  write_file(dir / "hiscores-test-pack.zol", std::string(image.begin(), image.end()));
  // The order matters: a.pack comes first and takes the table, so b.pack must find nothing left.
  // Opening and leaving the menu is enough for this; no road is flown.
  for (const char* pack : {"a.pack", "b.pack"}) {
    const session::Result r = session::run(dir, "quit_from_menu.keys", 20000, std::string("--roads ") + pack);
    EXPECT_EQ(r.exit_code, 0);
  }
  EXPECT_FALSE(fs::exists(dir / "hiscores-test-pack.zol"));
  // The table moves as it is, byte for byte. For b.pack no file appears, because it neither took
  // one over nor had a tour to keep.
  EXPECT_EQ(session::read_bytes(dir / a), image);
  EXPECT_FALSE(fs::exists(dir / b));
}

// A pack that is not a regular file is refused at once, its path escaped.
TEST(RoadPackProgram, APipeOrDeviceIsRefusedWithoutWaiting) {
  const fs::path dir = session::fresh_dir("pack_not_regular");
  // Opening a pipe that nobody writes to would wait without end, and /dev/zero behind the link
  // never stops giving bytes. The program therefore has to refuse both by their kind before it
  // reads. The link's own name looks like an ordinary pack, so it is the target that counts.
  ASSERT_EQ(::mkfifo((dir / "pipe.pack").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.pack");
  fs::create_directory(dir / "dir.pack");
  for (const char* name : {"pipe.pack", "zero.pack", "dir.pack"}) {
    SCOPED_TRACE(name);
    const session::Result r = session::run(dir, "quit_from_menu.keys", 20000, std::string("--roads ") + name);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.error_output, std::string("voidway: ") + name + ": cannot open: not a regular file\n");
  }
  write_file(dir / "odd\x1b[2J.pack", "x\n");
  const session::Result odd = session::run(dir, "quit_from_menu.keys", 20000, "--roads 'odd\x1b[2J.pack'");
  EXPECT_EQ(odd.error_output.substr(0, 27), "voidway: odd\\x1b[2J.pack:1:");
}
