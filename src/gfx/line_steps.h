// The stepping of draw_line: from (x1, y1) to (x2, y2), both ends included,
// one step a pixel along the major axis (x when dx >= dy, so equal deltas
// step diagonally), the minor axis following an error term that starts at
// half the major length. The art checks walk the same pixels the dashboard
// draws through this one routine.
#pragma once

// Calls visit(x, y) for each pixel in order; a visit that returns false stops
// the walk. Returns false when a visit stopped it.
template <typename Visit>
bool walk_line(int x1, int y1, int x2, int y2, Visit visit) {
  if (!visit(x1, y1)) return false;
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int sx = x2 > x1 ? 1 : -1;
  const int sy = y2 < y1 ? -1 : 1;
  const bool x_major = dx >= dy;
  const int n = x_major ? dx : dy;
  const int m = x_major ? dy : dx;
  int e = n / 2;
  int x = x1, y = y1;
  for (int i = 0; i < n; ++i) {
    e += m;
    if (e >= n) {
      e -= n;
      x += sx;
      y += sy;
    } else if (x_major) {
      x += sx;
    } else {
      y += sy;
    }
    if (!visit(x, y)) return false;
  }
  return true;
}
