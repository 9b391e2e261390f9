// How the viewer steers a watched replay, the same in the window and the
// page: the viewer's keys, known by their PC scan codes; the six speeds
// (x1/4 to x8) and the pause they choose; the jumps (10 seconds back or on,
// the start of the road under way or of the next, the start) and the step of
// one frame while paused; and the line that says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class WatchKey : uint8_t {
  none,
  faster,
  slower,
  normal,
  pause,
  quit,
  back,       // 10 seconds back
  on,         // 10 seconds on
  road,       // the start of the road under way (in its first second, of the one before)
  next_road,  // the start of the next road
  start,      // where the watching began
  step,       // one frame on, while paused
};
struct Replay;

// The viewer's key that the key of make code `code` is (`extended`: the
// code came after an E0 prefix): Right, Up, keypad + faster; Left, Down,
// keypad - slower; 1 normal speed; Space, P pause; Esc, Q quit.
WatchKey watch_key_for(uint8_t code, bool extended);

// The viewer's keys as the help tells them, from their table, a part for each
// kind: "Right/Up faster (x2, x4, x8)", "Left/Down slower", "1 normal",
// "Space or P pause", "[ 10 s back", ..., "Esc or Q quit". Without
// `with_quit` the keys the page takes: all but quit, since the page has no
// window to close.
std::vector<std::string> viewer_key_parts(bool with_quit = true);

// The jumps: whether the key is one, and the tick it leads to from `now`
// (never before the replay's watch tick nor past its end). A jump back is
// played again from the tour's start, unseen, up to that tick.
bool is_watch_jump(WatchKey key);
uint32_t watch_jump_target(WatchKey key, const Replay& replay, uint32_t now);

// The line's words for where the watching stands, after the speed's: the
// tour's time from its first run and the road under way ("0:42 R3"), into
// `out` (at least 16 bytes).
void watch_place_text(const Replay& replay, uint32_t now, char* out, size_t size);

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
