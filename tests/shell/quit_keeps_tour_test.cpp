// A game ended from outside (a signal, as a closed window or terminal ends
// it) in the middle of a tour or its name entry: the tour is recorded as Esc
// would have ended it before the orderly exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "hall_image.h"
#include "session.h"
#include "shell/hall.h"

namespace fs = std::filesystem;

namespace {

// Credits, title, menu, road 1: the keys every case begins with.
constexpr const char* TO_ROAD_ONE = "100 39\n110 b9\n400 39\n410 b9\n600 39\n610 b9\n";
// Up for a while on the road, then P: the run waits, paused, for ever.
constexpr const char* FLY_AND_PAUSE = "700 48\n1000 c8\n1100 19\n1110 99\n";

struct Quit {
  int exit_code = -1;
  HallOfFame table;
  bool saved = false;
  session::Result trace;
};

// Runs the harness with `keys` until the trace shows `wait_for`, then sends
// `signal_number`.
Quit run_and_signal(const std::string& tag, const std::string& keys, int signal_number, const std::string& wait_for) {
  fs::path dir = session::fresh_dir("quit_" + tag);
  { std::ofstream(dir / "keys.txt") << keys; }
  fs::path trace = dir / "trace.txt";
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(100);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(VOIDWAY_EXE, VOIDWAY_EXE, "--headless", "--keys", "keys.txt", "--trace", "trace.txt", "--stop-at",
            "4000000000", static_cast<char*>(nullptr));
    _exit(101);
  }
  // The trace is written as the game goes; the paused run or the name entry
  // shows as the last event it is waiting after.
  for (int i = 0; i < 300; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (session::read_text(trace).find(wait_for) != std::string::npos) break;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(pid, signal_number);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Quit q;
  q.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  q.trace.events = session::parse_trace(trace.string());
  std::vector<uint8_t> bytes = session::read_bytes(dir / HALL_FILE_NAME);
  q.saved = bytes.size() == HALL_BYTES;
  if (q.saved) q.table = hall_from_image(bytes);
  fs::remove_all(dir);
  return q;
}

std::string name_of(const HallEntry& row) {
  std::string n(row.name, HALL_NAME_LENGTH);
  return n.erase(n.find_last_not_of(' ') + 1);
}

TEST(QuitKeepsTour, EachSignalMidTourRecordsTheTour) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    Quit q =
        run_and_signal("mid_tour_" + std::to_string(sig), std::string(TO_ROAD_ONE) + FLY_AND_PAUSE, sig, "run_start");
    EXPECT_EQ(q.exit_code, 0);
    ASSERT_NE(q.trace.last("exit"), nullptr);
    EXPECT_EQ(q.trace.last("exit")->text("reason"), "quit");
    ASSERT_NE(q.trace.last("hall_saved"), nullptr);
    EXPECT_EQ(q.trace.last("hall_saved")->num("ok"), 1);
    ASSERT_TRUE(q.saved);
    // The distance flown so far, on road 1, under no name yet.
    EXPECT_GT(q.table.rows[0].score, 0);
    EXPECT_EQ(q.table.rows[0].road, 1);
    EXPECT_EQ(name_of(q.table.rows[0]), "");
  }
}

TEST(QuitKeepsTour, NameEntryKeepsWhatWasTyped) {
  // Esc ends the run at once; the name entry then gets "Abc" and waits.
  const std::string keys = std::string(TO_ROAD_ONE) + "1200 01\n1400 81\n2010 2a 1e 9e aa\n2020 30 b0 2e ae\n";
  Quit q = run_and_signal("naming", keys, SIGTERM, " n=2");
  EXPECT_EQ(q.exit_code, 0);
  ASSERT_TRUE(q.saved);
  EXPECT_EQ(name_of(q.table.rows[0]), "Abc");
  EXPECT_EQ(q.table.rows[0].road, 1);
}

TEST(QuitKeepsTour, ALaterTourTakesTheNameLastEntered) {
  // A first tour of road 1 named "Ann", then road 2, flown and paused.
  const std::string keys = std::string(TO_ROAD_ONE) +
                           "1200 01\n1400 81\n2010 2a 1e 9e aa 31 b1 31 b1\n2080 1c 9c\n"
                           "3000 48\n3100 c8\n3300 39\n3310 b9\n3400 48\n3700 c8\n3800 19\n3810 99\n";
  Quit q = run_and_signal("last_name", keys, SIGHUP, "road=2");
  EXPECT_EQ(q.exit_code, 0);
  ASSERT_TRUE(q.saved);
  ASSERT_GT(q.table.rows[0].score, 0);
  EXPECT_EQ(q.table.rows[0].road, 2);
  EXPECT_EQ(name_of(q.table.rows[0]), "Ann");
  EXPECT_EQ(name_of(q.table.rows[1]), "Ann");  // the first tour's row, of 0
}

}  // namespace
