// Text that may grow to megabytes (a whole report, a whole transcript),
// held in blocks of a fixed size: appending never copies what is already
// held, as one growing string would at every doubling.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tal {

class TextBlocks {
 public:
  TextBlocks() = default;
  TextBlocks(const TextBlocks&) = default;
  TextBlocks& operator=(const TextBlocks&) = default;
  // What is moved from is left empty.
  TextBlocks(TextBlocks&& other) noexcept
      : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {
    other.blocks_.clear();
  }
  TextBlocks& operator=(TextBlocks&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    other.blocks_.clear();
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  void append(std::string_view text);
  TextBlocks& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  TextBlocks& operator+=(char c) {
    append(std::string_view(&c, 1));
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The blocks in order: the text is their concatenation.
  std::vector<std::string_view> pieces() const { return {blocks_.begin(), blocks_.end()}; }
  // The whole text in one string.
  std::string joined() const;

 private:
  // The first block grows as a string does, so that a small text takes
  // little room; every later one is made this size at once.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::vector<std::string> blocks_;
  std::size_t size_ = 0;
};

}  // namespace tal
