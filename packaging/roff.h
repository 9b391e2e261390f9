// Text for a manual page's roff source, shared by the page writers.
#pragma once

#include <string>

// Hyphens as minus signs, backslashes escaped, and no line taken for a
// request (one that begins with '.' or ').
inline std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-')
      out += "\\-";
    else if (c == '\\')
      out += "\\e";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}
