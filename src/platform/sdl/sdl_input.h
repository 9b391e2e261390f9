// The SDL input path: key events as PC scan-code bytes (queued, delivered to
// the game at the next tick), text input for name entry, SDL game
// controllers and joysticks as the analogue game port, and the mouse in
// relative mode while the game has it selected.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/config.h"
#include "platform/sdl/scancodes.h"
#include "platform/window/key_bindings.h"
#include "platform/window/key_queue.h"
#include "platform/window/pad_keys.h"

namespace platform {

class SdlInput {
 public:
  void open();
  void close();

  enum class Action {
    none,
    toggle_fullscreen,
    screenshot,
    music,
    ghost,
    volume_down,
    volume_up,
    pad_added,
    pad_removed
  };
  // Handles one event; key bytes go into the queue.
  Action handle(const SDL_Event& event);

  // Takes the key bytes due at this tick (KeyQueue::take).
  int take(uint32_t tick, uint8_t* out, int room, bool all_at_once) { return keys_.take(tick, out, room, all_at_once); }
  // 0: every event goes as it came; else a tap's release waits this long.
  void set_tap_hold(int ticks) { keys_.set_hold_ticks(ticks); }

  void set_console(bool console);
  // The settings' key.* lines; each bad one is one warning line.
  // `source`: the settings file the mappings came from, as its warnings name it
  void set_key_mappings(const KeyMapping* mappings, int count, const char* source = "settings.conf");
  // The command that has `key` already, were `command` to take it (the
  // settings' `mappings` say which commands have keys of their own);
  // nullptr: it is free.
  const KeyCommand* owner_of(const KeyCommand* command, SDL_Keycode key, const KeyMapping* mappings, int count) const;
  // Once a tick: the pad's buttons as keys for what the player sees.
  void update_pad(Scene scene) {
    pad_keys_.update(static_cast<uint16_t>(pad_buttons() & ~PAD_OPTIONS), scene, console_, keys_);
  }
  // The pad's buttons held now (PadButton bits).
  uint16_t pad_held() const { return pad_buttons(); }
  // While the options screen is open: the pad gives no keys, the stick
  // rests, the mouse stands still with its buttons up.
  void withhold(bool withheld) {
    withheld_ = withheld;
    pad_keys_.hold(static_cast<uint16_t>(pad_buttons() & ~PAD_OPTIONS));
  }
  void set_pad_swap(bool swap) { pad_swap_ = swap; }
  // A key the window hands the game of its own accord (J for a new pad, P
  // for a run that lost the focus).
  void tap(uint8_t code) { keys_.tap(code, false); }
  bool pad_present() const { return joystick_ != nullptr; }
  // The name of the pad last added or removed.
  const char* pad_name() const { return pad_name_; }

  // Game port readings (-1 without a stick) and buttons.
  int joystick_axis(int axis) const;
  int joystick_buttons() const;

  // Mouse driver emulation.
  void mouse_reset();
  void mouse_get(int* x, int* y, int* buttons) const;
  void mouse_set(int x, int y);
  void mouse_select(bool selected);
  void set_focus(bool focused);
  // Window coordinates per game pixel horizontally (for motion scaling).
  void set_picture_width(int width_in_window) { picture_width_ = width_in_window > 0 ? width_in_window : 320; }
  // The share of the mouse's motion the game gets, in percent.
  void set_mouse_sensitivity(int percent) { mouse_sensitivity_ = percent; }
  int mouse_sensitivity() const { return mouse_sensitivity_; }

 private:
  void key(const SDL_KeyboardEvent& e, bool as_press = false);
  void text(const char* utf8);
  void type_char(uint8_t ch);
  bool device_added(int index);
  bool device_removed(SDL_JoystickID id);
  uint16_t pad_buttons() const;
  void update_capture();

  // The PC key a key gives the game: a mapping of the settings, else the
  // US key of its label for keys that type a character, else its position.
  PcScanCode game_key(const SDL_Keysym& keysym) const;
  static PcScanCode default_game_key(const SDL_Keysym& keysym);
  struct Mapped {
    SDL_Keycode key;
    PcScanCode pc;
    const KeyCommand* command;
  };
  Mapped mapped_[MAX_KEY_MAPPINGS] = {};
  int mapped_count_ = 0;
  // What each key gave the game when it went down, which its release gives
  // too (the layout may change in between).
  PcScanCode pressed_as_[SDL_NUM_SCANCODES] = {};
  KeyQueue keys_;
  PadKeys pad_keys_;
  char pad_name_[64] = {};
  bool console_ = false;
  // Keys swallowed by a window shortcut: their releases are swallowed too.
  bool swallowed_[SDL_NUM_SCANCODES] = {};
  // Each Alt key (left, right): up, down and not yet given to the game,
  // given, or taken by Alt+Enter.
  enum { ALT_UP, ALT_WAITING, ALT_GIVEN, ALT_SWALLOWED };
  int alt_held_[2] = {};

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // the active device's joystick

  bool mouse_selected_ = false;
  bool focused_ = true;
  double mouse_x_ = 320.0, mouse_y_ = 100.0;
  int mouse_buttons_ = 0;
  int picture_width_ = 320;
  int mouse_sensitivity_ = MOUSE_SENSITIVITY_DEFAULT;
  bool withheld_ = false;
  bool pad_swap_ = false;
};

}  // namespace platform
