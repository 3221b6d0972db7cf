// Every card's marks as small numbers, one byte per question: the blank is
// 0 and the deck's other characters (A to E and whatever else the cards
// hold) are numbered densely from 1 in order of their codes. The cards can
// then be ordered and compared column by column, or turned into bit planes,
// without going back to the card lines.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

class AnswerCodes {
 public:
  explicit AnswerCodes(const CardList& cards);

  int questions() const { return questions_; }
  int card_count() const { return cards_; }
  // How many different mark characters the deck holds: codes run 0 .. marks().
  int marks() const { return marks_; }

  // The number of question j's character (1 .. Q) on card n (1 .. N): equal
  // numbers mean equal characters, 0 a blank (beyond a line's end too).
  std::uint8_t code(int card, int question) const { return codes(card)[question - 1]; }
  // Card n's numbers for questions 1 .. Q.
  const std::uint8_t* codes(int card) const { return &codes_[static_cast<std::size_t>(card - 1) * stride_]; }

 private:
  int questions_ = 0;
  int cards_ = 0;
  int marks_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> codes_;
};

}  // namespace tal::talcheck
