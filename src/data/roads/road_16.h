// Road 16, "Switchback": single slab paths that turn often, over double gaps.
#pragma once

#include "data/roads/road_text.h"

inline constexpr RoadText ROAD_16{"Switchback", R"(
YGGGGY    0
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
..G...  single
..G...
..G...   10
..G...
..G...
..GG..
..GG..
..GG..
...G..
...G..
...G..
...G..
...G..   20
...GG.
...GG.
...GG.
....G.
....G.
....G.
....G.
....G.
...GG.
...GG.   30
...GG.
...G..
...G..
...G..
...G..
...G..
..GG..
..GG..
..GG..
..G...   40
..G...
..G...
..G...
..G...
..GG..
..GG..
..GG..
......  gap
......
...G..   50 single
...G..
...G..
...G..
...G..
..GG..
..GG..
..GG..
..G...
..G...
..G...   60
..G...
..G...
..GG..
..GG..
..GG..
...G..
...G..
...G..
...G..
...G..   70
...GG.
...GG.
...GG.
....G.
....G.
....G.
....G.
....G.
....GG
....GG   80
....GG
.....Y
.....Y
.....Y
.....Y
.....Y
....GG
....GG
....GG
YGGGGY   90
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY
YGGGGY  checkpoint rest
YGGGGY
YGGGGY
YGGGGY
G.FF.G  100
YGGGGY
YGGGGY
YGGGGY
....G.  single
....G.
....G.
....G.
....G.
....GG
....GG  110
....GG
.....Y
.....Y
.....Y
.....Y
.....Y
....GG
....GG
....GG
....G.  120
....G.
....G.
....G.
....G.
...GG.
...GG.
...GG.
...G..
...G..
...G..  130
...G..
...G..
...GG.
...GG.
...GG.
....G.
....G.
....G.
....G.
YGGGGY  140 stones
YGGGGY
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY
YGGGGY
YGGGGY
......  150
......
YGGGGY
YGGGGY
YGGGGY
YGGGGY
......
......
YGGGGY
YGGGGY
..G...  160 single
..G...
..G...
..G...
..GG..
..GG..
..GG..
...G..
...G..
...G..
...G..  170
...GG.
...GG.
...GG.
....G.
....G.
....G.
....G.
....GG
....GG
YGGGGY  180
YGGGGY
YGGGGY
YGGGGY
YGGGGY  finish
YGGGGY
YGGGGY
YGGGGY
)"};
