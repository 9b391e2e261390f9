// Where the game's files live; the folders themselves are the system's
// (platform/posix/folders.cpp, platform/windows/folders.cpp).
#include "platform/user_dirs.h"

#include "platform/system.h"

namespace platform {
namespace {

constexpr const char* HALL_FILE = "hiscores.zol";
constexpr const char* SETTINGS_FILE = "settings.conf";

}  // namespace

std::string hall_location(const Options& options, bool window) {
  if (options.hall_path != nullptr) return options.hall_path;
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
