// Road 24, "Green Beacon": two flashing green slabs mark the checkpoint; the rest is narrow and broken.
#pragma once

#include "data/roads/road_text.h"

// Repeats the layout of ROAD_19 with other slab colours: gaps, holes, blocks, the light red slabs
// and the two flashing ones sit in the same cells. Row 83 is GY.YYG here and GG.GGG there. Each
// grid is a text of its own, so a change of layout in one does not reach the other. The flashing
// slabs lie in column 3 of rows 93 and 94, with a full row on either side, and the fuel in columns
// 2 and 3 of row 100 has a hole at each side.
inline constexpr RoadText ROAD_24{"Green Beacon", R"(
GYYYYG    0
GYYYYG
GYYYYG  start gate
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
G.....  single
G.....
G.....   10
G.....
YY....
YY....
YY....
.Y....
.Y....
.Y....
.Y....
.YY...
.YY...   20
.YY...
..Y...
..Y...
..Y...
..Y...
..YY..
..YY..
..YY..
...Y..
...Y..   30
...Y..
...Y..
..YY..
..YY..
..YY..
..Y...
..Y...
..Y...
..Y...
..YY..   40
..YY..
..YY..
...Y..
...Y..
...Y..
...Y..
...YY.
GYYYYG  gaps
GYYYYG
GYYYYG   50
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG   60
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
GYYYYG
......   70
......
GYYYYG
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG  holes
G.YYYG
.YYY.G   80
..YY..
.Y.YYG
GY.YYG
.Y.YYG
GY.YY.
..Y.YY
..YYYY
GYYYYY
G.Y.YY
G..YYY   90
GY..YY
GYYYYG  beacon
YYY%YY
YYY%YY
GYYYYG
GYYYYG  checkpoint rest
GYYYYG
GYYYYG
GYYYYG
Y.FF.Y  100
GYYYYG
GYYYYG
GYYYYG
RYRRRR  fire path
RYRRRR
RYRRRR
RYRRRR
YYRRRR
YYRRRR
YYRRRR  110
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
YYRRRR
YYRRRR  120
YYRRRR
RYRRRR
RYRRRR
RYRRRR
RYRRRR
RYYRRR
RYYRRR
RYYRRR
RRYRRR
RRYRRR  130
RRYRRR
RRYRRR
RRYYRR
#YY###  blocks
#YYYY#
#YYY##
GYY###
#YY##G
YYYY##
YYY#Y#  140
YYYY#G
YY#YY#
YYY###
YY####
YY####
YY#YY#
YY#Y##
YY##YG
YYYYYG
YY#YYG  150
YY####
YYYY##
YYYYY#
GYY#YG
#YY###
GYYY##
#YY##G
...Y..  single
...Y..
...Y..  160
...Y..
...YY.
...YY.
...YY.
....Y.
....Y.
....Y.
....Y.
....YY
....YY  170
....YY
.....G
.....G
.....G
.....G
.....G
.....G
GYYYYG
GYYYYG
GYYYYG  180
GYYYYG
GYYYYG
GYYYYG
GYYYYG  finish
GYYYYG
GYYYYG
GYYYYG
)"};
