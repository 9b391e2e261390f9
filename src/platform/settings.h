// The window build's settings file: the window's size, position and
// fullscreen state, the scaling mode and the volume, as "key = value" lines a
// player can read and edit. Nothing about the game's rules or keys is kept.
// It is read at start (the command line wins over it) and written at exit.
#pragma once

#include <string>

#include "platform/options.h"

namespace platform {

struct WindowSettings {
  int width = 0, height = 0;  // the window, not fullscreen; 0: none yet
  int x = WINDOW_NO_POSITION, y = WINDOW_NO_POSITION;
  bool fullscreen = false;
  bool integer_scaling = false;
  bool square_pixels = false;
  int volume = 60;
  bool exact_keys = false;   // taps sampled as the original did
  int device = 0;            // DEVICE_KEYBOARD.. : chosen again at the next start
  bool focus_pause = true;   // a run pauses when the window loses focus
  bool music = true;         // the tunes sound (the effects always do)
  bool keep_replays = true;  // every finished tour kept as a replay
  // The key.* lines in their order, kept as written (the window checks them).
  KeyMapping key_mappings[MAX_KEY_MAPPINGS] = {};
  int key_mapping_count = 0;
};

// Parses a file's text. False, with the reason and line in `why`, when a line
// is not one of the keys with a value it can take.
bool parse_settings(const std::string& text, WindowSettings* settings, std::string* why);
std::string format_settings(const WindowSettings& settings);

enum class SettingsFile { missing, read, damaged };
// Reads the file at `path`. Missing: the defaults. Unreadable or damaged: the
// defaults and one warning line on standard error.
SettingsFile load_settings(const std::string& path, WindowSettings* settings);

// The settings as the options they stand for; the command line is parsed
// over these, so whatever it says wins.
void apply_settings(const WindowSettings& settings, Options* options);

// At exit: the window's state goes into the file, whose other values (as it
// stands now, so edits made meanwhile are kept) stay. A damaged or
// unreadable file is left alone. 0 on success.
int save_window_state(const std::string& path, int width, int height, int x, int y, bool fullscreen);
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
                         const void* context);

}  // namespace platform
