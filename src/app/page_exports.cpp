/*
 * Runs the game's own checks on bytes the page hands over and returns the outcome as JSON. Text
 * goes through quoted, and both entry points finish in answered, so they share one buffer: copy an
 * answer before calling again.
 */
#include "app/page_exports.h"

#include <string>
#include <string_view>

#include "data/road_pack.h"
#include "shell/hall.h"
#include "shell/hall_check.h"
#include "shell/road_packs.h"

namespace {

std::string answer;

// A JSON string of printable text (names, faults).
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch < 0x20 || ch > 0x7e ? '?' : ch;
  }
  return out + "\"";
}

const char* answered(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

const char* page_hall_file(const uint8_t* file, int size) {
  HallOfFame table;
  const std::string fault = hall_file_fault(file, size < 0 ? 0 : static_cast<size_t>(size), &table);
  if (!fault.empty()) return answered("{\"error\": " + quoted(fault) + "}");
  return answered("{\"rows\": " + std::to_string(hall_shown_rows(table)) +
                  ", \"line\": " + quoted(hall_table_line(table)) + "}");
}

const char* page_pack_hall_files(const uint8_t* text, int size) {
  // Static, so the pack stays off the stack and outlives the call.
  static RoadPack pack;
  PackFault fault;
  const std::string_view bytes(reinterpret_cast<const char*>(text), size < 0 ? 0 : static_cast<size_t>(size));
  if (!read_road_pack(bytes, pack, fault)) return answered("{\"error\": " + quoted(fault.what) + "}");
  return answered("{\"files\": [" + quoted(pack_hall_path(HALL_FILE_NAME, pack_hall_stem(pack))) + ", " +
                  quoted(pack_hall_path(HALL_FILE_NAME, pack_file_stem(pack.name))) + "]}");
}
