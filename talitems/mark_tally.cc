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
  kind_of_.resize(n * 256);
  kind_points_.resize(n * kMarkKinds);
  kind_rights_.resize(n * kMarkKinds);
  for (std::size_t i = 0; i < n; ++i) {
    const int keyed = mark_kind(key_[i], key_[i]);
    keyed_kind_.push_back(keyed >= 1 && keyed <= 5 ? keyed : kOtherKeyed);
    for (int c = 0; c < 256; ++c) {
      kind_of_[i * 256 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(mark_kind(static_cast<char>(c), key_[i]));
    }
    for (int kind = 0; kind < kMarkKinds; ++kind) {
      kind_points_[i * kMarkKinds + static_cast<std::size_t>(kind)] = points(i, kind);
      kind_rights_[i * kMarkKinds + static_cast<std::size_t>(kind)] = weights_[i] > 0 && right(i, kind);
    }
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
  std::int64_t total = 0;
  int rights = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t kind = kind_of_[i * 256 + static_cast<unsigned char>(marks[i])];
    kinds_[i] = kind;
    total += kind_points_[i * kMarkKinds + kind];
    rights += kind_rights_[i * kMarkKinds + kind];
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

}  // namespace tal::talitems
