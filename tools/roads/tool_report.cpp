/*
 * Failures are told under one file-wide name, and standard output's first error is held in a
 * second variable, which flush_stdout() sets and stdout_written() reports.
 */
#include "tools/roads/tool_report.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/terminal_text.h"
#include "platform/platform.h"

namespace road_tools {
namespace {

const char* tool_name = "voidway-roads";
int stdout_error = 0;  // why standard output first failed

}  // namespace

// Keeps the pointer, not a copy, so the string must outlive every later tell().
void set_tool_name(const char* name) { tool_name = name; }

void tell(const std::string& what) { std::fprintf(stderr, "%s: %s\n", tool_name, what.c_str()); }

std::string shown(std::string_view text) { return "'" + platform::terminal_text(text) + "'"; }

std::string path_text(std::string_view path) { return platform::terminal_text(path); }

bool write_output(const std::string& path, std::string_view text) {
  const int error =
      platform::file_write_atomic(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (error == 0) return true;
  tell(path_text(path) + ": cannot write: " + platform::file_error_text(error));
  return false;
}

bool flush_stdout() {
  // Cleared so that an older errno is not taken for the flush's own.
  errno = 0;
  if (std::fflush(stdout) != 0 && stdout_error == 0) stdout_error = errno != 0 ? errno : EIO;
  // An earlier write may have failed though this flush succeeds; its errno is no longer known,
  // hence EIO.
  if (std::ferror(stdout) != 0 && stdout_error == 0) stdout_error = EIO;
  return stdout_error == 0;
}

bool stdout_written() {
  if (flush_stdout()) return true;
  tell(std::string("cannot write to standard output: ") + std::strerror(stdout_error));
  return false;
}

}  // namespace road_tools
