#include "talcheck/copy_index/copy_index_pairs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <queue>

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
    : classes_(classes.classes), bands_(bands.questions.size()) {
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
  set_null({}, 0.001);
}

void PairTables::set_null(const DeckNull& null, double keep_p) {
  null_ = null;
  lowest_kept_.assign(laws_.size(), 0);
  for (std::size_t e = 0; e < laws_.size(); ++e) {
    const ScoreLaw& law = laws_[e];
    // p falls as the score rises: the lowest kept score by bisection.
    int low = 0;
    int high = static_cast<int>(law.mid.size());  // past the top: none kept
    while (low < high) {
      const int at = (low + high) / 2;
      if (law.p(at, null) <= keep_p) high = at;
      else low = at + 1;
    }
    lowest_kept_[e] = low;
  }
}

CategoryPlanes::CategoryPlanes(const Responses& r, const ReachBands& bands)
    : cards_(r.cards), items_(r.items), words_((r.items + 63) / 64), stride_(static_cast<std::size_t>(4 * words_)) {
  bits_.assign(static_cast<std::size_t>(cards_) * stride_, 0);
  for (int n = 0; n < cards_; ++n) {
    std::uint64_t* planes = bits_.data() + static_cast<std::size_t>(n) * stride_;
    for (int i = 0; i < items_; ++i) {
      const int code = r.at(n, i);
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      for (int p = 0; p < 3; ++p) {
        if (code >> p & 1) planes[static_cast<std::size_t>(p * words_ + i / 64)] |= bit;
      }
      if (code == r.key[static_cast<std::size_t>(i)]) planes[static_cast<std::size_t>(3 * words_ + i / 64)] |= bit;
    }
  }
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

// The smallest `most` of the kept, sorted.
void keep_smallest(std::vector<Kept>& kept, std::size_t most) {
  if (kept.size() > most) {
    std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(most), kept.end());
    kept.resize(most);
  }
}

}  // namespace

CategoryPlanes::Counts CategoryPlanes::counts(int a, int b, int band) const {
  return alike(of(a), of(b), mask(band), words_);
}

namespace {

// The row's loop with the counting inlined, in a form for processors with
// a population count instruction and one for those without.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
[[gnu::target_clones("popcnt", "default")]]
#endif
void score_row(const std::uint64_t* bits, std::size_t stride, const std::uint64_t* masks, int words, const int* class_of,
               const int* band_of, const int* class_pair, const int* halves, int bands, int a, int n, int* entries,
               int* scores) {
  const std::uint64_t* pa = bits + static_cast<std::size_t>(a) * stride;
  const int da = band_of[a];
  for (int b = a + 1; b < n; ++b) {
    const int band = std::min(da, band_of[b]);
    const int entry = class_pair[class_of[b]] * bands + band;
    const std::uint64_t* pb = bits + static_cast<std::size_t>(b) * stride;
    const std::uint64_t* mask = masks + static_cast<std::size_t>(band * words);
    int matches = 0;
    int right = 0;
    for (int w = 0; w < words; ++w) {
      const std::uint64_t differ =
          (pa[w] ^ pb[w]) | (pa[words + w] ^ pb[words + w]) | (pa[2 * words + w] ^ pb[2 * words + w]);
      const std::uint64_t same = ~differ & mask[w];
      matches += __builtin_popcountll(same);
      right += __builtin_popcountll(same & pa[3 * words + w]);
    }
    entries[b - a - 1] = entry;
    scores[b - a - 1] = 2 * right + halves[entry] * (matches - right);
  }
}

}  // namespace

void row_scores(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands,
                const PairTables& tables, int a, std::vector<int>& entries, std::vector<int>& scores) {
  const int n = planes.cards();
  const auto need = static_cast<std::size_t>(std::max(n - a - 1, 0));
  if (entries.size() < need) entries.resize(need);
  if (scores.size() < need) scores.resize(need);
  if (need == 0) return;
  score_row(planes.of(0), static_cast<std::size_t>(4 * planes.words()), planes.mask(0), planes.words(),
            classes.class_of_card.data(), bands.band_of_card.data(),
            tables.class_pair_row(classes.class_of_card[static_cast<std::size_t>(a)]), tables.halves_data(),
            static_cast<int>(tables.bands()), a, n, entries.data(), scores.data());
}

namespace {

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
  const int band = std::min(bands.band_of_card[static_cast<std::size_t>(a)], bands.band_of_card[static_cast<std::size_t>(b)]);
  const CategoryPlanes::Counts counts = planes.counts(a, b, band);
  CopyPair pair{.a = a, .b = b, .questions = law.questions, .matches = counts.matches, .right = counts.right};
  with_law(pair, law, null);
  return pair;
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
  const DeckNull& null = tables.null();
  struct Part {
    std::vector<Kept> small;
    long long at_keep_p = 0;
    std::priority_queue<Kept> largest_of_smallest;  // the smallest p above keep_p
  };
  std::vector<Part> parts(static_cast<std::size_t>(threads));
  // Every pair once. The pairs with p at or below keep_p are counted and
  // the smallest kept first; only when they are fewer than keep_at_least
  // is every pair looked at again for the smallest p above it.
  const auto scan = [&](bool smallest_above) {
    each_pair_score(planes, classes, bands, tables, grain, options.workers,
                    [&](int t, int a, int b, std::size_t entry, int score) {
      Part& part = parts[static_cast<std::size_t>(t)];
      const bool kept = score >= tables.lowest_kept(entry);
      if (!smallest_above) {
        if (!kept) return;
        ++part.at_keep_p;
        part.small.push_back({tables.law(entry).p(score, null), a, b});
        if (part.small.size() >= 2 * keep_at_most + 1024) keep_smallest(part.small, keep_at_most);
        return;
      }
      if (kept) return;
      const Kept k{tables.law(entry).p(score, null), a, b};
      if (part.largest_of_smallest.size() < keep_at_least) {
        part.largest_of_smallest.push(k);
      } else if (k < part.largest_of_smallest.top()) {
        part.largest_of_smallest.pop();
        part.largest_of_smallest.push(k);
      }
    });
  };
  scan(false);
  ScannedPairs scanned;
  for (const Part& part : parts) scanned.at_keep_p += part.at_keep_p;
  if (scanned.at_keep_p < static_cast<long long>(keep_at_least)) scan(true);
  std::vector<Kept> small;
  std::vector<Kept> others;
  for (Part& part : parts) {
    small.insert(small.end(), part.small.begin(), part.small.end());
    keep_smallest(small, keep_at_most);
    while (!part.largest_of_smallest.empty()) {
      others.push_back(part.largest_of_smallest.top());
      part.largest_of_smallest.pop();
    }
  }
  std::sort(small.begin(), small.end());
  std::sort(others.begin(), others.end());
  for (std::size_t i = 0; small.size() < keep_at_least && i < others.size(); ++i) small.push_back(others[i]);
  scanned.pairs.reserve(small.size());
  for (const Kept& k : small) {
    const std::size_t entry =
        tables.entry(classes.class_of_card[static_cast<std::size_t>(k.a)], classes.class_of_card[static_cast<std::size_t>(k.b)],
                     bands.band_of_card[static_cast<std::size_t>(k.a)], bands.band_of_card[static_cast<std::size_t>(k.b)]);
    scanned.pairs.push_back(pair_of(planes, bands, tables.law(entry), null, k.a, k.b));
  }
  return scanned;
}

CopyPair direct_pair(const Responses& r, const ClassModel& classes, const ReachBands& bands, int a, int b,
                     const DeckNull& null) {
  const int band = std::min(bands.band_of_card[static_cast<std::size_t>(a)], bands.band_of_card[static_cast<std::size_t>(b)]);
  const int questions = bands.questions[static_cast<std::size_t>(band)];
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
    parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
    x = parent[static_cast<std::size_t>(x)];
  }
  return x;
}

}  // namespace

std::vector<std::vector<int>> adjust_and_cluster(std::vector<CopyPair>& pairs, double compared, double family_level) {
  double running = 1;
  for (std::size_t r = pairs.size(); r-- > 0;) {
    CopyPair& pair = pairs[r];
    pair.p_bonferroni = std::min(1.0, pair.p * compared);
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
    parent[static_cast<std::size_t>(root_of(parent, slot(pair.a)))] = root_of(parent, slot(pair.b));
  }
  std::vector<int> number(cards.size(), 0);
  std::vector<std::vector<int>> clusters;
  for (CopyPair& pair : pairs) {
    if (pair.p_bonferroni > family_level) continue;
    const int root = root_of(parent, slot(pair.a));
    if (number[static_cast<std::size_t>(root)] == 0) {
      clusters.emplace_back();
      number[static_cast<std::size_t>(root)] = static_cast<int>(clusters.size());
    }
    pair.cluster = number[static_cast<std::size_t>(root)];
  }
  for (std::size_t s = 0; s < cards.size(); ++s) {
    clusters[static_cast<std::size_t>(number[static_cast<std::size_t>(root_of(parent, static_cast<int>(s)))] - 1)]
        .push_back(cards[s]);
  }
  return clusters;
}

}  // namespace tal::talcheck
