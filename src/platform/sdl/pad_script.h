// A test aid: a virtual game controller attached inside the program and
// moved by a script, so the window build can be played by a pad with no
// keyboard event at all (--pad-script FILE).
//
// Lines "MILLISECONDS CONTROL VALUE", the time counted from the window's
// opening and non-decreasing; '#' lines and blank lines are skipped. CONTROL
// is a button (a b x y back guide start leftstick rightstick leftshoulder
// rightshoulder dpup dpdown dpleft dpright: VALUE 1 pressed, 0 released), an
// axis (leftx lefty rightx righty: VALUE -32768..32767), or "connected"
// (VALUE 1 plugs the controller in, 0 pulls it out). Unless the script
// begins with a "connected" line the controller is plugged in from the start.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PadScript {
 public:
  // False, with the reason, when the file cannot be read or a line is not
  // of the form above.
  bool load(const char* path, std::string* why);
  // Applies the lines due by `ms` since the window opened.
  void step(int64_t ms);
  void close();

 private:
  enum class Kind : uint8_t { button, axis, connected };
  struct Line {
    int64_t ms;
    Kind kind;
    int control;
    int value;
  };
  void plug(bool in);

  std::vector<Line> lines_;
  size_t next_ = 0;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform
