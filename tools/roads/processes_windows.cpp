// Windows cannot copy a running process, so a worker's body runs here in
// the tool, to its end, before start_worker returns; what it writes is kept
// in memory under its descriptor until the tool reads it, byte for byte
// what a pipe from a copy would have carried. Programs are real processes,
// started with CreateProcessW and waited for with the stop event beside
// them, so that Ctrl+C ends a wait at once.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/roads/processes.h"
#include "tools/roads/tool_report.h"

namespace road_tools {
namespace {

std::atomic<int> stop_requested{0};
// Set with the stop, so that a wait for programs wakes at once.
HANDLE stop_event = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
  int sig = SIGINT;
  if (event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
      event == CTRL_SHUTDOWN_EVENT)
    sig = SIGTERM;
  int none = 0;
  stop_requested.compare_exchange_strong(none, sig);
  if (stop_event != nullptr) SetEvent(stop_event);
  // A closed console ends the process once this returns: the tool gets a
  // little while to end its programs and remove its folder first.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(5000);
  return TRUE;
}

// Workers that have ended (all of them, at once) and are not yet waited
// for, with their exit codes; and what each wrote, by descriptor.
std::deque<std::pair<pid_t, int>> ended_workers;
std::map<int, std::string> worker_output;
int next_worker = 1;

// The programs started and not yet waited for.
std::map<pid_t, HANDLE> programs;

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::filesystem::path path_of(const std::string& utf8) { return std::filesystem::path(wide(utf8)); }

std::string utf8_of(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// One argument as the C runtime's command-line parser reads it back:
// quoted when it holds a space, a tab or a quote (or is empty), a quote
// escaped by a backslash, and the backslashes before a quote doubled.
void append_argument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    if (c == L'"')
      line.append(slashes * 2 + 1, L'\\');
    else
      line.append(slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(slashes * 2, L'\\');
  line += L'"';
}

}  // namespace

void catch_stop_signals() {
  if (stop_event == nullptr) stop_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

int stop_signal() { return stop_requested.load(); }

void stop_now() {
  const int sig = stop_signal() != 0 ? stop_signal() : SIGTERM;
  tell(std::string("stopped: ") + (sig == SIGINT ? "Interrupt" : "Terminated"));
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(128 + sig);
}

// Windows cannot copy a running process: the workers run one at a time.
const char* const JOBS_HELP = "accepted (1 to 256) and works as -j 1 on Windows";
const char* const STOP_HELP = "  Ctrl+C stops solve at once and removes what it made; it ends with 130.\n";

int usable_cores() { return 1; }
// Programs are processes of their own here too.
int program_cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

pid_t start_worker(const std::function<int(int fd)>& body, int& read_fd) {
  const int fd = next_worker++;
  worker_output[fd];
  const int code = stop_signal() != 0 ? 128 + stop_signal() : body(fd);
  ended_workers.emplace_back(static_cast<pid_t>(fd), code);
  read_fd = fd;
  return static_cast<pid_t>(fd);
}

pid_t start_program(const std::vector<std::string>& argv, const std::string& dir, const std::string& output) {
  // A program named by a path is found from the tool's folder, not from
  // the one it runs in; a bare name is looked up as Windows looks up a
  // command (the tool's own folder first, then the PATH).
  std::wstring program = wide(argv[0]);
  std::error_code ec;
  if (argv[0].find_first_of("/\\") != std::string::npos) {
    const std::filesystem::path whole = std::filesystem::absolute(path_of(argv[0]), ec);
    if (!ec) program = whole.wstring();
  }
  std::wstring line;
  append_argument(line, program);
  for (size_t i = 1; i < argv.size(); ++i) append_argument(line, wide(argv[i]));

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE null = output.empty() ? CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                             OPEN_EXISTING, 0, nullptr)
                               : CreateFileW(path_of(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = null;
  si.hStdError = output.empty() ? GetStdHandle(STD_ERROR_HANDLE) : null;
  PROCESS_INFORMATION pi{};
  const std::wstring folder = wide(dir);
  const BOOL started =
      null != INVALID_HANDLE_VALUE && CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                                     folder.empty() ? nullptr : folder.c_str(), &si, &pi);
  if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
  if (!started) {
    // as a program that is not there ends on POSIX
    const pid_t id = static_cast<pid_t>(next_worker++);
    ended_workers.emplace_back(id, 127);
    return id;
  }
  CloseHandle(pi.hThread);
  const pid_t id = static_cast<pid_t>(pi.dwProcessId);
  programs[id] = pi.hProcess;
  return id;
}

std::string program_beside(const char*, const std::string& name) {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return "";
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  const std::filesystem::path beside = std::filesystem::path(self).parent_path() / path_of(name + ".exe");
  std::error_code ec;
  // with forward slashes, which Windows takes as well, so that the
  // command the tool shows reads as written
  if (std::filesystem::exists(beside, ec)) {
    const std::u8string generic = beside.generic_u8string();
    return std::string(generic.begin(), generic.end());
  }
  return "";
}

pid_t wait_child(int& status) {
  if (stop_signal() != 0) return 0;
  if (!ended_workers.empty()) {
    const auto [id, code] = ended_workers.front();
    ended_workers.pop_front();
    status = code;
    return id;
  }
  if (programs.empty()) return -1;
  std::vector<HANDLE> handles;
  std::vector<pid_t> ids;
  for (const auto& [id, h] : programs) {
    handles.push_back(h);
    ids.push_back(id);
  }
  if (stop_event != nullptr) handles.push_back(stop_event);
  // MAXIMUM_WAIT_OBJECTS is far above the one program a tour runs at a time
  const DWORD got = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
  if (stop_signal() != 0) return 0;
  if (got < WAIT_OBJECT_0 || got >= WAIT_OBJECT_0 + ids.size()) return -1;
  const pid_t id = ids[got - WAIT_OBJECT_0];
  DWORD code = 0;
  GetExitCodeProcess(programs[id], &code);
  CloseHandle(programs[id]);
  programs.erase(id);
  status = static_cast<int>(code);
  return id;
}

int exit_code(int status) { return status >= 0 ? status : -1; }

// A program that crashed ends with an exception code, which reads as a
// negative status; there is no signal to name.
int end_signal(int status) { return status >= 0 ? 0 : SIGSEGV; }

bool write_all(int fd, const std::string& bytes) {
  const auto it = worker_output.find(fd);
  if (it == worker_output.end()) return false;
  it->second += bytes;
  return true;
}

std::string read_all(int fd) {
  std::string out;
  const auto it = worker_output.find(fd);
  if (it != worker_output.end()) {
    out = std::move(it->second);
    worker_output.erase(it);
  }
  return out;
}

void close_unread(int fd) { worker_output.erase(fd); }

void end_children(const std::vector<pid_t>& pids) {
  for (pid_t id : pids) {
    for (auto it = ended_workers.begin(); it != ended_workers.end();)
      it = it->first == id ? ended_workers.erase(it) : it + 1;
    const auto p = programs.find(id);
    if (p == programs.end()) continue;
    TerminateProcess(p->second, 1);
    WaitForSingleObject(p->second, INFINITE);
    CloseHandle(p->second);
    programs.erase(p);
  }
}

ScratchFolder::ScratchFolder(const std::string& parent) {
  const std::filesystem::path base = path_of(parent.empty() ? std::string(".") : parent);
  std::random_device seed;
  std::mt19937 pick(seed());
  static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".voidway-roads-";
    for (int i = 0; i < 6; ++i) name += LETTERS[pick() % (sizeof LETTERS - 1)];
    const std::filesystem::path folder = base / name;
    std::error_code ec;
    // false, with no error, when the name is taken: another try
    if (!std::filesystem::create_directory(folder, ec)) {
      if (ec) return;
      continue;
    }
    // whole, since the programs run in it are started inside it
    const std::filesystem::path whole = std::filesystem::absolute(folder, ec);
    if (ec) {
      std::filesystem::remove(folder, ec);
      return;
    }
    path_ = utf8_of(whole);
    return;
  }
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_of(path_), ec);
}

void ScratchFolder::clear() const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_of(path_), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace road_tools
