/*
 * Converts a run's per-frame command bytes to run-length text and back. Writing and reading share
 * the KEYS table, so the letters agree both ways.
 */
#include "tools/roads/solutions.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "input/keyboard.h"

namespace road_solver {

const KeyUse KEYS[5] = {
    {CMD_LEFT, KEY_LEFT, 0x4b, 'L'}, {CMD_RIGHT, KEY_RIGHT, 0x4d, 'R'}, {CMD_UP, KEY_UP, 0x48, 'U'},
    {CMD_DOWN, KEY_DOWN, 0x50, 'D'}, {CMD_JUMP, KEY_SPACE, 0x39, 'J'},
};

namespace {

std::string cmd_text(uint8_t cmd) {
  std::string s;
  // Letters come out in table order: left with jump, 1 | 16, gives "LJ".
  for (const KeyUse& k : KEYS)
    if (cmd & k.bit) s += k.letter;
  return s.empty() ? "-" : s;
}

// A '-' matches no key and so yields 0; unknown letters are ignored too.
uint8_t cmd_parse(const std::string& s) {
  uint8_t cmd = 0;
  for (char c : s)
    for (const KeyUse& k : KEYS)
      if (c == k.letter) cmd |= k.bit;
  return cmd;
}

}  // namespace

std::string road_file(const std::string& dir, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/road_%02d.cmds", n);
  return dir + name;
}

std::string cmds_text(int n, const std::vector<uint8_t>& cmds) {
  std::string text = "# road " + std::to_string(n) + ": " + std::to_string(cmds.size()) +
                     " frames; one line per run of frames: count keys\n";
  for (size_t i = 0; i < cmds.size();) {
    // j stops at the first differing frame, so 0, 0, 1 becomes "2 -" and "1 L".
    size_t j = i;
    while (j < cmds.size() && cmds[j] == cmds[i]) ++j;
    text += std::to_string(j - i) + ' ' + cmd_text(cmds[i]) + '\n';
    i = j;
  }
  return text;
}

std::vector<uint8_t> load_cmds(const std::string& path) {
  std::vector<uint8_t> cmds;
  std::ifstream f(path);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    // One malformed line or out-of-range count discards everything read so far, since a solution
    // with frames missing would fly differently.
    std::istringstream in(line);
    int count = 0;
    std::string keys;
    // a solution is at most a few thousand frames
    if (!(in >> count >> keys) || count < 1 || count > 100000) return {};
    cmds.insert(cmds.end(), static_cast<size_t>(count), cmd_parse(keys));
  }
  return cmds;
}

}  // namespace road_solver
