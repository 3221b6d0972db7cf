// COPYINDEX.FIL and COPYINDEX.CSV: the copy index of every pair worth a
// look. The report names the answer model and how well it fitted, the
// levels used, every flagged pair with its evidence and the two answer
// strings marked where they agree, and the clusters of flagged cards.
#pragma once

#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "common/files/csv.h"
#include "common/text/text_blocks.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/copy_index/copy_index.h"
#include "talcheck/copy_index/copy_index_threads.h"

namespace tal::talcheck {

inline constexpr const char* kCopyIndexFile = "COPYINDEX.FIL";
inline constexpr const char* kCopyIndexCsv = "COPYINDEX.CSV";

// What the deck shows of one kept pair.
struct PairEvidence {
  int identical_right = 0;
  int identical_wrong = 0;
  int both_blank = 0;
  std::string marker;  // per question: '=' right, '*' wrong, 'b' both blank, ' ' different
};
PairEvidence pair_evidence(const Responses& responses, const CopyPair& pair);

// `places[n]` is card n + 1's place among the deck's answer cards (1 = the
// first answer card of the file).
std::vector<std::string> copy_index_report(const CopyIndex& index, const CardList& cards, const Responses& responses,
                                           const std::vector<int>& places, const DateTime& at);
// COPYINDEX.CSV's bytes, a record at a time: every kept pair, which in a
// deck of many alike cards can be hundreds of thousands of rows. The
// records are made on the workers, a run of pairs each, and joined in the
// pairs' order.
TextBlocks copy_index_csv(const CopyIndex& index, const CardList& cards, const Responses& responses,
                          const std::vector<int>& places, SliceWorkers workers = SliceWorkers(1));

// The most flagged pairs COPYINDEX.FIL lays out with their evidence; the
// rest are counted there and listed in COPYINDEX.CSV, so that a deck of
// many alike cards gives a report a person can read.
inline constexpr int kMostPairsLaidOut = 1000;

// A p value that keeps its exponent: 0.0123, 1.3e-27, 0.
std::string p_text(double p);

}  // namespace tal::talcheck
