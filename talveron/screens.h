// Every screen of the scoring program, in the order the operator meets them.
#pragma once

#include <string>

#include "common/console/console.h"
#include "common/contest/deck.h"

namespace tal::talveron {

// The title, the capacity and the card layouts; waits for <ENTER>.
void show_opening(Console& console);

// Asks for the test deck; an empty reply names the practice deck, BYE
// is returned as typed for the deck dialogue to hand over.
std::string ask_deck_name(Console& console);

// More answer cards than the tables hold; the file-name screen comes back.
void show_deck_too_large(Console& console, int capacity);

// The answer key and item weights, with the item count, the informational
// count and the total item weight.
void show_key_and_weights(Console& console, const Deck& deck, const Weights& weights);

// The scoring line and the heading of the test number audit.
void show_audit_heading(Console& console, int card_count);

// After the audit found duplicates: the count and a request to start again.
void show_duplicates_stop(Console& console, int duplicates);

// Ends the audit line and starts the progress line with "RANKING WINNERS".
void show_ranking_started(Console& console);

// The later stages, each shown over the progress line.
enum class RankingStage { kHistogram, kScoresBySchools, kSchoolWinners, kAllSchoolStatistics };
void show_stage(Console& console, RankingStage stage);

// A school with fewer than three students, on a line of its own at column 18
// (the first one continues the progress line).
void show_no_team_of_three(Console& console, const std::string& school);


// Clears the progress line and lists the files written, the reports and the
// spreadsheet files beside them; waits for <ENTER>.
void show_data_files_generated(Console& console);

}  // namespace tal::talveron
