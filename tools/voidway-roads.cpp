// The road-pack tool for pack authors.
//
//   voidway-roads export
//       writes the game's own 26 roads as a pack to standard output
//   voidway-roads check FILE
//       every fault of the pack with its line and column, then warnings
//   voidway-roads solve FILE [--out DIR] [--keys FILE] [--beam N] [--exe VOIDWAY]
//       proves each road winnable with the game's own run loop, prints the
//       table of frames, jumps, fuel and oxygen left and slack, and writes a
//       keys script that wins the whole tour
//   voidway-roads preview FILE OUT.png
//       draws the pack's roads top-down on one contact sheet
//
// Exit codes: 0 done (check: no faults), 1 a fault in the pack or a road not
// solved, 2 a bad command line or a file that cannot be read or written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/road_pack.h"
#include "data/road_store.h"
#include "road/road.h"
#include "sim/motion.h"
#include "sim/slab.h"
#include "tools/roads/road_sheet.h"
#include "tools/roads/solver.h"

namespace {

constexpr const char* USAGE =
    "usage: voidway-roads export\n"
    "       voidway-roads check FILE\n"
    "       voidway-roads solve FILE [--out DIR] [--keys FILE] [--beam N] [--exe VOIDWAY]\n"
    "       voidway-roads preview FILE OUT.png\n";

int usage() {
  std::fputs(USAGE, stderr);
  return 2;
}

int help() {
  std::fputs(USAGE, stdout);
  std::fputs(
      "\nTools for road packs, the text files that voidway --roads FILE plays.\n\n"
      "  export    write the game's own 26 roads as a pack on standard output\n"
      "  check     list every fault of a pack with its line and column, then warnings\n"
      "  solve     prove each road winnable with the game's own run loop: print its\n"
      "            frames, jumps, fuel and oxygen left and slack, write the solutions\n"
      "            (--out, default NAME-solutions) and a keys script that wins the tour\n"
      "            (--keys, default NAME-tour.keys); --beam sets the search width\n"
      "            (default 300), --exe the game that times the tour\n"
      "  preview   draw the pack's roads from above into a PNG contact sheet\n\n"
      "The format is described in road-packs.md (docs/ in the source, the\n"
      "documentation folder where the game is installed).\n",
      stdout);
  return 0;
}

int do_export() {
  std::string names[ROAD_COUNT + 1];
  for (int n = 1; n <= ROAD_COUNT; ++n) names[n] = ROAD_NAMES[n];
  const std::string text =
      write_road_pack("Voidway", "the Voidway developers", ROAD_COUNT, names, SEG_ROADS.data(), FLASH_LISTS.data());
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

bool row_empty(const uint8_t* cells, int row) {
  for (int c = 0; c < ROAD_COLUMNS; ++c)
    if (cells[row * ROAD_COLUMNS + c] != 0) return false;
  return true;
}

constexpr int END_ROW = 187;      // z 752, where a road is won
constexpr int START_FRAMES = 25;  // getting up to speed from the start
constexpr int OXYGEN_FRAMES = TANK_FULL / OXYGEN_USE;

// Warnings: things a pack may hold that make a road odd or unwinnable.
int warn(const char* path, const RoadPack& pack) {
  int warnings = 0;
  auto say = [&](int n, int row, const std::string& what) {
    // the line of a grid row is its road's "road:" line + 1 + row
    std::printf("%s:%d:1: warning: road %d '%s': %s\n", path, pack.road_lines[n] + 1 + row, n,
                pack.road_names[n].c_str(), what.c_str());
    ++warnings;
  };
  for (int n = 1; n <= pack.road_count; ++n) {
    const uint8_t* cells = pack.store.data() + road_offset(n);
    if ((cells[2] & 15) == 0 && (cells[3] & 15) == 0)
      say(n, 0, "no slab under the ship at the start (columns 2 and 3)");
    if (row_empty(cells, END_ROW)) say(n, END_ROW, "row 187, where the road is won, has no slab");
    for (int row = END_ROW + 1; row < ROAD_ROWS; ++row)
      if (!row_empty(cells, row)) {
        say(n, row, "rows past 187 lie beyond the end of the road and are never reached");
        break;
      }
    // The oxygen has to last from one light blue or white row to the next
    // even flown flat out: Up held from the start, the game's own z steps,
    // pink felt only where a row is pink all across, blue taken wherever a
    // row has it. (Held Up outweighs pink, so on a road of 188 rows the tank
    // always lasts; a pack that slows the ship otherwise still has to be
    // solved to be sure.)
    int16_t speed = 0, z = 4, z_frac = 0;
    int frames_since_refill = 0;
    while (z < 752) {
      const int row = (z - 1) / 4;
      bool refill = false, blue = false, pink_across = false, other_floor = false;
      for (int c = 0; c < ROAD_COLUMNS; ++c) {
        const int v = cells[row * ROAD_COLUMNS + c], floor = v & 15;
        if (v == CELL_BLOCK || floor == 0) continue;
        refill |= floor == 3 || floor == 8;
        blue |= floor == 9;
        pink_across |= floor == 2;
        other_floor |= floor != 2;
      }
      pink_across &= !other_floor;
      if (refill) frames_since_refill = 0;
      if (++frames_since_refill > OXYGEN_FRAMES) {
        say(n, row, "flown flat out, the oxygen runs out in this row: it needs light blue or white slabs before it");
        break;
      }
      if (blue)
        speed = static_cast<int16_t>(speed + 4);
      else if (pink_across && speed > 4)
        speed = static_cast<int16_t>(speed - 4);
      speed = static_cast<int16_t>(std::min(speed + 5, 255));
      advance_z(z, z_frac, speed);
    }
  }
  return warnings;
}

int do_check(const char* path) {
  std::string text, error;
  if (!read_pack_text(path, text, error)) {
    std::fprintf(stderr, "voidway-roads: %s\n", error.c_str());
    return 2;
  }
  static RoadPack pack;
  const std::vector<PackFault> faults = check_road_pack(text, pack);
  for (const PackFault& f : faults) std::printf("%s\n", fault_text(path, f).c_str());
  if (!faults.empty()) {
    std::printf("%zu fault%s%s\n", faults.size(), faults.size() == 1 ? "" : "s",
                faults.size() >= PACK_MAX_FAULTS ? " (the first ones)" : "");
    return 1;
  }
  const int warnings = warn(path, pack);
  std::printf("'%s' by %s: %d road%s, no faults, %d warning%s\n", pack.name.c_str(), pack.author.c_str(),
              pack.road_count, pack.road_count == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
  return 0;
}

bool load(const char* path, RoadPack& pack) {
  std::string error;
  if (load_road_pack_file(path, pack, error)) return true;
  std::fprintf(stderr, "voidway-roads: %s\n", error.c_str());
  return false;
}

int do_preview(const char* path, const char* out) {
  static RoadPack pack;
  if (!load(path, pack)) return 1;
  std::vector<SheetRoad> roads;
  for (int n = 1; n <= pack.road_count; ++n)
    roads.push_back({std::to_string(n), pack.store.data() + road_offset(n),
                     decode_flash_record(pack.flash_lists.data() + FLASH_RECORD_SIZE * n)});
  if (!write_road_sheet(out, roads)) {
    std::fprintf(stderr, "voidway-roads: %s: cannot write\n", out);
    return 2;
  }
  return 0;
}

// The game beside this tool, else the one on the PATH.
std::string game_beside(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
  const std::filesystem::path beside = (ec ? std::filesystem::path(argv0) : self).parent_path() / "voidway";
  if (std::filesystem::exists(beside, ec)) return beside.string();
  return "voidway";
}

std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int do_solve(int argc, char** argv) {
  const char* path = argv[2];
  static RoadPack pack;
  if (!load(path, pack)) return 1;
  const std::string stem = pack_file_stem(pack.name);
  std::string out = stem + "-solutions", keys = stem + "-tour.keys", exe = game_beside(argv[0]);
  int beam = 300;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    if (a == "--out")
      out = argv[++i];
    else if (a == "--keys")
      keys = argv[++i];
    else if (a == "--exe")
      exe = argv[++i];
    else if (a == "--beam")
      beam = std::atoi(argv[++i]);
    else
      return usage();
  }
  if (beam < 1) return usage();
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "voidway-roads: %s: cannot create\n", out.c_str());
    return 2;
  }
  use_roads(pack.store.data(), pack.flash_lists.data(), pack.road_count);
  road_solver::set_up_game();
  std::printf("'%s' by %s\n\n", pack.name.c_str(), pack.author.c_str());
  std::fflush(stdout);
  if (road_solver::do_solve(out, "", beam, pack.road_count) != 0) return 1;
  const std::string game = shell_quoted(exe) + " --roads " + shell_quoted(std::filesystem::absolute(path).string());
  if (road_solver::do_tour(keys, game, out, pack.road_count) != 0) return 1;
  std::printf("\nsolutions in %s; the whole tour: %s --headless --roads %s --keys %s\n", out.c_str(), exe.c_str(), path,
              keys.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if ((command == "--help" || command == "-h" || command == "help") && argc == 2) return help();
  if (command == "export" && argc == 2) return do_export();
  if (command == "check" && argc == 3) return do_check(argv[2]);
  if (command == "preview" && argc == 4) return do_preview(argv[2], argv[3]);
  if (command == "solve" && argc >= 3) return do_solve(argc, argv);
  return usage();
}
