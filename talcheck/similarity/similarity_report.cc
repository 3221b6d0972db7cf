/*
 * Builds the text of the similarity report: a heading with the limits, a line for each pair, and
 * the closing rule. The listing object carries the state between pairs, putting an empty line
 * before a pair whose card A has a different ID field from the last one. Pairs must therefore
 * arrive grouped by card A, or a group is split.
 */
#include "talcheck/similarity/similarity_report.h"

#include "common/text/picture.h"
#include "common/text/plain_number.h"

namespace tal::talcheck {

namespace {

const std::string kRule(77, '-');

// A limit in the heading: its digits after a blank, or after "-" alone for
// a negative value, with no blank after them.
std::string limit_text(int value) {
  // plain_integer ends its text with a blank, which is dropped here so that "%" can follow the net
  // limit directly: 90 becomes " 90", and -5 becomes "-5".
  std::string text = plain_integer(value);
  text.pop_back();
  return text;
}

}  // namespace

std::string similarity_limits_line(const std::string& file_name, const SimilarityLimits& limits, const DateTime& at) {
  return std::string(11, ' ') + file_name + "  LIMITS:" + limit_text(limits.gross) + " -" + limit_text(limits.net) +
         "%" + " " + limit_text(limits.minimum_answers) + "  " + time_text(at) + "  " + date_text(at);
}

std::vector<std::string> similarity_heading(const std::string& file_name, const SimilarityLimits& limits,
                                            const DateTime& at) {
  return {
      std::string(22, ' ') + "ANSWER SHEET SIMILARITY (TALVERON)",
      "",
      similarity_limits_line(file_name, limits, at),
      "",
      kRule,
      "    TEST NUMBERS (OR LINE)    DIFFERENT    SAME      TOTAL MARKS   % SIMILAR",
      "------------------------------         -----------   -----------  -----------",
      "    A          B        A    B  MARKS  BLANK  MARK     A      B   GROSS   NET",
      kRule,
  };
}

std::string similarity_line(const CardList& cards, const SimilarPair& pair) {
  const PairCounts& c = pair.counts;
  // Each backslash pair spans 9 columns, so the IDs fall in columns 1-9 and 12-20, where
  // similarity_line_ids reads them back. Changing these widths breaks that lookup.
  return picture("\\       \\  \\       \\  ###  ###  ###    ###    ###    ###    ###    ###    ###",
                 {cards.id_field(pair.card_a), cards.id_field(pair.card_b), pair.card_a, pair.card_b,
                  c.marks_differing(), c.both_blank, c.same, c.marks_on_a(), c.marks_on_b(),
                  gross_percentage(c, cards.item_count()), net_percentage(c)});
}

std::vector<std::string> similarity_closing() { return {"", kRule}; }

std::vector<std::string> SimilarityListing::lines(const CardList& cards, const SimilarPair& pair) {
  std::vector<std::string> out;
  if (next_pair(cards, pair)) out.emplace_back();
  out.push_back(similarity_line(cards, pair));
  return out;
}

// Call this once per pair, either directly or through lines: a second call for the same pair
// counts it again and returns false. The first pair always returns true, as no ID is stored yet.
// Groups follow the ID field, not the card number, so neighbouring cards with equal IDs share one
// group.
bool SimilarityListing::next_pair(const CardList& cards, const SimilarPair& pair) {
  const std::string_view id = cards.id_field(pair.card_a);
  const bool separated = !last_id_ || *last_id_ != id;
  if (separated) last_id_ = id;
  ++reported_;
  return separated;
}

}  // namespace tal::talcheck
