#include "talcheck/copy_index/copy_index_scan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

#include "common/parallel/worker_pool.h"
#include "talcheck/copy_index/copy_index_sweep.h"
#include "talcheck/copy_index/copy_index_threads.h"

namespace tal::talcheck {

namespace {

// A pair kept by its order key: its p, or minus its deviate where only
// the order matters (both rise as the evidence weakens).
struct Kept {
  double p;
  int a;
  int b;
  bool operator<(const Kept& o) const {
    if (p != o.p) return p < o.p;
    if (a != o.a) return a < o.a;
    return b < o.b;
  }
};

// Only the smallest `most` of the kept stay, in no particular order.
void keep_smallest(std::vector<Kept>& kept, std::size_t most) {
  if (kept.size() > most) {
    std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(most), kept.end());
    kept.resize(most);
  }
}

}  // namespace

namespace {

// The pass over every pair: the counts of pairs reaching each spread's
// keep and tail deviates (a pair counted at k reached steps 0 .. k - 1),
// and the pairs that reach the base's keep deviate, as many as are kept
// at most, by their deviate.
struct Part {
  std::array<long long, kSpreadSteps + 1> keep{};
  std::array<long long, kSpreadSteps + 1> tail{};
  std::vector<Kept> small;  // p stands for minus the deviate: smallest first
  std::priority_queue<Kept> largest_of_smallest;  // the smallest p above keep_p
};

int steps_reached(const int* reach, int score) {
  int j = 0;
  while (j < kSpreadSteps && score >= reach[j]) ++j;
  return j;
}

// The first spread step whose count of pairs reaching its level is within
// what chance gives at `level`, two of its standard deviations (Poisson)
// allowed so that the choice does not follow the count's noise (the last
// step where none is).
int step_at_chance(const std::array<long long, kSpreadSteps + 1>& counted, double level, double pairs) {
  long long above = 0;
  std::array<long long, kSpreadSteps> reaching{};
  for (int j = kSpreadSteps; j >= 1; --j) {
    above += counted[static_cast<std::size_t>(j)];
    reaching[static_cast<std::size_t>(j - 1)] = above;
  }
  const double chance = level * pairs;
  for (int j = 0; j < kSpreadSteps; ++j) {
    if (static_cast<double>(reaching[static_cast<std::size_t>(j)]) <= chance + 2 * std::sqrt(chance)) return j;
  }
  return kSpreadSteps - 1;
}

// The spread step the deck's tail chooses. Each level the pass counted at
// gives the narrowest spread that keeps its count at chance (the keep
// level only where chance gives 5 pairs or more); the widest of them is
// taken. Where the deeper level needs a wider spread than the shallower
// one and both count 50 pairs or more, the tail grows heavier with depth,
// and the spread is carried on in a line through the two to the deviate
// of the family-wise level, where flags are raised.
int chosen_step(const PassLevels& levels, const std::array<long long, kSpreadSteps + 1>& keep,
                const std::array<long long, kSpreadSteps + 1>& tail, double pairs) {
  if (!levels.widen || pairs <= 0) return 0;
  const int at_tail = step_at_chance(tail, levels.tail_level, pairs);
  const int at_keep = levels.keep_p * pairs >= 5 ? step_at_chance(keep, levels.keep_p, pairs) : 0;
  int step = std::max(at_tail, at_keep);
  constexpr double kEnoughPairs = 50;
  const bool tail_deeper = levels.tail_level < levels.keep_p;
  const double deep_level = tail_deeper ? levels.tail_level : levels.keep_p;
  const double shallow_level = tail_deeper ? levels.keep_p : levels.tail_level;
  const int deep = tail_deeper ? at_tail : at_keep;
  const int shallow = tail_deeper ? at_keep : at_tail;
  const double family = levels.family_level / pairs;
  if (deep > shallow && deep_level * pairs >= kEnoughPairs && family < deep_level) {
    const double z_deep = normal_upper_deviate(deep_level);
    const double z_shallow = normal_upper_deviate(shallow_level);
    const double z_family = normal_upper_deviate(family);
    const double carried = deep + (deep - shallow) * (z_family - z_deep) / (z_deep - z_shallow);
    step = std::max(step, static_cast<int>(std::ceil(carried - 1e-9)));
  }
  return std::min(step, kSpreadSteps - 1);
}

}  // namespace

ScannedPairs scan_pairs(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands,
                        const PairTables& tables, const ScanOptions& options) {
  const int n = planes.cards();
  const int rows = std::max(n - 1, 0);
  const int grain = std::max(1, rows / (available_processors() * 16));
  const int threads = slice_threads(rows, grain, options.workers);
  const auto keep_at_least = static_cast<std::size_t>(std::max(options.keep_at_least, 0));
  const auto keep_at_most = std::max(static_cast<std::size_t>(std::max(options.keep_at_most, 0)), keep_at_least);
  const PassLevels& levels = tables.levels();
  std::vector<Part> parts(static_cast<std::size_t>(threads));
  // Every pair once: counted against every spread, and kept where it
  // reaches the narrowest spread's level, so that the spread the far tail
  // chooses needs no second look.
  const PairSweep sweep(planes, classes, bands, options.wide_counting);
  // The tail's deviates lie farther out than the keep level's.
  sweep.each_pair(tables, tables.lowest_kept_data(), grain, options.workers,
                  [&](int t, int a, int b, std::size_t entry, int score) {
    Part& part = parts[static_cast<std::size_t>(t)];
    ++part.keep[static_cast<std::size_t>(steps_reached(tables.keep_reach(entry), score))];
    ++part.tail[static_cast<std::size_t>(steps_reached(tables.tail_reach(entry), score))];
    part.small.push_back({-tables.law(entry).z(score), a, b});
    if (part.small.size() >= 2 * keep_at_most + 1024) keep_smallest(part.small, keep_at_most);
  });
  std::array<long long, kSpreadSteps + 1> keep{};
  std::array<long long, kSpreadSteps + 1> tail{};
  for (const Part& part : parts) {
    for (std::size_t j = 0; j <= kSpreadSteps; ++j) {
      keep[j] += part.keep[j];
      tail[j] += part.tail[j];
    }
  }
  const double pairs = static_cast<double>(n) * static_cast<double>(n - 1) / 2;
  const int step = chosen_step(levels, keep, tail, pairs);
  ScannedPairs scanned;
  scanned.null = {levels.base.centre, levels.spread(step)};
  for (int j = step + 1; j <= kSpreadSteps; ++j) scanned.at_keep_p += keep[static_cast<std::size_t>(j)];
  // The kept pairs at the chosen spread: those whose deviate reaches it.
  const double keep_deviate = scanned.null.centre + scanned.null.spread * normal_upper_deviate(levels.keep_p);
  std::vector<Kept> small;
  for (Part& part : parts) {
    for (const Kept& k : part.small) {
      if (-k.p >= keep_deviate) small.push_back(k);
    }
    keep_smallest(small, keep_at_most);
    part.small = {};
  }
  std::sort(small.begin(), small.end());
  if (small.size() < keep_at_least) {
    // Too few: every pair again for the smallest p above the level.
    const std::vector<int> every(tables.entries(), 0);
    sweep.each_pair(tables, every.data(), grain, options.workers,
                    [&](int t, int a, int b, std::size_t entry, int score) {
      const double z = tables.law(entry).z(score);
      if (z >= keep_deviate) return;
      Part& part = parts[static_cast<std::size_t>(t)];
      const Kept k{-z, a, b};
      if (part.largest_of_smallest.size() < keep_at_least) {
        part.largest_of_smallest.push(k);
      } else if (k < part.largest_of_smallest.top()) {
        part.largest_of_smallest.pop();
        part.largest_of_smallest.push(k);
      }
    });
    std::vector<Kept> others;
    for (Part& part : parts) {
      while (!part.largest_of_smallest.empty()) {
        others.push_back(part.largest_of_smallest.top());
        part.largest_of_smallest.pop();
      }
    }
    std::sort(others.begin(), others.end());
    for (std::size_t i = 0; small.size() < keep_at_least && i < others.size(); ++i) small.push_back(others[i]);
  }
  scanned.pairs.reserve(small.size());
  for (const Kept& k : small) {
    scanned.pairs.push_back(
        pair_of(planes, bands, tables.law(tables.entry_of(classes, bands, k.a, k.b)), scanned.null, k.a, k.b));
  }
  return scanned;
}

}  // namespace tal::talcheck
