/*
 * Goes through the deck twice: first to find which characters occur, then to store each mark's
 * number in one flat array, a row per card.
 */
#include "talcheck/cards/answer_codes.h"

#include <algorithm>
#include <array>

namespace tal::talcheck {

AnswerCodes::AnswerCodes(const CardList& cards)
    : questions_(std::max(cards.item_count(), 0)),
      cards_(cards.card_count()),
      stride_(static_cast<std::size_t>(questions_)) {
  std::array<bool, 256> seen{};
  for (int n = 1; n <= cards_; ++n) {
    for (int j = 1; j <= questions_; ++j) seen[static_cast<unsigned char>(cards.mark(n, j))] = true;
  }
  std::array<std::uint8_t, 256> number{};
  // With A, C and blanks in the deck, A gets 1, C gets 2 and the blank keeps 0. At most 255
  // characters are not blank, so every number fits a byte.
  for (std::size_t c = 0; c < seen.size(); ++c) {
    if (seen[c] && c != ' ') number[c] = static_cast<std::uint8_t>(++marks_);
  }
  codes_.resize(static_cast<std::size_t>(cards_) * stride_);
  for (int n = 1; n <= cards_; ++n) {
    for (int j = 1; j <= questions_; ++j) {
      codes_[static_cast<std::size_t>(n - 1) * stride_ + static_cast<std::size_t>(j - 1)] =
          number[static_cast<unsigned char>(cards.mark(n, j))];
    }
  }
}

}  // namespace tal::talcheck
