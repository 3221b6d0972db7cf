/*
 * Finds the card pairs whose number of identical answers is least likely by chance, then adjusts
 * their p values and joins the flagged pairs into clusters. PairTables works out the law of each
 * pair of classes once and CategoryPlanes packs the answers into bits, so that scan_pairs needs
 * only a few word operations and a table lookup for each pair of cards. Its result is sorted by p,
 * the order adjust_and_cluster depends on. direct_pair reaches the same figures for a single pair
 * without the tables.
 */
#include "common/parallel/worker_pool.h"
#include "talcheck/copy_index/copy_index_pairs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <queue>

#include "talcheck/copy_index/copy_index_law.h"
#include "talcheck/copy_index/copy_index_threads.h"

namespace tal::talcheck {

// The laws are symmetric in the two classes, so only g <= h is stored: 3 classes make 3 * 4 / 2 =
// 6 pairs. Each pair has a row of items + 1 values, one for each m from 0. The threads write
// without locks because each pair has its own slot.
PairTables::PairTables(const ClassModel& classes, SliceWorkers workers)
    : classes_(classes.classes), row_(static_cast<std::size_t>(classes.items) + 1) {
  const std::size_t pairs = static_cast<std::size_t>(classes_) * static_cast<std::size_t>(classes_ + 1) / 2;
  expected_.assign(pairs, 0.0);
  sd_.assign(pairs, 0.0);
  upper_.assign(pairs * row_, 0.0);
  parallel_slices(classes_, 1, workers, [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      for (int h = g; h < classes_; ++h) {
        const PairLaw law = pair_law(classes, g, h);
        const std::size_t at = index(g, h);
        expected_[at] = law.expected;
        sd_[at] = law.sd;
        // Despite its name, upper_ holds the p values of pair_law, which for classes with
        // abilities are narrowed mid-p values and not plain upper tails.
        std::copy(law.p.begin(), law.p.end(), upper_.begin() + static_cast<std::ptrdiff_t>(at * row_));
      }
    }
  });
}

// Each code of 0 to 6 is split into three bits, one per plane, and a card's planes lie one after
// another, words_ words each. Code 5 (binary 101) at index 70 sets bit 6 of word 1 in planes 0 and
// 2. A category code above 7 would lose its upper bits here.
CategoryPlanes::CategoryPlanes(const Responses& r)
    : cards_(r.cards), items_(r.items), words_((r.items + 63) / 64), stride_(static_cast<std::size_t>(3 * words_)) {
  bits_.assign(static_cast<std::size_t>(cards_) * stride_, 0);
  for (int n = 0; n < cards_; ++n) {
    std::uint64_t* planes = bits_.data() + static_cast<std::size_t>(n) * stride_;
    for (int i = 0; i < items_; ++i) {
      const int code = r.at(n, i);
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      for (int p = 0; p < 3; ++p) {
        if (code >> p & 1) planes[static_cast<std::size_t>(p * words_ + i / 64)] |= bit;
      }
    }
  }
}

namespace {

// The questions answered alike by two cards: those where no plane differs.
// The bits above the last question agree (all zero), so they are taken off.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
[[gnu::target_clones("popcnt", "default")]]
#endif
int differing(const std::uint64_t* pa, const std::uint64_t* pb, int words) {
  int differ = 0;
  for (int w = 0; w < words; ++w) {
    // The OR makes a question count once however many planes differ: codes 1 and 2 differ in two
    // planes but give a single set bit.
    const std::uint64_t d = (pa[w] ^ pb[w]) | (pa[words + w] ^ pb[words + w]) | (pa[2 * words + w] ^ pb[2 * words + w]);
    differ += std::popcount(d);
  }
  return differ;
}

// Ties in p are broken by the card numbers, so the sorted order does not depend on which thread
// found a pair. Under this order a priority_queue has its largest entry on top, the one to drop
// first.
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

}  // namespace

int CategoryPlanes::matches(int a, int b) const { return items_ - differing(of(a), of(b), words_); }

namespace {

// Per pair of classes, the fewest identical answers whose p is kept: no
// fewer gives a p at or below keep_p (items + 1 where none does). A pair
// below it needs no look at the p values, which are far too many to stay
// near the processor.
std::vector<int> fewest_kept(const PairTables& tables, int items, double keep_p) {
  // The starting value items + 1 is beyond any possible number of matches, so class pairs with no
  // p small enough are turned away by the first comparison in the scan.
  std::vector<int> fewest(tables.class_pairs(), items + 1);
  for (std::size_t pair = 0; pair < fewest.size(); ++pair) {
    const double* upper = tables.upper_of_pair(pair);
    for (int m = 0; m <= items; ++m) {
      if (upper[m] <= keep_p) {
        fewest[pair] = m;
        break;
      }
    }
  }
  return fewest;
}

}  // namespace

// Returns the pairs with p up to keep_p, filled up with the next smallest until there are
// keep_at_least, or until the pairs run out. Cards are compared as a < b, so the last card starts
// no row.
std::vector<CopyPair> scan_pairs(const CategoryPlanes& planes, const ClassModel& classes, const PairTables& tables,
                                 const ScanOptions& options) {
  const int n = planes.cards();
  const int rows = std::max(n - 1, 0);
  // Row a has n - 1 - a partners, so early rows cost far more than late ones; many small slices
  // let the threads share that work more evenly.
  const int grain = std::max(1, rows / (available_processors() * 16));
  const int threads = slice_threads(rows, grain, options.workers);
  const auto keep_at_least = static_cast<std::size_t>(std::max(options.keep_at_least, 0));
  const std::vector<int> fewest = fewest_kept(tables, planes.items(), options.keep_p);
  struct Part {
    std::vector<Kept> small;
    std::priority_queue<Kept> largest_of_smallest;  // the smallest p above keep_p
  };
  std::vector<Part> parts(static_cast<std::size_t>(threads));
  // Every pair once. The pairs with p at or below keep_p are found first;
  // only when they are fewer than keep_at_least is every pair looked at
  // again for the smallest p above it.
  const auto scan = [&](bool smallest_above) {
    parallel_slices_numbered(rows, grain, options.workers, [&](int t, int first, int last) {
      Part& part = parts[static_cast<std::size_t>(t)];
      for (int a = first; a < last; ++a) {
        const int ga = classes.class_of_card[static_cast<std::size_t>(a)];
        const std::uint64_t* pa = planes.of(a);
        for (int b = a + 1; b < n; ++b) {
          const std::size_t pair = tables.pair_of(ga, classes.class_of_card[static_cast<std::size_t>(b)]);
          const int m = planes.items() - differing(pa, planes.of(b), planes.words());
          if (!smallest_above) {
            if (m >= fewest[pair] && tables.upper_of_pair(pair)[m] <= options.keep_p) {
              part.small.push_back({tables.upper_of_pair(pair)[m], a, b});
            }
            continue;
          }
          const double p = tables.upper_of_pair(pair)[m];
          // These pairs are already in part.small from the first scan, and taking them again would
          // list them twice.
          if (p <= options.keep_p) continue;
          const Kept k{p, a, b};
          // Every part keeps up to the full keep_at_least, since all the smallest values may fall
          // to one thread. The second scan runs only when keep_at_least is above the number found,
          // hence above 0, so top() is not called on an empty queue.
          if (part.largest_of_smallest.size() < keep_at_least) {
            part.largest_of_smallest.push(k);
          } else if (k < part.largest_of_smallest.top()) {
            part.largest_of_smallest.pop();
            part.largest_of_smallest.push(k);
          }
        }
      }
    });
  };
  scan(false);
  std::size_t found = 0;
  for (const Part& part : parts) found += part.small.size();
  if (found < keep_at_least) scan(true);
  std::vector<Kept> small;
  std::vector<Kept> others;
  for (Part& part : parts) {
    small.insert(small.end(), part.small.begin(), part.small.end());
    while (!part.largest_of_smallest.empty()) {
      others.push_back(part.largest_of_smallest.top());
      part.largest_of_smallest.pop();
    }
  }
  std::sort(small.begin(), small.end());
  std::sort(others.begin(), others.end());
  // Everything in others has p above keep_p, so appending it in order leaves small sorted.
  for (std::size_t i = 0; small.size() < keep_at_least && i < others.size(); ++i) small.push_back(others[i]);
  std::vector<CopyPair> pairs;
  pairs.reserve(small.size());
  for (const Kept& k : small) {
    const int ga = classes.class_of_card[static_cast<std::size_t>(k.a)];
    const int gb = classes.class_of_card[static_cast<std::size_t>(k.b)];
    CopyPair pair{.a = k.a, .b = k.b, .matches = planes.matches(k.a, k.b)};
    pair.expected = tables.expected(ga, gb);
    pair.sd = tables.sd(ga, gb);
    pair.z = pair.sd > 0 ? (pair.matches - pair.expected) / pair.sd : 0.0;
    pair.p = k.p;
    pairs.push_back(pair);
  }
  return pairs;
}

// Compares the codes one by one and computes the law afresh on each call, which suits single
// pairs; for a whole deck the tables avoid that repeated work.
CopyPair direct_pair(const Responses& r, const ClassModel& classes, int a, int b) {
  CopyPair pair{.a = a, .b = b};
  for (int i = 0; i < r.items; ++i) pair.matches += r.at(a, i) == r.at(b, i);
  const PairLaw law = pair_law(classes, classes.class_of_card[static_cast<std::size_t>(a)],
                               classes.class_of_card[static_cast<std::size_t>(b)]);
  pair.expected = law.expected;
  pair.sd = law.sd;
  pair.z = law.sd > 0 ? (pair.matches - law.expected) / law.sd : 0.0;
  pair.p = law.p[static_cast<std::size_t>(pair.matches)];
  return pair;
}

namespace {

int root_of(std::vector<int>& parent, int x) {
  while (parent[static_cast<std::size_t>(x)] != x) {
    // Pointing x at its grandparent on the way up shortens the path for later lookups.
    parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
    x = parent[static_cast<std::size_t>(x)];
  }
  return x;
}

}  // namespace

// The pairs must come sorted by rising p and be the smallest of all those compared, because r + 1
// serves as the rank among all of them. compared is the number of comparisons made, not the size
// of the list.
std::vector<std::vector<int>> adjust_and_cluster(std::vector<CopyPair>& pairs, double compared, double family_level) {
  double running = 1;
  for (std::size_t r = pairs.size(); r-- > 0;) {
    CopyPair& pair = pairs[r];
    pair.p_bonferroni = std::min(1.0, pair.p * compared);
    // Going from the largest p down, the running minimum keeps q from falling as p rises. With
    // 1,000 compared and p of 1e-5, 4e-5 and 5e-5, the scaled values are 0.01, 0.02 and 0.0167, so
    // the second pair's q becomes 0.0167.
    running = std::min(running, std::min(1.0, pair.p * compared / static_cast<double>(r + 1)));
    pair.q = running;
  }
  // Union-find over the flagged pairs' cards, in the order of their p.
  std::vector<int> cards;
  for (const CopyPair& pair : pairs) {
    if (pair.p_bonferroni > family_level) continue;
    cards.push_back(pair.a);
    cards.push_back(pair.b);
  }
  std::sort(cards.begin(), cards.end());
  cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
  const auto slot = [&](int card) {
    return static_cast<int>(std::lower_bound(cards.begin(), cards.end(), card) - cards.begin());
  };
  std::vector<int> parent(cards.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (const CopyPair& pair : pairs) {
    if (pair.p_bonferroni > family_level) continue;
    // Clusters join through shared cards: flagged pairs 3-7 and 7-9 put 3, 7 and 9 together even
    // if 3-9 was not flagged.
    parent[static_cast<std::size_t>(root_of(parent, slot(pair.a)))] = root_of(parent, slot(pair.b));
  }
  std::vector<int> number(cards.size(), 0);
  std::vector<std::vector<int>> clusters;
  for (CopyPair& pair : pairs) {
    if (pair.p_bonferroni > family_level) continue;
    const int root = root_of(parent, slot(pair.a));
    // 0 means the root has no number yet. Numbers start at 1 in the order of the pairs, so cluster
    // 1 holds the flagged pair with the smallest p, and cluster c is stored at clusters[c - 1].
    if (number[static_cast<std::size_t>(root)] == 0) {
      clusters.emplace_back();
      number[static_cast<std::size_t>(root)] = static_cast<int>(clusters.size());
    }
    pair.cluster = number[static_cast<std::size_t>(root)];
  }
  // Each card here comes from a flagged pair, so its root was numbered above and the index is at
  // least 0. Walking the sorted cards leaves each cluster in ascending order.
  for (std::size_t s = 0; s < cards.size(); ++s) {
    clusters[static_cast<std::size_t>(number[static_cast<std::size_t>(root_of(parent, static_cast<int>(s)))] - 1)]
        .push_back(cards[s]);
  }
  return clusters;
}

}  // namespace tal::talcheck
