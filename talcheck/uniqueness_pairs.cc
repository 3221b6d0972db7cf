#include "talcheck/uniqueness_pairs.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <limits>
#include <thread>

#include "talcheck/top_five.h"

namespace tal::talcheck {

namespace {

constexpr int kNever = std::numeric_limits<int>::max();

// Question j is bit j - 1 of a list of 64-bit words.

// out(i) = in(i) and in(i + shift): bit i keeps a run of ones that goes on
// for shift more questions.
void and_shifted(std::uint64_t* bits, int words, int shift) {
  const int whole = shift / 64, part = shift % 64;
  for (int w = 0; w < words; ++w) {
    const int from = w + whole;
    std::uint64_t moved = 0;
    if (from < words) {
      moved = bits[from] >> part;
      if (part != 0 && from + 1 < words) moved |= bits[from + 1] << (64 - part);
    }
    bits[w] &= moved;
  }
}

// Keeps the bits at which a run of at least `length` ones starts or goes on.
void runs_at_least(std::uint64_t* bits, int words, int length) {
  int have = 1;
  while (have * 2 <= length) {
    and_shifted(bits, words, have);
    have *= 2;
  }
  if (have < length) and_shifted(bits, words, length - have);
}

// The length of the run of ones from bit i on.
int run_length(const std::uint64_t* bits, int words, int i) {
  int length = 0;
  int w = i / 64, offset = i % 64;
  while (w < words) {
    const int ones = std::countr_one(bits[w] >> offset);
    const int available = 64 - offset;
    if (ones < available) return length + ones;
    length += available;
    ++w;
    offset = 0;
  }
  return length;
}

// What one card A brings to the totals: its pairs with a value above 0 in
// B order, and the running extremes of its pairs that had a rare set.
struct CardPairs {
  std::vector<Partner> valued;
  bool any_set = false;
  std::int32_t highest = 0;
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
};

// Values every pair (A, B > A) of one card A. A run from question s counts
// once it is at least `needed[s]` long: the set length, and longer than
// what the max-count-th other card shares with A from s.
class CardSearch {
 public:
  CardSearch(const AnswerPlanes& planes, const RunIndex& index, UniquenessLimits limits)
      : planes_(planes), index_(index), limits_(limits), words_(planes.words()),
        needed_(static_cast<std::size_t>(planes.questions())), agree_(static_cast<std::size_t>(words_)),
        long_runs_(static_cast<std::size_t>(words_)) {}

  CardPairs run(int a) {
    CardPairs result;
    const int shortest = prepare(a);
    if (shortest == kNever) return result;
    for (int b = a + 1; b <= planes_.card_count(); ++b) value_pair(a, b, shortest, result);
    return result;
  }

 private:
  // Fills needed_ for card A; returns the shortest length that can count.
  int prepare(int a) {
    const int questions = planes_.questions();
    int shortest = kNever;
    for (int s = 1; s <= questions; ++s) {
      int need = kNever;
      // A run is always shared by both cards of its pair: with a max count
      // below 2 nothing is rare.
      if (limits_.max_set_count >= 2) {
        // With no more cards than the max count every run is rare.
        const int k = limits_.max_set_count;
        const int rare_from = k >= planes_.card_count() ? 1 : index_.kth_longest_shared(a, s, k) + 1;
        need = std::max({limits_.min_set_length, 1, rare_from});
        if (need > questions - s + 1) need = kNever;
      }
      needed_[static_cast<std::size_t>(s - 1)] = need;
      shortest = std::min(shortest, need);
    }
    return shortest;
  }

  void value_pair(int a, int b, int shortest, CardPairs& result) {
    std::uint64_t* agree = agree_.data();
    std::uint64_t* runs = long_runs_.data();
    planes_.agreement(a, b, agree);
    std::copy(agree, agree + words_, runs);
    runs_at_least(runs, words_, shortest);
    // Keep only the starts of runs: bit i set and bit i - 1 not.
    bool any = false;
    for (int w = 0; w < words_; ++w) {
      const std::uint64_t before = (agree[w] << 1) | (w > 0 ? agree[w - 1] >> 63 : 0);
      runs[w] &= ~before;
      any |= runs[w] != 0;
    }
    if (!any) return;

    const int n = planes_.card_count();
    std::int32_t value = 0;
    bool first = true;
    for (int w = 0; w < words_; ++w) {
      for (std::uint64_t starts = runs[w]; starts != 0; starts &= starts - 1) {
        const int i = w * 64 + std::countr_zero(starts);
        const int length = run_length(agree, words_, i);
        if (length < needed_[static_cast<std::size_t>(i)]) continue;
        const int sharers = index_.sharers(a, i + 1, length, limits_.max_set_count);
        value += (n - sharers) * length;
        if (first) result.lowest = std::min(result.lowest, value);
        first = false;
      }
    }
    if (first) return;
    result.any_set = true;
    result.highest = std::max(result.highest, value);
    if (value > 0) result.valued.push_back({b, value});
  }

  const AnswerPlanes& planes_;
  const RunIndex& index_;
  UniquenessLimits limits_;
  int words_;
  std::vector<int> needed_;
  std::vector<std::uint64_t> agree_, long_runs_;
};

// Adds card A's pairs to the totals in B order and enters A's best
// partners into the ranking.
void merge(UniquenessTotals& totals, int a, const CardPairs& pairs) {
  TopFive top;
  for (const Partner& pair : pairs.valued) {
    totals.sum += static_cast<float>(pair.value);
    // The square is exact in 64 bits and rounded once when stored.
    const auto square = static_cast<std::int64_t>(pair.value) * pair.value;
    totals.sum_of_squares += static_cast<float>(square);
    ++totals.count;
    top.enter(pair.card, pair.value);
  }
  if (pairs.any_set) {
    totals.hi = std::max(totals.hi, pairs.highest);
    totals.lo = std::min(totals.lo, pairs.lowest);
  }
  update_ranking(totals.ranking, a, top);
}

int thread_count(int asked, int cards) {
  int threads = asked > 0 ? asked : static_cast<int>(std::thread::hardware_concurrency());
  // Small decks are not worth a thread's start.
  return std::clamp(std::min(threads, cards / 64), 1, 64);
}

}  // namespace

UniquenessTotals uniqueness_pairs(const AnswerPlanes& planes, const RunIndex& index, UniquenessLimits limits,
                                  int threads) {
  UniquenessTotals totals;
  const int n = planes.card_count();
  totals.ranking.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (int card = 1; card <= n; ++card) totals.ranking[static_cast<std::size_t>(card - 1)].card = card;
  if (n < 2) return totals;

  const int workers = thread_count(threads, n);
  if (workers == 1) {
    CardSearch search(planes, index, limits);
    for (int a = 1; a <= n - 1; ++a) merge(totals, a, search.run(a));
    return totals;
  }
  // Cards A are valued a batch at a time by all threads, then merged in A
  // order, so the sums are added exactly as one thread adds them while only
  // one batch of pair values is held at once.
  const int batch = 4 * workers;
  std::vector<CardPairs> results(static_cast<std::size_t>(batch));
  std::atomic<int> next{0};
  int batch_first = 1;
  bool done = false;
  const auto value_batch = [&](CardSearch& search) {
    for (int i = next++; i < batch && batch_first + i <= n - 1; i = next++) {
      results[static_cast<std::size_t>(i)] = search.run(batch_first + i);
    }
  };
  std::barrier sync(workers);
  const auto work = [&] {
    CardSearch search(planes, index, limits);
    for (;;) {
      sync.arrive_and_wait();  // a batch is set up, or the loop is done
      if (done) return;
      value_batch(search);
      sync.arrive_and_wait();  // the batch is valued
    }
  };
  std::vector<std::jthread> pool;
  for (int t = 1; t < workers; ++t) pool.emplace_back(work);
  CardSearch search(planes, index, limits);
  for (; batch_first <= n - 1; batch_first += batch) {
    next = 0;
    sync.arrive_and_wait();
    value_batch(search);
    sync.arrive_and_wait();
    for (int i = 0; i < batch && batch_first + i <= n - 1; ++i) {
      merge(totals, batch_first + i, results[static_cast<std::size_t>(i)]);
    }
  }
  done = true;
  sync.arrive_and_wait();
  return totals;
}

}  // namespace tal::talcheck
