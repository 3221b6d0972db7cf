// Every card's marks as bit planes, so that the questions on which two cards
// read the same come out of a few word operations. The deck's characters are
// numbered densely (blank, A to E and whatever else the cards hold), and
// plane b of a card holds bit b of each question's character number; two
// cards agree on a question where no plane differs.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/card_list.h"

namespace tal::talcheck {

// Questions 1 .. Q as bits: question j is bit (j - 1) % 64 of word (j - 1) / 64.
using QuestionBits = std::vector<std::uint64_t>;

class AnswerPlanes {
 public:
  explicit AnswerPlanes(const CardList& cards);

  int questions() const { return questions_; }
  int words() const { return words_; }
  int card_count() const { return cards_; }

  // The character number of question j (1 .. Q) on card n (1 .. N): equal
  // numbers mean equal characters, a blank beyond a line's end included.
  std::uint8_t code(int card, int question) const {
    return codes_[static_cast<std::size_t>(card - 1) * stride_ + static_cast<std::size_t>(question - 1)];
  }
  // Card n's codes for questions 1 .. Q.
  const std::uint8_t* codes(int card) const { return &codes_[static_cast<std::size_t>(card - 1) * stride_]; }
  // How many distinct characters the cards hold.
  int distinct_codes() const { return distinct_; }

  // The questions on which cards a and b read the same character, written
  // into `out` (words() words).
  void agreement(int a, int b, std::uint64_t* out) const;

 private:
  const std::uint64_t* planes(int card) const {
    return &planes_[static_cast<std::size_t>(card - 1) * static_cast<std::size_t>(plane_count_ * words_)];
  }

  int questions_ = 0;
  int cards_ = 0;
  int words_ = 0;
  int plane_count_ = 0;
  int distinct_ = 0;
  std::size_t stride_ = 1;
  std::vector<std::uint8_t> codes_;
  std::vector<std::uint64_t> planes_;  // card, plane, word
  std::vector<std::uint64_t> all_questions_;
};

}  // namespace tal::talcheck
