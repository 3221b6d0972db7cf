/*
 * Finds the two cards a pair of ID fields names and explains a failure to find them. The plain
 * walk over the deck sets the rule, stopping at two matches, and the index repeats its outcome
 * from the first two cards of each field, for callers with many pairs. A pair found is then looked
 * up in the ranking in either order, and the operator's typed pair is split and echoed here too.
 */
#include "talcheck/confirmation/pair_lookup.h"

#include <algorithm>
#include <utility>

#include "common/text/card_text.h"

namespace tal::talcheck {

namespace {

int cards_with_id(const CardList& cards, std::string_view id) {
  int count = 0;
  for (int n = 1; n <= cards.card_count(); ++n) count += cards.id_field(n) == id ? 1 : 0;
  return count;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // A text of blanks alone has no first character to start from, and substr would throw on that
  // position.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "102001005" becomes "102-001-005"; the min keeps the last part's start inside an ID shorter than
// six characters, which then ends in an empty part.
std::string grouped(std::string_view id) {
  return columns(id, 1, 3) + "-" + columns(id, 4, 6) + "-" +
         std::string(id.substr(std::min<std::size_t>(6, id.size())));
}

}  // namespace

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
    // The test comes after both comparisons, so one card can supply both matches. If cards 1 and 2
    // both hold `first`, the walk ends with card 2 as C and no P, even when card 3 holds `second`.
    if (match.matches >= 2) break;
  }
  return match;
}

IdIndex::IdIndex(const CardList& cards) {
  std::vector<std::pair<std::string_view, int>> by_id;
  for (int n = 1; n <= cards.card_count(); ++n) by_id.emplace_back(cards.id_field(n), n);
  // Sorting by field and then by card number puts a field's cards side by side in card order, so
  // the loop below meets its first two cards first.
  std::sort(by_id.begin(), by_id.end());
  for (const auto& [id, n] : by_id) {
    if (!ids_.empty() && ids_.back().id == id) {
      // A third or later card is dropped, because two matches already end the walk.
      if (ids_.back().second == 0) ids_.back().second = n;
    } else {
      ids_.push_back({id, n, 0});
    }
  }
}

// Binary search, which relies on the fields being sorted and listed once each; null when no card
// holds the field.
const IdIndex::Holders* IdIndex::holders(std::string_view id) const {
  const auto at = std::lower_bound(ids_.begin(), ids_.end(), id,
                                   [](const Holders& h, std::string_view wanted) { return h.id < wanted; });
  return at != ids_.end() && at->id == id ? &*at : nullptr;
}

PairMatch IdIndex::find_pair(std::string_view first, std::string_view second) const {
  // The walk over the deck meets only the cards holding either field, and
  // stops at the second match: the first two cards of each field, taken in
  // card order, decide it. When both fields are the same, its first card
  // matches twice at once.
  struct Meeting {
    int card;
    bool as_first;
  };
  std::vector<Meeting> meetings;
  for (const auto& [id, as_first] : {std::pair{first, true}, std::pair{second, false}}) {
    if (const Holders* h = holders(id)) {
      meetings.push_back({h->first, as_first});
      if (h->second != 0) meetings.push_back({h->second, as_first});
    }
  }
  // With `first` on cards 4 and 9 and `second` on card 12, the order is 4, 9, 12: card 9 replaces
  // card 4 as C, the count reaches 2 and P stays 0, as in the walk.
  std::stable_sort(meetings.begin(), meetings.end(), [](const Meeting& a, const Meeting& b) { return a.card < b.card; });
  PairMatch match;
  for (const Meeting& m : meetings) {
    (m.as_first ? match.card : match.partner) = m.card;
    if (++match.matches >= 2) break;
  }
  return match;
}

int IdIndex::holding(std::string_view id) const {
  const Holders* h = holders(id);
  return h == nullptr ? 0 : h->second == 0 ? 1 : 2;
}

namespace {

// The reason, with `holding(id)` the number of cards holding an ID field
// (any number above 1 will do for many).
template <class Holding>
std::string missing_text(Holding holding, const PairMatch& match, std::string_view first, std::string_view second) {
  // A card number of 0 does not prove the field absent, since the walk may have stopped before
  // reaching it, so its holders are counted as well. The match must be one that was not found.
  if (match.card == 0 && holding(first) == 0) return std::string(first) + " is not in the deck";
  if (match.partner == 0 && holding(second) == 0) return std::string(second) + " is not in the deck";
  // With both fields in the deck, only a repeated one can have used up the two matches; if both
  // are repeated, the first is named.
  const std::string_view repeated = holding(first) > 1 ? first : second;
  return std::string(repeated) + " is on more than one card";
}

}  // namespace

std::string missing_pair_text(const CardList& cards, const PairMatch& match, std::string_view first,
                              std::string_view second) {
  return missing_text([&](std::string_view id) { return cards_with_id(cards, id); }, match, first, second);
}

std::string missing_pair_text(const IdIndex& ids, const PairMatch& match, std::string_view first,
                              std::string_view second) {
  return missing_text([&](std::string_view id) { return ids.holding(id); }, match, first, second);
}

std::vector<std::string> unmatched_pair_lines(const IdIndex& ids, const PairMatch& match, std::string_view first,
                                              std::string_view second) {
  return {"", "No paired report: " + missing_pair_text(ids, match, first, second)};
}

PairRank pair_rank(std::span<const RankingRow> ranking, int card, int partner) {
  for (std::size_t r = 0; r < ranking.size(); ++r) {
    const RankingRow& row = ranking[r];
    if ((row.card == card && row.partner == partner) || (row.card == partner && row.partner == card)) {
      return {static_cast<int>(r + 1), row.value};
    }
  }
  return {};
}

PairRank pair_rank(std::span<const RankingRow> ranking, const RankingMentions& mentions, int card, int partner) {
  // The row numbers count from 0, hence the rank r + 1. Both overloads agree as long as these rows
  // come in ranking order.
  for (const int r : mentions.rows_naming(card, card)) {
    const RankingRow& row = ranking[static_cast<std::size_t>(r)];
    if ((row.card == card && row.partner == partner) || (row.card == partner && row.partner == card)) {
      return {r + 1, row.value};
    }
  }
  return {};
}

TwoIdReply parse_two_ids(std::string_view reply) {
  TwoIdReply parsed;
  // Only the first comma splits, so "1,2,3" gives "1" and "2,3". Empty parts still make a pair:
  // "," alone is kPair with two empty fields.
  const auto comma = reply.find(',');
  parsed.first = trimmed(reply.substr(0, comma));
  if (comma != std::string_view::npos) parsed.second = trimmed(reply.substr(comma + 1));
  // BYE is tested before the comma, so a lone "bye" ends the dialogue instead of bringing the
  // prompt back.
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
