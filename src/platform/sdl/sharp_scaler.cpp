#include "platform/sdl/sharp_scaler.h"

#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr int PIC_W = 320;
constexpr int PIC_H = 200;

// Where output pixel i of n falls in a picture of `size` pixels pre-scaled
// by k: the two source pixels on either side of the sampling point in the
// pre-scaled image and the weight of the second.
void build_taps(int n, int size, int k, std::vector<uint16_t>& a, std::vector<uint16_t>& b, std::vector<uint16_t>& w) {
  a.resize(n);
  b.resize(n);
  w.resize(n);
  double scaled = static_cast<double>(size) * k;
  for (int i = 0; i < n; ++i) {
    double p = (i + 0.5) * scaled / n - 0.5;
    if (p < 0) p = 0;
    int j = static_cast<int>(std::floor(p));
    int j1 = j + 1 < size * k ? j + 1 : j;
    int s0 = j / k, s1 = j1 / k;
    a[i] = static_cast<uint16_t>(s0);
    b[i] = static_cast<uint16_t>(s1);
    w[i] = s0 == s1 ? 0 : static_cast<uint16_t>(std::lround((p - j) * 256));
  }
}

inline uint32_t blend(uint32_t p, uint32_t q, uint32_t w) {
  if (w == 0) return p;
  uint32_t iw = 256 - w;
  uint32_t rb = (((p & 0x00ff00ffu) * iw + (q & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((((p >> 8) & 0x00ff00ffu) * iw + ((q >> 8) & 0x00ff00ffu) * w)) & 0xff00ff00u;
  return rb | ag;
}

}  // namespace

void SharpScaler::configure(int w, int h, int nearest_x, int nearest_y) {
  if (w == w_ && h == h_ && nearest_x == nx_ && nearest_y == ny_) return;
  w_ = w;
  h_ = h;
  nx_ = nearest_x;
  ny_ = nearest_y;
  std::vector<uint16_t> a, b, wt;
  build_taps(w, PIC_W, nearest_x, a, b, wt);
  // The across taps as runs: a[i] never decreases, and a blend (weight not 0)
  // always sits between pixel a and a + 1.
  runs_.assign(PIC_W, Run{0, 0});
  xs_.resize(w);
  use_runs_ = true;
  for (int i = 0; i < w; ++i) {
    xs_[i] = Tap{a[i], b[i], wt[i]};
    Run& run = runs_[a[i]];
    if (wt[i] == 0 && run.w == 0) {
      ++run.copies;
    } else if (wt[i] != 0 && run.w == 0) {
      run.w = wt[i];
    } else {
      use_runs_ = false;  // two blends, or a copy after the blend
    }
  }
  replicate_ = w == PIC_W * nearest_x && nearest_x <= 6 ? nearest_x : 0;
  build_taps(h, PIC_H, nearest_y, a, b, wt);
  ys_.resize(h);
  for (int i = 0; i < h; ++i) ys_[i] = Tap{a[i], b[i], wt[i]};
  previous_.assign(static_cast<size_t>(PIC_W) * PIC_H, 0);
}

// Each pixel k times: a fixed k lets the compiler write whole vectors.
template <int K>
void replicate(const uint32_t* s, uint32_t* r) {
  for (int x = 0; x < PIC_W; ++x)
    for (int j = 0; j < K; ++j) r[x * K + j] = s[x];
}

void SharpScaler::scale_row(const uint32_t* s, uint32_t* r) const {
  switch (replicate_) {
    case 1: std::memcpy(r, s, PIC_W * sizeof(uint32_t)); return;
    case 2: replicate<2>(s, r); return;
    case 3: replicate<3>(s, r); return;
    case 4: replicate<4>(s, r); return;
    case 5: replicate<5>(s, r); return;
    case 6: replicate<6>(s, r); return;
    default: break;
  }
  if (!use_runs_) {
    for (int x = 0; x < w_; ++x) r[x] = blend(s[xs_[x].a], s[xs_[x].b], xs_[x].w);
    return;
  }
  for (int x = 0; x < PIC_W; ++x) {
    uint32_t v = s[x];
    for (int n = runs_[x].copies; n > 0; --n) *r++ = v;
    if (runs_[x].w != 0) *r++ = blend(v, s[x + 1 < PIC_W ? x + 1 : x], runs_[x].w);
  }
}

void SharpScaler::scale(const uint32_t* src, uint32_t* dst, int pitch, bool only_changed, int* first, int* last) {
  *first = h_;
  *last = 0;
  for (int y = 0; y < PIC_H; ++y) {
    const uint32_t* s = src + y * PIC_W;
    uint32_t* old = previous_.data() + y * PIC_W;
    changed_[y] = !only_changed || std::memcmp(s, old, PIC_W * sizeof(uint32_t)) != 0;
    if (changed_[y]) std::memcpy(old, s, PIC_W * sizeof(uint32_t));
  }
  uint32_t mixed[PIC_W];
  const uint32_t* made = nullptr;  // the last plain row written, and its source row
  int made_from = -1;
  for (int y = 0; y < h_; ++y) {
    const Tap& t = ys_[y];
    if (!changed_[t.a] && !changed_[t.b]) continue;
    if (y < *first) *first = y;
    *last = y + 1;
    uint32_t* d = dst + static_cast<size_t>(y) * pitch;
    if (t.w == 0) {
      // The rows of one source row are copies of its first.
      if (made_from == t.a) {
        std::memcpy(d, made, static_cast<size_t>(w_) * sizeof(uint32_t));
      } else {
        scale_row(src + t.a * PIC_W, d);
        made = d;
        made_from = t.a;
      }
    } else {
      // Blended at the picture's width first, then scaled across: the same
      // pixels for a fraction of the work.
      const uint32_t* s0 = src + t.a * PIC_W;
      const uint32_t* s1 = src + t.b * PIC_W;
      for (int x = 0; x < PIC_W; ++x) mixed[x] = blend(s0[x], s1[x], t.w);
      scale_row(mixed, d);
    }
  }
}

}  // namespace platform
