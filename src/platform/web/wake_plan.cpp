#include "platform/web/wake_plan.h"

namespace platform {

void WakePlan::picture_made(uint64_t tick) {
  if (tick <= last_picture_) return;  // the same picture's tick again
  uint64_t gap = tick - last_picture_;
  last_picture_ = tick;
  // Whole frames later: a frame was skipped and the pace holds.
  if (picture_gap_ != 0 && gap % picture_gap_ == 0 && gap <= MAX_PICTURE_GAP) return;
  picture_gap_ = gap >= MIN_PICTURE_GAP && gap <= MAX_PICTURE_GAP ? gap : 0;
}

uint64_t WakePlan::next_wake(uint64_t last_run) const {
  uint64_t limit = last_run + MAX_BATCH;
  if (picture_gap_ == 0) return limit;
  // The next picture expected after last_run (one that did not come is
  // skipped over at the same pace).
  uint64_t picture = last_picture_ + picture_gap_;
  if (picture <= last_run) picture += (last_run - picture) / picture_gap_ * picture_gap_ + picture_gap_;
  if (picture <= limit) return picture;
  // Evenly towards it: as few wakes as the batch limit allows.
  uint64_t gap = picture - last_run;
  uint64_t wakes = (gap + MAX_BATCH - 1) / MAX_BATCH;
  return last_run + (gap + wakes - 1) / wakes;
}

}  // namespace platform
