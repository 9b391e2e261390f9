// Road 19, "Green Beacon": two flashing green slabs mark the checkpoint; the rest is narrow and broken.
#pragma once

#include "data/roads/road_text.h"

// Joins a winding path, a run of stones, a holed field, a lane through light red slabs and a block
// field. From row 48 to row 77 the stones keep a beat of six rows, four of slabs and two empty.
// The lane starts in column 1 at row 104, moves to column 0 for rows 111 to 118, then works back
// to column 2 by row 129. Column 1 stays open through the blocks of rows 134 to 157, so an edit
// there can close that route.
inline constexpr RoadText ROAD_19{"Green Beacon", R"(
GYYYYG    0
GYYYYG
GYYYYG  start gate
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
G.....  single
G.....
G.....   10
G.....
GG....
GG....
GG....
.G....
.G....
.G....
.G....
.GG...
.YY...   20
.GG...
..G...
..G...
..G...
..G...
..GG..
..GG..
..GG..
...G..
...G..   30
...G..
...G..
..GG..
..GG..
..GG..
..G...
..G...
..G...
..G...
..YY..   40
..GG..
..GG..
...G..
...G..
...G..
...G..
...GG.
GGGGGG  gaps
GGGGGG
GGGGGG   50
GGGGGG
......
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
......
......
YYYYYY   60
GGGGGG
GGGGGG
GGGGGG
......
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
......   70
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
......
......
GGGGGG  holes
G.GGGG
.YYY.Y   80
..GG..
.G.GGG
GG.GGG
.G.GGG
GG.GG.
..G.GG
..GGGG
GGGGGG
G.G.GG
G..GGG   90
GG..GG
GGGGGG  beacon
GGG%GG
GGG%GG
GGGGGG
GGGGGG  checkpoint rest
GGGGGG
GGGGGG
GGGGGG
Y.FF.Y  100
GGGGGG
GGGGGG
GGGGGG
RGRRRR  fire path
RGRRRR
RGRRRR
RGRRRR
GGRRRR
GGRRRR
GGRRRR  110
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GRRRRR
GGRRRR
YYRRRR  120
GGRRRR
RGRRRR
RGRRRR
RGRRRR
RGRRRR
RGGRRR
RGGRRR
RGGRRR
RRGRRR
RRGRRR  130
RRGRRR
RRGRRR
RRGGRR
#GG###  blocks
#GGGG#
#GGG##
GGG###
#GG##G
GGGG##
YYY#Y#  140
GGGG#G
GG#GG#
GGG###
GG####
GG####
GG#GG#
GG#G##
GG##GG
GGGGGG
GG#GGG  150
GG####
GGGG##
GGGGG#
GGG#GG
#GG###
GGGG##
#GG##G
...G..  single
...G..
...Y..  160
...G..
...GG.
...GG.
...GG.
....G.
....G.
....G.
....G.
....GG
....GG  170
....GG
.....G
.....G
.....G
.....G
.....G
.....G
GGGGGG
GGGGGG
YYYYYY  180
GGGGGG
GGGGGG
GGGGGG
GGGGGG  finish
GGGGGG
GYYYYG
GYYYYG
)"};
