// The kept replays as a player's list shows them: every road set's folder
// (the built-in roads' replays, each pack's in a folder of its own), newest
// first, with what each file says of itself; and the list's two changes to
// the files, removing one and copying one out where the player finds it.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct KeptReplay {
  std::string path;         // whole
  std::string file;         // its name in its folder
  std::string folder;       // the pack's folder it lies in, empty for the main one
  std::string date;         // "2026-12-18 22:37:50", from the name
  int score = 0;            // the tour's claim (the name's with no claim)
  int road = 0;             // the road it ended on; 0: not known
  std::string name;         // the row's name, empty without one
  std::string roads;        // "built-in", or the pack's name
  std::string pack_digest;  // the pack's SHA-256, empty for the built-in roads
  std::string fault;        // why the file cannot be read; empty when it can
};

// The replays in `root` and in its folders one level down (a pack's), by
// the store's names, newest first. A file that cannot be read stays in the
// list with its fault.
std::vector<KeptReplay> list_kept_replays(const std::string& root);

// Removes the replay's file: true, or false with the reason.
bool delete_kept_replay(const KeptReplay& replay, std::string* why);

// Copies the replay into `folder` under its own name, or NAME-2, NAME-3 ...
// when that is taken: a file there is never replaced. The path written, or
// empty with the reason.
std::string export_kept_replay(const KeptReplay& replay, const std::string& folder, std::string* why);

}  // namespace platform
