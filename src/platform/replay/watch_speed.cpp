#include "platform/replay/watch_speed.h"

#include <string>
#include <vector>

namespace platform {
namespace {

struct Step {
  int num, den;
  const char* text;
};

// clang-format off
constexpr Step STEPS[] = {
    {1, 4, "REPLAY X1/4"},
    {1, 2, "REPLAY X1/2"},
    {1, 1, "REPLAY X1"},
    {2, 1, "REPLAY X2"},
    {4, 1, "REPLAY X4"},
    {8, 1, "REPLAY X8"},
};
// clang-format on
constexpr int STEP_COUNT = sizeof STEPS / sizeof STEPS[0];
constexpr int NORMAL = 2;

struct ViewerKey {
  uint8_t code;
  bool extended;
  WatchKey key;
  const char* name;  // as the help names it; nullptr: a second of its kind left untold
};

// clang-format off
constexpr ViewerKey VIEWER_KEYS[] = {
    {0x4d, true,  WatchKey::faster, "Right"},
    {0x48, true,  WatchKey::faster, "Up"},
    {0x4e, false, WatchKey::faster, nullptr},  // keypad +
    {0x4b, true,  WatchKey::slower, "Left"},
    {0x50, true,  WatchKey::slower, "Down"},
    {0x4a, false, WatchKey::slower, nullptr},  // keypad -
    {0x02, false, WatchKey::normal, "1"},
    {0x39, false, WatchKey::pause,  "Space"},
    {0x19, false, WatchKey::pause,  "P"},
    {0x01, false, WatchKey::quit,   "Esc"},
    {0x10, false, WatchKey::quit,   "Q"},
};
// clang-format on

// What each kind of key does, as the help tells it, and how its keys are
// joined there.
struct KindText {
  WatchKey key;
  const char* between;
  const char* does;
};
constexpr KindText KIND_TEXTS[] = {
    {WatchKey::faster, "/", "faster"},  {WatchKey::slower, "/", "slower"}, {WatchKey::normal, " or ", "normal"},
    {WatchKey::pause, " or ", "pause"}, {WatchKey::quit, " or ", "quit"},
};

}  // namespace

std::vector<std::string> viewer_key_parts(bool with_quit) {
  std::vector<std::string> parts;
  for (const KindText& kind : KIND_TEXTS) {
    if (kind.key == WatchKey::quit && !with_quit) continue;
    std::string part;
    for (const ViewerKey& k : VIEWER_KEYS)
      if (k.key == kind.key && k.name != nullptr) part += (part.empty() ? "" : kind.between) + std::string(k.name);
    part += std::string(" ") + kind.does;
    if (kind.key == WatchKey::faster) {
      std::string speeds;
      for (int i = NORMAL + 1; i < STEP_COUNT; ++i)
        speeds += (speeds.empty() ? "x" : ", x") + std::to_string(STEPS[i].num / STEPS[i].den);
      part += " (" + speeds + ")";
    }
    parts.push_back(part);
  }
  return parts;
}

WatchKey watch_key_for(uint8_t code, bool extended) {
  for (const ViewerKey& k : VIEWER_KEYS)
    if (k.code == code && k.extended == extended) return k.key;
  return WatchKey::none;
}

void WatchSpeed::press(WatchKey key) {
  switch (key) {
    case WatchKey::faster:
      if (step_ + 1 < STEP_COUNT) ++step_;
      break;
    case WatchKey::slower:
      if (step_ > 0) --step_;
      break;
    case WatchKey::normal: step_ = NORMAL; break;
    case WatchKey::pause: paused_ = !paused_; break;
    case WatchKey::quit:
    case WatchKey::none: break;
  }
}

bool WatchSpeed::audible() const { return !paused_ && step_ == NORMAL; }
int WatchSpeed::num() const { return STEPS[step_].num; }
int WatchSpeed::den() const { return STEPS[step_].den; }
const char* WatchSpeed::text() const { return paused_ ? "REPLAY PAUSED" : STEPS[step_].text; }

}  // namespace platform
