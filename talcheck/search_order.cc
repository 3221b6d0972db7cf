#include "talcheck/search_order.h"

#include <utility>

#include "common/contest/ordering_sort.h"

namespace tal::talcheck {

SearchOrder search_order_of(const std::string& reply) {
  return reply == "R" ? SearchOrder::kReverse : SearchOrder::kNormal;
}

void sort_by_id_field(CardList& cards, SearchOrder order) {
  const auto id = [&](int n) { return cards.id_field(n); };
  const auto swap = [&](int a, int b) {
    std::swap(cards.lines[static_cast<std::size_t>(a - 1)], cards.lines[static_cast<std::size_t>(b - 1)]);
  };
  // Two slots are out of order when the lower one's ID field is greater
  // (Normal) or smaller (Reverse) than the higher one's.
  const auto after_in_normal = [&](int a, int b) { return id(a) > id(b); };
  const auto after_in_reverse = [&](int a, int b) { return id(a) < id(b); };
  if (order == SearchOrder::kNormal) {
    ordering_sort(cards.card_count(), after_in_normal, swap);
  } else {
    ordering_sort(cards.card_count(), after_in_reverse, swap);
  }
}

}  // namespace tal::talcheck
