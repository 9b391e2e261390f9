// How the viewer steers a watched replay, the same in the window and the
// page: the viewer's keys, known by their PC scan codes; the six speeds
// (x1/4 to x8) and the pause they choose; and the line that says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class WatchKey : uint8_t { none, faster, slower, normal, pause, quit };

// The viewer's key that the key of make code `code` is (`extended`: the
// code came after an E0 prefix): Right, Up, keypad + faster; Left, Down,
// keypad - slower; 1 normal speed; Space, P pause; Esc, Q quit.
WatchKey watch_key_for(uint8_t code, bool extended);

// The viewer's keys as the help tells them, from their table, a part for each
// kind: "Right/Up faster (x2, x4, x8)", "Left/Down slower", "1 normal",
// "Space or P pause", "Esc or Q quit". Without `with_quit` the keys the page
// takes: all but quit, since the page has no window to close.
std::vector<std::string> viewer_key_parts(bool with_quit = true);

class WatchSpeed {
 public:
  // One press of a viewer's key: faster and slower stop at the ends, normal
  // goes back to x1, pause pauses or goes on at the speed chosen.
  void press(WatchKey key);

  bool paused() const { return paused_; }
  // The sound plays only at normal speed and while it goes on.
  bool audible() const;
  // The game's time passes at num/den of the clock's.
  int num() const;
  int den() const;
  // "REPLAY X8", "REPLAY X1/2", "REPLAY PAUSED".
  const char* text() const;

 private:
  int step_ = 2;
  bool paused_ = false;
};

}  // namespace platform
