#include "shell/road_packs.h"

#include <cstdio>

#include "data/road_pack.h"
#include "road/road.h"

namespace {

// The pack being played: read before the program starts and kept for its
// whole life (reset_program_state leaves it, as it leaves roads_in_play).
struct PackInPlay {
  RoadPack pack;
  bool read = false;
  std::string stem;
};
PackInPlay in_play;

}  // namespace

bool play_road_pack(const char* path) {
  static RoadPack read;
  std::string error;
  if (!load_road_pack_file(path, read, error)) {
    std::fprintf(stderr, "voidway: %s\n", error.c_str());
    return false;
  }
  in_play.pack = std::move(read);
  in_play.read = true;
  in_play.stem = pack_file_stem(in_play.pack.name);
  use_roads(in_play.pack.store.data(), in_play.pack.flash_lists.data(), in_play.pack.road_count);
  return true;
}

const char* pack_road_name(int n) {
  if (!in_play.read || n < 1 || n > in_play.pack.road_count) return nullptr;
  return in_play.pack.road_names[n].c_str();
}

const std::string& pack_stem() { return in_play.stem; }

std::string pack_hall_path(std::string_view main_path, const std::string& stem) {
  const size_t slash = main_path.rfind('/');
  const size_t name_at = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = main_path.rfind('.');
  if (dot == std::string_view::npos || dot <= name_at) dot = main_path.size();
  return std::string(main_path.substr(0, dot)) + "-" + stem + std::string(main_path.substr(dot));
}
