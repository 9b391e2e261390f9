#include "platform/trace.h"

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"

namespace platform {
namespace {
std::FILE* g_trace = nullptr;
}

bool trace_open(const char* path) {
  g_trace = std::fopen(path, "w");
  return g_trace != nullptr;
}

void trace_close() {
  if (g_trace != nullptr) std::fclose(g_trace);
  g_trace = nullptr;
}

bool tracing() { return g_trace != nullptr; }

void trace_event(const char* name, const char* fields_format, ...) {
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
}

}  // namespace platform
