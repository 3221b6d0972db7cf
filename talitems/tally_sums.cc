#include "talitems/tally_sums.h"

#include <algorithm>
#include <utility>

#include "common/contest/card_scoring.h"

namespace tal::talitems {

GroupCuts group_cuts(const MarkTally& tally) {
  const auto n = static_cast<std::int64_t>(tally.cards());
  const std::int64_t size = (27 * n + 50) / 100;  // round(0.27 N), halves up
  GroupCuts cuts;
  if (size == 0) return cuts;
  std::vector<std::pair<std::int64_t, int>> totals;  // each total with its cards
  for (const TallyRun& run : tally.runs()) totals.emplace_back(run.points, run.cards);
  std::sort(totals.begin(), totals.end());
  // The size-th total from below and from above.
  const auto nth = [&totals](std::int64_t rank) {
    std::int64_t seen = 0;
    for (const auto& [total, cards] : totals) {
      seen += cards;
      if (seen >= rank) return total;
    }
    return totals.back().first;
  };
  cuts.any = true;
  cuts.lower = nth(size);
  cuts.upper = nth(n - size + 1);
  return cuts;
}

namespace {

// One item's sums over the runs. The sums are whole numbers, so the items
// can be summed in any order, each on its own.
ItemSums item_sums(const MarkTally& tally, const GroupCuts& cuts, std::size_t i) {
  ItemSums item;
  const bool weighted = tally.weights()[i] > 0;
  for (std::size_t r = 0; r < tally.runs().size(); ++r) {
    const TallyRun& run = tally.runs()[r];
    const std::int64_t t = run.points;
    const bool upper = cuts.any && t >= cuts.upper;
    const bool lower = cuts.any && t <= cuts.lower;
    for (int kind = 0; kind < kMarkKinds; ++kind) {
      const int count = tally.count(r, i, kind);
      if (count == 0) continue;
      KindSums& k = item.kinds[static_cast<std::size_t>(kind)];
      k.count += count;
      k.upper += upper ? count : 0;
      k.lower += lower ? count : 0;
      k.high += run.high ? count : 0;
      k.low += run.high ? 0 : count;
      k.totals += t * count;
      const std::int64_t x = tally.points(i, kind);
      item.x += x * count;
      item.xx += x * x * count;
      item.xt += x * t * count;
      if (weighted && tally.right(i, kind)) {
        item.right += count;
        item.upper_right += upper ? count : 0;
        item.lower_right += lower ? count : 0;
      }
    }
  }
  return item;
}

}  // namespace

TallySums tally_sums(const MarkTally& tally, WorkerPool& pool) {
  const GroupCuts cuts = group_cuts(tally);
  TallySums s;
  s.cards = tally.cards();
  for (const TallyRun& run : tally.runs()) {
    const std::int64_t t = run.points;
    s.t += t * run.cards;
    s.tt += t * t * run.cards;
    s.upper_size += cuts.any && t >= cuts.upper ? run.cards : 0;
    s.lower_size += cuts.any && t <= cuts.lower ? run.cards : 0;
  }
  s.items.resize(tally.items());
  pool.for_each(static_cast<std::int64_t>(tally.items()), [&](std::int64_t i, int) {
    s.items[static_cast<std::size_t>(i)] = item_sums(tally, cuts, static_cast<std::size_t>(i));
  });
  return s;
}

TallySums tally_sums(const MarkTally& tally) {
  WorkerPool one(1);
  return tally_sums(tally, one);
}

double comoment(std::int64_t n, std::int64_t sum_ab, std::int64_t sum_a, std::int64_t sum_b) {
  // The largest product, N times the sum of the squared totals, stays below
  // 10^18 for 100,000 cards of 100 items of any weight a card can give, so
  // 64-bit whole numbers hold both products and the difference is exact
  // before it becomes a real.
  return static_cast<double>(n * sum_ab - sum_a * sum_b);
}

int weighted_items(const MarkTally& tally) {
  return static_cast<int>(std::count_if(tally.weights().begin(), tally.weights().end(), [](int w) { return w > 0; }));
}

double summed_item_variances(const MarkTally& tally, const TallySums& sums) {
  double variances = 0.0;
  for (std::size_t i = 0; i < tally.items(); ++i) {
    if (tally.weights()[i] <= 0) continue;
    const ItemSums& item = sums.items[i];
    variances += comoment(sums.cards, item.xx, item.x, item.x);
  }
  return variances;
}

double percent_per_point(const MarkTally& tally) {
  std::int64_t total_weight = 0;
  for (int w : tally.weights()) total_weight += std::max(w, 0);
  return total_weight > 0 ? 100.0 / static_cast<double>(kRightPoints * total_weight) : 0.0;
}

}  // namespace tal::talitems
