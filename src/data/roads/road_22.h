// Road 22, "Chessboard": a checkerboard road, wide at first, with a field of flashing slabs near the end.
#pragma once

#include "data/roads/road_text.h"

// Lays out 188 rows of six cells, numbered from 0, in which Y and G mostly alternate across the
// road. From row 170 to 185 the alternation flips after two equal rows, so a line added there
// upsets the pairs as well as the row numbers. In rows 156 to 159 the stars swap between the outer
// cells and the middle two on each row, while the letters beside them swap order every second row.
// Rows 69, 152 and 153 are empty right across.
inline constexpr RoadText ROAD_22{"Chessboard", R"(
YGGGGY    0
YGGGGY
WGGGGW  start gate
WGGGGW
WGGGGW
WGGGGW
WGGGGW
WGGGGW
GYGYG#  blocks
GY#YGY
YGYGYG   10
YGYGY#
#Y#YG#
GY#YGY
#G#GY#
#G#GY#
G#GYGY
GYGYGY
Y#Y#YG
##YGYG
###YGY   20
GY#YGY
##YGYG
YG#GYG
#YG#GY
GYGYGY
#G#GYG
#GYGYG
G###GY
#Y#YGY
Y##GYG   30
Y#YGYG
G##YGY
GY##GY
#G#GYG
#GYGYG
#YGYGY
#YG#GY
..YYG.  single
..YY..
..GG..   40
..GG..
..YY..
..YG..
..GY..
..GY..
..GG..
..GG..
..YY..
..YY..
..GG..   50
..GGY.
..YYG.
..YYG.
...YY.
...YY.
...GG.
...GG.
...YY.
..GGY.
..YYG.   60
..YYG.
..GG..
..GG..
..YY..
..YY..
..GG..
..GGY.
YGGGYG  gap
......
YGYGYG   70 holes
.GYGGG
GYGYGY
GYGYYY
.GYGYG
YGYYGG
GYGYYY
GYGGG.
YGYGYG
YGYGGG
GYGGYY   80
GYGYGY
.GYYYG
YGYGYG
.YGYGY
.YGGG.
.GYGYG
YGYGGG
.YGYG.
GYGYG.
YGYGYG   90
YGYGYG
GYGYGY
GYGYGY
YGYGYG
YGYGYG
GYGYGY  checkpoint rest
GYGYGY
OOOOOO  light blue: oxygen
YGYGYG
GGFFYY  100
GYGYGY
YGYGYG
YGYGYG
..G...  tunnel
..G...
..Y...
..Y...
##y###
##y###
##y###  110
##y###
##y###
##y###
##y###
##y###
##y###
##y###
##y###
##y###
YGG...  120
YGG...
YGG...  path
YGGY..
GYGY..
GYY...
YGYY..
YGY...
GYG...
GYG...
.GY...  130
.GY...
.YG...
.YG...
.GY...
.GYG..
.YGY..
.YGY..
..YG..
..YG..
..GY..  140
..GY..
YGYGYG  stones
YGYGYG
GYGYGY
GYGYGY
GYGYGY
.YG...
GYGYGY
GYGYGY
YGYGYG  150
YGYGYG
......
......
YGYGYG
YGYGYG
**GY**  checkerboard
GY**GY
**YG**
YG**YG
GYGYGY  160
GYGYGY
YGYGYG
YGYGYG
GYGYGY
GYGYGY
YG.GYG  checker
..YG..
GY..GY
..GY..
YGYGYG  170
YGYGYG
GYGYGY
GYGYGY
YGYGYG
YGYGYG
GYGYGY
GYGYGY
YGYGYG
YGYGYG
GYGYGY  180
GYGYGY
YGYGYG
YGYGYG
GYGYGY  finish
GYGYGY
YGGGGY
YGGGGY
)"};
