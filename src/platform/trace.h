// The event trace of --trace: one event per line, "name tick=N key=value ...".
// Integers are written in decimal and texts in double quotes. The format is an
// interface of the headless harness: fields may be added, never renamed.
#pragma once

#include <cstdint>

namespace platform {

bool trace_open(const char* path);  // false if the file cannot be created
// Flushes and closes the trace: false, told as a failed output, when a part
// of it could not be written.
bool trace_close();
// Starts the file again, empty: the program's entry runs once more from its
// start (a replay's viewer going back), and the trace is of the run that
// stands.
void trace_restart();
// While set aside, the trace file takes no events (the listener still
// does): what is played beside the game (a ghost's tour) leaves no trace.
void trace_set_aside(bool aside);
// True while a trace file or a listener takes events.
bool tracing();
// Writes "name tick=<tick_count()> " followed by the printf-formatted fields.
// Also hands the events `wants` takes to a listener, with or without a trace
// file (the replay session listens); nullptr removes it.
using TraceListener = void (*)(const char* name, uint32_t tick, const char* fields);
void set_trace_listener(TraceListener listener, bool (*wants)(const char* name));
void trace_event(const char* name, const char* fields_format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace platform
