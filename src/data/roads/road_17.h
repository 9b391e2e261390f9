// Road 17, "Ice Rink": violet ice with holes and breaks to jump; every turn has to be made before the ice.
#pragma once

#include "data/roads/road_text.h"

// Puts two stretches of ice ahead of narrow or blocked ground, so the line taken onto the ice
// decides what the ship meets after it. Rows 8 to 28 are ice or empty, and row 29 has a slab in
// column 1 alone, which means that column must be lined up by row 7. Row 17 is a single row of ice
// between two gaps, as is row 114 later on. In the block field of rows 122 to 141, column 1 stays
// open from end to end.
inline constexpr RoadText ROAD_17{"Ice Rink", R"(
GYYYYG    0
GYYYYG
VYYYYV  start gate
VYYYYV
VYYYYV
VYYYYV
VYYYYV
VYYYYV
VVVVVV  ice
VVVVVV
VVVVVV   10
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
......
VVVVVV
......
VVVVVV
VVVVVV   20
VVVVVV
VVVVVV
VVVVVV
......
VVVVVV
VVVVVV
VVVVVV
VVVVVV
.Y....  single
.Y....   30
.Y....
.Y....
.Y....
.YY...
.YY...
.YY...
..Y...
..Y...
..Y...
..Y...   40
..Y...
..YY..
..YY..
..YY..
...Y..
...Y..
...Y..
...Y..
...Y..
..YY..   50
..YY..
..YY..
GYYY..  ice
.YYY..
G.YY..
GYYY.G
..YYYG
..YYYG
GYYY..
.YYY.G   60
.YY...
GYY..G
.YYYYG
GYY...
.YY...
.YY...
GYY...
GYY.Y.
.YY...
.YYY.G   70
.YY...
.YY...
OOOOOO  air
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG   80
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG   90
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG  checkpoint rest
GYYYYG
GYYYYG
GYYYYG
Y.FF.Y  100
GYYYYG
GYYYYG
GYYYYG
VVVVVV  ice
VVVVVV
......
VVVVVV
VVVVVV
VVVVVV
VVVVVV  110
VVVVVV
......
......
VVVVVV
......
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV  120
VVVVVV
GYY##G  blocks
#YYYY#
GYY##G
#YYYY#
#YYY#G
YY####
YYY#YG
YYY###
YY####  130
YYY#Y#
YY#Y##
YY##Y#
YY#YYG
YY#YY#
YYYY#G
YY##Y#
YY###G
YYY#YG
YY####  140
YYY##G
....Y.  single
....Y.
....Y.
....YY
....YY
....YY
.....G
.....G
.....G  150
.....G
.....G
.....G
.....G
.....G
.....G
.....G
.....G
.....G
.....G  160
.....G
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG  170
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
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
