// The event trace of --trace: one event per line, "name tick=N key=value ...".
// Integers are written in decimal and texts in double quotes. The format is an
// interface of the headless harness: fields may be added, never renamed.
#pragma once

namespace platform {

bool trace_open(const char* path);  // false if the file cannot be created
// Flushes and closes the trace: false, told as a failed output, when a part
// of it could not be written.
bool trace_close();
bool tracing();
// Writes "name tick=<tick_count()> " followed by the printf-formatted fields.
void trace_event(const char* name, const char* fields_format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace platform
