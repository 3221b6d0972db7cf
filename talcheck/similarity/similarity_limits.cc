#include "talcheck/similarity/similarity_limits.h"

#include <cstdint>
#include <cstdlib>

namespace tal::talcheck {

namespace {

// numerator / denominator (denominator > 0) to the nearest integer, an exact
// half to the even neighbour. In whole numbers the half is seen exactly; the
// quotient of these small integers never lies so near a half that a real
// division would see it differently.
std::int64_t divide_half_even(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  if (remainder < 0) {  // floor division for a negative limit
    --quotient;
    remainder += denominator;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

SimilarityLimits limits_with_defaults(int gross, int net, int minimum_answers) {
  const SimilarityLimits defaults;
  return {gross == 0 ? defaults.gross : gross, net == 0 ? defaults.net : net,
          minimum_answers == 0 ? defaults.minimum_answers : minimum_answers};
}

int adjusted_gross_limit(int gross, int questions, const PairCounts& counts) {
  if (questions <= 0) return gross;
  const int unequal = std::abs(counts.only_a - counts.only_b);
  return static_cast<int>(divide_half_even(std::int64_t{gross} * (questions - unequal), questions));
}

bool is_reported(const PairCounts& counts, const SimilarityLimits& limits, int questions) {
  if (!meets_net_limits(counts.same, counts.marked_on_both(), limits)) return false;
  const std::int64_t alike = counts.both_blank + counts.same;
  return std::int64_t{100} * alike >= std::int64_t{adjusted_gross_limit(limits.gross, questions, counts)} * questions;
}

float gross_percentage(const PairCounts& counts, int questions) {
  if (questions <= 0) return 0.0f;
  return static_cast<float>(100 * (counts.both_blank + counts.same)) / static_cast<float>(questions);
}

float net_percentage(const PairCounts& counts) {
  if (counts.marked_on_both() <= 0) return 0.0f;
  return static_cast<float>(100 * counts.same) / static_cast<float>(counts.marked_on_both());
}

}  // namespace tal::talcheck
