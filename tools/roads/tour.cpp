// The keys script of a whole tour, made from the solutions against the real
// program: its frame ticks are taken from the program's own traces, road by
// road, so that the script wins every road when the harness replays it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/roads/processes.h"
#include "tools/roads/solutions.h"
#include "tools/roads/solver.h"
#include "tools/roads/tool_report.h"

namespace road_solver {
namespace {

using road_tools::tell;

struct Event {
  long tick;
  std::string bytes;
};

struct TraceInfo {
  bool ran = false;               // the program ran to its end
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

// Runs of the program, each in the scratch folder emptied first, so that no
// hall file but its own fresh one takes part.
class ProgramRuns {
 public:
  ProgramRuns(const std::vector<std::string>& game, const road_tools::ScratchFolder& scratch)
      : game_(game), scratch_(scratch) {}

  TraceInfo run(const std::vector<Event>& events, long stop_at) {
    TraceInfo info;
    scratch_.clear();
    const std::string keys = scratch_.path() + "/tour.keys", trace = scratch_.path() + "/tour.trace";
    std::string text;
    for (const Event& e : events) text += std::to_string(e.tick) + ' ' + e.bytes + '\n';
    if (!road_tools::write_output(keys, text)) return info;
    std::vector<std::string> argv = game_;
    for (const char* a : {"--headless", "--keys"}) argv.emplace_back(a);
    argv.push_back(keys);
    argv.emplace_back("--trace");
    argv.push_back(trace);
    argv.emplace_back("--stop-at");
    argv.push_back(std::to_string(stop_at));
    const pid_t pid = road_tools::start_program(argv, scratch_.path());
    if (pid < 0) {
      tell("cannot start " + road_tools::path_text(game_[0]));
      return info;
    }
    int status = 0;
    for (;;) {
      const pid_t done = road_tools::wait_child(status);
      if (done == 0 || done < 0) {
        road_tools::end_children({pid});
        return info;
      }
      if (done == pid) break;
    }
    const int code = road_tools::exit_code(status);
    if (code != 0) {
      const std::string game = road_tools::path_text(game_[0]);
      if (code == 127)
        tell(game + ": cannot run it");
      else if (code > 0)
        tell(game + ": the game's run ended with exit code " + std::to_string(code));
      else
        tell(game + ": the game's run was ended by signal " + std::to_string(road_tools::end_signal(status)));
      return info;
    }
    info.ran = true;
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

 private:
  const std::vector<std::string>& game_;
  const road_tools::ScratchFolder& scratch_;
};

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

// A run of the program that did not end by itself (it could not be started,
// failed, or a stop signal came): told already, or the tool is stopping.
int failed() { return road_tools::EXIT_FILE; }

}  // namespace

int do_tour(const std::string& out, const std::vector<std::string>& game, const std::string& in, int road_count,
            const std::string& scratch_parent) {
  const road_tools::ScratchFolder scratch(scratch_parent);
  if (!scratch.made()) {
    tell(road_tools::path_text(scratch_parent) +
         ": cannot make a folder for the program's runs in it: " + std::strerror(errno));
    return road_tools::EXIT_FILE;
  }
  ProgramRuns program(game, scratch);
  std::vector<Event> ev;
  // Space, pressed during the credits and held, ends them, takes the title
  // screen to the menu, and the menu's start test finds it down: the tour
  // begins on road 1. It is let go before the first frame of the road.
  ev.push_back({400, "39"});
  TraceInfo info = program.run(ev, 20000);
  if (!info.ran) return failed();
  if (info.first_frame.empty()) {
    tell("the tour did not start");
    return road_tools::EXIT_PACK;
  }
  ev.push_back({info.first_frame[0] - 60, "b9"});
  for (int n = 1; n <= road_count; ++n) {
    info = program.run(ev, (info.first_frame.empty() ? 0 : info.first_frame.back()) + 40000);
    if (!info.ran) return failed();
    if (static_cast<int>(info.first_frame.size()) < n) {
      tell("road " + std::to_string(n) + " did not start in the program");
      return road_tools::EXIT_PACK;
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
    info = program.run(ev, t0 + 8 * static_cast<long>(cmds.size()) + 100);
    if (!info.ran) return failed();
    if (static_cast<int>(info.outcome.size()) != n || info.outcome.back() != 0) {
      tell("road " + std::to_string(n) +
           " was not won in the program (runs ended: " + std::to_string(info.outcome.size()) + ")");
      return road_tools::EXIT_PACK;
    }
    std::fprintf(stderr, "road %d won in the program from tick %ld\n", n, t0);
  }
  // The finale, then the name entry, which begins as tune 2 starts for the
  // second time (the finale plays it first).
  info = program.run(ev, ev.back().tick + 8000);
  if (!info.ran) return failed();
  if (info.tune2.size() < 2) {
    tell("the tour did not reach the hall of fame");
    return road_tools::EXIT_PACK;
  }
  long tick = info.tune2.back() + 200;
  type_text(ev, tick, "Ace");
  ev.push_back({tick, "1c 9c"});
  info = program.run(ev, tick + 2000);
  if (!info.ran) return failed();
  if (info.hall_saved.empty()) {
    tell("the name was not saved in the program");
    return road_tools::EXIT_PACK;
  }
  // Esc, held for a moment in the menu, quits the program
  ev.push_back({info.hall_saved.back() + 400, "01"});
  ev.push_back({info.hall_saved.back() + 500, "81"});
  std::string text = "# A whole tour: credits, title, menu, roads 1 to " + std::to_string(road_count) +
                     " won in a row, the finale,\n"
                     "# and the name entered for the hall of fame. Made by road_solver --tour.\n";
  for (const Event& e : ev) text += std::to_string(e.tick) + ' ' + e.bytes + '\n';
  return road_tools::write_output(out, text) ? road_tools::EXIT_DONE : road_tools::EXIT_FILE;
}

}  // namespace road_solver
