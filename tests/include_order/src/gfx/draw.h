// A function of the drawing layer.
#pragma once

void draw_line(int x0, int y0);
