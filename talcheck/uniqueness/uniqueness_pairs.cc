#include "talcheck/uniqueness/uniqueness_pairs.h"

#include <algorithm>
#include <limits>

#include "talcheck/uniqueness/top_five.h"

namespace tal::talcheck {

namespace {

// A rare set of the pair (card, partner), card < partner: its start and
// length, and how many cards give its answers.
struct RareSet {
  int card = 0;
  int partner = 0;
  int start = 0;
  int length = 0;
  int sharers = 0;
};

// The rare sets that start at one question s, for every pair at once.
//
// A run of a pair that starts at s is as long as the two cards agree from s
// on, and it is shared by at most max-count cards exactly when it is longer
// than the run that card A shares with its max-count-th closest card from s.
// So the pairs with a rare set from s are among A's closest cards in the
// index's order from s, and every other pair has none there. A run starts
// at s when s is question 1 or the two cards differ on question s - 1.
// Walking the column in its own order keeps the index's memory in step.
void find_sets_from(const AnswerCodes& codes, const RunIndex& index, UniquenessLimits limits, int s,
                    std::vector<RunIndex::SharedRun>& closest, std::vector<RareSet>& sets) {
  const int k = limits.max_set_count;
  for (int place = 0; place < index.card_count(); ++place) {
    const int a = index.card_at(s, place);
    index.closest_at(s, place, k, closest);
    // Longer than the k-th closest card's run, and at least the set length.
    const int rare_from = static_cast<int>(closest.size()) < k ? 1 : closest.back().length + 1;
    const int needed = std::max({limits.min_set_length, 1, rare_from});
    const std::uint8_t* own = codes.codes(a);
    for (std::size_t i = 0; i < closest.size() && closest[i].length >= needed; ++i) {
      const int b = closest[i].card;
      if (b <= a || (s > 1 && codes.codes(b)[s - 2] == own[s - 2])) continue;
      const int length = closest[i].length;
      // The card itself and every card as close as this one.
      std::size_t shared = i + 1;
      while (shared < closest.size() && closest[shared].length >= length) ++shared;
      sets.push_back({a, b, s, length, static_cast<int>(shared) + 1});
    }
  }
}

// Every rare set of the deck, grouped by card A, within a card by partner
// and then by start: the order in which the pair loop meets them.
std::vector<RareSet> all_rare_sets(const AnswerCodes& codes, const RunIndex& index, UniquenessLimits limits,
                                   WorkerShare workers, std::vector<std::size_t>& first_of_card) {
  const int n = codes.card_count();
  std::vector<std::vector<RareSet>> found(static_cast<std::size_t>(workers.size()));
  // A run is always shared by both cards of its pair: with a max count
  // below 2 nothing is rare.
  if (limits.max_set_count >= 2) {
    std::vector<std::vector<RunIndex::SharedRun>> closest(static_cast<std::size_t>(workers.size()));
    workers.for_each(codes.questions(), [&](std::int64_t column, int worker) {
      find_sets_from(codes, index, limits, static_cast<int>(column) + 1, closest[static_cast<std::size_t>(worker)],
                     found[static_cast<std::size_t>(worker)]);
    });
  }
  // Group by card with a counting sort, then order each card's sets.
  first_of_card.assign(static_cast<std::size_t>(n) + 2, 0);
  for (const auto& part : found) {
    for (const RareSet& set : part) ++first_of_card[static_cast<std::size_t>(set.card) + 1];
  }
  for (std::size_t c = 1; c < first_of_card.size(); ++c) first_of_card[c] += first_of_card[c - 1];
  std::vector<std::size_t> fill(first_of_card.begin(), first_of_card.end());
  std::vector<RareSet> sets(first_of_card.back());
  for (auto& part : found) {
    for (const RareSet& set : part) sets[fill[static_cast<std::size_t>(set.card)]++] = set;
    part = {};
  }
  workers.for_each(n, [&](std::int64_t card, int) {
    const std::size_t a = static_cast<std::size_t>(card) + 1;
    std::sort(sets.begin() + static_cast<std::ptrdiff_t>(first_of_card[a]),
              sets.begin() + static_cast<std::ptrdiff_t>(first_of_card[a + 1]), [](const RareSet& x, const RareSet& y) {
                return x.partner != y.partner ? x.partner < y.partner : x.start < y.start;
              });
  });
  return sets;
}

// Card A's pairs in partner order, each valued set by set in question
// order: the running extremes and A's top five; each pair's value goes to
// values[] at the place of its first set, so that the sums can be added
// later in pair order. Pairs without a rare set have the value 0 and change
// nothing.
struct CardPairs {
  std::int32_t hi = 0;
  std::int32_t lo = kLowestValueStart;
  TopFive top;
};

CardPairs value_card(const RareSet* sets, std::size_t from, std::size_t to, int n, std::int32_t* values) {
  CardPairs card;
  for (std::size_t i = from; i != to;) {
    const std::size_t group = i;
    const int partner = sets[i].partner;
    std::int32_t value = 0;
    for (; i != to && sets[i].partner == partner; ++i) {
      value += (n - sets[i].sharers) * sets[i].length;
      card.hi = std::max(card.hi, value);
      if (i == group) card.lo = std::min(card.lo, value);
    }
    values[group] = value;
    if (value > 0) card.top.enter(partner, value);
  }
  return card;
}

// Small decks are not worth a thread's start.
int thread_count(int asked, int cards, int questions) {
  return std::clamp(std::min({worker_count(asked), cards / 256, questions}), 1, 64);
}

}  // namespace

UniquenessTotals uniqueness_pairs(const AnswerCodes& codes, const RunIndex& index, UniquenessLimits limits,
                                  int threads) {
  WorkerPool pool(thread_count(threads, codes.card_count(), codes.questions()));
  return uniqueness_pairs(codes, index, limits, pool);
}

UniquenessTotals uniqueness_pairs(const AnswerCodes& codes, const RunIndex& index, UniquenessLimits limits,
                                  WorkerShare workers) {
  UniquenessTotals totals;
  const int n = codes.card_count();
  totals.ranking.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (int card = 1; card <= n; ++card) totals.ranking[static_cast<std::size_t>(card - 1)].card = card;
  if (n < 2) return totals;

  std::vector<std::size_t> first_of_card;
  const std::vector<RareSet> sets = all_rare_sets(codes, index, limits, workers, first_of_card);
  std::vector<std::int32_t> values(sets.size(), 0);
  std::vector<CardPairs> cards(static_cast<std::size_t>(n));
  workers.for_each(n - 1, [&](std::int64_t card, int) {
    const std::size_t a = static_cast<std::size_t>(card) + 1;
    cards[a] = value_card(sets.data(), first_of_card[a], first_of_card[a + 1], n, values.data());
  });
  for (std::size_t a = 1; a < cards.size(); ++a) {
    totals.hi = std::max(totals.hi, cards[a].hi);
    totals.lo = std::min(totals.lo, cards[a].lo);
  }
  // The sums are added in pair order on one thread, exactly as the pairs
  // are met one by one: the values stand in pair order.
  for (const std::int32_t value : values) {
    if (value <= 0) continue;
    totals.sum += static_cast<float>(value);
    // The square is exact in 64 bits and rounded once when stored.
    totals.sum_of_squares += static_cast<float>(static_cast<std::int64_t>(value) * value);
    ++totals.count;
  }
  for (int a = 1; a <= n - 1; ++a) update_ranking(totals.ranking, a, cards[static_cast<std::size_t>(a)].top);
  return totals;
}

}  // namespace tal::talcheck
