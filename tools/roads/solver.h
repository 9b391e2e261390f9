// The road solver, shared by road_solver (the built-in roads) and
// voidway-roads (road packs). It flies the roads in play (road/road.h), so a
// pack is put in play with use_roads() first.
#pragma once

#include <string>

namespace road_solver {

// The headless game with nothing drawn, ready for the solver's runs.
void set_up_game();
// Solves roads 1..road_count in a row, as one tour flies them (the flashing
// slabs' timer and phase carry over), writes OUT/road_NN.cmds and a table
// (to `table`, or standard output when it is empty), progress on standard
// error. 0 when every road was won. With first and last only those roads are
// solved (last 0: to the end), after the roads before them have been flown
// with their stored solutions from OUT.
int do_solve(const std::string& out, const std::string& table, int beam_width, int road_count, int first = 1,
             int last = 0);
// Replays the stored solutions in a row; 0 when every road is won.
int do_replay(const std::string& in, int road_count);
// Turns the solutions into the keys script of a whole tour of the program
// `exe` (a command line: it may carry options such as --roads FILE).
int do_tour(const std::string& out, const std::string& exe, const std::string& in, int road_count);

}  // namespace road_solver
