// Road 13, "Single File": paths one slab wide, with side steps to follow.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_13{"Single File", R"(
GYYYYG    0
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
...YY.  path
...YY.
...YY.   10
...YY.
...YY.
...YY.
...YYY
...YYY
...YYY
....YG
....YG
....YG
....YG   20
....YG
....YG
...YYY
...YYY
...YYY
...YY.
...YY.
...YY.
...YY.
...YY.   30
...YY.
..YYY.
..YYY.
..YYY.
..YY..
..YY..
..YY..
G.....  single
G.....
G.....   40
G.....
G.....
G.....
G.....
YY....
YY....
YY....
.Y....
.Y....
.Y....   50
.Y....
.Y....
.Y....
.Y....
YY....
YY....
YY....
G.....
G.....
G.....   60
G.....
G.....
G.....
G.....
YY....
YY....
YY....
.Y....
.Y....
.Y....   70
.Y....
.Y....
.Y....
.Y....
YY....
YY....
YY....
FFFFFF  fuel
FFFFFF
......   80 gap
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
GFFFFG  100
GYYYYG
GYYYYG
GYYYYG
.....G  single
.....G
.....G
.....G
.....G
.....G
.....G  110
.....G
.....G
.....G
.....G
.....G
....YY
....YY
....YY
....Y.
....Y.  120
....Y.
....Y.
....Y.
....Y.
....YY
....YY
....YY
.....G
.....G
.....G  130
.....G
.....G
.....G
.....G
.....G
.....G
.....G
.....G
.....G
....YY  140
....YY
....YY
....Y.
......  gap
......
..Y...  single
..Y...
..Y...
..Y...
..Y...  150
..Y...
..YY..
..YY..
..YY..
...Y..
...Y..
...Y..
...Y..
...Y..
...Y..  160
..YY..
..YY..
..YY..
..Y...
..Y...
..Y...
..Y...
..Y...
..Y...
..YY..  170
..YY..
..YY..
...Y..
...Y..
...Y..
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
