// The one file as a replay sees it: a replay's game is given what the
// recorded game read, and a recorded game notes what it read. A replay's game
// never touches the player's file: its writes, folders, leftovers and locks
// are kept away from it here, for every system.
#include "platform/platform.h"
#include "platform/replay/replay_session.h"
#include "platform/system_file.h"

namespace platform {

int file_read_exact(const char* name, uint8_t* buffer, size_t size) {
  int replayed = 0;
  if (session_answer_file_read(name, buffer, size, &replayed)) return replayed;
  int result = system_read_exact(name, buffer, size);
  session_note_file_read(name, buffer, size, result);
  return result;
}

FileStamp file_stamp(const char* name) {
  FileStamp stamp;
  if (session_answer_stamp(name, &stamp)) return stamp;
  return session_note_stamp(name, system_file_stamp(name));
}

int file_write_atomic(const char* name, const uint8_t* buffer, size_t size) {
  if (session_keeps_file_away(name)) return 0;
  return system_write_atomic(name, buffer, size);
}

int file_make_folder(const char* name) {
  if (session_keeps_file_away(name)) return 0;
  return system_make_folder(name);
}

void file_remove_stale_temps(const char* name) {
  if (!session_keeps_file_away(name)) system_remove_stale_temps(name);
}

int file_lock_folder(const char* name, int* lock) {
  if (session_keeps_file_away(name)) {
    *lock = -1;
    return 0;
  }
  return system_lock_folder(name, lock);
}

}  // namespace platform
