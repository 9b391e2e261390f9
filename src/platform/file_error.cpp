// The one file's failures in words, the same on every system (the systems'
// own reasons come as error numbers).
#include <cstring>

#include "platform/platform.h"

namespace platform {

const char* file_error_text(int error) {
  if (error == FILE_NOT_REGULAR) return "not a regular file";
  if (error == FILE_SHORT) return "shorter than a whole table";
  if (error == FILE_TOO_LARGE) return "too large";
  if (error == FILE_LOCK_BUSY) return "another game has held its lock for seconds";
  return std::strerror(error);
}

}  // namespace platform
