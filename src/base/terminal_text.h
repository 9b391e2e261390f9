// Bytes from files and paths made safe to show on a terminal: a name or a
// line taken from outside the program can hold escape sequences, control
// characters and bytes of no character at all.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// `bytes` with printable ASCII kept as it is, a backslash doubled, tab, line
// feed and carriage return as \t \n \r, and every other byte as \xNN
// (two lower-case hex digits). The result holds printable ASCII only, and
// text that is printable ASCII without a backslash comes back unchanged.
std::string terminal_text(std::string_view bytes);

// Writes a message to the terminal, the whole of it through terminal_text
// (a path or an argument in it can hold any byte) but for the line feed
// that ends it. 0, or EOF when the stream took it not.
[[gnu::format(printf, 2, 3)]] int tell_terminal(std::FILE* out, const char* format, ...);

}  // namespace platform
