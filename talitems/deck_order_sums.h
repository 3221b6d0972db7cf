// The item analysis' sums of the scores by result code, taken in deck
// order (the order of the ID fields) in single precision: each item's sums
// take the cards one after the other, so the items are shared out among
// the workers and never the cards.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/parallel/worker_pool.h"
#include "talitems/ranked_deck.h"

namespace tal::talitems {

// Items whose codes stand together: a worker sums one such block of items.
inline constexpr std::size_t kSummedItems = 8;

// Where card `card` of `cards` keeps its codes of items b x kSummedItems
// on in a codes table: the table holds the cards' codes block of items by
// block, each block's cards one after the other, kSummedItems codes a card
// (the last block's unused places unread), so that the worker summing a
// block reads one stretch of memory from start to end.
inline std::size_t summed_codes_at(std::size_t block, std::size_t card, std::size_t cards) {
  return (block * cards + card) * kSummedItems;
}

// The size of such a table.
inline std::size_t summed_codes_size(std::size_t items, std::size_t cards) {
  return (items + kSummedItems - 1) / kSummedItems * cards * kSummedItems;
}

// `codes` holds each card's result codes ("2" right, "1" blank, "0"
// wrong) as summed_codes_at() lays them out, `scores` each card's score,
// both in deck order; the sums of every item, in item order.
std::vector<ResultSums> deck_order_sums(const char* codes, std::size_t items, const std::vector<float>& scores,
                                        WorkerPool& pool);

}  // namespace tal::talitems
