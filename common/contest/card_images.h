// The answer cards' images held in a few large blocks of text, each card a
// view of its part. A deck of many cards then costs a handful of
// allocations instead of one per card, putting the cards in another order
// moves views only, and letting go of the deck frees the blocks alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/parallel/worker_pool.h"

namespace tal {

class CardImages {
 public:
  CardImages() = default;
  // The lines as they stand, one card each.
  explicit CardImages(const std::vector<std::string>& lines);
  // The views point into the blocks, which a move hands over whole; a copy
  // would have to rebuild them, and the deck is never copied.
  CardImages(CardImages&&) noexcept = default;
  CardImages& operator=(CardImages&&) noexcept = default;
  CardImages(const CardImages&) = delete;
  CardImages& operator=(const CardImages&) = delete;

  // Appends a card: the line padded with blanks to `width` columns, or the
  // line whole when it is as long or longer (or width is 0 or less).
  void append(std::string_view line, int width = 0);

  std::size_t size() const { return cards_.size(); }
  bool empty() const { return cards_.empty(); }
  // The image of card k, valid as long as the images are.
  std::string_view operator[](std::size_t k) const { return cards_[k]; }
  // Every card's image, in the current order.
  const std::vector<std::string_view>& views() const { return cards_; }

  // Puts the cards in the given order: entry k of `order` is the index of
  // the card that ends in place k. Only the views move.
  void put_in_order(const std::vector<std::uint32_t>& order);
  // The same, stretches of places on the workers.
  void put_in_order(const std::vector<std::uint32_t>& order, WorkerPool& pool);

  // Lets go of every card and block.
  void clear();

 private:
  // Room for `bytes` more characters in the last block, starting a new
  // block when it has none.
  char* room_for(std::size_t bytes);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;     // the first unused character of the last block
  std::size_t left_ = 0;     // how many follow it
  std::size_t next_block_ = 0;  // the size the next block is given, 0 before the first
  std::vector<std::string_view> cards_;
};

}  // namespace tal
