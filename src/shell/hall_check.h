// A hall file that comes from outside to replace the table (the page's
// upload): taken only when it is one the game could have written, and told
// in a line, as the question before it replaces anything asks.
#pragma once

#include <cstdint>
#include <string>

#include "shell/hall.h"

// Why the file's bytes (as stored, scrambled) are no table the game could
// have written: not HALL_BYTES long, a highest road or a row's road outside
// 1..ROAD_COUNT, a name of other than printable characters or without its
// zero byte, scores out of falling order. Empty for a good one, which is
// then in *table.
std::string hall_file_fault(const uint8_t* file, size_t size, HallOfFame* table);

// The rows shown (those with a score) in one line: "Ann 1200, Bob 900 (roads
// up to 7)", the first four by name and the others counted.
std::string hall_table_line(const HallOfFame& table);
int hall_shown_rows(const HallOfFame& table);
