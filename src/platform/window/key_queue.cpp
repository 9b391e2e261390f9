#include "platform/window/key_queue.h"

namespace platform {

void KeyQueue::push(uint8_t code, bool extended) {
  // A queue this full is a stuck sender; the newest events are the ones
  // dropped, so no release overtakes its press.
  if (count_ < CAPACITY) events_[count_++] = Event{code, extended};
}

bool KeyQueue::may_go(const Event& e, uint32_t tick) const {
  if ((e.code & 0x80) == 0) return true;
  int k = index(e.code, e.extended);
  return !down_[k] || tick - pressed_at_[k] >= static_cast<uint32_t>(hold_ticks_);
}

void KeyQueue::delivered(const Event& e, uint32_t tick) {
  int k = index(e.code, e.extended);
  bool press = (e.code & 0x80) == 0;
  // The keyboard's auto-repeat sends presses of a key already down; the
  // hold counts from the first.
  if (press && !down_[k]) pressed_at_[k] = tick;
  down_[k] = press;
}

void KeyQueue::remove(int at) {
  for (int i = at; i + 1 < count_; ++i) events_[i] = events_[i + 1];
  --count_;
}

int KeyQueue::take(uint32_t tick, uint8_t* out, int room, bool all_at_once) {
  int n = 0;
  if (all_at_once) {
    int i = 0;
    for (; i < count_ && n + 2 <= room; ++i) {
      if (events_[i].extended) out[n++] = 0xe0;
      out[n++] = events_[i].code;
      delivered(events_[i], tick);
    }
    for (int j = i; j < count_; ++j) events_[j - i] = events_[j];
    count_ -= i;
    return n;
  }
  if (room < 2) return 0;
  // The first event that may go whose key has nothing waiting before it.
  bool blocked[256] = {};
  for (int i = 0; i < count_; ++i) {
    const Event& e = events_[i];
    int k = index(e.code, e.extended);
    if (blocked[k]) continue;
    if (!may_go(e, tick)) {
      blocked[k] = true;
      continue;
    }
    if (e.extended) out[n++] = 0xe0;
    out[n++] = e.code;
    delivered(e, tick);
    remove(i);
    return n;
  }
  return 0;
}

}  // namespace platform
