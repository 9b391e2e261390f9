// Road packs: a text file of up to 26 roads, written in the grid legend of
// data/road_grid.h, played in place of the built-in roads 1..26 (the title
// and demo roads stay the game's own).
//
//   voidway road pack 1
//   name: A Pack's Name
//   author: Who Made It
//   road: The First Road's Name
//   <200 grid rows>
//   road: ...
//
// Blank lines and lines starting with '#' may stand anywhere outside a
// grid. The reader is strict: the first fault ends it, with its line and
// column, and the pack it fills is untouched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/flash_list.h"
#include "data/road_format.h"

constexpr int PACK_FORMAT_VERSION = 1;
constexpr size_t PACK_MAX_BYTES = 1 << 20;
// A road's name is shown whole on one line of the menu, 8 pixels a character.
constexpr int PACK_NAME_MAX = 40;
constexpr int PACK_AUTHOR_MAX = 60;
constexpr int ROAD_NAME_MAX = 40;

struct RoadPack {
  std::string name;
  std::string author;
  int road_count = 0;
  std::string road_names[ROAD_COUNT + 1];  // 1..road_count
  int road_lines[ROAD_COUNT + 1] = {};     // the line of each road's "road:"
  // The road store with roads 1..road_count from the pack, the title and
  // demo roads the built-in ones and the roads past the pack's empty; the
  // flashing lists likewise.
  std::array<uint8_t, ROAD_STORE_SIZE> store{};
  std::array<uint8_t, FLASH_RECORD_SIZE*(ROAD_COUNT + 1)> flash_lists{};
};

struct PackFault {
  int line = 0;  // from 1; 0 when the fault is not in the text
  int column = 0;
  std::string what;
};

// Reads a pack from its text. On a fault returns false, fills `fault` and
// leaves `pack` as it was.
bool read_road_pack(std::string_view text, RoadPack& pack, PackFault& fault);
// Reads the whole text and gives every fault found (at most PACK_MAX_FAULTS),
// in order; `pack` is filled only when there are none.
constexpr size_t PACK_MAX_FAULTS = 100;
std::vector<PackFault> check_road_pack(std::string_view text, RoadPack& pack);

// "PATH:LINE:COLUMN: what is wrong", PATH shown as platform::terminal_text()
// gives it. (The file itself is read by the shell: shell/road_packs.h.)
std::string fault_text(const char* path, const PackFault& fault);

// The pack file of roads 1..road_count of a store, with a note of the row
// number every ten rows. Reads back to the same store and lists.
std::string write_road_pack(const std::string& name, const std::string& author, int road_count,
                            const std::string* road_names, const uint8_t* store, const uint8_t* flash_lists);

// Eight lower-case hex digits of a digest of roads 1..road_count of a store
// (32-bit FNV-1a over their number, then each road's cells and flashing
// list): short, stable across builds and machines, and another for any
// changed, added or removed road.
std::string roads_digest(int road_count, const uint8_t* store, const uint8_t* flash_lists);

// The pack's name in a form fit for a file name: its letters and digits in
// lower case, every other run of characters one dash, none at either end.
std::string pack_file_stem(const std::string& name);
