#include "talitems/ranked_deck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "common/contest/card_scoring.h"
#include "common/text/prefetch.h"
#include "common/contest/deck.h"
#include "common/contest/field_order.h"
#include "talitems/deck_order_sums.h"
#include "talitems/item_analysis.h"
#include "talitems/statistics.h"

namespace tal::talitems {

void order_by_id(CardImages& cards) { order_by_columns(cards, 1, 9); }
void order_by_id(CardImages& cards, WorkerPool& pool) { order_by_columns(cards, 1, 9, pool); }

namespace {

// Cards a worker scores or tallies at a time.
constexpr std::int64_t kCardBlock = 2048;

std::int64_t blocks_of(std::size_t cards) { return (static_cast<std::int64_t>(cards) + kCardBlock - 1) / kCardBlock; }

std::size_t block_end(std::int64_t block, std::size_t cards) {
  return std::min(cards, static_cast<std::size_t>((block + 1) * kCardBlock));
}

}  // namespace

CardTable score_card_table(CardImages cards, const std::string& key_line, const Weights& weights,
                           int last_column, WorkerPool& pool, const std::function<void(int)>& counter) {
  const ScoringKey key = scoring_key(key_line, weights, last_column);
  const float factor = score_factor(weights.total);
  const std::size_t items = key.items();
  // Every card's result codes, in deck order, for the item sums: left
  // unset here, since the scoring writes every one, so that the workers
  // are first to touch the memory, each its own part.
  const std::size_t n = cards.size();
  const std::unique_ptr<char[]> codes(new char[summed_codes_size(items, n)]);
  CardTable table;
  table.scores.resize(n);
  table.marked.resize(n);
  pool.for_each(blocks_of(n), [&](std::int64_t block, int) {
    std::string card_codes(items, '0');
    for (std::size_t at = static_cast<std::size_t>(block * kCardBlock); at < block_end(block, n); ++at) {
      prefetch_line(cards, at + kPrefetchDistance);
      const CardScore score = score_marks(cards[at], key, factor, card_codes.data());
      for (std::size_t first = 0, b = 0; first < items; first += kSummedItems, ++b) {
        std::memcpy(codes.get() + summed_codes_at(b, at, n), card_codes.data() + first, std::min(kSummedItems, items - first));
      }
      table.scores[at] = score.score;
      table.marked[at] = score.marked;
    }
  });
  // The sums follow the scoring at once, while the workers still watch
  // for the next pass; the counter then shows the cards scored.
  table.item_sums = deck_order_sums(codes.get(), items, table.scores, pool);
  table.deck_index.resize(cards.size());
  for (std::size_t at = 0; at < cards.size(); ++at) {
    table.deck_index[at] = static_cast<int>(at);
    if (counter) counter(static_cast<int>(at) + 1);
  }
  table.images = std::move(cards);
  return table;
}

namespace {

// A number for each score that orders as the score does: a non-negative
// single's bits rise with its value, and the order-keeping turn of the
// sign bit takes care of any other (a zero of either sign counts as 0).
std::uint32_t score_key(float score) {
  if (score == 0.0f) score = 0.0f;
  const auto bits = std::bit_cast<std::uint32_t>(score);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

}  // namespace

void rank_by_score(CardTable& table, WorkerPool& pool) {
  // The sort runs on the scores' keys; the columns then follow the order
  // found, each moved once.
  std::vector<std::uint32_t> keys(table.scores.size());
  for (std::size_t at = 0; at < keys.size(); ++at) keys[at] = score_key(table.scores[at]);
  const std::vector<std::uint32_t> order = ordering_of_keys(keys, pool);
  table.images.put_in_order(order, pool);
  CardTable ranked;
  ranked.scores.resize(order.size());
  ranked.marked.resize(order.size());
  ranked.deck_index.resize(order.size());
  pool.for_each(blocks_of(order.size()), [&](std::int64_t block, int) {
    for (std::size_t slot = static_cast<std::size_t>(block * kCardBlock); slot < block_end(block, order.size()); ++slot) {
      const std::uint32_t at = order[slot];
      ranked.scores[slot] = table.scores[at];
      ranked.marked[slot] = table.marked[at];
      ranked.deck_index[slot] = table.deck_index[at];
    }
  });
  table.scores = std::move(ranked.scores);
  table.marked = std::move(ranked.marked);
  table.deck_index = std::move(ranked.deck_index);
}

MarkTally tally_marks(const CardTable& ranked, const std::string& key_line, const Weights& weights, int last_column,
                      WorkerPool& pool, const std::function<void()>& alongside) {
  ScoringKey items = scoring_key(key_line, weights, last_column);
  const MarkTally empty(std::move(items.key), std::move(items.weights));
  // A tally a block of ranked cards, joined in rank order: the runs and
  // counts are those of one tally taken card after card.
  const std::size_t cards = ranked.images.size();
  std::vector<MarkTally> blocks(static_cast<std::size_t>(blocks_of(cards)), empty);
  const int low = low_group_size(ranked.size());
  // The task alongside is handed out first, so that it starts at once.
  const std::int64_t first_block = alongside ? 1 : 0;
  pool.for_each(first_block + blocks_of(cards), [&](std::int64_t item, int) {
    if (item < first_block) {
      alongside();
      return;
    }
    const std::int64_t block = item - first_block;
    blocks[static_cast<std::size_t>(block)].add_cards(
        static_cast<std::size_t>(block * kCardBlock), block_end(block, cards),
        [&](std::size_t slot) {
          prefetch_line(ranked.images, slot + kPrefetchDistance);
          const std::string_view image = ranked.images[slot];
          return image.size() > 10 ? image.substr(10) : std::string_view();
        },
        static_cast<std::size_t>(low));
  });
  MarkTally tally = empty;
  for (const MarkTally& block : blocks) tally.append(block);
  return tally;
}

RankedDeck rank_deck(std::string file_name, std::string key_line, int last_column, Weights weights,
                     CardImages cards, const RankingProgress& progress, int threads) {
  WorkerPool pool(threads);
  return rank_deck(std::move(file_name), std::move(key_line), last_column, std::move(weights), std::move(cards),
                   progress, pool);
}

RankedDeck rank_deck(std::string file_name, std::string key_line, int last_column, Weights weights,
                     CardImages cards, const RankingProgress& progress, WorkerPool& pool) {
  RankedDeck deck;
  deck.file_name = std::move(file_name);
  deck.key_line = std::move(key_line);
  deck.last_column = last_column;
  deck.weights = std::move(weights);
  deck.cards = score_card_table(std::move(cards), deck.key_line, deck.weights, deck.last_column, pool,
                                progress.card_scored);
  if (progress.ranking) progress.ranking();
  rank_by_score(deck.cards, pool);
  // The statistics sum the scores one after the other, on one worker
  // while the others tally the marks.
  deck.tally = tally_marks(deck.cards, deck.key_line, deck.weights, deck.last_column, pool,
                           [&] { deck.statistics = whole_sum_statistics(deck.cards.scores); });
  deck.sums = tally_sums(deck.tally, pool);
  return deck;
}

}  // namespace tal::talitems
