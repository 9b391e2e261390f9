// The road solver: proves that a road can be won with the game's own physics.
//
// It plays the road with the real run loop, drawing and pacing switched off,
// and searches the per-frame commands (steer, throttle, jump) by a beam
// search over short held-key steps. The commands become key bytes at the
// ticks the game reads them: a run reads its controls once a frame, frames
// are 8 ticks apart, and the first frame reads them at the run's start tick.
//
//   road_solver solve N [N ...]        solve roads, print the table row of each
//   road_solver table                  solve all 26 roads and print docs/roads.md's table
//   road_solver tour VOIDWAY OUT.keys  solve all 26 roads and write the full-tour keys script,
//                                      timed by running the game binary headless
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "gfx/renderer.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "road/road.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"

namespace {

// ---- commands ---------------------------------------------------------------

// A command is the set of keys held during one frame.
enum : uint8_t { HOLD_LEFT = 1, HOLD_RIGHT = 2, HOLD_UP = 4, HOLD_DOWN = 8, HOLD_SPACE = 16 };

struct KeyCode {
  uint8_t bit;
  int index;
  uint8_t code;
};
constexpr KeyCode KEYS[] = {
    {HOLD_LEFT, KEY_LEFT, 0x4b}, {HOLD_RIGHT, KEY_RIGHT, 0x4d}, {HOLD_UP, KEY_UP, 0x48},
    {HOLD_DOWN, KEY_DOWN, 0x50}, {HOLD_SPACE, KEY_SPACE, 0x39},
};

// The commands the search tries at every step.
constexpr uint8_t ACTIONS[] = {
    HOLD_UP,
    HOLD_UP | HOLD_LEFT,
    HOLD_UP | HOLD_RIGHT,
    HOLD_UP | HOLD_SPACE,
    HOLD_UP | HOLD_LEFT | HOLD_SPACE,
    HOLD_UP | HOLD_RIGHT | HOLD_SPACE,
    0,
    HOLD_LEFT,
    HOLD_RIGHT,
    HOLD_SPACE,
    HOLD_DOWN,
    HOLD_DOWN | HOLD_LEFT,
    HOLD_DOWN | HOLD_RIGHT,
    HOLD_DOWN | HOLD_SPACE,
};
constexpr int ACTION_COUNT = sizeof ACTIONS / sizeof ACTIONS[0];
constexpr int STEP_FRAMES = 2;  // frames a command is held before the next choice
constexpr int MAX_FRAMES = 1400;

void hold(uint8_t command) {
  for (const KeyCode& k : KEYS) key_table[k.index].store(static_cast<uint8_t>(k.code | ((command & k.bit) ? 0x80 : 0)));
  // The last key event was a press while anything is held: the player is active.
  key_table[KEY_ANY].store(command != 0 ? 0x80 : 0x00);
}

// ---- the simulated run ----------------------------------------------------

struct Snapshot {
  RunState state;
  uint8_t road[ROAD_CELLS];
};

void save(Snapshot* s) {
  s->state = run;
  std::memcpy(s->road, road_buffer, ROAD_CELLS);
}

void restore(const Snapshot& s) {
  run = s.state;
  std::memcpy(road_buffer, s.road, ROAD_CELLS);
}

void start_road(int road) {
  load_numbered_road(road);
  run.road_no = static_cast<int16_t>(road);
  run.demo_mode = 0;
  run.checkpoint_reached = 0;
  run.distance_base = 0;
  hold(0);
  run_begin();
}

// Plays `frames` frames with one command; returns the outcome or RUN_GOES_ON.
int16_t play(uint8_t command, int frames) {
  hold(command);
  for (int i = 0; i < frames; ++i) {
    int16_t outcome = run_frame();
    if (outcome != RUN_GOES_ON) return outcome;
    if (run.dying) return RUN_LOST;  // a lost ship never comes back
  }
  return RUN_GOES_ON;
}

// ---- the search -----------------------------------------------------------

// The search keeps the snapshots of the current beam only; how each state was
// reached is a trail of (parent, command) steps.
struct Step {
  int parent;  // index into the trail, -1 for the start
  uint8_t command;
};

struct Candidate {
  Snapshot snap;
  int trail;
  int64_t score;
};

int64_t score_of(const RunState& s) {
  int64_t progress = int64_t(s.ship_z) * 255 + s.ship_z_frac;
  // Tanks matter for what lies ahead: a frame's oxygen is worth about one
  // z unit at full speed.
  return progress * 4 + s.oxygen / 10 + s.fuel / 40 + s.jump_power * 8;
}

uint64_t state_key(const RunState& s) {
  uint64_t k = uint64_t(uint16_t(s.ship_z));
  k = k * 1031 + uint64_t(uint16_t(s.ship_x / 3));
  k = k * 131 + uint64_t(uint16_t(s.ship_y + 40));
  k = k * 67 + uint64_t(uint16_t(s.speed / 8));
  k = k * 257 + uint64_t(uint16_t(s.vel_y / 4 + 128));
  k = k * 37 + uint64_t(uint16_t(s.vel_x + 18));
  k = k * 19 + uint64_t(uint16_t(s.jump_power / 7));
  k = k * 17 + uint64_t(uint16_t(s.oxygen / 2000));
  return k;
}

struct Solution {
  bool won = false;
  std::vector<uint8_t> commands;  // one per frame
  int frames = 0;
  int jumps = 0;
  int16_t fuel = 0, oxygen = 0;
  double slack = 0;
};

// Replays per-frame commands from the start; returns the outcome.
int16_t replay(int road, const std::vector<uint8_t>& commands, RunState* end_state, int* jumps = nullptr) {
  start_road(road);
  for (uint8_t c : commands) {
    int16_t outcome = play(c, 1);
    if (jumps != nullptr && run.jump_impulse != 0) ++*jumps;
    if (outcome != RUN_GOES_ON) {
      if (end_state) *end_state = run;
      return outcome;
    }
  }
  // Past the commands: keep full throttle until the run ends.
  for (int i = 0; i < MAX_FRAMES; ++i) {
    int16_t outcome = play(HOLD_UP, 1);
    if (outcome != RUN_GOES_ON) {
      if (end_state) *end_state = run;
      return outcome;
    }
  }
  return RUN_ABANDONED;
}

Solution solve(int road, int beam_width) {
  std::vector<Step> trail;
  std::vector<Candidate> beam(1), next;
  next.reserve(size_t(beam_width) * ACTION_COUNT);
  start_road(road);
  save(&beam[0].snap);
  beam[0].trail = -1;
  beam[0].score = 0;
  int winner = -1;
  std::unordered_set<uint64_t> seen;
  for (int step = 0; step * STEP_FRAMES < MAX_FRAMES && winner < 0 && !beam.empty(); ++step) {
    next.clear();
    seen.clear();
    for (const Candidate& c : beam) {
      for (uint8_t command : ACTIONS) {
        restore(c.snap);
        int16_t outcome = play(command, STEP_FRAMES);
        if (outcome == RUN_COMPLETED) {
          trail.push_back(Step{c.trail, command});
          winner = int(trail.size()) - 1;
          break;
        }
        if (outcome != RUN_GOES_ON) continue;
        if (!seen.insert(state_key(run)).second) continue;
        trail.push_back(Step{c.trail, command});
        next.emplace_back();
        save(&next.back().snap);
        next.back().trail = int(trail.size()) - 1;
        next.back().score = score_of(run);
      }
      if (winner >= 0) break;
    }
    if (int(next.size()) > beam_width) {
      std::nth_element(next.begin(), next.begin() + beam_width, next.end(),
                       [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
      next.resize(size_t(beam_width));
    }
    beam.swap(next);
  }
  Solution sol;
  if (winner < 0) return sol;
  std::vector<uint8_t> steps;
  for (int n = winner; n >= 0; n = trail[size_t(n)].parent) steps.push_back(trail[size_t(n)].command);
  std::reverse(steps.begin(), steps.end());
  for (uint8_t c : steps)
    for (int i = 0; i < STEP_FRAMES; ++i) sol.commands.push_back(c);
  // Trim to the frames actually played and read the end state.
  RunState end{};
  std::vector<uint8_t> played;
  start_road(road);
  for (uint8_t c : sol.commands) {
    played.push_back(c);
    int16_t outcome = play(c, 1);
    if (outcome == RUN_COMPLETED) break;
  }
  sol.commands = played;
  sol.won = replay(road, sol.commands, &end, &sol.jumps) == RUN_COMPLETED;
  sol.frames = int(sol.commands.size());
  sol.fuel = end.fuel;
  sol.oxygen = end.oxygen;
  return sol;
}

// Slack: the share of single-step changes (one two-frame command swapped for
// another) after which the rest of the solution still wins.
double slack_of(int road, const std::vector<uint8_t>& commands) {
  int tried = 0, won = 0;
  for (size_t at = 0; at + STEP_FRAMES <= commands.size(); at += STEP_FRAMES * 4) {
    for (uint8_t alt : ACTIONS) {
      if (alt == commands[at]) continue;
      std::vector<uint8_t> changed = commands;
      for (int i = 0; i < STEP_FRAMES; ++i) changed[at + size_t(i)] = alt;
      ++tried;
      if (replay(road, changed, nullptr) == RUN_COMPLETED) ++won;
    }
  }
  return tried == 0 ? 0.0 : double(won) / tried;
}

void setup() {
  static platform::Options options;
  static platform::Backend* backend = platform::make_headless_backend(options);
  platform::set_backend(backend);
  install_handlers(key_table);
  set_render_enabled(false, false);
}

Solution solve_with_retries(int road) {
  for (int width : {400, 1500, 5000}) {
    Solution s = solve(road, width);
    if (s.won) return s;
    std::fprintf(stderr, "road %d: no win with beam %d\n", road, width);
  }
  return Solution{};
}

void print_row(int road, const Solution& s) {
  if (!s.won) {
    std::printf("| %d | no win found | | | | |\n", road);
    return;
  }
  std::printf("| %d | %d | %d | %d | %d | %.0f%% |\n", road, s.frames, s.jumps, s.fuel, s.oxygen, s.slack * 100);
}

// ---- keys scripts -------------------------------------------------------------

struct ScriptLine {
  uint32_t tick;
  std::vector<uint8_t> bytes;
};

// Key bytes for per-frame commands of a run whose first frame reads its
// controls at tick t0: each change lands 4 ticks before the frame reads it.
void append_run(std::vector<ScriptLine>* script, uint32_t t0, const std::vector<uint8_t>& commands) {
  uint8_t held = 0;
  for (size_t k = 0; k <= commands.size(); ++k) {
    uint8_t want = k < commands.size() ? commands[k] : 0;
    if (want == held) continue;
    ScriptLine line{uint32_t(t0 + 8 * k - 4), {}};
    for (const KeyCode& key : KEYS) {
      bool was = held & key.bit, now = want & key.bit;
      if (was && !now) line.bytes.push_back(uint8_t(key.code | 0x80));
    }
    for (const KeyCode& key : KEYS) {
      bool was = held & key.bit, now = want & key.bit;
      if (!was && now) line.bytes.push_back(key.code);
    }
    script->push_back(line);
    held = want;
  }
}

void write_script(const char* path, const std::vector<ScriptLine>& script, const char* header) {
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) {
    std::perror(path);
    std::exit(1);
  }
  std::fputs(header, f);
  for (const ScriptLine& l : script) {
    std::fprintf(f, "%u", l.tick);
    for (uint8_t b : l.bytes) std::fprintf(f, " %02x", b);
    std::fputc('\n', f);
  }
  std::fclose(f);
}

// Runs the game headless with the script so far and returns the tick of the
// n-th run_start (1-based), or 0 when there is none.
uint32_t run_start_tick(const char* exe, const char* script, int n, uint32_t stop_at) {
  std::string trace = std::string(script) + ".trace";
  std::string cmd = std::string(exe) + " --headless --keys " + script + " --trace " + trace + " --stop-at " +
                    std::to_string(stop_at) + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  (void)rc;
  std::FILE* f = std::fopen(trace.c_str(), "r");
  if (f == nullptr) return 0;
  char line[512];
  int seen = 0;
  uint32_t tick = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    unsigned t = 0;
    if (std::sscanf(line, "run_start tick=%u", &t) == 1 && ++seen == n) {
      tick = t;
      break;
    }
  }
  std::fclose(f);
  std::remove(trace.c_str());
  return tick;
}

int tour(const char* exe, const char* out) {
  std::vector<Solution> solutions;
  for (int road = 1; road <= ROAD_COUNT; ++road) {
    Solution s = solve_with_retries(road);
    if (!s.won) {
      std::fprintf(stderr, "road %d cannot be won: no tour\n", road);
      return 1;
    }
    std::fprintf(stderr, "road %d: %d frames\n", road, s.frames);
    solutions.push_back(s);
  }
  // From program start: a key ends the credits, Space on the title screen
  // opens the menu, Space in the menu starts road 1.
  std::vector<ScriptLine> script = {
      {100, {0x39}}, {110, {0xb9}}, {600, {0x39}}, {610, {0xb9}}, {1200, {0x39}}, {1210, {0xb9}},
  };
  std::string tmp = std::string(out) + ".partial";
  const char* header =
      "# A tour that wins roads 1 to 26 in a row, reaches the finale, enters a name\n"
      "# and shows the hall of fame. Made by tools/road_solver; replayed by the tests.\n";
  uint32_t last = 1210;
  for (int road = 1; road <= ROAD_COUNT; ++road) {
    write_script(tmp.c_str(), script, header);
    uint32_t t0 = run_start_tick(exe, tmp.c_str(), road, last + 200000);
    if (t0 == 0) {
      std::fprintf(stderr, "road %d never started\n", road);
      return 1;
    }
    append_run(&script, t0, solutions[size_t(road - 1)].commands);
    last = t0 + 8 * uint32_t(solutions[size_t(road - 1)].frames);
  }
  // The finale ends by itself after 250 wait units; name entry then waits
  // for the name ("STARPILOT"), typed well after it, and Esc quits from the menu.
  uint32_t t = last + 8 * 250 * 2 + 2000;
  const uint8_t name[] = {0x1f, 0x14, 0x1e, 0x13, 0x19, 0x17, 0x26, 0x18, 0x14};  // S T A R P I L O T
  script.push_back({t, {0x2a}});
  for (uint8_t c : name) {
    t += 20;
    script.push_back({t, {c, uint8_t(c | 0x80)}});
  }
  t += 20;
  script.push_back({t, {0xaa}});
  t += 20;
  script.push_back({t, {0x1c, 0x9c}});
  t += 2000;
  script.push_back({t, {0x01}});
  write_script(out, script, header);
  std::remove(tmp.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: road_solver solve N... | table | tour VOIDWAY OUT.keys\n");
    return 2;
  }
  setup();
  std::string mode = argv[1];
  if (mode == "solve" || mode == "table") {
    std::vector<int> roads;
    if (mode == "table") {
      for (int r = 1; r <= ROAD_COUNT; ++r) roads.push_back(r);
    } else {
      for (int i = 2; i < argc; ++i) roads.push_back(std::atoi(argv[i]));
    }
    std::printf("| road | frames | jumps | fuel left | oxygen left | slack |\n|---|---|---|---|---|---|\n");
    int failed = 0;
    for (int road : roads) {
      Solution s = solve_with_retries(road);
      if (s.won) s.slack = slack_of(road, s.commands);
      print_row(road, s);
      std::fflush(stdout);
      if (!s.won) ++failed;
    }
    return failed == 0 ? 0 : 1;
  }
  if (mode == "tour" && argc == 4) return tour(argv[2], argv[3]);
  std::fprintf(stderr, "usage: road_solver solve N... | table | tour VOIDWAY OUT.keys\n");
  return 2;
}
