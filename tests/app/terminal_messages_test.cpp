// Every message that shows a name the program was given shows it made safe
// for the terminal: a file name or an argument with escape sequences, a
// carriage return or bytes of no character reaches the terminal as \xNN,
// whichever message it is in. And what was written on standard output must
// have reached it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Ran {
  int code = -1;
  std::string out, err;
};

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program with these arguments as they are (no shell between), in `dir`,
// its standard output going to `out_path`.
Ran run(const fs::path& dir, const std::vector<std::string>& args, const char* out_path = "out.txt") {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(120);
    int out = ::open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("HOME", dir.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<char*> argv{const_cast<char*>(VOIDWAY_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VOIDWAY_EXE, argv.data());
    _exit(121);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Ran r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (std::string(out_path) == "out.txt") r.out = read_all(dir / "out.txt");
  r.err = read_all(dir / "err.txt");
  return r;
}

// Printable ASCII and line feeds only.
bool safe(const std::string& text) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\n') || b > 0x7e) return false;
  }
  return true;
}

TEST(TerminalMessages, EveryNameGivenIsShownEscaped) {
  const fs::path dir = fs::temp_directory_path() / ("voidway_terminal_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Sets the terminal's title, clears it and goes back to the line's start.
  const std::string hostile =
      "x\x1b]0;owned\x07\x1b[2J\r\x9b"
      "1mend";
  const std::string shown = "x\\x1b]0;owned\\x07\\x1b[2J\\r\\x9b1mend";
  const std::string missing = "gone-" + hostile;
  const std::string folder = "folder-" + hostile;
  const std::string bad_keys = "keys-" + hostile;
  const std::string replay = "replay-" + hostile + ".replay";
  fs::create_directory(dir / folder);
  std::ofstream(dir / bad_keys) << "10 zz\n";
  // A replay of a short session, under the hostile name.
  const std::string keys = std::string(VOIDWAY_TEST_DATA) + "/sessions/esc_in_run.keys";
  ASSERT_EQ(run(dir, {"--headless", "--keys", keys, "--replays", "kept"}).code, 0);
  for (const auto& e : fs::directory_iterator(dir / "kept")) fs::copy_file(e.path(), dir / replay);
  ASSERT_TRUE(fs::exists(dir / replay));

  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"--verify of a missing file", {"--verify", missing}, 2},
      {"--verify of a folder", {"--verify", folder}, 2},
      {"--verify's verdict", {"--verify", replay}, 0},
      {"--watch of a missing file", {"--watch", missing}, 2},
      {"--keys of a missing file", {"--headless", "--keys", missing}, 2},
      {"--keys of a folder", {"--headless", "--keys", folder}, 2},
      {"--keys with a bad line", {"--headless", "--keys", bad_keys}, 2},
      {"--trace that cannot be made", {"--headless", "--trace", missing + "/t.trace"}, 2},
      {"--audio that cannot be made", {"--headless", "--audio", missing + "/a.wav"}, 2},
      {"--shot that cannot be made", {"--headless", "--shot", "10:" + missing + "/a.png"}, 2},
      {"--roads of a missing pack", {"--headless", "--roads", missing}, 2},
      {"an unknown option", {"--" + hostile}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ran r = run(dir, c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_TRUE(safe(r.out)) << r.out;
    EXPECT_TRUE(safe(r.err)) << r.err;
    if (c.code != 0) EXPECT_NE(r.err.find(shown), std::string::npos) << r.err;
  }
  const Ran verdict = run(dir, {"--verify", replay});
  EXPECT_NE(verdict.out.find("replay-" + shown + ".replay: score "), std::string::npos) << verdict.out;

  // A shot that cannot be written says the true reason.
  const Ran device = run(dir, {"--headless", "--stop-at", "20", "--shot", "10:/dev/full"});
  EXPECT_EQ(device.code, 2);
  EXPECT_NE(device.err.find("--shot /dev/full: cannot write: not a regular file"), std::string::npos) << device.err;

  // Output that never reached standard output is no success.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--version"}, {"--verify", replay}}) {
    SCOPED_TRACE(args[0]);
    const Ran full = run(dir, args, "/dev/full");
    EXPECT_EQ(full.code, 2);
    EXPECT_NE(full.err.find("cannot write to standard output"), std::string::npos) << full.err;
  }
  fs::remove_all(dir);
}

}  // namespace
