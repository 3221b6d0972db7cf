/*
 * Cuts appended text to fill the last block before opening another, and keeps the running total
 * that lets joining reserve its room once.
 */
#include "common/text/text_blocks.h"

#include <algorithm>

namespace tal {

void TextBlocks::append(std::string_view text) {
  size_ += text.size();
  while (!text.empty()) {
    if (blocks_.empty() || blocks_.back().size() >= kBlockSize) {
      blocks_.emplace_back();
      if (blocks_.size() > 1) blocks_.back().reserve(kBlockSize);
    }
    std::string& last = blocks_.back();
    // At least 1, since a full last block has just been followed by a new one.
    const std::size_t part = std::min(text.size(), kBlockSize - last.size());
    last.append(text.substr(0, part));
    text.remove_prefix(part);
  }
}

std::string TextBlocks::joined() const {
  std::string text;
  text.reserve(size_);
  for (const std::string& block : blocks_) text += block;
  return text;
}

}  // namespace tal
