// The road tools' numeric options, read strictly: decimal digits only,
// within the option's own bounds, and anything else refused with one line.
#pragma once

namespace road_tools {

// Reads `text` as the value of `option` into `value`: true when it is a
// whole number from `low` to `high`; otherwise told and false.
bool read_number(const char* option, const char* text, int low, int high, int& value);

}  // namespace road_tools
