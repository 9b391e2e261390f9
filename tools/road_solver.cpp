// Road solver: proves every road winnable with the game's own run loop.
//
//   road_solver --solve [--roads N[-M]] [--beam N] [--out DIR] [--table FILE]
//       flies roads 1..26 in a row, as one tour does (the flashing slabs'
//       timer and phase carry over from road to road), writes one solution
//       per road (DIR/road_NN.cmds) and a table of the results. With --roads
//       only those roads are solved; the ones before them are flown with
//       their stored solutions from DIR.
//   road_solver --tour KEYS --exe VOIDWAY [--in DIR]
//       turns the solutions into a keys script for the headless harness: from
//       program start through credits, title and menu, the 26 roads, the
//       finale and the name entry. The frame ticks are taken from traces of
//       the real program, road by road.
//   road_solver --replay [--in DIR]
//       replays the stored solutions in a row and reports each road.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "road/road.h"
#include "tools/roads/solver.h"

int main(int argc, char** argv) {
  std::string mode, out = "tests/golden/roads", table, exe, keys;
  int beam_width = 300, first = 1, last = ROAD_COUNT;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--solve" || a == "--replay")
      mode = a;
    else if (a == "--tour")
      mode = a, keys = next();
    else if (a == "--out" || a == "--in")
      out = next();
    else if (a == "--table")
      table = next();
    else if (a == "--beam")
      beam_width = std::atoi(next().c_str());
    else if (a == "--exe")
      exe = next();
    else if (a == "--roads") {  // N or N-M
      const std::string r = next();
      first = std::atoi(r.c_str());
      const size_t dash = r.find('-');
      last = dash == std::string::npos ? first : std::atoi(r.c_str() + dash + 1);
      if (first < 1 || last > ROAD_COUNT || first > last) {
        std::fprintf(stderr, "--roads wants N or N-M within 1-%d\n", ROAD_COUNT);
        return 2;
      }
    } else {
      std::fprintf(stderr,
                   "usage: road_solver --solve [--roads N[-M]]|--replay|--tour KEYS --exe VOIDWAY [--out|--in DIR]\n");
      return 2;
    }
  }
  if (mode == "--tour") return road_solver::do_tour(keys, exe, out, ROAD_COUNT);
  road_solver::set_up_game();
  if (mode == "--solve") return road_solver::do_solve(out, table, beam_width, ROAD_COUNT, first, last);
  if (mode == "--replay") return road_solver::do_replay(out, ROAD_COUNT);
  std::fprintf(stderr,
               "usage: road_solver --solve [--roads N[-M]]|--replay|--tour KEYS --exe VOIDWAY [--out|--in DIR]\n");
  return 2;
}
