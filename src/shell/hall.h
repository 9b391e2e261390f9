// The hall of fame: the nine best tours with their names and roads, and the
// highest road the menu offers. It lives in memory for the whole program and
// is kept, scrambled, in "hiscores.zol" (in the current directory unless the
// program entry names another place).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

constexpr int HALL_ROWS = 9;
constexpr int HALL_NAME_LENGTH = 25;     // characters; a zero byte follows
constexpr int HALL_NAME_MAX_TYPED = 24;  // the last position stays a space
constexpr size_t HALL_ENTRY_BYTES = 30;
constexpr size_t HALL_BYTES = 272;
// The result of a complete tour of the 26 roads.
constexpr int16_t STARMASTER_SCORE = 19447;
// The result of a complete tour of the roads in play: STARMASTER_SCORE for
// the game's own, less for a shorter road pack.
int16_t complete_tour_score();
constexpr const char* HALL_FILE_NAME = "hiscores.zol";
// Every byte of the file is the record's byte exclusive-or this.
constexpr uint8_t HALL_SCRAMBLE_BYTE = 0xa7;

struct HallEntry {
  char name[HALL_NAME_LENGTH + 1] = "                         ";  // padded with spaces, zero at offset 25
  int16_t score = 0;                                              // 0: an empty row, never shown
  uint8_t road = 0;                                               // road_no when the tour ended
  uint8_t reserved = 0;

  bool operator==(const HallEntry&) const = default;
};
static_assert(HallEntry{}.name[HALL_NAME_LENGTH - 1] == ' ' && HallEntry{}.name[HALL_NAME_LENGTH] == 0);

// A new table has max_road 2 and nine empty rows.
struct HallOfFame {
  uint16_t max_road = 2;      // highest road of the menu
  HallEntry rows[HALL_ROWS];  // best first

  bool operator==(const HallOfFame&) const = default;
};

extern HallOfFame hall;

// What the program has learnt about the file besides its table: whether one
// stands there that cannot be read (it is then never saved over), and which
// kinds of failed save have been told.
// The table this game last read from the file or wrote to it, and the
// file's stamp then: what a save merges against, and how the menu knows that
// another game has saved since.
struct HallFileState {
  static constexpr int REPORTED_KINDS = 16;
  bool left_alone = false;
  int reported[REPORTED_KINDS] = {};
  int reported_count = 0;
  bool lock_failure_told = false;
  HallOfFame seen;
  platform::FileStamp seen_stamp;

  bool operator==(const HallFileState&) const = default;
};
extern HallFileState hall_file;

// The record as it stands in the file, little-endian, before scrambling.
void pack_hall(const HallOfFame& record, uint8_t (&bytes)[HALL_BYTES]);
void unpack_hall(const uint8_t (&bytes)[HALL_BYTES], HallOfFame& record);
// Scrambles or unscrambles the file image (the operation is its own inverse).
void scramble_hall(uint8_t (&bytes)[HALL_BYTES]);

// The file the table is read from and saved to; HALL_FILE_NAME (in the
// current directory) until the program entry sets another. With make_folder
// the folders that hold it are created at the first save. The text must
// live as long as the program.
void set_hall_file_path(const char* path, bool make_folder);
const char* hall_file_path();

// 0 on success. Read: the file holds at least 272 bytes; they replace the
// record. Write: the record replaces the file whole, or the file is untouched.
int read_hall_file();
int write_hall_file();
// Merges the table in the file (`disk`) into this game's (`mine`), both
// changed since `base`: the rows either side added stay (a row both added
// alike twice) and the rows either side dropped go, best first, nine at
// most; max_road is the larger one.
void merge_hall(const HallOfFame& base, const HallOfFame& disk, HallOfFame& mine);
bool same_hall_row(const HallEntry& a, const HallEntry& b);
// Before the table is drawn: when another game has saved since, its table
// is merged into this one.
void refresh_hall();
// Start-up: the file's table, or an empty one with max_road 2. A file that
// is there but cannot be read is told once and never saved over.
void load_hall_of_fame();
// Under the file's lock: merges the file's table into the record, writes it
// and reports a failure once per kind on standard error; the game always goes
// on with the record in memory. Without the lock (told once) it still merges
// the file's table just before writing.
void save_hall();

// The table screen with the menu prompt below it.
void show_hall_of_fame();
// Raises max_road to `road` (compared unsigned) and saves, if it is lower.
void raise_max_road(int16_t road);
// End of a tour: raise max_road, place the result, ask for a new row's name
// (or, without `ask_name`, give it the name last entered, else blanks).
void record_score(bool ask_name = true);
// Name entry on row pos with the keyboard handed to the console.
void enter_name(int pos);
