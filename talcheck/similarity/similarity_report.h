// SIMILAR.FIL: the heading, one similarity line per reported pair with an
// empty line before each new card A, and the closing lines. The
// confirmation stage reads the file back by position: lines 1 to 10 are
// always the heading and the first group separator (or the closing empty
// line), card A's ID field stands in columns 1-9 of a similarity line and
// card B's in columns 12-20.
//
// The screen shows the same lines, less the empty line 4 of the heading and
// the closing empty line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/similarity/similarity_limits.h"
#include "talcheck/similarity/similarity_scan.h"

namespace tal::talcheck {

inline constexpr const char* kSimilarFile = "SIMILAR.FIL";

// Lines 1 to 9, for the deck file name, the limits and the moment the
// report starts.
std::vector<std::string> similarity_heading(const std::string& file_name, const SimilarityLimits& limits,
                                            const DateTime& at);

// Line 3 of the heading: the deck file name, the limits, the time and the date.
std::string similarity_limits_line(const std::string& file_name, const SimilarityLimits& limits, const DateTime& at);

// The 77-character line of a reported pair: both ID fields, both card
// numbers, the marks differing, both blank, the same marks, the marks on
// each card and the gross and net percentages to the nearest whole number.
std::string similarity_line(const CardList& cards, const SimilarPair& pair);

// The last two lines of the file: an empty line and 77 hyphens.
std::vector<std::string> similarity_closing();

// The listing's run state: the ID field of the last reported card A, which
// decides the group separators, and the pairs reported so far.
class SimilarityListing {
 public:
  // The lines for the next reported pair: an empty line first when card A's
  // ID field differs from the last reported pair's (always before the
  // first pair), then the similarity line.
  std::vector<std::string> lines(const CardList& cards, const SimilarPair& pair);
  // The same pair taken without its lines: true when the empty line goes
  // before its similarity line.
  bool next_pair(const CardList& cards, const SimilarPair& pair);

  int reported() const { return reported_; }
  // True right after every tenth pair: the dialogue then asks whether to
  // continue or reset the limits.
  bool continue_prompt_due() const { return reported_ > 0 && reported_ % 10 == 0; }

 private:
  std::optional<std::string> last_id_;
  int reported_ = 0;
};

}  // namespace tal::talcheck
