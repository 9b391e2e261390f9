#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/roads/processes.h"
#include "tools/roads/tool_report.h"

namespace road_tools {
namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> stop_requested{0};
// The handlers write a byte here, so that a wait that began just before a
// signal still wakes: the classic self-pipe.
int wake_pipe[2] = {-1, -1};

void on_signal(int sig) {
  const int saved = errno;
  if (sig != SIGCHLD) {
    int none = 0;
    stop_requested.compare_exchange_strong(none, sig);
  }
  if (wake_pipe[1] >= 0) {
    const char b = 0;
    [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &b, 1);
  }
  errno = saved;
}

// Forks the tool. In the child the signals act as they do by default
// again, and the child goes with the tool, however the tool ends.
pid_t fork_child() {
  flush_stdout();
  std::fflush(stderr);
  const pid_t tool = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (int sig : STOP_SIGNALS) ::signal(sig, SIG_DFL);
  ::signal(SIGCHLD, SIG_DFL);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != tool) ::_exit(1);
  return 0;
}

}  // namespace

void catch_stop_signals() {
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a blocking call returns with EINTR
  for (int sig : STOP_SIGNALS) ::sigaction(sig, &sa, nullptr);
  sa.sa_flags = SA_NOCLDSTOP;
  ::sigaction(SIGCHLD, &sa, nullptr);
}

int stop_signal() { return stop_requested.load(); }

void stop_now() {
  const int sig = stop_signal() != 0 ? stop_signal() : SIGTERM;
  tell(std::string("stopped: ") + ::strsignal(sig));
  std::fflush(stdout);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  std::_Exit(128 + sig);
}

const char* const JOBS_HELP = "worker processes, 1 to 256; default: one a core";
const char* const STOP_HELP =
    "  Ctrl-C, SIGTERM and SIGHUP stop solve at once and remove what it made;\n"
    "  it ends by that signal.\n";

int usable_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return 1;
}

int program_cores() { return usable_cores(); }

pid_t start_worker(const std::function<int(int fd)>& body, int& read_fd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork_child();
  if (pid == 0) {
    ::close(fds[0]);
    // A signal that came before the line above is still seen here.
    if (stop_signal() != 0) ::_exit(128 + stop_signal());
    const int code = body(fds[1]);
    ::close(fds[1]);
    // _exit: what stdio holds is the tool's, never written twice
    ::_exit(code);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return -1;
  }
  read_fd = fds[0];
  return pid;
}

pid_t start_program(const std::vector<std::string>& argv, const std::string& dir, const std::string& output) {
  // A program named by a path is found from the tool's folder, not from
  // the one it runs in; a bare name is looked up on the PATH.
  std::vector<std::string> whole = argv;
  std::error_code ec;
  if (whole[0].find('/') != std::string::npos) whole[0] = std::filesystem::absolute(whole[0], ec).string();
  std::vector<char*> args;
  for (const std::string& a : whole) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork_child();
  if (pid == 0) {
    const int out = output.empty() ? ::open("/dev/null", O_WRONLY)
                                   : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || (!output.empty() && ::dup2(out, STDERR_FILENO) < 0) ||
        ::chdir(dir.c_str()) != 0)
      ::_exit(126);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

std::string program_beside(const char* argv0, const std::string& name) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
  const std::filesystem::path beside = (ec ? std::filesystem::path(argv0) : self).parent_path() / name;
  if (std::filesystem::exists(beside, ec)) return beside.string();
  return "";
}

pid_t wait_child(int& status) {
  for (;;) {
    if (stop_signal() != 0) return 0;
    const pid_t pid = ::waitpid(-1, &status, WNOHANG);
    if (pid > 0) return pid;
    if (pid < 0 && errno != EINTR) return -1;
    pollfd p{wake_pipe[0], POLLIN, 0};
    if (wake_pipe[0] < 0) {
      // no pipe to wake on: wait in the plain way
      const pid_t done = ::waitpid(-1, &status, 0);
      if (done > 0 || errno != EINTR) return done;
      continue;
    }
    ::poll(&p, 1, -1);
    char drain[64];
    while (::read(wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
}

int exit_code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int end_signal(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

bool write_all(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    at += static_cast<size_t>(w);
  }
  return true;
}

void close_unread(int fd) { ::close(fd); }

std::string read_all(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fd);
  return out;
}

void end_children(const std::vector<pid_t>& pids) {
  for (pid_t pid : pids) ::kill(pid, SIGKILL);
  // reaped here: what the system would do for a tool that has gone is left
  // undone in some containers
  for (pid_t pid : pids)
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

ScratchFolder::ScratchFolder(const std::string& parent) {
  std::string name = (parent.empty() ? std::string(".") : parent) + "/.voidway-roads-XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) return;
  // whole, since the programs run in it are started inside it
  std::error_code ec;
  path_ = std::filesystem::absolute(name, ec).string();
  if (ec) {
    ::rmdir(name.c_str());
    path_.clear();
  }
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // remove_all removes links, never what they point at
  std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::clear() const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace road_tools
