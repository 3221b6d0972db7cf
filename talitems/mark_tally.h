// The marks of every item counted by kind, for each run of ranked cards
// that share a total of points and a half of the item analysis. Every sum
// that the mark distribution, the item review and the test's reliability
// take over the cards follows from these counts: a card's points on an item
// depend on the kind of its mark alone, and its total on the run it is in.
// So the cards are read once, and the statistics cost a pass over the runs,
// of which there are at most as many as there are totals.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace tal::talitems {

// The kinds of mark: 0 the blank, 1 to 5 the options A to E (as the item
// analysis counts them), then another character that is the key's, and
// any other character.
inline constexpr int kMarkKinds = 8;
inline constexpr int kOtherKeyed = 6;
inline constexpr int kOtherMark = 7;

struct TallyRun {
  std::int64_t points = 0;  // each card's total: right 2 x weight, blank 1 x
  bool high = false;        // in the high group of the item analysis
  int cards = 0;
};

// A tally of each block of cards is taken on a worker of its own, side by
// side with the others: a whole number of cache lines each, so that no
// worker's counts share a line with another's.
class alignas(64) MarkTally {
 public:
  MarkTally() = default;
  // The key's character and the weight of each item, in item order.
  MarkTally(std::string key, std::vector<int> weights);

  // The next card's marks, item i at [i] (a short text is blank beyond
  // its end); a new run starts when the total or the group changes.
  void add_card(std::string_view marks, bool high);
  // Cards first .. end - 1 in turn, card k's marks being marks_of(k), the
  // cards from first_high on in the high group: the same counts as
  // add_card() on each, counted a run of cards at a time.
  void add_cards(std::size_t first, std::size_t end, const std::function<std::string_view(std::size_t)>& marks_of,
                 std::size_t first_high);
  // The cards of a tally of the same items taken after this one's, as if
  // they had been added here one by one.
  void append(const MarkTally& later);

  std::size_t items() const { return key_.size(); }
  int cards() const { return cards_; }
  const std::string& key() const { return key_; }
  const std::vector<int>& weights() const { return weights_; }
  const std::vector<TallyRun>& runs() const { return runs_; }
  // Cards of run `run` whose mark on item `item` (both from 0) is of `kind`.
  int count(std::size_t run, std::size_t item, int kind) const {
    return counts_[(run * items() + item) * kMarkKinds + static_cast<std::size_t>(kind)];
  }
  // Whether a mark of `kind` answers the item right.
  bool right(std::size_t item, int kind) const { return kind == keyed_kind_[item]; }
  // The contest's points for a mark of `kind`: 2 x weight right, 1 x
  // weight blank, 0 wrong; 0 for every mark of an item of weight 0.
  int points(std::size_t item, int kind) const;
  // Sums over the cards of the number of weighted items right, and of its
  // square.
  std::int64_t right_sum() const { return right_sum_; }
  std::int64_t right_squares() const { return right_squares_; }

 private:
  std::string key_;
  std::vector<int> weights_;
  std::vector<int> keyed_kind_;  // per item: the option of the key, else kOtherKeyed
  std::vector<TallyRun> runs_;
  std::vector<int> counts_;  // per run, per item, per kind
  std::string marks_;        // the card at hand, padded with blanks
  std::vector<std::uint8_t> kinds_;  // the card at hand's kinds
  // The card at hand's kinds into kinds_, and its total and weighted items
  // right.
  std::pair<int, int> classify(std::string_view marks);
  // A new run when the total or the group changes.
  void enter_run(int total, bool high);
  void add_rights(int rights);
  int cards_ = 0;
  std::int64_t right_sum_ = 0, right_squares_ = 0;
};

// The kind of a mark on an item whose key is `key`.
int mark_kind(char mark, char key);

}  // namespace tal::talitems
