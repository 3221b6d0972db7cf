// Every card's answers as bit planes, so that the counts of a pair of cards
// take a few AND, XOR and popcount operations per 64 questions instead of a
// comparison per question.
//
// Each question's character is its small code among the deck's characters
// (AnswerCodes: the blank has code 0); plane p holds bit p of every
// question's code, and one more plane says which questions are marked. Two cards carry the same character on a
// question exactly when every code plane agrees there.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/cards/pair_counts.h"

namespace tal::talcheck {

// Of two cards, the questions marked on both and those marked alike: the
// pair loop's first tests need no more, and the other counts follow from
// them and each card's number of marks.
struct PairAgreement {
  int both_marked = 0;
  int same = 0;
};

// The first tests of the similarity limits, on a pair's agreement alone:
// at least one same mark, at least `minimum_both` questions marked on both,
// and 100 x same >= net x marked on both.
struct AgreementTest {
  int minimum_both = 0;
  int net = 0;
};

// A later card whose agreement with card A passed the test.
struct PassingCard {
  int card = 0;
  PairAgreement agreement;
};

class MarkPlanes {
 public:
  explicit MarkPlanes(const AnswerCodes& codes);
  explicit MarkPlanes(const CardList& cards) : MarkPlanes(AnswerCodes(cards)) {}

  int card_count() const { return cards_; }
  int item_count() const { return items_; }

  // The counts of cards a and b (1 .. card count).
  PairCounts counts(int a, int b) const;
  // The same from the pair's agreement.
  PairCounts counts(int a, int b, const PairAgreement& agreement) const;
  // The agreement of card a with every later card: later[b - a - 1] for
  // b = a + 1 .. card count. The pair loop's kernel.
  void later_agreements(int a, std::vector<PairAgreement>& later) const;
  // The pair loop's fused kernel: the cards b = first .. last - 1 (all
  // after a) whose agreement with card a passes the test, appended to
  // `passing` in card order. Most pairs fail here, so nothing else is
  // stored for them.
  void passing_cards(int a, int first, int last, const AgreementTest& test, std::vector<PassingCard>& passing) const;

 private:
  const std::uint64_t* planes_of(int card) const {
    return bits_.data() + static_cast<std::size_t>(card - 1) * static_cast<std::size_t>(stride_);
  }

  int cards_ = 0;
  int items_ = 0;
  int words_ = 0;        // 64-bit words per plane
  int code_planes_ = 0;  // planes of the character codes
  int stride_ = 0;       // words per card: the marked plane, then the code planes
  std::vector<std::uint64_t> bits_;
  std::vector<int> marks_;  // marked questions per card
};

}  // namespace tal::talcheck
