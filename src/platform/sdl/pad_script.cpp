/*
 * Plays a timed script through a virtual SDL controller. load() parses the text into lines_ in
 * time order and gives up at the first bad line; step() then walks them once with next_, plugging
 * the controller in or out and setting its buttons and axes. joystick_ is null while nothing is
 * plugged in, and input lines due then are passed over. load() must come before step().
 */
#include "platform/sdl/pad_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// True for a line to apply and for a blank or '#' line (*skip set).
bool parse_line(const std::string& text, int64_t* ms, std::string* control, int* value, bool* skip) {
  size_t first = text.find_first_not_of(" \t\r");
  *skip = first == std::string::npos || text[first] == '#';
  if (*skip) return true;
  std::istringstream in(text);
  long long t = -1;
  long v = 0;
  std::string rest;
  // A fourth word fails the line, so "100 a 1 x" is refused; a trailing carriage return is white
  // space and passes.
  if (!(in >> t >> *control >> v) || t < 0 || (in >> rest)) return false;
  // The range of Sint16, so the cast in step() keeps the value.
  if (v < -32768 || v > 32767) return false;
  *ms = t;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

bool PadScript::load(const char* path, std::string* why) {
  std::ifstream in(path);
  if (!in) {
    *why = std::strerror(errno != 0 ? errno : ENOENT);
    return false;
  }
  std::string text;
  int64_t last = 0;
  for (int n = 1; std::getline(in, text); ++n) {
    int64_t ms = 0;
    std::string control;
    int value = 0;
    bool skip = false;
    auto bad = [&](const char* reason) {
      *why = "line " + std::to_string(n) + ": " + reason;
      return false;
    };
    if (!parse_line(text, &ms, &control, &value, &skip)) return bad("not 'MILLISECONDS CONTROL VALUE'");
    if (skip) continue;
    // Equal times pass, so several controls can move together. step() stops at the first line not
    // yet due, which relies on this order.
    if (ms < last) return bad("the time goes back");
    last = ms;
    Line line{ms, Kind::button, 0, value};
    if (control == "connected") {
      line.kind = Kind::connected;
    } else if (SDL_GameControllerGetButtonFromString(control.c_str()) != SDL_CONTROLLER_BUTTON_INVALID) {
      line.control = SDL_GameControllerGetButtonFromString(control.c_str());
      if (value != 0 && value != 1) return bad("a button is 0 or 1");
    } else if (SDL_GameControllerGetAxisFromString(control.c_str()) != SDL_CONTROLLER_AXIS_INVALID) {
      line.kind = Kind::axis;
      line.control = SDL_GameControllerGetAxisFromString(control.c_str());
    } else {
      return bad("no such control");
    }
    lines_.push_back(line);
  }
  if (lines_.empty() || lines_.front().kind != Kind::connected)
    lines_.insert(lines_.begin(), Line{0, Kind::connected, 0, 1});
  return true;
}

void PadScript::plug(bool in) {
  if (in && joystick_ == nullptr) {
    // Sized to SDL's whole axis and button enums, so a line's control serves directly as the
    // index.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr)
      std::fprintf(stderr, "voidway: --pad-script: no virtual controller: %s\n", SDL_GetError());
  } else if (!in && joystick_ != nullptr) {
    // The id is taken before the close and looked up afterwards, because detaching needs a device
    // index and indices shift as devices come and go.
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
}

void PadScript::step(int64_t ms) {
  // A late call catches up: at 250, lines for 100 and 200 are applied in order.
  for (; next_ < lines_.size() && lines_[next_].ms <= ms; ++next_) {
    const Line& line = lines_[next_];
    if (line.kind == Kind::connected) {
      plug(line.value != 0);
    } else if (joystick_ != nullptr) {
      if (line.kind == Kind::button)
        SDL_JoystickSetVirtualButton(joystick_, line.control, static_cast<Uint8>(line.value));
      else
        SDL_JoystickSetVirtualAxis(joystick_, line.control, static_cast<Sint16>(line.value));
    }
  }
}

void PadScript::close() { plug(false); }

}  // namespace platform
