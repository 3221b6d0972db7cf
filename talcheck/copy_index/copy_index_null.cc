#include "talcheck/copy_index/copy_index_null.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tal::talcheck {

namespace {

// A small generator of its own (splitmix64), so that the pairs drawn are
// the same on every system.
struct PairDraw {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
};

double deviate_of(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands,
                  const PairTables& tables, int a, int b) {
  const ScoreLaw& law = tables.law(tables.entry_of(classes, bands, a, b));
  const CategoryPlanes::Counts c = planes.counts(a, b, bands.of_pair(a, b));
  return std::min(law.z(law.score(c.right, c.matches)), 40.0);
}

double quantile(std::vector<double>& z, double share) {
  const auto at = static_cast<std::size_t>(std::clamp(share * static_cast<double>(z.size()), 0.0,
                                                      static_cast<double>(z.size() - 1)));
  std::nth_element(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(at), z.end());
  return z[at];
}

}  // namespace

NullEstimate deck_null(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands,
                       const PairTables& tables, SliceWorkers workers, double upper) {
  NullEstimate estimate;
  const long long n = planes.cards();
  const long long all = n * (n - 1) / 2;
  if (all < 2) return estimate;
  const bool every = all <= kNullPairs;
  const long long count = every ? all : kNullPairs;
  std::vector<double> z(static_cast<std::size_t>(count));
  if (every) {
    std::vector<long long> first_of_row(static_cast<std::size_t>(n), 0);
    for (long long a = 1; a < n; ++a) first_of_row[static_cast<std::size_t>(a)] = first_of_row[static_cast<std::size_t>(a - 1)] + (n - a);
    parallel_slices(static_cast<int>(n - 1), 8, workers, [&](int first, int last) {
      for (int a = first; a < last; ++a) {
        std::size_t at = static_cast<std::size_t>(first_of_row[static_cast<std::size_t>(a)]);
        for (int b = a + 1; b < n; ++b) z[at++] = deviate_of(planes, classes, bands, tables, a, b);
      }
    });
  } else {
    // Blocks of draws, each from its own seed, so that the pairs do not
    // depend on the number of workers.
    constexpr int kBlock = 4096;
    const int blocks = static_cast<int>((count + kBlock - 1) / kBlock);
    parallel_slices(blocks, 1, workers, [&](int first, int last) {
      for (int block = first; block < last; ++block) {
        PairDraw draw{static_cast<std::uint64_t>(n) * 0x100000001b3ULL + static_cast<std::uint64_t>(block)};
        const long long end = std::min<long long>(count, static_cast<long long>(block + 1) * kBlock);
        for (long long s = static_cast<long long>(block) * kBlock; s < end; ++s) {
          const auto a = static_cast<int>(draw.next() % static_cast<std::uint64_t>(n));
          auto b = static_cast<int>(draw.next() % static_cast<std::uint64_t>(n - 1));
          if (b >= a) ++b;
          z[static_cast<std::size_t>(s)] = deviate_of(planes, classes, bands, tables, std::min(a, b), std::max(a, b));
        }
      }
    });
  }
  estimate.pairs = count;
  const double share = std::max(upper, 100.0 / static_cast<double>(count));
  estimate.centre = quantile(z, 0.5);
  const double high = quantile(z, 1 - share);
  estimate.spread = (high - estimate.centre) / normal_upper_deviate(share);
  if (!std::isfinite(estimate.spread) || estimate.spread <= 0) estimate.spread = 1;
  return estimate;
}

double tail_level(double pairs) { return pairs > 0 ? std::max(1e-5, 500.0 / pairs) : 1.0; }

}  // namespace tal::talcheck
