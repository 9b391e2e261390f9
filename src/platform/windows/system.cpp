// The system services on Windows. The game is a window program (no console
// window of its own when started from Explorer); started from a console, its
// messages go to that console.
#include "platform/system.h"

// windows.h first: the other system headers take its types.
// clang-format off
#include <windows.h>
// clang-format on
#include <fcntl.h>
#include <io.h>
#include <psapi.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace platform {
namespace {

void (*g_quit)() = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
  if (g_quit != nullptr) g_quit();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // A closed console, a log-off or a shut-down ends the process as soon as
  // this returns: it waits instead, while the game saves and leaves, until
  // main returns and the process ends (or the system's grace time is over).
  Sleep(INFINITE);
  return TRUE;
}

double filetime_s(const FILETIME& t) {
  ULARGE_INTEGER v;
  v.LowPart = t.dwLowDateTime;
  v.HighPart = t.dwHighDateTime;
  return static_cast<double>(v.QuadPart) / 1e7;  // 100 ns units
}

// A standard stream that goes nowhere (a window program's) is connected to
// the console the program was started from.
void attach_parent_console() {
  auto unconnected = [](DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  bool out = unconnected(STD_OUTPUT_HANDLE), err = unconnected(STD_ERROR_HANDLE);
  if ((out || err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (out) std::freopen("CONOUT$", "w", stdout);
    if (err) std::freopen("CONOUT$", "w", stderr);
  }
  // Bytes as the game writes them: a trace or a message piped to a file is
  // the same file as on any other system.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace

void start_process(int* argc, char*** argv) {
  attach_parent_console();
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (wide == nullptr) return;
  for (int i = 0; i < n; ++i) args.push_back(narrow(wide[i]));
  LocalFree(wide);
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = n;
  *argv = pointers.data();
}

bool error_output_is_terminal() { return _isatty(_fileno(stderr)) != 0; }

std::FILE* open_file(const char* path, const char* mode) {
  // Always binary: the bytes written are the bytes on every system.
  std::string m = mode;
  if (m.find('b') == std::string::npos) m += 'b';
  return _wfopen(wide_path(path).c_str(), widen(m.c_str()).c_str());
}

std::FILE* open_regular_file(const char* path, int* error) {
  const std::wstring name = wide_path(path);
  DWORD a = GetFileAttributesW(name.c_str());
  if (a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    *error = FILE_NOT_REGULAR;
    return nullptr;
  }
  std::FILE* f = _wfopen(name.c_str(), L"rb");
  if (f == nullptr) {
    *error = errno != 0 ? errno : EIO;
    return nullptr;
  }
  // A device (NUL, CON) or a pipe opens like a file.
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
    std::fclose(f);
    *error = FILE_NOT_REGULAR;
    return nullptr;
  }
  return f;
}

bool regular_file_exists(const char* path) {
  DWORD a = GetFileAttributesW(wide_path(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool path_exists(const char* path) { return GetFileAttributesW(wide_path(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> folder_names(const char* folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((wide_path(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0)
      names.push_back(narrow(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

int probe_writable(const char* path) {
  const std::wstring name = wide_path(path);
  HANDLE probe = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool made = false;
  if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
    probe = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    made = probe != INVALID_HANDLE_VALUE;
  }
  if (probe == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    return error == ERROR_PATH_NOT_FOUND ? ENOENT : error == ERROR_ACCESS_DENIED ? EACCES : EIO;
  }
  CloseHandle(probe);
  if (made) DeleteFileW(name.c_str());
  return 0;
}

bool remove_file(const char* path) { return DeleteFileW(wide_path(path).c_str()) != 0; }

long long file_size(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide_path(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void catch_quit_requests(void (*quit)()) {
  g_quit = quit;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

std::tm local_time(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

double wall_clock_s() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return filetime_s(now) - 11644473600.0;  // from 1601 to 1970
}

double process_age_ms() {
  FILETIME created, exited, kernel, user, now;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  GetSystemTimePreciseAsFileTime(&now);
  return (filetime_s(now) - filetime_s(created)) * 1000.0;
}

void process_usage(double* cpu_s, double* peak_mb) {
  FILETIME created, exited, kernel, user;
  *cpu_s = 0;
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
    *cpu_s = filetime_s(kernel) + filetime_s(user);
  PROCESS_MEMORY_COUNTERS memory{};
  *peak_mb = 0;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
    *peak_mb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

}  // namespace platform
