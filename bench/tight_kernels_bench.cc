// The yardsticks of the two pair loops: the same counts as the similarity
// scan and the uniqueness pair loop, computed with the plainest fast code
// there is (flat arrays, everything fused, one thread per available
// processor, AVX2 where the processor has it) and nothing else: no
// listener, no ranking, no blocks. The program's loops are measured against
// these in the same run; each kernel checks its counts against the
// program's before it is timed.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/uniqueness/run_index.h"
#include "talcheck/similarity/similarity_scan.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"
#include "common/parallel/worker_pool.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace {

using namespace tal::talcheck;
using tal::WorkerPool;

CardList planted_cards(int count) {
  return tal::testing::planted_card_list(tal::testing::planted_deck({.cards = count, .items = 100}), "PLANTED.DOC");
}

int processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  return std::max(1, CPU_COUNT(&set));
}

// Runs work(worker) on every processor.
template <class Work>
void on_every_processor(Work work) {
  std::vector<std::jthread> threads;
  const int count = processors();
  for (int w = 1; w < count; ++w) threads.emplace_back(work, w);
  work(0);
}

// 100 questions: two words per plane; planes marked, code bit 0, 1, 2.
struct Card {
  std::uint64_t marked[2], bit0[2], bit1[2], bit2[2];
};

std::vector<Card> cards_as_planes(const CardList& cards) {
  std::vector<Card> out(static_cast<std::size_t>(cards.card_count()));
  for (int n = 1; n <= cards.card_count(); ++n) {
    Card& card = out[static_cast<std::size_t>(n - 1)];
    for (int j = 1; j <= 100; ++j) {
      const char c = cards.mark(n, j);
      const int code = c == ' ' ? 0 : c >= 'A' && c <= 'E' ? c - 'A' + 1 : 7;
      const std::uint64_t bit = std::uint64_t{1} << ((j - 1) % 64);
      const int w = (j - 1) / 64;
      if (code != 0) card.marked[w] |= bit;
      if (code & 1) card.bit0[w] |= bit;
      if (code & 2) card.bit1[w] |= bit;
      if (code & 4) card.bit2[w] |= bit;
    }
  }
  return out;
}

// Card A against cards B = a + 1 .. N under the default limits (GROSS 80,
// NET 90, at least 10 marked on both): the number reported.
[[gnu::target_clones("avx2", "popcnt", "default")]]
std::int64_t reported_of_row(const Card* cards, const int* marks, int a, int n) {
  const Card& x = cards[a];
  std::int64_t reported = 0;
  for (int b = a + 1; b < n; ++b) {
    const Card& y = cards[b];
    int both = 0, same = 0;
    for (int w = 0; w < 2; ++w) {
      const std::uint64_t m = x.marked[w] & y.marked[w];
      const std::uint64_t differ = (x.bit0[w] ^ y.bit0[w]) | (x.bit1[w] ^ y.bit1[w]) | (x.bit2[w] ^ y.bit2[w]);
      both += std::popcount(m);
      same += std::popcount(x.marked[w] & ~differ);
    }
    if (same < 1 || both < 10 || 100 * same < 90 * both) continue;
    const int only_a = marks[a] - both, only_b = marks[b] - both;
    const int blank = 100 - both - only_a - only_b;
    const int unequal = only_a > only_b ? only_a - only_b : only_b - only_a;
    // 80 x (100 - unequal) / 100 to the nearest, halves to even.
    int limit = 80 * (100 - unequal) / 100;
    const int rest = 80 * (100 - unequal) % 100;
    if (2 * rest > 100 || (2 * rest == 100 && limit % 2 != 0)) ++limit;
    if (100 * (blank + same) >= limit * 100) ++reported;
  }
  return reported;
}

std::int64_t tight_similarity(const std::vector<Card>& cards, const std::vector<int>& marks) {
  const int n = static_cast<int>(cards.size());
  std::atomic<int> next{0};
  std::atomic<std::int64_t> total{0};
  on_every_processor([&](int) {
    std::int64_t mine = 0;
    for (int a = next++; a < n - 1; a = next++) mine += reported_of_row(cards.data(), marks.data(), a, n);
    total += mine;
  });
  return total;
}

void TightSimilarityKernel(benchmark::State& state) {
  const CardList list = planted_cards(static_cast<int>(state.range(0)));
  const std::vector<Card> cards = cards_as_planes(list);
  std::vector<int> marks;
  for (const Card& card : cards) marks.push_back(std::popcount(card.marked[0]) + std::popcount(card.marked[1]));
  const auto want = static_cast<std::int64_t>(similar_pairs(MarkPlanes(list), {}).size());
  std::int64_t reported = 0;
  for (auto _ : state) benchmark::DoNotOptimize(reported = tight_similarity(cards, marks));
  if (reported != want) state.SkipWithError("the kernel's count differs from the scan's");
  state.counters["reported"] = static_cast<double>(reported);
  state.counters["threads"] = processors();
}

// The program's scan on the same deck and the same processors, planes
// built outside the timing as the kernel's are.
void ProgramSimilarityScan(benchmark::State& state) {
  const CardList list = planted_cards(static_cast<int>(state.range(0)));
  const MarkPlanes planes(list);
  std::size_t reported = 0;
  for (auto _ : state) benchmark::DoNotOptimize(reported = similar_pairs(planes, {}).size());
  state.counters["reported"] = static_cast<double>(reported);
}

BENCHMARK(TightSimilarityKernel)->Arg(10000)->ArgName("cards")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProgramSimilarityScan)->Arg(10000)->ArgName("cards")->Unit(benchmark::kMillisecond)->UseRealTime();

// The uniqueness counts under the default limits (set length 3, set count
// 5): for every start question the cards sorted by their answers from
// there (one stable counting pass per question, from the last question
// back) with each card's common length with the one before; a pair has a
// run from s of length L shared by c cards exactly when L is at least 3,
// the pair differs on s - 1, and at most 5 cards reach L around A in that
// order. Rare sets are collected per card A and valued in pair order.
struct Set {
  std::int32_t partner, start, worth;  // worth = (N - sharers) x length
};

struct Totals {
  std::int32_t hi = 0, lo = kLowestValueStart;
  float sum = 0, sum_of_squares = 0;
  std::int64_t count = 0;
};

Totals tight_uniqueness(const AnswerCodes& codes) {
  constexpr int kMinLength = 3, kMaxCount = 5;
  const int n = codes.card_count(), q = codes.questions();
  std::vector<std::vector<int>> orders(static_cast<std::size_t>(q));
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::vector<int> next(order.size());
  for (int s = q; s >= 1; --s) {
    int first[257] = {};
    for (int c : order) ++first[codes.code(c, s) + 1];
    for (int c = 1; c < 257; ++c) first[c] += first[c - 1];
    for (int c : order) next[static_cast<std::size_t>(first[codes.code(c, s)]++)] = c;
    order.swap(next);
    orders[static_cast<std::size_t>(s - 1)] = order;
  }
  const int workers = processors();
  std::vector<std::vector<std::vector<Set>>> found(
      static_cast<std::size_t>(workers), std::vector<std::vector<Set>>(static_cast<std::size_t>(n) + 1));
  std::atomic<int> next_start{1};
  on_every_processor([&](int worker) {
    std::vector<std::uint8_t> common(static_cast<std::size_t>(n));
    auto& mine = found[static_cast<std::size_t>(worker)];
    for (int s = next_start++; s <= q; s = next_start++) {
      const std::vector<int>& at = orders[static_cast<std::size_t>(s - 1)];
      for (int i = 1; i < n; ++i) {
        const std::uint8_t* x = codes.codes(at[static_cast<std::size_t>(i - 1)]);
        const std::uint8_t* y = codes.codes(at[static_cast<std::size_t>(i)]);
        int j = s - 1;
        while (j < q && x[j] == y[j]) ++j;
        common[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(j - (s - 1));
      }
      for (int i = 0; i < n; ++i) {
        // The five closest cards around place i, longest first.
        int got = 0, lengths[kMaxCount], cards[kMaxCount];
        int left = i, right = i + 1, left_run = 255, right_run = 255;
        while (got < kMaxCount) {
          const int l = left > 0 ? std::min<int>(left_run, common[static_cast<std::size_t>(left)]) : -1;
          const int r = right < n ? std::min<int>(right_run, common[static_cast<std::size_t>(right)]) : -1;
          if (l < kMinLength && r < kMinLength) break;
          if (l >= r) {
            left_run = l, lengths[got] = l, cards[got++] = at[static_cast<std::size_t>(--left)];
          } else {
            right_run = r, lengths[got] = r, cards[got++] = at[static_cast<std::size_t>(right++)];
          }
        }
        if (got == 0) continue;
        // A run as long as the fifth closest card's is shared by six.
        const int rare_from = got == kMaxCount ? std::max(kMinLength, lengths[kMaxCount - 1] + 1) : kMinLength;
        const int a = at[static_cast<std::size_t>(i)];
        const std::uint8_t* own = codes.codes(a);
        for (int k = 0; k < got && lengths[k] >= rare_from; ++k) {
          const int b = cards[k];
          if (b <= a || (s > 1 && codes.codes(b)[s - 2] == own[s - 2])) continue;
          int shared = k + 1;
          while (shared < got && lengths[shared] >= lengths[k]) ++shared;
          mine[static_cast<std::size_t>(a)].push_back({b, s, (n - (shared + 1)) * lengths[k]});
        }
      }
    }
  });
  // Each card's pair values in partner order, on every processor; the
  // sums in pair order on one.
  std::vector<std::vector<std::int32_t>> values(static_cast<std::size_t>(n) + 1);
  std::vector<std::int32_t> his(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::int32_t> los(static_cast<std::size_t>(n) + 1, kLowestValueStart);
  std::atomic<int> next_card{1};
  on_every_processor([&](int) {
    std::vector<Set> sets;
    for (int a = next_card++; a < n; a = next_card++) {
      sets.clear();
      for (auto& part : found) {
        sets.insert(sets.end(), part[static_cast<std::size_t>(a)].begin(), part[static_cast<std::size_t>(a)].end());
      }
      std::sort(sets.begin(), sets.end(), [](const Set& x, const Set& y) {
        return x.partner != y.partner ? x.partner < y.partner : x.start < y.start;
      });
      for (std::size_t i = 0; i < sets.size();) {
        std::int32_t value = 0;
        const std::size_t from = i;
        for (; i < sets.size() && sets[i].partner == sets[from].partner; ++i) {
          value += sets[i].worth;
          his[static_cast<std::size_t>(a)] = std::max(his[static_cast<std::size_t>(a)], value);
          if (i == from) los[static_cast<std::size_t>(a)] = std::min(los[static_cast<std::size_t>(a)], value);
        }
        if (value > 0) values[static_cast<std::size_t>(a)].push_back(value);
      }
    }
  });
  Totals totals;
  for (int a = 1; a < n; ++a) {
    totals.hi = std::max(totals.hi, his[static_cast<std::size_t>(a)]);
    totals.lo = std::min(totals.lo, los[static_cast<std::size_t>(a)]);
    for (const std::int32_t value : values[static_cast<std::size_t>(a)]) {
      totals.sum += static_cast<float>(value);
      totals.sum_of_squares += static_cast<float>(static_cast<std::int64_t>(value) * value);
      ++totals.count;
    }
  }
  return totals;
}

void TightUniquenessKernel(benchmark::State& state) {
  const CardList list = planted_cards(static_cast<int>(state.range(0)));
  const AnswerCodes codes(list);
  const UniquenessTotals want = uniqueness_pairs(codes, RunIndex(codes), {});
  Totals totals;
  for (auto _ : state) benchmark::DoNotOptimize(totals = tight_uniqueness(codes));
  if (totals.count != want.count || totals.sum != want.sum || totals.sum_of_squares != want.sum_of_squares ||
      totals.hi != want.hi || totals.lo != want.lo) {
    state.SkipWithError("the kernel's counts differ from the pair loop's");
  }
  state.counters["pairs"] = static_cast<double>(totals.count);
  state.counters["threads"] = processors();
}

// The program's index build and pair loop on the same codes.
void ProgramUniquenessLoop(benchmark::State& state) {
  const CardList list = planted_cards(static_cast<int>(state.range(0)));
  const AnswerCodes codes(list);
  for (auto _ : state) {
    WorkerPool pool;
    const RunIndex index(codes, pool);
    UniquenessTotals totals = uniqueness_pairs(codes, index, {}, pool);
    benchmark::DoNotOptimize(totals);
  }
}

BENCHMARK(TightUniquenessKernel)->Arg(10000)->ArgName("cards")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProgramUniquenessLoop)->Arg(10000)->ArgName("cards")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
