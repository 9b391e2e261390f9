// The hall-of-fame record and its file. The file is the 272-byte record with
// every byte scrambled; it has no header, version or checksum, so whatever it
// holds is taken as it stands, within the few limits the game relies on.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/terminal_text.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "road/road.h"
#include "shell/hall.h"
#include "shell/shell.h"

HallOfFame hall;
HallFileState hall_file;

void pack_hall(const HallOfFame& record, uint8_t (&bytes)[HALL_BYTES]) {
  bytes[0] = static_cast<uint8_t>(record.max_road & 0xff);
  bytes[1] = static_cast<uint8_t>(record.max_road >> 8);
  for (int i = 0; i < HALL_ROWS; ++i) {
    const HallEntry& row = record.rows[i];
    uint8_t* out = bytes + 2 + HALL_ENTRY_BYTES * i;
    std::memcpy(out, row.name, HALL_NAME_LENGTH + 1);
    uint16_t score = static_cast<uint16_t>(row.score);
    out[26] = static_cast<uint8_t>(score & 0xff);
    out[27] = static_cast<uint8_t>(score >> 8);
    out[28] = row.road;
    out[29] = row.reserved;
  }
}

void unpack_hall(const uint8_t (&bytes)[HALL_BYTES], HallOfFame& record) {
  record.max_road = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  for (int i = 0; i < HALL_ROWS; ++i) {
    HallEntry& row = record.rows[i];
    const uint8_t* in = bytes + 2 + HALL_ENTRY_BYTES * i;
    std::memcpy(row.name, in, HALL_NAME_LENGTH + 1);
    row.score = static_cast<int16_t>(static_cast<uint16_t>(in[26] | in[27] << 8));
    row.road = in[28];
    row.reserved = in[29];
  }
}

void scramble_hall(uint8_t (&bytes)[HALL_BYTES]) {
  for (uint8_t& b : bytes) b ^= HALL_SCRAMBLE_BYTE;
}

namespace {

// Where the file is: chosen before the program starts, so not a part of
// hall_file and never reset with it.
struct HallLocation {
  const char* path = HALL_FILE_NAME;
  bool make_folder = false;
  std::string shown;  // the path as a terminal may show it
};
HallLocation location;

}  // namespace

void set_hall_file_path(const char* path, bool make_folder) {
  location.path = path;
  location.make_folder = make_folder;
}

const char* hall_file_path() { return location.path; }

namespace {

// The path as a terminal may show it: its bytes come from outside.
const char* shown_path() {
  location.shown = platform::terminal_text(location.path);
  return location.shown.c_str();
}

}  // namespace

namespace {

// The game never stores more than 26; a file that says more still offers
// only the roads there are.
int read_table(HallOfFame& table) {
  uint8_t bytes[HALL_BYTES];
  int result = platform::file_read_exact(location.path, bytes, HALL_BYTES);
  if (result != 0) return result;
  scramble_hall(bytes);
  unpack_hall(bytes, table);
  if (table.max_road > ROAD_COUNT) table.max_road = ROAD_COUNT;
  return 0;
}

// Another game's table comes in; the tour's own row is followed to where
// it stands now (or is gone, pushed out by better ones).
void merge_from_file(const HallOfFame& disk) {
  const bool tour_has_row = shell.tour_row >= 0 && shell.tour_row < HALL_ROWS;
  HallEntry tour_entry;
  if (tour_has_row) tour_entry = hall.rows[shell.tour_row];
  merge_hall(hall_file.seen, disk, hall);
  if (!tour_has_row) return;
  shell.tour_row = NO_ROW;
  for (int i = 0; i < HALL_ROWS; ++i) {
    if (same_hall_row(hall.rows[i], tour_entry)) {
      shell.tour_row = static_cast<int16_t>(i);
      break;
    }
  }
}

}  // namespace

int read_hall_file() { return read_table(hall); }

int write_hall_file() {
  uint8_t bytes[HALL_BYTES];
  pack_hall(hall, bytes);
  scramble_hall(bytes);
  // A temporary file renamed over the old one: a crash or a full disk in the
  // middle of a save never costs the table that was there before.
  if (location.make_folder) {
    int made = platform::file_make_folder(location.path);
    if (made != 0) return made;
  }
  return platform::file_write_atomic(location.path, bytes, HALL_BYTES);
}

void load_hall_of_fame() {
  platform::file_remove_stale_temps(location.path);
  hall_file.seen_stamp = platform::file_stamp(location.path);
  int result = read_hall_file();
  // A missing file is a first start and a short one holds no table; anything
  // else that cannot be read (no permission, a pipe, a folder) may hold a
  // table this run cannot see: it is left alone and the table stays in memory.
  hall_file.left_alone = result != 0 && result != ENOENT && result != platform::FILE_SHORT;
  if (hall_file.left_alone)
    std::fprintf(stderr, "voidway: cannot read %s: %s; it is left as it is and the table is not saved\n", shown_path(),
                 platform::file_error_text(result));
  if (result != 0) {
    // The names stay: an empty row is never shown, and a row gets a name of
    // spaces before it is used again.
    hall.max_road = 2;
    for (HallEntry& row : hall.rows) {
      row.score = 0;
      row.road = 0;
    }
  }
  hall_file.seen = hall;
}

void refresh_hall() {
  if (hall_file.left_alone) return;
  const platform::FileStamp stamp = platform::file_stamp(location.path);
  if (stamp == hall_file.seen_stamp) return;
  HallOfFame disk;
  if (read_table(disk) != 0) return;
  merge_from_file(disk);
  hall_file.seen = disk;
  hall_file.seen_stamp = stamp;
}

namespace {

// Each kind of failure is told once; a disk that stays full or a directory
// that stays read-only does not fill the terminal.
void report_save_failure(int error) {
  for (int i = 0; i < hall_file.reported_count; ++i)
    if (hall_file.reported[i] == error) return;
  if (hall_file.reported_count < HallFileState::REPORTED_KINDS) hall_file.reported[hall_file.reported_count++] = error;
  std::fprintf(stderr, "voidway: cannot save %s: %s\n", shown_path(), platform::file_error_text(error));
}

}  // namespace

void save_hall() {
  if (hall_file.left_alone) {
    platform::trace_event("hall_saved", "ok=0");
    platform::result_unsaved("its file could not be read at the start");
    return;
  }
  int result = location.make_folder ? platform::file_make_folder(location.path) : 0;
  int lock = -1, folder_lock = -1;
  int locked = result == 0 ? platform::file_lock(location.path, &lock) : result;
  int folder_locked = result == 0 && locked != 0 ? platform::file_lock_folder(location.path, &folder_lock) : -1;
  if (result == 0 && locked != 0 && !hall_file.lock_failure_told) {
    hall_file.lock_failure_told = true;
    // One copy of the shown name for both places: each call of shown_path()
    // replaces the text the one before it returned.
    const std::string shown = platform::terminal_text(location.path);
    std::fprintf(stderr, "voidway: cannot lock %s (by %s.lock): %s; %s\n", shown.c_str(), shown.c_str(),
                 platform::file_error_text(locked),
                 folder_locked == 0 ? "saving under a lock of its folder instead"
                                    : "merging other games' results without a lock");
  }
  if (result == 0) {
    // Under the lock nobody else saves: the table read now is the latest,
    // and this game's results go in beside it. Without the lock (a stuck
    // holder, a lock file that is not one) the folder's lock keeps such
    // games in turn, and the table is read and merged all the same, so at
    // worst a save in the same instant can be missed.
    const platform::FileStamp stamp = platform::file_stamp(location.path);
    HallOfFame disk;
    if (read_table(disk) == 0) {
      merge_from_file(disk);
      // The record now holds the file's table: whether or not the write
      // below succeeds, the next merge counts from it.
      hall_file.seen = disk;
      hall_file.seen_stamp = stamp;
    }
    result = write_hall_file();
    if (result == 0) {
      hall_file.seen = hall;
      hall_file.seen_stamp = platform::file_stamp(location.path);
    }
  }
  if (locked == 0) platform::file_unlock(lock);
  if (folder_locked == 0) platform::file_unlock_folder(folder_lock);
  platform::trace_event("hall_saved", "ok=%d", result == 0 ? 1 : 0);
  if (result != 0) {
    report_save_failure(result);
    platform::result_unsaved(platform::file_error_text(result));
  } else {
    platform::result_saved();
  }
}
