// The Windows files of the platform layer, run under Wine (or on Windows):
// the hall file's save replaces it whole and in one step, keeps a read-only
// file as it is, and works in folders with non-ASCII names longer than the
// classic 260 characters; devices and folders are refused; saves of two
// games take turns under the lock; the player's folder is %APPDATA%\Voidway;
// Ctrl+C in the console asks the game to quit.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/user_dirs.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

fs::path from_utf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

std::vector<uint8_t> table(uint8_t fill) { return std::vector<uint8_t>(272, fill); }

std::vector<uint8_t> contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("voidway-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(utf8(e.path().filename()));
    return out;
  }
  fs::path dir_;
};

TEST_F(WindowsFiles, ASaveReplacesTheFileWholeAndLeavesNothingBeside) {
  const fs::path hall = dir_ / "hiscores.zol";
  ASSERT_EQ(platform::file_write_atomic(utf8(hall).c_str(), table(1).data(), 272), 0);
  EXPECT_EQ(contents(hall), table(1));
  // Again over the file there: the new table, and no temporary file left.
  ASSERT_EQ(platform::file_write_atomic(utf8(hall).c_str(), table(2).data(), 272), 0);
  EXPECT_EQ(contents(hall), table(2));
  EXPECT_EQ(names(), std::vector<std::string>{"hiscores.zol"});
  uint8_t back[272];
  EXPECT_EQ(platform::file_read_exact(utf8(hall).c_str(), back, sizeof back), 0);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 272), table(2));
  // A shorter file is not a whole table.
  std::ofstream(dir_ / "short.zol", std::ios::binary) << "abc";
  EXPECT_EQ(platform::file_read_exact(utf8(dir_ / "short.zol").c_str(), back, sizeof back), platform::FILE_SHORT);
  EXPECT_EQ(platform::file_read_exact(utf8(dir_ / "none.zol").c_str(), back, sizeof back), ENOENT);
}

TEST_F(WindowsFiles, AReadOnlyFileIsNotReplaced) {
  const fs::path hall = dir_ / "hiscores.zol";
  ASSERT_EQ(platform::file_write_atomic(utf8(hall).c_str(), table(1).data(), 272), 0);
  // The read-only attribute, as Explorer's Properties sets it.
  fs::permissions(hall, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(platform::file_write_atomic(utf8(hall).c_str(), table(2).data(), 272), EACCES);
  EXPECT_EQ(contents(hall), table(1));
  EXPECT_EQ(names(), std::vector<std::string>{"hiscores.zol"});
  // Writable again, it is saved as any other.
  fs::permissions(hall, fs::perms::owner_all);
  EXPECT_EQ(platform::file_write_atomic(utf8(hall).c_str(), table(2).data(), 272), 0);
  EXPECT_EQ(contents(hall), table(2));
}

TEST_F(WindowsFiles, NonAsciiAndLongPathsWork) {
  // Folders of non-ASCII names, nested past the classic limit of 260.
  fs::path deep = dir_;
  std::string folder = "Spieler \xc3\xa4\xc3\xb6\xc3\xbc \xe9\xa3\x9b\xe8\xa1\x8c \xd0\xb8\xd0\xb3\xd1\x80\xd0\xb0";
  while (utf8(deep).size() < 300) deep /= from_utf8(folder);
  const std::string hall = utf8(deep / "hiscores.zol");
  ASSERT_GT(hall.size(), 300u);
  ASSERT_EQ(platform::file_make_folder(hall.c_str()), 0);
  ASSERT_EQ(platform::file_write_atomic(hall.c_str(), table(3).data(), 272), 0);
  ASSERT_EQ(platform::file_write_atomic(hall.c_str(), table(4).data(), 272), 0);
  uint8_t back[272];
  EXPECT_EQ(platform::file_read_exact(hall.c_str(), back, sizeof back), 0);
  EXPECT_EQ(back[0], 4);
  EXPECT_TRUE(platform::regular_file_exists(hall.c_str()));
  EXPECT_FALSE(platform::regular_file_exists(utf8(deep).c_str()));
  // The harness's outputs (traces, shots, sound) open through the same names.
  const std::string trace = utf8(deep /
                                 "tr\xc3\xa4"
                                 "ce.txt");
  std::FILE* f = platform::open_file(trace.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("exit\n", f);
  std::fclose(f);
  // Binary, whatever the mode says: the same bytes as on every system.
  EXPECT_EQ(fs::file_size(from_utf8(trace)), 5u);
  platform::file_remove_stale_temps(hall.c_str());
  EXPECT_TRUE(fs::exists(from_utf8(hall)));
}

TEST_F(WindowsFiles, FoldersAndDevicesAreRefused) {
  uint8_t back[272];
  EXPECT_EQ(platform::file_read_exact(utf8(dir_).c_str(), back, sizeof back), platform::FILE_NOT_REGULAR);
  EXPECT_EQ(platform::file_write_atomic(utf8(dir_).c_str(), table(1).data(), 272), platform::FILE_NOT_REGULAR);
  EXPECT_EQ(platform::file_read_exact("NUL", back, sizeof back), platform::FILE_NOT_REGULAR);
  EXPECT_EQ(platform::file_write_atomic("NUL", table(1).data(), 272), platform::FILE_NOT_REGULAR);
}

TEST_F(WindowsFiles, TemporaryFilesOfGoneProcessesAreRemoved) {
  const fs::path hall = dir_ / "hiscores.zol";
  ASSERT_EQ(platform::file_write_atomic(utf8(hall).c_str(), table(1).data(), 272), 0);
  std::ofstream(dir_ / "hiscores.zol.4000000000.tmp") << "left by a save that never ended";
  std::ofstream(dir_ / "hiscores.zol.notes.tmp") << "not ours";
  platform::file_remove_stale_temps(utf8(hall).c_str());
  std::vector<std::string> left = names();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"hiscores.zol", "hiscores.zol.notes.tmp"}));
}

TEST_F(WindowsFiles, SavesOfTwoGamesTakeTurnsUnderTheLock) {
  const std::string hall = utf8(dir_ / "hiscores.zol");
  int first = -1, second = -1;
  ASSERT_EQ(platform::local_file_lock(hall.c_str(), &first), 0);
  EXPECT_GE(first, 0);
  // Another holder waits some seconds, then gives up.
  EXPECT_EQ(platform::local_file_lock(hall.c_str(), &second), platform::FILE_LOCK_BUSY);
  // The lock stands beside the table, not in its way.
  ASSERT_EQ(platform::file_write_atomic(hall.c_str(), table(5).data(), 272), 0);
  platform::local_file_unlock(first);
  ASSERT_EQ(platform::local_file_lock(hall.c_str(), &second), 0);
  platform::local_file_unlock(second);
  EXPECT_TRUE(fs::exists(dir_ / "hiscores.zol.lock"));
  // A save is seen in the file's stamp; a missing file has the zero stamp.
  const platform::FileStamp before = platform::file_stamp(hall.c_str());
  EXPECT_NE(before, platform::FileStamp{});
  ASSERT_EQ(platform::file_write_atomic(hall.c_str(), table(6).data(), 272), 0);
  EXPECT_NE(platform::file_stamp(hall.c_str()), before);
  EXPECT_EQ(platform::file_stamp(utf8(dir_ / "none.zol").c_str()), platform::FileStamp{});
}

TEST(WindowsFolders, ThePlayersFolderIsInAppData) {
  const char* app_data = std::getenv("APPDATA");
  ASSERT_NE(app_data, nullptr);
  EXPECT_EQ(platform::user_data_dir(), std::string(app_data) + "\\Voidway");
  EXPECT_EQ(platform::user_config_dir(), platform::user_data_dir());
  EXPECT_EQ(platform::settings_location(), platform::user_data_dir() + "/settings.conf");
  platform::Options options;
  // The current folder's table first, as on every system; --hall wins.
  const fs::path here = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  fs::remove("hiscores.zol");
  EXPECT_EQ(platform::hall_location(options, true), platform::user_data_dir() + "/hiscores.zol");
  EXPECT_EQ(platform::hall_location(options, false), "hiscores.zol");
  std::ofstream("hiscores.zol") << "x";
  EXPECT_EQ(platform::hall_location(options, true), "hiscores.zol");
  fs::remove("hiscores.zol");
  options.hall_path = "D:\\games\\mine.zol";
  EXPECT_EQ(platform::hall_location(options, true), "D:\\games\\mine.zol");
  fs::current_path(here);
}

}  // namespace

namespace {

std::atomic<int> g_quit_requests{0};

// Ctrl+C in the console the game was started from (as Ctrl+Break, a closed
// console or a log-off) asks the game to quit through its orderly path.
TEST(WindowsConsole, CtrlCAsksTheGameToQuit) {
  platform::catch_quit_requests([] { g_quit_requests.fetch_add(1); });
  // A console of its own, whatever the test was started from.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  for (int i = 0; i < 200 && g_quit_requests.load() == 0; ++i) Sleep(10);
  EXPECT_EQ(g_quit_requests.load(), 1);
}

}  // namespace
