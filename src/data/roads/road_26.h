// Road 26, "Starmaster Run": the whole book at once: teeth that flash, ice, tunnels, long breaks and fire along the
// edges.
#pragma once

#include "data/roads/road_text.h"

// Packs short stretches of many kinds together, so the end of one sets the line for the next. The
// ice ends at row 117 and the lane goes on in column 0 at row 118, then row 120 is light red from
// edge to edge and leaves no other slab to land on. Before the gap in rows 130 and 131 the lane
// covers columns 1 and 2, after it column 2 alone. The blocks leave column 2 open in rows 142 to
// 147 and column 3 in rows 147 to 155, so row 147 joins the two halves.
inline constexpr RoadText ROAD_26{"Starmaster Run", R"(
GYYYYG    0
GYYYYG
RYYYYR  start gate
RYYYYR
RYYYYR
RYYYYR
RYYYYR
RYYYYR
Y.....  single
F.....
F.....   10
FG....
YY....
YY....
.Y....
.G....
.G....
.GG...
.YY...
.YY...
..Y...   20
..G...
..G...
..GG..
..YY..
..YY..
...Y..
...G..
...G..
...GG.
...YY.   30
...YY.
YYYYYY  gaps
FGGGGF
......
......
YYYYYY
YYYYYY
......
......
GGGGGG   40
GGGGGG
......
......
YYYYYY
FGGGGF
RGRRRR  fire
RGRRRR
RYRRRR
RYRRRR
RYYRRR   50
RGGRRR
RGGRRR
RRGRRR
RRYRRR
RRYRRR
RRYRRR
RRGGRR
FGGGGF  teeth
.*.*.*
YYYYYY   60
YYYYYY
.*.*.*
GGGGGG
GGGGGG
RRRRRG  fire
RRRRRY
RRRRRY
RRRRRY
RRRRRF
RRRRRF   70
RRRRRF
RRRRRY
....Y.  tunnel
....Y.
....G.
....G.
....y.
....y.
....y.
....y.   80
....y.
....y.
....y.
....y.
....y.
....y.
....G.
....G.
GGGGGG
YYYYYY   90
YYYYYY
YYYYYY
FGGGGF
FGGGGF
FGGGGF
YYYYYY  checkpoint rest
YYYYYY
YYYYYY
GGGGGG
G.FF.G  100
GGGGGG
YYYYYY
YYYYYY
VVVVVV  ice
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
......  110
......
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
VVVVVV
FRRRRR  fire
FRRRRR
RRRRRR  120
RYRRRR
RYRRRR
RGRRRR
RGRRRR
RGRRRR
RYRRRR
RYYRRR
RYYRRR
RGGRRR
......  130
......
RRYRRR
RRYRRR
RRYRRR
RGGRRR
RGGRRR
RGGRRR
RYRRRR
RYRRRR
RYRRRR  140
RGGRRR
F#GGG#  blocks
F#G###
RYY###
##YY##
##Y##R
RGGGGR
#G#G##
R##GG#
###Y##  150
#YYY##
#Y#Y##
###G#F
F#GG##
###GGF
RYYYYR  wall
RYYYYR
######
RGGGGR
RRGGRR  160
RRGGRR  stones
RRYYRR
......
......
FRGGRF
FRGGRF
......
......
RRYYRR
RRYYRR  170
......
......
RRGGRR
RRYYRR
RRYYRR
RRYYRR
FRGGRF
FRGGRF
FRGGRF
RRYYRR  180
YYYYYY
YYYYYY
GGGGGG
GGGGGG  finish
GGGGGG
GYYYYG
GYYYYG
)"};
