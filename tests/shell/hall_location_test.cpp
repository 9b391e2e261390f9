// The hall of fame at a path the program entry gives: the data folder is
// made at the first save, and the table reads back from there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell/hall.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

TEST(HallLocation, TheFirstSaveMakesTheDataFolder) {
  fs::path base = fs::temp_directory_path() / ("voidway_hall_location_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directory(base);
  static std::string path;
  path = (base / "share/voidway/hiscores.zol").string();
  reset_program_state();
  set_hall_file_path(path.c_str(), true);
  EXPECT_NE(read_hall_file(), 0) << "no file yet";
  EXPECT_FALSE(fs::exists(base / "share")) << "reading makes no folder";
  hall.max_road = 9;
  ASSERT_EQ(write_hall_file(), 0);
  EXPECT_EQ(fs::file_size(path), HALL_BYTES);
  struct stat st;
  ASSERT_EQ(::stat((base / "share/voidway").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the player's own folder";
  hall = {};
  ASSERT_EQ(read_hall_file(), 0);
  EXPECT_EQ(hall.max_road, 9);

  // A file the player named is saved where it says, and no folder is made for it.
  static std::string named;
  named = (base / "missing/mine.zol").string();
  set_hall_file_path(named.c_str(), false);
  EXPECT_NE(write_hall_file(), 0);
  EXPECT_FALSE(fs::exists(base / "missing"));

  set_hall_file_path(HALL_FILE_NAME, false);
  hall = {};
  fs::remove_all(base);
}

}  // namespace
