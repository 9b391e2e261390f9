// Road 23, "Razor": single slabs, double gaps and blocks with little room for error.
#pragma once

#include "data/roads/road_text.h"

// Spells out 188 rows of six cells, numbered from 0, with narrow paths between fuller stretches.
// From row 143 to 169 the path moves from the first cell to the fourth, and each sideways move has
// rows where both cells are filled: Y in the first cell, then YY in rows 147 to 152, then the
// second cell alone from 153. Removing those shared rows would leave only a diagonal step. Rows
// 171 and 172, both empty, form the double gap that follows.
inline constexpr RoadText ROAD_23{"Razor", R"(
GYYYYG    0
GYYYYG
RYYYYR  start gate
RYYYYR
RYYYYR
RYYYYR
RYYYYR
RYYYYR
YYYYY.  single
.YYY..
YYYY..   10
YYY...
YY....
YY....
YY....
YYY...
YYY...
YY....
YYY...
YYY...
YYY...   20
YYY...
YY....
YY....
YY....
YY....
.Y....
.Y....
.Y....
YY....
YY....   30
YY....
YYG...
YYG...
YG....
YGG...
YGGG..
YGGG..
YGGGGY  stones
YGGGGY
YGGGGY   40
YGGGGY
YGGG..
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGG..
YGGGGY
YGGGGY
YGGGGY   50
YGGGGY
......
YGGGGY
YGGGGY
YGGGGY
YGGGGY
......
YGGGGY
YGGGGY
YGGGGY   60
......
##GGG#  blocks
YGGG#Y
YGGG#Y
Y#GG#Y
#GGGGY
YGG###
YGG##Y
#GG#GY
YGGG##   70
#GGG##
YGGG#Y
YGG##Y
#GG###
YGGG##
YGG#GY
YGG##Y
YG#G#Y
YG#G##
YG###Y   80
YG#G##
YGG##Y
YG#GGY
YGGG##
YGG##Y
YG#G#Y
YG###Y
YGG###
YG###Y
YGGG##   90
YGG###
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY  checkpoint rest
YGGGGY
OOOOOO  light blue: oxygen
YGGGGY
YGFF.Y  100
YGGGGY
YGGGGY
YGGGGY
RRYGRR  fire
RRYGRR
RYYGYR
RYRGYR
RRRGGY
RRYGGY
RRYGGY  110
RYYYGY
RRYYGY
RRRYGY
RRYYGY
RRYYGY
RRYYGY
RRYYGY
RRYYRY
RRRYRY
RRYYRY  120
RRRYYY
RRRYYY
RRRYYY
RRRYYY
RRRYYY
RRRYYY
RRRYYY
RRYYYY
RRRYYY
RRYYYY  130
RRYYYY
RRYYYY
RYYYRY
YGGGGY  wall
YGGGGY
YGGGGY
YGG###
YGGGGY
YGGGGY
YGGGGY  140
Y.G...  single
Y.G...
Y.....
Y.....
Y.....
Y.....
YY....
YY....
YY....
YY....  150
YY....
YY....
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
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY  180
YGGGGY
YGGGGY
YGGGGY
YGGGGY  finish
YGGGGY
GYYYYG
GYYYYG
)"};
