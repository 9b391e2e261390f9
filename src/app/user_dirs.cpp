// Where the game's files live; the folders themselves are the system's
// (platform/posix/folders.cpp, platform/windows/folders.cpp).
#include "app/user_dirs.h"

#include "platform/system.h"

namespace platform {
namespace {

constexpr const char* HALL_FILE = "hiscores.zol";
constexpr const char* SETTINGS_FILE = "settings.conf";

}  // namespace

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

}  // namespace platform
