// Finding a pair of cards named by their ID fields, in a similarity line
// read back from SIMILAR.FIL or in the operator's reply, and the pair's
// rank in the sorted uniqueness ranking.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talcheck/cards/card_list.h"
#include "talcheck/uniqueness/ranking_mentions.h"
#include "talcheck/uniqueness/ranking_row.h"

namespace tal::talcheck {

// Cards C and P of a named pair, 0 where not found, and the matches the
// walk counted.
struct PairMatch {
  int card = 0;
  int partner = 0;
  int matches = 0;

  // Both cards named. The walk stops at two matches, so two cards with the
  // same ID field can take both and leave the other card unnamed.
  bool found() const { return card != 0 && partner != 0; }
};

// Walks cards 1 .. N: a card whose ID field equals `first` becomes C and
// counts one match, one whose ID field equals `second` becomes P and counts
// one match (one card can match both); the walk stops once two matches
// are counted.
PairMatch find_pair(const CardList& cards, std::string_view first, std::string_view second);

// The cards of every ID field, for finding many pairs without walking the
// deck for each. The cards must outlive it.
class IdIndex {
 public:
  explicit IdIndex(const CardList& cards);
  // The same match as find_pair(cards, first, second).
  PairMatch find_pair(std::string_view first, std::string_view second) const;
  // The cards holding the ID field: 0, 1, or 2 for two or more.
  int holding(std::string_view id) const;

 private:
  // An ID field with its first two cards in card order (0 for none).
  struct Holders {
    std::string_view id;
    int first = 0;
    int second = 0;
  };
  const Holders* holders(std::string_view id) const;
  std::vector<Holders> ids_;  // in ID field order
};

// Why a pair was not found, for the line the dialogue shows: the first of
// the two ID fields that no card holds followed by " is not in the deck",
// or, when both are in the deck but the walk stopped on a repeated ID
// field, that field followed by " is on more than one card".
std::string missing_pair_text(const CardList& cards, const PairMatch& match, std::string_view first,
                              std::string_view second);
// The same, counting the fields' cards in the index.
std::string missing_pair_text(const IdIndex& ids, const PairMatch& match, std::string_view first,
                              std::string_view second);

// What the collation writes to CONFIRM.FIL and the screen in place of the
// paired report when a similarity line's cards are not both found (an
// older SIMILAR.FIL of another deck, or repeated ID fields): an empty line
// and the reason.
std::vector<std::string> unmatched_pair_lines(const IdIndex& ids, const PairMatch& match, std::string_view first,
                                              std::string_view second);

// The pair's place in the sorted uniqueness ranking: the first row whose
// card and partner are C and P in either order; rank 0 when none is.
struct PairRank {
  int rank = 0;
  std::int32_t value = 0;

  bool ranked() const { return rank > 0; }
};
PairRank pair_rank(std::span<const RankingRow> ranking, int card, int partner);
// The same, reading only the rows that name the card.
PairRank pair_rank(std::span<const RankingRow> ranking, const RankingMentions& mentions, int card, int partner);

// The reply to "Enter #########,######### or BYE,BYE": two ID fields
// separated by a comma, each without its leading and trailing blanks.
struct TwoIdReply {
  enum class Kind {
    kPair,     // two parts to look up
    kBye,      // either part is BYE in any letter case
    kNoComma,  // not two parts: the prompt is shown again
  };
  Kind kind = Kind::kNoComma;
  std::string first;
  std::string second;
};
TwoIdReply parse_two_ids(std::string_view reply);

// The question that echoes the two parts for confirmation, each as
// characters 1-3, "-", 4-6, "-", 7 onward, two blanks apart; the prompt
// then adds "? ".
std::string two_ids_echo(std::string_view first, std::string_view second);

// The line shown when a reply has no comma.
inline constexpr const char* kTwoIdsNeeded = "Please enter two I.D. fields separated by a comma";

}  // namespace tal::talcheck
