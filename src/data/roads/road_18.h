// Road 18, "Long Dark": long dark tunnels that change columns through the open; beside the first a tunnel with no
// floor.
#pragma once

#include "data/roads/road_text.h"

// Strings together four tunnels in columns 1, 4, 2 and 3, counted from 0, which are 20, 20, 24 and
// 16 rows long. The first two run between block walls, the last two have empty space on both
// sides. In rows 10 to 17 the floorless tunnel lies in column 2, right beside the real one in
// column 1, so a ship one column off has nothing under it. The path before the last tunnel ends in
// column 0 at row 153, and the floor resumes in column 3 at row 154.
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
.G....
.G....   30
GRRRRR
YRRRRR
GRRRRR
GGRRRR
GGRRRR
GGRRRR
RGRRRR
RGRRRR
RGRRRR
GGRRRR   40
....G.  tunnel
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
......
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
......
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
GGGGGG
GGGGGG
G.FF.G  100
GGGGGG
GGGGGG
GGGGGG
..G...  tunnel
..G...
..G...
..G...
..f...
..f...
..f...  110
..f...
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
..G...
..G...
G.....  single
G.....
G.....
G.....
G.....
G.....
G.....  140
G.....
GG....
GG....
YY....
.G....
.G....
.G....
.G....
GG....
GG....  150
GG....
G.....
G.....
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
......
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
