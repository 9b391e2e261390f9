// Road 19, "Long Dark": long tunnels that change columns through the open.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_19{"Long Dark", R"(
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
#y####   10
#y####
#y####
#y####
#y####
#y####
#y####
#y####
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
YRRRRR
YRRRRR
YRRRRR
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
YGGGGY  stones
YGGGGY
YGGGGY
YGGGGY   70
......
......
YGGGGY
YGGGGY
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY   80
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY   90
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY  checkpoint rest
YGGGGY
YGGGGY
YGGGGY
G.FF.G  100
YGGGGY
YGGGGY
YGGGGY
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
Y.....  single
Y.....
Y.....
Y.....
Y.....
Y.....
Y.....  140
Y.....
GG....
GG....
GG....
.G....
.G....
.G....
.G....
GG....
GG....  150
GG....
Y.....
Y.....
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
YGGGGY  gaps
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY  180
YGGGGY
......
......
YGGGGY  finish
YGGGGY
YGGGGY
YGGGGY
)"};
