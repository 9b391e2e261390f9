#include "tools/roads/tool_report.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/terminal_text.h"

namespace road_tools {
namespace {

const char* tool_name = "voidway-roads";

}  // namespace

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

bool stdout_written() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && std::ferror(stdout) == 0) return true;
  tell(std::string("cannot write to standard output: ") + (error != 0 ? std::strerror(error) : "write error"));
  return false;
}

}  // namespace road_tools
