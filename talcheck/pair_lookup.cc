/*
 * Turns a typed reply into two IDs, finds their cards and their place in the ranking, and words
 * the reason when no pair is found. The searches run through the cards or rows in order, and 0 in
 * a match means that no card was seen for that ID.
 */
#include "talcheck/pair_lookup.h"

#include <algorithm>

#include "common/card_text.h"

namespace tal::talcheck {

namespace {

int cards_with_id(const CardList& cards, std::string_view id) {
  int count = 0;
  for (int n = 1; n <= cards.card_count(); ++n) count += cards.id_field(n) == id ? 1 : 0;
  return count;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "123456789" becomes "123-456-789"; the min keeps substr from throwing on an ID shorter than six
// characters.
std::string grouped(std::string_view id) {
  return columns(id, 1, 3) + "-" + columns(id, 4, 6) + "-" +
         std::string(id.substr(std::min<std::size_t>(6, id.size())));
}

}  // namespace

// Two matches alone do not prove a pair: with the first ID on cards 3 and 7 and the second on 9,
// the loop stops at 7 with partner still 0.
PairMatch find_pair(const CardList& cards, std::string_view first, std::string_view second) {
  PairMatch match;
  for (int n = 1; n <= cards.card_count(); ++n) {
    const std::string_view id = cards.id_field(n);
    if (id == first) {
      match.card = n;
      ++match.matches;
    }
    if (id == second) {
      match.partner = n;
      ++match.matches;
    }
    if (match.matches >= 2) break;
  }
  return match;
}

std::string missing_pair_text(const CardList& cards, const PairMatch& match, std::string_view first,
                              std::string_view second) {
  // A 0 may only mean that find_pair stopped early, so the deck is counted again before an ID is
  // called absent.
  if (match.card == 0 && cards_with_id(cards, first) == 0) return std::string(first) + " is not in the deck";
  if (match.partner == 0 && cards_with_id(cards, second) == 0) return std::string(second) + " is not in the deck";
  const std::string_view repeated = cards_with_id(cards, first) > 1 ? first : second;
  return std::string(repeated) + " is on more than one card";
}

std::vector<std::string> unmatched_pair_lines(const CardList& cards, const PairMatch& match, std::string_view first,
                                              std::string_view second) {
  return {"", "No paired report: " + missing_pair_text(cards, match, first, second)};
}

// Ranks count from 1, and the pair may stand in either order in its row; without such a row the
// result is a default PairRank.
PairRank pair_rank(std::span<const RankingRow> ranking, int card, int partner) {
  for (std::size_t r = 0; r < ranking.size(); ++r) {
    const RankingRow& row = ranking[r];
    if ((row.card == card && row.partner == partner) || (row.card == partner && row.partner == card)) {
      return {static_cast<int>(r + 1), row.value};
    }
  }
  return {};
}

// Only the first comma divides, so "1,2,3" gives "1" and "2,3". BYE in either place, in any case,
// wins over both other kinds.
TwoIdReply parse_two_ids(std::string_view reply) {
  TwoIdReply parsed;
  const auto comma = reply.find(',');
  parsed.first = trimmed(reply.substr(0, comma));
  if (comma != std::string_view::npos) parsed.second = trimmed(reply.substr(comma + 1));
  if (upper_case(parsed.first) == "BYE" || upper_case(parsed.second) == "BYE") {
    parsed.kind = TwoIdReply::Kind::kBye;
  } else {
    parsed.kind = comma == std::string_view::npos ? TwoIdReply::Kind::kNoComma : TwoIdReply::Kind::kPair;
  }
  return parsed;
}

std::string two_ids_echo(std::string_view first, std::string_view second) {
  return "Are these correct ([Y], N) " + grouped(first) + "  " + grouped(second);
}

}  // namespace tal::talcheck
