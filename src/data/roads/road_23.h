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
Y#YY#Y
#YYYY#
#Y#YY#
###YY#
####G#
GG#GGG
G####G
GG#GGG
#YYY#Y   20
#####Y
##YYYY
Y###YY
G#G#G#
####G#
###GGG
#G#GGG
YY##Y#
##Y#YY
YYYYY#   30
##Y#Y#
GGGGGG  wall
GGGGGG
GGGGGG
######
YYYYYY
YYYYYY
YYYYYY
...Y..  tunnel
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
...Y..
...G..
.....G  single
.....G
.....G
.....Y   60
....YY
....YY
....YY
....G.
....G.
....G.
....G.
...YY.
...YY.
...YY.   70
...Y..
...G..
...G..
...G..
...GG.
...YY.
...YY.
....Y.
....Y.
....G.   80
GGGGGG
GGGGGG
GGGGGG
YYYYYY
YYYYYY
YYYYYY
YYYYYY
GGGGGG
GGGGGG
GGGGGG   90
GGGGGG
YYYYYY
YYYYYY
YYYYYY
YYYYYY
GGGGGG  checkpoint rest
GGGGGG
GGGGGG
GGGGGG
Y.FF.Y  100
YYYYYY
YYYYYY
YYYYYY
GGGGGG  wall
GGGGGG
GGGGGG
######
YYYYYY
YYYYYY
YYYYYY  110
YYYYYY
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
#YYYYY  blocks
##YYYY
##YY##
YYYYYY
G#GG##
GG#GG#
#GGGG#
#G#GGG
Y##YYY  140
##YYY#
Y#YYYY
YY#YY#
GG#GGG
#G#GG#
G#GGGG
###GGG
Y##YY#
#YYYYY
YYYYYY  150
#Y#YYY
G#GGGG
GGG#GG
G###GG
##GGGG
YYYYYY  stones
YYYYYY
YYYYYY
YYYYYY
......  160
......
GGGGGG
GGGGGG
YYYYYY
YYYYYY
......
......
GGGGGG
GGGGGG
GGGGGG  170
GGGGGG
YYYYYY
YYYYYY
YYYYYY
YYYYYY
GGGGGG
GGGGGG
GGGGGG
GGGGGG
YYYYYY  180
YYYYYY
YYYYYY
YYYYYY
GGGGGG  finish
GGGGGG
YGGGGY
YGGGGY
)"};
