// Video pages and drawing primitives. Every primitive here draws on both
// display pages, so what it draws stays whichever page is shown.
#pragma once

#include <cstdint>

// Colour of each glyph row, top row first.
constexpr int TEXT_SCHEME_COUNT = 5;
constexpr uint8_t TEXT_SCHEMES[TEXT_SCHEME_COUNT][8] = {
    {8, 12, 12, 3, 3, 3, 3, 3},        // 0: white top edge over light cyan and light blue
    {0, 0, 0, 0, 0, 0, 0, 0},          // 1: black, for erasing
    {10, 10, 10, 10, 10, 10, 10, 10},  // 2: yellow
    {2, 2, 2, 7, 7, 4, 4, 4},          // 3: pink, light red, violet
    {7, 7, 6, 6, 5, 5, 5, 5},          // 4: light red, dark red, brown
};

// Glyph of a character code, or -1 when it has none.
int glyph_of_char(uint8_t ch);

enum PictureId : int { PIC_HALL = 0, PIC_PLAY = 1, PIC_TITLE = 2, PIC_CREDITS = 3, PIC_FINALE = 4 };

// The drawing colour that set_color chooses and the primitives use.
struct DrawState {
  uint8_t colour = 0;
  uint16_t shape_base = 0;  // where the road's shapes are drawn: the hidden page's road area

  bool operator==(const DrawState&) const = default;
};
extern DrawState draw_state;
void set_color(int colour);
void draw_glyph(int16_t x, int16_t y, int glyph, int scheme);
void draw_char(int16_t x, int16_t y, uint8_t ch, int scheme);
void draw_text(int16_t x, int16_t y, const char* text, int scheme);
void restore_cell(int16_t x, int16_t y);
void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void plot_pixel(int16_t x, int16_t y);
void show_picture(int id, int with_backdrop);
// A road number (1..99) as two digits in the cells at x and x + 8 on line y.
void draw_road_number(int16_t x, int16_t y, int colour, int16_t road_no);
