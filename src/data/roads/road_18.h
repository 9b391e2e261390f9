// Road 18, "Long Dark": long dark tunnels that change columns through the open; beside the first a tunnel with no
// floor.
#pragma once

#include "data/roads/road_text.h"

// Strings together four tunnels in columns 1, 4, 2 and 3, counted from 0: rows 9 to 28, 45 to 64,
// 112 to 131 and 156 to 171. In rows 10 to 17 a '^' in column 2 opens the floorless tunnel beside
// the first, and the blocks in rows 9 and 18 close both its ends. Between the first two tunnels,
// row 37 has one cell that is not R, in column 1; rows 38 to 41 then widen and shift right to
// reach column 4.
inline constexpr RoadText ROAD_18{"Long Dark", R"(
YGGGGY    0
YGGGGY
#GGGG#  start gate
#GGGG#
#GGGG#
#GGGG#
#GGGG#
#GGGG#
.G....  tunnel
#y####
#y^###   10  beside it a tunnel with no floor
#y^###
#y^###
#y^###
#y^###
#y^###
#y^###
#y^###
#y####
#y####
#y####   20
#y####
#y####
#y####
#y####
#y####
#y####
#y####
#y####
GG....
.G....   30
GYYRRR
YYRRRR
GYRRRR
GGRRRR
GGRRRR
GGYRRR
RGRRRR
RGYRRR
RGYRRR
GGYYRR   40
..YYG.  tunnel
....G.
....G.
....G.
####o#
####o#
####o#
####o#
####o#
####o#   50
####o#
####o#
####o#
####o#
####o#
####o#
####o#
####o#
####o#
####o#   60
####o#
####o#
####o#
####o#
....G.
....G.
GGGGGG  stones
GGGGGG
GGGGGG
GGGGGG   70
GGGGGG
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
......
GGGGGG
YYYYYY   80
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG   90
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG
YYYYYY  checkpoint rest
GGGGGG
OOOOOO  light blue: oxygen
GGGGGG
G.FF.G  100
GGGGGG
GGGGGG
GGGGGG
..G...  tunnel
..G...
..G...
..G...
..F...
..F...
..F...  110
..F...
..f...
..f...
..f...
..f...
..f...
..f...
..f...
..f...
..f...  120
..f...
..f...
..f...
..f...
..f...
..f...
..f...
..f...
..f...
..f...  130
..f...
.YG...
GYG...
GYG...  single
GGG...
GGG...
GGG...
GGG...
GG....
GG....  140
GGG...
GG....
GG....
YY....
.G....
.G....
.G....
.G....
GG....
GGY...  150
GGY...
GGYG..
GGYGY.
...G..  tunnel
...G..
...y..
...y..
...y..
...y..
...y..  160
...y..
...y..
...y..
...y..
...y..
...y..
...y..
...y..
...y..
...y..  170
...y..
...G..
...G..
GGGGGG  gaps
GGGGGG
YYYYYY
YYYYYY
......
GGGGGG
GGGGGG  180
GGGGGG
......
......
GGGGGG  finish
GGGGGG
YGGGGY
YGGGGY
)"};
