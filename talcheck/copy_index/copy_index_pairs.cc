#include "talcheck/copy_index/copy_index_pairs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "common/parallel/worker_pool.h"
#include "talcheck/copy_index/copy_index_threads.h"

namespace tal::talcheck {

ReachBands reach_bands(const Responses& r) {
  ReachBands bands;
  const int width = std::max(1, (r.items + 9) / 10);
  std::vector<int> length_of_card;
  for (int n = 0; n < r.cards; ++n) {
    const int reached = r.reached[static_cast<std::size_t>(n)];
    length_of_card.push_back(reached >= r.items ? r.items : reached / width * width);
  }
  bands.questions = length_of_card;
  bands.questions.push_back(r.items);
  std::sort(bands.questions.begin(), bands.questions.end());
  bands.questions.erase(std::unique(bands.questions.begin(), bands.questions.end()), bands.questions.end());
  for (int length : length_of_card) {
    bands.band_of_card.push_back(static_cast<int>(
        std::lower_bound(bands.questions.begin(), bands.questions.end(), length) - bands.questions.begin()));
  }
  return bands;
}

PairTables::PairTables(const ClassModel& classes, const ReachBands& bands, SliceWorkers workers)
    : classes_(classes.classes), bands_(bands.questions.size()), workers_(workers) {
  const std::size_t pairs = static_cast<std::size_t>(classes_) * static_cast<std::size_t>(classes_ + 1) / 2;
  laws_.resize(pairs * bands_);
  parallel_slices(classes_, 1, workers, [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      for (int h = g; h < classes_; ++h) {
        std::vector<ScoreLaw> laws = score_laws(classes, g, h, bands.questions);
        std::move(laws.begin(), laws.end(), laws_.begin() + static_cast<std::ptrdiff_t>(index(g, h) * bands_));
      }
    }
  });
  for (const ScoreLaw& law : laws_) halves_.push_back(law.halves);
  for (int g = 0; g < classes_; ++g) {
    for (int h = 0; h < classes_; ++h) class_pair_.push_back(static_cast<int>(index(g, h)));
  }
  set_levels({});
}

namespace {

// The lowest score of the law whose deviate reaches each of kSpreadSteps
// rising deviates (past the top where none does): the first by bisection,
// then a walk up the scores, each deviate worked out once.
void reach_run(const ScoreLaw& law, const double* wanted, int* reach) {
  const int top = static_cast<int>(law.mid.size());
  int low = 0;
  int high = top;
  while (low < high) {
    const int at = (low + high) / 2;
    if (law.z(at) >= wanted[0]) high = at;
    else low = at + 1;
  }
  double z = low < top ? law.z(low) : INFINITY;
  for (int j = 0; j < kSpreadSteps; ++j) {
    while (low < top && z < wanted[j]) z = ++low < top ? law.z(low) : INFINITY;
    reach[j] = low;
  }
}

}  // namespace

void PairTables::set_levels(const PassLevels& levels) {
  levels_ = levels;
  reach_.assign(laws_.size() * 2 * kSpreadSteps, 0);
  // The deviates each entry's scores must reach: keep_p's for every
  // spread, then the tail level's, each run rising with the spread.
  std::array<double, 2 * kSpreadSteps> wanted{};
  const double keep = normal_upper_deviate(levels.keep_p);
  const double tail = normal_upper_deviate(levels.tail_level);
  for (int j = 0; j < kSpreadSteps; ++j) {
    wanted[static_cast<std::size_t>(j)] = levels.base.centre + levels.spread(j) * keep;
    wanted[static_cast<std::size_t>(kSpreadSteps + j)] = levels.base.centre + levels.spread(j) * tail;
  }
  parallel_slices(static_cast<int>(laws_.size()), 64, workers_, [&](int first, int last) {
    for (int e = first; e < last; ++e) {
      const ScoreLaw& law = laws_[static_cast<std::size_t>(e)];
      int* reach = reach_.data() + static_cast<std::size_t>(e) * 2 * kSpreadSteps;
      for (std::size_t run = 0; run < 2; ++run) {
        reach_run(law, wanted.data() + run * kSpreadSteps, reach + run * kSpreadSteps);
      }
    }
  });
  lowest_kept_.resize(laws_.size());
  for (std::size_t e = 0; e < laws_.size(); ++e) lowest_kept_[e] = reach_[e * 2 * kSpreadSteps];
}

CategoryPlanes::CategoryPlanes(const Responses& r, const ReachBands& bands, SliceWorkers workers)
    : cards_(r.cards), items_(r.items), words_((r.items + 63) / 64), stride_(static_cast<std::size_t>(4 * words_)) {
  bits_.assign(static_cast<std::size_t>(cards_) * stride_, 0);
  parallel_slices(cards_, 512, workers, [&](int first, int last) {
    for (int n = first; n < last; ++n) {
      std::uint64_t* planes = bits_.data() + static_cast<std::size_t>(n) * stride_;
      const std::uint8_t* codes = r.codes.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(items_);
      for (int w = 0; w < words_; ++w) {
        std::uint64_t plane[4] = {0, 0, 0, 0};
        const int end = std::min(items_, 64 * (w + 1));
        for (int i = 64 * w; i < end; ++i) {
          const std::uint64_t code = codes[i];
          const int bit = i % 64;
          plane[0] |= (code & 1) << bit;
          plane[1] |= (code >> 1 & 1) << bit;
          plane[2] |= (code >> 2 & 1) << bit;
          plane[3] |= static_cast<std::uint64_t>(code == r.key[static_cast<std::size_t>(i)]) << bit;
        }
        for (int p = 0; p < 4; ++p) planes[static_cast<std::size_t>(p * words_ + w)] = plane[p];
      }
    }
  });
  masks_.assign(bands.questions.size() * static_cast<std::size_t>(words_), 0);
  for (std::size_t d = 0; d < bands.questions.size(); ++d) {
    for (int i = 0; i < bands.questions[d]; ++i) {
      masks_[d * static_cast<std::size_t>(words_) + static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (i % 64);
    }
  }
}

namespace {

// The questions of the mask two cards answered alike (no plane differs),
// and of those the ones the first card answered right.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
[[gnu::target_clones("popcnt", "default")]]
#endif
CategoryPlanes::Counts alike(const std::uint64_t* pa, const std::uint64_t* pb, const std::uint64_t* mask, int words) {
  CategoryPlanes::Counts counts;
  for (int w = 0; w < words; ++w) {
    const std::uint64_t differ =
        (pa[w] ^ pb[w]) | (pa[words + w] ^ pb[words + w]) | (pa[2 * words + w] ^ pb[2 * words + w]);
    const std::uint64_t same = ~differ & mask[w];
    counts.matches += std::popcount(same);
    counts.right += std::popcount(same & pa[3 * words + w]);
  }
  return counts;
}

}  // namespace

CategoryPlanes::Counts CategoryPlanes::counts(int a, int b, int band) const {
  return alike(of(a), of(b), mask(band), words_);
}

// A pair's law, score and p from its counts.
void with_law(CopyPair& pair, const ScoreLaw& law, const DeckNull& null) {
  pair.expected = law.expected_matches;
  pair.sd = law.sd_matches;
  pair.weight = law.halves / 2.0;
  const int score = law.score(pair.right, pair.matches);
  pair.score = score / 2.0;
  pair.score_expected = law.expected / 2;
  pair.score_sd = law.narrowed_sd / 2;
  pair.p = law.p(score, null);
  pair.z = pair.p <= 0 ? INFINITY : normal_upper_deviate(pair.p);
}

CopyPair pair_of(const CategoryPlanes& planes, const ReachBands& bands, const ScoreLaw& law, const DeckNull& null,
                 int a, int b) {
  const CategoryPlanes::Counts counts = planes.counts(a, b, bands.of_pair(a, b));
  CopyPair pair{.a = a, .b = b, .questions = law.questions, .matches = counts.matches, .right = counts.right};
  with_law(pair, law, null);
  return pair;
}

CopyPair direct_pair(const Responses& r, const ClassModel& classes, const ReachBands& bands, int a, int b,
                     const DeckNull& null) {
  const int questions = bands.questions[static_cast<std::size_t>(bands.of_pair(a, b))];
  const ScoreLaw law = score_laws(classes, classes.class_of_card[static_cast<std::size_t>(a)],
                                  classes.class_of_card[static_cast<std::size_t>(b)], {questions})
                           .front();
  CopyPair pair{.a = a, .b = b, .questions = questions};
  for (int i = 0; i < questions; ++i) {
    if (r.at(a, i) != r.at(b, i)) continue;
    ++pair.matches;
    pair.right += r.at(a, i) == r.key[static_cast<std::size_t>(i)];
  }
  with_law(pair, law, null);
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
