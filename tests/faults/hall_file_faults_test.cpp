// The hall-of-fame file under the faults a player's machine can throw at it:
// files and folders of other users, pipes and links in its place, kills in
// the middle of a save, a full disk and a read-only one. The cases that need
// another user or a mount of their own run as the superuser and skip
// otherwise.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "shell/hall.h"
#include "shell/hall_image.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

fs::path fresh_dir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("voidway_faults_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  return dir;
}

std::vector<uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A table with one row of this score, as the file holds it.
HallOfFame table_with(int16_t score) {
  HallOfFame record;
  std::memcpy(record.rows[0].name, "Holder", 6);
  record.rows[0].score = score;
  record.rows[0].road = 3;
  record.max_road = 7;
  return record;
}

struct Child {
  int status = -1;   // exit code, or -1 when it did not end by itself
  std::string told;  // what it wrote on standard error
  bool timed_out = false;
};

// Runs `body` in a child process in `dir` (as nobody when `as_nobody`),
// waiting at most `limit`; its result is the exit code.
Child in_child(const fs::path& dir, bool as_nobody, const std::function<int()>& body,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  fs::path err = fs::temp_directory_path() / ("voidway_faults_err_" + std::to_string(::getpid()));
  Child c;
  pid_t pid = ::fork();
  if (pid == 0) {
    int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) ::dup2(fd, 2);
    if (::chdir(dir.c_str()) != 0) _exit(100);
    if (as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(NOGROUP) != 0 || ::setuid(NOBODY) != 0)) _exit(101);
    _exit(body());
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      c.timed_out = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!c.timed_out && WIFEXITED(status)) c.status = WEXITSTATUS(status);
  std::ifstream in(err);
  c.told.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(err);
  return c;
}

// What a game does with the file: load at start-up, then a tour's result and
// a save. Exit code 0 when the load found `expect_score` in the first row and
// the save went as `expect_saved` says.
int load_and_save(int16_t expect_score, bool expect_saved) {
  load_hall_of_fame();
  if (hall.rows[0].score != expect_score) return 1;
  hall.rows[0].score = 999;
  save_hall();
  uint8_t bytes[HALL_BYTES];
  bool saved = platform::file_read_exact(HALL_FILE_NAME, bytes, HALL_BYTES) == 0 &&
               (scramble_hall(bytes), unpack_hall(bytes, hall), hall.rows[0].score == 999);
  return saved == expect_saved ? 0 : 2;
}

// The lock file a save leaves beside the table is its own and not counted.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() != ".lock") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The permission cases as an ordinary player (nobody) meets them, with files
// and folders that belong to someone else.
TEST(HallFileFaults, FilesAndFoldersOfOtherUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make files of another user";
  const std::vector<uint8_t> old_image = hall_image(table_with(500));
  struct Case {
    const char* what;
    mode_t file_mode;    // the root-owned file's mode
    mode_t folder_mode;  // the root-owned folder's mode
    int16_t loaded;      // first row after loading
    bool saved;          // the file holds the new table afterwards
    const char* told;    // on standard error, "" for nothing
  };
  const Case cases[] = {
      // Unreadable: never replaced, told once, the game goes on in memory.
      {"mode 000 in a folder the player may write", 0000, 0777, 0, false,
       "cannot read hiscores.zol: Permission denied"},
      // Readable but not writable: the save fails as a truncating open would.
      {"mode 444 in a folder the player may write", 0444, 0777, 500, false,
       "cannot save hiscores.zol: Permission denied"},
      // Writable in a folder that takes no new file: rewritten in place.
      {"mode 666 in a folder of root's", 0666, 0755, 500, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = fresh_dir("others");
    fs::path file = dir / HALL_FILE_NAME;
    write_bytes(file, old_image);
    ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
    ASSERT_EQ(::chmod(dir.c_str(), c.folder_mode), 0);
    Child child = in_child(dir, true, [&] { return load_and_save(c.loaded, c.saved); });
    EXPECT_EQ(child.status, 0) << child.told;
    if (*c.told != '\0') {
      EXPECT_NE(child.told.find(c.told), std::string::npos) << child.told;
      EXPECT_EQ(std::count(child.told.begin(), child.told.end(), '\n'), 1) << child.told;
    } else {
      EXPECT_EQ(child.told, "");
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file_mode);
    EXPECT_EQ(st.st_uid, 0u);
    if (c.saved) {
      EXPECT_EQ(read_bytes(file).size(), HALL_BYTES);
    } else {
      EXPECT_EQ(read_bytes(file), old_image);
    }
    EXPECT_EQ(names_in(dir), std::vector<std::string>{HALL_FILE_NAME});
    fs::remove_all(dir);
  }
}

// The replacement keeps the old file's permission bits, and its owner where
// the process may give it (the superuser may, for a player's file).
TEST(HallFileFaults, ReplacementKeepsModeAndOwner) {
  fs::path dir = fresh_dir("owner");
  fs::path file = dir / HALL_FILE_NAME;
  write_bytes(file, hall_image(table_with(500)));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), NOBODY, NOGROUP), 0);
  }
  Child child = in_child(dir, false, [] { return load_and_save(500, true); });
  EXPECT_EQ(child.status, 0) << child.told;
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, NOBODY);
    EXPECT_EQ(st.st_gid, NOGROUP);
  }
  fs::remove_all(dir);
}

// A pipe, a folder or a device in the file's place: the game neither waits
// on it nor puts a file in its place.
TEST(HallFileFaults, PipesFoldersAndDevicesAreNeverOpenedBlockingNorReplaced) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0666), 0); }, fs::file_type::fifo},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, fs::file_type::directory},
      {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = fresh_dir("pipe");
    fs::path file = dir / HALL_FILE_NAME;
    c.make(file);
    Child child = in_child(
        dir, false, [] { return load_and_save(0, false); }, std::chrono::seconds(5));
    EXPECT_FALSE(child.timed_out) << "the load or the save waited on it";
    EXPECT_EQ(child.status, 0) << child.told;
    EXPECT_NE(child.told.find("cannot read hiscores.zol: not a regular file"), std::string::npos) << child.told;
    EXPECT_EQ(fs::symlink_status(file).type(), c.type);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{HALL_FILE_NAME});
    fs::remove_all(dir);
  }
}

// A link is followed: its target is brought up to date in the target's own
// folder, and the link stays a link. A dangling link gets its file made.
TEST(HallFileFaults, LinksAreFollowedToTheirTarget) {
  fs::path dir = fresh_dir("link");
  fs::create_directory(dir / "saves");
  fs::path target = dir / "saves" / "table.bin";
  write_bytes(target, hall_image(table_with(500)));
  fs::create_symlink("saves/table.bin", dir / HALL_FILE_NAME);
  Child child = in_child(dir, false, [] { return load_and_save(500, true); });
  EXPECT_EQ(child.status, 0) << child.told;
  EXPECT_TRUE(fs::is_symlink(dir / HALL_FILE_NAME));
  EXPECT_EQ(read_bytes(target).size(), HALL_BYTES);
  EXPECT_EQ(names_in(dir / "saves"), std::vector<std::string>{"table.bin"});

  // A chain of links, the last one dangling (its file not made yet).
  fs::remove(target);
  fs::create_symlink("../saves/new.bin", dir / "saves" / "middle");
  fs::remove(dir / HALL_FILE_NAME);
  fs::create_symlink(dir / "saves" / "middle", dir / HALL_FILE_NAME);
  child = in_child(dir, false, [] { return load_and_save(0, true); });
  EXPECT_EQ(child.status, 0) << child.told;
  EXPECT_EQ(read_bytes(dir / "saves" / "new.bin").size(), HALL_BYTES);
  EXPECT_TRUE(fs::is_symlink(dir / "saves" / "middle"));
  fs::remove_all(dir);
}

// Kills at random moments of a run of saves alternating tables A and B (as
// nobody when `as_nobody`): after each the file is one of the two, whole.
void kill_saves(const fs::path& dir, bool as_nobody, int kills, int* saw_a, int* saw_b) {
  fs::path file = dir / HALL_FILE_NAME;
  const HallOfFame a = table_with(111), b = table_with(222);
  const std::vector<uint8_t> image_a = hall_image(a), image_b = hall_image(b);
  std::mt19937 random(11);
  *saw_a = *saw_b = 0;
  for (int k = 0; k < kills; ++k) {
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.c_str()) != 0) _exit(1);
      if (as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(NOGROUP) != 0 || ::setuid(NOBODY) != 0)) _exit(1);
      for (int i = 0;; ++i) {
        hall = (i & 1) ? a : b;
        write_hall_file();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(pid, SIGKILL);
    int status;
    ::waitpid(pid, &status, 0);
    std::vector<uint8_t> now = read_bytes(file);
    ASSERT_TRUE(now == image_a || now == image_b) << "kill " << k << ": " << now.size() << " bytes";
    ++*(now == image_a ? saw_a : saw_b);
  }
}

// The next start removes what the killed saves left.
TEST(HallFileFaults, KillsDuringSavesLeaveTheOldOrTheNewFileWhole) {
  fs::path dir = fresh_dir("kills");
  write_bytes(dir / HALL_FILE_NAME, hall_image(table_with(111)));
  constexpr int KILLS = 200;
  int saw_a = 0, saw_b = 0, left_behind = 0;
  kill_saves(dir, false, KILLS, &saw_a, &saw_b);
  left_behind = static_cast<int>(names_in(dir).size()) - 1;
  std::printf("%d kills: %d left table A, %d table B, %d temporary files left\n", KILLS, saw_a, saw_b, left_behind);
  // The next start clears the temporary files of the killed saves.
  Child child = in_child(dir, false, [] {
    load_hall_of_fame();
    return hall.rows[0].score == 111 || hall.rows[0].score == 222 ? 0 : 1;
  });
  EXPECT_EQ(child.status, 0) << child.told;
  EXPECT_EQ(names_in(dir), std::vector<std::string>{HALL_FILE_NAME});
  // A temporary file of a process that still runs is left alone.
  fs::path live = dir / (std::string(HALL_FILE_NAME) + "." + std::to_string(::getppid()) + ".tmp");
  write_bytes(live, {1, 2, 3});
  child = in_child(dir, false, [] { return load_hall_of_fame(), 0; });
  EXPECT_TRUE(fs::exists(live));
  fs::remove_all(dir);
}

// The same for the rewrite in place, when the folder takes no new file: the
// new table goes over the old one in one write.
TEST(HallFileFaults, KillsDuringSavesInPlaceLeaveTheOldOrTheNewFileWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to run the saves as another user";
  fs::path dir = fresh_dir("kills_in_place");
  fs::path file = dir / HALL_FILE_NAME;
  write_bytes(file, hall_image(table_with(111)));
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  constexpr int KILLS = 100;
  int saw_a = 0, saw_b = 0;
  kill_saves(dir, true, KILLS, &saw_a, &saw_b);
  std::printf("%d kills in place: %d left table A, %d table B\n", KILLS, saw_a, saw_b);
  EXPECT_GT(saw_a + saw_b, 0);
  EXPECT_EQ(names_in(dir), std::vector<std::string>{HALL_FILE_NAME});
  fs::remove_all(dir);
}

// A small file system of its own, mounted for the test.
class MountedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to mount a file system";
    dir_ = fresh_dir(std::string("mount_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  fs::path dir_;
  bool mounted_ = false;
};

// A full disk: the save fails with its reason, and the old file stays whole,
// whether the temporary file or the in-place rewrite runs out of room.
TEST_F(MountedFolder, AFullDiskKeepsTheOldFile) {
  fs::path file = dir_ / HALL_FILE_NAME;
  const std::vector<uint8_t> old_image = hall_image(table_with(500));
  write_bytes(file, old_image);
  {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    std::vector<char> block(4096, 'x');
    for (int i = 0; i < 64 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
    }
  }
  Child child = in_child(dir_, false, [] { return load_and_save(500, false); });
  EXPECT_EQ(child.status, 0) << child.told;
  EXPECT_NE(child.told.find("cannot save hiscores.zol: No space left on device"), std::string::npos) << child.told;
  EXPECT_EQ(read_bytes(file), old_image);
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"filler", HALL_FILE_NAME}));
}

// A picture that does not fit on the disk is not left behind, cut off or
// empty, and the run ends with code 2 and one line.
TEST_F(MountedFolder, AShotThatDoesNotFitLeavesNoFile) {
  {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    std::vector<char> block(4096, 'x');
    for (int i = 0; i < 64 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
    }
  }
  const fs::path err = fs::temp_directory_path() / ("voidway_shot_err_" + std::to_string(::getpid()));
  const std::string command = "cd '" + dir_.string() + "' && '" + VOIDWAY_EXE +
                              "' --headless --stop-at 200 --shot 100:a.png 2>'" + err.string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::string told((std::istreambuf_iterator<char>(in)), {});
  fs::remove(err);
  EXPECT_NE(told.find("voidway: --shot a.png: cannot write"), std::string::npos) << told;
  EXPECT_FALSE(fs::exists(dir_ / "a.png"));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("a.png"), std::string::npos) << e.path();
}

// A read-only disk: the table is read, the save fails with its reason.
TEST_F(MountedFolder, AReadOnlyDiskIsReadAndLeftAlone) {
  fs::path file = dir_ / HALL_FILE_NAME;
  const std::vector<uint8_t> old_image = hall_image(table_with(500));
  write_bytes(file, old_image);
  ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  Child child = in_child(dir_, false, [] { return load_and_save(500, false); });
  EXPECT_EQ(child.status, 0) << child.told;
  EXPECT_NE(child.told.find("cannot save hiscores.zol: Read-only file system"), std::string::npos) << child.told;
  EXPECT_EQ(read_bytes(file), old_image);
}

}  // namespace
