// The uniqueness stage: the limits, the pair loop, the statistics, the
// ranking list and the paired reports of the top pairs, on the screen and
// in CONFIRM.FIL, which stays open for the confirmation stage.
#pragma once

#include "common/program/session.h"
#include "common/files/text_file.h"
#include "talcheck/bar_graph_stage.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/uniqueness_analysis.h"

namespace tal::talcheck {

struct UniquenessResult {
  UniquenessAnalysis analysis;
  // Open for the session: the hand-over at any later point writes it.
  ReportFile confirm;
  int reports = 0;  // paired reports written
};

// The index and the pair loop run on the run's pool.
UniquenessResult uniqueness_stage(Session& session, const CardList& cards, const AnswerCodes& codes,
                                  const ConvertedDeck& converted, WorkerPool& pool);

// How many ranks are listed for a reply to the list count: the reply when
// it is not 0, else the default; rows past the deck's are listed empty, up
// to 500 rows (the tables' stated size) or the deck's rows when more.
int listed_count(int reply, int default_count, int rows);

// How many paired reports are written for a reply: the number of worded
// rows for 0, at most the deck's rows.
int report_count(int reply, int worded, int rows);

}  // namespace tal::talcheck
