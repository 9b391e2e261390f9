// The back-end independent half of the seam: handler registration, the
// console translation of key bytes, the speaker state and the way out.
//
// The game and both of its "interrupt handlers" run on one thread: the back
// ends run the handlers from inside idle(), one at a time, so nothing here
// needs a lock. The only other thread of any back end, the window's audio
// callback, reads the speaker synthesiser's own lock-free queue and nothing of
// this file.
#include "platform/platform.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "base/terminal_text.h"
#include "platform/backend.h"
#include "platform/replay/replay_session.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace platform {
namespace {

// The game, both handlers and the back end's wait all run on the main
// thread; only the quit request comes from a signal handler.
Backend* g_backend = nullptr;
TickHandler g_tick_handler = nullptr;
KeyHandler g_key_handler = nullptr;
QuitHandler g_quit_handler = nullptr;
uint32_t g_ticks = 0;
std::atomic<bool> g_quit_requested{false};
bool g_quit_running = false;
bool g_output_failed = false;
bool g_exiting = false;
bool g_console = false;
DisplaySource g_display{};

// The speaker as the game last set it.
uint16_t g_divisor = 0;
bool g_gate = false;

// Console input queue: characters in the order a BIOS would return them.
constexpr int CONSOLE_QUEUE = 64;
uint8_t g_console_queue[CONSOLE_QUEUE];
int g_console_head = 0;
int g_console_count = 0;
bool g_shift_left = false;
bool g_shift_right = false;
bool g_extended = false;

// US layout, scan codes 00h..39h: unshifted and shifted characters, 0 where
// the key gives no character.
constexpr char US_PLAIN[0x3a] = {0,   27,  '1', '2', '3', '4', '5', '6', '7', '8', '9',  '0', '-', '=',  8,
                                 9,   'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',  '[', ']', 13,   0,
                                 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z',
                                 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', 0,   '*',  0,   ' '};
constexpr char US_SHIFT[0x3a] = {0,   27,  '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+', 8,
                                 0,   'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', 13,  0,
                                 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', '"', '~', 0,   '|', 'Z',
                                 'X', 'C', 'V', 'B', 'N', 'M', '<', '>', '?', 0,   '*', 0,   ' '};

void console_push(uint8_t ch) {
  if (g_console_count == CONSOLE_QUEUE) return;  // a full type-ahead drops keys
  g_console_queue[(g_console_head + g_console_count) % CONSOLE_QUEUE] = ch;
  ++g_console_count;
}

void console_translate(uint8_t s) {
  if (s == 0xe0) {
    g_extended = true;
    return;
  }
  bool extended = g_extended;
  g_extended = false;
  bool release = (s & 0x80) != 0;
  uint8_t code = s & 0x7f;
  if (!extended && code == 0x2a) {
    g_shift_left = !release;
    return;
  }
  if (!extended && code == 0x36) {
    g_shift_right = !release;
    return;
  }
  if (release) return;
  if (code == 0x1d || code == 0x38 || code == 0x3a || code == 0x45 || code == 0x46) return;  // Ctrl, Alt, locks
  char ch = 0;
  if (!extended && code < 0x3a) ch = (g_shift_left || g_shift_right) ? US_SHIFT[code] : US_PLAIN[code];
  if (extended && code == 0x1c) ch = 13;  // keypad Enter
  if (ch != 0) {
    console_push(static_cast<uint8_t>(ch));
  } else {
    console_push(0);
    console_push(code);
  }
}

// Carries the exit code from exit_program, wherever the game is, back to
// run_program.
struct ProgramExit {
  int code;
};

}  // namespace

void set_backend(Backend* backend) {
  g_backend = backend;
  catch_quit_requests(request_quit);
}

void install_tick_handler(TickHandler handler) {
  if (handler != nullptr && g_tick_handler == nullptr) g_ticks = 0;
  g_tick_handler = handler;
}

void install_key_handler(KeyHandler handler) { g_key_handler = handler; }

void set_quit_handler(QuitHandler handler) { g_quit_handler = handler; }

uint32_t tick_count() { return g_ticks; }

void idle() { g_backend->idle(); }

void run_tick() {
  TickHandler handler = g_tick_handler;
  if (handler == nullptr) return;
  handler();
  ++g_ticks;
}

void deliver_key(uint8_t scan_code) {
  session_key_delivered(scan_code);
  if (g_console) {
    console_translate(scan_code);
    return;
  }
  KeyHandler handler = g_key_handler;
  if (handler != nullptr) handler(scan_code);
}

void push_console_char(uint8_t ch) {
  session_console_char(ch);
  console_push(ch);
}

bool console_keyboard() { return g_console; }

bool us_key_for_char(uint8_t ch, uint8_t* scan_code, bool* shift) {
  if (ch == 0) return false;
  for (uint8_t code = 1; code < 0x3a; ++code) {
    if (static_cast<uint8_t>(US_PLAIN[code]) == ch) {
      *scan_code = code;
      *shift = false;
      return true;
    }
  }
  for (uint8_t code = 1; code < 0x3a; ++code) {
    if (static_cast<uint8_t>(US_SHIFT[code]) == ch) {
      *scan_code = code;
      *shift = true;
      return true;
    }
  }
  return false;
}

void set_console_keyboard(bool console) {
  g_console = console;
  g_extended = false;
  g_backend->console_keyboard_changed(console);
}

uint8_t console_read_char() {
  for (;;) {
    {
      if (g_console_count > 0) {
        uint8_t ch = g_console_queue[g_console_head];
        g_console_head = (g_console_head + 1) % CONSOLE_QUEUE;
        --g_console_count;
        return ch;
      }
    }
    idle();
  }
}

void console_flush() {
  g_console_count = 0;
  g_console_head = 0;
}

void speaker_set_divisor(uint16_t divisor) {
  // The engine note sets the speaker every frame; most calls change nothing.
  if (divisor == g_divisor) return;
  g_divisor = divisor;
  if (g_backend) g_backend->speaker_changed(divisor, g_gate);
}

void speaker_set_gate(bool on) {
  if (on == g_gate) return;
  g_gate = on;
  if (g_backend) g_backend->speaker_changed(g_divisor, on);
}

uint16_t speaker_divisor() { return g_divisor; }
bool speaker_gate() { return g_gate; }

void set_display_source(const DisplaySource& source) { g_display = source; }
const DisplaySource& display_source() { return g_display; }
void video_changed() {
  if (g_backend) g_backend->video_changed();
}
void set_text_mode(bool text) { g_backend->text_mode_changed(text); }

// Readings pass through the replay session, which notes them or, playing a
// replay, answers instead of the device.
int joystick_axis(int axis) {
  return session_stick(axis, [](int a) { return g_backend->joystick_axis(a); });
}
int joystick_buttons() {
  return session_buttons([] { return g_backend->joystick_buttons(); });
}
void mouse_reset() { g_backend->mouse_reset(); }
void mouse_get(int* x, int* y, int* buttons) {
  session_mouse(x, y, buttons, [](int* mx, int* my, int* mb) { g_backend->mouse_get(mx, my, mb); });
}
void mouse_set(int x, int y) { g_backend->mouse_set(x, y); }
// A replay's mouse is not the viewer's: the window does not take it.
void mouse_select(bool selected) {
  if (!session_playing()) g_backend->mouse_select(selected);
}
void set_scene(Scene scene) { g_backend->scene_changed(scene); }
void text_shown(const char* text) {
  if (g_backend) g_backend->text_shown(text);
}
void device_chosen(Device device) { g_backend->device_chosen(device); }
void tune_playing(bool playing) {
  if (g_backend) g_backend->tune_playing(playing);
}

void backend_keep_replay(const std::string& text, const ReplaySummary& summary) {
  if (g_backend) g_backend->keep_replay(text, summary);
}

bool adapter_missing() { return g_backend->adapter_missing(); }

int file_lock(const char* name, int* lock) {
  int result = 0;
  if (session_answer_lock(name, lock, &result)) return result;
  result = g_backend != nullptr ? g_backend->file_lock(name, lock) : local_file_lock(name, lock);
  session_note_lock(name, result);
  return result;
}
void file_unlock(int lock) {
  if (lock == REPLAYED_LOCK) return;
  if (g_backend != nullptr)
    g_backend->file_unlock(lock);
  else
    local_file_unlock(lock);
}

void console_write(const char* bytes, size_t size) {
  std::fwrite(bytes, 1, size, stdout);
  std::fflush(stdout);
}

void request_quit() { g_quit_requested.store(true); }

bool quit_requested() { return g_quit_requested.load(); }

void poll_quit() {
  if (!g_quit_requested.load() || g_quit_running) return;
  g_quit_running = true;
  session_quitting();
  if (g_quit_handler != nullptr) g_quit_handler();
  exit_program(0, "quit");
}

void output_failed(const char* option, const char* path, int error) {
  if (!g_output_failed)
    std::fprintf(stderr, "voidway: %s %s: cannot write: %s\n", option,
                 path != nullptr ? terminal_text(path).c_str() : "", std::strerror(error != 0 ? error : EIO));
  g_output_failed = true;
}

bool program_exiting() { return g_exiting; }

[[noreturn]] void exit_program(int code, const char* reason) {
  trace_event("exit", "code=%d reason=\"%s\"", code, reason);
  throw ProgramExit{code};
}

int run_program(void (*entry)()) {
  int code = 0;
  try {
    entry();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  // From here an output that fails is only told: the program is on its way out.
  g_exiting = true;
  trace_close();
  if (g_backend) g_backend->shutdown(code);
  std::fflush(stdout);
  return g_output_failed ? 2 : code;
}

}  // namespace platform
