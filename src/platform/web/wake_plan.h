// When the page wakes: not for every tick, but for a picture that is due and
// otherwise often enough to keep the sound flowing. Between two wakes the
// ticks that came due run at once, in order, each at its own virtual time.
//
// The game draws right after the wait for its next frame ends, so the tick
// of the next picture is foretold by the interval between the last two; the
// wakes between pictures split the gap evenly, none more than MAX_BATCH ticks
// apart. Pictures closer together than MIN_PICTURE_GAP ticks are shown at the
// sound's wakes instead of each waking the page.
#pragma once

#include <cstdint>

namespace platform {

class WakePlan {
 public:
  // Four ticks (27.5 ms) of sound at most between two wakes: the game's
  // frame of eight ticks takes two.
  static constexpr uint64_t MAX_BATCH = 4;
  static constexpr uint64_t MIN_PICTURE_GAP = 3;
  // Pictures further apart than this are not taken as a pace.
  static constexpr uint64_t MAX_PICTURE_GAP = 64;

  // A picture was made after tick `tick` had run.
  void picture_made(uint64_t tick);
  // The tick whose deadline to wake at, when ticks up to `last_run` have run:
  // the page then runs last_run + 1 up to it.
  uint64_t next_wake(uint64_t last_run) const;

 private:
  uint64_t last_picture_ = 0;
  uint64_t picture_gap_ = 0;  // 0: no pace known
};

}  // namespace platform
