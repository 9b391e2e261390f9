#include "shell/road_packs.h"

#include <cstdio>

#include "data/road_pack.h"
#include "platform/sha256.h"
#include "road/road.h"

namespace {

// Lives for the whole program once a pack is read.
RoadPack pack_in_play;
bool have_pack = false;
std::string stem_in_play;
std::string digest_in_play;
const std::string no_name;

}  // namespace

bool play_road_pack(const char* path) {
  static RoadPack read;
  std::string text, error;
  PackFault fault;
  if (!read_pack_text(path, text, error)) {
    std::fprintf(stderr, "voidway: %s\n", error.c_str());
    return false;
  }
  if (!read_road_pack(text, read, fault)) {
    std::fprintf(stderr, "voidway: %s\n", fault_text(path, fault).c_str());
    return false;
  }
  pack_in_play = std::move(read);
  have_pack = true;
  stem_in_play = pack_file_stem(pack_in_play.name);
  // A replay names the pack it was flown on by the file's very bytes.
  digest_in_play = platform::sha256_hex(text);
  use_roads(pack_in_play.store.data(), pack_in_play.flash_lists.data(), pack_in_play.road_count);
  return true;
}

const char* pack_road_name(int n) {
  if (!have_pack || n < 1 || n > pack_in_play.road_count) return nullptr;
  return pack_in_play.road_names[n].c_str();
}

const std::string& pack_stem() { return stem_in_play; }
const std::string& pack_name() { return have_pack ? pack_in_play.name : no_name; }
const std::string& pack_digest() { return digest_in_play; }

std::string pack_hall_path(std::string_view main_path, const std::string& stem) {
  const size_t slash = main_path.rfind('/');
  const size_t name_at = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = main_path.rfind('.');
  if (dot == std::string_view::npos || dot <= name_at) dot = main_path.size();
  return std::string(main_path.substr(0, dot)) + "-" + stem + std::string(main_path.substr(dot));
}
