// The leaderboard of a folder of replays: every replay in it is verified by
// the game itself (voidway --verify, as many at once as there are cores),
// the refused ones are told one line each with the reason, and the verified
// tours make a static page, one table per set of roads (the built-in ones,
// each pack by its digest), best first, every row linking to the replay
// watched in the browser build. No server is needed to serve it.
#pragma once

#include <string>
#include <vector>

namespace road_tools {

struct BoardSetup {
  std::string folder;              // the replays, in it and its folders
  std::string out;                 // the board's folder: index.html, replays/, packs/
  std::string exe;                 // the game that verifies
  std::string page = "play/";      // the browser build, as the board's rows link to it
  std::vector<std::string> packs;  // road pack files beside the ones in `folder`
  int jobs = 1;
};

// Verifies, tells and writes; an exit code of tool_report.h (EXIT_DONE when
// the page was written, whatever was refused).
int do_board(const BoardSetup& setup);

}  // namespace road_tools
