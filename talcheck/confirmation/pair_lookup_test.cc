/*
 * Checks the lookup of two cards by their ID fields and the dialogue around it. Fixed decks pin
 * what the card-by-card walk returns, and random decks then take the walk as the reference that
 * the index must equal, down to the text for a pair that is not found. The remaining tests cover a
 * pair's place in the ranking and the parsing and echo of the operator's reply. The tests share
 * only the deck() helper and keep no state between them.
 */
#include "talcheck/confirmation/pair_lookup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tal::talcheck {
namespace {

// A line is a nine-digit ID field, a space and five answers, which makes the 15 columns given as
// last_column. Cards are numbered from 1 in the order of `ids`.
CardList deck(std::vector<std::string> ids) {
  CardList cards{.file_name = "L.DOC", .key_line = "555005000 ABCDE", .last_column = 15, .lines = {}};
  for (const std::string& id : ids) cards.lines.push_back(id + " ABCDE");
  return cards;
}

TEST(PairLookup, WalkTakesCardsUntilTwoMatches) {
  const CardList cards = deck({"101001001", "101001002", "101001003", "101001002", "101001004"});
  struct Case {
    const char* first;
    const char* second;
    // Card, partner and number of matches, with 0 for a card not settled. In {4, 0, 2} the
    // repeated field matches cards 2 and 4, the later one stays, and both matches are used up
    // before the partner is met.
    PairMatch match;
    const char* missing;  // what the dialogue says when the pair is not found
  };
  const std::vector<Case> cases{
      {"101001001", "101001003", {1, 3, 2}, nullptr},
      {"101001003", "101001001", {3, 1, 2}, nullptr},
      {"101001003", "101001003", {3, 3, 2}, nullptr},  // one card matches both
      {"101001009", "101001003", {0, 3, 1}, "101001009 is not in the deck"},
      {"101001001", "101001009", {1, 0, 1}, "101001009 is not in the deck"},
      {"101001008", "101001009", {0, 0, 0}, "101001008 is not in the deck"},  // the first is named
      // Two cards hold 101001002: the walk stops on the second of them
      // before it reaches 101001004.
      {"101001002", "101001004", {4, 0, 2}, "101001002 is on more than one card"},
      {"101001004", "101001002", {0, 4, 2}, "101001002 is on more than one card"},
      {"1001", "101001001", {0, 1, 1}, "1001 is not in the deck"},  // ID fields match exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "," + c.second);
    const PairMatch match = find_pair(cards, c.first, c.second);
    EXPECT_EQ(match.card, c.match.card);
    EXPECT_EQ(match.partner, c.match.partner);
    EXPECT_EQ(match.matches, c.match.matches);
    // Two matches do not make a pair found: {4, 0, 2} has two and still lacks its partner.
    EXPECT_EQ(match.found(), c.missing == nullptr);
    // The null marks a found pair and must not reach the text comparisons.
    if (c.missing) {
      EXPECT_EQ(missing_pair_text(cards, match, c.first, c.second), c.missing);
      EXPECT_EQ(missing_pair_text(IdIndex(cards), match, c.first, c.second), c.missing);
    }
    const PairMatch indexed = IdIndex(cards).find_pair(c.first, c.second);
    EXPECT_EQ(indexed.card, c.match.card);
    EXPECT_EQ(indexed.partner, c.match.partner);
    EXPECT_EQ(indexed.matches, c.match.matches);
  }
}

TEST(PairLookup, IndexFindsWhatTheWalkFinds) {
  // Decks with many repeated ID fields, short lines among them, and every
  // pair of fields named, one missing from the deck included.
  std::mt19937 random(11);
  // The number of different ID fields runs from 1 to 6 and that of full cards from 1 to 12: round
  // 13 has two of each. The fixed seed repeats the same decks on every run, so a failing round can
  // be run again.
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> ids;
    const unsigned kinds = 1 + static_cast<unsigned>(round % 6);
    for (int n = 0; n < 1 + round % 12; ++n) ids.push_back("10100100" + std::to_string(random() % kinds));
    CardList cards = deck(ids);
    // These two lines are too short to hold a whole ID field, and the same short texts are among
    // the names looked up below.
    cards.lines.push_back("1010");
    cards.lines.emplace_back();
    const IdIndex index(cards);
    std::vector<std::string> named{"101001009", "1010", ""};
    // With few cards some of these fields may not have been drawn, so they too can be missing from
    // the deck.
    for (unsigned k = 0; k < kinds; ++k) named.push_back("10100100" + std::to_string(k));
    for (const std::string& first : named) {
      for (const std::string& second : named) {
        const PairMatch want = find_pair(cards, first, second);
        const PairMatch got = index.find_pair(first, second);
        ASSERT_EQ(got.card, want.card) << round << " " << first << "," << second;
        ASSERT_EQ(got.partner, want.partner) << round << " " << first << "," << second;
        ASSERT_EQ(got.matches, want.matches) << round << " " << first << "," << second;
        // The text is compared only for a pair that is not found; by then the two matches are
        // known to be equal.
        if (!want.found()) {
          ASSERT_EQ(missing_pair_text(index, got, first, second), missing_pair_text(cards, want, first, second))
              << round << " " << first << "," << second;
        }
      }
    }
  }
}

TEST(PairLookup, CollationNotesASimilarityLineWhoseCardsAreMissing) {
  const CardList cards = deck({"101001001", "101001002"});
  // The first field is card 1 and the second is on no card, so the note must name the second.
  const PairMatch match = find_pair(cards, "101001001", "103001007");
  EXPECT_EQ(unmatched_pair_lines(IdIndex(cards), match, "101001001", "103001007"),
            (std::vector<std::string>{"", "No paired report: 103001007 is not in the deck"}));
}

TEST(PairLookup, RankIsTheFirstRowOfThePairInEitherOrder) {
  const std::vector<RankingRow> ranking{{2, 5, 300}, {7, 1, 250}, {5, 2, 240}, {3, 9, 120}, {9, 0, 0}};
  // Rows 1 and 3 both hold cards 2 and 5. The first gives the rank, counted from 1, and the order
  // in which the two cards are named does not matter.
  EXPECT_EQ(pair_rank(ranking, 5, 2).rank, 1);
  EXPECT_EQ(pair_rank(ranking, 9, 3).rank, 4);
  EXPECT_EQ(pair_rank(ranking, 9, 3).value, 120);
  // Cards 7 and 2 are both in the ranking, but in no row together.
  EXPECT_FALSE(pair_rank(ranking, 7, 2).ranked());
  EXPECT_FALSE(pair_rank(ranking, 9, 9).ranked());
  EXPECT_FALSE(pair_rank({}, 1, 2).ranked());
  // Through the rows that name the card: the same rank for every pair.
  const RankingMentions mentions(ranking, 9);
  // The range takes in 0, which the last row holds as a partner, and 10, one past the 9 given to
  // `mentions`.
  for (int card = 0; card <= 10; ++card) {
    for (int partner = 0; partner <= 10; ++partner) {
      const PairRank want = pair_rank(ranking, card, partner);
      const PairRank got = pair_rank(ranking, mentions, card, partner);
      EXPECT_EQ(got.rank, want.rank) << card << "," << partner;
      EXPECT_EQ(got.value, want.value) << card << "," << partner;
    }
  }
}

TEST(PairLookup, TwoIdReplies) {
  using Kind = TwoIdReply::Kind;
  struct Case {
    const char* reply;
    Kind kind;
    const char* first;
    const char* second;
  };
  // The first comma splits the reply, so a second one stays in the second part. Spaces around each
  // part are dropped, and BYE counts in either case and wins over a missing comma.
  const std::vector<Case> cases{
      {"101001001,101001003", Kind::kPair, "101001001", "101001003"},
      {"  101001001 ,  101001003 ", Kind::kPair, "101001001", "101001003"},
      {"a,b,c", Kind::kPair, "a", "b,c"},
      {"bye,BYE", Kind::kBye, "bye", "BYE"},
      {"101001001,Bye", Kind::kBye, "101001001", "Bye"},
      {"BYE", Kind::kBye, "BYE", ""},  // BYE alone ends the program too
      {"101001001", Kind::kNoComma, "101001001", ""},
      {"", Kind::kNoComma, "", ""},
  };
  for (const Case& c : cases) {
    const TwoIdReply reply = parse_two_ids(c.reply);
    EXPECT_EQ(reply.kind, c.kind) << c.reply;
    EXPECT_EQ(reply.first, c.first) << c.reply;
    EXPECT_EQ(reply.second, c.second) << c.reply;
  }
}

TEST(PairLookup, EchoSplitsEachIdFieldIntoGroupsOfThree) {
  EXPECT_EQ(two_ids_echo("101001003", "102001004"), "Are these correct ([Y], N) 101-001-003  102-001-004");
  // The last group takes whatever follows the sixth character, and a short field keeps both
  // hyphens with nothing after them.
  EXPECT_EQ(two_ids_echo("1010010031", "12"), "Are these correct ([Y], N) 101-001-0031  12--");
}

}  // namespace
}  // namespace tal::talcheck
