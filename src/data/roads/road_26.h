// Road 26, "Starmaster Run": the whole book at once: teeth that flash, ice, fire, tunnels and long breaks.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_26{"Starmaster Run", R"(
GYYYYG    0
GYYYYG
GYYYYG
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
GYYYYG  gaps
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
......   40
......
GYYYYG
GYYYYG
GYYYYG
......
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
.Y.Y.Y
GYYYYG   60
GYYYYG
.Y.Y.Y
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
GRRRRR
YYRRRR
YYRRRR
YYRRRR
RYRRRR
RYRRRR
RYRRRR
RYRRRR
RYYRRR
RYYRRR  130
RYYRRR
RRYRRR
RRYRRR
RRYRRR
RRYRRR
RRYYRR
RRYYRR
RRYYRR
RRRYRR
RRRYRR  140
RRRYRR
GYYYYG  blocks
#YYY##
#YYY##
##YYY#
#YYY#G
##YY#G
G#YY##
G#YYY#
#YYY##  150
##YYY#
##YY##
#YYYY#
GYYY##
#YYY##
GYYY##
##YYYG
G##YYG
#YYYYG
G#YYYG  160
##YYYG
GYYYYG  stones
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
......  170
......
GYYYYG
GYYYYG
GYYYYG
......
......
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
