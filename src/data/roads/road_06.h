// Road 6, "Single File": paths one slab wide, with side steps to follow; the first white slabs before the checkpoint.
#pragma once

#include "data/roads/road_text.h"

// Builds nothing at run time: road_store.cpp reads this grid during compilation, then puts its
// cells in the store and its name in ROAD_NAMES[6]. With 200 rows of six cells a road, road 6
// begins at 1026 + 6 * 1200 = 8226, so row 80, the one empty row, starts at 8226 + 480 = 8706.
// Elsewhere the path is at least two columns wide and shares a column with the row before; the
// wider rows at each side step, such as 45 to 47, keep that overlap.
inline constexpr RoadText ROAD_06{"Single File", R"(
GYYYYG    0
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
.YYGGG  path
.YYGGG
..GYYY   10
..GYYY
..GGGG
..GGGG
..GYYY
..GYYY
..GGGG
..GGGG
..GYYY
..GYYY
..GGGG   20
..GGGG
..YYYY
..YYY.
.GGGG.
.GGGG.
.GYYY.
.GYYY.
.GGGG.
.GGGG.
.YYYY.   30
.YYYY.
.GGG..
.GGG..
.YYY..
.YYY..
.GGG..
.GGG..
YYG...  single
YY....
GG....   40
GG....
YY....
YY....
GG....
GGG...
YYY...
YYY...
.GG...
.GG...
.YY...   50
.YY...
.GG...
.GG...
.YY...
YYY...
GGG...
GGG...
YY....
YY....
GG....   60
GG....
YY....
YYG...
GG....
GGG...
YYY...
YYY...
.GG...
.GG...
.YY...   70
.YY...
.GG...
.GG...
.YY...
YYY...
GGG...
GGG...
FFFFFF  fuel
FFFFFF
......   80 gap
GGGGGG
YYYYYY
YYYYYY
WWWWWW  white: every tank full
GGGGGG
YYYYYY
YYYYYY
GGGGGG
GGGGGG
YYYYYY   90
YYYYYY
GGGGGG
GGGGGG
YYYYYY
YYYYYY
GGGGGG  checkpoint rest
GGGGGG
OOOOOO  light blue: oxygen
YYYYYY
GFFFFG  100
GGGGGG
YYYYYY
YYYYYY
..GG..  single
..GG..
..YY..
..YY..
..GG..
..GG..
..YY..  110
..YY..
.GGG..
.GGG..
.YYY..
.YYYY.
.GGYY.
.GGY..
.YYY..
.YYY..
.GGY..  120
.GGY..
.YYY..
.YYY..
.GGG..
.GGG..
..YY..
..YY..
..GG..
..GG..
..YY..  130
..YY..
..GG..
..GG..
..YYY.
..YYY.
..GGG.
.GGGG.
.GGYY.
..GYY.
..GGG.  140
..GGG.
..GYY.
..GYY.
GGGGGG  break
GGGGGG
YYYYYY
YYYYYY
YYYY..
GGGGGG
YYYYYY  150
YYYYYY
GGGGGG
.GG...  single
.YY...
.YY...
.GG...
.GG...
.YY...
.YY...
.GG...  160
.GG...
.YYY..
.YYY..
.GGG..
..GG..
..YY..
..YY..
..GG..
..GG..
..YY..  170
..YY..
..GG..
..GG..
..YYY.
..YYY.
..GGG.
...GG.
...YY.
...YY.
...GG.  180
GGGGGG
YYYYYY
YYYYYY
GGGGGG  finish
GGGGGG
GYYYYG
GYYYYG
)"};
