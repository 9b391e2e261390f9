// Road 13, "Blinkers": a flashing square in the middle of hazard stripes; time it or go round, then a narrow run.
#pragma once

#include "data/roads/road_text.h"

// Cuts holes, paths and blocks out of one diagonal stripe pattern that runs from row 8 to row 185.
// It repeats every four rows and moves one column left per row: YYGGYY, YGGYYG, GGYYGG, GYYGGY.
// The row number modulo 4 picks the row, so row 52 starts from YYGGYY and shows YY**YY once its
// middle is set flashing. Gaps use up their turn as well: row 44 is YYGGYY, row 45 is empty and
// row 46 is GGYYGG, so a new row has to keep the count.
inline constexpr RoadText ROAD_13{"Blinkers", R"(
GYYYYG    0
GYYYYG
WYYYYW  start gate
WYYYYW
WYYYYW
WYYYYW
WYYYYW
WYYYYW
...GYY  holes
..GYYG
G.YYGG   10
G..GGY
.YGGY.
.GGYYG
GGYY..
G.YGGY
..GGY.
YGGYYG
G.YYGG
GYYGGY
YYG.YY   20
YGGYY.
.GY.GG
.YY.GY
YYGG.Y
YGGYYG
GGYYGG
.YYG.Y
YY.G..
YGGY.G
GGYYGG   30
GYY.GY
YYGGYY
YGG.YG
GGYYGG
GY.GG.
YYG...
YG.YY.
GGYYGG
GYYGGY
......   40
YGGYYG
GGYYGG
GYYGGY
YYGGYY
......
GGYYGG
GYYGGY
YYGGYY
YGGYYG
GGYYGG   50
GYYGGY
YY**YY  flashing square
YG**YG
GGYYGG
GYYGGY
YYGGYY
YGGYYG
.GY...  path
.YY...
.YG...   60
.GG...
.GY...
.YY...
YYG...
YGG...
GGY...
GY....
YY....
YG....
GG....   70
GY....
YY....
YG....
GG....
GY....
YY....
YG....
##YYG#  blocks
#YYGGY
#Y#GY#   80
#G#YY#
G#YYGG
G##GGY
#YGGYY
#GGYYG
#G#YGG
GY#GGY
##GGYY
YGG#YG
GGYYGG   90
##Y#GY
Y#GGYY
YGGYYG
GGYYGG
GYYGGY
YYGGYY  checkpoint rest
YGGYYG
GGYYGG
GYYGGY
Y.FF.Y  100
YGGYYG
GGYYGG
GYYGGY
Y.....  single
Y.....
G.....
G.....
Y.....
Y.....
G.....  110
G.....
YY....
YG....
GG....
.Y....
.Y....
.G....
.G....
.YY...
.YG...  120
.GG...
..Y...
..Y...
..G...
..G...
..YY..
..YG..
..GG..
...Y..
...Y..  130
...G..
...G..
..GY..
.GYYG.  wall
.YYGG.
.YGGY.
######
.GYYG.
.YYGG.
.YGGY.  140
.GGYY.  stones
.GYYG.
.YYGG.
......
......
.GYYG.
.YYGG.
.YGGY.
......
......  150
.YYGG.
.YGGY.
.GGYY.
......
......
.YGGY.
.GGYY.
.GYYG.
......
......  160
YGGYYG
GGYYGG
GYYGGY
......
......
GGYYGG
GYYGGY
YYGGYY
......
......  170
GYYGGY
YYGGYY
......
GGYYGG
GYYGGY
YYGGYY
YGGYYG
GGYYGG
GYYGGY
YYGGYY  180
YGGYYG
GGYYGG
GYYGGY
YYGGYY  finish
YGGYYG
GYYYYG
GYYYYG
)"};
