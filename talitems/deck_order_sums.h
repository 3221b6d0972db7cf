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

// `codes` holds each card's result codes, `items` of them a card ("2"
// right, "1" blank, "0" wrong), and `scores` each card's score, both in
// deck order; the sums of every item, in item order.
std::vector<ResultSums> deck_order_sums(std::string_view codes, std::size_t items, const std::vector<float>& scores,
                                        WorkerPool& pool);

}  // namespace tal::talitems
