// Road 23, "Razor": single slabs, double gaps and blocks with little room for error.
#pragma once

#include "data/roads/road_text.h"

// Runs along the left edge, over stones and into a block field, then down a lane on the right and
// back to the left. The stones are three rows long with two empty rows between them. In the block
// field, column 2 is open from row 62 to row 77 and column 1 from row 66 to row 91, so the change
// has to come in rows 66 to 77, where both are clear. Row 78, YG#G#Y, is the first to block column
// 2.
inline constexpr RoadText ROAD_23{"Razor", R"(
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
Y.....
Y.....
Y.....
Y.....
Y.....
Y.....
Y.....   20
Y.....
Y.....
YY....
YY....
YY....
.Y....
.Y....
.Y....
YY....
YY....   30
YY....
Y.....
Y.....
Y.....
Y.....
Y.....
Y.....
YGGGGY  stones
YGGGGY
YGGGGY   40
......
......
YGGGGY
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY
YGGGGY   50
......
......
YGGGGY
YGGGGY
YGGGGY
......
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
YGGGGY
YGGGGY
Y.FF.Y  100
YGGGGY
YGGGGY
YGGGGY
RRRGRR  fire
RRRGRR
RRRGRR
RRRGRR
RRRGGR
RRRGGR
RRRGGR  110
RRRRGR
RRRRGR
RRRRGR
RRRRGR
RRRRGY
RRRRGY
RRRRGY
RRRRRY
RRRRRY
RRRRRY  120
RRRRRY
RRRRRY
RRRRRY
RRRRRY
RRRRRY
RRRRRY
RRRRRY
RRRRRY
RRRRRY
RRRRRY  130
RRRRRY
RRRRRY
RRRRRY
YGGGGY  wall
YGGGGY
YGGGGY
######
YGGGGY
YGGGGY
YGGGGY  140
Y.....  single
Y.....
Y.....
Y.....
Y.....
Y.....
Y.....
Y.....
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
