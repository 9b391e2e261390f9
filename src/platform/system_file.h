// The system's half of the one file (platform/posix/file.cpp,
// platform/windows/file.cpp): what file_read_exact and file_stamp ask the
// system when no replay answers for it (platform/file_session.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace platform {

int system_read_exact(const char* name, uint8_t* buffer, size_t size);
FileStamp system_file_stamp(const char* name);

}  // namespace platform
