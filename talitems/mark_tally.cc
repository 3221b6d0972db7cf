#include "talitems/mark_tally.h"

#include <algorithm>
#include <utility>

#include "common/contest/card_scoring.h"
#include "common/parallel/vector_forms.h"

namespace tal::talitems {

int mark_kind(char mark, char key) {
  if (mark == ' ') return 0;
  if (mark >= 'A' && mark <= 'E') return mark - 'A' + 1;
  return mark == key ? kOtherKeyed : kOtherMark;
}

MarkTally::MarkTally(std::string key, std::vector<int> weights) : key_(std::move(key)), weights_(std::move(weights)) {
  const std::size_t n = key_.size();
  weights_.resize(n, 0);
  for (char k : key_) {
    const int keyed = mark_kind(k, k);
    keyed_kind_.push_back(keyed >= 1 && keyed <= 5 ? keyed : kOtherKeyed);
  }
  kinds_.resize(n);
}

int MarkTally::points(std::size_t item, int kind) const {
  if (kind == 0) return kBlankPoints * weights_[item];
  return right(item, kind) ? kRightPoints * weights_[item] : 0;
}

namespace {

// The kinds of a card's n marks into kinds, worked out without branches or
// tables, so that the compiler takes many items a step (mark_kind() says
// the same one mark at a time); returns the card's total and its weighted
// items right. Masks in place of products: a 0-or-1 flag f gives the mask
// -f, and value & -f is the value or 0.
TAL_WIDE_VECTOR_FORMS
std::pair<int, int> kinds_of_marks(const char* marks, const char* key, const int* weight, const int* keyed_kind,
                                   std::size_t n, std::uint8_t* kinds) {
  int total = 0, rights = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int m = static_cast<unsigned char>(marks[i]);
    const int blank = m == ' ';
    const int in_options = (m >= 'A') & (m <= 'E');
    const int other = (1 - blank) & (1 - in_options);
    const int other_keyed = other & (m == static_cast<unsigned char>(key[i]));
    const int kind = ((m - 'A' + 1) & -in_options) + ((kOtherMark - other_keyed) & -other);
    kinds[i] = static_cast<std::uint8_t>(kind);
    const int right = kind == keyed_kind[i];
    total += ((kBlankPoints * weight[i]) & -blank) + ((kRightPoints * weight[i]) & -right);
    rights += right & (weight[i] > 0);
  }
  return {total, rights};
}

}  // namespace

std::pair<int, int> MarkTally::classify(std::string_view marks) {
  const std::size_t n = items();
  if (marks.size() < n) {
    marks_.assign(marks);
    marks_.resize(n, ' ');
    marks = marks_;
  }
  return kinds_of_marks(marks.data(), key_.data(), weights_.data(), keyed_kind_.data(), n, kinds_.data());
}

void MarkTally::enter_run(int total, bool high) {
  if (runs_.empty() || runs_.back().points != total || runs_.back().high != high) {
    runs_.push_back(TallyRun{.points = total, .high = high, .cards = 0});
    counts_.resize(counts_.size() + items() * kMarkKinds, 0);
  }
  ++runs_.back().cards;
  ++cards_;
}

void MarkTally::add_rights(int rights) {
  right_sum_ += rights;
  right_squares_ += static_cast<std::int64_t>(rights) * rights;
}

void MarkTally::add_card(std::string_view marks, bool high) {
  const auto [total, rights] = classify(marks);
  enter_run(total, high);
  const std::size_t n = items();
  int* run_counts = counts_.data() + (runs_.size() - 1) * n * kMarkKinds;
  for (std::size_t i = 0; i < n; ++i) ++run_counts[i * kMarkKinds + kinds_[i]];
  add_rights(rights);
}

namespace {

// One card's kinds into counts laid out kind by kind.
TAL_WIDE_VECTOR_FORMS
void add_kinds(const std::uint8_t* kinds, std::size_t items, std::uint8_t* counts) {
  for (int kind = 0; kind < kMarkKinds; ++kind) {
    std::uint8_t* count = counts + static_cast<std::size_t>(kind) * items;
    const auto k = static_cast<std::uint8_t>(kind);
    for (std::size_t i = 0; i < items; ++i) count[i] = static_cast<std::uint8_t>(count[i] + (kinds[i] == k));
  }
}

// Counts of each kind of mark per item for the cards of one run not yet in
// the tally's counts, one byte each, laid out kind by kind: a card adds its
// kinds with a compare and an add for many items a step, where adding to
// the tally's counts item by item would touch a counter per item. A byte
// holds up to 255 cards.
class PendingCounts {
 public:
  static constexpr int kMostCards = 255;

  explicit PendingCounts(std::size_t items) : items_(items), counts_(items * kMarkKinds, 0) {}

  bool full() const { return cards_ == kMostCards; }

  void add(const std::uint8_t* kinds) {
    add_kinds(kinds, items_, counts_.data());
    ++cards_;
  }

  // Adds the pending counts into a run's counts (per item, per kind) and
  // starts again from none.
  void move_into(int* run_counts) {
    if (cards_ == 0) return;
    for (int kind = 0; kind < kMarkKinds; ++kind) {
      std::uint8_t* count = counts_.data() + static_cast<std::size_t>(kind) * items_;
      for (std::size_t i = 0; i < items_; ++i) run_counts[i * kMarkKinds + static_cast<std::size_t>(kind)] += count[i];
    }
    std::fill(counts_.begin(), counts_.end(), std::uint8_t{0});
    cards_ = 0;
  }

 private:
  std::size_t items_;
  std::vector<std::uint8_t> counts_;
  int cards_ = 0;
};

}  // namespace

void MarkTally::add_cards(std::size_t first, std::size_t end,
                          const std::function<std::string_view(std::size_t)>& marks_of, std::size_t first_high) {
  const std::size_t block = items() * kMarkKinds;
  PendingCounts pending(items());
  const auto run_counts = [&] { return counts_.data() + (runs_.size() - 1) * block; };
  for (std::size_t k = first; k < end; ++k) {
    const auto [total, rights] = classify(marks_of(k));
    const bool high = k >= first_high;
    // The pending counts belong to the run at hand until another starts.
    if (runs_.empty() || runs_.back().points != total || runs_.back().high != high || pending.full()) {
      if (!runs_.empty()) pending.move_into(run_counts());
    }
    enter_run(total, high);
    pending.add(kinds_.data());
    add_rights(rights);
  }
  if (!runs_.empty()) pending.move_into(run_counts());
}

void MarkTally::append(const MarkTally& later) {
  const std::size_t block = items() * kMarkKinds;
  for (std::size_t r = 0; r < later.runs_.size(); ++r) {
    const TallyRun& run = later.runs_[r];
    const bool joins = r == 0 && !runs_.empty() && runs_.back().points == run.points && runs_.back().high == run.high;
    if (!joins) {
      runs_.push_back(TallyRun{.points = run.points, .high = run.high, .cards = 0});
      counts_.resize(counts_.size() + block, 0);
    }
    runs_.back().cards += run.cards;
    int* to = counts_.data() + (runs_.size() - 1) * block;
    const int* from = later.counts_.data() + r * block;
    for (std::size_t k = 0; k < block; ++k) to[k] += from[k];
  }
  cards_ += later.cards_;
  right_sum_ += later.right_sum_;
  right_squares_ += later.right_squares_;
}

}  // namespace tal::talitems
