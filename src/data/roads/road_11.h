// Road 11, "Underpass": tunnels between block walls; enter square to the mouth.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_11{"Underpass", R"(
GYYYYG    0
GYYYYG
#YYYY#  start gate
#YYYY#
#YYYY#
#YYYY#
#YYYY#
#YYYY#
GYYYYG  blocks
#YYYYG
GYYYYG   10
GYYYYG
GYYYYG
YYY#YG
YYY#Y#
YYYYYG
YYY##G
YYYY#G
YYYYYG
YYYYY#
YYYYYG   20
YYY#YG
YYYYYG
GYYY#G
..Y...  tunnel
..Y...
##y###
##y###
##y###
##y###
##y###   30
##y###
##y###
##y###
##y###
##y###
..Y...
..Y...
GYYYYG
GYYYYG
GYYYYG   40
GYYYYG
GYYYYG
GYYYYG
GYYYYG  stones
GYYYYG
GYYYYG
GYYYYG
GYYYYG
......
......   50
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG   60
GYYYYG
GYYYYG
......
....Y.  tunnel
....Y.
....Y.
....Y.
####f#
####f#
####f#   70
####f#
####f#
####f#
####f#
####f#
####f#
####f#
####f#
####f#
....Y.   80
....Y.
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG   90
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG  checkpoint rest
GYYYYG
GYYYYG
GYYYYG
GFFFFG  100
GYYYYG
GYYYYG
GYYYYG
.Y....  tunnel
.Y....
.Y....
.Y....
#o####
#o####
#o####  110
#o####
#o####
#o####
#o####
#o####
#o####
#o####
#o####
#o####
#o####  120
#o####
.Y....
.Y....
GYYYYG
GYYYYG
GYYYYG
GYYYYG
.YY...  path
.YY...
.YY...  130
.YY...
.YY...
.YY...
.YYY..
.YYY..
.YYY..
..YY..
..YY..
..YY..
..YY..  140
..YY..
..YY..
.YYY..
.YYY..
.YYY..
.YY...
.YY...
.YY...
.YY...
.YY...  150
.YY...
...Y..  tunnel
...Y..
...Y..
...Y..
...y..
...y..
...y..
...y..
...y..  160
...y..
...y..
...y..
...y..
...y..
...Y..
...Y..
GYYYYG
GYYYYG
GYYYYG  170
GYYYYG
GYYYYG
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
