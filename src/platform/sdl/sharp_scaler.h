// Sharp scaling on the CPU, for renderers without a graphics processor: the
// picture scaled nearest-neighbour by whole multiples, then linearly to the
// output size, in one pass. Only the output pixels that straddle a source
// pixel's edge are blended, so edges stay crisp and rows even.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class SharpScaler {
 public:
  // Output w x h from the 320x200 picture with the given whole-multiple
  // pre-scale. Allocates only when the size changes.
  void configure(int w, int h, int nearest_x, int nearest_y);
  // src: 320x200 pixels 0xAARRGGBB; dst: w x h, `pitch` pixels per row.
  // With `only_changed`, output rows whose source rows are the same as in
  // the previous call are left as they are (dst must still hold them).
  // Returns the band of output rows written, [*first, *last).
  void scale(const uint32_t* src, uint32_t* dst, int pitch, bool only_changed, int* first, int* last);

 private:
  void scale_row(const uint32_t* s, uint32_t* r) const;
  struct Tap {
    uint16_t a, b;  // source pixels
    uint16_t w;     // weight of b, 0..256
  };
  int w_ = 0, h_ = 0, nx_ = 0, ny_ = 0;
  // Across: each source pixel repeated `copies` times, then (when it has a
  // right neighbour's edge in between) one pixel blended with the next.
  struct Run {
    uint16_t copies;
    uint16_t w;  // weight of the next pixel in the blended one, 0: none
  };
  std::vector<Run> runs_;
  bool use_runs_ = false;  // false when some pixel needs two blends
  int replicate_ = 0;      // whole multiple across (no blends), or 0
  std::vector<Tap> xs_;
  std::vector<Tap> ys_;
  std::vector<uint32_t> previous_;  // the source of the previous call
  bool changed_[200] = {};
};

}  // namespace platform
