// The system's half of the one file (platform/posix/file.cpp,
// platform/windows/file.cpp): what the file functions of platform.h ask the
// system when no replay answers for it and the file is the player's to touch
// (platform/file_session.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace platform {

int system_read_exact(const char* name, uint8_t* buffer, size_t size);
FileStamp system_file_stamp(const char* name);
int system_write_atomic(const char* name, const uint8_t* buffer, size_t size);
int system_make_folder(const char* name);
void system_remove_stale_temps(const char* name);
int system_lock_folder(const char* name, int* lock);

}  // namespace platform
