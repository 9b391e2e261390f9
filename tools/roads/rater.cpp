// The beginners' rating: how a road plays for people, not for the solver.
//
// A beginner knows the road as its stored solution flies it (the line: where
// the ship is across the road at each z, how fast, where it jumps) and
// follows that line closed-loop, so a small drift is steered back. What
// makes a beginner is the timing: every steering key and every jump comes
// early or late by a normal error of the player's spread, and the player
// cruises at a share of full speed instead of holding Up (faster only where
// the line is, for a jump the line makes at speed). A jump is aimed at the
// middle of the frames that would clear it at the player's own speed and
// place, and pressed at that frame plus the error; one that comes down short
// of the gap jumps again. A lost road is tried again as a tour does, from the
// checkpoint once it was passed, and the tries of each half of the road say
// how many attempts it takes.
//
// The dice are a fixed sequence per road, player and setting, and all the
// sums are integers, so the table is the same on every run and every build,
// for any number of workers.
#include "tools/roads/rater.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "road/world.h"
#include "shell/run_driver.h"
#include "sim/run_loop.h"
#include "sim/run_state.h"
#include "sim/slab.h"
#include "tools/roads/flight.h"
#include "tools/roads/processes.h"
#include "tools/roads/solutions.h"
#include "tools/roads/solver.h"
#include "tools/roads/tool_report.h"

namespace road_rater {

namespace {

using road_solver::CMD_DOWN;
using road_solver::CMD_JUMP;
using road_solver::CMD_LEFT;
using road_solver::CMD_RIGHT;
using road_solver::CMD_UP;
using road_solver::LossCause;

constexpr int SPREADS_MS[] = {80, 140, 200};
constexpr int CRUISE_PERCENT[] = {70, 85, 100};
constexpr int SPREADS = 3, CRUISES = 3, SETTINGS = SPREADS * CRUISES;
// and one player without error at full speed: whether the line can be
// followed at all
constexpr int EXACT = SETTINGS, JOBS_PER_ROAD = SETTINGS + 1;
constexpr int MAIN_SPREAD = 1, MAIN_CRUISE = 1;  // 140 ms, 85%
constexpr int MAX_ATTEMPTS = 30;                 // tries a player makes at most
constexpr int MAX_FRAMES = 1600;
constexpr int MAX_PLAYERS = 200;
constexpr int FULL_SPEED = 255;
// A frame is 8 ticks of 8192 periods of the 1,193,182 Hz timer: 54,925 us.
constexpr int64_t FRAME_US = 54925;
constexpr int GUIDE_Z = 800;
constexpr int ROWS = 200;
constexpr int CAUSES = 10;
// A jump is planned this many frames before the line's own jump point; its
// window is looked for that far on either side.
constexpr int JUMP_LEAD = 10, JUMP_REACH = 14;
// A jump that came down short is made again at most this often.
constexpr int MAX_AGAIN = 2;

using road_solver::load_road_cells;
using road_solver::put;
using road_solver::Snapshot;
using road_solver::start_road;
using road_solver::step;
using road_solver::Step;
using road_solver::take;

int16_t own_speed_now() { return static_cast<int16_t>(run.speed - (run.assist_active ? run.assist_speed : 0)); }

// ---- the dice ----

struct Dice {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A normal error of `spread_ms`, in whole frames (the key is read by the
  // first frame after it): twelve uniform draws summed, as integers.
  int error_frames(int spread_ms) {
    int64_t sum = -6 * 4096;
    for (int i = 0; i < 12; ++i) sum += static_cast<int64_t>(next() & 4095);
    const int64_t scaled = sum * spread_ms * 1000 / FRAME_US;  // frames x 4096
    return static_cast<int>(scaled >= 0 ? (scaled + 2048) / 4096 : -((-scaled + 2048) / 4096));
  }
};

uint64_t seed_of(int road, int setting, int player) {
  return 0x5eed000000000000ull ^ (static_cast<uint64_t>(road) << 32) ^ (static_cast<uint64_t>(setting) << 16) ^
         static_cast<uint64_t>(player);
}

// ---- the line a beginner follows ----

struct Guide {
  int16_t x[GUIDE_Z];
  int16_t top_speed[GUIDE_Z];     // the fastest the line goes at that z
  bool throttle_held[GUIDE_Z];    // the line holds Up there
  bool brake_held[GUIDE_Z];       // the line holds Down there
  int16_t vel_x[GUIDE_Z];         // its sideways speed there
  bool ice_ahead[GUIDE_Z];        // no turning a little way on from there
  std::vector<int16_t> jumps;     // the z of each jump the line makes
  std::vector<int16_t> landings;  // and where it is on the road again
  bool won = false;
};

Guide guide;

void learn_guide(const Snapshot& start, const std::vector<uint8_t>& cmds) {
  guide = Guide{};
  bool seen[GUIDE_Z] = {};
  put(start);
  for (uint8_t c : cmds) {
    const int z = std::clamp<int>(run.ship_z, 0, GUIDE_Z - 1);
    if (!seen[z]) {
      guide.x[z] = run.ship_x;
      guide.vel_x[z] = run.vel_x;
    }
    seen[z] = true;
    const Step s = step(c);
    guide.top_speed[z] = std::max(guide.top_speed[z], own_speed_now());
    guide.throttle_held[z] = guide.throttle_held[z] || (c & CMD_UP) != 0;
    guide.brake_held[z] = guide.brake_held[z] || (c & CMD_DOWN) != 0;
    if (run.jump_impulse != 0) {
      guide.jumps.push_back(static_cast<int16_t>(z));
      guide.landings.push_back(-1);
    }
    if (!guide.landings.empty() && guide.landings.back() < 0 && run.ship_y == SURFACE_Y && run.vel_y == 0 &&
        run.jump_impulse == 0)
      guide.landings.back() = run.ship_z;
    if (run.no_turn != 0)
      for (int back = std::max(0, z - 12); back <= z; ++back) guide.ice_ahead[back] = true;
    if (s == Step::won) guide.won = true;
    if (s != Step::goes_on) break;
  }
  // z units the line steps over (and those past its end) keep the last seen
  for (int z = 1; z < GUIDE_Z; ++z)
    if (!seen[z]) {
      guide.x[z] = guide.x[z - 1];
      guide.top_speed[z] = guide.top_speed[z - 1];
      guide.throttle_held[z] = guide.throttle_held[z - 1];
      guide.brake_held[z] = guide.brake_held[z - 1];
      guide.vel_x[z] = guide.vel_x[z - 1];
    }
  for (int16_t& l : guide.landings)
    if (l < 0) l = GUIDE_Z;
}

// ---- a beginner ----

struct Player {
  int cruise = FULL_SPEED;
  int spread_ms = 0;
  Dice dice{0};
  int steer_error = 0;  // frames the next steering key comes late (< 0: early)
  uint8_t steer_held = 0;
  size_t next_jump = 0;  // the line's next jump not yet planned
  int jump_in = -1;      // frames to the planned jump; -1: none planned
  bool in_air = false;   // off the ground since the last planned jump
  int again = 0;         // jumps made again for the last planned one
  bool noisy = true;
};

int z_ahead(int frames) { return frames * std::max<int>(own_speed_now(), 0) / FULL_SPEED; }

// The keys of this frame, from the line and the ship as it is; `jump`
// holds the jump key in it.
uint8_t controls(Player& p, bool jump) {
  uint8_t cmd = jump ? CMD_JUMP : 0;
  const int z = run.ship_z;
  // throttle: the cruising speed, or the line's where it slows on purpose,
  // or the line's own speed on the way to a jump it makes at speed
  int target = p.cruise;
  const int here = std::clamp(z, 0, GUIDE_Z - 1);
  if (!guide.throttle_held[here]) target = std::min<int>(target, guide.top_speed[here]);
  if (p.next_jump < guide.jumps.size() || p.jump_in >= 0) {
    const size_t j = p.jump_in >= 0 ? p.next_jump - 1 : p.next_jump;
    const int jz = guide.jumps[j];
    if (z >= jz - 50 && z <= jz + 20) target = std::max<int>(target, guide.top_speed[jz]);
  }
  const int speed = own_speed_now();
  if (run.ship_y != SURFACE_Y) {
    // in the air the landing assist is at work: the throttle as the line has it
    if (guide.throttle_held[here]) cmd |= CMD_UP;
    if (guide.brake_held[here]) cmd |= CMD_DOWN;
  } else if (speed < target) {
    cmd |= CMD_UP;
  } else if (speed > target) {
    cmd |= CMD_DOWN;
  }
  // steering: of no key, Left and Right the one that puts the ship nearest
  // the line after this frame (where it is across the road, and before the
  // ice how fast it moves across), as the player sees it; the moment is
  // misjudged by the error of the next key, and a key that loses the ship
  // at once is not pressed
  const int shift = z_ahead(p.steer_error);
  const Snapshot now = take();
  uint8_t steer = p.steer_held;
  int best = -1;
  for (uint8_t s : {p.steer_held, uint8_t{0}, CMD_LEFT, CMD_RIGHT}) {
    put(now);
    const Step st = step(static_cast<uint8_t>(cmd | s));
    const int seen = std::clamp(run.ship_z + shift, 0, GUIDE_Z - 1);
    // over the line's own column above all: a few units the other way
    // across a slab's edge is a fall
    const bool other_column = (run.ship_x - 42) / 50 != (guide.x[seen] - 42) / 50;
    const int cost = st == Step::lost ? 1 << 20
                                      : 4 * std::abs(run.ship_x - guide.x[seen]) + (other_column ? 200 : 0) +
                                            (guide.ice_ahead[seen] ? 2 * std::abs(run.vel_x - guide.vel_x[seen]) : 0);
    if (best < 0 || cost < best) {
      best = cost;
      steer = s;
    }
  }
  put(now);
  if (steer != p.steer_held) {
    p.steer_held = steer;
    if (p.noisy) p.steer_error = p.dice.error_frames(p.spread_ms);
  }
  return static_cast<uint8_t>(cmd | steer);
}

// Plays one frame of the player; the jump is planned here too.
struct Window {
  int first = -1, last = -1;
};
Window jump_window(const Player& p, bool& needed, bool from_now);

Step play_frame(Player& p) {
  if (p.jump_in < 0 && run.ship_y == SURFACE_Y) {
    // a jump that came down short of where the line lands, with what it
    // jumped still ahead, is made again, as a person seeing the gap still
    // coming would
    if (p.in_air && p.next_jump > 0 && p.again < MAX_AGAIN && run.ship_z < guide.landings[p.next_jump - 1] - 4) {
      --p.next_jump;
      bool needed = true;
      const Window w = jump_window(p, needed, true);
      ++p.next_jump;
      ++p.again;
      if (needed && w.first >= 0)
        p.jump_in = std::max(0, (w.first + w.last) / 2 + (p.noisy ? p.dice.error_frames(p.spread_ms) : 0));
    }
    p.in_air = false;
  }
  if (p.jump_in < 0 && run.ship_y == SURFACE_Y) {
    while (p.next_jump < guide.jumps.size() && guide.jumps[p.next_jump] < run.ship_z - 2) ++p.next_jump;
    if (p.next_jump < guide.jumps.size()) {
      const int to_go = guide.jumps[p.next_jump] - run.ship_z;
      const int speed = std::max<int>(own_speed_now(), 20);
      if (to_go * FULL_SPEED / speed <= JUMP_LEAD) {
        bool needed = true;
        const Window w = jump_window(p, needed, false);
        const int aim = w.first >= 0 ? (w.first + w.last) / 2 : to_go * FULL_SPEED / speed;
        ++p.next_jump;
        p.again = 0;
        if (needed) p.jump_in = std::max(0, aim + (p.noisy ? p.dice.error_frames(p.spread_ms) : 0));
      }
    }
  }
  const uint8_t cmd = controls(p, p.jump_in == 0);
  if (p.jump_in >= 0) --p.jump_in;
  const Step s = step(cmd);
  if (run.ship_y != SURFACE_Y) p.in_air = true;
  return s;
}

// Whether the ship flies on from `here` without error when it jumps `k`
// frames from now (never when k < 0), with the line's later jumps at the
// line's own points, until it is on the road again well past where the line
// lands; `lost_before` says it was lost before the jump.
bool flies_through(const Player& p, const Snapshot& here, int k, bool& lost_before) {
  put(here);
  Player q = p;
  q.noisy = false;
  q.steer_error = 0;
  q.next_jump = p.next_jump + 1;
  q.jump_in = -1;
  const int landing_z = guide.landings[p.next_jump];
  lost_before = false;
  bool airborne = false;
  for (int f = 0; f < std::max(k, 0) + 80; ++f) {
    bool jump = f == k;
    if (k >= 0 && f > k && run.ship_y == SURFACE_Y) {
      while (q.next_jump < guide.jumps.size() && guide.jumps[q.next_jump] < run.ship_z - 2) ++q.next_jump;
      if (q.next_jump < guide.jumps.size() && run.ship_z >= guide.jumps[q.next_jump]) {
        jump = true;
        ++q.next_jump;
      }
    }
    const Step s = step(controls(q, jump));
    if (s == Step::lost) {
      lost_before = f < k;
      return false;
    }
    if (s == Step::won) return true;
    if (f == k && run.jump_impulse == 0) return false;
    if (f < k) continue;
    airborne = airborne || run.ship_y != SURFACE_Y;
    if ((airborne || k < 0) && run.ship_y == SURFACE_Y && run.vel_y == 0 && run.ship_z >= landing_z + 8) return true;
  }
  return false;
}

// The frames from now at which a jump clears what lies ahead, at the
// player's own speed and place; `needed` is false where the ship gets
// through without one (a line may jump where nothing asks for it, since the
// light green slabs give back the fuel).
Window jump_window(const Player& p, bool& needed, bool from_now) {
  const Snapshot here = take();
  const int to_go = guide.jumps[p.next_jump] - run.ship_z;
  const int centre = from_now ? JUMP_REACH : to_go * FULL_SPEED / std::max<int>(own_speed_now(), 20);
  Window best, now;
  bool lost_before = false;
  needed = !flies_through(p, here, -1, lost_before);
  if (!needed) {
    put(here);
    return best;
  }
  for (int k = std::max(0, centre - JUMP_REACH); k <= centre + JUMP_REACH; ++k) {
    const bool ok = flies_through(p, here, k, lost_before);
    if (lost_before) break;  // a later jump comes too late as well
    if (ok) {
      if (now.first < 0) now.first = k;
      now.last = k;
      if (best.first < 0 || now.last - now.first > best.last - best.first) best = now;
    } else {
      now = Window{};
    }
  }
  put(here);
  return best;
}

// ---- one setting of one road, in a worker ----

struct PlayerResult {
  uint8_t attempts;      // to the win; MAX_ATTEMPTS + 1: not won
  int16_t oxygen, fuel;  // left at the end of a win at the first try
};

// The two halves of a road: from the start to the checkpoint, and from the
// checkpoint to the end (flown on from the first half or tried again there).
struct Half {
  int32_t tries, through;
};

struct SettingReport {
  int32_t players;
  PlayerResult results[MAX_PLAYERS];
  Half halves[2];
  uint16_t losses[ROWS][CAUSES];
  uint16_t lost_in[ROWS][ROAD_COLUMNS];  // where across the road, by column
};

SettingReport report;

int rate_setting(int fd, int n, int setting, int players, const Snapshot& start, const std::vector<uint8_t>& cmds) {
  load_road_cells(n);
  learn_guide(start, cmds);
  std::memset(&report, 0, sizeof report);
  report.players = setting == EXACT ? 1 : players;
  for (int i = 0; i < report.players; ++i) {
    if (road_tools::stop_signal() != 0) return 1;
    Player p;
    p.spread_ms = setting == EXACT ? 0 : SPREADS_MS[setting / CRUISES];
    p.cruise = setting == EXACT ? FULL_SPEED : FULL_SPEED * CRUISE_PERCENT[setting % CRUISES] / 100;
    p.noisy = setting != EXACT;
    p.dice = Dice{seed_of(n, setting, i)};
    put(start);
    PlayerResult& r = report.results[i];
    r.attempts = MAX_ATTEMPTS + 1;
    for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
      if (attempt > 1) {
        road_solver::hold_keys(0);
        run_begin(run);  // from the checkpoint once it was passed
      }
      p.next_jump = 0;
      p.jump_in = -1;
      p.in_air = false;
      p.again = 0;
      p.steer_held = 0;
      const bool from_checkpoint = run.checkpoint_reached == 1;
      Step s = Step::goes_on;
      bool passed = false;
      for (int f = 0; f < MAX_FRAMES && s == Step::goes_on; ++f) {
        s = play_frame(p);
        passed = passed || run.checkpoint_reached == 1 || s == Step::won;
      }
      if (!from_checkpoint) {
        ++report.halves[0].tries;
        if (passed) {
          ++report.halves[0].through;
          ++report.halves[1].tries;
        }
      } else {
        ++report.halves[1].tries;
      }
      if (s == Step::won) {
        ++report.halves[1].through;
        r.attempts = static_cast<uint8_t>(attempt);
        // a try from the checkpoint starts with full tanks: only the road
        // flown whole says what it leaves
        if (attempt == 1) {
          r.oxygen = run.oxygen;
          r.fuel = run.fuel;
        }
        break;
      }
      const LossCause found = road_solver::loss_cause();
      const LossCause cause = s == Step::lost && found != LossCause::none ? found : LossCause::time;
      const int row = std::clamp((run.ship_z - 1) / 4, 0, ROWS - 1);
      ++report.losses[row][static_cast<int>(cause)];
      ++report.lost_in[row][std::clamp((run.ship_x - ROAD_LEFT_X) / COLUMN_WIDTH, 0, ROAD_COLUMNS - 1)];
    }
  }
  const std::string bytes(reinterpret_cast<const char*>(&report), sizeof report);
  return road_tools::write_all(fd, bytes) ? 0 : 1;
}

// ---- the table ----

int64_t isqrt(int64_t v) {
  int64_t r = 0;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// "12.3" of a value in tenths; "1.23" of one in hundredths.
std::string tenths(int64_t v) {
  char s[32];
  std::snprintf(s, sizeof s, "%s%lld.%lld", v < 0 ? "-" : "", static_cast<long long>(std::llabs(v) / 10),
                static_cast<long long>(std::llabs(v) % 10));
  return s;
}
std::string hundredths(int64_t v) {
  char s[32];
  std::snprintf(s, sizeof s, "%s%lld.%02lld", v < 0 ? "-" : "", static_cast<long long>(std::llabs(v) / 100),
                static_cast<long long>(std::llabs(v) % 100));
  return s;
}
int64_t rounded(int64_t num, int64_t den) {
  return den == 0 ? 0 : (num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den)));
}

const char* cause_word(int cause) {
  switch (static_cast<LossCause>(cause)) {
    case LossCause::gap: return "a gap";
    case LossCause::edge: return "the edge";
    case LossCause::block_front: return "a block's front";
    case LossCause::block_top: return "a block's top";
    case LossCause::fuel: return "fuel";
    case LossCause::oxygen: return "oxygen";
    case LossCause::burning_slab: return "burning";
    case LossCause::idle: return "standing still";
    default: return "time";
  }
}

struct RoadRating {
  SettingReport settings[JOBS_PER_ROAD];
  int in = 0;
};

// The cells where the most beginners of every setting were lost, and what
// lost them there most often, most first.
void lost_where(int n, const RoadRating& r) {
  struct Cell {
    int count, row, column;
  };
  std::vector<Cell> cells;
  for (int row = 0; row < ROWS; ++row)
    for (int c = 0; c < ROAD_COLUMNS; ++c) {
      int k = 0;
      for (int s = 0; s < SETTINGS; ++s) k += r.settings[s].lost_in[row][c];
      if (k > 0) cells.push_back({k, row, c});
    }
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.count > b.count; });
  std::string text = "road " + std::to_string(n) + " loses beginners at";
  for (size_t i = 0; i < std::min<size_t>(cells.size(), 6); ++i) {
    int cause = 0, top = -1;
    for (int c = 0; c < CAUSES; ++c) {
      int k = 0;
      for (int s = 0; s < SETTINGS; ++s) k += r.settings[s].losses[cells[i].row][c];
      if (k > top) {
        top = k;
        cause = c;
      }
    }
    text += std::string(i ? ";" : "") + " row " + std::to_string(cells[i].row) + " column " +
            std::to_string(cells[i].column) + " (" + cause_word(cause) + ") " + std::to_string(cells[i].count);
  }
  std::fprintf(stderr, "%s\n",
               cells.empty() ? ("road " + std::to_string(n) + " loses no beginner").c_str() : text.c_str());
}

}  // namespace

int do_rate(const RateSetup& setup) {
  using road_tools::tell;
  const int count = setup.road_count;
  const int first = setup.first, last = setup.last > 0 ? setup.last : count;
  // Each road's start, the roads before it flown with their stored
  // solutions, as a tour flies them (the flashing slabs' timer carries on
  // from road to road), also those before the first road rated.
  std::vector<Snapshot> starts(static_cast<size_t>(count + 1));
  std::vector<std::vector<uint8_t>> solutions(static_cast<size_t>(count + 1));
  for (int n = 1; n <= last; ++n) {
    starts[static_cast<size_t>(n)] = start_road(n);
    const std::string file = road_solver::road_file(setup.solutions, n);
    solutions[static_cast<size_t>(n)] = road_solver::load_cmds(file);
    learn_guide(starts[static_cast<size_t>(n)], solutions[static_cast<size_t>(n)]);
    if (!guide.won) {
      tell(road_tools::path_text(file) + ": road " + std::to_string(n) +
           (solutions[static_cast<size_t>(n)].empty() ? ": no stored solution" : ": the stored solution does not win") +
           " (voidway-roads solve writes them)");
      return road_tools::EXIT_PACK;
    }
  }

  std::vector<RoadRating> ratings(static_cast<size_t>(count + 1));
  struct Job {
    int road, setting;
  };
  std::vector<Job> waiting;
  for (int n = last; n >= first; --n)
    for (int s = JOBS_PER_ROAD - 1; s >= 0; --s) waiting.push_back({n, s});
  std::map<pid_t, std::pair<Job, int>> running;
  auto end_all = [&]() {
    std::vector<pid_t> pids;
    for (const auto& [pid, r] : running) {
      pids.push_back(pid);
      road_tools::close_unread(r.second);
    }
    road_tools::end_children(pids);
    running.clear();
  };
  int done = 0;
  while (done < (last - first + 1) * JOBS_PER_ROAD) {
    while (static_cast<int>(running.size()) < setup.jobs && !waiting.empty()) {
      const Job job = waiting.back();
      waiting.pop_back();
      int fd = -1;
      const pid_t pid = road_tools::start_worker(
          [&](int out) {
            return rate_setting(out, job.road, job.setting, setup.players, starts[static_cast<size_t>(job.road)],
                                solutions[static_cast<size_t>(job.road)]);
          },
          fd);
      if (pid < 0) {
        tell(std::string("cannot start a worker process: ") + std::strerror(errno));
        end_all();
        return road_tools::EXIT_FILE;
      }
      running[pid] = {job, fd};
    }
    int status = 0;
    const pid_t pid = road_tools::wait_child(status);
    if (pid <= 0) {
      end_all();
      if (road_tools::stop_signal() == 0) tell("lost track of the worker processes");
      return road_tools::EXIT_FILE;
    }
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    const Job job = it->second.first;
    const std::string bytes = road_tools::read_all(it->second.second);
    running.erase(it);
    if (bytes.size() != sizeof(SettingReport)) {
      end_all();
      tell("a worker process ended without its result (wait status " + std::to_string(status) + ")");
      return road_tools::EXIT_FILE;
    }
    RoadRating& r = ratings[static_cast<size_t>(job.road)];
    std::memcpy(&r.settings[job.setting], bytes.data(), sizeof(SettingReport));
    if (++r.in == JOBS_PER_ROAD) std::fprintf(stderr, "road %d rated\n", job.road);
    ++done;
  }

  std::fputs(
      "| road | first try % at 80/140/200 ms | first try % at 140 ms, 85% | attempts at 140 ms | noise | step | "
      "oxygen left s at 70/85/100% | fuel left % at 85% | tightest moment | line followed |\n"
      "|---:|---|---:|---:|---:|---:|---|---:|---|---|\n",
      stdout);
  int64_t previous = -1;
  for (int n = first; n <= last; ++n) {
    const RoadRating& r = ratings[static_cast<size_t>(n)];
    std::string first_try;
    for (int sp = 0; sp < SPREADS; ++sp) {
      int64_t firsts = 0, all = 0;
      for (int c = 0; c < CRUISES; ++c) {
        const SettingReport& s = r.settings[sp * CRUISES + c];
        for (int i = 0; i < s.players; ++i) firsts += s.results[i].attempts == 1;
        all += s.players;
      }
      first_try += (sp ? "/" : "") + std::to_string(rounded(100 * firsts, all));
    }
    const SettingReport& main = r.settings[MAIN_SPREAD * CRUISES + MAIN_CRUISE];
    int64_t main_firsts = 0;
    for (int i = 0; i < main.players; ++i) main_firsts += main.results[i].attempts == 1;
    // The attempts at 140 ms, in hundredths: at each cruising speed, a half
    // got through with a share p of its tries takes 1/p tries on average, so
    // a road takes 1/p1 + 1/p2 - 1 attempts; the mean of the three speeds,
    // and twice its standard error (1/p of n tries varies by (1 - p)/(n p^3))
    // as the noise. Counted from the tries rather than from the players'
    // attempts to the win, the figure has no ceiling.
    int64_t attempts_sum = 0, variance_sum = 0;
    bool never = false;
    std::string oxygen;
    for (int c = 0; c < CRUISES; ++c) {
      const SettingReport& s = r.settings[MAIN_SPREAD * CRUISES + c];
      for (const Half& h : s.halves) {
        if (h.through == 0) {
          never = true;
          continue;
        }
        const int64_t tries = h.tries, through = h.through;
        attempts_sum += rounded(100 * tries, through);
        variance_sum += rounded(10000 * (tries - through) * tries, through * through * through);
      }
      attempts_sum -= 100;
      int64_t left = 0, wins = 0;
      for (int i = 0; i < s.players; ++i) {
        const int a = s.results[i].attempts;
        if (a == 1) {
          left += s.results[i].oxygen;
          ++wins;
        }
      }
      // oxygen lasts a frame for every OXYGEN_USE
      oxygen +=
          (c ? "/" : "") + (wins ? tenths(rounded(left * FRAME_US, wins * OXYGEN_USE * 100000)) : std::string("-"));
    }
    const int64_t mean = never ? -1 : rounded(attempts_sum, CRUISES);
    const int64_t noise = isqrt(rounded(4 * variance_sum, CRUISES * CRUISES));
    int64_t fuel = 0, fuel_wins = 0;
    for (int i = 0; i < main.players; ++i)
      if (main.results[i].attempts == 1) {
        fuel += main.results[i].fuel;
        ++fuel_wins;
      }
    // the row where most beginners of every setting were lost, and why
    int best_row = -1, best_count = 0, losses = 0, cause = 0;
    for (int row = 0; row < ROWS; ++row) {
      int here = 0;
      for (int c = 0; c < CAUSES; ++c)
        for (int k = 0; k < SETTINGS; ++k) here += r.settings[k].losses[row][c];
      losses += here;
      if (here > best_count) {
        best_count = here;
        best_row = row;
      }
    }
    if (best_row >= 0) {
      int top = -1;
      for (int c = 0; c < CAUSES; ++c) {
        int k = 0;
        for (int i = 0; i < SETTINGS; ++i) k += r.settings[i].losses[best_row][c];
        if (k > top) {
          top = k;
          cause = c;
        }
      }
    }
    std::string tightest = "none lost";
    if (best_row >= 0)
      tightest = "z " + std::to_string(best_row * 4 + 4) + ", " + cause_word(cause) + " (" +
                 std::to_string(rounded(100 * best_count, losses)) + "% of losses)";
    const std::string step_text =
        previous < 0 || mean < 0 ? "" : (mean >= previous ? "+" : "") + hundredths(mean - previous);
    const bool followed = r.settings[EXACT].results[0].attempts == 1;
    std::printf("| %d | %s | %lld | %s | %s | %s | %s | %s | %s | %s |\n", n, first_try.c_str(),
                static_cast<long long>(rounded(100 * main_firsts, main.players)),
                mean < 0 ? "never won" : hundredths(mean).c_str(), mean < 0 ? "" : hundredths(noise).c_str(),
                step_text.c_str(), oxygen.c_str(),
                fuel_wins ? std::to_string(rounded(100 * fuel, fuel_wins * TANK_FULL)).c_str() : "-", tightest.c_str(),
                followed ? "yes" : "no");
    previous = mean;
    if (setup.losses) lost_where(n, r);
  }
  std::printf(
      "\n%d beginners of each timing spread and cruising speed, each trying up to %d times. The attempts are\n"
      "1/p1 + 1/p2 - 1 from the share of tries that got through each half of the road (from the start to the\n"
      "checkpoint, from there to the end); the noise is twice their standard error, and a step within the noise\n"
      "of both roads is no step. A line not\n"
      "followed is one the model, without any error at full speed, does not fly through at the first try: there\n"
      "the figures say more about the model than about the road.\n",
      setup.players, MAX_ATTEMPTS);
  return road_tools::stdout_written() ? road_tools::EXIT_DONE : road_tools::EXIT_FILE;
}

}  // namespace road_rater
