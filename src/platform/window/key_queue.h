// The key events a back end has taken from the player and not yet handed to
// the game, one event (a scan code with its E0 prefix) per tick as the
// keyboard's interrupts came.
//
// A tap is never lost: the release of a key waits until the key has been
// down for `hold_ticks` ticks of the game, longer than the game's slowest
// poll of a key (one frame of 8 ticks), so a key pressed and released between
// two polls is still seen once. Events of other keys go past a release that
// waits; a key's own events keep their order. With hold_ticks 0 the events go
// as they came (the original's sampling).
#pragma once

#include <cstdint>

namespace platform {

constexpr int TAP_HOLD_TICKS = 10;

class KeyQueue {
 public:
  explicit KeyQueue(int hold_ticks = TAP_HOLD_TICKS) : hold_ticks_(hold_ticks) {}
  void set_hold_ticks(int ticks) { hold_ticks_ = ticks; }
  int hold_ticks() const { return hold_ticks_; }

  // One key event: `code` is the make code, with bit 7 for a release.
  void push(uint8_t code, bool extended);
  // A press and its release (a button or a window comfort standing in for
  // a key).
  void tap(uint8_t code, bool extended) {
    push(code, extended);
    push(static_cast<uint8_t>(code | 0x80), extended);
  }
  // The bytes to give the game at tick `tick`: the first event that may go,
  // or (all_at_once: name entry, where the console types each press) every
  // event in order with no hold. Returns the count written to `out`.
  int take(uint32_t tick, uint8_t* out, int room, bool all_at_once);
  bool empty() const { return count_ == 0; }
  // True while the game has been given the key's press and not its release.
  bool down(uint8_t code, bool extended) const { return down_[index(code, extended)]; }

 private:
  struct Event {
    uint8_t code;
    bool extended;
  };
  static int index(uint8_t code, bool extended) { return (code & 0x7f) | (extended ? 0x80 : 0); }
  bool may_go(const Event& e, uint32_t tick) const;
  void delivered(const Event& e, uint32_t tick);
  void remove(int at);

  static constexpr int CAPACITY = 256;
  Event events_[CAPACITY] = {};
  int count_ = 0;
  int hold_ticks_;
  bool down_[256] = {};
  uint32_t pressed_at_[256] = {};
};

}  // namespace platform
