// Road 25, "Razor": single slabs, double gaps and blocks with little room for error.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_25{"Razor", R"(
GYYYYG    0
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
.Y....  single
.Y....
.Y....   10
.Y....
YY....
YY....
YY....
G.....
G.....
G.....
G.....
G.....
G.....   20
G.....
G.....
G.....
G.....
G.....
G.....
YY....
YY....
YY....
.Y....   30
.Y....
.Y....
.Y....
YY....
YY....
YY....
G.....
GYYYYG  stones
GYYYYG
GYYYYG   40
......
......
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG   50
......
......
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG   60
......
##YYY#  blocks
GYYYYG
GYYYYG
G##YYG
#YYYYG
G#YY##
GYYY#G
#YYYYG
GYYY##   70
#YYY##
G#YY#G
GYYYYG
##YY##
GYYY##
GYYYYG
#YY##G
#YYY#G
GYYY##
GYY##G   80
GYYY##
YYY##G
YY#YYG
YYYY##
YYY##G
YY#Y#G
YY###G
YYY###
YY###G
YYYY##   90
YYY###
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
RRRYRR  fire
RRRYRR
RRRYRR
RRRYRR
RRRYYR
RRRYYR
RRRYYR  110
RRRRYR
RRRRYR
RRRRYR
RRRRYR
RRRRYY
RRRRYY
RRRRYY
RRRRRG
RRRRRG
RRRRRG  120
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG
RRRRRG  130
RRRRRG
RRRRRG
RRRRRG
GYYYYG  wall
GYYYYG
GYYYYG
######
GYYYYG
GYYYYG
GYYYYG  140
G.....  single
G.....
G.....
G.....
G.....
G.....
G.....
G.....
YY....
YY....  150
YY....
.Y....
.Y....
.Y....
.Y....
.YY...
.YY...
.YY...
..Y...
..Y...  160
..Y...
..Y...
..YY..
..YY..
..YY..
...Y..
...Y..
...Y..
...Y..
...YY.  170
......  gap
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
