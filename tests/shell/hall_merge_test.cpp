// Two games keeping one hall-of-fame file: the merge of their tables, saves
// in turns and crossing each other, and two processes racing their saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hall_image.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

HallEntry row(const char* name, int16_t score, uint8_t road = 1) {
  HallEntry r;
  std::memcpy(r.name, name, std::strlen(name));
  r.score = score;
  r.road = road;
  return r;
}

HallOfFame table(std::vector<HallEntry> rows, uint16_t max_road = 2) {
  HallOfFame t;
  t.max_road = max_road;
  for (size_t i = 0; i < rows.size(); ++i) t.rows[i] = rows[i];
  return t;
}

// "Name:score" of each shown row, best first.
std::string rows_of(const HallOfFame& t) {
  std::string out;
  for (const HallEntry& r : t.rows) {
    if (r.score == 0) continue;
    std::string name(r.name, HALL_NAME_LENGTH);
    name.erase(name.find_last_not_of(' ') + 1);
    out += (out.empty() ? "" : " ") + name + ":" + std::to_string(r.score);
  }
  return out;
}

TEST(HallMerge, EachSidesChangesSinceTheLastReadBothApply) {
  const HallEntry ann = row("Ann", 900), bob = row("Bob", 500), cat = row("Cat", 300), dan = row("Dan", 700);
  struct Case {
    const char* what;
    HallOfFame base, disk, mine;
    const char* merged;
  } cases[] = {
      {"nothing changed", table({ann, bob}), table({ann, bob}), table({ann, bob}), "Ann:900 Bob:500"},
      {"each side added one", table({ann}), table({ann, cat}), table({ann, bob}), "Ann:900 Bob:500 Cat:300"},
      {"the other side's row rose in place", table({ann, bob}), table({ann, row("Bob", 950)}), table({ann, bob}),
       "Bob:950 Ann:900"},
      {"this side's row rose in place", table({ann, bob}), table({ann, bob}), table({row("Bob", 950), ann}),
       "Bob:950 Ann:900"},
      {"the same result added on both sides is two results", table({ann}), table({ann, dan}), table({dan, ann}),
       "Ann:900 Dan:700 Dan:700"},
      {"a row both had, pushed out on one side", table({ann, dan}), table({ann, dan}), table({ann}), "Ann:900"},
      {"a file this game never saw", table({}), table({ann, cat}), table({bob}), "Ann:900 Bob:500 Cat:300"},
      {"equal scores: this game's stands higher", table({}), table({row("Old", 500)}), table({bob}), "Bob:500 Old:500"},
  };
  for (const Case& c : cases) {
    HallOfFame mine = c.mine;
    merge_hall(c.base, c.disk, mine);
    EXPECT_EQ(rows_of(mine), c.merged) << c.what;
  }

  // Only the nine best of both are kept, and the wider menu range.
  HallOfFame disk, mine;
  for (int i = 0; i < 9; ++i) {
    disk.rows[i] = row(("D" + std::to_string(i)).c_str(), static_cast<int16_t>(1000 - 100 * i));
    mine.rows[i] = row(("M" + std::to_string(i)).c_str(), static_cast<int16_t>(950 - 100 * i));
  }
  disk.max_road = 9;
  mine.max_road = 4;
  merge_hall(HallOfFame{}, disk, mine);
  EXPECT_EQ(rows_of(mine), "D0:1000 M0:950 D1:900 M1:850 D2:800 M2:750 D3:700 M3:650 D4:600");
  EXPECT_EQ(mine.max_road, 9);
}

// One game's state, to play two games in one process in turns.
struct Game {
  HallOfFame table;
  HallFileState file;
  ShellState shell_state;
  int16_t road_no = 1;
  void enter() {
    hall = table;
    hall_file = file;
    shell = shell_state;
    run.road_no = road_no;
  }
  void leave() {
    table = hall;
    file = hall_file;
    shell_state = shell;
    road_no = run.road_no;
  }
};

class TwoGames : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_virtual_clock();
    dir_ = fs::temp_directory_path() / ("voidway_merge_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / HALL_FILE_NAME).string();
    set_hall_file_path(path_.c_str(), false);
  }
  void TearDown() override {
    set_hall_file_path(HALL_FILE_NAME, false);
    fs::remove_all(dir_);
  }
  HallOfFame on_disk() const {
    std::ifstream in(path_, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.size(), HALL_BYTES);
    return hall_from_image(bytes);
  }
  // A game starts: it reads the file as the program does.
  Game start() {
    Game g;
    g.enter();
    hall = {};
    hall_file = {};
    shell = {};
    shell.tour_row = NO_ROW;
    load_hall_of_fame();
    g.leave();
    return g;
  }
  // A tour of this game ends with a new row (the name is given, not typed).
  static void new_row(Game& g, const char* name, int16_t score, int16_t road) {
    g.enter();
    int pos = 0;
    while (pos < HALL_ROWS && score < hall.rows[pos].score) ++pos;
    for (int i = HALL_ROWS - 1; i > pos; --i) hall.rows[i] = hall.rows[i - 1];
    hall.rows[pos] = row(name, score, static_cast<uint8_t>(road));
    shell.tour_row = static_cast<int16_t>(pos);
    shell.recorded_score = score;
    shell.recorded_road = road;
    raise_max_road(road);
    save_hall();
    g.leave();
  }
  // The same tour, continued, ends higher: its own row rises.
  static bool continued(Game& g, int16_t score, int16_t road) {
    g.enter();
    // A tour that lost its row would make a new one and wait for a name.
    if (shell.tour_row == NO_ROW) return false;
    shell.tour_score = score;
    run.road_no = road;
    record_score();
    g.leave();
    return true;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(TwoGames, SavesInTurnsAndCrossingKeepBothResults) {
  // Both start before either has saved; each saves what the other has not seen.
  Game a = start(), b = start();
  new_row(a, "Alpha", 800, 5);
  new_row(b, "Bravo", 600, 3);
  EXPECT_EQ(rows_of(on_disk()), "Alpha:800 Bravo:600");
  EXPECT_EQ(on_disk().max_road, 5);

  // The next time A draws its table it shows Bravo's row, without saving.
  a.enter();
  refresh_hall();
  EXPECT_EQ(rows_of(hall), "Alpha:800 Bravo:600");
  a.leave();

  // Both continue their tours: the rows rise in turns and stand once each,
  // and each game's tour row follows its own row.
  ASSERT_TRUE(continued(b, 900, 7));
  ASSERT_TRUE(continued(a, 950, 6));
  ASSERT_TRUE(continued(b, 1000, 8));
  EXPECT_EQ(rows_of(on_disk()), "Bravo:1000 Alpha:950");
  EXPECT_EQ(on_disk().max_road, 8);
  b.enter();
  EXPECT_EQ(shell.tour_row, 0);
  b.leave();
  a.enter();
  refresh_hall();
  EXPECT_EQ(shell.tour_row, 1);
  a.leave();

  // A file another program replaced wholesale: its rows come in, and this
  // game's rows stay.
  {
    std::vector<uint8_t> other = hall_image(table({row("Other", 700)}, 2));
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(other.data()), HALL_BYTES);
  }
  new_row(a, "Alpha2", 100, 1);
  EXPECT_EQ(rows_of(on_disk()), "Other:700 Alpha2:100");
}

// Whatever stands at the lock's name, and however many games save the same
// result, every game's save keeps the rows the others saved before it.
TEST_F(TwoGames, EverySaveKeepsTheOthersResults) {
  const std::string lock = path_ + ".lock";
  struct Case {
    const char* what;
    std::function<void()> plant;
    int games;
    bool same_result;
    const char* kept;
  } cases[] = {
      {"a folder at the lock's name", [&] { fs::create_directory(lock); }, 2, false, "Long:900 Short:100"},
      {"a link at the lock's name", [&] { fs::create_symlink(dir_ / "elsewhere", lock); }, 2, false,
       "Long:900 Short:100"},
      {"a pipe at the lock's name", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, 2, false,
       "Long:900 Short:100"},
      {"five games, one result, with the lock", [] {}, 5, true, "Same:500 Same:500 Same:500 Same:500 Same:500"},
      {"five games, one result, without it", [&] { fs::create_directory(lock); }, 5, true,
       "Same:500 Same:500 Same:500 Same:500 Same:500"},
      {"ten games, one result: the nine rows", [] {}, 10, true,
       "Same:500 Same:500 Same:500 Same:500 Same:500 Same:500 Same:500 Same:500 Same:500"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.plant();
    // Every game starts before any saves; the long game saves first.
    std::vector<Game> games;
    for (int i = 0; i < c.games; ++i) games.push_back(start());
    for (int i = 0; i < c.games; ++i) {
      if (c.same_result)
        new_row(games[i], "Same", 500, 4);
      else
        new_row(games[i], i == 0 ? "Long" : "Short", i == 0 ? 900 : 100, 4);
    }
    EXPECT_EQ(rows_of(on_disk()), c.kept) << c.what;
    // A game that takes in the others' saves shows the same table.
    games[0].enter();
    refresh_hall();
    EXPECT_EQ(rows_of(hall), c.kept) << c.what;
    games[0].leave();
  }
}

// Two processes saving at once, 200 rounds each, with a third reading the
// file all the while: every read is one whole table, and at the end every
// result of both games is there, once.
TEST_F(TwoGames, RacingSavesLoseNothing) {
  constexpr int ROUNDS = 200;
  auto game = [&](const char* name, int16_t offset, int16_t top_road) {
    Game g = start();
    new_row(g, name, offset, 1);
    for (int r = 1; r <= ROUNDS; ++r) {
      // A game's saves are minutes apart; here a millisecond, so that the
      // other game, waiting for the lock, gets its turn.
      ::usleep(1000);
      if (!continued(g, static_cast<int16_t>(offset + 10 * r), static_cast<int16_t>(1 + r % top_road))) return 3;
      if (r % 50 == 0) {
        // A one-off tour now and then, of a score no other row has.
        Game once = start();
        std::string n = std::string(name) + "-" + std::to_string(r);
        new_row(once, n.c_str(), static_cast<int16_t>(offset + r), 1);
      }
    }
    return 0;
  };
  auto reader = [&]() {
    for (int i = 0; i < 4000; ++i) {
      std::ifstream in(path_, std::ios::binary);
      if (!in) continue;
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
      if (bytes.size() != HALL_BYTES) return 1;
      HallOfFame t = hall_from_image(bytes);
      for (int r = 1; r < HALL_ROWS; ++r)
        if (t.rows[r].score > t.rows[r - 1].score) return 2;
    }
    return 0;
  };
  std::vector<pid_t> children;
  auto spawn = [&](const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(60);
      _exit(body());
    }
    children.push_back(pid);
  };
  spawn([&] { return game("Alpha", 3000, 9); });
  spawn([&] { return game("Bravo", 5000, 13); });
  spawn(reader);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << pid << " status " << status;
  }
  EXPECT_EQ(rows_of(on_disk()),
            "Bravo:7000 Bravo-200:5200 Bravo-150:5150 Bravo-100:5100 Bravo-50:5050 Alpha:5000 Alpha-200:3200 "
            "Alpha-150:3150 Alpha-100:3100");
  EXPECT_EQ(on_disk().max_road, 13);
}

}  // namespace
