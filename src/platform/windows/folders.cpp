// The player's folder on Windows: "Voidway" in the roaming application data
// (%APPDATA%), for the hall of fame, the settings and the screenshots alike.
#include <shlobj.h>
#include <windows.h>

#include "platform/config.h"
#include "platform/system.h"
#include "platform/windows/wide.h"

namespace platform {
namespace {

std::string app_data_dir() {
  wchar_t* path = nullptr;
  std::string dir;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
    dir = narrow(path) + "\\Voidway";
  CoTaskMemFree(path);
  return dir;
}

}  // namespace

std::string user_data_dir() { return app_data_dir(); }

std::string user_config_dir() { return app_data_dir(); }

// The known folders Downloads, Desktop and the profile, the first there.
std::string user_export_dir() {
  for (const KNOWNFOLDERID& id : {FOLDERID_Downloads, FOLDERID_Desktop, FOLDERID_Profile}) {
    wchar_t* path = nullptr;
    std::string dir;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) dir = narrow(path);
    CoTaskMemFree(path);
    const DWORD attributes = dir.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide_path(dir.c_str()).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return dir;
  }
  return {};
}

namespace {

constexpr FileSpec FILES[] = {
    {"hiscores.zol",
     "the hall of fame: in the current folder when it is there\n"
     "(and always with --headless), else in %APPDATA%\\Voidway,\n"
     "which F12 screenshots go to as well"},
    {"settings.conf",
     "the window, scaling, volume, music, device and the pause on\n"
     "focus loss, in %APPDATA%\\Voidway; options win"},
    {"replays/",
     "the window's replays of finished tours, in %APPDATA%\\Voidway:\n"
     "the last 50 and the first of each hall-of-fame row, within the\n"
     "size budget (--replays-budget)"},
};

}  // namespace

std::span<const FileSpec> file_table() { return FILES; }

}  // namespace platform
