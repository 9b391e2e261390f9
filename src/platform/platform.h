// The seam between the game and the machine it runs on.
//
// It emulates the PC hardware the game was written for, not game features:
// a periodic tick that runs the game's tick handler, key scan-code bytes fed
// to the game's keyboard handler, a speaker with a divisor and a gate, a
// video memory whose shown page is presented, joystick and mouse readings,
// console characters, the hall-of-fame file and program exit.
//
// One call carries time: idle(), "nothing to do until the next tick or input
// event". Every wait loop and polling loop of the game calls it. The window
// back end blocks in it; the headless back end advances its virtual clock by
// one tick there. Nothing above src/platform includes an SDL header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Timer input clock of the PC and the game's tick: 1,193,182 Hz / 8192.
constexpr uint32_t PIT_HZ = 1193182;
constexpr uint32_t PIT_COUNTS_PER_TICK = 8192;

// ---- handlers the game installs ------------------------------------------
// The tick handler runs once per tick; the key handler once per scan-code
// byte. Both run on the game's thread from inside idle(), one at a time, as
// the interrupts of the original did.
using TickHandler = void (*)();
using KeyHandler = void (*)(uint8_t scan_code);
using QuitHandler = void (*)();

void install_tick_handler(TickHandler handler);  // nullptr removes it
void install_key_handler(KeyHandler handler);    // nullptr removes it
// Called (once) from idle() when the user closes the window or the process
// gets SIGINT/SIGTERM; the game quits through its own orderly path.
void set_quit_handler(QuitHandler handler);

// Ticks delivered since the tick handler was installed.
uint32_t tick_count();

// The machine's own state beside the game's records, as a snapshot keeps
// it: the tick count, the console (whether it has the keyboard, its queue of
// characters and the shift keys it saw) and the speaker.
constexpr int SEAM_CONSOLE_QUEUE = 64;
struct SeamState {
  uint32_t ticks = 0;
  bool console = false;
  uint8_t console_queue[SEAM_CONSOLE_QUEUE] = {};
  int console_head = 0;
  int console_count = 0;
  bool shift_left = false;
  bool shift_right = false;
  bool extended = false;  // an e0 prefix came last
  uint16_t divisor = 0;
  bool gate = false;
};
const SeamState& seam_state();
// The machine as at the program's start, its handlers gone and its tick
// count 0; the back end and the display stay.
void reset_seam();
// Puts the machine back as a snapshot found it and tells the back end the
// console's keyboard and the speaker.
void restore_seam_state(const SeamState& state);

// Blocks until the next tick or input event (window), or runs one tick of
// virtual time (headless).
void idle();

// ---- keyboard hand-over ---------------------------------------------------
// Game mode: key bytes go to the key handler. Console mode (name entry): key
// bytes become characters as a PC BIOS with a US layout would give them.
void set_console_keyboard(bool console);
// Waits (through idle) for one console character; a key without a character
// gives 0 and its scan code at the next call.
uint8_t console_read_char();
// Empties the console type-ahead.
void console_flush();

// ---- speaker --------------------------------------------------------------
// Tone generator (timer channel 2, divisor of PIT_HZ; 0 means 65536) and the
// gate. Called from the tick handler and from the main flow.
void speaker_set_divisor(uint16_t divisor);
void speaker_set_gate(bool on);

// ---- video ----------------------------------------------------------------
// The display adapter lives in the game (src/gfx); the platform pulls the
// shown page from it through this source when it presents or takes a shot.
struct DisplaySource {
  // 320x200 colour numbers 0..15, row-major.
  void (*read_indexed)(uint8_t* out);
  // 320x200 pixels as 0xAARRGGBB.
  void (*read_rgba)(uint32_t* out);
  // Palette entry n as 0x00RRGGBB.
  uint32_t (*palette_rgb)(int n);
  // The game's 8x8 glyph of a character (bit 7 leftmost), false for none:
  // the back ends write their notices in it.
  bool (*glyph)(uint8_t ch, uint8_t rows[8]) = nullptr;
};
void set_display_source(const DisplaySource& source);
// The game calls this after anything that changes the shown picture.
void video_changed();
// Text mode: the window is blank (set at quit).
void set_text_mode(bool text);

// ---- joystick and mouse ---------------------------------------------------
// Axis 0 = x, 1 = y of joystick A: a reading 0..8191 proportional to the
// deflection, or -1 when no stick answers (the game then uses its centre).
// The game gives up on a reading above 6000 as it would on the port, so a
// back end keeps the whole travel of the stick below that.
int joystick_axis(int axis);
// Bit 0 button 1, bit 1 button 2 (1 = pressed).
int joystick_buttons();
void mouse_reset();
void mouse_get(int* x, int* y, int* buttons);
void mouse_set(int x, int y);
// True while the game has the mouse selected (the window captures it).
void mouse_select(bool selected);

// ---- where the player is -------------------------------------------------
// The game tells what the player is doing and which device J, K or M chose;
// a back end uses it only for what it hands the game in keys of its own (a
// pad's Start pauses a run, a window that loses focus pauses it, the device
// chosen is chosen again at the next start).
enum class Scene : uint8_t {
  other,   // credits, pictures, the hall of fame
  title,   // the title screen (J, K, M choose a device)
  menu,    // the road menu (J, K, M choose a device)
  run,     // a run of the player's
  paused,  // that run, paused
  demo,    // the demo's run
};
void set_scene(Scene scene);
// Words the game has put on the screen (a title, a prompt, a message, a
// caption, a row of the hall of fame, the name typed so far), for the page's
// screen reader; the game draws them as ever.
void text_shown(const char* text);
enum class Device : uint8_t { keyboard, joystick, mouse };
void device_chosen(Device device);
// A tune of the music player starts or ends (the window may keep tunes
// silent while the effects sound).
void tune_playing(bool playing);

// ---- the ghost of the player's best run ----------------------------------
// A comfort of the window and the page: where the player's best kept run of
// the road in play was at this moment of the run, as a marker over the
// picture, and the time against it at the checkpoint and at the road's end,
// as a line. The game asks whether the player wants it and hands on what to
// lay over the picture; a back end draws it into its own copy of the picture
// or ignores it (the harness does), never into the game's video memory.
constexpr int GHOST_LINE_SIZE = 24;
struct GhostOverlay {
  bool marker = false;
  // The marker's middle and its lowest line on the 320x200 picture, and its
  // size; the back end keeps it inside the road's part of the picture.
  int16_t x = 0, bottom = 0, width = 0, height = 0;
  // "CHECKPOINT -0.4 S": empty for none. `lead` is -1 ahead of the best
  // run, 1 behind it, 0 level with it.
  char line[GHOST_LINE_SIZE] = {};
  int8_t lead = 0;
  bool operator==(const GhostOverlay&) const = default;
};
// The picture's lines of the road (the back end clips the marker to them).
constexpr int GHOST_FIRST_LINE = 58, GHOST_LAST_LINE = 138;
// A line stands this many ticks (three seconds) after it is given.
constexpr uint32_t GHOST_LINE_TICKS = 437;
bool ghost_wanted();
void show_ghost(const GhostOverlay& overlay);

// ---- the one file ---------------------------------------------------------
// Failures beyond the system's error numbers.
constexpr int FILE_NOT_REGULAR = -1;  // a folder, pipe or device bears the name
constexpr int FILE_SHORT = -2;        // the file ends before `size` bytes
constexpr int FILE_TOO_LARGE = -3;    // the file holds more than the reader takes
constexpr int FILE_LOCK_BUSY = -4;    // another game held the file's lock too long
// Reads exactly `size` bytes of the file at `name`: 0 on success, ENOENT when
// there is no such file, else the reason. Never waits on a pipe or device.
int file_read_exact(const char* name, uint8_t* buffer, size_t size);
// Reads the whole file at `name` if it holds at most `limit` bytes: 0 with
// `*size` set, ENOENT, FILE_NOT_REGULAR, FILE_TOO_LARGE, else the reason.
// Never waits on a pipe or device.
int file_read_whole(const char* name, uint8_t* buffer, size_t limit, size_t* size);
// Replaces the file at `name` (through any symbolic link) with `size` bytes
// so that a crash at any moment leaves the old or the new contents whole:
// 0 on success. An existing file must be a regular one the process may write;
// it keeps its mode and, where the process may set it, its owner. When its
// folder takes no new file, the file is rewritten in place.
int file_write_atomic(const char* name, const uint8_t* buffer, size_t size);
// Writes a new file at `name`, whole or not at all, and never over one that
// is there (made by anyone, at any moment): 0, EEXIST, else the reason.
int file_write_new(const char* name, const uint8_t* buffer, size_t size);
// Gives the file at `old_name` the name `new_name`, unless there is no such
// file or `new_name` is taken already: 0 when it moved.
int file_take_over(const char* old_name, const char* new_name);
// Creates the missing folders that hold `name` (private to the player, as
// the per-user folders are): 0 on success.
int file_make_folder(const char* name);
// Removes the temporary files that saves of processes now gone left beside
// the file at `name` (a kill between creating and renaming one).
void file_remove_stale_temps(const char* name);
// The text for a failure of the calls above.
const char* file_error_text(int error);
// A save of the player's result failed (`why`, in words): the game goes on
// with it in memory and tries again at the next save. The player is told
// where they look (a notice in the window and the page), and unless a later
// save succeeds (result_saved) the program ends with exit code 3.
constexpr int EXIT_RESULT_UNSAVED = 3;
void result_unsaved(const char* why);
void result_saved();

// ---- sharing the file with other games ------------------------------------
// What the system knows of the file's contents without reading them: equal
// stamps mean nobody has replaced or written the file in between. A missing
// file has the zero stamp.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp file_stamp(const char* name);
// Takes the exclusive lock that every game saving the file at `name` takes
// around its read, merge and write (natively an advisory lock on a lock file
// beside it; in the page the browser's own lock), waiting at most about five
// seconds for another holder: 0 with `*lock` set, else the reason.
int file_lock(const char* name, int* lock);
void file_unlock(int lock);
// The second lock, for when file_lock fails (a folder or a link planted at
// the lock file's name, a holder that is stuck): the folder that holds the
// file, which nothing can stand in for; games that cannot have the first
// lock still save one at a time. 0 with `*lock` set, else the reason.
int file_lock_folder(const char* name, int* lock);
void file_unlock_folder(int lock);

// ---- process --------------------------------------------------------------
// True when there is no display adapter (headless --no-adapter).
bool adapter_missing();
// Writes bytes to standard output (the start-up message).
void console_write(const char* bytes, size_t size);
// Ends the program with this exit code, from wherever the game is; reason is
// for the trace. The game's stack unwinds back to run_program, which returns
// the code to main: the one way out, for every back end.
[[noreturn]] void exit_program(int code, const char* reason);
// Ends the game where it stands and runs the program's entry again: a
// replay's viewer going back plays the tour again from its start.
[[noreturn]] void restart_program();
// The same, into another entry from then on: the window's list of kept
// replays puts the game aside to play one, and takes it up again afresh.
[[noreturn]] void restart_program_at(void (*entry)());
// A replay's own quit (its tour was kept by a closed window), played where
// the program goes on: the quit handler runs and the request is taken back.
void play_replayed_quit();
// Runs the game's entry until it ends the program: closes the trace, shuts the
// back end down and returns the exit code.
int run_program(void (*entry)());

}  // namespace platform
