// Screen set-up: the graphics mode with the game's 16 colours, and the mode
// changes of the quit path.
#pragma once

#include <cstdint>

// Palette register values for colours 0..15 (200-line mode: bits 0..2 blue,
// green, red, bit 4 intensity).
constexpr uint8_t PALETTE_REGS[16] = {0x00, 0x12, 0x15, 0x11, 0x05, 0x06, 0x04, 0x14,
                                      0x17, 0x01, 0x16, 0x02, 0x13, 0x07, 0x03, 0x10};

// Graphics mode 0Dh, adapter registers to their drawing defaults, palette.
void set_video_mode_and_palette();
// Mode 0Dh again without the palette: clears the screen (quit).
void set_graphics_mode();
// Text mode 3 (quit).
void set_text_mode();
