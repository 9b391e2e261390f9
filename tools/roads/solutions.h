// A solution: the keys held in each frame of a run, and its file,
// OUT/road_NN.cmds, one line per run of frames: "count keys", keys from
// LRUDJ or '-'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace road_solver {

// A frame's command: which keys are held while the frame reads its controls.
constexpr uint8_t CMD_LEFT = 1, CMD_RIGHT = 2, CMD_UP = 4, CMD_DOWN = 8, CMD_JUMP = 16;

struct KeyUse {
  uint8_t bit;
  int key;  // KEY_ index
  uint8_t scan;
  char letter;
};
extern const KeyUse KEYS[5];

std::string road_file(const std::string& dir, int n);
// The file's text.
std::string cmds_text(int n, const std::vector<uint8_t>& cmds);
// The commands of a solution file; empty when it cannot be read.
std::vector<uint8_t> load_cmds(const std::string& path);

}  // namespace road_solver
