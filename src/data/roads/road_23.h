// Road 23, "Gauntlet": blocks, walls and tunnels in quick succession.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_23{"Gauntlet", R"(
YGGGGY    0
YGGGGY
#GGGG#  start gate
#GGGG#
#GGGG#
#GGGG#
#GGGG#
#GGGG#
###GG#  blocks
###G##
###G##   10
###GG#
Y#GG#Y
#GGGG#
#G#GG#
###GG#
####G#
YG#GGY
Y####G
YG#GGG
#GGG#G   20
#####G
##GGGG
Y###GY
Y#G#G#
####G#
###GGY
#G#GGY
YG##G#
##G#GY
YGGGG#   30
##G#G#
YGGGGY  wall
YGGGGY
YGGGGY
######
YGGGGY
YGGGGY
YGGGGY
...G..  tunnel
...G..   40
...G..
...G..
###y##
###y##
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
...G..
...G..
.....Y  single
.....Y
.....Y
.....Y   60
....GG
....GG
....GG
....G.
....G.
....G.
....G.
...GG.
...GG.
...GG.   70
...G..
...G..
...G..
...G..
...GG.
...GG.
...GG.
....G.
....G.
....G.   80
YGGGGY
YGGGGY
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
