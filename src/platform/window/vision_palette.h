// The colours the window and the page show for each palette setting: the
// game's own, or sixteen chosen so that a player with that colour vision
// tells apart every two slabs that do different things. Only what is shown
// changes: the game's colour numbers, its shots, traces and replays stay
// as they are.
#pragma once

#include <cstdint>

namespace platform {

// The palettes by the palette setting's number.
constexpr int PALETTE_GAME = 0, PALETTE_DEUTERANOPIA = 1, PALETTE_PROTANOPIA = 2, PALETTE_TRITANOPIA = 3;
constexpr int PALETTE_COUNT = 4;

// The 16 colours (0x00RRGGBB, by the game's colour number) of `palette`
// (PALETTE_*); nullptr for PALETTE_GAME: the game's own as the adapter
// shows them.
const uint32_t* vision_palette(int palette);
// Its name as the settings and the options screen give it.
const char* vision_palette_name(int palette);

// The shown page in `palette`: the game's colours as `read_rgba` gives them,
// or each colour number in the palette's colour (`indexed` is room for
// 320x200 colour numbers).
void shown_picture(int palette, uint32_t* out, uint8_t* indexed);

}  // namespace platform
