// The beginners' rating of roads: each road flown by simulated players who
// follow the line of its stored solution with a person's timing error, at a
// person's cruising speed, trying again from the checkpoint as a tour does.
// It flies the roads in play (road/road.h), so a pack is put in play with
// use_roads() and the game set up (road_solver::set_up_game()) first. The
// result is the exit code of tool_report.h.
#pragma once

#include <string>

namespace road_rater {

struct RateSetup {
  std::string solutions;  // the folder of the stored solutions, road_NN.cmds
  int jobs = 1;           // worker processes at once
  int road_count = 0;
  int first = 1, last = 0;  // the roads rated; last 0: to the pack's last
  int players = 40;         // beginners of each timing spread and cruising speed
  bool losses = false;      // list the cells where the most beginners are lost
};

// Rates the roads in a row (each from where a tour would start it, the
// roads before flown with their stored solutions) and prints the table.
int do_rate(const RateSetup& setup);

}  // namespace road_rater
