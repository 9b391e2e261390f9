// Where the 320x200 picture goes in a window of a given size: 4:3 aspect
// correction (the 200 rows shown as tall as 240 square pixels would be) or
// square pixels, and the whole-multiple pre-scale that keeps pixel edges
// crisp before the final smooth pass.
#pragma once

namespace platform {

struct PictureFit {
  int x, y, w, h;            // the picture's rectangle in output pixels
  int nearest_x, nearest_y;  // whole-multiple pre-scale (nearest neighbour)
};

PictureFit fit_picture(int out_w, int out_h, bool square_pixels, bool integer_only);

// The starting window size for --scale N (N 0: the largest that fits the
// usable desktop area).
void window_size_for_scale(int scale, bool square_pixels, int desk_w, int desk_h, int* w, int* h);

}  // namespace platform
