// The demo road: the road the game drives by itself under its captions. In
// order it shows a starting strip, gaps and a wall to jump, a field of blocks,
// light green and white slabs, dark red slabs between block walls and brown
// slabs after them, blue, pink, a violet field, a path of single slabs, a
// tunnel, white and light blue slabs, flashing white slabs, and last a column
// of light red slabs beside white ones, which it keeps up to row 199.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText DEMO_ROAD{"Driving School", R"(
GYYYYG    0 starting strip: speed up, slow down, steer
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG   10
GYYYYG
GYYYYG
GYYYYG
......  a gap to jump
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
######   20 a wall of blocks to jump
GYYYYG
GYYYYG
GYYYYG
......  another gap
GYYYYG
GYYYYG
GY#YYG  a field of blocks
GY#Y#G
G##Y#G
GYYY#G   30
GY##YG
GYY#YG
GYYYYG
GYYYYG
GYYYYG
FFFFFF  light green
FFFFFF
GYYYYG
GYYYYG
GYYYYG   40
GYYYYG
GYYYYG
GYYYYG
GYWWYG  white
GYWWYG
#DDDD#  dark red between block walls
#DDDD#
#DDDD#
#DDDD#
#DDDD#   50
#DDDD#
#DDDD#
#DDDD#
#DDDD#
GYYYYG
GYYYYG
GYYYYG
GNNNNG  brown
GNNNNG
GNNNNG   60
GNNNNG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG   70
GYYYYG
BBBBBB  blue
BBBBBB
BBBBBB
BBBBBB
BBBBBB
BBBBBB
GYYYYG
GYYYYG
GYYYYG   80
GYYYYG
GYYYYG
GYYYYG
GYYYYG
PPPPPP  pink
PPPPPP
PPPPPP
PPPPPP
PPPPPP
PPPPPP   90
PPPPPP
PPPPPP
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
VVVVVV  a violet field
VVVVVV  100
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV  110
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
GYYYYG
GYYYYG
GYYYYG
GYYYYG
..YY..  120 a path of single slabs
..YY..
..YY..
..Y...
..Y...
..Y...
..Y...
.YY...
.YY...
.Y....
.Y....  130
.Y....
.Y....
.YY...
.YY...
..Y...
..Y...
..YY..
..YY..
..YY..
..Y...  140
..Y...
..Y...
..y...  a tunnel
..y...
..y...
..y...
..y...
..y...
..y...
..y...  150
..Y...
..Y...
GYYYYG
OOWWOO  white and light blue
OOWWOO
OOWWOO
OOWWOO
OOWWOO
GYYYYG  flashing white
GYYYYG  160
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYY@G
GY@YYG
WVVVVW  slippery ground between white slabs
WVVV@W
WVVVVW  170
WVVVVW
WVVVVW
WVVVVW
WVVVVW
WVVVVW
WVVVVW
WVVVVW
WVVVVW
WVVVVW
WVVVVW  180
WVVVVW
WVVVVW
RVVVVW  light red beside white
RVVVVW
RVVVVW
RVVVVW
RVVVVW
R....W
R....W
R....W  190
R....W
R....W
R....W
R....W
R....W
R....W
R....W
R....W
R....W
)"};
