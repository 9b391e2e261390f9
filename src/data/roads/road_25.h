// Road 25, "Razor": single slabs, double gaps and blocks with little room for error.
#pragma once

#include "data/roads/road_text.h"

// Shares its layout with ROAD_23 and differs in the colours of the slabs: row 38 is GYYYYG here
// and YGGGGY there. The two texts are separate, so a moved hole or block has to be changed in both
// if they are to stay alike. The lane through the light red slabs starts in column 3 at row 104,
// moves to column 4 and then holds column 5 from row 118 to row 133. Full-width rows follow, which
// give three rows of run-up to the wall at row 137.
inline constexpr RoadText ROAD_25{"Razor", R"(
GYYYYG    0
GYYYYG
RYYYYR  start gate
RYYYYR
RYYYYR
RYYYYR
RYYYYR
RYYYYR
.Y....  single
.Y....
.Y....   10
YY....
YY....
YY....
G.....
G.....
G.....
G.....
G.....
G.....
G.....   20
G.....
G.....
YY....
YY....
YY....
.Y....
.Y....
.Y....
YY....
YY....   30
YY....
G.....
G.....
G.....
G.....
G.....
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
GYYY#G
GYYY#G
G#YY#G
#YYYYG
GYY###
GYY##G
#YY#YG
GYYY##   70
#YYY##
GYYY#G
GYY##G
#YY###
GYYY##
GYY#YG
YYY##G
YY#Y#G
YY#Y##
YY###G   80
YY#Y##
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
