// The search order: the cards sorted by their ID fields, ascending for
// Normal and descending for Reverse. It decides which card of every pair is
// card A (the lower card number) in the similarity and uniqueness stages.
#pragma once

#include <string>

#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

enum class SearchOrder { kNormal, kReverse };

// "R" (upper case only) chooses Reverse; every other reply Normal.
SearchOrder search_order_of(const std::string& reply);

// Sorts the cards by ID field (the first 9 characters) compared as text by
// character code, a beginning of a longer text coming first, with the
// ordering sort, whose steps decide where cards of equal ID fields end.
void sort_by_id_field(CardList& cards, SearchOrder order);

}  // namespace tal::talcheck
