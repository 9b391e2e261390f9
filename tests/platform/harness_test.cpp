// The headless harness as a user of the program sees it: options, exit codes,
// key scripts, traces and shots.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/png_file.h"

namespace {

// What a finished run left: its exit code, or -1 if it could not be started or did not exit
// normally, and its standard output and error mixed in one text.
struct Result {
  int code;
  std::string out;
};

Result run_game(const std::string& args) {
  // The shell splits args at spaces, so paths put into it must not contain any. Joining standard
  // error to the pipe lets the tests look for messages and help in one place.
  std::string command = std::string(VOIDWAY_EXE) + " " + args + " 2>&1";
  Result r{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // Only after the pipe is read to its end: a program with much to say would otherwise block on a
  // full pipe or lose its reader. pclose waits for the exit and returns a wait status, which the
  // macros below unpack.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A file that cannot be opened gives an empty string and no error, so callers also look for text
// they expect.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// TempDir ends with a separator, so the name can be appended directly.
std::string temp_path(const std::string& name) { return ::testing::TempDir() + "voidway_harness_" + name; }

TEST(Harness, WithoutTheAdapterTheMessageAndExitCodeOne) {
  Result r = run_game("--headless --no-adapter");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "\n\aThis game requires EGA/VGA graphics card with at least 128K memory\n\n");
}

TEST(Harness, StopAtEndsWithCodeZeroAndTracesAreRepeatable) {
  std::string a = temp_path("a.trace"), b = temp_path("b.trace");
  ASSERT_EQ(run_game("--headless --stop-at 2000 --trace " + a).code, 0);
  ASSERT_EQ(run_game("--headless --stop-at 2000 --trace " + b).code, 0);
  std::string ta = slurp(a);
  EXPECT_EQ(ta, slurp(b));
  // Two unreadable traces would compare equal as empty strings; finding the exit line rules that
  // out.
  EXPECT_NE(ta.find("exit tick=2000 code=0 reason=\"stop-at\""), std::string::npos) << ta;
}

TEST(Harness, EscInTheAttractModeQuitsInOrder) {
  std::string keys = temp_path("quit.keys"), trace = temp_path("quit.trace");
  std::ofstream(keys) << "# any key ends the credits, Esc quits from the title\n"
                         "100 39 b9\n"
                         "\n"
                         "1500 01\n";
  // The script's last key comes at tick 1500, far before the stop at 100000, so the reason "quit"
  // in the trace can only come from the key.
  Result r = run_game("--headless --stop-at 100000 --keys " + keys + " --trace " + trace);
  EXPECT_EQ(r.code, 0);
  std::string t = slurp(trace);
  EXPECT_NE(t.find("reason=\"quit\""), std::string::npos) << t;
  EXPECT_NE(t.find("tune tick="), std::string::npos) << "the music starts after the credits";
}

TEST(Harness, ShotsAreIndexedColourPages) {
  std::string shot = temp_path("shot.png");
  // A picture left by an earlier run could otherwise pass for this one.
  std::remove(shot.c_str());
  ASSERT_EQ(run_game("--headless --stop-at 50 --shot 10:" + shot).code, 0);
  static uint8_t pixels[320 * 200];
  EXPECT_TRUE(platform::read_indexed_png(shot.c_str(), pixels, 320, 200));
  // Each byte is a palette index, and sixteen colours leave 0 to 15.
  for (uint8_t p : pixels) ASSERT_LT(p, 16);
}

TEST(Harness, BadCommandLinesAndScriptsAreRefused) {
  std::string keys = temp_path("bad.keys");
  std::ofstream(keys) << "10 zz\n";
  for (const std::string& args :
       {std::string("--headless --stop-at x"), std::string("--headless --shot 5"), std::string("--bogus"),
        "--headless --keys " + keys, std::string("--headless --keys /nonexistent/k")}) {
    Result r = run_game(args);
    // Code 2 marks a refused command line or script, apart from 1 for the missing adapter and 0
    // for an orderly end.
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    EXPECT_NE(r.out.find("voidway:"), std::string::npos) << args;
  }
  // Opening the file again empties it, so the bad byte is gone and only the falling ticks can
  // cause the refusal.
  std::ofstream(keys) << "20 39\n10 b9\n";  // ticks must not decrease
  EXPECT_EQ(run_game("--headless --keys " + keys).code, 2);
}

TEST(Harness, TerminationTakesTheOrderlyQuitPath) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    std::string trace = temp_path("signal.trace");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Started directly and not through run_game, so pid is the game itself and not a shell.
      // Without --stop-at, the signal is what has to end the run.
      execl(VOIDWAY_EXE, VOIDWAY_EXE, "--headless", "--trace", trace.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit leaves without running the test program's own exit
      // handlers in the copy, and 127 then fails the exit code check below.
      _exit(127);
    }
    // Time for the program to start and take over the signals; one that came earlier would kill it
    // by default.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False for a process killed by the signal, true only if it exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string t = slurp(trace);
    // On failure the last 300 characters are shown; the size test keeps the subtraction from
    // wrapping on a shorter trace.
    EXPECT_NE(t.find("code=0 reason=\"quit\""), std::string::npos) << t.substr(t.size() > 300 ? t.size() - 300 : 0);
  }
}

// An output the harness cannot write is a failed run: exit code 2 and one
// line that says which, whether it is found before the run or during it.
TEST(Harness, OutputsThatCannotBeWrittenEndWithCodeTwo) {
  // /dev/full can be opened but fails writes as a full disk does, so the error shows up only on
  // writing, while the missing folder already fails on opening.
  const std::string cases[] = {
      "--audio /dev/full",       "--trace /dev/full", "--shot 10:/dev/full", "--shot 10:/nonexistent/folder/a.png",
      "--shot 100000:/dev/full",  // due after the end: taken at the end
  };
  for (const std::string& args : cases) {
    Result r = run_game("--headless --stop-at 3000 " + args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    EXPECT_EQ(r.out.rfind("voidway: ", 0), 0u) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
}

TEST(Harness, HelpListsTheHarnessOptions) {
  Result r = run_game("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* option : {"--headless", "--keys", "--stop-at", "--shot", "--trace", "--audio", "--no-adapter"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  // The README shows the same text: --help is its one source. It names the
  // documents where this build installs them; the README shows the package's.
  std::string help = r.out;
  // Cuts 10 characters, the length of "/README.md", which leaves the folder without a closing
  // slash.
  const std::string doc_dir = std::string(VOIDWAY_DOC_README).substr(0, std::strlen(VOIDWAY_DOC_README) - 10);
  for (size_t at; (at = help.find(doc_dir + "/")) != std::string::npos;)
    help.replace(at, doc_dir.size(), "/usr/share/doc/voidway");
  std::string readme = slurp(std::string(VOIDWAY_TEST_DATA) + "/../README.md");
  // The fences belong to the search, so the block must hold the help text and nothing else.
  EXPECT_NE(readme.find("```\n" + help + "```\n"), std::string::npos) << "README's command line differs from --help";
}

TEST(Harness, TheManualPageListsEveryOptionOfHelp) {
  Result r = run_game("--help");
  std::string page = slurp(VOIDWAY_MANPAGE);
  ASSERT_FALSE(page.empty());
  // Every "  --name" entry of --help is a .TP entry of the page, in order.
  size_t at = 0, listed = 0;
  // pos stands on the line break, so the name begins at pos + 3, past the two spaces, and runs to
  // the next space or line end.
  for (size_t pos = r.out.find("\n  --"); pos != std::string::npos; pos = r.out.find("\n  --", pos + 1)) {
    size_t end = r.out.find_first_of(" \n", pos + 3);
    std::string name = r.out.substr(pos + 3, end - pos - 3);
    std::string roff = ".TP\n\\fB";
    // The page writes each hyphen as a backslash and a hyphen, so "--stop-at" is looked for as
    // "\-\-stop\-at".
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    // Searching on from the last entry found is what enforces the order. After a miss the position
    // stays, so one missing entry does not fail those after it.
    std::string::size_type found = page.find(roff, at);
    EXPECT_NE(found, std::string::npos) << name << " is missing from the manual page (or out of order)";
    if (found != std::string::npos) at = found;
    ++listed;
  }
  // Without this, a changed help layout would leave the loop with nothing to check and the test
  // would pass.
  EXPECT_GT(listed, 10u) << "the --help entries were not found";
  EXPECT_NE(page.find("hiscores.zol"), std::string::npos);
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder of the template is left";
}

}  // namespace
