// Road 17, "Blinkers": a flashing square in the middle of the road; time it or go round.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_17{"Blinkers", R"(
GYYYYG    0
GYYYYG
WYYYYW  start gate
WYYYYW
WYYYYW
WYYYYW
WYYYYW
WYYYYW
...YYG  holes
..YYYG
G.YYYG   10
G..YYG
.YYYY.
.YYYYG
GYYY..
G.YYYG
..YYY.
GYYYYG
G.YYYG
GYYYYG
GYY.YG   20
GYYYY.
.YY.YG
.YY.YG
GYYY.G
GYYYYG
GYYYYG
.YYY.G
YY.Y..
YYYY.G
YYYYYG   30
YYY.YG
YYYYYG
YYY.YG
YYYYYG
YY.YY.
YYY...
YY.YY.
GYYYYG
GYYYYG
GYYYYG   40
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG   50
GYYYYG
GY**YG  flashing square
GY**YG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
.YY...  path
.YY...
.YY...   60
.YY...
.YY...
.YY...
YYY...
YYY...
YYY...
GY....
GY....
GY....
GY....   70
GY....
GY....
GY....
GY....
GY....
GY....
GY....
##YYY#  blocks
#YYYYG
#Y#YY#   80
#Y#YY#
G#YYYG
G##YYY
#YYYYY
#YYYYY
#Y#YYY
GY#YYY
##YYYY
GYY#YY
GYYYYY   90
##Y#YY
G#YYYY
GYYYYY
GYYYYG
GYYYYG
GYYYYG  checkpoint rest
GYYYYG
GYYYYG
GYYYYG
Y.FF.Y  100
GYYYYG
GYYYYG
GYYYYG
G.....  single
G.....
G.....
G.....
G.....
G.....
G.....  110
G.....
YY....
YY....
YY....
.Y....
.Y....
.Y....
.Y....
.YY...
.YY...  120
.YY...
..Y...
..Y...
..Y...
..Y...
..YY..
..YY..
..YY..
...Y..
...Y..  130
...Y..
...Y..
..YY..
GYYYYG  wall
GYYYYG
GYYYYG
######
GYYYYG
GYYYYG
GYYYYG  140
GYYYYG  stones
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
......
......  150
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
......
......  160
GYYYYG
GYYYYG
GYYYYG
......
......
GYYYYG
GYYYYG
GYYYYG
......
......  170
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
