// The hall-of-fame screen: the table over the resting ship, and the menu
// prompt under it.
#include "gfx/draw.h"
#include "gfx/stars.h"
#include "road/road.h"
#include "shell/hall.h"
#include "shell/run_driver.h"
#include "shell/shell.h"
#include "sim/run_state.h"

namespace {

constexpr int16_t NAME_X = 16;
constexpr int16_t FIRST_ROW_Y = 12;
constexpr int16_t ROW_SPACING = 10;
constexpr int16_t STARMASTER_X = 230;
constexpr int16_t UNITS_DIGIT_X = 270;
constexpr int16_t ROAD_X = 290;

void draw_row(int i, const HallEntry& row) {
  int16_t y = static_cast<int16_t>(ROW_SPACING * i + FIRST_ROW_Y);
  // A name from the file may lack its zero byte: it ends after 25 characters.
  char name[HALL_NAME_LENGTH + 1];
  int n = 0;
  while (n < HALL_NAME_LENGTH && row.name[n] != 0) {
    name[n] = row.name[n];
    ++n;
  }
  name[n] = 0;
  draw_text(NAME_X, y, name, 0);
  run.road_no = row.road;
  // Above a complete tour the best row keeps its name alone; a complete tour
  // is honoured by one title on the first line, whichever row earned it. A
  // road pack's complete tour is its own, shorter one: its road would
  // otherwise read as the start road the tour came back to.
  const int16_t complete = complete_tour_score();
  if (i == 0 && row.score > complete) return;
  if (row.score >= complete) {
    draw_text(STARMASTER_X, FIRST_ROW_Y, "Starmaster", 0);
    return;
  }
  draw_road_number(ROAD_X, y, 15, run.road_no);
  int16_t score = row.score;
  for (int j = 0; j < 5; ++j) {
    int16_t x = static_cast<int16_t>(UNITS_DIGIT_X - 10 * j);
    blank_cell(x, y);
    draw_char(x, y, static_cast<uint8_t>('0' + score % 10), 0);
    score = static_cast<int16_t>(score / 10);
  }
}

}  // namespace

int16_t complete_tour_score() { return static_cast<int16_t>(ROAD_SCORE * (playable_roads() - 1) + ROAD_SCORE - 1); }

void show_hall_of_fame() {
  refresh_hall();
  int16_t kept_road = run.road_no;
  show_picture(PIC_HALL, 1);
  restore_backdrop(0);
  for (int i = 0; i < HALL_ROWS; ++i)
    if (hall.rows[i].score != 0) draw_row(i, hall.rows[i]);
  run.road_no = kept_road;
  draw_text(55, 1, "Name                  Score Road", 0);
  // 18h and 19h are the up and down arrows of the font.
  draw_text(16, 112, "Press Esc to quit,\x18\x19 to change road", 0);
  draw_text(16, 122, "       or space to play road  ", 0);
}
