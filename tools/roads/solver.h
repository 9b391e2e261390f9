// The road solver, shared by road_solver (the built-in roads) and
// voidway-roads (road packs). It flies the roads in play (road/road.h), so a
// pack is put in play with use_roads() first. The commands' results are the
// exit codes of tool_report.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace road_solver {

// What lost a run, and where the run that came furthest was lost.
enum class LossCause : int32_t { none, gap, edge, block_front, block_top, fuel, oxygen, burning_slab, idle, time };
struct Loss {
  bool lost = false;
  int16_t z = 0, x = 0;
  LossCause cause = LossCause::none;
};
// "it fell into a gap", ...
const char* loss_text(LossCause cause);

// The headless game with nothing drawn, ready for the solver's runs, and
// the stop signals caught (tools/roads/processes.h).
void set_up_game();
// The cores this process may run on.
int available_cores();

struct SolveSetup {
  std::string out;    // the folder of the solutions, OUT/road_NN.cmds
  std::string table;  // the table's file; empty: standard output
  int beam_width = 300;
  int jobs = 1;  // worker processes at once
  int road_count = 0;
  // Only roads first..last (0: to the end), after the roads before them
  // have been flown with their stored solutions from OUT.
  int first = 1, last = 0;
  // A pack's file, with each road's "road:" line and name, for messages
  // that point at a row of the file; empty for the built-in roads.
  std::string pack_path;
  const int* road_lines = nullptr;
  const std::string* road_names = nullptr;
};
// Solves the roads in a row, as one tour flies them (the flashing slabs'
// timer and phase carry over), writes each road's solution and the table
// (frames, jumps, fuel and oxygen left, slack), progress and the roads not
// won on standard error.
int do_solve(const SolveSetup& setup);
// Replays the stored solutions in a row.
int do_replay(const std::string& in, int road_count);
// Turns the solutions into the keys script of a whole tour of the program
// `game` (the program and its first arguments, such as --roads FILE), timed
// against its runs in a folder of their own made inside `scratch_parent`
// and removed afterwards.
int do_tour(const std::string& out, const std::vector<std::string>& game, const std::string& in, int road_count,
            const std::string& scratch_parent);

}  // namespace road_solver
