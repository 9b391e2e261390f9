// Small road packs for the tests, built line by line.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/road_format.h"

namespace pack_fixture {

// A pack of one plain road whose lines are numbered: 1 the format, 2 the
// name, 3 the author, 4 the road, 5..204 its rows.
inline std::vector<std::string> one_road_lines() {
  std::vector<std::string> lines = {"voidway road pack 1", "name: Test Pack", "author: Tester", "road: Only Road"};
  for (int row = 0; row < ROAD_ROWS; ++row) lines.push_back("GYYYYG");
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& l : lines) text += l + end;
  return text;
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace pack_fixture
