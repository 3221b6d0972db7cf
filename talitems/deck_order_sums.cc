#include "talitems/deck_order_sums.h"

#include <algorithm>
#include <array>

#include "common/parallel/vector_forms.h"

namespace tal::talitems {

namespace {

// The sums of items first .. first + count - 1 (count at most a block).
TAL_WIDE_VECTOR_FORMS
void sum_block(const char* row, const std::vector<float>& scores, std::size_t count, ResultSums* out) {
  constexpr std::size_t kItemBlock = kSummedItems;
  std::array<float, kItemBlock> right_sum{}, blank_sum{}, wrong_sum{};
  std::array<int, kItemBlock> right{}, blank{}, wrong{};
  for (std::size_t card = 0; card < scores.size(); ++card, row += kItemBlock) {
    const float score = scores[card];
    for (std::size_t i = 0; i < count; ++i) {
      // A score times 1 or 0 is the score or 0 exactly, and adding 0
      // leaves a sum as it was: every item takes the card without a branch.
      const int is_right = row[i] == '2', is_blank = row[i] == '1', is_wrong = row[i] == '0';
      right_sum[i] += score * static_cast<float>(is_right);
      blank_sum[i] += score * static_cast<float>(is_blank);
      wrong_sum[i] += score * static_cast<float>(is_wrong);
      right[i] += is_right;
      blank[i] += is_blank;
      wrong[i] += is_wrong;
    }
  }
  // The counts of a deck of up to 100,000 cards are exact as singles.
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = ResultSums{.wrong_sum = wrong_sum[i], .blank_sum = blank_sum[i], .right_sum = right_sum[i],
                        .wrong = static_cast<float>(wrong[i]), .blank = static_cast<float>(blank[i]),
                        .right = static_cast<float>(right[i])};
  }
}

}  // namespace

std::vector<ResultSums> deck_order_sums(const char* codes, std::size_t items, const std::vector<float>& scores,
                                        WorkerPool& pool) {
  std::vector<ResultSums> sums(items);
  const std::size_t blocks = (items + kSummedItems - 1) / kSummedItems;
  pool.for_each(static_cast<std::int64_t>(blocks), [&](std::int64_t block, int) {
    const auto b = static_cast<std::size_t>(block);
    const std::size_t first = b * kSummedItems;
    sum_block(codes + summed_codes_at(b, 0, scores.size()), scores, std::min(kSummedItems, items - first),
              sums.data() + first);
  });
  return sums;
}

}  // namespace tal::talitems
