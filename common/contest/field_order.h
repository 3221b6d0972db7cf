// The ordering sort of card images by the text of a range of columns,
// worked on small numbers in place of the card images: each card's field
// becomes its rank among the fields (equal fields, equal ranks), the
// ordering sort runs on (rank, card) pairs, and every card image then moves
// once, to its place. The sort's steps depend only on which field is
// greater, so the order, that of equal fields included, is the one the
// ordering sort gives on the card images themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/parallel/worker_pool.h"

namespace tal {

// Columns first..last of a card as columns() cuts them: empty when the
// card ends before column first or the range is empty, shorter when the
// card ends inside it. A first column below 1 counts as 1.
std::string_view card_field(std::string_view card, int first, int last);

// Where the ordering sort puts entries by keys that are whole numbers,
// ascending: entry k is the index of the entry that ends in place k. The
// workers share out the wide passes.
std::vector<std::uint32_t> ordering_of_keys(const std::vector<std::uint32_t>& keys, WorkerPool& pool);

// Where the ordering sort by fields first..last puts each card: entry k is
// the index of the card that ends in place k. The cards are images, or
// views of images held elsewhere.
std::vector<std::uint32_t> field_ordering(const std::vector<std::string>& cards, int first, int last, WorkerPool& pool);
std::vector<std::uint32_t> field_ordering(const std::vector<std::string_view>& cards, int first, int last,
                                          WorkerPool& pool);

}  // namespace tal
