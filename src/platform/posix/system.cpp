// The system services on POSIX systems (Linux, and the browser's emulation
// of one).
#include "platform/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

// Null until catch_quit_requests sets it; on_signal does nothing while it is null.
void (*g_quit)() = nullptr;

void on_signal(int) {
  if (g_quit != nullptr) g_quit();
}

}  // namespace

// Arguments are bytes already, and the terminal is the program's own.
void start_process(int*, char***) {}

bool error_output_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

std::FILE* open_file(const char* path, const char* mode) {
  // "e": close-on-exec, as every descriptor of the game is.
  std::string with_e = std::string(mode) + "e";
  return std::fopen(path, with_e.c_str());
}

std::FILE* open_regular_file(const char* path, int* error) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once instead of waiting. The
  // checks below ask the descriptor, not the path, so the file tested is the file read.
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    *error = errno != 0 ? errno : EIO;
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    *error = FILE_NOT_REGULAR;
    return nullptr;
  }
  // On success the stream owns the descriptor; on failure fdopen leaves it open, so it is closed
  // here once errno is saved.
  std::FILE* f = ::fdopen(fd, "r");
  if (f == nullptr) {
    *error = errno != 0 ? errno : EIO;
    ::close(fd);
  }
  return f;
}

bool regular_file_exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// lstat does not follow a link, so a dangling link counts as existing, while regular_file_exists
// answers false for it.
bool path_exists(const char* path) {
  struct stat st;
  return ::lstat(path, &st) == 0;
}

// Names come in the system's own order, unsorted; a folder that cannot be opened gives an empty
// list.
std::vector<std::string> folder_names(const char* folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder)) {
    while (const dirent* entry = ::readdir(dir))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

int probe_writable(const char* path) {
  int probe = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  bool made = false;
  // A missing file is created to learn whether the folder allows it. O_EXCL fails if something has
  // appeared there meanwhile, so `made` marks a file of this call's own making and the unlink
  // below removes no other.
  if (probe < 0 && errno == ENOENT) {
    probe = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    made = probe >= 0;
  }
  if (probe < 0) return errno != 0 ? errno : EIO;
  ::close(probe);
  if (made) ::unlink(path);
  return 0;
}

bool remove_file(const char* path) { return ::unlink(path) == 0; }

long long file_size(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

void catch_quit_requests(void (*quit)()) {
  // Set before the handlers are installed, or a signal in between would find null and be lost.
  g_quit = quit;
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  // A closed terminal ends the game as a closed window does.
  std::signal(SIGHUP, on_signal);
}

std::tm local_time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

double wall_clock_s() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  return static_cast<double>(wall.tv_sec) + static_cast<double>(wall.tv_nsec) / 1e9;
}

// The system counts the start in its clock ticks (usually 10 ms) since boot.
double process_age_ms() {
  std::FILE* f = std::fopen("/proc/self/stat", "re");
  if (f == nullptr) return -1;
  char buffer[1024];
  size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  buffer[n] = '\0';
  // Field 22, counted after the command name's closing parenthesis.
  const char* p = std::strrchr(buffer, ')');
  if (p == nullptr) return -1;
  unsigned long long start_ticks = 0;
  // The scan starts on the ')' that ends field 2; at the 20th space field becomes 22 and p moves
  // on to its first digit. The last ')' is used because a command name may itself hold spaces and
  // parentheses.
  int field = 2;
  for (; *p != '\0' && field < 22; ++p)
    if (*p == ' ') ++field;
  if (std::sscanf(p, "%llu", &start_ticks) != 1) return -1;
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  long hz = sysconf(_SC_CLK_TCK);
  if (hz <= 0) return -1;
  // At 100 ticks a second a start of 12345 is 123.45 s; at 123.95 s since boot the age is 500 ms.
  double now_s = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
  return (now_s - static_cast<double>(start_ticks) / static_cast<double>(hz)) * 1000.0;
}

void process_usage(double* cpu_s, double* peak_mb) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  *cpu_s = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  *peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace platform
