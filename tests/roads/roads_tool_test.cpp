// voidway-roads as an author meets it: what it says and the exit code it
// ends with, a write that fails told in one line, a solve that stops at once
// on a signal and leaves nothing behind, and the same solutions from any
// number of workers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/road_format.h"
#include "roads/pack_fixture.h"
#include "shell/session.h"

namespace {

namespace fs = std::filesystem;

// run_tool and start_tool change into the test's own folder before the tool starts, so this path
// has to be absolute to be found from there.
const fs::path EXAMPLE = fs::path(VOIDWAY_TEST_DATA) / ".." / "examples" / "first-flight.pack";

// What one finished run left behind. The two texts are read back from out.txt and err.txt, so a
// redirection given in the arguments leaves the matching text empty.
struct ToolRun {
  // -1 when the shell did not end by exiting.
  int exit_code;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs voidway-roads with `args` (shell words, redirections allowed) in
// `dir`, as nobody when `as_user` says so.
ToolRun run_tool(const fs::path& dir, const std::string& args, const std::string& as_user = "") {
  // redirections in `args` come after ours and win
  const std::string command =
      "cd '" + dir.string() + "' && " + as_user + " '" + VOIDWAY_ROADS_EXE + "' >out.txt 2>err.txt " + args;
  // The shell opens out.txt and err.txt itself, before `as_user` takes effect. A tool run as
  // nobody can therefore still write its messages into a folder that nobody has no rights to.
  // `as_user` stands after the cd for the same reason: just the tool loses its rights.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, session::read_text(dir / "out.txt"),
          session::read_text(dir / "err.txt")};
}

// A closing newline adds no empty line: "a\nb\n" gives two entries. Empty text gives an empty
// vector, so a caller checks for that before it takes back() or [0].
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

using pack_fixture::joined;
using pack_fixture::one_road_lines;
using pack_fixture::write_file;

// A pack of one plain road that any line wins at once.
std::string plain_pack() { return joined(one_road_lines()); }

// Looks for the working files of a solve, at any depth: names that begin with .voidway-roads- or
// hold .tmp anywhere.
bool has_leftovers(const fs::path& dir) {
  std::error_code ec;
  // A folder that does not exist sets `ec` and gives an empty walk, so it counts as having no
  // leftovers instead of throwing.
  for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".voidway-roads-", 0) == 0 || name.find(".tmp") != std::string::npos) return true;
  }
  return false;
}

// Changing to another user id takes the superuser, and setpriv does the change. Where either is
// lacking, the cases that need nobody are skipped, not failed.
bool can_be_nobody() { return ::geteuid() == 0 && std::system("command -v setpriv >/dev/null") == 0; }
// The superuser passes permission checks, so a read-only folder stops a write only under another
// id. Clearing the groups matters too: the supplementary groups kept from the caller could still
// grant access.
const std::string AS_NOBODY = "setpriv --reuid=65534 --regid=65534 --clear-groups";

}  // namespace

// Faults end with exit code 1 and take the place of the pack's summary line; warnings alone leave
// the code at 0. Positions are file line and column, both counted from 1.
TEST(RoadsTool, CheckTellsEveryFaultThenTheWarnings) {
  const fs::path dir = session::fresh_dir("roads_tool_check");
  std::vector<std::string> lines = one_road_lines();
  lines[6] = "GYxYYG";
  lines[7] = "GYYYYGG";
  write_file(dir / "bad.pack", joined(lines));
  const ToolRun bad = run_tool(dir, "check bad.pack");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.out,
            "bad.pack:7:3: unknown road cell character 'x'\n"
            "bad.pack:8:7: a road row has six cells; a note after them begins with a space\n"
            "2 faults\n");

  lines = one_road_lines();
  lines[4] = "GY..YG";  // row 0: nothing under the ship at the start
  // rows past the end empty but row 191
  for (int row = 188; row < ROAD_ROWS; ++row) lines[static_cast<size_t>(4 + row)] = row == 191 ? "GYYYYG" : "......";
  write_file(dir / "odd.pack", joined(lines));
  const ToolRun odd = run_tool(dir, "check odd.pack");
  EXPECT_EQ(odd.exit_code, 0);
  EXPECT_EQ(odd.out,
            "odd.pack:5:1: warning: road 1 'Only Road': no slab under the ship at the start (columns 2 and 3)\n"
            "odd.pack:196:1: warning: road 1 'Only Road': rows past 187 lie beyond the end of the road and are never "
            "reached\n"
            "'Test Pack' by Tester: 1 road, no faults, 2 warnings\n");

  const ToolRun example = run_tool(dir, "check '" + EXAMPLE.string() + "'");
  EXPECT_EQ(example.exit_code, 0);
  EXPECT_EQ(example.out, "'First Flight' by the Voidway developers: 3 roads, no faults, 0 warnings\n");
}

TEST(RoadsTool, PreviewDrawsEveryRoadOfThePack) {
  const fs::path dir = session::fresh_dir("roads_tool_preview");
  const ToolRun r = run_tool(dir, "preview '" + EXAMPLE.string() + "' sheet.png");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const std::vector<uint8_t> png = session::read_bytes(dir / "sheet.png");
  // The reads below go up to byte 23, so a shorter file has to end the test here.
  ASSERT_GT(png.size(), 24u);
  // A PNG begins with an 8-byte signature, then the length and name of its header chunk, 4 bytes
  // each. The width therefore stands at byte 16 and the height at byte 20, both with the high byte
  // first.
  auto be32 = [&](size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
  // With six columns each road adds 6 * 6 + 14 = 50 pixels, so three roads make 14 + 150 = 164.
  EXPECT_EQ(be32(16), 14 + 3 * (6 * ROAD_COLUMNS + 14));  // three roads side by side
  EXPECT_EQ(be32(20), 14 + 3 * ROAD_ROWS + 6);
  EXPECT_EQ(run_tool(dir, "preview nowhere.pack sheet.png").exit_code, 3);
}

TEST(RoadsTool, HelpNamesEveryCommand) {
  const fs::path dir = session::fresh_dir("roads_tool_help");
  const ToolRun help = run_tool(dir, "--help");
  EXPECT_EQ(help.exit_code, 0);
  for (const char* command : {"export", "check", "solve", "rate", "preview"})
    EXPECT_NE(help.out.find(std::string("  ") + command + "  "), std::string::npos) << command;
  EXPECT_EQ(run_tool(dir, "--help extra").exit_code, 2);
  // this system's own facts (the Windows build says its own: tests/windows)
  for (const char* fact :
       {"-j N           worker processes, 1 to 256; default: one a core", "Ctrl-C, SIGTERM and SIGHUP stop solve",
        "  the format   " VOIDWAY_DOC_ROAD_PACKS "\n", "  an example   " VOIDWAY_DOC_EXAMPLE "\n"})
    EXPECT_NE(help.out.find(fact), std::string::npos) << fact;
}

// Each case makes one write fail and asks for exit code 3, the system's reason on the last line of
// standard error, and no claim of success. The cases share one folder, so what any of them leaves
// behind shows in the checks after the loop.
TEST(RoadsTool, AWriteThatFailsIsToldInOneLineAndEndsWithExitCode3) {
  const fs::path dir = session::fresh_dir("roads_tool_writes");
  write_file(dir / "plain.pack", plain_pack());
  // Made with the usual permissions, it lets others look inside but not create anything. The cases
  // that rely on this run as nobody.
  fs::create_directory(dir / "locked");  // the superuser's, closed to nobody
  fs::create_directory(dir / "open");
  // Nobody can make open/sol here, so in the case that uses it the keys file is the write that
  // fails, not the output folder.
  fs::permissions(dir / "open", fs::perms::all);
  // As the folder is already there, making it cannot be what fails; the first solution file is.
  fs::create_directory(dir / "locked_out");  // an existing output folder nobody cannot write to
  const std::string solve = "solve plain.pack --beam 5 -j 2";
  struct Case {
    const char* label;
    std::string args;
    bool as_nobody;
    // Progress lines may come before it, so it is compared with the last line and not with the
    // whole text.
    std::string told;  // the last line of standard error
  };
  // /dev/full refuses every write with "No space left on device", and >&- starts the tool with
  // standard output closed, which gives "Bad file descriptor". Neither needs a disk that is really
  // full.
  const std::vector<Case> cases = {
      {"export on a full disk", "export >/dev/full", false,
       "voidway-roads: cannot write to standard output: No space left on device"},
      {"export, output closed", "export >&-", false,
       "voidway-roads: cannot write to standard output: Bad file descriptor"},
      {"check on a full disk", "check plain.pack >/dev/full", false,
       "voidway-roads: cannot write to standard output: No space left on device"},
      {"check, output closed", "check plain.pack >&-", false,
       "voidway-roads: cannot write to standard output: Bad file descriptor"},
      {"solve's table on a full disk", solve + " -o sol_full >/dev/full", false,
       "voidway-roads: cannot write to standard output: No space left on device"},
      {"keys to a device", solve + " -o sol_dev --keys /dev/full", false,
       "voidway-roads: /dev/full: cannot write: not a regular file"},
      {"keys into a missing folder", solve + " -o sol_missing --keys missing/tour.keys", false,
       "voidway-roads: missing/tour.keys: cannot write: No such file or directory"},
      {"output in a missing folder", solve + " -o missing/sol", false,
       "voidway-roads: missing/sol: cannot make the folder: No such file or directory"},
      {"preview into a missing folder", "preview plain.pack missing/sheet.png", false,
       "voidway-roads: missing/sheet.png: cannot write: No such file or directory"},
      {"output in a read-only folder", solve + " -o locked/sol", true,
       "voidway-roads: locked/sol: cannot make the folder: Permission denied"},
      {"solutions in a read-only folder", solve + " -o locked_out", true,
       "voidway-roads: locked_out/road_01.cmds: cannot write: Permission denied"},
      {"keys in a read-only folder", solve + " -o open/sol --keys locked/tour.keys", true,
       "voidway-roads: locked/tour.keys: cannot write: Permission denied"},
      {"preview into a read-only folder", "preview plain.pack locked/sheet.png", true,
       "voidway-roads: locked/sheet.png: cannot write: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.as_nobody && !can_be_nobody()) continue;
    const ToolRun r = run_tool(dir, c.args, c.as_nobody ? AS_NOBODY : "");
    EXPECT_EQ(r.exit_code, 3);
    const std::vector<std::string> told = lines_of(r.err);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), c.told);
    int tool_lines = 0;
    // Counts the lines that carry the tool's own prefix: a failure told a second time, by a worker
    // or on the way out, would make two.
    for (const std::string& l : told) tool_lines += l.rfind("voidway-roads: ", 0) == 0;
    EXPECT_EQ(tool_lines, 1) << r.err;
    EXPECT_EQ(r.out.find("solutions in"), std::string::npos);  // no word of success
  }
  // Searches the whole test folder, so the output folders of all the cases above are covered at
  // once.
  EXPECT_FALSE(has_leftovers(dir));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// The pack named here does not exist, which would end with exit code 3. Getting 2 shows that the
// options are judged before any file is opened.
TEST(RoadsTool, NumbersAreReadStrictlyWithinTheirBounds) {
  const fs::path dir = session::fresh_dir("roads_tool_numbers");
  struct Case {
    const char* option;
    const char* value;
    const char* bounds;
  };
  // The values are those a lenient reader would let through: a sign, a leading space, trailing
  // letters, a hexadecimal form, nothing at all, and a number too large for 64 bits. 0, 257 and
  // 5001 lie one step outside the bounds.
  const Case cases[] = {
      {"--beam", "0", "1 to 5000"},
      {"--beam", "5001", "1 to 5000"},
      {"--beam", "2147483647", "1 to 5000"},
      {"--beam", "-3", "1 to 5000"},
      {"--beam", "+3", "1 to 5000"},
      {"--beam", " 3", "1 to 5000"},
      {"--beam", "3x", "1 to 5000"},
      {"--beam", "0x10", "1 to 5000"},
      {"--beam", "", "1 to 5000"},
      {"--beam", "99999999999999999999", "1 to 5000"},
      {"-j", "0", "1 to 256"},
      {"-j", "257", "1 to 256"},
      {"-j", "two", "1 to 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
    // The quotes hand an empty value or a leading space to the tool as one argument; without them
    // the shell would drop it.
    const ToolRun r = run_tool(dir, std::string("solve nowhere.pack ") + c.option + " '" + c.value + "'");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, std::string("voidway-roads: ") + c.option + " wants a whole number from " + c.bounds + ", not '" +
                         c.value + "'\n");
  }
}

TEST(RoadsTool, BytesOfPathsAndFilesReachTheTerminalSpelledOut) {
  const fs::path dir = session::fresh_dir("roads_tool_escapes");
  // The doubled backslashes leave the octal escapes to the shell's printf, so the tool receives
  // real control bytes in its argument. The message must show them as text such as \x1b, or the
  // terminal would act on them.
  const ToolRun missing = run_tool(dir, "check \"$(printf '\\033[2J\\033]0;x\\007.pack')\"");
  EXPECT_EQ(missing.exit_code, 3);
  EXPECT_EQ(missing.err, "voidway-roads: \\x1b[2J\\x1b]0;x\\x07.pack: cannot open: No such file or directory\n");

  std::string text = plain_pack();
  text.replace(text.find("GYYYYG"), 6, "GY\tYYG");
  write_file(dir / "tab\033[1m.pack", text);
  const ToolRun bad = run_tool(dir, "check \"$(printf 'tab\\033[1m.pack')\"");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(lines_of(bad.out).at(0), "tab\\x1b[1m.pack:5:3: unknown road cell character '\\t'");
}

namespace {

// The processes whose command line names `marker` (the tool's workers and
// the game runs it started).
int processes_naming(const std::string& marker) {
  // A process that has ended but is not yet reaped has an empty command line and is not counted.
  // The marker must be text that this test's own command line does not hold, or the count would
  // never reach 0.
  int n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string cmdline = session::read_text(e.path() / "cmdline");
    if (cmdline.find(marker) != std::string::npos) ++n;
  }
  return n;
}

// A tool started in the background; one the test leaves running (a failed
// assertion) is killed when it goes.
struct Started {
  pid_t pid;
  fs::path err;
  fs::path out;
  Started(pid_t p, fs::path e, fs::path o) : pid(p), err(std::move(e)), out(std::move(o)) {}
  // A copy's destructor would kill the tool while the first object still uses it.
  Started(const Started&) = delete;
  ~Started() {
    // waitpid gives 0 only while the child still runs. If wait_for has already reaped it the
    // result is -1, and no signal goes to a process id that may by then belong to something else.
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

// Starts the tool without a shell in between, so the pid is the tool's own: a signal reaches it
// directly, and the wait status tells how the tool itself ended.
std::unique_ptr<Started> start_tool(const fs::path& dir, const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves through _exit on failure, so the test program's exit handlers and buffered
    // output do not run a second time in the copy.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(e, 2);
    // The pointers borrow the strings in `args`, which stay in place until execv replaces the
    // process.
    std::vector<char*> argv{const_cast<char*>(VOIDWAY_ROADS_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VOIDWAY_ROADS_EXE, argv.data());
    ::_exit(127);
  }
  return std::make_unique<Started>(pid, dir / "err.txt", dir / "out.txt");
}

// Waits up to `limit` for the tool to end: its wait status, or -1.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// A second, as a player counts it; a build with the sanitizers runs several
// times slower, and its workers take longer to be torn down.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::milliseconds STOP_LIMIT{3000};
#else
constexpr std::chrono::milliseconds STOP_LIMIT{1000};
#endif

// Asks up to 2000 times with 5 ms between, which is at least ten seconds before it gives up.
bool wait_until(const std::function<bool()>& ready) {
  for (int i = 0; i < 2000; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

TEST(RoadsTool, SolveStopsWithinASecondOnEachSignalAndLeavesNothing) {
  const fs::path dir = session::fresh_dir("roads_tool_signals");
  const ToolRun exported = run_tool(dir, "export >voidway.pack");
  ASSERT_EQ(exported.exit_code, 0);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    // whole, so that the workers' command lines name this test's folder
    const std::string out = (dir / ("out_" + std::to_string(sig))).string();
    // the 26 roads take far longer than this test waits
    const auto tool = start_tool(dir, {"solve", "voidway.pack", "-o", out, "-j", "3"});
    // the table's head is out once the pack is read; the searches begin
    ASSERT_TRUE(wait_until([&] { return session::read_text(tool->out).find("| road |") != std::string::npos; }));
    // Gives the workers time to get going, so that the signal meets a search under way and not one
    // about to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto sent = std::chrono::steady_clock::now();
    ::kill(tool->pid, sig);
    const int status = wait_for(tool->pid, STOP_LIMIT);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    ASSERT_NE(status, -1) << "still running " << took.count() << " ms after the signal";
    // The tool has to die of the signal itself. An ordinary exit, even with a failure code, would
    // hide from the calling shell that the run was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(lines_of(session::read_text(tool->err)).back().rfind("voidway-roads: stopped: ", 0), 0u);
    // Polled, because a worker may take a moment longer than the tool to disappear.
    EXPECT_TRUE(wait_until([&] { return processes_naming(out) == 0; })) << "a worker outlived the tool";
    EXPECT_FALSE(has_leftovers(out));
  }

  // Stopped while the game times the tour: the game's run ends with the
  // tool, and the folder it ran in is gone.
  write_file(dir / "plain.pack", plain_pack());
  // The script notes its process id one folder above the one it runs in, which is how the file
  // comes to stand in tour_out. exec keeps that id for the sleep, so the number names the process
  // that has to be gone later.
  write_file(dir / "slow-game", "#!/bin/sh\necho $$ > ../game.pid\nexec sleep 60\n");
  fs::permissions(dir / "slow-game", fs::perms::owner_all);
  const auto tool = start_tool(dir, {"solve", "plain.pack", "-o", "tour_out", "--beam", "5", "--exe", "./slow-game"});
  // Waits for content, not just for the file: the shell creates it empty before echo writes the
  // number.
  ASSERT_TRUE(wait_until([&] { return !session::read_text(dir / "tour_out" / "game.pid").empty(); }));
  const pid_t game = std::stoi(session::read_text(dir / "tour_out" / "game.pid"));
  ::kill(tool->pid, SIGTERM);
  const int status = wait_for(tool->pid, STOP_LIMIT);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  // Signal 0 delivers nothing and only asks whether the process exists. One that has ended but was
  // not reaped still exists, so the run must be both ended and collected.
  EXPECT_NE(::kill(game, 0), 0) << "the game's run outlived the tool";
  EXPECT_FALSE(has_leftovers(dir / "tour_out"));
  EXPECT_TRUE(fs::exists(dir / "tour_out" / "road_01.cmds"));  // what was done stays
}

TEST(RoadsTool, SolveGivesTheSameFilesForAnyNumberOfWorkers) {
  const fs::path dir = session::fresh_dir("roads_tool_jobs");
  // The example's first road alone, at a width where no measured line wins
  // and the last resort has to: every way a road is settled takes part.
  std::ifstream in(EXAMPLE);
  std::string line, text;
  int road_lines = 0;
  while (std::getline(in, line)) {
    // Stops at the second "road:" line, which leaves the pack's head and its first road.
    if (line.rfind("road:", 0) == 0 && ++road_lines > 1) break;
    text += line + "\n";
  }
  write_file(dir / "one.pack", text);
  const ToolRun one = run_tool(dir, "solve one.pack --beam 30 -j 1 -o one");
  const ToolRun three = run_tool(dir, "solve one.pack --beam 30 -j 3 -o three");
  ASSERT_EQ(one.exit_code, 0) << one.err;
  ASSERT_EQ(three.exit_code, 0) << three.err;
  // Pins the actual result. Comparing the two runs with each other would not notice a change that
  // moves both alike.
  EXPECT_NE(one.out.find("| 1 | 772 | 4 | 20630 | 1120 | 56.7 | 1 |"), std::string::npos) << one.out;
  // at() throws if a table has fewer than five lines, where [] would read past the end.
  EXPECT_EQ(lines_of(one.out).at(4), lines_of(three.out).at(4));
  for (const char* file : {"road_01.cmds", "first-flight-tour.keys", ".gitignore"})
    EXPECT_EQ(session::read_text(dir / "one" / file), session::read_text(dir / "three" / file)) << file;
  EXPECT_EQ(session::read_text(dir / "one" / ".gitignore"), "# what voidway-roads solve wrote\n*\n");
}

TEST(RoadsTool, RateGivesOneTableForAnyNumberOfWorkersAndNeedsTheSolutions) {
  const fs::path dir = session::fresh_dir("roads_tool_rate");
  // The game's first two roads, with their stored solutions as the guide.
  ASSERT_EQ(run_tool(dir, "export >all.pack").exit_code, 0);
  std::ifstream in(dir / "all.pack");
  std::string line, text;
  int road_lines = 0;
  while (std::getline(in, line)) {
    if (line.rfind("road:", 0) == 0 && ++road_lines > 2) break;
    text += line + "\n";
  }
  write_file(dir / "one.pack", text);
  fs::create_directory(dir / "guide");
  for (const char* file : {"road_01.cmds", "road_02.cmds"})
    fs::copy_file(fs::path(VOIDWAY_TEST_DATA) / "golden" / "roads" / file, dir / "guide" / file);
  const ToolRun one = run_tool(dir, "rate one.pack --solutions guide --players 5 -j 1");
  const ToolRun four = run_tool(dir, "rate one.pack --solutions guide --players 5 -j 4");
  ASSERT_EQ(one.exit_code, 0) << one.err;
  ASSERT_EQ(four.exit_code, 0) << four.err;
  EXPECT_EQ(one.out, four.out);
  // the same figures on every build: the dice and the sums are integers
  EXPECT_NE(
      one.out.find("\n| 1 | 100/100/100 | 100 | 1.00 | 0.00 |  | 15.9/21.0/24.4 | 99 | none lost | yes |\n"
                   "| 2 | 67/67/53 | 40 | 1.47 | 0.44 | +0.47 | 15.9/21.0/24.4 | 94 | z 276, a gap (100% of losses) "
                   "| yes |\n"),
      std::string::npos)
      << one.out;
  // one road alone is flown from where the tour starts it (after road 1), so
  // its figures are those of the whole table; the cells where beginners are
  // lost go to standard error
  const ToolRun two = run_tool(dir, "rate one.pack --solutions guide --players 5 -j 2 --roads 2 --losses");
  ASSERT_EQ(two.exit_code, 0) << two.err;
  EXPECT_EQ(two.out.find("\n| 1 |"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find("\n| 2 | 67/67/53 | 40 | 1.47 | 0.44 |  | 15.9/21.0/24.4 | 94 |"), std::string::npos)
      << two.out;
  EXPECT_NE(two.err.find("road 2 loses beginners at row 68 column 2 (a gap) 32"), std::string::npos) << two.err;

  const ToolRun none = run_tool(dir, "rate one.pack -j 1");
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(
      none.err.find("voidway-solutions/road_01.cmds: road 1: no stored solution (voidway-roads solve writes them)"),
      std::string::npos)
      << none.err;
}

namespace {

// The plain pack with rows `first`..`last` made `row`.
std::string pack_with(int first, int last, const char* row) {
  // `first` and `last` are both included, so 80 to 89 replaces ten rows. `row` has to hold six
  // cells to stay a valid road row.
  std::vector<std::string> lines = one_road_lines();
  for (int r = first; r <= last; ++r) lines[static_cast<size_t>(4 + r)] = row;
  return joined(lines);
}

}  // namespace

TEST(RoadsTool, EveryCommandEndsWithTheSameCodeForTheSameKindOfFailure) {
  const fs::path dir = session::fresh_dir("roads_tool_codes");
  std::string faulty = plain_pack();
  faulty.replace(faulty.find("GYYYYG"), 6, "GYqYYG");
  write_file(dir / "faulty.pack", faulty);
  fs::create_directory(dir / "folder.pack");
  struct Case {
    const char* label;
    const char* pack;
    int code;
    std::string told;  // the tool's line on standard error, or its start
  };
  const Case cases[] = {
      {"no such file", "missing.pack", 3, "voidway-roads: missing.pack: cannot open: No such file or directory"},
      {"a folder", "folder.pack", 3, "voidway-roads: folder.pack: "},
      {"a fault", "faulty.pack", 1, "voidway-roads: faulty.pack:5:3: unknown road cell character 'q'"},
  };
  for (const Case& c : cases) {
    for (const std::string command : {"preview % sheet.png", "solve % --beam 5", "check %"}) {
      const std::string args = command.substr(0, command.find('%')) + c.pack + command.substr(command.find('%') + 1);
      SCOPED_TRACE(std::string(c.label) + ": " + args);
      const ToolRun r = run_tool(dir, args);
      EXPECT_EQ(r.exit_code, c.code);
      // check lists the faults themselves on standard output
      const bool listed = command == "check %" && c.code == 1;
      const std::vector<std::string> told = lines_of(listed ? r.out : r.err);
      ASSERT_FALSE(told.empty());
      EXPECT_EQ(told[0].rfind(listed ? c.told.substr(15) : c.told, 0), 0u) << told[0];
    }
  }
  // a wrong command line: what is wrong in one line, then the usage
  const std::pair<const char*, const char*> wrong[] = {
      {"", "no command given"},
      {"frob", "unknown command 'frob'"},
      {"check", "check takes FILE"},
      {"check a b", "check takes FILE, not 'b'"},
      {"solve", "solve takes FILE first"},
      {"solve x.pack --beam", "--beam needs a value"},
      {"solve x.pack --frobnicate 1", "solve has no option '--frobnicate'"},
      {"preview x.pack", "preview takes FILE OUT.png"},
      {"export more", "export takes nothing, not 'more'"},
  };
  for (const auto& [args, told] : wrong) {
    SCOPED_TRACE(args);
    const ToolRun r = run_tool(dir, args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, std::string("voidway-roads: ") + told + "\nusage: voidway-roads export\n" +
                         r.err.substr(r.err.find("       voidway-roads check")));
  }
}

TEST(RoadsTool, ARoadNotWonIsToldInRowsWithWhatLostIt) {
  const fs::path dir = session::fresh_dir("roads_tool_unsolved");
  struct Case {
    const char* label;
    int first, last;
    const char* row;
    const char* told;
  };
  const Case cases[] = {
      {"nothing under the start", 0, 0, "GY..YG",
       "lost.pack:5:3: road 1 'Only Road': no line wins: there is no slab under the ship at the start (row 0, columns "
       "2 "
       "and 3)"},
      // the furthest jump into the gap comes down two rows into it
      {"a gap too long", 80, 89, "......",
       "lost.pack:87:4: road 1 'Only Road': no line wins; the furthest got to row 82, column 3, where it fell into a "
       "gap"},
      {"burning slabs across", 80, 90, "RRRRRR",
       "lost.pack:87:4: road 1 'Only Road': no line wins; the furthest got to row 82, column 3, where it burnt on a "
       "light red slab"},
      {"a wall to the end", 80, 187, "######",
       "lost.pack:86:4: road 1 'Only Road': no line wins; the furthest got to row 81, column 3, where it landed on top "
       "of a block or tunnel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write_file(dir / "lost.pack", pack_with(c.first, c.last, c.row));
    const ToolRun r = run_tool(dir, "solve lost.pack --beam 20 -o out");
    EXPECT_EQ(r.exit_code, 1);
    std::vector<std::string> told;
    for (const std::string& l : lines_of(r.err)) {
      // progress counts the measured lines and names the last resort apart
      EXPECT_EQ(l.find("line 8 of 7"), std::string::npos) << l;
      if (l.rfind("road 1: ", 0) != 0) told.push_back(l);
    }
    EXPECT_EQ(told, std::vector<std::string>{c.told});
    EXPECT_FALSE(fs::exists(dir / "out" / "road_01.cmds"));
  }
  // jump power drained before a wall too high to jump: a crash into it
  std::vector<std::string> lines = one_road_lines();
  for (int r = 20; r <= 60; ++r) lines[static_cast<size_t>(4 + r)] = "DDDDDD";
  for (int r = 80; r <= 187; ++r) lines[static_cast<size_t>(4 + r)] = "######";
  write_file(dir / "lost.pack", joined(lines));
  const ToolRun front = run_tool(dir, "solve lost.pack --beam 20 -o out");
  EXPECT_EQ(front.exit_code, 1);
  EXPECT_NE(front.err.find(", where it hit the front of a block or tunnel\n"), std::string::npos) << front.err;
}
