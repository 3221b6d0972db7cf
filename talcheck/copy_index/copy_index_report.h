// COPYINDEX.FIL and COPYINDEX.CSV: the copy index of every pair worth a
// look. The report says in plain words how to read it, names the answer
// model, how well it fitted and the deck's own null, the levels used, how
// many pairs reached p <= 0.001 against how many chance gives, every
// flagged pair with its evidence and the two answer strings marked where
// they agree, and the clusters of flagged cards.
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
// COPYINDEX.CSV's bytes, a record at a time: every kept pair (at most
// 100,000, smallest p first, so that a spreadsheet opens it whole). The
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

// The pairs with q at or below the false discovery level that the
// Bonferroni level did not flag.
int more_with_q(const CopyIndex& index);

// The one line that says what the index found, for the screen and the
// menu: "Copy index: 2 pairs flagged (Bonferroni 5%), 1 more with
// q <= 0.05, see COPYINDEX.FIL", or that the deck is too small for it.
std::string copy_index_line(const CopyIndex& index, const char* report);

}  // namespace tal::talcheck
