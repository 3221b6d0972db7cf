// The copy index written as soon as the deck is loaded and screened, so
// that every run that gets that far has COPYINDEX.FIL and COPYINDEX.CSV,
// whatever stages the operator takes next.
#pragma once

#include <string>
#include <vector>

#include "common/parallel/worker_pool.h"
#include "common/program/session.h"
#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

// The places among the deck's answer cards (1 = the first) of the cards
// that pass the mark screening, in their order.
std::vector<int> screened_places(const std::vector<std::string>& lines, int items);

// Computes the index of the screened cards, writes both files as one set
// and shows the one line that says how many pairs were flagged. The
// model's fit, the tables and the pairs run on the run's pool.
void copy_index_stage(Session& session, const CardList& cards, const std::vector<int>& places, WorkerPool& pool);

}  // namespace tal::talcheck
