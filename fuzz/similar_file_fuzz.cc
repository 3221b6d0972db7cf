// SIMILAR.FIL read back by the verification program, and the pairs named
// in it or typed by the operator. The input's lines are: the reply to the
// two-ID prompt, up to four answer cards of a small card list, then the
// lines of a SIMILAR.FIL. Every similarity line read is looked up in the
// card list, and a SIMILAR.FIL written for every pair of the list reads
// back to the same lines and cards.
#include <algorithm>
#include <iterator>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/card_text.h"
#include "common/files/text_file.h"
#include "fuzz/property.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/confirmation/similar_file.h"
#include "talcheck/similarity/similarity_report.h"

namespace tal::fuzz {
namespace {

using talcheck::CardList;

constexpr std::size_t kListCards = 4;
constexpr int kLastColumn = 20;  // ten questions
constexpr std::size_t kHeadingLines = 10;

int cards_with_id(const CardList& cards, std::string_view id) {
  int count = 0;
  for (int n = 1; n <= cards.card_count(); ++n) count += cards.id_field(n) == id;
  return count;
}

bool trimmed(std::string_view text) { return text.empty() || (text.front() != ' ' && text.back() != ' '); }

void check_two_ids(std::string_view reply) {
  const talcheck::TwoIdReply parsed = talcheck::parse_two_ids(reply);
  const std::size_t comma = reply.find(',');
  using Kind = talcheck::TwoIdReply::Kind;
  const bool bye = upper_case(parsed.first) == "BYE" || upper_case(parsed.second) == "BYE";
  require((parsed.kind == Kind::kBye) == bye, "either part BYE ends the search", reply);
  if (!bye) require((parsed.kind == Kind::kNoComma) == (comma == std::string_view::npos), "two parts need a comma", reply);
  require(trimmed(parsed.first) && trimmed(parsed.second), "the parts lose their outer blanks", reply);
  require(reply.substr(0, comma).find(parsed.first) != std::string_view::npos,
          "the first part comes from before the comma", reply);
  if (comma == std::string_view::npos) return;
  require(reply.substr(comma + 1).find(parsed.second) != std::string_view::npos,
          "the second part comes from after the comma", reply);
  // The parts typed again with blanks around them read back the same.
  const talcheck::TwoIdReply again = talcheck::parse_two_ids("  " + parsed.first + " , " + parsed.second + " ");
  require(again.first == parsed.first && again.second == parsed.second, "the parts read back as typed", reply);

  // Each part echoed in three groups: the hyphens taken out give the part.
  const std::string echo = talcheck::two_ids_echo(parsed.first, parsed.second);
  const std::string_view lead = "Are these correct ([Y], N) ";
  require(echo.starts_with(lead), "the echo is the question", echo);
  std::string_view rest = std::string_view(echo).substr(lead.size());
  const auto ungrouped = [&](std::string_view part) {
    const std::string_view grouped = rest.substr(0, part.size() + 2);
    rest.remove_prefix(std::min(rest.size(), grouped.size()));
    const std::size_t at3 = std::min<std::size_t>(part.size(), 3);
    const std::size_t at6 = std::min<std::size_t>(part.size(), 6);
    return grouped.size() == part.size() + 2 && grouped[at3] == '-' && grouped[at6 + 1] == '-' &&
           std::string(grouped.substr(0, at3)) + std::string(grouped.substr(at3 + 1, at6 - at3)) +
                   std::string(grouped.substr(at6 + 2)) ==
               part;
  };
  require(ungrouped(parsed.first), "the first part is echoed in groups", echo);
  require(rest.starts_with("  "), "two blanks part the echoed parts", echo);
  rest.remove_prefix(2);
  require(ungrouped(parsed.second) && rest.empty(), "the second part is echoed in groups", echo);
}

// The pair a similarity line names, looked up in the card list.
void check_lookup(const CardList& cards, std::string_view first, std::string_view second) {
  const talcheck::PairMatch match = talcheck::find_pair(cards, first, second);
  require(match.matches <= 2, "the walk stops at two matches", first);
  if (match.card != 0) require(cards.id_field(match.card) == first, "card C holds the first ID field", first);
  if (match.partner != 0) require(cards.id_field(match.partner) == second, "card P holds the second ID field", second);
  const int firsts = cards_with_id(cards, first);
  const int seconds = cards_with_id(cards, second);
  if (firsts == 1 && seconds == 1) require(match.found(), "two ID fields held once each are found", first);
  if (match.found()) return;
  const std::string why = talcheck::missing_pair_text(cards, match, first, second);
  if (why.ends_with(" is not in the deck")) {
    const std::string_view named = std::string_view(why).substr(0, why.size() - 19);
    require(cards_with_id(cards, named) == 0, "a field said to be missing is on no card", why);
  } else {
    require(why.ends_with(" is on more than one card"), "a pair not found has a reason", why);
    const std::string_view named = std::string_view(why).substr(0, why.size() - 25);
    require(cards_with_id(cards, named) > 1 && firsts > 0 && seconds > 0,
            "a field said to be repeated is on two cards and the other is in the deck", why);
  }
}

// SIMILAR.FIL read back as the confirmation stage reads it: the outline
// first, then the similarity lines one at a time.
struct ReadBack {
  std::vector<std::string> heading;
  std::vector<std::string> similarity_lines;
};

ReadBack read_back(const std::string& bytes) {
  LineReader outline_reader{std::string_view(bytes)};
  const talcheck::SimilarFileOutline outline = talcheck::similar_file_outline(outline_reader);
  ReadBack back{outline.heading, {}};
  LineReader lines_reader{std::string_view(bytes)};
  talcheck::each_similarity_line(lines_reader, outline.similarity_lines,
                                 [&](const std::string& line) { back.similarity_lines.push_back(line); });
  return back;
}

void check_read_back(const std::vector<std::string>& given_lines, const CardList& cards) {
  // The lines as the file holds them: written with CR LF and split again
  // by the one line rule, so that the check speaks of what a reader sees.
  std::string bytes;
  for (const std::string& line : given_lines) bytes += line + "\r\n";
  const std::vector<std::string> file_lines = split_lines(bytes);
  const ReadBack contents = read_back(bytes);
  const std::size_t heading = std::min(kHeadingLines, file_lines.size());
  require(std::equal(contents.heading.begin(), contents.heading.end(), file_lines.begin(),
                     file_lines.begin() + static_cast<std::ptrdiff_t>(heading)) &&
              contents.heading.size() == heading,
          "the heading is the first 10 lines");
  const auto after = file_lines.begin() + static_cast<std::ptrdiff_t>(heading);
  std::vector<std::string> non_empty;
  std::copy_if(after, file_lines.end(), std::back_inserter(non_empty), [](const std::string& l) { return !l.empty(); });
  // The last of them is dropped only when it is the closing row of hyphens:
  // a report reset after ten pairs ends on a similarity line.
  const bool closed = !non_empty.empty() && non_empty.back().find_first_not_of('-') == std::string::npos;
  require(contents.similarity_lines.size() == non_empty.size() - (closed ? 1 : 0),
          "every non-empty line after the heading but a closing row of hyphens is kept");
  auto from = after;
  for (const std::string& line : contents.similarity_lines) {
    require(!line.empty(), "a similarity line is not empty");
    from = std::find(from, file_lines.end(), line);
    require(from != file_lines.end(), "similarity lines keep the file's order", line);
    ++from;
    const talcheck::IdPair ids = talcheck::similarity_line_ids(line);
    require(ids.first == columns(line, 1, 9) && ids.second == columns(line, 12, 20),
            "the ID fields stand in columns 1-9 and 12-20", line);
    check_lookup(cards, ids.first, ids.second);
  }
}

// SIMILAR.FIL for every pair of the card list, as the similarity stage
// writes it with CR LF line ends, read back line by line.
void check_written_file(const CardList& cards, const std::string& deck_name) {
  const talcheck::MarkPlanes planes(cards);
  std::vector<std::string> written = talcheck::similarity_heading(deck_name, {}, DateTime{2024, 3, 9, 13, 5, 7});
  std::vector<talcheck::SimilarPair> pairs;
  std::vector<std::string> expected_lines;
  talcheck::SimilarityListing listing;
  for (int a = 1; a < cards.card_count(); ++a) {
    for (int b = a + 1; b <= cards.card_count(); ++b) {
      const talcheck::SimilarPair pair{a, b, planes.counts(a, b)};
      const talcheck::PairCounts& c = pair.counts;
      require(c.both_blank + c.only_a + c.only_b + c.different + c.same == cards.item_count(),
              "every question of a pair is counted once");
      for (std::string& line : listing.lines(cards, pair)) written.push_back(std::move(line));
      expected_lines.push_back(written.back());
      pairs.push_back(pair);
    }
  }
  for (std::string& line : talcheck::similarity_closing()) written.push_back(std::move(line));
  std::string bytes;
  for (const std::string& line : written) bytes += line + "\r\n";

  const ReadBack contents = read_back(bytes);
  require(contents.similarity_lines == expected_lines, "a written SIMILAR.FIL reads back its similarity lines", bytes);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const talcheck::IdPair ids = talcheck::similarity_line_ids(contents.similarity_lines[i]);
    require(ids.first == cards.id_field(pairs[i].card_a) && ids.second == cards.id_field(pairs[i].card_b),
            "a similarity line names its cards' ID fields", contents.similarity_lines[i]);
    const talcheck::PairMatch match = talcheck::find_pair(cards, ids.first, ids.second);
    if (cards_with_id(cards, ids.first) == 1 && cards_with_id(cards, ids.second) == 1) {
      require(match.card == pairs[i].card_a && match.partner == pairs[i].card_b,
              "a pair written is found again", contents.similarity_lines[i]);
    }
  }
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  std::vector<std::string> lines = split_lines(as_text(data, size));
  if (lines.empty()) return 0;
  check_two_ids(lines[0]);

  // The card list as the loader pads it: every card reaches its last column.
  talcheck::CardList cards;
  cards.file_name = lines[0];
  cards.last_column = kLastColumn;
  std::size_t next = 1;
  for (; next < lines.size() && cards.lines.size() < kListCards; ++next) {
    cards.lines.push_back(padded(lines[next], kLastColumn));
  }
  const std::vector<std::string> file_lines(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
  check_read_back(file_lines, cards);
  check_written_file(cards, cards.file_name);
  return 0;
}
