// Road 11, "Underpass": tunnels between block walls; enter square to the mouth.
#pragma once

#include "data/roads/road_text.h"

// Leads through four tunnels, marked by lower-case floor letters, in columns 2, 4, 1 and 3 counted
// from 0: rows 26 to 35, 68 to 79, 111 to 121 and 156 to 165. Upper-case slabs in the same column
// run up to each mouth and on past each exit, so moving a tunnel sideways means moving those too.
// Blocks flank the first three, while the last has empty cells on both sides. No row is wholly
// empty, so narrow rows join one stretch to the next.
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
GYY#YG
GYY#Y#
GYYYYG
GYY##G
GYYY#G
GYYYYG
GYYYY#
GYYYYG   20
GYY#YG
GYYYYG
GYYY#G
..G...  tunnel
..G...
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
..G...
..G...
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
GYYYYG
GYYY..   50
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
.YYYY.
GYYYYG
GYYYYG
GYYYYG   60
GYYYYG
GYYYYG
..YY..
....G.  tunnel
....G.
....G.
....G.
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
....G.   80
....G.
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
OOOOOO  light blue: oxygen
GYYYYG
GFFFFG  100
GYYYYG
GYYYYG
GYYYYG
.G.Y..  tunnel
.GYYY.
.GYY..
.GYYY.
GO####
GO####
GO####  110
Go####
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
.G....
.G....
GYYYYG
GYYYYG
GYYYYG
GYYYYG
.GG...  path
.GG...
.GG...  130
.GG...
.GG...
.GG...
.GYG..
.GYG..
.GYG..
.GGG..
.GGG..
.GGG..
.GGG..  140
..GG..
..GG..
.GYG..
.GYG..
.GYG..
.GG...
.GG...
.GG...
.GG...
.GG...  150
.GG...
...G..  tunnel
...G..
...G..
...G..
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
...G..
...G..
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
