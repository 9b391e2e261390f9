// The one file the game keeps. Reads take the whole size or fail, and never
// wait on a pipe or a device that happens to bear the name. Writes go to a
// temporary file in the file's own folder, are flushed to the disk and then
// renamed over the old file, so that a crash or kill at any moment leaves
// either the old or the new contents whole. The replacement has no rights the
// file itself does not give: a file the player may not write is not
// replaced, the new file keeps the old one's mode and (where it may) owner,
// and a symbolic link keeps pointing at a file that is brought up to date.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/system_file.h"

namespace platform {
namespace {

constexpr size_t PATH_BYTES = 4096;
// Links followed before giving up, as the system itself does.
constexpr int MAX_LINKS = 40;

bool copy_path(char (&out)[PATH_BYTES], const char* text) {
  size_t n = std::strlen(text);
  if (n >= PATH_BYTES) return false;
  std::memcpy(out, text, n + 1);
  return true;
}

// Length of the folder part of `path`, its last '/' included (0: no folder).
size_t folder_length(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

// The folder `path` lies in, "." for a bare name; returns the folder part's
// length, as folder_length does.
size_t folder_of(const char* path, char (&folder)[PATH_BYTES]) {
  const size_t n = folder_length(path);
  if (n == 0) {
    copy_path(folder, ".");
  } else {
    std::memcpy(folder, path, n);
    folder[n] = '\0';
  }
  return n;
}

// The name the contents live under: `path` with every symbolic link on its
// last component followed, whether the final file exists or not.
int resolve_links(const char* path, char (&out)[PATH_BYTES]) {
  if (!copy_path(out, path)) return ENAMETOOLONG;
  for (int hop = 0; hop < MAX_LINKS; ++hop) {
    char link[PATH_BYTES];
    ssize_t n = ::readlink(out, link, sizeof link - 1);
    if (n < 0) return 0;  // not a link (or not there): the name itself
    link[n] = '\0';
    if (link[0] == '/') {
      if (!copy_path(out, link)) return ENAMETOOLONG;
      continue;
    }
    // A relative link is read from the folder that holds it.
    size_t folder = folder_length(out);
    if (folder + static_cast<size_t>(n) >= PATH_BYTES) return ENAMETOOLONG;
    std::memcpy(out + folder, link, static_cast<size_t>(n) + 1);
  }
  return ELOOP;
}

int write_all(int fd, const uint8_t* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// The folder takes no new file but the file itself may be written: the new
// contents go over the old ones from the start and the rest is cut off, so a
// full disk leaves the old contents rather than an empty file.
int write_in_place(int fd, const uint8_t* buffer, size_t size) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
  int result = write_all(fd, buffer, size);
  if (result == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) result = errno;
  if (result == 0 && ::fsync(fd) != 0) result = errno;
  return result;
}

// Makes a rename durable: flushes the folder's entry list.
void sync_folder(const char* target) {
  char folder[PATH_BYTES];
  folder_of(target, folder);
  int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

int make_temp_name(const char* target, long pid, char (&out)[PATH_BYTES]) {
  int len = std::snprintf(out, sizeof out, "%s.%ld.tmp", target, pid);
  return len < 0 || static_cast<size_t>(len) >= sizeof out ? ENAMETOOLONG : 0;
}

}  // namespace

namespace {

// Opens a regular file for reading without blocking: a pipe or a device of
// that name must not hold the game. 0 with `*fd`, else the reason.
int open_regular(const char* name, int* fd) {
  *fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) return errno != 0 ? errno : EIO;
  struct stat st;
  int result = 0;
  if (::fstat(*fd, &st) != 0) {
    result = errno;
  } else if (!S_ISREG(st.st_mode)) {
    result = FILE_NOT_REGULAR;
  }
  if (result != 0) ::close(*fd);
  return result;
}

// Reads up to `size` bytes: 0 with `*done`, else the reason.
int read_up_to(int fd, uint8_t* buffer, size_t size, size_t* done) {
  *done = 0;
  while (*done < size) {
    ssize_t n = ::read(fd, buffer + *done, size - *done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    *done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

int system_read_exact(const char* name, uint8_t* buffer, size_t size) {
  int fd = -1;
  int result = open_regular(name, &fd);
  if (result != 0) return result;
  size_t done = 0;
  result = read_up_to(fd, buffer, size, &done);
  if (result == 0 && done < size) result = FILE_SHORT;
  ::close(fd);
  return result;
}

int file_read_whole(const char* name, uint8_t* buffer, size_t limit, size_t* size) {
  int fd = -1;
  int result = open_regular(name, &fd);
  if (result != 0) return result;
  result = read_up_to(fd, buffer, limit, size);
  // One byte more tells a file that holds more than the limit.
  uint8_t more;
  size_t extra = 0;
  if (result == 0 && *size == limit) result = read_up_to(fd, &more, 1, &extra);
  if (result == 0 && extra != 0) result = FILE_TOO_LARGE;
  ::close(fd);
  return result;
}

int system_write_atomic(const char* name, const uint8_t* buffer, size_t size) {
  char target[PATH_BYTES];
  int result = resolve_links(name, target);
  if (result != 0) return result;

  // The old file must be one the player may write, as a truncating open
  // would require; it is opened without waiting and without truncating.
  int old_fd = ::open(target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat old {};
  if (old_fd < 0) {
    if (errno != ENOENT) return errno;
  } else {
    if (::fstat(old_fd, &old) != 0) result = errno;
    if (result == 0 && !S_ISREG(old.st_mode)) result = FILE_NOT_REGULAR;
    if (result != 0) {
      ::close(old_fd);
      return result;
    }
  }

  char temp[PATH_BYTES];
  result = make_temp_name(target, static_cast<long>(::getpid()), temp);
  if (result != 0) {
    if (old_fd >= 0) ::close(old_fd);
    return result;
  }
  // A left-over of our own process id can only be ours; anything else of
  // that name (a link someone planted) is never written through.
  ::unlink(temp);
  int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    result = errno != 0 ? errno : EIO;
    if (old_fd < 0) return result;
    result = write_in_place(old_fd, buffer, size);
    ::close(old_fd);
    return result;
  }
  if (old_fd >= 0) {
    // The new file takes the old one's owner where the process may give it,
    // and its permission bits.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Only the owner we are: the mode below still applies.
      }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) result = errno;
    ::close(old_fd);
  }
  if (result == 0) result = write_all(fd, buffer, size);
  if (result == 0 && ::fsync(fd) != 0) result = errno;
  if (::close(fd) != 0 && result == 0) result = errno;
  if (result == 0 && ::rename(temp, target) != 0) result = errno;
  if (result != 0) {
    ::unlink(temp);
    return result;
  }
  sync_folder(target);
  return 0;
}

int file_write_new(const char* name, const uint8_t* buffer, size_t size) {
  char temp[PATH_BYTES];
  int result = make_temp_name(name, static_cast<long>(::getpid()), temp);
  if (result != 0) return result;
  ::unlink(temp);
  int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno != 0 ? errno : EIO;
  result = write_all(fd, buffer, size);
  if (result == 0 && ::fsync(fd) != 0) result = errno;
  if (::close(fd) != 0 && result == 0) result = errno;
  // A second name never replaces a file that has it, whoever made it in
  // the meantime. Where the file system has no second names, a rename after
  // a look leaves only the instant between the two.
  if (result == 0 && ::link(temp, name) != 0) {
    result = errno;
    if (result == EMLINK || result == EPERM || result == ENOSYS || result == EOPNOTSUPP) {
      struct stat st;
      if (::lstat(name, &st) == 0)
        result = EEXIST;
      else
        result = ::rename(temp, name) == 0 ? 0 : errno;
    }
  }
  ::unlink(temp);
  if (result == 0) sync_folder(name);
  return result;
}

int file_take_over(const char* old_name, const char* new_name) {
  // A second name first, which never replaces a file that has the new one,
  // then the old name goes.
  if (::link(old_name, new_name) != 0) return errno != 0 ? errno : EIO;
  ::unlink(old_name);
  return 0;
}

FileStamp system_file_stamp(const char* name) {
  struct stat st;
  FileStamp stamp;
  if (::stat(name, &st) != 0) return stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.modified_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.changed_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return stamp;
}

namespace {

// Takes the exclusive lock on `fd`, or closes it. A save holds the lock
// while it writes and flushes one small file, which a busy disk can make
// take a while; a holder that keeps it for seconds is stuck, and the game
// saves without it.
int hold_lock(int fd, int* lock) {
  constexpr int TRIES = 5000;
  constexpr long PAUSE_NS = 1000 * 1000;
  for (int attempt = 0;; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || attempt == TRIES) {
      ::close(fd);
      return error == EWOULDBLOCK ? FILE_LOCK_BUSY : error;
    }
    timespec pause{0, PAUSE_NS};
    ::nanosleep(&pause, nullptr);
  }
  *lock = fd;
  return 0;
}

}  // namespace

// The lock lives in "<file>.lock" beside the file the links lead to, so two
// games reaching one table by different names still share it. It is never
// removed: a game that removed it could part two others that each hold a
// lock on a different file of that name.
int local_file_lock(const char* name, int* lock) {
  char target[PATH_BYTES];
  int result = resolve_links(name, target);
  if (result != 0) return result;
  char lock_name[PATH_BYTES];
  int len = std::snprintf(lock_name, sizeof lock_name, "%s.lock", target);
  if (len < 0 || static_cast<size_t>(len) >= sizeof lock_name) return ENAMETOOLONG;
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(lock_name, O_RDWR | O_CREAT | flags, 0644);
  // A folder that takes no new file may still hold a lock file made before;
  // if not, the save can only rewrite the file in place, so the file itself
  // is what is locked. Without the file either there is nothing to share.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ENOENT)) {
    fd = ::open(lock_name, O_RDONLY | flags);
    if (fd < 0) fd = ::open(target, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      *lock = -1;
      return 0;
    }
  }
  if (fd < 0) return errno != 0 ? errno : EIO;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    result = errno;
  } else if (!S_ISREG(st.st_mode)) {
    result = FILE_NOT_REGULAR;
  }
  if (result != 0) {
    ::close(fd);
    return result;
  }
  return hold_lock(fd, lock);
}

int system_lock_folder(const char* name, int* lock) {
  char target[PATH_BYTES];
  int result = resolve_links(name, target);
  if (result != 0) return result;
  char folder[PATH_BYTES];
  folder_of(target, folder);
  // Nobody can plant anything in the folder's own place, and a folder is
  // opened for reading whatever its rights to write.
  int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno != 0 ? errno : EIO;
  return hold_lock(fd, lock);
}

void local_file_unlock(int lock) {
  if (lock >= 0) ::close(lock);  // closing gives the lock up
}

void file_unlock_folder(int lock) { local_file_unlock(lock); }

void system_remove_stale_temps(const char* name) {
  char target[PATH_BYTES];
  if (resolve_links(name, target) != 0) return;
  char dir_name[PATH_BYTES];
  const size_t folder = folder_of(target, dir_name);
  const char* base = target + folder;
  size_t base_len = std::strlen(base);
  DIR* dir = ::opendir(dir_name);
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    // "<name>.<pid>.tmp" of a process that is gone: a save it never finished.
    const char* e = entry->d_name;
    if (std::strncmp(e, base, base_len) != 0 || e[base_len] != '.') continue;
    const char* digits = e + base_len + 1;
    char* end = nullptr;
    if (*digits < '1' || *digits > '9') continue;
    long pid = std::strtol(digits, &end, 10);
    if (std::strcmp(end, ".tmp") != 0 || pid <= 0 || pid > 0x7fffffffL) continue;
    if (pid == static_cast<long>(::getpid())) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), e, 0);
  }
  ::closedir(dir);
}

}  // namespace platform
