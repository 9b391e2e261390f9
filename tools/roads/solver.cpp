// The road solver: proves roads winnable with the game's own run loop.
//
// The search is a beam search over per-frame commands (steer, throttle,
// jump), with nothing drawn and no pacing, so a frame costs next to nothing.
// A state's rank is its progress, with fuel and oxygen as tie-breakers, and
// the beam keeps a few states of every kind (lateral place, height, speed,
// sideways step) so that it keeps options open in front of a wall or a gap.
//
// Each road is searched along seven lines (search settings); the lines and
// the roads run in worker processes of their own, each a copy of the game
// with its whole state, so that nothing the game keeps is shared (on
// Windows, which cannot copy a process, one at a time in the tool itself:
// each begins from its road's cells and start, as a copy would). A road's
// start depends on the road before it only through the winning line chosen
// there (the flashing slabs' timer and phase carry over), so the next road
// starts as soon as that line is known, while the other lines still measure
// the slack. The results are the same for any number of workers.
#include "tools/roads/solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/options.h"
#include "base/terminal_text.h"
#include "data/flash_list.h"
#include "input/keyboard.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "road/road.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sound/timer.h"
#include "tools/roads/flight.h"
#include "tools/roads/processes.h"
#include "tools/roads/solutions.h"
#include "tools/roads/tool_report.h"

namespace road_solver {

namespace {

std::vector<uint8_t> all_commands() {
  std::vector<uint8_t> out;
  for (uint8_t jump : {uint8_t{0}, CMD_JUMP})
    for (uint8_t thr : {CMD_UP, uint8_t{0}, CMD_DOWN})
      for (uint8_t steer : {uint8_t{0}, CMD_LEFT, CMD_RIGHT}) out.push_back(static_cast<uint8_t>(jump | thr | steer));
  return out;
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

// Where a frame that began at `before` lost the ship, and why: a loss the
// slab step found is where that step judged it, a crash where the ship
// moved into the obstacle (the explosion leaves it there), a landing on top
// where the frame began (the wreck slides on).
Loss loss_after(const RunState& before) {
  const LossCause cause = loss_cause();
  if (cause == LossCause::block_top) return {true, before.ship_z, before.ship_x, cause};
  if (last_outcome() == RUN_LOST) return {true, run.ship_z, run.ship_x, cause};
  return {true, run.prev_z, run.prev_x, cause};
}

struct Result {
  bool won = false;
  std::vector<uint8_t> cmds;
  Loss furthest;  // of a road not won: the loss that came furthest
};

Result solve(const Snapshot& start, int beam_width, int max_frames) {
  const std::vector<uint8_t> cmds = all_commands();
  std::vector<std::vector<std::pair<int, uint8_t>>> levels;
  std::vector<Node> beam{{start, -1, 0, 0, 0}};
  Loss furthest;
  for (int frame = 0; frame < max_frames; ++frame) {
    // a worker stops between two frames of the search
    if (road_tools::stop_signal() != 0) return {};
    std::vector<Node> next;
    std::unordered_set<uint64_t> seen;
    for (int i = 0; i < static_cast<int>(beam.size()); ++i) {
      for (uint8_t c : cmds) {
        if ((c & CMD_JUMP) && beam[i].snap.run.ship_y != 9) continue;
        put(beam[i].snap);
        const Step s = step(c);
        if (s == Step::lost) {
          const Loss loss = loss_after(beam[i].snap.run);
          if (!furthest.lost || loss.z > furthest.z) furthest = loss;
          continue;
        }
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
      lost.furthest = furthest;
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
  // still flying when the frames ran out
  Result out_of_time;
  out_of_time.furthest = {true, beam.front().snap.run.ship_z, beam.front().snap.run.ship_x, LossCause::time};
  return out_of_time;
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
    if (road_tools::stop_signal() != 0) return 0;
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

// The settings of the lines whose slack is measured: the centre weight and
// the beam width relative to the one asked for. One line's figure depends
// on where the search happened to put its key presses, and now and then a
// line rides a knife edge the road does not need; the median of seven lines
// measures the road. When none of them wins, one more line without the
// centre weight and at the width asked for looks for any way through.
struct LineSetting {
  double centre;
  int beam_percent;
};
constexpr LineSetting LINE_SETTINGS[] = {{3.0, 100}, {1.5, 100}, {5.0, 100}, {3.0, 70},
                                         {3.0, 140}, {2.0, 85},  {4.0, 120}, {0.0, 100}};
constexpr int LINES = 7;          // the lines measured
constexpr int ANY_LINE = LINES;   // the last resort
constexpr int MAX_FRAMES = 1600;  // two oxygen tanks' worth

// How progress names a line: the measured ones counted, the last resort apart.
std::string line_name(int line) {
  return line == ANY_LINE ? std::string("the last resort line (no measured line won)")
                          : "line " + std::to_string(line + 1) + " of " + std::to_string(LINES);
}

// ---- one line, in a worker ----

// What a worker sends back: this record, then the commands.
struct LineReport {
  uint8_t won;
  double slack;
  Loss furthest;
  uint32_t frames;
};

struct LineResult {
  bool done = false;      // searched
  bool measured = false;  // its slack is known (or it did not win)
  bool won = false;
  double slack = 0;
  Loss furthest;
  std::vector<uint8_t> cmds;
};

int send_report(int fd, const LineReport& report, const std::vector<uint8_t>& cmds) {
  std::string bytes(reinterpret_cast<const char*>(&report), sizeof report);
  bytes.append(cmds.begin(), cmds.end());
  // a worker's whole report fits the pipe, which the tool empties once the
  // worker has ended
  return road_tools::write_all(fd, bytes) ? 0 : 1;
}

// Searches line `line` of road n from `start`.
int search_line(int fd, int n, int line, const Snapshot& start, int beam_width) {
  load_road_cells(n);
  centre_weight = LINE_SETTINGS[line].centre;
  const Result res = solve(start, beam_width * LINE_SETTINGS[line].beam_percent / 100, MAX_FRAMES);
  if (road_tools::stop_signal() != 0) return 1;
  return send_report(fd, {res.won ? uint8_t{1} : uint8_t{0}, 0.0, res.furthest, static_cast<uint32_t>(res.cmds.size())},
                     res.cmds);
}

// Measures the slack of a winning line of road n (a job of its own, so that
// the next road need not wait for it).
int measure_line(int fd, int n, const Snapshot& start, const std::vector<uint8_t>& cmds) {
  load_road_cells(n);
  const double s = slack(start, cmds);
  if (road_tools::stop_signal() != 0) return 1;
  return send_report(fd, {1, s, Loss{}, 0}, {});
}

LineResult read_report(const std::string& bytes) {
  LineResult r;
  LineReport report;
  if (bytes.size() < sizeof report) return r;
  std::memcpy(&report, bytes.data(), sizeof report);
  if (bytes.size() != sizeof report + report.frames) return r;
  r.done = true;
  r.won = report.won != 0;
  r.slack = report.slack;
  r.furthest = report.furthest;
  r.cmds.assign(bytes.begin() + sizeof report, bytes.end());
  return r;
}

// ---- the roads, line by line, in workers ----

struct RoadWork {
  bool started = false;  // its start is known and its lines are queued
  Snapshot start{};
  LineResult lines[LINES + 1];
  int chosen = -1;        // the line whose solution is kept
  bool settled = false;   // the chosen line is known (or that none wins)
  bool reported = false;  // its row of the table is out
  Replay flown;           // the chosen solution flown once more
};

struct Job {
  int road;
  int line;
  bool slack;  // measures the slack of a line already searched
};

// "PATH:LINE:COLUMN: road N 'NAME'" of the cell in row z, column x of a
// pack's road; "road N" of a built-in one.
std::string road_place(const SolveSetup& setup, int n, int16_t z, int16_t x) {
  if (setup.pack_path.empty()) return "road " + std::to_string(n);
  const int row = std::clamp((z - 1) / 4, 0, ROAD_ROWS - 1);
  const int column = std::clamp((x - 42) / 50, 0, ROAD_COLUMNS - 1);
  return platform::terminal_text(setup.pack_path) + ":" + std::to_string(setup.road_lines[n] + 1 + row) + ":" +
         std::to_string(column + 1) + ": road " + std::to_string(n) + " " + road_tools::shown(setup.road_names[n]);
}

// Why road n has no solution, from the loss that came furthest.
std::string unsolved_text(const SolveSetup& setup, int n, const Loss& loss) {
  const int row = std::clamp((loss.z - 1) / 4, 0, ROAD_ROWS - 1);
  const int column = std::clamp((loss.x - 42) / 50, 0, ROAD_COLUMNS - 1);
  if (loss.cause == LossCause::gap && loss.z <= 4)
    return road_place(setup, n, 4, 42 + 2 * 50) +
           ": no line wins: there is no slab under the ship at the start (row 0, columns 2 and 3)";
  return road_place(setup, n, loss.z, loss.x) + ": no line wins; the furthest got to row " + std::to_string(row) +
         ", column " + std::to_string(column) + ", where " + loss_text(loss.cause);
}

}  // namespace

const char* loss_text(LossCause cause) {
  switch (cause) {
    case LossCause::gap: return "it fell into a gap";
    case LossCause::edge: return "it slid off the edge of the road";
    case LossCause::block_front: return "it hit the front of a block or tunnel";
    case LossCause::block_top: return "it landed on top of a block or tunnel";
    case LossCause::fuel: return "it ran out of fuel";
    case LossCause::oxygen: return "it ran out of oxygen";
    case LossCause::burning_slab: return "it burnt on a light red slab";
    case LossCause::idle: return "it stood still too long";
    case LossCause::time: return "it was still on the way after 1600 frames";
    case LossCause::none: break;
  }
  return "it was lost";
}

void set_up_game() {
  static platform::Options options;
  options.headless = true;
  platform::set_backend(platform::make_headless_backend(options));
  reset_program_state();
  platform::install_tick_handler(timer_handler);
  platform::install_key_handler(keyboard_handler);
  // The game's own handlers would end the program from inside a frame; the
  // tools stop between frames and clean up first.
  road_tools::catch_stop_signals();
}

int available_cores() { return road_tools::usable_cores(); }

namespace {

// One solve of a pack's roads: the searches and the measures of each road's
// lines run in worker processes, a road is settled once its kept line is
// known (and flown, which leaves the flashing slabs as a tour leaves them
// for the next road), and the table's rows come in road order.
class Solve {
 public:
  explicit Solve(const SolveSetup& setup)
      : setup_(setup),
        first_(setup.first),
        last_(setup.last == 0 ? setup.road_count : setup.last),
        roads_(static_cast<size_t>(last_ + 1)),
        table_(HEADER) {}

  int run() {
    if (setup_.table.empty()) {
      std::fputs(HEADER, stdout);
      if (!road_tools::stdout_written()) return road_tools::EXIT_FILE;
    }
    fly_the_roads_before();
    next_report_ = first_;
    begin_road(first_);
    while (next_report_ <= last_) {
      if (const int code = start_workers(); code != road_tools::EXIT_DONE) return code;
      if (const int code = take_a_result(); code != road_tools::EXIT_DONE) return code;
      for (int n = first_; n <= last_ && road(n).started; ++n)
        if (!road(n).settled) settle(n);
      if (const int code = report_rows(); code != road_tools::EXIT_DONE) return code;
    }
    if (!setup_.table.empty() && !road_tools::write_output(setup_.table, table_)) return road_tools::EXIT_FILE;
    if (setup_.table.empty() && !road_tools::stdout_written()) return road_tools::EXIT_FILE;
    return failures_ ? road_tools::EXIT_PACK : road_tools::EXIT_DONE;
  }

 private:
  static constexpr const char* HEADER =
      "| road | frames | jumps | fuel left | oxygen left | slack % | lines |\n"
      "|---:|---:|---:|---:|---:|---:|---:|\n";

  struct Running {
    Job job;
    int fd;
  };

  RoadWork& road(int n) { return roads_[static_cast<size_t>(n)]; }

  // The roads before the first one solved are flown with their stored
  // solutions, so that the flashing slabs' timer stands as in a tour.
  void fly_the_roads_before() {
    for (int n = 1; n < first_; ++n) {
      start_road(n);
      if (!replay(load_cmds(road_file(setup_.out, n))).won)
        std::fprintf(stderr,
                     "road %d: its stored solution no longer wins, so the flashing slabs' timer may stand "
                     "otherwise than in a tour; solve from road %d\n",
                     n, n);
    }
  }

  void end_all() {
    std::vector<pid_t> pids;
    for (const auto& [pid, r] : running_) {
      pids.push_back(pid);
      road_tools::close_unread(r.fd);
    }
    road_tools::end_children(pids);
    running_.clear();
  }

  void begin_road(int n) {
    RoadWork& w = road(n);
    w.start = start_road(n);
    w.started = true;
    for (int line = 0; line < LINES; ++line) waiting_.push_back({n, line, false});
  }

  bool last_resort_asked(int n) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const Job& j) { return j.road == n && j.line == ANY_LINE; }) ||
           std::any_of(running_.begin(), running_.end(),
                       [&](const auto& r) { return r.second.job.road == n && r.second.job.line == ANY_LINE; });
  }

  // A road is settled once its kept line is known: the first line in order
  // that wins, else the last resort's, else none. Then it is flown once
  // more with that line, which also leaves the flashing slabs as a tour
  // leaves them for the next road.
  void settle(int n) {
    RoadWork& w = road(n);
    for (int line = 0; line < LINES; ++line) {
      if (!w.lines[line].done) return;
      if (w.lines[line].won) {
        w.chosen = line;
        break;
      }
    }
    if (w.chosen < 0) {
      LineResult& any = w.lines[ANY_LINE];
      if (!any.done) {
        if (!last_resort_asked(n)) waiting_.push_back({n, ANY_LINE, false});
        return;
      }
      if (any.won) w.chosen = ANY_LINE;
    }
    w.settled = true;
    // the road's own cells again: a worker that runs in the tool itself (on
    // Windows) leaves its road's cells in the buffer, and which job ran last
    // is the scheduler's business, not this road's
    load_road_cells(n);
    put(w.start);
    if (w.chosen >= 0) w.flown = replay(w.lines[w.chosen].cmds);
    if (n < last_) begin_road(n + 1);
  }

  // Fills the free workers. The searches that can settle a road come first,
  // so that the next road can begin; the other searches and the slack fill
  // the workers.
  int start_workers() {
    while (static_cast<int>(running_.size()) < setup_.jobs && !waiting_.empty()) {
      auto pick = std::min_element(waiting_.begin(), waiting_.end(), [&](const Job& a, const Job& b) {
        const bool ca = !a.slack && !road(a.road).settled;
        const bool cb = !b.slack && !road(b.road).settled;
        if (ca != cb) return ca;
        if (a.road != b.road) return a.road < b.road;
        return a.line != b.line ? a.line < b.line : !a.slack && b.slack;
      });
      const Job job = *pick;
      waiting_.erase(pick);
      const Snapshot& start = road(job.road).start;
      int fd = -1;
      const std::vector<uint8_t>& cmds = road(job.road).lines[job.line].cmds;
      const int beam = setup_.beam_width;
      const pid_t pid = road_tools::start_worker(
          [&](int out) {
            return job.slack ? measure_line(out, job.road, start, cmds)
                             : search_line(out, job.road, job.line, start, beam);
          },
          fd);
      if (pid < 0) {
        road_tools::tell(std::string("cannot start a worker process: ") + std::strerror(errno));
        end_all();
        return road_tools::EXIT_FILE;
      }
      running_[pid] = {job, fd};
    }
    return road_tools::EXIT_DONE;
  }

  // Waits for one worker and notes what it found.
  int take_a_result() {
    int status = 0;
    const pid_t pid = road_tools::wait_child(status);
    if (pid <= 0) {
      end_all();
      if (road_tools::stop_signal() == 0) road_tools::tell("lost track of the worker processes");
      return road_tools::EXIT_FILE;
    }
    const auto it = running_.find(pid);
    if (it == running_.end()) return road_tools::EXIT_DONE;
    const Job job = it->second.job;
    const LineResult result = read_report(road_tools::read_all(it->second.fd));
    running_.erase(it);
    if (!result.done) {
      end_all();
      road_tools::tell("a worker process ended without its result (wait status " + std::to_string(status) + ")");
      return road_tools::EXIT_FILE;
    }
    LineResult& line = road(job.road).lines[job.line];
    if (job.slack) {
      line.slack = result.slack;
      line.measured = true;
      std::fprintf(stderr, "road %d: %s, %zu frames, slack %.1f%%\n", job.road, line_name(job.line).c_str(),
                   line.cmds.size(), line.slack);
    } else {
      line = result;
      line.measured = !line.won;
      if (line.won)
        waiting_.push_back({job.road, job.line, true});
      else
        std::fprintf(stderr, "road %d: %s lost in row %d\n", job.road, line_name(job.line).c_str(),
                     std::clamp((line.furthest.z - 1) / 4, 0, ROAD_ROWS - 1));
    }
    return road_tools::EXIT_DONE;
  }

  // Rows of the table in road order, each once all its lines are in.
  int report_rows() {
    while (next_report_ <= last_) {
      RoadWork& r = road(next_report_);
      const bool all_in =
          std::all_of(r.lines, r.lines + LINES, [](const LineResult& l) { return l.done; }) &&
          std::all_of(r.lines, r.lines + LINES + 1, [](const LineResult& l) { return !l.done || l.measured; });
      if (!r.settled || !all_in) break;
      const int n = next_report_++;
      if (r.chosen < 0) {
        Loss furthest;
        for (const LineResult& l : r.lines)
          if (l.furthest.lost && (!furthest.lost || l.furthest.z > furthest.z)) furthest = l.furthest;
        std::fprintf(stderr, "%s\n", unsolved_text(setup_, n, furthest).c_str());
        ++failures_;
        continue;
      }
      if (const int code = report_row(n, r); code != road_tools::EXIT_DONE) return code;
    }
    return road_tools::EXIT_DONE;
  }

  // A solved road's row, with the median slack of its winning lines, and its
  // kept solution's file.
  int report_row(int n, const RoadWork& r) {
    std::vector<double> slacks;
    for (const LineResult& l : r.lines)
      if (l.won) slacks.push_back(l.slack);
    std::sort(slacks.begin(), slacks.end());
    const size_t lines = slacks.size();
    const double sl = lines % 2 ? slacks[lines / 2] : (slacks[lines / 2 - 1] + slacks[lines / 2]) / 2;
    char row[160];
    std::snprintf(row, sizeof row, "| %d | %d | %d | %d | %d | %.1f | %zu |\n", n, r.flown.frames, r.flown.jumps,
                  r.flown.fuel, r.flown.oxygen, sl, lines);
    table_ += row;
    if (setup_.table.empty()) {
      std::fputs(row, stdout);
      if (!road_tools::stdout_written()) {
        end_all();
        return road_tools::EXIT_FILE;
      }
    }
    std::fprintf(stderr, "road %d solved: %d frames, slack %.1f%% over %zu lines\n", n, r.flown.frames, sl, lines);
    if (!road_tools::write_output(road_file(setup_.out, n), cmds_text(n, r.lines[r.chosen].cmds))) {
      end_all();
      return road_tools::EXIT_FILE;
    }
    return road_tools::EXIT_DONE;
  }

  const SolveSetup& setup_;
  const int first_, last_;
  std::vector<RoadWork> roads_;
  std::vector<Job> waiting_;
  std::map<pid_t, Running> running_;
  std::string table_;
  int failures_ = 0;
  int next_report_ = 0;
};

}  // namespace

int do_solve(const SolveSetup& setup) { return Solve(setup).run(); }

int do_replay(const std::string& in, int road_count) {
  int failures = 0;
  for (int n = 1; n <= road_count; ++n) {
    start_road(n);
    const Replay r = replay(load_cmds(road_file(in, n)));
    std::printf("road %2d: %s frames %d jumps %d fuel %d oxygen %d%s\n", n, r.won ? "won " : "LOST", r.frames, r.jumps,
                r.fuel, r.oxygen, r.won ? "" : (" at z " + std::to_string(r.lost_z)).c_str());
    failures += !r.won;
  }
  if (!road_tools::stdout_written()) return road_tools::EXIT_FILE;
  return failures ? road_tools::EXIT_PACK : road_tools::EXIT_DONE;
}

}  // namespace road_solver
