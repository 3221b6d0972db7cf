// The rows of the sorted uniqueness ranking that name each card, as its
// card or its partner, so that a paired report finds the rows related to
// its pair without reading the whole ranking.
#pragma once

#include <vector>

#include "talcheck/uniqueness/ranking_row.h"

namespace tal::talcheck {

class RankingMentions {
 public:
  // Cards and partners outside 0 .. cards name nothing.
  RankingMentions(const std::vector<RankingRow>& ranking, int cards);

  // The places (from 0) of the rows naming card a or card b, in ranking
  // order, each row once.
  std::vector<int> rows_naming(int a, int b) const;

 private:
  std::vector<int> first_;  // card n's rows are rows_[first_[n] .. first_[n + 1] - 1]
  std::vector<int> rows_;
};

}  // namespace tal::talcheck
