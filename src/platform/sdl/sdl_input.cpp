#include "platform/sdl/sdl_input.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "base/terminal_text.h"
#include "platform/backend.h"
#include "platform/sdl/scancodes.h"
#include "platform/window/key_bindings.h"
#include "platform/window/plain_letter.h"
#include "platform/window/window_clock.h"

namespace platform {
namespace {

// Decodes one UTF-8 sequence; returns the code point and advances `p`.
uint32_t next_code_point(const char*& p) {
  auto b = static_cast<unsigned char>(*p++);
  if (b < 0x80) return b;
  int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
  uint32_t cp = b & (0x3f >> extra);
  for (int i = 0; i < extra && (*p & 0xc0) == 0x80; ++i) cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3f);
  return cp;
}

}  // namespace

void SdlInput::open() {
  SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  SDL_StopTextInput();  // only name entry types characters
  // Devices present at start arrive as added events too.
}

void SdlInput::close() {
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  SDL_SetRelativeMouseMode(SDL_FALSE);
}

SdlInput::Action SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_KeyboardEvent& k = event.key;
      SDL_Scancode sc = k.keysym.scancode;
      bool alt = sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT;
      // Alt waits for the key that follows: with Enter it is the window's
      // and never reaches the game; with any other key, or alone, it goes
      // before that key as it came.
      if (alt && event.type == SDL_KEYDOWN) {
        if (!k.repeat && !alt_held_[sc == SDL_SCANCODE_RALT]) alt_held_[sc == SDL_SCANCODE_RALT] = ALT_WAITING;
        return Action::none;
      }
      if (alt) {
        int& state = alt_held_[sc == SDL_SCANCODE_RALT];
        if (state == ALT_WAITING) key(k, /*as_press=*/true);
        bool swallowed = state == ALT_SWALLOWED;
        state = ALT_UP;
        if (!swallowed) key(k);
        return Action::none;
      }
      if (event.type == SDL_KEYDOWN) {
        bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
        for (int side = 0; side < 2; ++side) {
          if (alt_held_[side] != ALT_WAITING) continue;
          if (enter) {
            alt_held_[side] = ALT_SWALLOWED;
          } else {
            SDL_KeyboardEvent press = k;
            press.keysym.scancode = side ? SDL_SCANCODE_RALT : SDL_SCANCODE_LALT;
            key(press, /*as_press=*/true);
            alt_held_[side] = ALT_GIVEN;
          }
        }
        bool alt_enter = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (k.keysym.mod & KMOD_ALT) != 0;
        if (alt_enter || sc == SDL_SCANCODE_F11) {
          swallowed_[sc] = true;
          return k.repeat ? Action::none : Action::toggle_fullscreen;
        }
        // The screenshot, ghost, music and volume keys are the window's,
        // never the game's.
        Action own = sc == SDL_SCANCODE_F12   ? Action::screenshot
                     : sc == SDL_SCANCODE_F7  ? Action::ghost
                     : sc == SDL_SCANCODE_F8  ? Action::music
                     : sc == SDL_SCANCODE_F9  ? Action::volume_down
                     : sc == SDL_SCANCODE_F10 ? Action::volume_up
                                              : Action::none;
        if (own != Action::none) {
          swallowed_[sc] = true;
          // The volume keys repeat while held; the others act once.
          return k.repeat && own != Action::volume_down && own != Action::volume_up ? Action::none : own;
        }
      } else if (swallowed_[sc]) {
        swallowed_[sc] = false;
        return Action::none;
      }
      key(k);
      return Action::none;
    }
    case SDL_TEXTINPUT:
      if (console_) text(event.text.text);
      return Action::none;
    case SDL_JOYDEVICEADDED: return device_added(event.jdevice.which) ? Action::pad_added : Action::none;
    case SDL_JOYDEVICEREMOVED: return device_removed(event.jdevice.which) ? Action::pad_removed : Action::none;
    case SDL_MOUSEMOTION:
      if (mouse_selected_ && focused_ && !withheld_) {
        // Relative motion in game pixels, as much of it as the player's
        // sensitivity gives.
        double per_pixel = 320.0 / picture_width_ * mouse_sensitivity_ / 100.0;
        mouse_x_ += event.motion.xrel * per_pixel;
        mouse_y_ += event.motion.yrel * per_pixel;
        if (mouse_x_ < 0) mouse_x_ = 0;
        if (mouse_x_ > MOUSE_MAX_X) mouse_x_ = MOUSE_MAX_X;
        if (mouse_y_ < 0) mouse_y_ = 0;
        if (mouse_y_ > MOUSE_MAX_Y) mouse_y_ = MOUSE_MAX_Y;
      }
      return Action::none;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                : event.button.button == SDL_BUTTON_RIGHT  ? 2
                : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                           : 0;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        mouse_buttons_ |= bit;
      else
        mouse_buttons_ &= ~bit;
      return Action::none;
    }
    default: return Action::none;
  }
}

void SdlInput::key(const SDL_KeyboardEvent& k, bool as_press) {
  PcScanCode pc = pc_scan_code(k.keysym.scancode);
  if (pc.code == 0) return;
  bool release = k.type == SDL_KEYUP && !as_press;
  if (console_) {
    // Keys that type a character arrive as text (in the user's layout);
    // the rest (Enter, Backspace, Esc, cursor and function keys) as the
    // console gives them. Shift only matters to typed characters.
    SDL_Keycode sym = k.keysym.sym;
    bool printable = sym >= 32 && sym < 127 && (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) == 0;
    bool keypad_digit = !pc.extended && pc.code >= 0x47 && pc.code <= 0x53 && (k.keysym.mod & KMOD_NUM) != 0;
    if (printable || keypad_digit || pc.code == 0x2a || pc.code == 0x36) return;
  }
  if (!console_) {
    SDL_Scancode sc = k.keysym.scancode;
    // A key pressed while the console had the keyboard is let go by its place.
    if (!release) pressed_as_[sc] = game_key(k.keysym);
    if (pressed_as_[sc].code != 0) pc = pressed_as_[sc];
    if (release) pressed_as_[sc] = PcScanCode{0, false};
  }
  // The keyboard's own auto-repeat comes as repeated press codes.
  keys_.push(static_cast<uint8_t>(pc.code | (release ? 0x80 : 0)), pc.extended);
}

PcScanCode SdlInput::game_key(const SDL_Keysym& keysym) const {
  for (int i = 0; i < mapped_count_; ++i)
    if (mapped_[i].key == keysym.sym) return mapped_[i].pc;
  return default_game_key(keysym);
}

PcScanCode SdlInput::default_game_key(const SDL_Keysym& keysym) {
  // The letters (P, S, J, K, M, D) follow the labels of the player's layout;
  // Space, Enter, Esc, the arrows and the keypad type no such character and
  // keep their places. A key whose label no US key types (a layout without
  // Latin letters) keeps its place too.
  uint8_t code = 0;
  bool shift = false;
  if (keysym.sym > ' ' && keysym.sym < 127 && us_key_for_char(static_cast<uint8_t>(keysym.sym), &code, &shift))
    return PcScanCode{code, false};
  return pc_scan_code(keysym.scancode);
}

void SdlInput::set_key_mappings(const KeyMapping* mappings, int count, const char* source) {
  mapped_count_ = 0;
  for (int i = 0; i < count; ++i) {
    const KeyMapping& m = mappings[i];
    const char* why = nullptr;
    char owned[64];
    SDL_Keycode key = SDL_GetKeyFromName(m.key);
    const KeyCommand* command = find_key_command(m.command);
    if (command == nullptr) {
      why = "no such command";
    } else if (key == SDLK_UNKNOWN) {
      why = "no key of that name";
    } else if (const KeyCommand* owner = owner_of(command, key, mappings, count); owner != nullptr) {
      std::snprintf(owned, sizeof owned, "that key is %s's", owner->name);
      why = owned;
    }
    if (why != nullptr) {
      // told as the settings file's other warnings are: the file first
      tell_terminal(stderr, "voidway: %s: key.%s = %s: %s; left out\n", source, m.command, m.key, why);
      continue;
    }
    mapped_[mapped_count_++] = Mapped{key, PcScanCode{command->code, command->extended}, command};
  }
}

const KeyCommand* SdlInput::owner_of(const KeyCommand* command, SDL_Keycode key, const KeyMapping* mappings,
                                     int count) const {
  const KeyCommand* mapped_to = nullptr;
  for (int j = 0; j < mapped_count_; ++j)
    if (mapped_[j].key == key) mapped_to = mapped_[j].command;
  SDL_Keysym keysym{};
  keysym.sym = key;
  keysym.scancode = SDL_GetScancodeFromKey(key);
  const PcScanCode pc = default_game_key(keysym);
  const KeyCommand* by_default = default_command_of(pc.code, pc.extended);
  bool moved = false;
  for (int i = 0; i < count; ++i)
    moved = moved || (by_default != nullptr && find_key_command(mappings[i].command) == by_default);
  return key_owner(command, mapped_to, by_default, moved);
}

void SdlInput::text(const char* utf8) {
  const char* p = utf8;
  while (*p != '\0') {
    uint32_t cp = next_code_point(p);
    char plain[3] = {};
    if (plain_letters(cp, plain)) {
      for (const char* c = plain; *c != '\0'; ++c) type_char(static_cast<uint8_t>(*c));
    } else if (cp != 0 && cp <= 0xff) {
      type_char(static_cast<uint8_t>(cp));
    }
  }
}

void SdlInput::type_char(uint8_t ch) {
  uint8_t code = 0;
  bool shift = false;
  if (us_key_for_char(ch, &code, &shift)) {
    // As the keys of a US keyboard would type it, so a recording replays.
    if (shift) keys_.push(0x2a, false);
    keys_.tap(code, false);
    if (shift) keys_.push(0xaa, false);
  } else {
    push_console_char(ch);
  }
}

void SdlInput::set_console(bool console) {
  console_ = console;
  if (console)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool SdlInput::device_added(int index) {
  if (joystick_ != nullptr) return false;  // the first device steers
  if (SDL_IsGameController(index)) {
    controller_ = SDL_GameControllerOpen(index);
    if (controller_ != nullptr) joystick_ = SDL_GameControllerGetJoystick(controller_);
  } else {
    joystick_ = SDL_JoystickOpen(index);
  }
  if (joystick_ == nullptr) return false;
  const char* name = SDL_JoystickName(joystick_);
  SDL_strlcpy(pad_name_, name != nullptr ? name : "game controller", sizeof pad_name_);
  return true;
}

bool SdlInput::device_removed(SDL_JoystickID id) {
  if (joystick_ == nullptr || SDL_JoystickInstanceID(joystick_) != id) return false;
  const char* name = SDL_JoystickName(joystick_);
  SDL_strlcpy(pad_name_, name != nullptr ? name : "game controller", sizeof pad_name_);
  if (controller_)
    SDL_GameControllerClose(controller_);
  else
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  // Another device still plugged in takes over.
  char removed[sizeof pad_name_];
  SDL_strlcpy(removed, pad_name_, sizeof removed);
  for (int i = 0; i < SDL_NumJoysticks() && joystick_ == nullptr; ++i) device_added(i);
  SDL_strlcpy(pad_name_, removed, sizeof pad_name_);
  return true;
}

uint16_t SdlInput::pad_buttons() const {
  if (joystick_ == nullptr) return 0;
  uint16_t held = 0;
  // The stick past half way counts as the D-pad.
  constexpr int HALF = 16384;
  if (controller_ != nullptr) {
    auto button = [this](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller_, b) != 0; };
    if (button(SDL_CONTROLLER_BUTTON_A)) held |= pad_swap_ ? PAD_B : PAD_A;
    if (button(SDL_CONTROLLER_BUTTON_B)) held |= pad_swap_ ? PAD_A : PAD_B;
    if (button(SDL_CONTROLLER_BUTTON_START)) held |= PAD_START;
    if (button(SDL_CONTROLLER_BUTTON_BACK)) held |= PAD_BACK;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP)) held |= PAD_UP;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) held |= PAD_DOWN;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) held |= PAD_LEFT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) held |= PAD_RIGHT;
    if (button(SDL_CONTROLLER_BUTTON_Y)) held |= PAD_OPTIONS;
    if (button(SDL_CONTROLLER_BUTTON_X)) held |= PAD_REPLAYS;
    for (auto b : {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                   SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK})
      if (button(b)) held |= PAD_OTHER;
    int x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
    if (y < -HALF) held |= PAD_UP;
    if (y > HALF) held |= PAD_DOWN;
    if (x < -HALF) held |= PAD_LEFT;
    if (x > HALF) held |= PAD_RIGHT;
    return held;
  }
  // A joystick without a known layout: its first two buttons are A and B,
  // the third Start, the fourth Back.
  static constexpr uint16_t BY_NUMBER[] = {PAD_A, PAD_B, PAD_START, PAD_BACK, PAD_OPTIONS, PAD_REPLAYS};
  int n = SDL_JoystickNumButtons(joystick_);
  for (int i = 0; i < n; ++i)
    if (SDL_JoystickGetButton(joystick_, i)) {
      uint16_t b = i < 6 ? BY_NUMBER[i] : uint16_t{PAD_OTHER};
      if (pad_swap_ && (b == PAD_A || b == PAD_B)) b = b == PAD_A ? PAD_B : PAD_A;
      held |= b;
    }
  if (SDL_JoystickNumHats(joystick_) > 0) {
    Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
    if (hat & SDL_HAT_UP) held |= PAD_UP;
    if (hat & SDL_HAT_DOWN) held |= PAD_DOWN;
    if (hat & SDL_HAT_LEFT) held |= PAD_LEFT;
    if (hat & SDL_HAT_RIGHT) held |= PAD_RIGHT;
  }
  return held;
}

int SdlInput::joystick_axis(int axis) const {
  if (joystick_ == nullptr) return -1;
  // The options screen has the pad: the stick rests.
  if (withheld_) return JOY_REST;
  // J takes the calibration of a stick at rest, wherever a thumb is.
  if (keys_.down(0x24, false)) return JOY_REST;
  int value = 0;  // -32768..32767
  int pad = 0;    // D-pad or hat: -1, 0, +1
  if (controller_ != nullptr) {
    value = SDL_GameControllerGetAxis(controller_, axis == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
    auto minus = axis == 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_UP;
    auto plus = axis == 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    pad = SDL_GameControllerGetButton(controller_, plus) - SDL_GameControllerGetButton(controller_, minus);
  } else {
    if (SDL_JoystickNumAxes(joystick_) > axis) value = SDL_JoystickGetAxis(joystick_, axis);
    if (SDL_JoystickNumHats(joystick_) > 0) {
      Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
      if (axis == 0)
        pad = ((hat & SDL_HAT_RIGHT) ? 1 : 0) - ((hat & SDL_HAT_LEFT) ? 1 : 0);
      else
        pad = ((hat & SDL_HAT_DOWN) ? 1 : 0) - ((hat & SDL_HAT_UP) ? 1 : 0);
    }
  }
  if (pad != 0) value = pad * 32767;
  return JOY_REST + (value * JOY_REST) / 32768;
}

int SdlInput::joystick_buttons() const {
  if (joystick_ == nullptr || withheld_) return 0;
  int b1 = 0, b2 = 0;
  if (controller_ != nullptr) {
    b1 = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A);
    b2 = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B);
  } else {
    int n = SDL_JoystickNumButtons(joystick_);
    if (n > 0) b1 = SDL_JoystickGetButton(joystick_, 0);
    if (n > 1) b2 = SDL_JoystickGetButton(joystick_, 1);
  }
  if (pad_swap_) std::swap(b1, b2);
  return (b1 ? 1 : 0) | (b2 ? 2 : 0);
}

void SdlInput::mouse_reset() {
  mouse_x_ = 320.0;
  mouse_y_ = 100.0;
}

void SdlInput::mouse_get(int* x, int* y, int* buttons) const {
  *x = static_cast<int>(mouse_x_);
  *y = static_cast<int>(mouse_y_);
  *buttons = mouse_selected_ && focused_ && !withheld_ ? mouse_buttons_ : 0;
}

void SdlInput::mouse_set(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
}

void SdlInput::mouse_select(bool selected) {
  mouse_selected_ = selected;
  update_capture();
}

void SdlInput::set_focus(bool focused) {
  focused_ = focused;
  if (!focused) mouse_buttons_ = 0;
  update_capture();
}

void SdlInput::update_capture() { SDL_SetRelativeMouseMode(mouse_selected_ && focused_ ? SDL_TRUE : SDL_FALSE); }

}  // namespace platform
