// The player's own folders and where the game's files live in them.
//
// The hall of fame: the headless harness keeps "hiscores.zol" in the current
// directory, as tests and scripted sessions expect. The window build uses a
// "hiscores.zol" that is already in the current directory (tables kept from
// before stay where they are), else the one in the data folder. --hall names
// the file outright.
//
// The folders are the system's (user_data_dir and user_config_dir in
// platform/system.h): the XDG folders on POSIX systems, %APPDATA%\Voidway
// on Windows.
#pragma once

#include <string>

#include "platform/config.h"

namespace platform {

// Where the hall of fame is read and saved, by the rules above. `window` is
// true for the window build.
std::string hall_location(const Options& options, bool window);

// The settings file of the window build (empty when there is no config
// folder).
std::string settings_location();

}  // namespace platform
