// The prepared road shapes: for every camera phase, row slot and column the
// span lists of every face a cell can show, built once at start-up.
#pragma once

void prepare_road_shapes();
