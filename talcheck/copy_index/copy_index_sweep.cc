#include "talcheck/copy_index/copy_index_sweep.h"

#include <algorithm>
#include <numeric>

namespace tal::talcheck {

namespace {

// One card's scores against the places first .. last - 1 of a group: 2 R +
// u W over the band's mask, R counted on the card's own right answers.
// `planes[k * words + w]` is plane k's word w of every place; `own` the
// card's words in the same order.
struct GroupRun {
  const std::uint64_t* const* planes;
  const std::uint64_t* own;
  const std::uint64_t* mask;
  int u;
};

template <int Words>
inline void run_scores(const GroupRun& run, int words, int first, int last, int* out) {
  const int count = Words > 0 ? Words : words;
  for (int j = first; j < last; ++j) {
    int matches = 0;
    int right = 0;
    for (int w = 0; w < count; ++w) {
      const std::uint64_t differ = (run.own[w] ^ run.planes[w][j]) | (run.own[count + w] ^ run.planes[count + w][j]) |
                                   (run.own[2 * count + w] ^ run.planes[2 * count + w][j]);
      const std::uint64_t same = ~differ & run.mask[w];
      matches += __builtin_popcountll(same);
      right += __builtin_popcountll(same & run.own[3 * count + w]);
    }
    out[j - first] = 2 * right + run.u * (matches - right);
  }
}

inline void scores_of(const GroupRun& run, int words, int first, int last, int* out) {
  if (words == 1) run_scores<1>(run, words, first, last, out);
  else if (words == 2) run_scores<2>(run, words, first, last, out);
  else run_scores<0>(run, words, first, last, out);
}

// The form for processors that count the bits of eight words a step.
#if defined(__x86_64__) && defined(__GNUC__)
#define TAL_WIDE_COUNTING 1
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq,avx512vpopcntdq,popcnt")]]
void wide_scores(const GroupRun& run, int words, int first, int last, int* out) {
  scores_of(run, words, first, last, out);
}
#endif

// The form for every other processor, with its own population count
// instruction where it has one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
[[gnu::target_clones("popcnt", "default")]]
#endif
void plain_scores(const GroupRun& run, int words, int first, int last, int* out) {
  scores_of(run, words, first, last, out);
}

bool counts_wide() {
#if defined(TAL_WIDE_COUNTING)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

}  // namespace

PairSweep::PairSweep(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands, bool wide)
    : cards_(planes.cards()), words_(planes.words()), wide_(wide && counts_wide()), masks_(planes.mask(0)) {
  card_at_.resize(static_cast<std::size_t>(cards_));
  std::iota(card_at_.begin(), card_at_.end(), 0);
  const auto key = [&](int card) {
    return std::pair{bands.band_of_card[static_cast<std::size_t>(card)], classes.class_of_card[static_cast<std::size_t>(card)]};
  };
  std::stable_sort(card_at_.begin(), card_at_.end(), [&](int x, int y) { return key(x) < key(y); });
  for (int place = 0; place < cards_; ++place) {
    const auto [band, cls] = key(card_at_[static_cast<std::size_t>(place)]);
    if (groups_.empty() || groups_.back().band != band || groups_.back().cls != cls) {
      groups_.push_back({.first = place, .last = place, .cls = cls, .band = band});
    }
    ++groups_.back().last;
    group_of_.push_back(static_cast<int>(groups_.size()) - 1);
  }
  const std::size_t rows = static_cast<std::size_t>(4 * words_);
  planes_.assign(rows * static_cast<std::size_t>(cards_), 0);
  for (int place = 0; place < cards_; ++place) {
    const std::uint64_t* own = planes.of(card_at_[static_cast<std::size_t>(place)]);
    for (std::size_t r = 0; r < rows; ++r) planes_[r * static_cast<std::size_t>(cards_) + static_cast<std::size_t>(place)] = own[r];
  }
  for (std::size_t r = 0; r < rows; ++r) plane_rows_.push_back(planes_.data() + r * static_cast<std::size_t>(cards_));
}

void PairSweep::sweep_row(const PairTables& tables, const int* lowest, int i, Scratch& scratch, int worker,
                          const Visit& visit) const {
  std::vector<std::uint64_t>& own = scratch.own;
  std::vector<int>& scores = scratch.scores;
  own.resize(plane_rows_.size());
  for (std::size_t r = 0; r < plane_rows_.size(); ++r) own[r] = plane_rows_[r][i];
  const Group& mine = groups_[static_cast<std::size_t>(group_of_[static_cast<std::size_t>(i)])];
  const int* pairs_of_mine = tables.class_pair_row(mine.cls);
  const int card = card_at_[static_cast<std::size_t>(i)];
  for (std::size_t g = static_cast<std::size_t>(group_of_[static_cast<std::size_t>(i)]); g < groups_.size(); ++g) {
    const Group& group = groups_[g];
    const int first = std::max(group.first, i + 1);
    if (first >= group.last) continue;
    const int band = std::min(mine.band, group.band);
    const std::size_t entry = static_cast<std::size_t>(pairs_of_mine[group.cls]) * tables.bands() + static_cast<std::size_t>(band);
    const int least = lowest[entry];
    const int u = tables.halves(entry);
    // No pair of the group can reach its lowest score: all the band's
    // questions alike and counted at the heavier weight.
    if (static_cast<long long>(std::max(2, u)) * tables.law(entry).questions < least) continue;
    const GroupRun run{plane_rows_.data(), own.data(), masks_ + static_cast<std::size_t>(band * words_), u};
    if (scores.size() < static_cast<std::size_t>(group.last - first)) scores.resize(static_cast<std::size_t>(group.last - first));
#if defined(TAL_WIDE_COUNTING)
    if (wide_) wide_scores(run, words_, first, group.last, scores.data());
    else plain_scores(run, words_, first, group.last, scores.data());
#else
    plain_scores(run, words_, first, group.last, scores.data());
#endif
    for (int j = first; j < group.last; ++j) {
      const int score = scores[static_cast<std::size_t>(j - first)];
      if (score < least) continue;
      const int other = card_at_[static_cast<std::size_t>(j)];
      visit(worker, std::min(card, other), std::max(card, other), entry, score);
    }
  }
}

void PairSweep::each_pair(const PairTables& tables, const int* lowest, int grain, SliceWorkers workers,
                          const Visit& visit) const {
  parallel_slices_numbered(rows(), grain, workers, [&](int t, int first, int last) {
    Scratch scratch;
    for (int i = first; i < last; ++i) sweep_row(tables, lowest, i, scratch, t, visit);
  });
}

}  // namespace tal::talcheck
