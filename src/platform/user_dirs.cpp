// The per-user folders follow the XDG base directory rules: a variable that
// is unset, empty or relative counts as absent and the default under $HOME
// is used.
#include "platform/user_dirs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/replay_session.h"

namespace platform {
namespace {

constexpr const char* HALL_FILE = "hiscores.zol";
constexpr const char* SETTINGS_FILE = "settings.conf";

std::string absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::string xdg_dir(const char* variable, const char* home_default) {
  std::string base = absolute_env(variable);
  if (base.empty()) {
    std::string home = absolute_env("HOME");
    if (home.empty()) return {};
    base = home + "/" + home_default;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/voidway";
}

bool regular_file_exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string user_data_dir() { return xdg_dir("XDG_DATA_HOME", ".local/share"); }

std::string user_config_dir() { return xdg_dir("XDG_CONFIG_HOME", ".config"); }

std::string hall_location(const Options& options, bool window) {
  if (options.hall_path != nullptr) {
    // A folder given with its slash holds the file under its usual name (a
    // pack's table then goes beside it, not into a file named "-pack").
    const std::string named = options.hall_path;
    return named.back() == '/' ? named + HALL_FILE : named;
  }
  if (!window || regular_file_exists(HALL_FILE)) return HALL_FILE;
  std::string dir = user_data_dir();
  // No home at all (a bare service account): the current directory it is.
  if (dir.empty()) return HALL_FILE;
  return dir + "/" + HALL_FILE;
}

std::string settings_location() {
  std::string dir = user_config_dir();
  return dir.empty() ? dir : dir + "/" + SETTINGS_FILE;
}

int file_make_folder(const char* name) {
  if (session_keeps_file_away(name)) return 0;
  std::string file = name;
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    std::string dir = file.substr(0, slash);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

}  // namespace platform
