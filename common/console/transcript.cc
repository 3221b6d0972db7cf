/*
 * Holds growing text in a chain of blocks where only the last may have room left. The slow path of
 * append() fills that room before it adds a block, so used() can count the earlier blocks at full
 * capacity. size() and joined() rely on this.
 */
#include "common/console/transcript.h"

#include <algorithm>

namespace tal {
namespace {

constexpr std::size_t kFirstBlock = std::size_t{1} << 12;
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

}  // namespace

std::size_t Transcript::used(const Block& block) const {
  return &block == &blocks_.back() ? block.capacity - room_ : block.capacity;
}

void Transcript::append_in_new_blocks(std::string_view text) {
  for (;;) {
    const std::size_t part = std::min(text.size(), room_);
    // With no block yet, end_ is null and room_ is 0, so nothing is copied.
    if (part > 0) std::memcpy(end_, text.data(), part);
    end_ += part;
    room_ -= part;
    text.remove_prefix(part);
    if (text.empty()) return;
    // Capacities run 4096, 8192, 16384 and so on, reaching 1048576 with the ninth block.
    const std::size_t capacity = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().capacity * 2, kLargestBlock);
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity});
    end_ = blocks_.back().text.get();
    room_ = capacity;
  }
}

std::size_t Transcript::size() const {
  std::size_t size = 0;
  for (const Block& block : blocks_) size += used(block);
  return size;
}

std::string Transcript::joined() const {
  std::string text;
  text.reserve(size());
  for (const Block& block : blocks_) text.append(block.text.get(), used(block));
  return text;
}

}  // namespace tal
