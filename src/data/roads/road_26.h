// Road 26, "Starmaster Run": the whole book at once: teeth that flash, ice, fire, tunnels and long breaks.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_26{"Starmaster Run", R"(
GYYYYG    0
GYYYYG
RYYYYR  start gate
RYYYYR
RYYYYR
RYYYYR
RYYYYR
RYYYYR
G.....  single
G.....
G.....   10
YY....
YY....
YY....
.Y....
.Y....
.Y....
.YY...
.YY...
.YY...
..Y...   20
..Y...
..Y...
..YY..
..YY..
..YY..
...Y..
...Y..
...Y..
...YY.
...YY.   30
...YY.
GYYYYG  gaps
GYYYYG
......
......
GYYYYG
GYYYYG
......
......
GYYYYG   40
GYYYYG
......
......
GYYYYG
GYYYYG
RYRRRR  fire
RYRRRR
RYRRRR
RYRRRR
RYYRRR   50
RYYRRR
RYYRRR
RRYRRR
RRYRRR
RRYRRR
RRYRRR
RRYYRR
GYYYYG  teeth
.*.*.*
GYYYYG   60
GYYYYG
.*.*.*
GYYYYG
GYYYYG
RRRRRG  fire
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG   70
RRRRRG
RRRRRG
....Y.  tunnel
....Y.
....Y.
....Y.
....y.
....y.
....y.
....y.   80
....y.
....y.
....y.
....y.
....y.
....y.
....Y.
....Y.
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
VVVVVV
VVVVVV
VVVVVV
VVVVVV
......  110
......
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
GRRRRR  fire
GRRRRR
GRRRRR  120
YYRRRR
YYRRRR
YYRRRR
RYRRRR
RYRRRR
RYRRRR
RYYRRR
RYYRRR
RYYRRR
......  130
......
RRYRRR
RRYRRR
RRYRRR
RYYRRR
RYYRRR
RYYRRR
RYRRRR
RYRRRR
RYRRRR  140
RYYRRR
G#YYY#  blocks
G#Y###
GYY###
##YY##
##Y##G
GYYYYG
#Y#Y##
G##YY#
###Y##  150
#YYY##
#Y#Y##
###Y#G
G#YY##
###YYG
GYYYYG  wall
GYYYYG
######
GYYYYG
GYYYYG  160
GYYYYG  stones
GYYYYG
......
......
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG  170
......
......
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
