/*
 * Turns a deck into two per-card tables, one byte per question and one bit per plane and question,
 * and compares cards through the second. The constructor first finds which characters occur, since
 * their count fixes the number of planes, then fills both tables. Comparison only reads what the
 * constructor stored.
 */
#include "talcheck/answer_planes.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tal::talcheck {

AnswerPlanes::AnswerPlanes(const CardList& cards)
    : questions_(std::max(cards.item_count(), 0)),
      cards_(cards.card_count()),
      words_((questions_ + 63) / 64),
      stride_(static_cast<std::size_t>(questions_)) {
  // Number the characters in order of their codes; 256 characters need 8
  // bits, but a deck of blanks and A to E needs only 3.
  std::array<bool, 256> seen{};
  for (int n = 1; n <= cards_; ++n) {
    for (int j = 1; j <= questions_; ++j) seen[static_cast<unsigned char>(cards.mark(n, j))] = true;
  }
  std::array<std::uint8_t, 256> number{};
  for (std::size_t c = 0; c < seen.size(); ++c) {
    if (seen[c]) number[c] = static_cast<std::uint8_t>(distinct_++);
  }
  // Nine characters have 8 as highest number, which takes 4 bits. A single character would give
  // width 0, so one plane is the minimum.
  plane_count_ = std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(distinct_ - 1, 0)))));

  codes_.assign(static_cast<std::size_t>(cards_) * stride_, 0);
  planes_.assign(static_cast<std::size_t>(cards_ * plane_count_ * words_), 0);
  for (int n = 1; n <= cards_; ++n) {
    std::uint64_t* plane = &planes_[static_cast<std::size_t>((n - 1) * plane_count_ * words_)];
    for (int j = 1; j <= questions_; ++j) {
      const std::uint8_t code = number[static_cast<unsigned char>(cards.mark(n, j))];
      codes_[static_cast<std::size_t>(n - 1) * stride_ + static_cast<std::size_t>(j - 1)] = code;
      const int word = (j - 1) / 64;
      // Question 65 lands in word 1, bit 0; the constant must be 64 bits wide for shifts up to 63.
      const std::uint64_t bit = std::uint64_t{1} << ((j - 1) % 64);
      for (int b = 0; b < plane_count_; ++b) {
        if (code >> b & 1) plane[b * words_ + word] |= bit;
      }
    }
  }
  all_questions_.assign(static_cast<std::size_t>(words_), ~std::uint64_t{0});
  // With 70 questions the last word keeps its low 6 bits. A multiple of 64 fills its last word, so
  // the mask stays whole.
  if (questions_ % 64 != 0) all_questions_.back() = (std::uint64_t{1} << (questions_ % 64)) - 1;
}

void AnswerPlanes::agreement(int a, int b, std::uint64_t* out) const {
  const std::uint64_t* pa = planes(a);
  const std::uint64_t* pb = planes(b);
  for (int w = 0; w < words_; ++w) {
    std::uint64_t differ = 0;
    for (int p = 0; p < plane_count_; ++p) differ |= pa[p * words_ + w] ^ pb[p * words_ + w];
    // Bits past the last question are zero on both cards and would count as agreement without the
    // mask.
    out[w] = ~differ & all_questions_[static_cast<std::size_t>(w)];
  }
}

}  // namespace tal::talcheck
