// Road solver: proves every road winnable with the game's own run loop.
//
//   road_solver --solve [--roads N[-M]] [--beam N] [-j N] [--out DIR] [--table FILE]
//       flies roads 1..26 in a row, as one tour does (the flashing slabs'
//       timer and phase carry over from road to road), writes one solution
//       per road (DIR/road_NN.cmds) and a table of the results. With --roads
//       only those roads are solved; the ones before them are flown with
//       their stored solutions from DIR. -j: worker processes (default: one
//       a core); the results are the same for any number.
//   road_solver --tour KEYS --exe VOIDWAY [--in DIR]
//       turns the solutions into a keys script for the headless harness: from
//       program start through credits, title and menu, the 26 roads, the
//       finale and the name entry. The frame ticks are taken from traces of
//       the real program, road by road, run in a folder of their own inside
//       DIR.
//   road_solver --replay [--in DIR]
//       replays the stored solutions in a row and reports each road.
//
// Exit codes as voidway-roads's (tools/roads/tool_report.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "road/road.h"
#include "tools/roads/arguments.h"
#include "tools/roads/processes.h"
#include "tools/roads/solver.h"
#include "tools/roads/tool_report.h"

namespace {

constexpr const char* USAGE =
    "usage: road_solver --solve [--roads N[-M]] [--beam N] [-j N] [--out DIR] [--table FILE]\n"
    "       road_solver --replay [--in DIR]\n"
    "       road_solver --tour KEYS --exe VOIDWAY [--in DIR]\n";

int usage() {
  std::fputs(USAGE, stderr);
  return road_tools::EXIT_USAGE;
}

int run_command(int argc, char** argv) {
  std::string mode, exe, keys;
  road_solver::SolveSetup setup;
  setup.out = "tests/golden/roads";
  setup.road_count = ROAD_COUNT;
  setup.jobs = road_solver::available_cores();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--solve" || a == "--replay") {
      mode = a;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (a == "--tour") {
      mode = a;
      keys = value;
    } else if (a == "--out" || a == "--in") {
      setup.out = value;
    } else if (a == "--table") {
      setup.table = value;
    } else if (a == "--beam") {
      if (!road_tools::read_number("--beam", value, 1, 5000, setup.beam_width)) return road_tools::EXIT_USAGE;
    } else if (a == "-j") {
      if (!road_tools::read_number("-j", value, 1, 256, setup.jobs)) return road_tools::EXIT_USAGE;
    } else if (a == "--exe") {
      exe = value;
    } else if (a == "--roads") {  // N or N-M
      const char* dash = std::strchr(value, '-');
      const std::string first(value, dash ? static_cast<size_t>(dash - value) : std::strlen(value));
      if (!road_tools::read_number("--roads", first.c_str(), 1, ROAD_COUNT, setup.first) ||
          !road_tools::read_number("--roads", dash ? dash + 1 : first.c_str(), setup.first, ROAD_COUNT, setup.last))
        return road_tools::EXIT_USAGE;
    } else {
      return usage();
    }
  }
  if (mode == "--tour") {
    road_tools::catch_stop_signals();
    if (exe.empty()) return usage();
    return road_solver::do_tour(keys, {exe}, setup.out, ROAD_COUNT, setup.out);
  }
  road_solver::set_up_game();
  if (mode == "--solve") return road_solver::do_solve(setup);
  if (mode == "--replay") return road_solver::do_replay(setup.out, ROAD_COUNT);
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  road_tools::set_tool_name("road_solver");
  const int code = run_command(argc, argv);
  if (road_tools::stop_signal() != 0) road_tools::stop_now();
  return code;
}
