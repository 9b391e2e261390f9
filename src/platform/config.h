// What the program was asked for, as the seam and its back ends take it: the
// command line (app/options.h parses it) over the settings file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/window/vision_palette.h"

namespace platform {

constexpr int MAX_SHOTS = 64;
constexpr int WINDOW_NO_POSITION = -0x7fffffff;
constexpr int DEVICE_KEYBOARD = 0, DEVICE_JOYSTICK = 1, DEVICE_MOUSE = 2;

// A "key.COMMAND = KEY" line of the settings, as written there; the window
// checks it when it opens.
struct KeyMapping {
  char command[24];
  char key[40];
};
constexpr int MAX_KEY_MAPPINGS = 32;
// The share of the mouse's motion the game gets, in percent.
constexpr int MOUSE_SENSITIVITY_MIN = 10, MOUSE_SENSITIVITY_MAX = 400, MOUSE_SENSITIVITY_DEFAULT = 100;

struct Shot {
  uint32_t tick;
  const char* path;
};

// The question the hall of fame answers for the replay store's pruning: does
// a row hold this score under this name (as a replay's file name gives it)?
using HallPlaceTest = bool (*)(int score, const std::string& name_part);
// The window's list of kept replays, answered by the program: puts the game
// aside and plays the replay at `path` in the window (watched, or unseen for
// its verdict, as the window chose), never returning; or returns false with
// the reason the replay cannot be played now (a tour under way, a damaged
// file, other roads).
using KeptReplayPlay = bool (*)(const char* path, std::string* why);
// After such a replay: the game again from its start, never returning.
using GameResume = void (*)();

struct Options {
  bool headless = false;
  const char* keys_path = nullptr;
  int64_t stop_at = -1;  // -1: none
  Shot shots[MAX_SHOTS];
  int shot_count = 0;
  const char* trace_path = nullptr;
  const char* audio_path = nullptr;
  bool no_adapter = false;
  // window back end
  int scale = 0;  // 0: choose from the desktop size
  bool integer_scaling = false;
  bool square_pixels = false;
  bool fullscreen = false;
  bool mute = false;
  int volume = 60;  // percent
  const char* record_path = nullptr;
  bool exact_keys = false;                // taps go as they came: no hold until the game polls them
  const char* pad_script_path = nullptr;  // a virtual game controller moved by a script
  // From the settings file only: the device to choose again (DEVICE_*),
  // the pause on focus loss, the tunes on or off.
  int device = DEVICE_KEYBOARD;
  bool focus_pause = true;
  bool music = true;
  KeyMapping key_mappings[MAX_KEY_MAPPINGS] = {};
  int key_mapping_count = 0;
  int mouse_sensitivity = MOUSE_SENSITIVITY_DEFAULT;
  int palette = PALETTE_GAME;
  bool pad_swap = false;  // the pad's A and B change places
  bool stats = false;
  const char* hall_path = nullptr;  // --hall: the hall-of-fame file
  bool no_settings = false;
  // From the settings file only: the window's last size and position
  // (0 x 0: none; WINDOW_NO_POSITION: none).
  int window_w = 0, window_h = 0;
  int window_x = WINDOW_NO_POSITION, window_y = WINDOW_NO_POSITION;
  // The settings file the window build saves at exit (nullptr: none).
  const char* settings_path = nullptr;
  const char* roads_path = nullptr;   // a road pack played instead of the built-in roads
  const char* watch_path = nullptr;   // --watch: a replay shown in the window
  const char* verify_path = nullptr;  // --verify: a replay checked headless
  const char* replays_dir = nullptr;  // --replays: where finished tours are kept
  bool no_replays = false;
  int replays_budget_mb = 0;  // --replays-budget: the folder's size budget; 0: the default
  bool ghost = false;         // --ghost: the ghost of the player's best run of each road
  // Set by the program entry: the hall of fame's rows, for the replay store
  // (nullptr: only the last REPLAYS_KEPT are kept).
  HallPlaceTest hall_place_test = nullptr;
  // Set by the program entry when the window may play kept replays.
  KeptReplayPlay play_kept_replay = nullptr;
  GameResume resume_game = nullptr;
  const char* replays_root = nullptr;  // the folder of every road set's replays
  bool help = false;
  bool version = false;
};

// A file the program keeps, for --help's and the manual page's file list.
struct FileSpec {
  const char* name;
  const char* description;
};

// Where those files are on this system (platform/posix/folders.cpp,
// platform/windows/folders.cpp).
std::span<const FileSpec> file_table();

}  // namespace platform
