#include "talcheck/search_order.h"

#include <utility>

#include "common/ordering_sort.h"

namespace tal::talcheck {

SearchOrder search_order_of(const std::string& reply) {
  return reply == "R" ? SearchOrder::kReverse : SearchOrder::kNormal;
}

void sort_by_id_field(CardList& cards, SearchOrder order) {
  const auto id = [&](int n) { return cards.id_field(n); };
  const auto swap = [&](int a, int b) {
    std::swap(cards.lines[static_cast<std::size_t>(a - 1)], cards.lines[static_cast<std::size_t>(b - 1)]);
  };
  if (order == SearchOrder::kNormal) {
    ordering_sort(cards.card_count(), [&](int a, int b) { return id(a) > id(b); }, swap);
  } else {
    ordering_sort(cards.card_count(), [&](int a, int b) { return id(a) < id(b); }, swap);
  }
}

}  // namespace tal::talcheck
