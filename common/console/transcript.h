// Everything a memory console showed, which for a large run is the best
// part of a gigabyte: held in blocks that each double the room of the one
// before, up to a limit, so that appending a line is a copy into room
// already there and nothing held is ever copied again. The limit of a
// megabyte keeps the blocks small enough to come from memory the program
// already holds: larger ones are mapped afresh and every page of them
// faulted in.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tal {

class Transcript {
 public:
  Transcript() = default;
  // What is moved from is left empty: the place of the next character
  // goes with the blocks.
  Transcript(Transcript&& other) noexcept
      : blocks_(std::move(other.blocks_)),
        end_(std::exchange(other.end_, nullptr)),
        room_(std::exchange(other.room_, 0)) {
    other.blocks_.clear();
  }
  Transcript& operator=(Transcript&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    other.blocks_.clear();
    end_ = std::exchange(other.end_, nullptr);
    room_ = std::exchange(other.room_, 0);
    return *this;
  }

  void append(std::string_view text) {
    if (text.size() > room_) return append_in_new_blocks(text);
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
    room_ -= text.size();
  }
  void append(char c) {
    if (room_ == 0) return append_in_new_blocks(std::string_view(&c, 1));
    *end_++ = c;
    --room_;
  }

  std::size_t size() const;
  // The whole text in one string.
  std::string joined() const;

 private:
  struct Block {
    std::unique_ptr<char[]> text;
    std::size_t capacity = 0;
  };
  void append_in_new_blocks(std::string_view text);
  std::size_t used(const Block& block) const;

  std::vector<Block> blocks_;
  char* end_ = nullptr;   // where the next character goes, in the last block
  std::size_t room_ = 0;  // left in the last block
};

}  // namespace tal
