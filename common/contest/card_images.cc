#include "common/contest/card_images.h"

#include <algorithm>
#include <cstring>

namespace tal {

namespace {

// The first block holds a class's deck; each further one is twice the one
// before, up to the largest, so that a deck of the most cards takes half a
// dozen blocks and a small one little more than it needs.
constexpr std::size_t kFirstBlock = 256 * 1024;
constexpr std::size_t kLargestBlock = 8 * 1024 * 1024;

}  // namespace

CardImages::CardImages(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) append(line);
}

char* CardImages::room_for(std::size_t bytes) {
  if (bytes > left_) {
    next_block_ = next_block_ == 0 ? kFirstBlock : std::min(2 * next_block_, kLargestBlock);
    const std::size_t size = std::max(next_block_, bytes);
    // The characters are written before they are read: no need to clear them.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    free_ = blocks_.back().get();
    left_ = size;
  }
  char* const start = free_;
  free_ += bytes;
  left_ -= bytes;
  return start;
}

void CardImages::append(std::string_view line, int width) {
  const std::size_t length = std::max(line.size(), width > 0 ? static_cast<std::size_t>(width) : 0);
  char* const image = length == 0 ? nullptr : room_for(length);
  if (!line.empty()) std::memcpy(image, line.data(), line.size());
  if (length > line.size()) std::memset(image + line.size(), ' ', length - line.size());
  cards_.emplace_back(image, length);
}

void CardImages::put_in_order(const std::vector<std::uint32_t>& order) {
  WorkerPool one(1);
  put_in_order(order, one);
}

void CardImages::put_in_order(const std::vector<std::uint32_t>& order, WorkerPool& pool) {
  constexpr std::size_t kStretch = 8192;
  std::vector<std::string_view> ordered(order.size());
  pool.for_each(static_cast<std::int64_t>((order.size() + kStretch - 1) / kStretch), [&](std::int64_t s, int) {
    const std::size_t end = std::min(order.size(), static_cast<std::size_t>(s + 1) * kStretch);
    for (std::size_t at = static_cast<std::size_t>(s) * kStretch; at < end; ++at) ordered[at] = cards_[order[at]];
  });
  cards_ = std::move(ordered);
}

void CardImages::clear() { *this = CardImages(); }

}  // namespace tal
