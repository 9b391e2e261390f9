// The back-end independent half of the seam, between the game's face
// (platform.h) and the back ends' (backend.h): handler registration, the
// console translation of key bytes, the speaker state and the way out.
//
// The game and both of its "interrupt handlers" run on one thread: the back
// ends run the handlers from inside idle(), one at a time, so nothing here
// needs a lock. The only other thread of any back end, the window's audio
// callback, reads the speaker synthesiser's own lock-free queue and nothing of
// this file.
#include <atomic>
#include <cstdio>
#include <cstring>

#include "base/terminal_text.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/replay/replay_session.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace platform {
namespace {

// The machine under the game: its back end, the handlers the game
// installed, the state a snapshot keeps and the way out. The game, both
// handlers and the back end's wait all run on the main thread; only the quit
// request comes from a signal handler, so it stands beside the record.
struct Machine {
  Backend* backend = nullptr;
  TickHandler tick_handler = nullptr;
  KeyHandler key_handler = nullptr;
  QuitHandler quit_handler = nullptr;
  SeamState state;
  bool quit_running = false;
  bool output_failed = false;
  bool result_unsaved = false;  // the last save of the player's result failed
  bool exiting = false;
  DisplaySource display{};
};
Machine machine;
std::atomic<bool> quit_was_requested{false};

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
  if (machine.state.console_count == SEAM_CONSOLE_QUEUE) return;  // a full type-ahead drops keys
  machine.state.console_queue[(machine.state.console_head + machine.state.console_count) % SEAM_CONSOLE_QUEUE] = ch;
  ++machine.state.console_count;
}

void console_translate(uint8_t s) {
  if (s == 0xe0) {
    machine.state.extended = true;
    return;
  }
  bool extended = machine.state.extended;
  machine.state.extended = false;
  bool release = (s & 0x80) != 0;
  uint8_t code = s & 0x7f;
  if (!extended && code == 0x2a) {
    machine.state.shift_left = !release;
    return;
  }
  if (!extended && code == 0x36) {
    machine.state.shift_right = !release;
    return;
  }
  if (release) return;
  if (code == 0x1d || code == 0x38 || code == 0x3a || code == 0x45 || code == 0x46) return;  // Ctrl, Alt, locks
  char ch = 0;
  if (!extended && code < 0x3a)
    ch = (machine.state.shift_left || machine.state.shift_right) ? US_SHIFT[code] : US_PLAIN[code];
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
// Carries restart_program back to run_program, with the entry to run from
// then on (nullptr: the same).
struct ProgramRestart {
  void (*entry)();
};
// Carries end_aside back to run_aside.
struct AsideEnd {};

}  // namespace

void set_backend(Backend* backend) {
  machine.backend = backend;
  catch_quit_requests(request_quit);
}

void install_tick_handler(TickHandler handler) {
  if (handler != nullptr && machine.tick_handler == nullptr) machine.state.ticks = 0;
  machine.tick_handler = handler;
}

void install_key_handler(KeyHandler handler) { machine.key_handler = handler; }

void set_quit_handler(QuitHandler handler) { machine.quit_handler = handler; }

uint32_t tick_count() { return machine.state.ticks; }

void idle() { machine.backend->idle(); }

void run_tick() {
  TickHandler handler = machine.tick_handler;
  if (handler == nullptr) return;
  handler();
  ++machine.state.ticks;
}

void deliver_key(uint8_t scan_code) {
  session_key_delivered(scan_code);
  if (machine.state.console) {
    console_translate(scan_code);
    return;
  }
  KeyHandler handler = machine.key_handler;
  if (handler != nullptr) handler(scan_code);
}

void push_console_char(uint8_t ch) {
  session_console_char(ch);
  console_push(ch);
}

bool console_keyboard() { return machine.state.console; }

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
  machine.state.console = console;
  machine.state.extended = false;
  machine.backend->console_keyboard_changed(console);
}

uint8_t console_read_char() {
  for (;;) {
    {
      if (machine.state.console_count > 0) {
        uint8_t ch = machine.state.console_queue[machine.state.console_head];
        machine.state.console_head = (machine.state.console_head + 1) % SEAM_CONSOLE_QUEUE;
        --machine.state.console_count;
        return ch;
      }
    }
    idle();
  }
}

void console_flush() {
  machine.state.console_count = 0;
  machine.state.console_head = 0;
}

void speaker_set_divisor(uint16_t divisor) {
  // The engine note sets the speaker every frame; most calls change nothing.
  if (divisor == machine.state.divisor) return;
  machine.state.divisor = divisor;
  if (machine.backend) machine.backend->speaker_changed(divisor, machine.state.gate);
}

void speaker_set_gate(bool on) {
  if (on == machine.state.gate) return;
  machine.state.gate = on;
  if (machine.backend) machine.backend->speaker_changed(machine.state.divisor, on);
}

const SeamState& seam_state() { return machine.state; }

void reset_seam() {
  Backend* backend = machine.backend;
  const DisplaySource display = machine.display;
  machine = {};
  machine.backend = backend;
  machine.display = display;
  quit_was_requested.store(false);
}

void restore_seam_state(const SeamState& state) {
  machine.state = state;
  if (machine.backend == nullptr) return;
  machine.backend->console_keyboard_changed(state.console);
  machine.backend->speaker_changed(state.divisor, state.gate);
}

uint16_t speaker_divisor() { return machine.state.divisor; }
bool speaker_gate() { return machine.state.gate; }

void set_display_source(const DisplaySource& source) { machine.display = source; }
const DisplaySource& display_source() { return machine.display; }
void video_changed() {
  if (machine.backend) machine.backend->video_changed();
}
void set_text_mode(bool text) { machine.backend->text_mode_changed(text); }

// Readings pass through the replay session, which notes them or, playing a
// replay, answers instead of the device.
int joystick_axis(int axis) {
  return session_stick(axis, [](int a) { return machine.backend->joystick_axis(a); });
}
int joystick_buttons() {
  return session_buttons([] { return machine.backend->joystick_buttons(); });
}
void mouse_reset() { machine.backend->mouse_reset(); }
void mouse_get(int* x, int* y, int* buttons) {
  session_mouse(x, y, buttons, [](int* mx, int* my, int* mb) { machine.backend->mouse_get(mx, my, mb); });
}
void mouse_set(int x, int y) { machine.backend->mouse_set(x, y); }
// A replay's mouse is not the viewer's: the window does not take it.
void mouse_select(bool selected) {
  if (!session_playing()) machine.backend->mouse_select(selected);
}
void set_scene(Scene scene) { machine.backend->scene_changed(scene); }
void text_shown(const char* text) {
  if (machine.backend) machine.backend->text_shown(text);
}
void device_chosen(Device device) { machine.backend->device_chosen(device); }
void tune_playing(bool playing) {
  if (machine.backend) machine.backend->tune_playing(playing);
}

bool ghost_wanted() { return machine.backend != nullptr && machine.backend->ghost_wanted(); }
void show_ghost(const GhostOverlay& overlay) {
  if (machine.backend) machine.backend->ghost_changed(overlay);
}

void result_unsaved(const char* why) {
  // A replay's game never writes the player's file: nothing of it is lost.
  if (session_playing()) return;
  machine.result_unsaved = true;
  const std::string text = std::string("Your result could not be saved: ") + why;
  if (machine.backend) machine.backend->result_unsaved(text.c_str());
}

void result_saved() { machine.result_unsaved = false; }

void backend_keep_replay(const std::string& text, const ReplaySummary& summary) {
  if (machine.backend) machine.backend->keep_replay(text, summary);
}

bool adapter_missing() { return machine.backend->adapter_missing(); }

int file_lock(const char* name, int* lock) {
  int result = 0;
  if (session_answer_lock(name, lock, &result)) return result;
  result = machine.backend != nullptr ? machine.backend->file_lock(name, lock) : local_file_lock(name, lock);
  session_note_lock(name, result);
  return result;
}
void file_unlock(int lock) {
  if (lock == REPLAYED_LOCK) return;
  if (machine.backend != nullptr)
    machine.backend->file_unlock(lock);
  else
    local_file_unlock(lock);
}

void console_write(const char* bytes, size_t size) {
  std::fwrite(bytes, 1, size, stdout);
  std::fflush(stdout);
}

void request_quit() { quit_was_requested.store(true); }

bool quit_requested() { return quit_was_requested.load(); }

void poll_quit() {
  if (!quit_was_requested.load() || machine.quit_running) return;
  machine.quit_running = true;
  session_quitting();
  if (machine.quit_handler != nullptr) machine.quit_handler();
  exit_program(0, "quit");
}

void play_replayed_quit() {
  if (!quit_was_requested.exchange(false)) return;
  if (machine.quit_handler != nullptr) machine.quit_handler();
}

void output_failed(const char* option, const char* path, int error) {
  if (!machine.output_failed)
    std::fprintf(stderr, "voidway: %s %s: cannot write: %s\n", option,
                 path != nullptr ? terminal_text(path).c_str() : "", file_error_text(error != 0 ? error : EIO));
  machine.output_failed = true;
}

bool program_exiting() { return machine.exiting; }

[[noreturn]] void exit_program(int code, const char* reason) {
  trace_event("exit", "code=%d reason=\"%s\"", code, reason);
  throw ProgramExit{code};
}

[[noreturn]] void restart_program() { throw ProgramRestart{nullptr}; }

[[noreturn]] void restart_program_at(void (*entry)()) { throw ProgramRestart{entry}; }

void run_aside(Backend* backend, void (*entry)()) {
  // The back end in use comes back however the entry ends.
  struct Restore {
    Backend* own;
    ~Restore() { machine.backend = own; }
  } restore{machine.backend};
  machine.backend = backend;
  try {
    entry();
  } catch (const ProgramExit&) {
  } catch (const ProgramRestart&) {
  } catch (const AsideEnd&) {
  }
}

[[noreturn]] void end_aside() { throw AsideEnd{}; }

int run_program(void (*entry)()) {
  int code = 0;
  for (bool again = true; again;) {
    again = false;
    try {
      entry();
    } catch (const ProgramExit& exit) {
      code = exit.code;
    } catch (const ProgramRestart& restart) {
      if (restart.entry != nullptr) entry = restart.entry;
      trace_restart();
      again = true;
    }
  }
  // From here an output that fails is only told: the program is on its way out.
  machine.exiting = true;
  trace_close();
  if (machine.backend) machine.backend->shutdown(code);
  std::fflush(stdout);
  if (machine.output_failed) return 2;
  return machine.result_unsaved && code == 0 ? EXIT_RESULT_UNSAVED : code;
}

}  // namespace platform
