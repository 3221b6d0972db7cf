#include "talcheck/cards/mark_planes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tal::talcheck {

MarkPlanes::MarkPlanes(const AnswerCodes& codes)
    : cards_(codes.card_count()), items_(codes.questions()), words_((items_ + 63) / 64) {
  code_planes_ = std::bit_width(static_cast<unsigned>(codes.marks()));
  stride_ = words_ * (1 + code_planes_);
  bits_.assign(static_cast<std::size_t>(cards_) * static_cast<std::size_t>(stride_), 0);
  marks_.assign(static_cast<std::size_t>(cards_), 0);
  for (int n = 1; n <= cards_; ++n) {
    std::uint64_t* planes = bits_.data() + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(stride_);
    for (int j = 1; j <= items_; ++j) {
      const int c = codes.code(n, j);
      if (c == 0) continue;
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

namespace {

// One pair's agreement: a marked question of A whose codes all agree with
// B's is marked alike on B too, since the blank has code 0. kWords and
// kPlanes fix the loop bounds for the usual decks (up to 128 questions, up
// to 7 mark characters) so that the compiler unrolls them; 0 takes the
// bounds at run time.
template <int kWords, int kPlanes>
[[gnu::always_inline]] inline PairAgreement agreement(const std::uint64_t* pa, const std::uint64_t* pb, int words,
                                                      int planes) {
  const int n = kWords > 0 ? kWords : words;
  const int m = kPlanes > 0 ? kPlanes : planes;
  PairAgreement agree;
#pragma GCC unroll 4
  for (int w = 0; w < n; ++w) {
    std::uint64_t differ = 0;
#pragma GCC unroll 8
    for (int p = 1; p <= m; ++p) differ |= pa[p * n + w] ^ pb[p * n + w];
    agree.both_marked += std::popcount(pa[w] & pb[w]);
    agree.same += std::popcount(pa[w] & ~differ);
  }
  return agree;
}

template <int kWords, int kPlanes>
[[gnu::always_inline]] inline void agreements(const std::uint64_t* pa, const std::uint64_t* later, std::size_t stride,
                                              int count, int words, int planes, PairAgreement* out) {
  for (int i = 0; i < count; ++i) {
    out[i] = agreement<kWords, kPlanes>(pa, later + static_cast<std::size_t>(i) * stride, words, planes);
  }
}

// The pair loop's kernel: card A against `count` later cards. A population
// count is a single instruction on every processor of the last fifteen
// years, but a build for the oldest ones makes it a library call per word
// that costs more than the rest of the loop; so the kernel comes in two
// forms and the program picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
[[gnu::target_clones("popcnt", "default")]]
#endif
void agreements_of_card(const std::uint64_t* pa, const std::uint64_t* later, std::size_t stride, int count, int words,
                      int planes, PairAgreement* out) {
  switch (words * 10 + planes) {
    case 11: return agreements<1, 1>(pa, later, stride, count, words, planes, out);
    case 12: return agreements<1, 2>(pa, later, stride, count, words, planes, out);
    case 13: return agreements<1, 3>(pa, later, stride, count, words, planes, out);
    case 21: return agreements<2, 1>(pa, later, stride, count, words, planes, out);
    case 22: return agreements<2, 2>(pa, later, stride, count, words, planes, out);
    case 23: return agreements<2, 3>(pa, later, stride, count, words, planes, out);
    default: return agreements<0, 0>(pa, later, stride, count, words, planes, out);
  }
}

template <int kWords, int kPlanes>
[[gnu::always_inline]] inline int passing(const std::uint64_t* pa, const std::uint64_t* later, std::size_t stride,
                                          int first, int count, int words, int planes, AgreementTest test,
                                          PassingCard* out) {
  // The limits in locals: the stores to `out` cannot change them.
  const int minimum_both = test.minimum_both;
  const std::int64_t net = test.net;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const PairAgreement agree =
        agreement<kWords, kPlanes>(pa, later + static_cast<std::size_t>(i) * stride, words, planes);
    if (agree.same >= 1 && agree.both_marked >= minimum_both &&
        std::int64_t{100} * agree.same >= net * agree.both_marked) {
      out[kept++] = {first + i, agree};
    }
  }
  return kept;
}

// The fused kernel in the forms the processor may run: with AVX2 (and the
// population count that comes with it), with the population count alone,
// and the plain one; the program picks the best at its start.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__AVX2__)
[[gnu::target_clones("arch=x86-64-v3", "popcnt", "default")]]
#endif
int passing_of_card(const std::uint64_t* pa, const std::uint64_t* later, std::size_t stride, int first, int count,
                    int words, int planes, AgreementTest test, PassingCard* out) {
  switch (words * 10 + planes) {
    case 11: return passing<1, 1>(pa, later, stride, first, count, words, planes, test, out);
    case 12: return passing<1, 2>(pa, later, stride, first, count, words, planes, test, out);
    case 13: return passing<1, 3>(pa, later, stride, first, count, words, planes, test, out);
    case 21: return passing<2, 1>(pa, later, stride, first, count, words, planes, test, out);
    case 22: return passing<2, 2>(pa, later, stride, first, count, words, planes, test, out);
    case 23: return passing<2, 3>(pa, later, stride, first, count, words, planes, test, out);
    default: return passing<0, 0>(pa, later, stride, first, count, words, planes, test, out);
  }
}

}  // namespace

void MarkPlanes::passing_cards(int a, int first, int last, const AgreementTest& test,
                               std::vector<PassingCard>& out) const {
  first = std::max(first, a + 1);
  last = std::min(last, cards_ + 1);
  if (first >= last) return;
  const std::size_t kept = out.size();
  // Room for every card of the stretch; the vector's own growth keeps the
  // reallocations rare.
  out.reserve(kept + static_cast<std::size_t>(last - first));
  out.resize(kept + static_cast<std::size_t>(last - first));
  const int passed = passing_of_card(planes_of(a), planes_of(first), static_cast<std::size_t>(stride_), first,
                                     last - first, words_, code_planes_, test, out.data() + kept);
  out.resize(kept + static_cast<std::size_t>(passed));
}

PairCounts MarkPlanes::counts(int a, int b, const PairAgreement& agreement) const {
  PairCounts counts;
  counts.same = agreement.same;
  counts.different = agreement.both_marked - agreement.same;
  counts.only_a = marks_[static_cast<std::size_t>(a - 1)] - agreement.both_marked;
  counts.only_b = marks_[static_cast<std::size_t>(b - 1)] - agreement.both_marked;
  counts.both_blank = items_ - agreement.both_marked - counts.only_a - counts.only_b;
  return counts;
}

PairCounts MarkPlanes::counts(int a, int b) const {
  return counts(a, b, agreement<0, 0>(planes_of(a), planes_of(b), words_, code_planes_));
}

void MarkPlanes::later_agreements(int a, std::vector<PairAgreement>& later) const {
  const int count = std::max(cards_ - a, 0);
  later.resize(static_cast<std::size_t>(count));
  if (count == 0) return;
  agreements_of_card(planes_of(a), planes_of(a + 1), static_cast<std::size_t>(stride_), count, words_, code_planes_,
                     later.data());
}

}  // namespace tal::talcheck
