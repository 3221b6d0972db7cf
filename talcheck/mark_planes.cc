/*
 * Compares two cards 64 questions at a time by turning their marks into bits. The constructor
 * numbers the distinct marks and gives each card a block of words: one plane of marked questions,
 * then one plane per binary digit of the mark's code. The pair counts come from two such blocks by
 * XOR and popcount, the rest by subtraction, without going back to the card list.
 */
#include "talcheck/mark_planes.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tal::talcheck {

namespace {

// Codes 1, 2, 3, ... for the mark characters in the order of their first
// appearance; the blank keeps code 0.
std::array<int, 256> mark_codes(const CardList& cards, int& distinct) {
  std::array<int, 256> code{};
  distinct = 0;
  for (int n = 1; n <= cards.card_count(); ++n) {
    for (int j = 1; j <= cards.item_count(); ++j) {
      const auto c = static_cast<unsigned char>(cards.mark(n, j));
      if (c != ' ' && code[c] == 0) code[c] = ++distinct;
    }
  }
  return code;
}

}  // namespace

MarkPlanes::MarkPlanes(const CardList& cards)
    : cards_(cards.card_count()), items_(std::max(cards.item_count(), 0)), words_((items_ + 63) / 64) {
  int distinct = 0;
  const std::array<int, 256> code = mark_codes(cards, distinct);
  // Five distinct marks need 3 planes (codes 1 to 5); with 100 questions, 2 words a plane, a
  // card's block is 2 x (1 + 3) = 8 words.
  code_planes_ = std::bit_width(static_cast<unsigned>(distinct));
  stride_ = words_ * (1 + code_planes_);
  bits_.assign(static_cast<std::size_t>(cards_) * static_cast<std::size_t>(stride_), 0);
  marks_.assign(static_cast<std::size_t>(cards_), 0);
  for (int n = 1; n <= cards_; ++n) {
    std::uint64_t* planes = bits_.data() + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(stride_);
    for (int j = 1; j <= items_; ++j) {
      const int c = code[static_cast<unsigned char>(cards.mark(n, j))];
      if (c == 0) continue;
      // Question 70 goes to word 1, bit 5.
      const int word = (j - 1) / 64;
      const std::uint64_t bit = std::uint64_t{1} << ((j - 1) % 64);
      planes[word] |= bit;
      for (int p = 0; p < code_planes_; ++p) {
        if (c >> p & 1) planes[(1 + p) * words_ + word] |= bit;
      }
      ++marks_[static_cast<std::size_t>(n - 1)];
    }
  }
}

PairCounts MarkPlanes::counts(int a, int b) const {
  const std::uint64_t* pa = planes_of(a);
  const std::uint64_t* pb = planes_of(b);
  int both_marked = 0;
  int same = 0;
  for (int w = 0; w < words_; ++w) {
    std::uint64_t differ = 0;
    for (int p = 1; p <= code_planes_; ++p) differ |= pa[p * words_ + w] ^ pb[p * words_ + w];
    both_marked += std::popcount(pa[w] & pb[w]);
    // A marked question whose codes all agree is marked alike on B too.
    same += std::popcount(pa[w] & ~differ);
  }
  // With 10 questions, 8 marks on A, 7 on B, 6 in common and 4 of them alike: different 2, only_a
  // 2, only_b 1, both_blank 10 - 6 - 2 - 1 = 1.
  PairCounts counts;
  counts.same = same;
  counts.different = both_marked - same;
  counts.only_a = marks_[static_cast<std::size_t>(a - 1)] - both_marked;
  counts.only_b = marks_[static_cast<std::size_t>(b - 1)] - both_marked;
  counts.both_blank = items_ - both_marked - counts.only_a - counts.only_b;
  return counts;
}

}  // namespace tal::talcheck
