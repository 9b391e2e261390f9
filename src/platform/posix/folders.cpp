// The player's folders on POSIX systems follow the XDG base directory rules:
// a variable that is unset, empty or relative counts as absent and the
// default under $HOME is used.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/config.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/system_file.h"

namespace platform {
namespace {

std::string absolute_env(const char* name) {
  const char* value = std::getenv(name);
  // The one test on the first character covers a relative value and an empty one alike, as an
  // empty string begins with its terminator.
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

// Empty when neither the variable nor HOME holds an absolute path, so a caller has to check before
// adding a file name to it.
std::string xdg_dir(const char* variable, const char* home_default) {
  std::string base = absolute_env(variable);
  if (base.empty()) {
    std::string home = absolute_env("HOME");
    if (home.empty()) return {};
    base = home + "/" + home_default;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // HOME=/home/me with the variable unset gives /home/me/.local/share/voidway for the data folder;
  // XDG_DATA_HOME=/data// gives /data/voidway.
  return base + "/voidway";
}

}  // namespace

std::string user_data_dir() { return xdg_dir("XDG_DATA_HOME", ".local/share"); }

std::string user_config_dir() { return xdg_dir("XDG_CONFIG_HOME", ".config"); }

// The downloads folder as the desktop names it ($XDG_DOWNLOAD_DIR), else
// ~/Downloads or ~/Desktop, where they are folders.
std::string user_export_dir() {
  std::string home = absolute_env("HOME");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  struct stat st {};
  auto folder = [&st](const std::string& path) {
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  if (std::string named = absolute_env("XDG_DOWNLOAD_DIR"); folder(named)) return named;
  if (home.empty()) return {};
  for (const char* under : {"/Downloads", "/Desktop"})
    if (folder(home + under)) return home + under;
  return folder(home) ? home : std::string();
}

namespace {

constexpr FileSpec FILES[] = {
    {"hiscores.zol",
     "the hall of fame: in the current directory when it is there\n"
     "(and always with --headless), else in $XDG_DATA_HOME/voidway\n"
     "(~/.local/share/voidway), which F12 screenshots go to as well"},
    {"settings.conf",
     "the window, scaling, volume, music, device and the pause on\n"
     "focus loss, in $XDG_CONFIG_HOME/voidway (~/.config/voidway);\n"
     "options win"},
    {"replays/",
     "the window's replays of finished tours, in the data folder:\n"
     "the last 50 and the first of each hall-of-fame row, within the\n"
     "size budget (--replays-budget)"},
};

}  // namespace

std::span<const FileSpec> file_table() { return FILES; }

int system_make_folder(const char* name) {
  std::string file = name;
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    std::string dir = file.substr(0, slash);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

}  // namespace platform
