#include "talitems/mark_tally.h"

#include <utility>

#include "common/contest/card_scoring.h"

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

void MarkTally::add_card(std::string_view marks, bool high) {
  const std::size_t n = items();
  if (marks.size() < n) {
    marks_.assign(marks);
    marks_.resize(n, ' ');
    marks = marks_;
  }
  // The kinds worked out without branches or tables, so that the compiler
  // takes many items a step; mark_kind() says the same one mark at a time.
  int total = 0, rights = 0;
  const char* key = key_.data();
  const int* weight = weights_.data();
  const int* keyed_kind = keyed_kind_.data();
  std::uint8_t* kinds = kinds_.data();
  for (std::size_t i = 0; i < n; ++i) {
    const int m = static_cast<unsigned char>(marks[i]);
    const int blank = m == ' ';
    const int in_options = (m >= 'A') & (m <= 'E');
    const int other = (1 - blank) & (1 - in_options);
    const int other_keyed = other & (m == static_cast<unsigned char>(key[i]));
    const int kind = in_options * (m - 'A' + 1) + other * (kOtherMark - other_keyed);
    kinds[i] = static_cast<std::uint8_t>(kind);
    const int right = kind == keyed_kind[i];
    total += blank * kBlankPoints * weight[i] + right * kRightPoints * weight[i];
    rights += right & (weight[i] > 0);
  }
  if (runs_.empty() || runs_.back().points != total || runs_.back().high != high) {
    runs_.push_back(TallyRun{.points = total, .high = high, .cards = 0});
    counts_.resize(counts_.size() + n * kMarkKinds, 0);
  }
  ++runs_.back().cards;
  int* run_counts = counts_.data() + (runs_.size() - 1) * n * kMarkKinds;
  for (std::size_t i = 0; i < n; ++i) ++run_counts[i * kMarkKinds + kinds_[i]];
  ++cards_;
  right_sum_ += rights;
  right_squares_ += static_cast<std::int64_t>(rights) * rights;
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
