// What the seam, the back ends and the program entry need from the operating
// system beyond the one file of platform.h: paths, arguments, the console,
// quit requests from outside, the clock and the process's own figures. One
// implementation per system, chosen by the build (platform/posix,
// platform/windows); everything else stays the same on each.
//
// Paths and arguments are UTF-8 everywhere; a system that keeps its names in
// another form converts at this edge.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace platform {

// The command line as UTF-8, and standard output and error connected to the
// console the program was started from, if any. Called first in main; may
// replace argv with arrays that live for the whole program.
void start_process(int* argc, char*** argv);

// std::fopen for a UTF-8 path; the file is not inherited by other programs.
std::FILE* open_file(const char* path, const char* mode);
// Opens a regular file for reading without waiting on a pipe or a device
// that bears the name: nullptr with `*error` set to an error number, or to
// FILE_NOT_REGULAR (platform.h) for anything but a regular file.
std::FILE* open_regular_file(const char* path, int* error);
// True when `path` names a regular file (links followed).
bool regular_file_exists(const char* path);
// True when anything at all bears the name `path` (a link that leads
// nowhere too).
bool path_exists(const char* path);
// The names in a folder (without "." and ".."); empty when it cannot be read.
std::vector<std::string> folder_names(const char* folder);
// 0 when a file could be written at `path` (an output of the harness),
// else the reason. The probe leaves nothing behind: a file it had to make is
// removed again, and an existing one is neither waited on nor changed.
int probe_writable(const char* path);
// Removes the file (not a folder) at `path`: true when it is gone.
bool remove_file(const char* path);
// The size in bytes of the regular file at `path` (links followed); -1 when
// there is none or it cannot be looked at.
long long file_size(const char* path);

// True when standard error is a terminal or console a person reads.
bool error_output_is_terminal();

// The player's folders for the game's data and its settings: on POSIX
// systems "$XDG_DATA_HOME/voidway" or "$HOME/.local/share/voidway", and
// "$XDG_CONFIG_HOME/voidway" or "$HOME/.config/voidway" (empty when neither
// variable is set to an absolute path); on Windows %APPDATA%\Voidway for both.
std::string user_data_dir();
std::string user_config_dir();
// Where a file the player takes out of the game goes (a replay copied out):
// the player's downloads folder, else the desktop, else the home folder;
// empty when there is none of them.
std::string user_export_dir();

// Arranges that a request to stop from outside the game (Ctrl+C, a closed
// terminal or console, SIGTERM, a log-off) calls `quit`, which must only set
// a flag: the game quits through its own orderly path at the next idle().
void catch_quit_requests(void (*quit)());

// The local time of `when`.
std::tm local_time(std::time_t when);
// Seconds of the real-time (wall) clock, with a fraction.
double wall_clock_s();
// How long ago the process was started, in milliseconds: -1 where the
// system does not tell.
double process_age_ms();
// CPU seconds the process has used and its peak resident memory in MB.
void process_usage(double* cpu_s, double* peak_mb);

}  // namespace platform
