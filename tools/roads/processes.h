// The road tools' child processes (the solver's workers, runs of the game)
// and how a tool stops. Once catch_stop_signals() has run, Ctrl-C, SIGTERM
// and SIGHUP (on Windows Ctrl+C, Ctrl+Break and a closed console) only note
// the signal: the tool's waits return at once, it ends its children and
// removes what it made, then stop_now() ends it by that same signal.
//
// processes_posix.cpp forks a worker: a copy of the tool with its whole
// state. Windows has no fork, so processes_windows.cpp runs a worker's body
// in the tool itself, at once, and keeps what it writes until it is read:
// the worker is over before start_worker returns, and there is never more
// than one (usable_cores() is 1 there).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace road_tools {

void catch_stop_signals();
// The signal that asked to stop; 0 while none has.
int stop_signal();
// Ends the tool by the signal that asked it to stop.
[[noreturn]] void stop_now();

// The cores the tool may use at once: the most workers worth starting.
int usable_cores();
// The most programs (start_program) worth running at once: one a core the
// tool may use.
int program_cores();

// What the help says of -j and of stopping, true on this system: each
// system's processes file has its own.
extern const char* const JOBS_HELP;  // after "-j N", one line
extern const char* const STOP_HELP;  // whole lines, indented two spaces

// Starts a child process that runs `body` and exits with what it returns.
// What the child writes to the descriptor `body` is given (with
// write_all) comes back through `read_fd` (at most 64 KiB: a pipe holds
// that much until the child has ended). -1 when no child could be started.
pid_t start_worker(const std::function<int(int fd)>& body, int& read_fd);
// Starts the program argv[0] with its arguments, in the folder `dir`, its
// standard output thrown away, or with `output` given, its standard output
// and error both written into that new file: no shell reads any of it. -1
// when it cannot be started (a program that is not there ends with 127).
pid_t start_program(const std::vector<std::string>& argv, const std::string& dir, const std::string& output = "");
// The program `name` in the folder of this tool (argv0 is the tool's
// argv[0]), named as the system names programs; "" when it is not there.
std::string program_beside(const char* argv0, const std::string& name);
// Waits for a child to end: its process id, with its wait status in
// `status`; 0 as soon as a stop signal has come.
pid_t wait_child(int& status);
// The exit code of a child that ended by itself, from its wait status; -1
// when a signal ended it.
int exit_code(int status);
// The signal that ended a child, from its wait status; 0 when it exited.
int end_signal(int status);
// Writes all of `bytes` to a worker's descriptor; false when it cannot.
bool write_all(int fd, const std::string& bytes);
// Everything a worker wrote to `fd` (closed afterwards).
std::string read_all(int fd);
// Closes a worker's descriptor unread.
void close_unread(int fd);
// Kills the children and waits for them.
void end_children(const std::vector<pid_t>& pids);

// A folder of the tool's own, made inside `parent` and removed, with what
// the tool put in it, when the object goes. It is never made anywhere else.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Empties the folder.
  void clear() const;

 private:
  std::string path_;
};

}  // namespace road_tools
