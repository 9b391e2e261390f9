/*
 * Formats events for two independent takers, a trace file and a listener, whose state sits in one
 * shared Trace. trace_event serves the listener first and then the file, which setting aside
 * silences without closing it.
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
// Where the events go: the file of --trace and the one listener.
struct Trace {
  std::FILE* file = nullptr;
  const char* path = nullptr;
  TraceListener listener = nullptr;
  bool (*listener_wants)(const char*) = nullptr;
  bool aside = false;
};
Trace trace;
}  // namespace

bool trace_open(const char* path) {
  trace.file = open_file(path, "w");
  // Only the pointer is kept, for reopening and error messages, so the string must outlive the
  // trace.
  trace.path = path;
  return trace.file != nullptr;
}

bool trace_close() {
  if (trace.file == nullptr) return true;
  bool ok = std::ferror(trace.file) == 0;
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  // Closing flushes buffered text, so a write error may show up only here; an earlier error keeps
  // precedence.
  if (std::fclose(trace.file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  trace.file = nullptr;
  if (!ok) output_failed("--trace", trace.path, error);
  return ok;
}

void trace_restart() {
  if (trace.file == nullptr) return;
  std::fclose(trace.file);
  trace.file = open_file(trace.path, "w");
  if (trace.file == nullptr) output_failed("--trace", trace.path, errno != 0 ? errno : EIO);
}

void trace_set_aside(bool aside) { trace.aside = aside; }

bool tracing() { return (trace.file != nullptr && !trace.aside) || trace.listener != nullptr; }

void set_trace_listener(TraceListener listener, bool (*wants)(const char* name)) {
  trace.listener = listener;
  trace.listener_wants = wants;
}

void trace_event(const char* name, const char* fields_format, ...) {
  // listener_wants is called unchecked, so a listener must be set together with its filter.
  if (trace.listener != nullptr && trace.listener_wants(name)) {
    // The claimed events' fields are a few numbers and a name.
    static char fields[512];
    va_list args;
    va_start(args, fields_format);
    std::vsnprintf(fields, sizeof fields, fields_format, args);
    va_end(args);
    trace.listener(name, tick_count(), fields);
  }
  if (trace.file == nullptr || trace.aside) return;
  std::fprintf(trace.file, "%s tick=%u", name, tick_count());
  if (fields_format[0] != '\0') {
    std::fputc(' ', trace.file);
    // The arguments are started afresh, because the listener's formatting used up its own list.
    va_list args;
    va_start(args, fields_format);
    std::vfprintf(trace.file, fields_format, args);
    va_end(args);
  }
  std::fputc('\n', trace.file);
  // A trace that cannot be written ends the run at once, not after hours.
  if (std::ferror(trace.file) != 0) {
    // Saved first, since fclose may change errno.
    int error = errno;
    std::fclose(trace.file);
    trace.file = nullptr;
    output_failed("--trace", trace.path, error);
    if (!program_exiting()) exit_program(2, "output");
  }
}

}  // namespace platform
