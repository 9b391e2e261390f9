// The road-pack tool for pack authors.
//
//   voidway-roads export
//       writes the game's own 26 roads as a pack to standard output
//   voidway-roads check FILE
//       every fault of the pack with its line and column, then warnings
//   voidway-roads solve FILE [-o DIR] [--keys FILE] [-j N] [--beam N] [--exe VOIDWAY]
//       proves each road winnable with the game's own run loop, prints the
//       table of frames, jumps, fuel and oxygen left and slack, and writes
//       the solutions and a keys script that wins the whole tour
//   voidway-roads rate FILE [--solutions DIR] [--roads N[-M]] [--losses] [-j N] [--players N]
//       flies each road with simulated beginners along its stored solution's
//       line and prints how it plays for people: first-try wins, attempts,
//       oxygen and fuel to spare, where they are lost
//   voidway-roads preview FILE OUT.png
//       draws the pack's roads top-down on one contact sheet
//   voidway-roads board DIR -o OUT [--roads FILE]... [--page URL] [-j N] [--exe VOIDWAY]
//       verifies every replay in DIR and writes the page of verified tours
//
// The exit codes are tool_report.h's, the same in every command.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "data/road_pack.h"
#include "data/road_store.h"
#include "platform/system.h"
#include "road/road.h"
#include "shell/road_packs.h"
#include "sim/motion.h"
#include "sim/slab.h"
#include "tools/roads/arguments.h"
#include "tools/roads/board.h"
#include "tools/roads/processes.h"
#include "tools/roads/rater.h"
#include "tools/roads/road_sheet.h"
#include "tools/roads/solver.h"
#include "tools/roads/tool_report.h"

#ifndef VOIDWAY_DOC_ROAD_PACKS
#error "the build passes VOIDWAY_DOC_ROAD_PACKS and the other documents' places on this system"
#endif

namespace {

using road_tools::EXIT_DONE;
using road_tools::EXIT_FILE;
using road_tools::EXIT_PACK;
using road_tools::EXIT_USAGE;
using road_tools::shown;
using road_tools::tell;

constexpr int BEAM_DEFAULT = 300;
// A worker's search holds about 25 KB of states a unit of width.
constexpr int BEAM_MAX = 5000;
constexpr int JOBS_MAX = 256;

constexpr const char* USAGE =
    "usage: voidway-roads export\n"
    "       voidway-roads check FILE\n"
    "       voidway-roads solve FILE [-o DIR] [--keys FILE] [-j N] [--beam N] [--exe VOIDWAY]\n"
    "       voidway-roads rate FILE [--solutions DIR] [--roads N[-M]] [--losses] [-j N] [--players N]\n"
    "       voidway-roads preview FILE OUT.png\n"
    "       voidway-roads board DIR -o OUT [--roads FILE]... [--page URL] [-j N] [--exe VOIDWAY]\n";

// A wrong command line: what is wrong in one line, then the usage.
int usage(const std::string& what) {
  tell(what);
  std::fputs(USAGE, stderr);
  return EXIT_USAGE;
}

int help() {
  std::printf(
      "%s\nTools for road packs, the text files that voidway --roads FILE plays.\n\n"
      "  export    write the game's own 26 roads as a pack on standard output\n"
      "  check     list every fault of a pack with its line and column, then warnings\n"
      "  solve     prove each road winnable with the game's own run loop: print its\n"
      "            frames, jumps, fuel and oxygen left and slack, and write the\n"
      "            solutions and a keys script that wins the tour into DIR\n"
      "  rate      fly each road with simulated beginners along the line of its\n"
      "            stored solution: print first-try wins, attempts, oxygen and fuel\n"
      "            to spare and where they are lost\n"
      "  preview   draw the pack's roads from above into a PNG contact sheet\n"
      "  board     verify every replay in DIR (and its folders) with the game, one\n"
      "            line for each refused one with the reason, and write a page of\n"
      "            the verified tours, one table per set of roads, best first\n\n"
      "Options of solve:\n"
      "  -o, --out DIR  the folder of the solutions (road_NN.cmds) and the tour's\n"
      "                 keys; default NAME-solutions (NAME: the pack's name: line,\n"
      "                 made safe for a file name), made with a .gitignore in it\n"
      "  --keys FILE    the tour's keys script; default DIR/NAME-tour.keys\n"
      "  -j N           %s\n"
      "  --beam N       the search width, 1 to 5000; default 300\n"
      "  --exe VOIDWAY  the game that times the tour; default the one beside\n"
      "                 this tool, else voidway on the PATH\n\n"
      "Options of rate:\n"
      "  --solutions DIR  the solutions solve wrote; default NAME-solutions\n"
      "  --roads N[-M]    rate only road N (to M), each from where a tour starts it\n"
      "  --losses         list on standard error the cells where most beginners\n"
      "                   are lost on each road, and what lost them\n"
      "  -j N             %s\n"
      "  --players N      beginners of each timing spread and cruising speed,\n"
      "                   1 to 200; default 40\n\n"
      "Options of board:\n"
      "  -o, --out OUT  the board's folder: index.html, and the verified replays\n"
      "                 and their packs in replays/ and packs/ beside it\n"
      "  --roads FILE   a road pack whose replays are verified too (repeatable);\n"
      "                 the .pack files in DIR count as well\n"
      "  --page URL     the browser build the rows' Watch links open, relative\n"
      "                 to OUT or whole; default play/\n"
      "  -j N           games verifying at once, 1 to 256; default: one a core\n"
      "  --exe VOIDWAY  the game that verifies; default as for solve\n\n"
      "Exit codes, the same in every command:\n"
      "  0  done (check: the pack has no faults)\n"
      "  1  the pack has a fault, or a road of it was not won\n"
      "  2  the command line is wrong\n"
      "  3  a file cannot be read or written\n"
      "%s\n"
      "Documents:\n"
      "  the format   %s\n"
      "  an example   %s\n",
      USAGE, road_tools::JOBS_HELP, road_tools::JOBS_HELP, road_tools::STOP_HELP, VOIDWAY_DOC_ROAD_PACKS,
      VOIDWAY_DOC_EXAMPLE);
  return road_tools::stdout_written() ? EXIT_DONE : EXIT_FILE;
}

int do_export() {
  std::string names[ROAD_COUNT + 1];
  for (int n = 1; n <= ROAD_COUNT; ++n) names[n] = ROAD_NAMES[n];
  const std::string text =
      write_road_pack("Voidway", "the Voidway developers", ROAD_COUNT, names, SEG_ROADS.data(), FLASH_LISTS.data());
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    tell(std::string("cannot write to standard output: ") + std::strerror(errno));
    return EXIT_FILE;
  }
  return road_tools::stdout_written() ? EXIT_DONE : EXIT_FILE;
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
    std::printf("%s:%d:1: warning: road %d %s: %s\n", platform::terminal_text(path).c_str(),
                pack.road_lines[n] + 1 + row, n, shown(pack.road_names[n]).c_str(), what.c_str());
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

// Reads the pack at `path`: EXIT_DONE, or the failure told and its code.
int read_pack(const char* path, RoadPack& pack) {
  std::string text, error;
  if (!read_pack_text(path, text, error)) {
    tell(error);
    return EXIT_FILE;
  }
  PackFault fault;
  if (read_road_pack(text, pack, fault)) return EXIT_DONE;
  tell(fault_text(path, fault));
  return EXIT_PACK;
}

int do_check(const char* path) {
  std::string text, error;
  if (!read_pack_text(path, text, error)) {
    tell(error);
    return EXIT_FILE;
  }
  static RoadPack pack;
  const std::vector<PackFault> faults = check_road_pack(text, pack);
  for (const PackFault& f : faults) std::printf("%s\n", fault_text(path, f).c_str());
  int code = EXIT_PACK;
  if (!faults.empty()) {
    std::printf("%zu fault%s%s\n", faults.size(), faults.size() == 1 ? "" : "s",
                faults.size() >= PACK_MAX_FAULTS ? " (the first ones)" : "");
  } else {
    const int warnings = warn(path, pack);
    std::printf("%s by %s: %d road%s, no faults, %d warning%s\n", shown(pack.name).c_str(),
                platform::terminal_text(pack.author).c_str(), pack.road_count, pack.road_count == 1 ? "" : "s",
                warnings, warnings == 1 ? "" : "s");
    code = EXIT_DONE;
  }
  return road_tools::stdout_written() ? code : EXIT_FILE;
}

int do_preview(const char* path, const char* out) {
  static RoadPack pack;
  if (const int code = read_pack(path, pack); code != EXIT_DONE) return code;
  std::vector<SheetRoad> roads;
  for (int n = 1; n <= pack.road_count; ++n)
    roads.push_back({std::to_string(n), pack.store.data() + road_offset(n),
                     decode_flash_record(pack.flash_lists.data() + FLASH_RECORD_SIZE * n)});
  if (!write_road_sheet(out, roads)) {
    tell(road_tools::path_text(out) + ": cannot write: " + (errno != 0 ? std::strerror(errno) : "write error"));
    return EXIT_FILE;
  }
  return EXIT_DONE;
}

// The game beside this tool, else the one on the PATH.
std::string game_beside(const char* argv0) {
  const std::string beside = road_tools::program_beside(argv0, "voidway");
  return beside.empty() ? "voidway" : beside;
}

// The output folder, made when it is not there, with a .gitignore that
// keeps what solve writes out of the author's repository.
bool make_out_folder(const std::string& out) {
  std::error_code ec;
  if (std::filesystem::is_directory(out, ec)) return true;
  // only the folder itself: a parent that is not there is a mistyped path
  if (!std::filesystem::create_directory(out, ec) || ec) {
    tell(road_tools::path_text(out) +
         ": cannot make the folder: " + (ec ? ec.message() : std::string("it is not a folder")));
    return false;
  }
  return road_tools::write_output(out + "/.gitignore", "# what voidway-roads solve wrote\n*\n");
}

int do_solve(int argc, char** argv) {
  const char* path = argv[2];
  std::string out, keys, exe = game_beside(argv[0]);
  int beam = BEAM_DEFAULT, jobs = road_solver::available_cores();
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    const bool known =
        a == "-o" || a == "--out" || a == "--keys" || a == "--exe" || a == "--beam" || a == "-j" || a == "--jobs";
    if (!known) return usage("solve has no option " + shown(a));
    if (i + 1 >= argc) return usage(a + " needs a value");
    const char* value = argv[++i];
    if (a == "-o" || a == "--out") {
      out = value;
    } else if (a == "--keys") {
      keys = value;
    } else if (a == "--exe") {
      exe = value;
    } else if (a == "--beam") {
      if (!road_tools::read_number("--beam", value, 1, BEAM_MAX, beam)) return EXIT_USAGE;
    } else if (a == "-j" || a == "--jobs") {
      if (!road_tools::read_number("-j", value, 1, JOBS_MAX, jobs)) return EXIT_USAGE;
    }
  }
  jobs = std::min(jobs, JOBS_MAX);
  static RoadPack pack;
  if (const int code = read_pack(path, pack); code != EXIT_DONE) return code;
  const std::string stem = pack_file_stem(pack.name);
  if (out.empty()) out = stem + "-solutions";
  if (keys.empty()) keys = out + "/" + stem + "-tour.keys";
  if (!make_out_folder(out)) return EXIT_FILE;

  use_roads(pack.store.data(), pack.flash_lists.data(), pack.road_count);
  road_solver::set_up_game();
  std::printf("%s by %s\n\n", shown(pack.name).c_str(), platform::terminal_text(pack.author).c_str());
  if (!road_tools::stdout_written()) return EXIT_FILE;
  road_solver::SolveSetup setup;
  setup.out = out;
  setup.beam_width = beam;
  setup.jobs = jobs;
  setup.road_count = pack.road_count;
  setup.pack_path = path;
  setup.road_lines = pack.road_lines;
  setup.road_names = pack.road_names;
  if (const int code = road_solver::do_solve(setup); code != EXIT_DONE) return code;
  std::error_code ec;
  const std::string whole_path = std::filesystem::absolute(path, ec).string();
  if (const int code = road_solver::do_tour(keys, {exe, "--roads", whole_path}, out, pack.road_count, out);
      code != EXIT_DONE)
    return code;
  std::printf("\nsolutions in %s; the whole tour: %s --headless --roads %s --keys %s\n",
              road_tools::path_text(out).c_str(), platform::terminal_text(exe).c_str(),
              platform::terminal_text(path).c_str(), platform::terminal_text(keys).c_str());
  return road_tools::stdout_written() ? EXIT_DONE : EXIT_FILE;
}

int do_rate(int argc, char** argv) {
  const char* path = argv[2];
  std::string solutions, roads;
  road_rater::RateSetup setup;
  setup.jobs = road_solver::available_cores();
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--losses") {
      setup.losses = true;
      continue;
    }
    if (a != "--solutions" && a != "--players" && a != "--roads" && a != "-j" && a != "--jobs")
      return usage("rate has no option " + shown(a));
    if (i + 1 >= argc) return usage(a + " needs a value");
    const char* value = argv[++i];
    if (a == "--solutions") {
      solutions = value;
    } else if (a == "--players") {
      if (!road_tools::read_number("--players", value, 1, 200, setup.players)) return EXIT_USAGE;
    } else if (a == "--roads") {
      roads = value;
    } else if (a == "-j" || a == "--jobs") {
      if (!road_tools::read_number("-j", value, 1, JOBS_MAX, setup.jobs)) return EXIT_USAGE;
    }
  }
  static RoadPack pack;
  if (const int code = read_pack(path, pack); code != EXIT_DONE) return code;
  setup.solutions = solutions.empty() ? pack_file_stem(pack.name) + "-solutions" : solutions;
  setup.road_count = pack.road_count;
  if (!roads.empty()) {  // N or N-M
    const size_t dash = roads.find('-');
    const std::string from = roads.substr(0, dash);
    if (!road_tools::read_number("--roads", from.c_str(), 1, pack.road_count, setup.first) ||
        !road_tools::read_number("--roads", dash == std::string::npos ? from.c_str() : roads.c_str() + dash + 1,
                                 setup.first, pack.road_count, setup.last))
      return EXIT_USAGE;
  }
  use_roads(pack.store.data(), pack.flash_lists.data(), pack.road_count);
  road_solver::set_up_game();
  std::printf("%s by %s\n\n", shown(pack.name).c_str(), platform::terminal_text(pack.author).c_str());
  if (!road_tools::stdout_written()) return EXIT_FILE;
  return road_rater::do_rate(setup);
}

int do_board_command(int argc, char** argv) {
  road_tools::BoardSetup setup;
  setup.folder = argv[2];
  setup.exe = game_beside(argv[0]);
  setup.jobs = road_tools::program_cores();
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a != "-o" && a != "--out" && a != "--roads" && a != "--page" && a != "--exe" && a != "-j" && a != "--jobs")
      return usage("board has no option " + shown(a));
    if (i + 1 >= argc) return usage(a + " needs a value");
    const char* value = argv[++i];
    if (a == "-o" || a == "--out") {
      setup.out = value;
    } else if (a == "--roads") {
      setup.packs.push_back(value);
    } else if (a == "--page") {
      setup.page = value;
    } else if (a == "--exe") {
      setup.exe = value;
    } else if (a == "-j" || a == "--jobs") {
      if (!road_tools::read_number("-j", value, 1, JOBS_MAX, setup.jobs)) return EXIT_USAGE;
    }
  }
  if (setup.out.empty()) return usage("board needs -o OUT");
  setup.jobs = std::min(setup.jobs, JOBS_MAX);
  return road_tools::do_board(setup);
}

int run_command(int argc, char** argv) {
  if (argc < 2) return usage("no command given");
  const std::string command = argv[1];
  // each command's own words after it: the number it takes, or at least
  struct Command {
    const char* name;
    int words;
    bool more;
    const char* wants;
  };
  constexpr Command COMMANDS[] = {
      {"--help", 0, false, "nothing"},  {"-h", 0, false, "nothing"},     {"help", 0, false, "nothing"},
      {"export", 0, false, "nothing"},  {"check", 1, false, "FILE"},     {"preview", 2, false, "FILE OUT.png"},
      {"solve", 1, true, "FILE first"}, {"rate", 1, true, "FILE first"}, {"board", 1, true, "DIR first"}};
  const int words = argc - 2;
  for (const Command& c : COMMANDS) {
    if (command != c.name) continue;
    if (words < c.words || (words > c.words && !c.more))
      return usage(command + " takes " + c.wants + (words < c.words ? "" : ", not " + shown(argv[2 + c.words])));
    if (command == "export") return do_export();
    if (command == "check") return do_check(argv[2]);
    if (command == "preview") return do_preview(argv[2], argv[3]);
    if (command == "solve") return do_solve(argc, argv);
    if (command == "rate") return do_rate(argc, argv);
    if (command == "board") return do_board_command(argc, argv);
    return help();
  }
  return usage("unknown command " + shown(command));
}

}  // namespace

int main(int argc, char** argv) {
  platform::start_process(&argc, &argv);
  road_tools::set_tool_name("voidway-roads");
  const int code = run_command(argc, argv);
  // stopped by a signal: what it made is gone, and it ends by that signal
  if (road_tools::stop_signal() != 0) road_tools::stop_now();
  return code;
}
