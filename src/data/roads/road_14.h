// Road 14, "Switchback": slab paths that turn often over double gaps: two slabs wide at first, then single file.
#pragma once

#include "data/roads/road_text.h"

// Moves a narrow path sideways by widening it before the old column drops away. Counting columns
// from 0, rows 160 to 163 hold only column 2, rows 164 to 166 hold 2 and 3, and row 167 only 3;
// rows 171 to 173 then join 3 to 4 the same way. Without such joining rows the path would meet
// only at a corner. The wholly empty rows are 145, 151 and 157, six apart, each with slabs in the
// rows before and after it.
inline constexpr RoadText ROAD_14{"Switchback", R"(
YGGGGY    0
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
..YGG.  single
..YGG.
..YY..   10
..YY..
..YY..
..YY..
..YY..
..YY..
..GG..
..GG..
..GG..
..GG..
..GG..   20
..GGG.
..GGG.
..GGG.
...YY.
...YY.
...YY.
...YY.
...YY.
..YYY.
..YYY.   30
..YYY.
..GG..
..GG..
..GG..
..GG..
..GG..
..GG..
..GG..
..GG..
..YY..   40
..YY..
..YY..
..YY..
..YY..
..YY..
..YY..
..YY..
YYYYYY  gap
..YY..
..GG..   50 single
..GG..
..GG..
..GG..
..GG..
..GG..
..YY..
..YY..
..YY..
..YY..
..YY..   60
..YY..
..YY..
..YY..
..GG..
..GG..
..GG..
..GG..
..GG..
..GG..
..GG..   70
..GGG.
..YYY.
..YYY.
...YY.
...YY.
...YY.
...YY.
...YY.
...YYY
...GGG   80
...GGG
....GG
....GG
....GG
....GG
....GG
...GGG
...YYY
...YYY
YYYYYY   90
YYYYYY
YYYYYY
YYYYYY
YYYYYY
YYYYYY
GGGGGG  checkpoint rest
GGGGGG
OOOOOO  light blue: oxygen
GGGGGG
GGFFGG  100
GGGGGG
GGGGGG
GGGGGG
...YY.  single
...YY.
...YY.
...YY.
...YY.
...YYY
...YYY  110
...YYY
..YYGG
..YYGG
...GGG
...GGG
...GGG
...GGG
...GGG
...GGG
...YY.  120
...YY.
...YY.
...YY.
...YY.
..YYY.
..YYY.
..YYY.
..GGY.
..GGYY
..GGYY  130
...GGY
...GGY
...GGY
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
YYYYYY
......
GGGGGG
GGGGGG
GGGGGG
GGGGGG
GGGGGG  150
......
YYYYYY
YYYYYY
YYYYYY
YYYYYY
..YY..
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
