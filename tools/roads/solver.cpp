// The road solver: proves roads winnable with the game's own run loop, and
// turns its solutions into a keys script for a whole tour.
//
// The search is a beam search over per-frame commands (steer, throttle,
// jump), with nothing drawn and no pacing, so a frame costs next to nothing.
// A state's rank is its progress, with fuel and oxygen as tie-breakers, and
// the beam keeps a few states of every kind (lateral place, height, speed,
// sideways step) so that it keeps options open in front of a wall or a gap.
#include "tools/roads/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/flash_list.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/shell.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/music.h"
#include "sound/timer.h"

namespace road_solver {

// A frame's command: which keys are held while the frame reads its controls.
constexpr uint8_t CMD_LEFT = 1, CMD_RIGHT = 2, CMD_UP = 4, CMD_DOWN = 8, CMD_JUMP = 16;

struct KeyUse {
  uint8_t bit;
  int key;
  uint8_t scan;
  char letter;
};
constexpr KeyUse KEYS[] = {
    {CMD_LEFT, KEY_LEFT, 0x4b, 'L'}, {CMD_RIGHT, KEY_RIGHT, 0x4d, 'R'}, {CMD_UP, KEY_UP, 0x48, 'U'},
    {CMD_DOWN, KEY_DOWN, 0x50, 'D'}, {CMD_JUMP, KEY_SPACE, 0x39, 'J'},
};

void hold_keys(uint8_t cmd) {
  for (const KeyUse& k : KEYS) key_table[k.key].store(static_cast<uint8_t>(k.scan | ((cmd & k.bit) ? 0x80 : 0)));
  key_table[KEY_ANY].store(static_cast<uint8_t>(cmd ? 0x80 : 0));
}

std::string cmd_text(uint8_t cmd) {
  std::string s;
  for (const KeyUse& k : KEYS)
    if (cmd & k.bit) s += k.letter;
  return s.empty() ? "-" : s;
}

uint8_t cmd_parse(const std::string& s) {
  uint8_t cmd = 0;
  for (char c : s)
    for (const KeyUse& k : KEYS)
      if (c == k.letter) cmd |= k.bit;
  return cmd;
}

std::vector<uint8_t> all_commands() {
  std::vector<uint8_t> out;
  for (uint8_t jump : {uint8_t{0}, CMD_JUMP})
    for (uint8_t thr : {CMD_UP, uint8_t{0}, CMD_DOWN})
      for (uint8_t steer : {uint8_t{0}, CMD_LEFT, CMD_RIGHT}) out.push_back(static_cast<uint8_t>(jump | thr | steer));
  return out;
}

// The flashing cells of a road are all on or all off: one flag restores them.
struct FlashCells {
  FlashList list;
  void load(int road) { list = decode_flash_record(flash_record(road)); }
  bool shown() const { return list.count == 0 || road_buffer[list.entries[0].cell] != 0; }
  void show(bool s) const {
    for (int i = 0; i < list.count; ++i)
      road_buffer[list.entries[i].cell] = static_cast<uint8_t>(s ? list.entries[i].on_value : 0);
  }
};

struct Snapshot {
  RunState run;
  bool flash_shown;
};

FlashCells flash;

Snapshot take() { return {run, flash.shown()}; }
void put(const Snapshot& s) {
  run = s.run;
  flash.show(s.flash_shown);
}

enum class Step { goes_on, won, lost };

Step step(uint8_t cmd) {
  hold_keys(cmd);
  const int16_t r = run_frame_unshown(nullptr);
  if (r == RUN_COMPLETED) return Step::won;
  if (r != RUN_GOES_ON || run.dying) return Step::lost;
  return Step::goes_on;
}

// Sets up road n as a tour would and plays the start of its run.
Snapshot start_road(int n) {
  load_numbered_road(n);
  flash.load(n);
  run.road_no = static_cast<int16_t>(n);
  run.demo_mode = 0;
  run.checkpoint_reached = 0;
  hold_keys(0);
  run_begin();
  return take();
}

uint64_t state_key(const Snapshot& s) {
  const RunState& r = s.run;
  const int16_t f[] = {r.ship_z,
                       r.ship_z_frac,
                       r.ship_x,
                       r.ship_y,
                       r.vel_y,
                       r.speed,
                       r.vel_x,
                       r.jump_power,
                       r.assist_speed,
                       r.assist_active,
                       r.flash_timer,
                       r.flash_phase,
                       r.no_turn,
                       static_cast<int16_t>(r.fuel / 1000),
                       static_cast<int16_t>(r.oxygen / 1000),
                       static_cast<int16_t>(s.flash_shown)};
  uint64_t h = 1469598103934665603ull;
  for (int16_t v : f) h = (h ^ static_cast<uint16_t>(v)) * 1099511628211ull;
  return h;
}

// Progress first; then fuel and oxygen, so that a jump or a slow stretch is
// made only where it pays; and a line near the middle of the slabs, which
// leaves room on both sides for a key pressed a little early or late, and
// away from the road's own edges, where a small drift is a fall.
double centre_weight = 3.0;
double rank(const RunState& r) {
  const int off_centre = std::abs((r.ship_x - 42) % 50 - 25);
  const int near_edge = std::max(0, 75 - std::min(r.ship_x - 42, 341 - r.ship_x));
  return r.ship_z * 255.0 + r.ship_z_frac + 0.6 * r.fuel + 0.2 * r.oxygen - centre_weight * (off_centre + near_edge);
}

struct Node {
  Snapshot snap;
  int parent;
  uint8_t cmd;
  double score;
  int group_rank;
};

struct Result {
  bool won = false;
  std::vector<uint8_t> cmds;
  int16_t furthest_z = 0;  // of a road not won
};

// The road being solved, for the progress lines on standard error.
int progress_road = 0;
constexpr int PROGRESS_FRAMES = 200;

Result solve(const Snapshot& start, int beam_width, int max_frames) {
  const std::vector<uint8_t> cmds = all_commands();
  std::vector<std::vector<std::pair<int, uint8_t>>> levels;
  std::vector<Node> beam{{start, -1, 0, 0, 0}};
  for (int frame = 0; frame < max_frames; ++frame) {
    if (frame > 0 && frame % PROGRESS_FRAMES == 0)
      std::fprintf(stderr, "road %d: frame %d, furthest z %d of 752\n", progress_road, frame,
                   beam.front().snap.run.ship_z);
    std::vector<Node> next;
    std::unordered_set<uint64_t> seen;
    for (int i = 0; i < static_cast<int>(beam.size()); ++i) {
      for (uint8_t c : cmds) {
        if ((c & CMD_JUMP) && beam[i].snap.run.ship_y != 9) continue;
        put(beam[i].snap);
        const Step s = step(c);
        if (s == Step::lost) continue;
        if (s == Step::won) {
          Result res;
          res.won = true;
          res.cmds.push_back(c);
          for (int l = frame - 1, p = i; l >= 0; --l) {
            res.cmds.push_back(levels[l][p].second);
            p = levels[l][p].first;
          }
          std::reverse(res.cmds.begin(), res.cmds.end());
          return res;
        }
        Snapshot snap = take();
        if (!seen.insert(state_key(snap)).second) continue;
        next.push_back({snap, i, c, rank(snap.run), 0});
      }
    }
    if (next.empty()) {
      Result lost;
      for (const Node& n : beam) lost.furthest_z = std::max(lost.furthest_z, n.snap.run.ship_z);
      return lost;
    }
    std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
    std::unordered_map<uint64_t, int> groups;
    for (Node& n : next) {
      const RunState& r = n.snap.run;
      const uint64_t g = (static_cast<uint64_t>(r.ship_x / 12 + 100) << 48) ^
                         (static_cast<uint64_t>(r.ship_y + 100) << 32) ^
                         (static_cast<uint64_t>(r.speed / 40 + 100) << 16) ^ static_cast<uint64_t>(r.vel_x + 100);
      n.group_rank = groups[g]++;
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const Node& a, const Node& b) { return a.group_rank < b.group_rank; });
    if (static_cast<int>(next.size()) > beam_width) next.resize(beam_width);
    std::vector<std::pair<int, uint8_t>> level;
    for (const Node& n : next) level.emplace_back(n.parent, n.cmd);
    levels.push_back(std::move(level));
    beam = std::move(next);
  }
  return {};
}

struct Replay {
  bool won = false;
  int frames = 0, jumps = 0;
  int16_t fuel = 0, oxygen = 0;
  int16_t lost_z = 0;
};

Replay replay(const std::vector<uint8_t>& cmds, size_t from = 0) {
  Replay r;
  for (size_t i = from; i < cmds.size(); ++i) {
    const Step s = step(cmds[i]);
    ++r.frames;
    if (run.jump_impulse != 0) ++r.jumps;
    if (s == Step::lost) {
      r.lost_z = run.ship_z;
      return r;
    }
    if (s == Step::won) {
      r.won = i + 1 == cmds.size();
      r.fuel = run.fuel;
      r.oxygen = run.oxygen;
      return r;
    }
  }
  r.lost_z = run.ship_z;
  return r;
}

// Slack: how many neighbouring input sequences still win. A neighbour moves
// one key press or release of the solution by 1 to 3 frames, earlier or
// later, and plays everything else unchanged; the figure is the share of
// such neighbours that still complete the road, among those whose moved key
// changed the flight at all. A key that may come a little
// early or late almost everywhere makes a forgiving road; gaps, walls and
// turns that want their key on the very frame bring the figure down.
double slack(const Snapshot& start, const std::vector<uint8_t>& cmds) {
  std::vector<Snapshot> path;
  put(start);
  for (uint8_t c : cmds) {
    path.push_back(take());
    step(c);
  }
  int tries = 0, wins = 0;
  std::vector<uint8_t> alt;
  for (size_t i = 1; i < cmds.size(); ++i) {
    for (const KeyUse& k : KEYS) {
      const uint8_t before = cmds[i - 1] & k.bit, after = cmds[i] & k.bit;
      if (before == after) continue;
      for (int d : {-3, -2, -1, 1, 2, 3}) {
        const long first = d < 0 ? static_cast<long>(i) + d : static_cast<long>(i);
        if (first < 0 || first + std::abs(d) > static_cast<long>(cmds.size())) continue;
        alt.assign(cmds.begin() + first, cmds.end());
        // an earlier edge gives the frames before i the new state, a later
        // one keeps the old state for the frames from i on
        for (int j = 0; j < std::abs(d); ++j)
          alt[static_cast<size_t>(j)] =
              static_cast<uint8_t>((alt[static_cast<size_t>(j)] & ~k.bit) | (d < 0 ? after : before));
        put(path[static_cast<size_t>(first)]);
        bool won = false, lost = false;
        size_t f = 0;
        for (; f < static_cast<size_t>(std::abs(d)) && !won && !lost; ++f) {
          const Step s = step(alt[f]);
          lost = s == Step::lost;
          won = s == Step::won;
        }
        // A key that changes nothing the ship does (a turn on violet, a
        // jump key in the air) puts the road to no test: not counted.
        const size_t back = static_cast<size_t>(first) + f;
        if (!won && !lost && back < path.size() && state_key(take()) == state_key(path[back])) continue;
        for (; f < alt.size() + 40 && !won && !lost; ++f) {
          const Step s = step(f < alt.size() ? alt[f] : alt.back());
          lost = s == Step::lost;
          won = s == Step::won;
        }
        ++tries;
        wins += won;
      }
    }
  }
  return tries ? 100.0 * wins / tries : 0;
}

std::string road_file(const std::string& dir, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/road_%02d.cmds", n);
  return dir + name;
}

// Solutions are stored as runs: "count keys" per line, keys from LRUDJ or '-'.
void save_cmds(const std::string& path, int n, const std::vector<uint8_t>& cmds) {
  std::ofstream f(path);
  f << "# road " << n << ": " << cmds.size() << " frames; one line per run of frames: count keys\n";
  for (size_t i = 0; i < cmds.size();) {
    size_t j = i;
    while (j < cmds.size() && cmds[j] == cmds[i]) ++j;
    f << (j - i) << ' ' << cmd_text(cmds[i]) << '\n';
    i = j;
  }
}

std::vector<uint8_t> load_cmds(const std::string& path) {
  std::vector<uint8_t> cmds;
  std::ifstream f(path);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int count;
    std::string keys;
    in >> count >> keys;
    cmds.insert(cmds.end(), static_cast<size_t>(count), cmd_parse(keys));
  }
  return cmds;
}

void set_up_game() {
  static platform::Options options;
  options.headless = true;
  platform::set_backend(platform::make_headless_backend(options));
  reset_program_state();
  platform::install_tick_handler(timer_handler);
  platform::install_key_handler(keyboard_handler);
}

// The settings of the lines whose slack is measured: the centre weight and
// the beam width relative to the one asked for. One line's figure depends
// on where the search happened to put its key presses, and now and then a
// line rides a knife edge the road does not need; the median of seven lines
// measures the road.
namespace {
struct LineSetting {
  double centre;
  int beam_percent;
};
constexpr LineSetting LINE_SETTINGS[] = {{3.0, 100}, {1.5, 100}, {5.0, 100}, {3.0, 70},
                                         {3.0, 140}, {2.0, 85},  {4.0, 120}};

}  // namespace

int do_solve(const std::string& out, const std::string& table, int beam_width, int road_count, int first, int last) {
  if (last == 0) last = road_count;
  std::FILE* t = table.empty() ? stdout : std::fopen(table.c_str(), "w");
  std::fprintf(t,
               "| road | frames | jumps | fuel left | oxygen left | slack %% | lines |\n"
               "|---:|---:|---:|---:|---:|---:|---:|\n");
  int failures = 0;
  // The roads before the first one solved are flown with their stored
  // solutions, so that the flashing slabs' timer stands as in a tour.
  for (int n = 1; n < first; ++n) {
    start_road(n);
    if (!replay(load_cmds(road_file(out, n))).won)
      std::fprintf(stderr,
                   "road %d: its stored solution no longer wins, so the flashing slabs' timer may stand "
                   "otherwise than in a tour; solve from road %d\n",
                   n, n);
  }
  for (int n = first; n <= last; ++n) {
    progress_road = n;
    const Snapshot start = start_road(n);
    Result best;
    std::vector<double> slacks;
    for (const LineSetting& ls : LINE_SETTINGS) {
      centre_weight = ls.centre;
      const Result res = solve(start, beam_width * ls.beam_percent / 100, 1600);
      if (!res.won) {
        best.furthest_z = std::max(best.furthest_z, res.furthest_z);
        continue;
      }
      const double one = slack(start, res.cmds);
      std::fprintf(stderr, "road %d: a line of %zu frames, slack %.1f%%\n", n, res.cmds.size(), one);
      slacks.push_back(one);
      if (!best.won) best = res;
    }
    if (!best.won) {  // no centred line: any line at all
      centre_weight = 0;
      const int16_t furthest = best.furthest_z;
      best = solve(start, beam_width, 1600);
      best.furthest_z = std::max(best.furthest_z, furthest);
      if (best.won) slacks.push_back(slack(start, best.cmds));
    }
    if (!best.won) {
      std::fprintf(stderr, "road %d: no solution found; the furthest line reached z %d\n", n, best.furthest_z);
      ++failures;
      put(start);
      continue;
    }
    std::sort(slacks.begin(), slacks.end());
    const size_t lines = slacks.size();
    const double sl = lines % 2 ? slacks[lines / 2] : (slacks[lines / 2 - 1] + slacks[lines / 2]) / 2;
    put(start);
    const Replay r = replay(best.cmds);
    std::fprintf(t, "| %d | %d | %d | %d | %d | %.1f | %zu |\n", n, r.frames, r.jumps, r.fuel, r.oxygen, sl, lines);
    std::fflush(t);
    std::fprintf(stderr, "road %d solved: %d frames, slack %.1f%% over %zu lines\n", n, r.frames, sl, lines);
    save_cmds(road_file(out, n), n, best.cmds);
  }
  if (t != stdout) std::fclose(t);
  return failures ? 1 : 0;
}

int do_replay(const std::string& in, int road_count) {
  int failures = 0;
  for (int n = 1; n <= road_count; ++n) {
    start_road(n);
    const Replay r = replay(load_cmds(road_file(in, n)));
    std::printf("road %2d: %s frames %d jumps %d fuel %d oxygen %d%s\n", n, r.won ? "won " : "LOST", r.frames, r.jumps,
                r.fuel, r.oxygen, r.won ? "" : (" at z " + std::to_string(r.lost_z)).c_str());
    failures += !r.won;
  }
  return failures ? 1 : 0;
}

// ---- the full-tour keys script ----

struct Event {
  long tick;
  std::string bytes;
};

struct TraceInfo {
  std::vector<long> run_start;    // tick of each run_start
  std::vector<long> first_frame;  // tick of the first frame of each run
  std::vector<int> outcome;       // outcome of each run_end
  std::vector<long> hall_saved;   // ticks of hall_saved events
  std::vector<long> tune2;        // ticks at which tune 2 starts
};

long field(const std::string& line, const char* name) {
  const std::string key = std::string(" ") + name + "=";
  const size_t at = line.find(key);
  return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

// The program is run in a folder of its own, so that no hall file but its
// own (fresh) one takes part.
TraceInfo run_program(const std::string& exe, const std::vector<Event>& events, long stop_at) {
  static const std::string dir = [] {
    // A folder that did not exist before, made by this run (as mkdtemp
    // would, on every system).
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    const auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned long long n = 0; n < 1000 && !ec; ++n) {
      const fs::path made = base / ("road_solver_tour." + std::to_string((seed + n) % 1000000007ULL));
      if (fs::create_directory(made, ec)) return made.string();
    }
    return base.string();
  }();
  const std::string keys = dir + "/tour.keys", trace = dir + "/tour.trace";
  {
    std::ofstream f(keys);
    for (const Event& e : events) f << e.tick << ' ' << e.bytes << '\n';
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".zol") std::filesystem::remove(entry.path());
  const std::string cmd = "cd '" + dir + "' && " + exe + " --headless --keys " + keys + " --trace " + trace +
                          " --stop-at " + std::to_string(stop_at) + " > /dev/null";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "program run failed\n");
  TraceInfo info;
  std::ifstream f(trace);
  std::string line;
  bool want_first = false;
  while (std::getline(f, line)) {
    if (line.rfind("run_start ", 0) == 0) {
      info.run_start.push_back(field(line, "tick"));
      want_first = true;
    } else if (line.rfind("frame ", 0) == 0 && want_first) {
      info.first_frame.push_back(field(line, "tick"));
      want_first = false;
    } else if (line.rfind("run_end ", 0) == 0) {
      info.outcome.push_back(static_cast<int>(field(line, "outcome")));
    } else if (line.rfind("tune ", 0) == 0 && field(line, "n") == 2) {
      info.tune2.push_back(field(line, "tick"));
    } else if (line.rfind("hall_saved ", 0) == 0) {
      info.hall_saved.push_back(field(line, "tick"));
    }
  }
  return info;
}

std::string hex(uint8_t b) {
  char s[4];
  std::snprintf(s, sizeof s, "%02x", b);
  return s;
}

// Key bytes that change the held keys from `from` to `to`.
std::string key_changes(uint8_t from, uint8_t to) {
  std::string out;
  for (const KeyUse& k : KEYS) {
    const bool was = from & k.bit, now = to & k.bit;
    if (was == now) continue;
    if (!out.empty()) out += ' ';
    out += hex(now ? k.scan : static_cast<uint8_t>(k.scan | 0x80));
  }
  return out;
}

void type_text(std::vector<Event>& ev, long& tick, const char* text) {
  for (const char* c = text; *c; ++c) {
    static const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t starts[] = {0x10, 0x1e, 0x2c};
    const char lower = static_cast<char>(*c | 0x20);
    for (int r = 0; r < 3; ++r) {
      const char* at = std::strchr(rows[r], lower);
      if (!at) continue;
      const uint8_t scan = static_cast<uint8_t>(starts[r] + (at - rows[r]));
      const bool upper = *c >= 'A' && *c <= 'Z';
      std::string b = upper ? "2a " : "";
      b += hex(scan) + " " + hex(static_cast<uint8_t>(scan | 0x80));
      if (upper) b += " aa";
      ev.push_back({tick, b});
    }
    tick += 16;
  }
}

int do_tour(const std::string& out, const std::string& exe, const std::string& in, int road_count) {
  std::vector<Event> ev;
  // Space, pressed during the credits and held, ends them, takes the title
  // screen to the menu, and the menu's start test finds it down: the tour
  // begins on road 1. It is let go before the first frame of the road.
  ev.push_back({400, "39"});
  TraceInfo info = run_program(exe, ev, 20000);
  if (info.first_frame.empty()) {
    std::fprintf(stderr, "the tour did not start\n");
    return 1;
  }
  ev.push_back({info.first_frame[0] - 60, "b9"});
  for (int n = 1; n <= road_count; ++n) {
    info = run_program(exe, ev, (info.first_frame.empty() ? 0 : info.first_frame.back()) + 40000);
    if (static_cast<int>(info.first_frame.size()) < n) {
      std::fprintf(stderr, "road %d did not start\n", n);
      return 1;
    }
    const long t0 = info.first_frame[static_cast<size_t>(n - 1)];
    const std::vector<uint8_t> cmds = load_cmds(road_file(in, n));
    uint8_t held = 0;
    for (size_t i = 0; i < cmds.size(); ++i) {
      const std::string b = key_changes(held, cmds[i]);
      if (!b.empty()) ev.push_back({t0 + 8 * static_cast<long>(i) - 4, b});
      held = cmds[i];
    }
    const std::string b = key_changes(held, 0);
    if (!b.empty()) ev.push_back({t0 + 8 * static_cast<long>(cmds.size()) - 4, b});
    info = run_program(exe, ev, t0 + 8 * static_cast<long>(cmds.size()) + 100);
    if (static_cast<int>(info.outcome.size()) != n || info.outcome.back() != 0) {
      std::fprintf(stderr, "road %d was not won in the program (runs ended: %zu)\n", n, info.outcome.size());
      return 1;
    }
    std::fprintf(stderr, "road %d won in the program from tick %ld\n", n, t0);
  }
  // The finale, then the name entry, which begins as tune 2 starts for the
  // second time (the finale plays it first).
  info = run_program(exe, ev, ev.back().tick + 8000);
  if (info.tune2.size() < 2) {
    std::fprintf(stderr, "the tour did not reach the hall of fame\n");
    return 1;
  }
  long tick = info.tune2.back() + 200;
  type_text(ev, tick, "Ace");
  ev.push_back({tick, "1c 9c"});
  info = run_program(exe, ev, tick + 2000);
  if (info.hall_saved.empty()) {
    std::fprintf(stderr, "the name was not saved\n");
    return 1;
  }
  // Esc, held for a moment in the menu, quits the program
  ev.push_back({info.hall_saved.back() + 400, "01"});
  ev.push_back({info.hall_saved.back() + 500, "81"});
  std::ofstream f(out);
  f << "# A whole tour: credits, title, menu, roads 1 to " << road_count
    << " won in a row, the finale,\n"
       "# and the name entered for the hall of fame. Made by road_solver --tour.\n";
  for (const Event& e : ev) f << e.tick << ' ' << e.bytes << '\n';
  return 0;
}

}  // namespace road_solver
