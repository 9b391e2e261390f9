// Road 18, "Chessboard": a checkerboard of flashing slabs near the end.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_18{"Chessboard", R"(
YGGGGY    0
YGGGGY
WGGGGW  start gate
WGGGGW
WGGGGW
WGGGGW
WGGGGW
WGGGGW
YGGGG#  blocks
YG#GGY
YGGGGY   10
YGGGG#
#G#GG#
YG#GGY
#G#GG#
#G#GG#
Y#GGGY
YGGGGY
Y#G#GG
##GGGG
###GGG   20
YG#GGG
##GGGG
YG#GGG
#GG#GG
YGGGGG
#G#GGG
#GGGGG
Y###GG
#G#GGG
Y##GGG   30
Y#GGGG
Y##GGG
YG##GG
#G#GGG
#GGGGG
#GGGGG
#GG#GG
..G...  single
..G...
..G...   40
..G...
..G...
..GG..
..GG..
..GG..
...G..
...G..
...G..
...G..
...G..   50
...GG.
...GG.
...GG.
....G.
....G.
....G.
....G.
....G.
...GG.
...GG.   60
...GG.
...G..
...G..
...G..
...G..
...G..
...GG.
......  gap
......
YGGGGY   70 holes
.GGG.Y
YGGGGY
YGGG.Y
.GGGGY
YGG..Y
YGGG.Y
YGG.G.
YGGGGY
YGGG.Y
YGG..Y   80
YGGGGY
.GG.GY
YGGGGY
.GGGGY
.GG.G.
.GGGGY
YGGG.Y
.GGGG.
YGGGG.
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
..G...  120
..G...
YG....  path
YG....
YG....
YG....
YG....
GGG...
GGG...
GGG...
.GG...  130
.GG...
.GG...
.GG...
.GG...
.GGG..
.GGG..
.GGG..
..GG..
..GG..
..GG..  140
..GG..
YGGGGY  stones
YGGGGY
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY
YGGGGY  150
YGGGGY
......
......
YGGGGY
YGGGGY
**GG**  checkerboard
GG**GG
**GG**
GG**GG
YGGGGY  160
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YY.GYY  checker
..YY..
YY..YY
..YY..
YGGGGY  170
YGGGGY
YGGGGY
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
YGGGGY
YGGGGY
)"};
