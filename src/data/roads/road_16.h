// Road 16, "Switchback": single slab paths that turn often, over double gaps.
#pragma once

#include "data/roads/road_text.h"

// Builds a path in a steady rhythm: up to row 89, five rows of one slab are followed by three rows
// of two that link it to the next column. Rows 8 to 12 use column 2, rows 13 to 15 columns 2 and
// 3, and rows 16 to 20 column 3. The gap in rows 48 and 49 falls right after such a link, and the
// path goes on in column 3 alone, so the ship has to leave column 2 before it jumps.
inline constexpr RoadText ROAD_16{"Switchback", R"(
YGGGGY    0
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
..Y...  single
..Y...
..Y...   10
..Y...
..Y...
..YY..
..YY..
..YY..
...G..
...G..
...G..
...G..
...G..   20
...GG.
...GG.
...GG.
....Y.
....Y.
....Y.
....Y.
....Y.
...YY.
...YY.   30
...YY.
...G..
...G..
...G..
...G..
...G..
..GG..
..GG..
..GG..
..Y...   40
..Y...
..Y...
..Y...
..Y...
..YY..
..YY..
..YY..
......  gap
......
...G..   50 single
...G..
...G..
...G..
...G..
..GG..
..YY..
..YY..
..Y...
..Y...
..Y...   60
..Y...
..Y...
..YY..
..GG..
..GG..
...G..
...G..
...G..
...G..
...G..   70
...GG.
...YY.
...YY.
....Y.
....Y.
....Y.
....Y.
....Y.
....YY
....GG   80
....GG
.....G
.....G
.....G
.....G
.....G
....GG
....YY
....YY
YYYYYY   90
YYYYYY
YYYYYY
YYYYYY
YYYYYY
YYYYYY
GGGGGG  checkpoint rest
GGGGGG
GGGGGG
GGGGGG
G.FF.G  100
GGGGGG
GGGGGG
GGGGGG
....Y.  single
....Y.
....Y.
....Y.
....Y.
....YY
....YY  110
....YY
.....G
.....G
.....G
.....G
.....G
....GG
....GG
....GG
....Y.  120
....Y.
....Y.
....Y.
....Y.
...YY.
...YY.
...YY.
...G..
...G..
...G..  130
...G..
...G..
...GG.
...GG.
...GG.
....Y.
....Y.
....Y.
....Y.
YYYYYY  140 stones
YYYYYY
YYYYYY
YYYYYY
......
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
......  150
......
YYYYYY
YYYYYY
YYYYYY
YYYYYY
......
......
YYYYYY
YYYYYY
..G...  160 single
..G...
..G...
..G...
..GG..
..GG..
..GG..
...G..
...Y..
...Y..
...Y..  170
...YY.
...YY.
...YY.
....Y.
....Y.
....G.
....G.
....GG
....GG
GGGGGG  180
GGGGGG
GGGGGG
GGGGGG
YYYYYY  finish
YYYYYY
YGGGGY
YGGGGY
)"};
