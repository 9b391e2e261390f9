/*
 * Formats named events, stamped with the tick count, for a trace file and a listener, either of
 * which may be absent. Both are held in file-wide state without locking. Write errors surface
 * after an event or at closing, and are reported with the path given at opening.
 */
#include "platform/trace.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace platform {
namespace {
std::FILE* g_trace = nullptr;
// Only the pointer is kept, so the caller's string must outlive the trace.
const char* g_trace_path = nullptr;
TraceListener g_listener = nullptr;
bool (*g_listener_wants)(const char*) = nullptr;
}  // namespace

bool trace_open(const char* path) {
  g_trace = open_file(path, "w");
  g_trace_path = path;
  return g_trace != nullptr;
}

bool trace_close() {
  if (g_trace == nullptr) return true;
  bool ok = std::ferror(g_trace) == 0;
  // The stream's error flag outlasts errno, which may be 0 by now; EIO keeps the reason non-zero.
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  if (std::fclose(g_trace) != 0 && ok) {
    ok = false;
    error = errno;
  }
  g_trace = nullptr;
  if (!ok) output_failed("--trace", g_trace_path, error);
  return ok;
}

bool tracing() { return g_trace != nullptr || g_listener != nullptr; }

void set_trace_listener(TraceListener listener, bool (*wants)(const char* name)) {
  g_listener = listener;
  g_listener_wants = wants;
}

void trace_event(const char* name, const char* fields_format, ...) {
  // The listener's text sits in one static buffer, overwritten by the next claimed event and cut
  // after 511 characters.
  if (g_listener != nullptr && g_listener_wants(name)) {
    // The claimed events' fields are a few numbers and a name.
    static char fields[512];
    va_list args;
    va_start(args, fields_format);
    std::vsnprintf(fields, sizeof fields, fields_format, args);
    va_end(args);
    g_listener(name, tick_count(), fields);
  }
  if (g_trace == nullptr) return;
  std::fprintf(g_trace, "%s tick=%u", name, tick_count());
  if (fields_format[0] != '\0') {
    std::fputc(' ', g_trace);
    va_list args;
    va_start(args, fields_format);
    std::vfprintf(g_trace, fields_format, args);
    va_end(args);
  }
  std::fputc('\n', g_trace);
  // A trace that cannot be written ends the run at once, not after hours.
  if (std::ferror(g_trace) != 0) {
    int error = errno;
    std::fclose(g_trace);
    // Cleared before reporting, so later events and trace_close() skip the closed file.
    g_trace = nullptr;
    output_failed("--trace", g_trace_path, error);
    if (!program_exiting()) exit_program(2, "output");
  }
}

}  // namespace platform
