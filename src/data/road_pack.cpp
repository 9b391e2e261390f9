// The road-pack reader and writer. Packs come from players' editors, so the
// reader trusts nothing: every byte is checked once, the first fault ends
// the reading, and the result is built aside and handed over whole.
#include "data/road_pack.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/terminal_text.h"
#include "data/road_grid.h"
#include "data/road_store.h"

namespace {

constexpr std::string_view MAGIC = "voidway road pack ";

// The characters the game's font can draw, besides letters and digits.
constexpr std::string_view NAME_SIGNS = " .,!*&%'?-#";

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         NAME_SIGNS.find(c) != std::string_view::npos;
}

std::string quoted(std::string_view s) {
  std::string q(1, '\'');
  q += s;
  q += '\'';
  return q;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

constexpr std::string_view UNKNOWN_CELL = "unknown road cell character";

// Six legend characters, alone or before a note: a line that is a grid row
// wherever it stands.
bool looks_like_row(std::string_view line) {
  if (line.size() < static_cast<size_t>(ROAD_COLUMNS) ||
      (line.size() > static_cast<size_t>(ROAD_COLUMNS) && line[ROAD_COLUMNS] != ' '))
    return false;
  for (int c = 0; c < ROAD_COLUMNS; ++c)
    if (road_legend(line[static_cast<size_t>(c)]).value < 0) return false;
  return true;
}

// The value after "key:", spaces and tabs trimmed; `column` gets the value's
// first column.
std::string_view value_of(std::string_view line, size_t key_length, int& column) {
  size_t at = key_length;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  size_t end = line.size();
  while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  column = static_cast<int>(at) + 1;
  return line.substr(at, end - at);
}

// Reads a pack. Faults go to `first`, the reading ending at it, or, when
// the whole text is checked, to `all`, the reading going on with the next
// line wherever the rest can still be read.
class PackReader {
 public:
  PackReader(PackFault* first, std::vector<PackFault>* all) : first_(first), all_(all) {}

  bool read(std::string_view text, RoadPack& out) {
    if (text.size() > PACK_MAX_BYTES) {
      int line = 1, column = 1;
      for (size_t i = 0; i < PACK_MAX_BYTES; ++i) {
        if (text[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      fail(line, column, "the file is larger than " + std::to_string(PACK_MAX_BYTES) + " bytes");
      return false;
    }
    pack_ = std::make_unique<RoadPack>();
    size_t at = 0;
    while (at < text.size() && !stopped_) {
      size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(at, end - at);
      at = end + 1;
      ++line_no_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      read_line(line);
    }
    if (!stopped_) {
      if (state_ == State::grid || state_ == State::gap_in_grid) short_road();
      end_extra_rows();
      if (state_ == State::magic) fail(1, 1, "not a road pack: the file is empty");
      if (state_ != State::magic && pack_->road_count == 0) fail(line_no_ + 1, 1, "the pack has no roads");
    }
    if (faults_ > 0) return false;
    // The title and demo roads and their lists stay the game's own.
    std::memcpy(pack_->store.data(), SEG_ROADS.data(), road_offset(1));
    std::memcpy(pack_->flash_lists.data(), FLASH_LISTS.data(), FLASH_RECORD_SIZE);
    out = std::move(*pack_);
    return true;
  }

 private:
  // gap_in_grid: a blank line came before the road's last row; what follows
  // tells whether the road ended early or the grid goes on after it.
  enum class State { magic, header, roads, grid, gap_in_grid };

  void fail(int line, int column, std::string what) {
    ++faults_;
    if (all_ == nullptr) {
      *first_ = {line, column, std::move(what)};
      stopped_ = true;
      return;
    }
    all_->push_back({line, column, std::move(what)});
    if (all_->size() >= PACK_MAX_FAULTS) stopped_ = true;
  }

  // "road 3 'Its Name'"
  std::string this_road() const { return "road " + std::to_string(road_no_) + " " + quoted(road_name_); }

  // A road that ended before its last row, told where the next row belongs.
  void short_road() {
    fail(road_line_ + 1 + row_, 1,
         this_road() + " has " + std::to_string(row_) + " rows; a road has " + std::to_string(ROAD_ROWS));
    state_ = State::roads;
  }

  // Rows straight after a road's last one belong to it: one fault for the
  // whole run of them, at its first line.
  void end_extra_rows() {
    if (extra_rows_ == 0) return;
    fail(road_line_ + 1 + ROAD_ROWS, 1,
         this_road() + " has " + std::to_string(ROAD_ROWS + extra_rows_) + " rows; a road has " +
             std::to_string(ROAD_ROWS));
    extra_rows_ = 0;
  }

  void grid_row(std::string_view line) {
    const GridFault f = read_grid_row(line, row_, grid_);
    if (f.what != nullptr) {
      std::string what = f.what;
      // the character itself, spelled out when it is a tab
      if (what == UNKNOWN_CELL) {
        what += ' ';
        what += quoted(platform::terminal_text(line.substr(f.column - 1, 1)));
      }
      fail(line_no_, f.column, what);
    }
    next_row();
  }

  void read_line(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
      const auto b = static_cast<unsigned char>(line[i]);
      if ((b < 0x20 && b != '\t') || b > 0x7e) {
        char what[64];
        std::snprintf(what, sizeof what, "a byte that is not text (0x%02x)", b);
        end_extra_rows();
        fail(line_no_, static_cast<int>(i) + 1, what);
        if (state_ == State::grid) next_row();
        return;
      }
    }
    const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
    if (state_ == State::grid) {
      if (blank) {
        gap_line_ = line_no_;
        state_ = State::gap_in_grid;
        return;
      }
      if (!starts_with(line, "road:")) return grid_row(line);
      // a road cut short; the line starts the next one
      short_road();
      if (stopped_) return;
    }
    if (state_ == State::gap_in_grid) {
      if (blank) return;
      if (looks_like_row(line)) {
        fail(gap_line_, 1,
             "a blank line inside the grid of " + this_road() + ", after row " + std::to_string(row_ - 1) +
                 "; a grid has no blank lines");
        state_ = State::grid;
        return grid_row(line);
      }
      short_road();
      if (stopped_) return;
    }
    if (extra_rows_ > 0) {
      if (looks_like_row(line)) {
        ++extra_rows_;
        return;
      }
      end_extra_rows();
      if (stopped_) return;
    }
    if (!looks_like_row(line)) stray_rows_ = false;
    if (state_ == State::magic) {
      state_ = State::header;
      if (!starts_with(line, MAGIC)) {
        fail(line_no_, 1, "not a road pack: the first line is " + quoted("voidway road pack 1"));
        stopped_ = true;
      } else if (line.substr(MAGIC.size()) != std::to_string(PACK_FORMAT_VERSION)) {
        fail(line_no_, static_cast<int>(MAGIC.size()) + 1,
             "format version " + quoted(line.substr(MAGIC.size())) + " is not known; this game reads version 1");
        stopped_ = true;
      }
      return;
    }
    if ((state_ == State::roads || state_ == State::header) && looks_like_row(line)) {
      if (state_ == State::roads && line_no_ == road_line_ + 1 + ROAD_ROWS) {
        extra_rows_ = 1;
      } else if (!stray_rows_) {
        // a road's "road:" line left out, most likely; its rows are one fault
        fail(line_no_, 1, "a grid row outside a road; a road begins with a 'road:' line");
        stray_rows_ = true;
      }
      return;
    }
    if (blank || line[0] == '#') return;
    if (starts_with(line, "road:")) return start_road(line);
    if (state_ == State::header && starts_with(line, "name:")) return header_field(line, "name", PACK_NAME_MAX);
    if (state_ == State::header && starts_with(line, "author:")) return header_field(line, "author", PACK_AUTHOR_MAX);
    if (state_ == State::header)
      fail(line_no_, 1, "expected 'name:', 'author:' or 'road:' and a road's grid");
    else
      fail(line_no_, 1, "expected 'road:' and a road's name, or the end of the pack");
  }

  void header_field(std::string_view line, std::string_view key, int limit) {
    const bool is_name = key == "name";
    std::string& field = is_name ? pack_->name : pack_->author;
    bool& given = is_name ? name_given_ : author_given_;
    int column = 0;
    const std::string_view value = value_of(line, key.size() + 1, column);
    const bool again = given;
    given = true;
    if (again) {
      fail(line_no_, 1, "the pack has a second " + quoted(std::string(key) + ":") + " line");
    } else if (value.empty()) {
      fail(line_no_, column, "the pack's " + std::string(key) + " is empty");
    } else if (value.size() > static_cast<size_t>(limit)) {
      fail(line_no_, column + limit,
           "the pack's " + std::string(key) + " is longer than " + std::to_string(limit) + " characters");
    } else if (is_name && pack_file_stem(std::string(value)).empty()) {
      fail(line_no_, column, "the pack's name needs a letter or a digit");
    } else {
      field = std::string(value);
    }
  }

  void start_road(std::string_view line) {
    if (state_ == State::header) {
      if (!name_given_) fail(line_no_, 1, "the pack needs a 'name:' line before its first road");
      if (!author_given_) fail(line_no_, 1, "the pack needs an 'author:' line before its first road");
    }
    state_ = State::grid;
    grid_ = RoadGrid{};
    row_ = 0;
    ++road_no_;
    road_line_ = line_no_;
    int column = 0;
    const std::string_view name = value_of(line, 5, column);
    road_name_ = std::string(name);
    keep_ = pack_->road_count < ROAD_COUNT;
    if (!keep_) {
      // one fault for the first road too many; the rest are read and dropped
      if (!over_) fail(line_no_, 1, "a pack holds at most " + std::to_string(ROAD_COUNT) + " roads");
      over_ = true;
      return;
    }
    pack_->road_names[++pack_->road_count] = road_name_;
    pack_->road_lines[pack_->road_count] = line_no_;
    if (name.empty()) return fail(line_no_, column, "a road needs a name");
    for (size_t i = 0; i < name.size(); ++i)
      if (!is_name_char(name[i]))
        return fail(line_no_, column + static_cast<int>(i),
                    "a road's name holds letters, digits, spaces and . , ! * & % ' ? - # only");
    if (name.size() > static_cast<size_t>(ROAD_NAME_MAX))
      fail(line_no_, column + ROAD_NAME_MAX,
           "a road's name is longer than " + std::to_string(ROAD_NAME_MAX) + " characters");
  }

  void next_row() {
    if (++row_ < ROAD_ROWS) return;
    state_ = State::roads;
    if (!keep_) return;
    const int n = pack_->road_count;
    std::memcpy(pack_->store.data() + road_offset(n), grid_.cells, ROAD_CELLS);
    encode_flash_record(grid_.flash, pack_->flash_lists.data() + FLASH_RECORD_SIZE * n);
  }

  PackFault* first_;
  std::vector<PackFault>* all_;
  int faults_ = 0;
  bool stopped_ = false;
  std::unique_ptr<RoadPack> pack_;
  State state_ = State::magic;
  int line_no_ = 0;
  RoadGrid grid_;
  int row_ = 0;
  int road_no_ = 0;    // of the road being read, from 1
  int road_line_ = 0;  // its "road:" line
  int gap_line_ = 0;   // the blank line in its grid
  int extra_rows_ = 0;
  bool stray_rows_ = false;
  // a header line given, even one at fault: told once, not again as missing
  bool name_given_ = false, author_given_ = false;
  std::string road_name_;
  bool keep_ = false;
  bool over_ = false;
};

}  // namespace

std::string pack_file_stem(const std::string& name) {
  std::string stem;
  bool dash = false;
  for (char c : name) {
    const bool lower_or_digit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool upper = c >= 'A' && c <= 'Z';
    if (lower_or_digit || upper) {
      if (dash && !stem.empty()) stem += '-';
      stem += upper ? static_cast<char>(c - 'A' + 'a') : c;
      dash = false;
    } else {
      dash = true;
    }
  }
  return stem;
}

bool read_road_pack(std::string_view text, RoadPack& pack, PackFault& fault) {
  return PackReader(&fault, nullptr).read(text, pack);
}

std::vector<PackFault> check_road_pack(std::string_view text, RoadPack& pack) {
  std::vector<PackFault> faults;
  PackReader(nullptr, &faults).read(text, pack);
  return faults;
}

std::string fault_text(const char* path, const PackFault& fault) {
  return platform::terminal_text(path) + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " +
         fault.what;
}

std::string roads_digest(int road_count, const uint8_t* store, const uint8_t* flash_lists) {
  uint32_t hash = 2166136261u;
  auto add = [&hash](uint8_t b) {
    hash ^= b;
    hash *= 16777619u;
  };
  add(static_cast<uint8_t>(road_count));
  for (int n = 1; n <= road_count; ++n) {
    for (int i = 0; i < ROAD_CELLS; ++i) add(store[static_cast<size_t>(road_offset(n) + i)]);
    for (size_t i = 0; i < FLASH_RECORD_SIZE; ++i) add(flash_lists[FLASH_RECORD_SIZE * static_cast<size_t>(n) + i]);
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash));
  return digits;
}

std::string write_road_pack(const std::string& name, const std::string& author, int road_count,
                            const std::string* road_names, const uint8_t* store, const uint8_t* flash_lists) {
  std::string out = "voidway road pack " + std::to_string(PACK_FORMAT_VERSION) + "\n";
  out += "name: " + name + "\nauthor: " + author + "\n";
  for (int n = 1; n <= road_count; ++n) {
    out += "\nroad: " + road_names[n] + "\n";
    const uint8_t* cells = store + road_offset(n);
    const FlashList flash = decode_flash_record(flash_lists + FLASH_RECORD_SIZE * n);
    bool flashing[ROAD_CELLS] = {};
    for (int i = 0; i < flash.count; ++i)
      if (flash.entries[i].cell >= 0 && flash.entries[i].cell < ROAD_CELLS) flashing[flash.entries[i].cell] = true;
    for (int row = 0; row < ROAD_ROWS; ++row) {
      for (int c = 0; c < ROAD_COLUMNS; ++c) {
        const int i = row * ROAD_COLUMNS + c;
        const char ch = legend_char(cells[i], flashing[i]);
        out += ch ? ch : '?';
      }
      if (row % 10 == 0) out += "  " + std::to_string(row);
      out += '\n';
    }
  }
  return out;
}
