#include "tools/roads/arguments.h"

#include <string>

#include "tools/roads/tool_report.h"

namespace road_tools {

bool read_number(const char* option, const char* text, int low, int high, int& value) {
  long n = 0;
  const char* c = text;
  // digits only: no sign, no spaces, no "0x", and no more of them than the
  // bound needs (which also keeps n from overflowing)
  for (; *c >= '0' && *c <= '9' && n <= high; ++c) n = n * 10 + (*c - '0');
  if (c != text && *c == '\0' && n >= low && n <= high) {
    value = static_cast<int>(n);
    return true;
  }
  tell(std::string(option) + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
       ", not " + shown(text));
  return false;
}

}  // namespace road_tools
