// The ghost of the player's best run: it follows the kept run of the road
// frame by frame, it tells the time against it at the checkpoint and the
// road's end, and the game with it is the game without it.
#include "shell/ghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/renderer_state.h"
#include "platform/headless/headless.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path FULL_TOUR = fs::path(VOIDWAY_TEST_DATA) / "golden" / "full-tour.keys";
const fs::path FIRST_FLIGHT = fs::path(VOIDWAY_TEST_DATA) / "golden" / "first-flight-tour.keys";

// The fake machine with a player who wants the ghost: it keeps every
// overlay it is handed, and checks each marker against the ship the game
// then draws, when the ghost stands where the player is.
struct GhostMachine : test_support::FakeMachine {
  bool wanted = true;
  std::vector<platform::GhostOverlay> overlays;
  bool check = false;
  int markers = 0, beside_the_ship = 0;
  bool ghost_wanted() override { return wanted; }
  void ghost_changed(const platform::GhostOverlay& overlay) override {
    overlays.push_back(overlay);
    check = overlay.marker;
  }
  void idle() override {
    // The view the marker was made for has been drawn by now: the sprite's
    // middle is 27 pixels right of its frame_x, its lowest line 62 - y below
    // the road's first line.
    if (check) {
      const platform::GhostOverlay& o = overlays.back();
      ++markers;
      if (o.width == 26 && o.x == renderer.frame_x - 27 && o.bottom == ROAD_AREA_FIRST_LINE + 62 - renderer.frame_y)
        ++beside_the_ship;
      check = false;
    }
    FakeMachine::idle();
  }
};

// The lines the player was shown, in order, each once.
std::vector<std::string> lines_shown(const std::vector<platform::GhostOverlay>& overlays) {
  std::vector<std::string> lines;
  std::string last;
  for (const platform::GhostOverlay& o : overlays) {
    if (o.line != last && o.line[0] != '\0') lines.push_back(o.line);
    last = o.line;
  }
  return lines;
}

class Ghost : public ::testing::Test {
 protected:
  // One folder of kept replays for all: the full tour, every road won.
  static void SetUpTestSuite() {
    kept_ = session::fresh_dir("ghost_kept");
    const std::string command = "cd '" + kept_.string() + "' && '" + VOIDWAY_EXE + "' --headless --keys '" +
                                FULL_TOUR.string() + "' --replays kept >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(kept_); }

  void SetUp() override {
    machine_.reset();
    machine_.overlays.clear();
    machine_.wanted = true;
    machine_.markers = machine_.beside_the_ship = 0;
    hall_ = session::fresh_dir("ghost_hall") / HALL_FILE_NAME;
    hall_name_ = hall_.string();
    set_hall_file_path(hall_name_.c_str(), false);
  }
  void TearDown() override {
    set_ghost_folder(nullptr);
    set_hall_file_path(HALL_FILE_NAME, false);
    fs::remove_all(hall_.parent_path());
  }

  // Plays the program with a keys script on the machine, the ghost taken
  // from `folder`.
  void play(const fs::path& keys, const fs::path& folder) {
    std::vector<platform::KeyEvent> events;
    ASSERT_TRUE(platform::read_keys_script(keys.string().c_str(), &events));
    for (const platform::KeyEvent& e : events) machine_.keys.emplace_back(e.tick, e.byte);
    machine_.before_tick = [](uint32_t tick) {
      if (tick >= 180000) platform::exit_program(0, "stop-at");
    };
    folder_ = folder.string();
    set_ghost_folder(folder_.c_str());
    platform::reset_seam();
    reset_program_state();
    platform::set_backend(&machine_);
    platform::run_program(program_entry);
  }

  static fs::path kept_;
  fs::path hall_;
  std::string hall_name_, folder_;
  // The seam keeps its back end after the test: it lives as long.
  static GhostMachine machine_;
};
fs::path Ghost::kept_;
GhostMachine Ghost::machine_;

// The same tour again: on every road the ghost is where the ship is, frame
// by frame, and level with it at the checkpoint and the end.
TEST_F(Ghost, FlyingTheKeptRunAgainTheGhostIsWhereTheShipIs) {
  play(FULL_TOUR, kept_ / "kept");
  EXPECT_GT(machine_.markers, 26 * 100);
  EXPECT_EQ(machine_.beside_the_ship, machine_.markers);
  std::vector<std::string> expected;
  for (int road = 1; road <= 26; ++road) {
    expected.push_back("CHECKPOINT 0.0 S");
    expected.push_back("ROAD END 0.0 S");
  }
  EXPECT_EQ(lines_shown(machine_.overlays), expected);
}

// A slower run of road 1 (one frame: 8 ticks) is told behind; the roads that
// are lost get no time, and nothing of the ghost stays after a run.
TEST_F(Ghost, ASlowerRunIsToldBehind) {
  play(FIRST_FLIGHT, kept_ / "kept");
  const std::vector<std::string> lines = lines_shown(machine_.overlays);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "ROAD END +0.1 S");
  ASSERT_FALSE(machine_.overlays.empty());
  EXPECT_FALSE(machine_.overlays.back().marker);
  EXPECT_EQ(machine_.overlays.back().lead, 0);
}

// No kept run of the road, or a player who does not want it: nothing at all
// is handed over.
TEST_F(Ghost, WithoutAKeptRunOrTheWishNothingIsShown) {
  play(FIRST_FLIGHT, session::fresh_dir("ghost_none"));
  EXPECT_TRUE(machine_.overlays.empty());
  SetUp();
  machine_.wanted = false;
  play(FIRST_FLIGHT, kept_ / "kept");
  for (const platform::GhostOverlay& o : machine_.overlays) {
    EXPECT_FALSE(o.marker);
    EXPECT_EQ(o.line[0], '\0');
  }
}

// The time in tenths of a second from the timer's rate, 8 ticks a frame.
TEST(GhostLine, TellsTheTimeInTenthsWithItsSign) {
  const struct {
    int frames;
    const char* text;
    int lead;
  } CASES[] = {
      {0, "END 0.0 S", 0},   {1, "END +0.1 S", 1},      {-1, "END -0.1 S", -1},
      {18, "END +1.0 S", 1}, {-200, "END -11.0 S", -1},
  };
  for (const auto& c : CASES) {
    platform::GhostOverlay o;
    ghost_time_line("END", c.frames, &o);
    EXPECT_STREQ(o.line, c.text) << c.frames;
    EXPECT_EQ(o.lead, c.lead) << c.frames;
  }
}

// Ahead the marker grows smaller and higher on the picture, up to nine rows
// on; behind the camera it is out of sight.
TEST(GhostMarker, ShrinksWithDistanceAndGoesOutOfSight) {
  platform::GhostOverlay here, ahead, o;
  ASSERT_TRUE(ghost_marker_place(100, 192, 100, 9, &here));
  EXPECT_EQ(here.x, 160);
  EXPECT_EQ(here.width, 26);
  ASSERT_TRUE(ghost_marker_place(100, 192, 120, 9, &ahead));
  EXPECT_LT(ahead.width, here.width);
  EXPECT_LT(ahead.bottom, here.bottom);
  EXPECT_FALSE(ghost_marker_place(100, 192, 137, 9, &o));
  EXPECT_FALSE(o.marker);
  EXPECT_FALSE(ghost_marker_place(100, 192, 96, 9, &o));
}

// The game's trace and its pictures with the ghost on are the ones without
// it, byte for byte, and so are the hall of fame and the replay it keeps.
TEST(GhostSession, TheGameIsTheSameWithTheGhost) {
  fs::path with = session::fresh_dir("ghost_with"), without = session::fresh_dir("ghost_without");
  std::vector<fs::path> before[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path& dir = i == 0 ? with : without;
    const std::string command = "cd '" + dir.string() + "' && '" + VOIDWAY_EXE + "' --headless --keys '" +
                                FULL_TOUR.string() + "' --replays kept >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& entry : fs::directory_iterator(dir / "kept")) before[i].push_back(entry.path().filename());
  }
  // Shots in road 1, where the ghost is in sight, and in road 26.
  const std::string shots = "--replays kept --shot 3000:a.png --shot 170000:b.png";
  session::Result on = session::run_script(with, FULL_TOUR, 180000, shots + " --ghost");
  session::Result off = session::run_script(without, FULL_TOUR, 180000, shots);
  EXPECT_EQ(on.exit_code, 0);
  EXPECT_EQ(on.error_output, off.error_output);
  EXPECT_EQ(session::read_text(with / "trace.txt"), session::read_text(without / "trace.txt"));
  for (const char* name : {"a.png", "b.png", HALL_FILE_NAME})
    EXPECT_EQ(session::read_bytes(with / name), session::read_bytes(without / name)) << name;
  // The replay of the tour just played, beside the one it followed.
  std::vector<uint8_t> replays[2];
  for (int i = 0; i < 2; ++i)
    for (const auto& entry : fs::directory_iterator((i == 0 ? with : without) / "kept"))
      if (std::find(before[i].begin(), before[i].end(), entry.path().filename()) == before[i].end())
        replays[i] = session::read_bytes(entry.path());
  ASSERT_FALSE(replays[0].empty());
  EXPECT_EQ(replays[0], replays[1]);
  fs::remove_all(with);
  fs::remove_all(without);
}

}  // namespace
