// The one file's reads and stamps as a replay sees them: a replay's game is
// given what the recorded game read, and a recorded game notes what it read.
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

}  // namespace platform
