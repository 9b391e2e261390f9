// The one file the game keeps. Reads take the whole size or fail; writes go to
// a temporary file in the same directory, are flushed to the disk and then
// renamed over the old file, so that a crash or kill at any moment leaves
// either the old or the new contents whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform {

int file_read_exact(const char* name, uint8_t* buffer, size_t size) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno != 0 ? errno : EIO;
  struct stat st;
  int result = 0;
  if (::fstat(fd, &st) != 0) {
    result = errno;
  } else if (!S_ISREG(st.st_mode)) {
    result = EISDIR;
  } else {
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::read(fd, buffer + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (done < size) result = EIO;
  }
  ::close(fd);
  return result;
}

int file_write_atomic(const char* name, const uint8_t* buffer, size_t size) {
  char temp[4096];
  int len = std::snprintf(temp, sizeof temp, "%s.%ld.tmp", name, static_cast<long>(::getpid()));
  if (len < 0 || static_cast<size_t>(len) >= sizeof temp) return ENAMETOOLONG;
  int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno != 0 ? errno : EIO;
  int result = 0;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      result = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (result == 0 && ::fsync(fd) != 0) result = errno;
  if (::close(fd) != 0 && result == 0) result = errno;
  if (result == 0 && ::rename(temp, name) != 0) result = errno;
  if (result != 0) {
    ::unlink(temp);
    return result;
  }
  // Make the rename itself durable: flush the directory entry.
  int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace platform
