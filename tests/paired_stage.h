// A deck with everything the verification's paired reports read: its
// cards, their answers converted, the mark distribution and the analysis
// of rare shared runs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "talcheck/bar_graph/converted_answers.h"
#include "talcheck/uniqueness_analysis.h"

namespace tal::testing {

struct PairedStage {
  talcheck::CardList cards;
  std::vector<std::string> converted;
  talcheck::MarkDistribution marks;
  talcheck::UniquenessAnalysis analysis;

  explicit PairedStage(talcheck::CardList deck, talcheck::UniquenessLimits limits = {})
      : cards(std::move(deck)), converted(talcheck::converted_answers(cards)), marks(cards), analysis(cards, limits, 1) {}
  talcheck::UniquenessFindings findings() const { return analysis.findings(cards, converted, marks); }
};

}  // namespace tal::testing
