/*
 * Turns a viewer's keys into a playing speed, a pause or a tick to jump to, and makes the texts
 * that tell of them. A key code is first looked up as a WatchKey; speed and pause keys then change
 * a WatchSpeed, while jump keys are worked out from the replay's claims and the present tick, with
 * no state kept. WatchSpeed ignores jump keys, so a caller has to sort them out with
 * is_watch_jump. The help is built from the same key table as the lookup.
 */
#include "platform/replay/watch_speed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/replay/replay.h"

namespace platform {
namespace {

// A speed is the fraction num/den. The table must run from slowest to fastest, because a key press
// moves one index and the help lists what follows NORMAL as the faster speeds.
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
// Index of the 1/1 step, not a speed; it has to move if a slower step is put in before it.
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
    {0x1a, false, WatchKey::back,      "["},
    {0x1b, false, WatchKey::on,        "]"},
    {0x49, true,  WatchKey::road,      "PgUp"},
    {0x51, true,  WatchKey::next_road, "PgDn"},
    {0x47, true,  WatchKey::start,     "Home"},
    {0x34, false, WatchKey::step,      "."},
    {0x01, false, WatchKey::quit,      "Esc"},
    {0x10, false, WatchKey::quit,      "Q"},
};
// clang-format on

// What each kind of key does, as the help tells it, and how its keys are
// joined there.
struct KindText {
  WatchKey key;
  const char* between;
  const char* does;
};
// The help follows the order of this table, and a kind missing here would still work but not be
// told.
constexpr KindText KIND_TEXTS[] = {
    {WatchKey::faster, "/", "faster"},         {WatchKey::slower, "/", "slower"},
    {WatchKey::normal, " or ", "normal"},      {WatchKey::pause, " or ", "pause"},
    {WatchKey::back, "", "10 s back"},         {WatchKey::on, "", "10 s on"},
    {WatchKey::road, "", "this road's start"}, {WatchKey::next_road, "", "next road"},
    {WatchKey::start, "", "the start"},        {WatchKey::step, "", "one frame (paused)"},
    {WatchKey::quit, " or ", "quit"},
};

// Ten seconds of the game's time, and the first second of a road, in ticks.
constexpr uint32_t TEN_SECONDS = 1457;
// A tick is 8192 units of a 1,193,182 Hz timer, so a second is about 145.65 ticks: 146 here, and
// 1457 for ten seconds.
constexpr uint32_t ONE_SECOND = 146;
// One frame of a run: a wait unit.
constexpr uint32_t FRAME_TICKS = 8;

// The ticks the replay's runs start at, in order.
std::vector<uint32_t> run_starts(const Replay& replay) {
  // The ticks are not sorted here: their order is that of the claims, and the road jumps depend on
  // it.
  std::vector<uint32_t> ticks;
  for (const ReplayClaim& claim : replay.claims)
    if (claim.event == "run_start") ticks.push_back(claim.tick);
  return ticks;
}

}  // namespace

// Each part joins a kind's named keys and adds what they do, for example "Right/Up faster (x2, x4,
// x8)".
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

// Both code and extended flag must match: 0x4d is Right only when extended, and otherwise gives
// none.
WatchKey watch_key_for(uint8_t code, bool extended) {
  for (const ViewerKey& k : VIEWER_KEYS)
    if (k.code == code && k.extended == extended) return k.key;
  return WatchKey::none;
}

// The speed stops at either end of the table. Speed keys leave the pause on, so a speed chosen
// while paused takes effect when the pause ends.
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
    default: break;
  }
}

bool is_watch_jump(WatchKey key) {
  return key == WatchKey::back || key == WatchKey::on || key == WatchKey::road || key == WatchKey::next_road ||
         key == WatchKey::start || key == WatchKey::step;
}

// The result is clamped to the watched span, so watch_from must not lie after end. A key that is
// no jump gives the present tick, clamped likewise.
uint32_t watch_jump_target(WatchKey key, const Replay& replay, uint32_t now) {
  const uint32_t first = replay.watch_from, last = replay.end;
  const std::vector<uint32_t> starts = run_starts(replay);
  uint32_t to = now;
  switch (key) {
    // Compared before subtracting, as the ticks are unsigned and would wrap near the start.
    case WatchKey::back: to = now > first + TEN_SECONDS ? now - TEN_SECONDS : first; break;
    case WatchKey::on: to = now + TEN_SECONDS; break;
    case WatchKey::step: to = now + FRAME_TICKS; break;
    case WatchKey::start: to = first; break;
    case WatchKey::road: {
      // the latest run begun a second or more ago
      to = first;
      // The second's grace lets repeated presses go further back: with runs at 1000 and 5000, tick
      // 5200 goes to 5000, but tick 5100 goes to 1000.
      for (uint32_t t : starts)
        if (t + ONE_SECOND <= now) to = t;
      break;
    }
    case WatchKey::next_road: {
      // With no later run the jump goes to the replay's end.
      to = last;
      for (uint32_t t : starts)
        if (t > now) {
          to = t;
          break;
        }
      break;
    }
    default: break;
  }
  return std::clamp(to, first, last);
}

// Pausing changes audible() and text() but not num() and den(), which go on giving the chosen
// step.
bool WatchSpeed::audible() const { return !paused_ && step_ == NORMAL; }
int WatchSpeed::num() const { return STEPS[step_].num; }
int WatchSpeed::den() const { return STEPS[step_].den; }
const char* WatchSpeed::text() const { return paused_ ? "REPLAY PAUSED" : STEPS[step_].text; }

void watch_place_text(const Replay& replay, uint32_t now, char* out, size_t size) {
  uint32_t first_run = replay.watch_from;
  bool any_run = false;
  int road = 0;
  for (const ReplayClaim& claim : replay.claims) {
    if (claim.event != "run_start") continue;
    // Noted before the break below, so the clock counts from the first run even while that run is
    // still ahead, and shows 0:00 until then.
    if (!any_run) first_run = claim.tick;
    any_run = true;
    if (claim.tick > now) break;
    std::string v;
    if (claim_field(claim.fields, "road", &v)) road = std::atoi(v.c_str());
  }
  // timer-input units: 8192 a tick, 1,193,182 a second
  const auto seconds = static_cast<unsigned>(now > first_run ? uint64_t{now - first_run} * 8192 / 1193182 : 0);
  // 10000 ticks into the first run make 68 seconds, shown as "1:08". The product above is taken in
  // 64 bits because 32 would overflow at 524,288 ticks, about an hour. Without a road number above
  // 0 the R part is left out.
  if (road > 0)
    std::snprintf(out, size, "%u:%02u R%d", seconds / 60, seconds % 60, road);
  else
    std::snprintf(out, size, "%u:%02u", seconds / 60, seconds % 60);
}

}  // namespace platform
