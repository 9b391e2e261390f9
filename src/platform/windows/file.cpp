// The one file the game keeps, on Windows. The rules are those of every
// system: reads take the whole size or fail and never open a device or a
// pipe that bears the name; writes go to a temporary file in the file's own
// folder, are flushed to the disk and then put in the old file's place in
// one step (ReplaceFileW, which keeps the old file's attributes and access
// rights), so a crash at any moment leaves the old or the new contents whole.
// A file the player may not write (its read-only attribute, or its rights)
// is never replaced; a link keeps pointing at a file brought up to date.

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/system_file.h"
#include "platform/windows/wide.h"

namespace platform {
namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The system's reasons as the error numbers the callers know.
int error_number(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    default: return EIO;
  }
}

int last_error() { return error_number(GetLastError()); }

// A file of the disk, not a folder, device or pipe: 0, or the reason.
int check_regular(HANDLE file) {
  if (GetFileType(file) != FILE_TYPE_DISK) return FILE_NOT_REGULAR;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return last_error();
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FILE_NOT_REGULAR : 0;
}

// Folders are refused before an open, which would fail with no clear reason.
bool is_folder(const std::wstring& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int write_all(HANDLE file, const uint8_t* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    DWORD chunk = size - done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size - done);
    DWORD n = 0;
    if (!WriteFile(file, buffer + done, chunk, &n, nullptr)) return last_error();
    if (n == 0) return ENOSPC;
    done += n;
  }
  return 0;
}

// The folder takes no new file but the file itself may be written: the new
// contents go over the old ones from the start and the rest is cut off.
int write_in_place(HANDLE file, const uint8_t* buffer, size_t size) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return last_error();
  int result = write_all(file, buffer, size);
  if (result == 0 && !SetEndOfFile(file)) result = last_error();
  if (result == 0 && !FlushFileBuffers(file)) result = last_error();
  return result;
}

// The name the contents live under, through any link on the way.
std::wstring final_path(HANDLE file, const std::wstring& fallback) {
  DWORD n = GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
  if (n == 0) return fallback;
  std::wstring out(n, L'\0');
  n = GetFinalPathNameByHandleW(file, out.data(), n, FILE_NAME_NORMALIZED);
  if (n == 0) return fallback;
  out.resize(n);
  return out;
}

std::wstring temp_name(const std::wstring& target, DWORD pid) { return target + L"." + std::to_wstring(pid) + L".tmp"; }

std::wstring folder_of(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool process_running(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to ask
  DWORD code = 0;
  bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

// The lock is a byte far beyond any table's end, so that the lock (which
// Windows enforces on reads and writes of the bytes it covers) never stands
// in the way of the file's own contents.
constexpr uint64_t LOCK_OFFSET = 1ULL << 62;

// Locks held: the numbers handed out are places in this table. Only the
// game's thread saves.
HANDLE g_locks[8] = {};

int64_t filetime_ns(const LARGE_INTEGER& t) { return t.QuadPart * 100; }

}  // namespace

namespace {

// Opens a regular file for reading: a device or a pipe of that name is
// refused. 0 with `*file`, else the reason.
int open_regular(const char* name, HANDLE* file) {
  std::wstring path = wide_path(name);
  if (is_folder(path)) return FILE_NOT_REGULAR;
  *file = CreateFileW(path.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (*file == INVALID_HANDLE_VALUE) return last_error();
  int result = check_regular(*file);
  if (result != 0) CloseHandle(*file);
  return result;
}

// Reads up to `size` bytes: 0 with `*done`, else the reason.
int read_up_to(HANDLE file, uint8_t* buffer, size_t size, size_t* done) {
  *done = 0;
  while (*done < size) {
    DWORD chunk = size - *done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size - *done);
    DWORD n = 0;
    if (!ReadFile(file, buffer + *done, chunk, &n, nullptr)) return last_error();
    if (n == 0) break;
    *done += n;
  }
  return 0;
}

}  // namespace

int system_read_exact(const char* name, uint8_t* buffer, size_t size) {
  HANDLE file = nullptr;
  int result = open_regular(name, &file);
  if (result != 0) return result;
  size_t done = 0;
  result = read_up_to(file, buffer, size, &done);
  if (result == 0 && done < size) result = FILE_SHORT;
  CloseHandle(file);
  return result;
}

namespace {}  // namespace

int file_read_whole(const char* name, uint8_t* buffer, size_t limit, size_t* size) {
  HANDLE file = nullptr;
  int result = open_regular(name, &file);
  if (result != 0) return result;
  result = read_up_to(file, buffer, limit, size);
  // One byte more tells a file that holds more than the limit.
  uint8_t more;
  size_t extra = 0;
  if (result == 0 && *size == limit) result = read_up_to(file, &more, 1, &extra);
  if (result == 0 && extra != 0) result = FILE_TOO_LARGE;
  CloseHandle(file);
  return result;
}

int file_take_over(const char* old_name, const char* new_name) {
  // A move that never replaces a file that has the new name already.
  if (!MoveFileExW(wide_path(old_name).c_str(), wide_path(new_name).c_str(), MOVEFILE_WRITE_THROUGH))
    return last_error();
  return 0;
}

int file_write_new(const char* name, const uint8_t* buffer, size_t size) {
  const std::wstring target = wide_path(name);
  std::wstring temp = temp_name(target, GetCurrentProcessId());
  DeleteFileW(temp.c_str());
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  int result = write_all(file, buffer, size);
  if (result == 0 && !FlushFileBuffers(file)) result = last_error();
  if (!CloseHandle(file) && result == 0) result = last_error();
  // A move without MOVEFILE_REPLACE_EXISTING never replaces a file of that name.
  if (result == 0 && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) result = last_error();
  if (result != 0) DeleteFileW(temp.c_str());
  return result;
}

int system_write_atomic(const char* name, const uint8_t* buffer, size_t size) {
  std::wstring target = wide_path(name);
  if (is_folder(target)) return FILE_NOT_REGULAR;
  // The old file must be one the player may write (no read-only attribute,
  // rights to write it): opened for writing, without changing it.
  HANDLE old =
      CreateFileW(target.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (old == INVALID_HANDLE_VALUE) {
    int error = last_error();
    if (error != ENOENT) return error;
  } else {
    int result = check_regular(old);
    // Windows refuses to write a read-only file to any program; one that can
    // open it all the same (an administrator's, under another system's
    // rules) keeps to that too.
    BY_HANDLE_FILE_INFORMATION info;
    if (result == 0 && GetFileInformationByHandle(old, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
      result = EACCES;
    if (result != 0) {
      CloseHandle(old);
      return result;
    }
    target = final_path(old, target);
  }

  // A left-over of our own process id can only be ours.
  std::wstring temp = temp_name(target, GetCurrentProcessId());
  DeleteFileW(temp.c_str());
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    int result = last_error();
    if (old == INVALID_HANDLE_VALUE) return result;
    result = write_in_place(old, buffer, size);
    CloseHandle(old);
    return result;
  }
  int result = write_all(file, buffer, size);
  if (result == 0 && !FlushFileBuffers(file)) result = last_error();
  if (!CloseHandle(file) && result == 0) result = last_error();
  if (old != INVALID_HANDLE_VALUE) CloseHandle(old);
  if (result == 0) {
    // ReplaceFileW keeps what the old file had (attributes, rights, its
    // creation time); where the file system cannot, a plain move replaces it.
    bool replaced = old != INVALID_HANDLE_VALUE && ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!replaced && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      result = last_error();
  }
  if (result != 0) DeleteFileW(temp.c_str());
  return result;
}

int system_make_folder(const char* name) {
  std::wstring path = wide_path(name);
  // The parts that are not folders to make: "\\?\", a drive, a server's share.
  size_t start = 0;
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    start = path.find(L'\\', path.find(L'\\', 8) + 1);
  } else if (path.rfind(L"\\\\?\\", 0) == 0) {
    start = 4 + 3;
  } else if (path.rfind(L"\\\\", 0) == 0) {
    start = path.find(L'\\', path.find(L'\\', 2) + 1);
  } else if (path.size() >= 2 && path[1] == L':') {
    start = 3;
  }
  if (start == std::wstring::npos) return 0;
  for (size_t slash = path.find(L'\\', start + 1); slash != std::wstring::npos; slash = path.find(L'\\', slash + 1)) {
    std::wstring dir = path.substr(0, slash);
    if (!CreateDirectoryW(dir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return last_error();
  }
  return 0;
}

void system_remove_stale_temps(const char* name) {
  std::wstring target = wide_path(name);
  HANDLE old = CreateFileW(target.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (old != INVALID_HANDLE_VALUE) {
    target = final_path(old, target);
    CloseHandle(old);
  }
  std::wstring folder = folder_of(target);
  std::wstring base = target.substr(folder.size());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((target + L".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // "<name>.<pid>.tmp" of a process that is gone: a save it never finished.
    const wchar_t* e = found.cFileName;
    if (std::wcsncmp(e, base.c_str(), base.size()) != 0 || e[base.size()] != L'.') continue;
    const wchar_t* digits = e + base.size() + 1;
    if (*digits < L'1' || *digits > L'9') continue;
    wchar_t* end = nullptr;
    unsigned long pid = std::wcstoul(digits, &end, 10);
    if (std::wcscmp(end, L".tmp") != 0 || pid == 0 || pid > 0xffffffffUL) continue;
    if (pid == GetCurrentProcessId() || process_running(static_cast<DWORD>(pid))) continue;
    DeleteFileW((folder + e).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

FileStamp system_file_stamp(const char* name) {
  FileStamp stamp;
  HANDLE file = CreateFileW(wide_path(name).c_str(), FILE_READ_ATTRIBUTES, SHARE_ALL, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO times;
  if (GetFileInformationByHandle(file, &info) &&
      GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified_ns = filetime_ns(times.LastWriteTime);
    stamp.changed_ns = filetime_ns(times.ChangeTime);
  }
  CloseHandle(file);
  return stamp;
}

// The lock lives in "<file>.lock" beside the file any link leads to, and is
// never removed (a game that removed it could part two others that each
// hold a lock on a different file of that name).
int local_file_lock(const char* name, int* lock) {
  int slot = 0;
  while (slot < 8 && g_locks[slot] != nullptr) ++slot;
  if (slot == 8) return EMFILE;
  std::wstring target = wide_path(name);
  HANDLE old = CreateFileW(target.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (old != INVALID_HANDLE_VALUE) {
    target = final_path(old, target);
    CloseHandle(old);
  }
  const std::wstring lock_name = target + L".lock";
  HANDLE file = CreateFileW(lock_name.c_str(), GENERIC_READ | GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // A folder that takes no new file may still hold a lock file made before;
  // if not, the save can only rewrite the file in place, so the file itself
  // is what is locked. Without the file either there is nothing to share.
  if (file == INVALID_HANDLE_VALUE) {
    int error = last_error();
    if (error != EACCES && error != EROFS && error != ENOENT) return error;
    file =
        CreateFileW(lock_name.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      file =
          CreateFileW(target.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error = last_error();
      if (error != ENOENT) return error;
      *lock = -1;
      return 0;
    }
  }
  int result = check_regular(file);
  if (result != 0) {
    CloseHandle(file);
    return result;
  }
  // A save holds the lock while it writes and flushes one small file, which
  // a busy disk can make take a while; a holder that keeps it for seconds is
  // stuck, and the game saves without it.
  constexpr ULONGLONG WAIT_MS = 5000;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(LOCK_OFFSET);
    at.OffsetHigh = static_cast<DWORD>(LOCK_OFFSET >> 32);
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
    DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION || GetTickCount64() - start > WAIT_MS) {
      CloseHandle(file);
      return error == ERROR_LOCK_VIOLATION ? FILE_LOCK_BUSY : error_number(error);
    }
    Sleep(1);
  }
  g_locks[slot] = file;
  *lock = slot;
  return 0;
}

// The folder is no lock here: without the lock file a save merges unlocked.
int system_lock_folder(const char*, int*) { return ENOSYS; }
void file_unlock_folder(int) {}

void local_file_unlock(int lock) {
  if (lock < 0 || lock >= 8 || g_locks[lock] == nullptr) return;
  CloseHandle(g_locks[lock]);  // closing gives the lock up
  g_locks[lock] = nullptr;
}

}  // namespace platform
