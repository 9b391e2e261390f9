/*
 * Checks an outside hall file on a private copy, with the same descrambling and unpacking the
 * game's own load uses, and sums up a table in one line of text. The caller's table is written
 * only once every check has passed.
 */
#include "shell/hall_check.h"

#include <cstring>

#include "data/road_format.h"

std::string hall_file_fault(const uint8_t* file, size_t size, HallOfFame* table) {
  if (size != HALL_BYTES) return "it must be " + std::to_string(HALL_BYTES) + " bytes";
  uint8_t bytes[HALL_BYTES];
  std::memcpy(bytes, file, HALL_BYTES);
  // The scramble is an XOR with one byte, so the same call undoes it.
  scramble_hall(bytes);
  HallOfFame read;
  unpack_hall(bytes, read);
  if (read.max_road < 1 || read.max_road > ROAD_COUNT) return "its highest road is " + std::to_string(read.max_road);
  // The first row may have any score from 0 up; equal neighbours pass too. After a zero row only
  // zeros pass, so scored rows cannot follow a gap.
  int last = INT16_MAX;
  for (int i = 0; i < HALL_ROWS; ++i) {
    const HallEntry& row = read.rows[i];
    const std::string number = std::to_string(i + 1);
    if (row.name[HALL_NAME_LENGTH] != 0) return "row " + number + " has no end to its name";
    for (int c = 0; c < HALL_NAME_LENGTH; ++c)
      if (row.name[c] < 0x20 || row.name[c] > 0x7e) return "row " + number + "'s name is not text";
    if (row.score < 0 || row.score > last) return "its scores are not in order";
    last = row.score;
    if (row.score == 0) continue;
    if (row.road < 1 || row.road > ROAD_COUNT) return "row " + number + "'s road is " + std::to_string(row.road);
  }
  *table = read;
  return {};
}

int hall_shown_rows(const HallOfFame& table) {
  int shown = 0;
  for (const HallEntry& row : table.rows) shown += row.score != 0;
  return shown;
}

std::string hall_table_line(const HallOfFame& table) {
  const std::string roads = "(roads up to " + std::to_string(table.max_road) + ")";
  const int shown = hall_shown_rows(table);
  if (shown == 0) return "no results " + roads;
  std::string line;
  int named = 0;
  for (const HallEntry& row : table.rows) {
    if (row.score == 0 || named == 4) continue;
    // Reads at most HALL_NAME_LENGTH characters, even where the zero byte is missing.
    std::string name(row.name, strnlen(row.name, HALL_NAME_LENGTH));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (named++ > 0) line += ", ";
    line += (name.empty() ? "(no name)" : name) + " " + std::to_string(row.score);
  }
  // With six scored rows, four are named and " and 2 more" follows.
  if (shown > 4) line += " and " + std::to_string(shown - 4) + " more";
  return line + " " + roads;
}
