// The end of a tour in the hall of fame: the menu's range grows to the road
// reached, the result finds its place, and a new row asks for its name.
#include "shell/hall.h"

#include <cstring>

#include "gfx/draw.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"

namespace {

int16_t row_y(int pos) { return static_cast<int16_t>(10 * pos + 12); }

void clear_name(HallEntry& row) {
  std::memset(row.name, ' ', HALL_NAME_LENGTH);
  row.name[HALL_NAME_LENGTH] = 0;
}

void set_result(HallEntry& row) {
  row.score = shell.tour_score;
  row.road = static_cast<uint8_t>(run.road_no & 0xff);
}

void make_new_row(int pos, bool ask_name) {
  for (int i = HALL_ROWS - 1; i > pos; --i) hall.rows[i] = hall.rows[i - 1];
  shell.tour_row = static_cast<int16_t>(pos);
  HallEntry& row = hall.rows[pos];
  set_result(row);
  clear_name(row);
  row.reserved = 0;
  if (!ask_name) {
    if (shell.last_name[0] != 0) std::memcpy(row.name, shell.last_name, HALL_NAME_LENGTH);
    shell.tour_score = 0;
    return;
  }
  show_hall_of_fame();
  // The prompt lines make way for the name request.
  set_color(0);
  for (int16_t x = 16; x <= 304; x = static_cast<int16_t>(x + 8)) {
    draw_glyph(x, 112, 12, 1);
    draw_glyph(x, 122, 12, 1);
  }
  set_color(10);
  draw_text(100, 117, "Enter your name", 0);
  set_color(6);
  bios_keyboard_on();
  shell.tour_score = 0;
  // Drawing the table took in another game's saves, which may have moved
  // the new row (or pushed it out): the name goes where the row stands now.
  if (shell.tour_row != NO_ROW) {
    shell.naming = 1;
    enter_name(shell.tour_row);
    shell.naming = 0;
    std::memcpy(shell.last_name, hall.rows[shell.tour_row].name, HALL_NAME_LENGTH + 1);
  }
  game_keyboard_on();
}

// The tour's row climbs from tour_row to pos with its name; the rows between
// move down one place.
void move_tour_row_up(int pos) {
  char name[HALL_NAME_LENGTH + 1];
  std::memcpy(name, hall.rows[shell.tour_row].name, sizeof name);
  for (int i = shell.tour_row; i > pos; --i) hall.rows[i] = hall.rows[i - 1];
  std::memcpy(hall.rows[pos].name, name, sizeof name);
  shell.tour_row = static_cast<int16_t>(pos);
  set_result(hall.rows[pos]);
}

}  // namespace

void raise_max_road(int16_t road) {
  if (hall.max_road < static_cast<uint16_t>(road)) {
    hall.max_road = static_cast<uint16_t>(road);
    save_hall();
  }
}

void record_score(bool ask_name) {
  if (shell.tour_score == shell.recorded_score && run.road_no == shell.recorded_road) return;
  raise_max_road(run.road_no);
  shell.recorded_score = shell.tour_score;
  shell.recorded_road = run.road_no;
  int pos = 0;
  while (pos < HALL_ROWS && shell.tour_score < hall.rows[pos].score) ++pos;
  if (pos == HALL_ROWS) return;
  if (shell.tour_row == NO_ROW) {
    make_new_row(pos, ask_name);
  } else if (shell.tour_row == pos) {
    set_result(hall.rows[pos]);
  } else if (pos < shell.tour_row) {
    move_tour_row_up(pos);
  } else {
    // A continued tour that has not beaten its own row: the row keeps the
    // tour's better result, and no other row is touched.
    return;
  }
  save_hall();
}

void enter_name(int pos) {
  HallEntry& row = hall.rows[pos];
  int16_t y = row_y(pos);
  int16_t n = 0;
  auto cursor_x = [&n] { return static_cast<int16_t>(16 + 8 * n); };
  auto cell_x = [&n](int offset) { return static_cast<int16_t>(8 * n + offset); };
  draw_glyph(cursor_x(), y, 12, 0);
  for (;;) {
    uint8_t code = read_bios_key();
    if (code == 13) return;
    if (code == 0) {
      read_bios_key();  // the scan code of a key without a character
      continue;
    }
    bool typed = (code >= 0x41 && code <= 0x7a) || (code >= 0x30 && code <= 0x39) || code == ',' || code == '.';
    if (code == ' ' && n < HALL_NAME_MAX_TYPED) {
      ++n;
      restore_cell(cell_x(8), y);
      draw_glyph(cursor_x(), y, 12, 0);
    } else if (code == 8 && n > 0) {
      --n;
      row.name[n] = ' ';
      restore_cell(cell_x(24), y);
      draw_glyph(cursor_x(), y, 12, 0);
    } else if (typed && n < HALL_NAME_MAX_TYPED) {
      row.name[n] = static_cast<char>(code);
      ++n;
      restore_cell(cell_x(8), y);
      draw_glyph(cursor_x(), y, 12, 0);
      draw_char(cell_x(8), y, code, 0);
    }
    platform::text_shown(row.name);
  }
}
