/*
 * Words a pair loop's progress, taking 0 for fewer than two cards, where the divisor would not be
 * positive.
 */
#include "talcheck/pair_progress.h"

#include "common/text/picture.h"

namespace tal::talcheck {

std::string pair_progress(int card_a, int card_count) {
  const float share = card_count > 1 ? static_cast<float>(card_a) / static_cast<float>(card_count - 1) : 0.0f;
  const float percent = share * 100.0f;
  return picture("###.#!", {percent, "%"});
}

}  // namespace tal::talcheck
