// Road 23, "Gauntlet": blocks, walls and tunnels in quick succession.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_23{"Gauntlet", R"(
YGGGGY    0
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
Y##GG#  blocks
###GGY
#G#GG#   10
#G#GG#
YGGGGY
#GGGGG
#G#GGG
###GGG
#G##GG
YG#GGG
Y###GG
YG#GGG
#GGGGG   20
##G#GG
YGGGGG
Y##GGY
Y#GGG#
Y##GG#
Y##GGY
#G#GGY
YG#GG#
#GGGGY
YGGGG#   30
#GGGG#
YGGGGY  wall
YGGGGY
YGGGGY
YGGGGY
######
YGGGGY
YGGGGY
YGGGGY
YGGGGY   40
...G..  tunnel
...G..
...G..
...G..
###y##
###y##
###y##
###y##
###y##
###y##   50
###y##
###y##
###y##
###y##
###y##
###y##
...G..
...G..
.....Y  single
.....Y   60
.....Y
.....Y
....GG
....GG
....GG
....G.
....G.
....G.
....G.
...GG.   70
...GG.
...GG.
...G..
...G..
...G..
...G..
...GG.
...GG.
...GG.
....G.   80
....G.
....G.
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
YGGGGY  wall
YGGGGY
YGGGGY
######
YGGGGY
YGGGGY
YGGGGY  110
YGGGGY
.G....  tunnel
.G....
.G....
.G....
.f....
.f....
.f....
.f....
.f....  120
.f....
.f....
.f....
.f....
.f....
.f....
.f....
.f....
.f....
.G....  130
.G....
#GGGGY  blocks
##GGGY
##GG##
YGGGGY
Y#GG##
YG#GG#
#GGGG#
#G#GGY
Y##GGY  140
##GGG#
Y#GGGY
YG#GG#
YG#GGY
#G#GG#
Y#GGGY
###GGY
Y##GG#
#GGGGY
YGGGGY  150
#G#GGY
Y#GGGG
YGG#GG
Y###GG
##GGGG
YGGGGY  stones
YGGGGY
YGGGGY
YGGGGY
......  160
......
YGGGGY
YGGGGY
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY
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
