#include "common/contest/ordering_sort.h"

namespace tal {

std::vector<int> ordering_gaps(int n) {
  std::vector<int> gaps;
  // The gap is halved in a single-precision real, rounding up by half each
  // time; the sequence ends when the gap would round to 1 a second time.
  float d = static_cast<float>(n);
  for (;;) {
    d = d / 2.0f + 0.5f;
    if (static_cast<int>(d + 0.5f) == 1) break;
    gaps.push_back(static_cast<int>(d));
  }
  return gaps;
}

}  // namespace tal
