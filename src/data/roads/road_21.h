// Road 21, "Gauntlet": blocks, walls and tunnels in quick succession.
#pragma once

#include "data/roads/road_text.h"

// Holds the road as two constant strings, the name and a grid of 188 lines with six cells each.
// When built_in_grid reads it, the line break after the opening parenthesis is dropped, so the
// first line of cells is row 0 and the numbers at the right count from there. Adding or removing a
// line shifts all later rows, among them the oxygen row at 98 and the finish at 184. In rows 39 to
// 55 the fourth cell alone is neither a dot nor #.
inline constexpr RoadText ROAD_21{"Gauntlet", R"(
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
GGGGG#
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
...GY.
...G.G  single
...G.G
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
OOOOOO  light blue: oxygen
GGGGGG
Y.FF.Y  100
YYYYYY
YYYYYY
YYYYYY
GGGGGG  wall
GGGGGG
GGGGGG
GG####
YYYYYY
YYYYYY
RYYYYR  110
RYYYYR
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
.GY...
#YYYYR  blocks
##YYYR
##YY##
RYYYYR
R#GG##
RGGGG#
#GGGG#
YG#GGR
R##YYR  140
##YYY#
R#YYYR
RY#YY#
RG#GGR
#G#GG#
R#GGGR
###GGR
R##YY#
#YYYYR
RYYYYR  150
#Y#YYR
R#GGGR
RGG#GR
R###GR
##GGGR
RYYYYR  stones
RYYYYR
RYYYYR
RYYYYR
YYYYYY  160
......
RGGGGR
RGGGGR
RYYYYR
RYYYYR
YYYYYY
......
RGGGGR
RGGGGR
RGGGGR  170
RGGGGR
RYYYYR
RYYYYR
RYYYYR
RYYYYR
RGGGGR
RGGGGR
RGGGGR
RGGGGR
RYYYYR  180
YYYYYY
YYYYYY
YYYYYY
GGGGGG  finish
GGGGGG
YGGGGY
YGGGGY
)"};
