// How the road tools end and speak: one exit code for each kind of outcome
// in every command, one line on standard error for every failure, and no
// write taken for done until the system has said so.
#pragma once

#include <string>
#include <string_view>

namespace road_tools {

// The exit codes of voidway-roads and road_solver.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_PACK = 1;   // the pack has a fault, or a road of it was not won
constexpr int EXIT_USAGE = 2;  // the command line is wrong
constexpr int EXIT_FILE = 3;   // a file cannot be read or written
// A tool stopped by a signal ends by that signal, which a shell reports as
// 128 + its number (130 for Ctrl-C).

// The name failures are told under ("voidway-roads").
void set_tool_name(const char* name);
// "NAME: what\n" on standard error, `what` as it is.
void tell(const std::string& what);
// A name or another text from outside, quoted and made safe for a terminal.
std::string shown(std::string_view text);
// A path made safe for a terminal (not quoted, as "PATH:LINE: ..." has it).
std::string path_text(std::string_view path);

// Writes `text` as the whole file at `path`, replacing it only once the new
// contents are on the disk; a failure is told ("NAME: 'PATH': cannot write:
// reason") and gives false.
bool write_output(const std::string& path, std::string_view text);
// Standard output flushed: false once anything written to it was lost (a
// full disk, a closed stream), the first reason kept.
bool flush_stdout();
// The same, the loss told.
bool stdout_written();

}  // namespace road_tools
