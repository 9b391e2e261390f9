// The window build's settings file: the window's size, position and
// fullscreen state, the scaling mode and the volume, as "key = value" lines a
// player can read and edit, and the keys given to the game's commands.
// It is read at start (the command line wins over it) and written at exit,
// keeping every line the player wrote: comments, blank lines and keys this
// version does not know stay as they stand, and only the values the game
// writes change.
#pragma once

#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/replay/replay_store.h"

namespace platform {

struct WindowSettings {
  int width = 0, height = 0;  // the window, not fullscreen; 0: none yet
  int x = WINDOW_NO_POSITION, y = WINDOW_NO_POSITION;
  bool fullscreen = false;
  bool integer_scaling = false;
  bool square_pixels = false;
  int volume = 60;
  bool exact_keys = false;                            // taps sampled as the original did
  int device = 0;                                     // DEVICE_KEYBOARD.. : chosen again at the next start
  bool focus_pause = true;                            // a run pauses when the window loses focus
  bool music = true;                                  // the tunes sound (the effects always do)
  bool keep_replays = true;                           // every finished tour kept as a replay
  int mouse_sensitivity = MOUSE_SENSITIVITY_DEFAULT;  // percent of the mouse's motion the game gets
  int palette = PALETTE_GAME;                         // the colours shown (vision_palette.h)
  bool pad_swap = false;                              // the pad's B is A and A is B
  int replays_budget_mb = REPLAYS_BUDGET_MB_DEFAULT;  // the replays folder's size budget
  bool ghost = false;                                 // the ghost of the best kept run of each road
  // The key.* lines in their order, kept as written (the window checks them).
  KeyMapping key_mappings[MAX_KEY_MAPPINGS] = {};
  int key_mapping_count = 0;
};

// What a file's text says: its values (the defaults where it says nothing;
// of a key set twice, the last line), the keys it names that this version
// does not know (as written; they stay in the file), the lines it cannot
// use ("line N: why": a line that is not "key = value", a value its key
// cannot take; each costs only itself and stays as written), and its
// damage: a NUL byte, too many or too long key lines. Empty `damage`: none.
struct SettingsText {
  WindowSettings values;
  std::vector<std::string> unknown_keys;
  std::vector<std::string> warnings;
  std::string damage;
};
SettingsText parse_settings_text(const std::string& text);
// `text` with `values` written into the lines of their keys (the line that
// counts of each); every other line stays as it stands. A key without a
// line gets one at the end unless it has its default, ending as the file's
// lines do. From an empty text: a new file, with comments.
std::string update_settings_text(const std::string& text, const WindowSettings& values);
// A new file of these values.
std::string format_settings(const WindowSettings& settings);

enum class SettingsFile { missing, read, damaged };
// Reads the file at `path`, never waiting on a pipe or device. Missing: the
// defaults. Each unknown key: one warning line, and the values still count.
// Unreadable or damaged: the defaults and one warning line with the reason;
// such a file is never written over.
SettingsFile load_settings(const std::string& path, WindowSettings* settings);

// The settings as the options they stand for; the command line is parsed
// over these, so whatever it says wins.
void apply_settings(const WindowSettings& settings, Options* options);

// At exit: the window's state goes into the file as it stands now (so edits
// made meanwhile are kept). 0 on success; SETTINGS_DAMAGED, with the reason
// in `why`, for a file damaged meanwhile, which is left alone; else the
// reason the file could not be read or written.
constexpr int SETTINGS_DAMAGED = -100;
int save_window_state(const std::string& path, int width, int height, int x, int y, bool fullscreen,
                      std::string* why = nullptr);
// The same for the player's choices made while playing: `change` edits the
// settings as the file has them now.
// The window's size and position (kept unless 0 x 0) and fullscreen state,
// as a change for save_settings_change.
struct WindowState {
  int width, height, x, y;
  bool fullscreen;
};
void put_window_state(WindowSettings* settings, const void* window_state);
int save_settings_change(const std::string& path, void (*change)(WindowSettings* settings, const void* context),
                         const void* context, std::string* why = nullptr);

}  // namespace platform
