#include "shell/road_packs.h"

#include <cstdio>

#include "base/sha256.h"
#include "base/terminal_text.h"
#include "data/road_pack.h"
#include "data/road_store.h"
#include "platform/platform.h"
#include "road/road.h"

namespace {

// The pack in play and the names it goes by; lives for the whole program
// once a pack is read.
struct PackInPlay {
  RoadPack pack;
  bool read = false;
  std::string stem;       // the replays' folder
  std::string hall_stem;  // the hall file: the name's stem and the roads' digest
  std::string digest;     // of the pack file's bytes
};
PackInPlay in_play;
const std::string no_name;

}  // namespace

bool read_pack_text(const char* path, std::string& text, std::string& error) {
  // One byte more than a pack may hold tells a file that is too large. The
  // file is opened without waiting: a pipe or a device is refused at once.
  text.assign(PACK_MAX_BYTES + 1, '\0');
  size_t got = 0;
  int result = platform::file_read_whole(path, reinterpret_cast<uint8_t*>(text.data()), text.size(), &got);
  if (result == platform::FILE_TOO_LARGE) result = 0;
  if (result != 0) {
    error = platform::terminal_text(path) + ": cannot open: " + platform::file_error_text(result);
    return false;
  }
  text.resize(got);
  return true;
}

bool load_road_pack_file(const char* path, RoadPack& pack, std::string& error) {
  std::string text;
  if (!read_pack_text(path, text, error)) return false;
  PackFault fault;
  if (read_road_pack(text, pack, fault)) return true;
  error = fault_text(path, fault);
  return false;
}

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
  in_play.pack = std::move(read);
  in_play.read = true;
  in_play.stem = pack_file_stem(in_play.pack.name);
  in_play.hall_stem = pack_hall_stem(in_play.pack);
  // A replay names the pack it was flown on by the file's very bytes.
  in_play.digest = platform::sha256_hex(text);
  use_roads(in_play.pack.store.data(), in_play.pack.flash_lists.data(), in_play.pack.road_count);
  return true;
}

const char* pack_road_name(int n) {
  if (!in_play.read || n < 1 || n > in_play.pack.road_count) return nullptr;
  return in_play.pack.road_names[n].c_str();
}

const std::string& pack_stem() { return in_play.stem; }
const std::string& pack_name() { return in_play.read ? in_play.pack.name : no_name; }
const std::string& pack_digest() { return in_play.digest; }

std::string pack_hall_stem(const RoadPack& pack) {
  return pack_file_stem(pack.name) + "-" + roads_digest(pack.road_count, pack.store.data(), pack.flash_lists.data());
}

std::string builtin_roads_digest() { return roads_digest(ROAD_COUNT, SEG_ROADS.data(), FLASH_LISTS.data()); }

std::string pack_hall_file(const char* main_path) {
  const std::string path = pack_hall_path(main_path, in_play.hall_stem);
  const std::string older = pack_hall_path(main_path, in_play.stem);
  platform::file_take_over(older.c_str(), path.c_str());
  return path;
}

std::string pack_hall_path(std::string_view main_path, const std::string& stem) {
  const size_t slash = main_path.rfind('/');
  const size_t name_at = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = main_path.rfind('.');
  if (dot == std::string_view::npos || dot <= name_at) dot = main_path.size();
  return std::string(main_path.substr(0, dot)) + "-" + stem + std::string(main_path.substr(dot));
}
