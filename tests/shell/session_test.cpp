// Whole-program sessions under the headless harness: the flow from the
// credits to quitting, tours and the hall-of-fame file, checked through the
// trace and the files the program leaves behind.
#include "session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/captions.h"
#include "data/road_store.h"
#include "hall_image.h"
#include "shell/hall.h"
#include "shell/shell.h"

namespace fs = std::filesystem;
using session::Event;
using session::Result;

namespace {

HallOfFame empty_table() {
  HallOfFame record{};
  record.max_road = 2;
  for (HallEntry& row : record.rows) {
    std::memset(row.name, ' ', HALL_NAME_LENGTH);
    row.name[HALL_NAME_LENGTH] = 0;
  }
  return record;
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Quit from the menu; the program's exit code `code` (-1: not looked at),
// which is 3 when the player's result could not be saved.
void expect_quit(const Result& r, long not_before, int code = 0) {
  if (code >= 0) EXPECT_EQ(r.exit_code, code);
  const Event* exit = r.last("exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text("reason"), "quit");
  EXPECT_EQ(exit->num("code"), 0);
  EXPECT_GE(exit->num("tick"), not_before);
}

std::vector<long> tunes(const Result& r) {
  std::vector<long> out;
  for (const Event* e : r.all("tune")) out.push_back(e->num("n"));
  return out;
}

TEST(Sessions, CreditsEndOnAKeyOrAfter700Steps) {
  struct Case {
    const char* keys;
    long first_tune_from, first_tune_to;  // tune 1 follows the 6-unit pause
  };
  // 700 steps of one unit (8 ticks), then 6 units.
  const Case cases[] = {{"credits_key.keys", 100 + 48, 100 + 48 + 16}, {"credits_limit.keys", 5600 + 40, 5600 + 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    fs::path dir = session::fresh_dir(std::string("credits_") + c.keys);
    Result r = session::run(dir, c.keys, 100000);
    const Event* tune = r.all("tune").empty() ? nullptr : r.all("tune").front();
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->num("n"), 1);
    EXPECT_GE(tune->num("tick"), c.first_tune_from);
    EXPECT_LE(tune->num("tick"), c.first_tune_to);
    expect_quit(r, 0);
    EXPECT_TRUE(r.all("run_start").empty());  // Esc on the title quits at once
    fs::remove_all(dir);
  }
}

TEST(Sessions, SpaceOnTheTitleLeadsToTheMenuAndEscThereQuits) {
  fs::path dir = session::fresh_dir("space");
  Result r = session::run(dir, "space_to_menu.keys", 100000);
  EXPECT_EQ(tunes(r), (std::vector<long>{1, 1, 2, 0}));
  EXPECT_TRUE(r.all("run_start").empty());
  expect_quit(r, 1500);
  EXPECT_FALSE(fs::exists(dir / HALL_FILE_NAME));  // nothing changed, nothing saved
  fs::remove_all(dir);
}

// With no input the attract sequence goes on for ever: two title flights,
// the demo with its captions, which ends lost, and the title again.
TEST(Sessions, AttractCycleWithoutInput) {
  fs::path dir = session::fresh_dir("attract");
  Result r = session::run(dir, "attract_idle.keys", 80000);
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_NE(r.last("exit"), nullptr);
  EXPECT_EQ(r.last("exit")->text("reason"), "stop-at");
  std::vector<long> t = tunes(r);
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(std::vector<long>(t.begin(), t.begin() + 4), (std::vector<long>{1, 1, 0, 1}));
  // 2 x 624 title frames of 8 ticks after the title appears.
  long demo_from = r.all("tune")[2]->num("tick");
  EXPECT_NEAR(demo_from - r.all("tune")[1]->num("tick"), 2 * 624 * 8, 16);

  auto starts = r.all("run_start");
  ASSERT_GE(starts.size(), 1u);
  EXPECT_EQ(starts[0]->num("demo"), 1);
  auto ends = r.all("run_end");
  ASSERT_GE(ends.size(), 1u);
  EXPECT_EQ(ends[0]->num("outcome"), 1);  // the demo ship is lost at its end
  // The captions of the first demo run, in table order at their positions.
  auto captions = r.all("caption");
  ASSERT_FALSE(captions.empty());
  for (size_t i = 0; i < captions.size() && captions[i]->num("tick") < ends[0]->num("tick"); ++i) {
    EXPECT_EQ(captions[i]->num("index"), static_cast<long>(i));
    EXPECT_EQ(captions[i]->num("z"), CAPTION_TABLE[i].z);
  }
  EXPECT_GE(r.all("tune")[3]->num("tick"), ends[0]->num("tick"));
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[1]->num("demo"), 1);  // and the next demo after the next title
  EXPECT_TRUE(r.all("hall_saved").empty());
  fs::remove_all(dir);
}

// D starts the demo at once, even with Space in the same frame. Space in
// the demo leads to the menu; Esc in it goes back to the title, which quits
// at once while Esc is still down.
TEST(Sessions, DemoLeftWithSpaceOrEsc) {
  struct Case {
    const char* keys;
    long outcome;
    std::vector<long> tunes;
    long exit_from, exit_to;
  };
  const Case cases[] = {
      {"demo_space.keys", 0, {1, 1, 0, 2, 0}, 3000, 3010},
      {"demo_esc.keys", 3, {1, 1, 0, 1, 0}, 2000, 2010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    fs::path dir = session::fresh_dir(std::string("demo_") + c.keys);
    Result r = session::run(dir, c.keys, 100000);
    expect_quit(r, c.exit_from);
    EXPECT_LE(r.last("exit")->num("tick"), c.exit_to);
    EXPECT_EQ(tunes(r), c.tunes);
    auto starts = r.all("run_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->num("demo"), 1);
    EXPECT_LT(r.all("tune")[2]->num("tick"), 400 + 16);  // the title flight ended at D
    ASSERT_EQ(r.all("run_end").size(), 1u);
    EXPECT_EQ(r.all("run_end")[0]->num("outcome"), c.outcome);
    fs::remove_all(dir);
  }
}

const char* const TYPED_NAME = "Abqwertyuiopasdfghjklzxc ";

// Esc during the first run: no pause after it, the table comes back once Esc
// is up, and the menu does not quit. The result 0 still makes a row (never
// shown) whose name is typed with Backspace and the 24-character limit.
TEST(Sessions, EscDuringARunEndsTheTourAndTheNameIsEntered) {
  fs::path dir = session::fresh_dir("esc_run");
  Result r = session::run(dir, "esc_in_run.keys", 100000);
  expect_quit(r, 3000);
  auto ends = r.all("run_end");
  if (!ends.empty()) {
    EXPECT_EQ(ends[0]->num("outcome"), 3);
  }
  // Tune 2 comes as soon as Esc is released at 1400, not 50 units later.
  std::vector<long> t = tunes(r);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t, (std::vector<long>{1, 1, 2, 0, 2, 0}));
  EXPECT_NEAR(r.all("tune")[4]->num("tick"), 1400, 8);
  auto saves = r.all("hall_saved");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]->num("ok"), 1);

  std::vector<uint8_t> file = session::read_bytes(dir / HALL_FILE_NAME);
  ASSERT_EQ(file.size(), HALL_BYTES);
  HallOfFame expected = empty_table();
  std::memcpy(expected.rows[0].name, TYPED_NAME, HALL_NAME_LENGTH);
  expected.rows[0].road = 1;
  EXPECT_EQ(file, hall_image(expected));

  // A restart reads the table and, with nothing changed, leaves the file be.
  Result again = session::run(dir, "quit_from_menu.keys", 100000);
  expect_quit(again, 3000);
  EXPECT_TRUE(again.all("hall_saved").empty());
  EXPECT_EQ(session::read_bytes(dir / HALL_FILE_NAME), file);

  // --hall names the file: the same session saves there and reads it back,
  // and the table in the current directory is neither read nor touched.
  fs::create_directory(dir / "elsewhere");
  fs::remove(dir / HALL_FILE_NAME);
  Result named = session::run(dir, "esc_in_run.keys", 100000, "--hall elsewhere/mine.zol");
  expect_quit(named, 3000);
  EXPECT_EQ(session::read_bytes(dir / "elsewhere/mine.zol"), file);
  EXPECT_FALSE(fs::exists(dir / HALL_FILE_NAME));
  Result named_again = session::run(dir, "quit_from_menu.keys", 100000, "--hall elsewhere/mine.zol");
  EXPECT_TRUE(named_again.all("hall_saved").empty()) << "the named file was read at start";
  fs::remove_all(dir);
}

// Starting the road of the last attempt again continues the tour: the
// distance base stays, and the better result goes into the tour's own row
// without a second name entry.
TEST(Sessions, AContinuedTourUpdatesItsOwnRow) {
  fs::path dir = session::fresh_dir("continued");
  Result r = session::run(dir, "continued_tour.keys", 100000);
  expect_quit(r, 7000);
  std::vector<const Event*> ends;
  for (const Event* e : r.all("run_end")) ends.push_back(e);
  ASSERT_GE(ends.size(), 2u);
  long best = 0;
  for (size_t k = 1; k < ends.size(); ++k) best = std::max(best, ends[k]->num("reached_z") - 4);
  ASSERT_GT(best, 0);
  auto saves = r.all("hall_saved");
  ASSERT_EQ(saves.size(), 2u);  // the new row, then its update
  HallOfFame record = hall_from_image(session::read_bytes(dir / HALL_FILE_NAME));
  EXPECT_EQ(std::string(record.rows[0].name, HALL_NAME_LENGTH), TYPED_NAME);
  EXPECT_EQ(record.rows[0].score, best);
  EXPECT_EQ(record.rows[0].road, 1);
  EXPECT_EQ(record.rows[1].score, 0);
  fs::remove_all(dir);
}

// Whatever stands where the hall-of-fame file should be, the game starts,
// plays a tour, records it as far as it can and quits.
// With the mouse selected but no mouse behind it, the mouse is at rest where
// it was last put: the menu keeps its road and the ship sits still.
TEST(Sessions, AMouseAtRestMovesNothing) {
  fs::path dir = session::fresh_dir("mouse_at_rest");
  Result r = session::run(dir, "mouse_at_rest.keys", 4000);
  EXPECT_EQ(r.exit_code, 0);
  auto starts = r.all("run_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]->num("road"), 1);
  auto frames = r.all("frame");
  ASSERT_GT(frames.size(), 100u);
  for (const Event* f : frames) {
    ASSERT_EQ(f->num("speed"), 0) << "tick " << f->num("tick");
    ASSERT_EQ(f->num("x"), frames[0]->num("x")) << "tick " << f->num("tick");
  }
  EXPECT_EQ(r.all("run_end").size(), 0u);
  fs::remove_all(dir);
}

TEST(Sessions, BadHallFiles) {
  std::vector<uint8_t> good = hall_image(empty_table());
  std::vector<uint8_t> random(HALL_BYTES);
  uint32_t seed = 2026;
  for (uint8_t& b : random) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  auto with_max_road = [](uint16_t m) {
    HallOfFame record = empty_table();
    record.max_road = m;
    return hall_image(record);
  };
  std::vector<uint8_t> longer = good;
  longer.push_back(7);

  enum Setup { MISSING, BYTES, DIRECTORY, READ_ONLY_DIRECTORY };
  struct Case {
    const char* what;
    Setup setup;
    std::vector<uint8_t> bytes;
    int saved;      // hall_saved ok: 1 written, 0 failed, -1 either
    long max_road;  // in the file afterwards; -1 not checked
  };
  const Case cases[] = {
      {"missing", MISSING, {}, 1, 2},
      {"empty", BYTES, {}, 1, 2},
      {"271 bytes", BYTES, std::vector<uint8_t>(good.begin(), good.end() - 1), 1, 2},
      {"273 bytes", BYTES, longer, 1, 2},
      {"random bytes", BYTES, random, -1, -1},
      {"max_road 0", BYTES, with_max_road(0), 1, 1},
      {"max_road 300", BYTES, with_max_road(300), 1, 26},
      {"a directory", DIRECTORY, {}, 0, -1},
      {"a read-only directory", READ_ONLY_DIRECTORY, {}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = session::fresh_dir(std::string("bad_") + std::to_string(&c - cases));
    fs::path file = dir / HALL_FILE_NAME;
    std::string as_user;
    fs::path out_dir;
    if (c.setup == BYTES) write_bytes(file, c.bytes);
    if (c.setup == DIRECTORY) fs::create_directory(file);
    if (c.setup == READ_ONLY_DIRECTORY) {
      // The superuser writes anywhere: the session then runs as nobody.
      if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) continue;
        as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
      }
      out_dir = session::fresh_dir(std::string("bad_out_") + std::to_string(&c - cases));
      fs::permissions(out_dir, fs::perms::all);
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    Result r = session::run(dir, "esc_in_run.keys", 100000, "", as_user, out_dir);
    expect_quit(r, c.setup == BYTES && c.saved == -1 ? 2000 : 3000,
                c.saved == 0   ? platform::EXIT_RESULT_UNSAVED
                : c.saved == 1 ? 0
                               : -1);
    EXPECT_GE(tunes(r).size(), 5u);  // title, menu, run, menu again
    auto saves = r.all("hall_saved");
    if (c.saved >= 0) {
      ASSERT_FALSE(saves.empty());
      for (const Event* e : saves) EXPECT_EQ(e->num("ok"), c.saved);
    }
    if (c.saved == 0) {
      // A folder in the file's place is never saved over; it is told once at
      // start-up. A folder that takes no file fails the save.
      const char* told = c.setup == DIRECTORY ? "cannot read hiscores.zol: " : "cannot save hiscores.zol: ";
      EXPECT_NE(r.error_output.find(told), std::string::npos) << r.error_output;
      EXPECT_EQ(std::count(r.error_output.begin(), r.error_output.end(), '\n'), 1) << r.error_output;
    }
    if (c.saved == 1) {
      std::vector<uint8_t> after = session::read_bytes(file);
      ASSERT_EQ(after.size(), HALL_BYTES);
      HallOfFame record = hall_from_image(after);
      EXPECT_EQ(record.max_road, c.max_road);
      EXPECT_EQ(std::string(record.rows[0].name, HALL_NAME_LENGTH), TYPED_NAME);
    }
    if (c.setup == BYTES && c.saved == -1) {
      EXPECT_EQ(fs::file_size(file), HALL_BYTES);
    }
    if (c.setup == READ_ONLY_DIRECTORY) {
      EXPECT_TRUE(fs::is_empty(dir));
      fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
      fs::remove_all(out_dir);
    }
    fs::remove_all(dir);
  }
}

// After a complete tour its count starts again from 0: the start road played
// again continues the tour on its own row, so a run abandoned at once (0)
// neither raises that row to 19448 nor makes a new one.
TEST(Sessions, AfterTheFinaleTheSameRoadCountsAfresh) {
  fs::path dir = session::fresh_dir("after_finale");
  fs::path script = dir / "tour.keys";
  std::ifstream tour(fs::path(VOIDWAY_TEST_DATA) / "golden" / "full-tour.keys");
  std::ofstream keys(script);
  std::string line;
  long last_tick = 0;
  // The whole tour and the name, without the Esc that ends the script.
  while (std::getline(tour, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (second == "01" || second == "81") continue;
    last_tick = std::stol(first);
    keys << line << '\n';
  }
  // Space in the menu, Esc in the run at once, Esc in the menu.
  const long space = last_tick + 200, esc = space + 400, quit = esc + 1200;
  keys << space << " 39\n" << space + 20 << " b9\n" << esc << " 01\n" << esc + 100 << " 81\n";
  keys << quit << " 01\n" << quit + 10 << " 81\n";
  keys.close();
  Result r = session::run_script(dir, script, quit + 100000);
  expect_quit(r, quit);
  auto starts = r.all("run_start");
  auto ends = r.all("run_end");
  ASSERT_EQ(starts.size(), 27u);
  ASSERT_EQ(ends.size(), 27u);
  EXPECT_GT(starts[26]->num("tick"), space);
  EXPECT_EQ(starts[26]->num("road"), 1);
  EXPECT_EQ(ends[26]->num("outcome"), 3);
  EXPECT_EQ(ends[26]->num("reached_z"), 4);
  // The complete tour's max_road of 26, then its row; nothing for the second.
  EXPECT_EQ(r.all("hall_saved").size(), 2u);
  HallOfFame record = hall_from_image(session::read_bytes(dir / HALL_FILE_NAME));
  EXPECT_EQ(record.max_road, 26);
  EXPECT_EQ(record.rows[0].score, STARMASTER_SCORE);
  EXPECT_EQ(record.rows[0].road, 1);
  EXPECT_EQ(record.rows[1].score, 0);
  fs::remove_all(dir);
}

// Esc pressed during the pause after the last road and held into the finale:
// the finale ends, the name is typed, and the player lands in the road menu
// (whose Esc test would quit if the key table still held the Esc).
TEST(Sessions, AnEscHeldIntoTheFinaleDoesNotQuit) {
  fs::path dir = session::fresh_dir("finale_esc");
  fs::path script = dir / "tour.keys";
  std::ifstream tour(fs::path(VOIDWAY_TEST_DATA) / "golden" / "full-tour.keys");
  std::ofstream keys(script);
  std::string line;
  long last_tick = 0;
  bool esc_written = false;
  while (std::getline(tour, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (second == "01" || second == "81") continue;  // the Esc that ends the script
    last_tick = std::stol(first);
    if (!esc_written && last_tick > 175550) {
      keys << "175500 01\n175550 81\n";
      esc_written = true;
    }
    keys << line << '\n';
  }
  keys.close();
  ASSERT_TRUE(esc_written);
  const long stop = last_tick + 3000;
  Result r = session::run_script(dir, script, stop);
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_EQ(r.all("run_end").size(), 26u);
  const Event* saved = r.last("hall_saved");
  ASSERT_NE(saved, nullptr);
  EXPECT_GT(saved->num("tick"), 175550);
  const Event* exit = r.last("exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text("reason"), "stop-at") << "quit at tick " << exit->num("tick");
  HallOfFame record = hall_from_image(session::read_bytes(dir / HALL_FILE_NAME));
  EXPECT_EQ(record.rows[0].score, STARMASTER_SCORE);
  EXPECT_EQ(std::string(record.rows[0].name, 3), "Ace");
  fs::remove_all(dir);
}

// Pixels of the text colours (scheme 0: white, light cyan, light blue) on the
// first table row, name to road.
int first_row_text_pixels(const std::vector<uint8_t>& shot) {
  int n = 0;
  for (int y = 12; y < 20; ++y)
    for (int x = 16; x < 300; ++x) {
      uint8_t c = shot[y * 320 + x];
      n += c == 8 || c == 12 || c == 3;
    }
  return n;
}

// The stored solution of road 1 (lines "COUNT KEYS", keys as the letters
// L R U D J), as the scan codes held in each frame.
std::vector<std::vector<uint8_t>> road_1_frames() {
  std::vector<std::vector<uint8_t>> frames;
  std::ifstream in(std::string(VOIDWAY_TEST_DATA) + "/golden/roads/road_01.cmds");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int count = 0;
    std::string keys;
    words >> count >> keys;
    std::vector<uint8_t> held;
    const std::string letters = "LRUDJ";
    const uint8_t codes[] = {0x4b, 0x4d, 0x48, 0x50, 0x39};
    for (char k : keys)
      if (size_t at = letters.find(k); at != std::string::npos) held.push_back(codes[at]);
    for (int i = 0; i < count; ++i) frames.push_back(held);
  }
  return frames;
}

// Key lines that hold each frame's keys in a run whose first frame reads its
// controls at tick t0: frames are 8 ticks apart, each change lands 4 early.
std::string hold_frames(long t0, const std::vector<std::vector<uint8_t>>& frames) {
  std::ostringstream out;
  std::vector<uint8_t> held;
  for (size_t k = 0; k <= frames.size(); ++k) {
    const std::vector<uint8_t> want = k < frames.size() ? frames[k] : std::vector<uint8_t>{};
    if (want == held) continue;
    out << std::dec << t0 + 8 * long(k) - 4 << std::hex;
    for (uint8_t c : held)
      if (std::find(want.begin(), want.end(), c) == want.end()) out << ' ' << int(c | 0x80);
    for (uint8_t c : want)
      if (std::find(held.begin(), held.end(), c) == held.end()) out << ' ' << int(c);
    out << '\n';
    held = want;
  }
  return out.str();
}

// The n-th (from 0) event of a kind, or nullptr.
const Event* nth(const Result& r, const std::string& name, size_t n) {
  auto v = r.all(name);
  return n < v.size() ? v[n] : nullptr;
}

// A tour with a loss, its message and the retry from the checkpoint, a
// completed road and the next road abandoned with Esc; its score is the
// distance covered, as the run ends in the trace add up. The name goes into
// the file, and a restarted program shows the row.
TEST(Sessions, TourScoresTheDistanceAndTheTableSurvivesARestart) {
  // The script fits the roads as they stand: the first attempt on road 1
  // steers off the road at once, the retry flies road 1's stored solution,
  // Esc ends the tour on road 2, and the name is typed. Each part is timed
  // from a trace of the script so far.
  fs::path dir = session::fresh_dir("tour");
  fs::path script = dir / "tour.keys";
  std::string keys = "100 39\n110 b9\n400 39\n410 b9\n600 39\n610 b9\n900 48 4b\n";
  auto probe = [&](long stop_at) {
    std::ofstream(script) << keys;
    return session::run_script(dir, script, stop_at);
  };
  Result first = probe(30000);
  const Event* lost = nth(first, "run_end", 0);
  const Event* retry = nth(first, "run_start", 1);
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(retry, nullptr);
  ASSERT_EQ(lost->num("outcome"), 1);
  keys += std::to_string(lost->num("tick") + 1) + " c8 cb\n";
  std::vector<std::vector<uint8_t>> frames = road_1_frames();
  ASSERT_GT(frames.size(), 700u);
  keys += hold_frames(retry->num("tick"), frames);
  Result second = probe(retry->num("tick") + 8 * long(frames.size()) + 3000);
  const Event* road_2 = nth(second, "run_start", 2);
  ASSERT_NE(road_2, nullptr);
  ASSERT_EQ(road_2->num("road"), 2);
  long t = road_2->num("tick");
  keys += std::to_string(t + 40) + " 01\n" + std::to_string(t + 200) + " 81\n";
  // the name: Shift t, e, s, t, e, r; Enter; then Esc in the menu
  keys += std::to_string(t + 600) + " 2a 14 94 aa 12 92 1f 9f 14 94 12 92 13 93\n";
  keys += std::to_string(t + 700) + " 1c 9c\n";
  long quit = t + 1600;
  keys += std::to_string(quit) + " 01\n" + std::to_string(quit + 10) + " 81\n";
  std::ofstream(script) << keys;
  Result r = session::run_script(dir, script, quit + 100000, "--shot " + std::to_string(quit - 100) + ":menu.png");
  expect_quit(r, quit);

  // The tour's bookkeeping, followed through the trace.
  struct Run {
    const Event* start;
    const Event* end;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < r.events.size(); ++i)
    if (r.events[i].name == "run_start" && r.events[i].num("demo") == 0)
      for (size_t j = i + 1; j < r.events.size(); ++j)
        if (r.events[j].name == "run_end") {
          runs.push_back({&r.events[i], &r.events[j]});
          break;
        }
  ASSERT_GE(runs.size(), 2u);
  long road = runs[0].start->num("road");
  long distance_base = 0, best = 0, losses = 0, completions = 0;
  for (size_t k = 0; k < runs.size(); ++k) {
    SCOPED_TRACE("run " + std::to_string(k));
    const Event& end = *runs[k].end;
    EXPECT_EQ(runs[k].start->num("road"), road);
    best = std::max(best, distance_base - 4 + end.num("reached_z"));
    const Event* message = nullptr;
    const Event* next_tune = nullptr;
    for (const Event& e : r.events) {
      if (&e <= &end) continue;
      if (e.name == "message" && e.num("tick") == end.num("tick")) message = &e;
      if (e.name == "tune") {
        next_tune = &e;
        break;
      }
    }
    ASSERT_NE(next_tune, nullptr);
    long outcome = end.num("outcome");
    if (outcome == 1) {
      ++losses;
      EXPECT_NE(message, nullptr);  // every way to lose has its message
      // The message stands 50 units before the retry, which starts from the
      // checkpoint once it was passed.
      if (k + 1 < runs.size()) {
        EXPECT_NEAR(next_tune->num("tick") - end.num("tick"), 400, 8);
        EXPECT_EQ(runs[k + 1].start->num("z"), end.num("reached_z") >= 400 ? 400 : 4);
      }
    } else if (outcome == 0) {
      ++completions;
      EXPECT_EQ(message, nullptr);
      road = road % 26 + 1;
      distance_base += ROAD_SCORE;
    } else {
      EXPECT_EQ(outcome, 3);
      EXPECT_EQ(k + 1, runs.size());  // Esc ends the tour
    }
  }
  EXPECT_EQ(runs.back().end->num("outcome"), 3);
  EXPECT_GE(losses, 1);
  EXPECT_GE(completions, 1);

  std::vector<uint8_t> file = session::read_bytes(dir / HALL_FILE_NAME);
  ASSERT_EQ(file.size(), HALL_BYTES);
  HallOfFame record = hall_from_image(file);
  EXPECT_EQ(std::string(record.rows[0].name, HALL_NAME_LENGTH), "Tester                   ");
  EXPECT_EQ(record.rows[0].score, best);
  EXPECT_EQ(record.rows[0].road, road);
  EXPECT_EQ(record.max_road, std::max(2L, road));
  EXPECT_EQ(record.rows[1].score, 0);

  // After a restart the menu shows the same first row as after the tour, and
  // an empty table shows none.
  Result again = session::run(dir, "quit_from_menu.keys", 100000, "--shot 2000:restart.png");
  expect_quit(again, 3000);
  EXPECT_EQ(session::read_bytes(dir / HALL_FILE_NAME), file);
  fs::path empty_dir = session::fresh_dir("tour_empty");
  session::run(empty_dir, "quit_from_menu.keys", 100000, "--shot 2000:empty.png");
  std::vector<uint8_t> after_tour = session::read_shot(dir / "menu.png");
  std::vector<uint8_t> restarted = session::read_shot(dir / "restart.png");
  std::vector<uint8_t> empty = session::read_shot(empty_dir / "empty.png");
  ASSERT_FALSE(after_tour.empty());
  ASSERT_FALSE(restarted.empty());
  ASSERT_FALSE(empty.empty());
  EXPECT_GT(first_row_text_pixels(after_tour), 100);
  EXPECT_EQ(first_row_text_pixels(restarted), first_row_text_pixels(after_tour));
  EXPECT_EQ(first_row_text_pixels(empty), 0);
  fs::remove_all(dir);
  fs::remove_all(empty_dir);
}

}  // namespace
