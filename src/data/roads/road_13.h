// Road 13, "Single File": paths one slab wide, with side steps to follow.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_13{"Single File", R"(
GYYYYG    0
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
GYYYYG
...YYG  path
...YYG
...YYG   10
...YYG
...YYG
...YYG
...YYG
...YYG
...YYG
...YYG
...YYG
...YYG
..YYYY   20
..YYYY
..YYYY
..YYY.
..YYY.
..YYY.
..YYY.
..YYY.
..YYY.
.YYYY.
.YYYY.   30
.YYYY.
.YYY..
.YYY..
.YYY..
.YYY..
.YYY..
.YYY..
GY....  single
GY....
GY....   40
GY....
GY....
GY....
GY....
YYY...
YYY...
YYY...
.YY...
.YY...
.YY...   50
.YY...
.YY...
.YY...
.YY...
YYY...
YYY...
YYY...
GY....
GY....
GY....   60
GY....
GY....
GY....
GY....
YYY...
YYY...
YYY...
.YY...
.YY...
.YY...   70
.YY...
.YY...
.YY...
.YY...
YYY...
YYY...
YYY...
FFFFFF  fuel
FFFFFF
......   80 gap
GYYYYG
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
..YY..  single
..YY..
..YY..
..YY..
..YY..
..YY..
..YY..  110
..YY..
.YYY..
.YYY..
.YYY..
.YY...
.YY...
.YY...
.YY...
.YY...
.YY...  120
.YY...
.YY...
.YYY..
.YYY..
.YYY..
..YY..
..YY..
..YY..
..YY..
..YY..  130
..YY..
..YY..
..YY..
..YYY.
..YYY.
..YYY.
...YY.
...YY.
...YY.
...YY.  140
...YY.
...YY.
...YY.
GYYYYG  break
GYYYYG
GYYYYG
GYYYYG
......
GYYYYG
GYYYYG  150
GYYYYG
GYYYYG
.YY...  single
.YY...
.YY...
.YY...
.YY...
.YY...
.YY...
.YY...  160
.YY...
.YYY..
.YYY..
.YYY..
..YY..
..YY..
..YY..
..YY..
..YY..
..YY..  170
..YY..
..YY..
..YY..
..YYY.
..YYY.
..YYY.
...YY.
...YY.
...YY.
...YY.  180
GYYYYG
GYYYYG
GYYYYG
GYYYYG  finish
GYYYYG
GYYYYG
GYYYYG
)"};
