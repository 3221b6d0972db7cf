// The plot-or-skip stage: the menu, the conversion of every card to its
// converted answer string, BARGRAPH.FIL when the operator plots it, and the
// mark distribution table that the paired reports read.
#pragma once

#include <string>
#include <vector>

#include "common/program/session.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/bar_graph/mark_distribution.h"

namespace tal::talcheck {

struct ConvertedDeck {
  // Each card's converted answer string, as the paired reports print it:
  // slots 0 (the key) .. N.
  std::vector<std::string> answer_strings;
  MarkDistribution marks;
};

// Runs the stage; BYE at the menu, or stopping with the bar graph, hands
// over to the menu program.
ConvertedDeck plot_or_skip_stage(Session& session, const CardList& cards);

}  // namespace tal::talcheck
