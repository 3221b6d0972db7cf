// The uniqueness counts done the straightforward way: every column of every
// pair compared, every run's sharers counted by rescanning the deck. The
// fast pair loop and the paired reports must give exactly these results.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/text/card_text.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/paired/paired_sets.h"
#include "talcheck/uniqueness/top_five.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"

namespace tal::testing {

// Cards 1 .. N whose questions start .. start + length - 1 equal `card`'s,
// in card order; the count stops once it passes the cap.
inline int rescanned_sharers(const talcheck::CardList& cards, int card, int start, int length, int cap) {
  int count = 0;
  for (int x = 1; x <= cards.card_count() && count <= cap; ++x) {
    bool same = true;
    for (int j = start; j < start + length && same; ++j) same = cards.mark(x, j) == cards.mark(card, j);
    if (same) ++count;
  }
  return count;
}

inline talcheck::UniquenessTotals straightforward_uniqueness(const talcheck::CardList& cards,
                                                              talcheck::UniquenessLimits limits) {
  talcheck::UniquenessTotals totals;
  const int n = cards.card_count(), q = cards.item_count();
  for (int card = 1; card <= n; ++card) totals.ranking.push_back({card, 0, 0});
  for (int a = 1; a <= n - 1; ++a) {
    talcheck::TopFive top;
    for (int b = a + 1; b <= n; ++b) {
      std::int32_t value = 0;
      int length = 0;
      for (int j = 1; j <= q + 1; ++j) {
        if (j <= q && cards.mark(a, j) == cards.mark(b, j)) {
          ++length;
          continue;
        }
        if (length >= limits.min_set_length && length > 0) {
          const int sharers = rescanned_sharers(cards, a, j - length, length, limits.max_set_count);
          if (sharers <= limits.max_set_count) {
            value += (n - sharers) * length;
            totals.hi = std::max(totals.hi, value);
            totals.lo = std::min(totals.lo, value);
          }
        }
        length = 0;
      }
      if (value > 0) {
        totals.sum += static_cast<float>(value);
        totals.sum_of_squares += static_cast<float>(static_cast<std::int64_t>(value) * value);
        ++totals.count;
        top.enter(b, value);
      }
    }
    talcheck::update_ranking(totals.ranking, a, top);
  }
  return totals;
}

// The paired report's sets: runs of codes other than "*", their sharers
// counted by rescanning the deck.
inline std::vector<talcheck::PairedSet> rescanned_paired_sets(const talcheck::CardList& cards, const std::string& codes,
                                                              talcheck::UniquenessLimits limits, int card) {
  std::vector<talcheck::PairedSet> sets;
  const int q = static_cast<int>(codes.size());
  int length = 0;
  for (int j = 1; j <= q + 1; ++j) {
    if (j <= q && codes[static_cast<std::size_t>(j - 1)] != '*') {
      ++length;
      continue;
    }
    if (length >= limits.min_set_length && length > 0) {
      const int sharers = rescanned_sharers(cards, card, j - length, length, limits.max_set_count);
      if (sharers <= limits.max_set_count) {
        sets.push_back({j - length, length, (cards.card_count() - sharers) * length, sharers});
      }
    }
    length = 0;
  }
  return sets;
}

// Each card's related value (card x in slot x - 1), by comparing columns.
inline std::vector<std::int32_t> compared_related_values(const talcheck::CardList& cards,
                                                         const std::vector<talcheck::PairedSet>& sets, int card) {
  std::vector<std::int32_t> values(static_cast<std::size_t>(cards.card_count()));
  for (int x = 1; x <= cards.card_count(); ++x) {
    for (const talcheck::PairedSet& set : sets) {
      bool same = true;
      for (int j = set.start; j < set.start + set.length; ++j) same = same && cards.mark(x, j) == cards.mark(card, j);
      if (same) values[static_cast<std::size_t>(x - 1)] += set.contribution;
    }
  }
  return values;
}

// A deck of random cards over a few characters, so that runs and rare sets
// of every kind turn up; some cards copy stretches of earlier ones.
inline talcheck::CardList random_cards(int count, int questions, const std::string& marks, unsigned seed) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  talcheck::CardList cards;
  cards.file_name = "RANDOM.DOC";
  cards.last_column = questions + 10;
  cards.key_line = "555000000 ";
  for (int j = 0; j < questions; ++j) cards.key_line += marks[static_cast<std::size_t>(below(static_cast<int>(marks.size())))];
  for (int n = 1; n <= count; ++n) {
    std::string line = "001001" + std::to_string(100 + n % 900) + " ";
    for (int j = 0; j < questions; ++j) line += marks[static_cast<std::size_t>(below(static_cast<int>(marks.size())))];
    if (n > 1 && questions > 0 && below(4) == 0) {
      const std::string source = padded(cards.lines[static_cast<std::size_t>(below(n - 1))], 10 + questions);
      const int from = below(questions), length = 1 + below(questions - from);
      line.replace(static_cast<std::size_t>(10 + from), static_cast<std::size_t>(length),
                   source.substr(static_cast<std::size_t>(10 + from), static_cast<std::size_t>(length)));
    }
    // Some lines end early: their last questions read as blanks.
    if (below(8) == 0) line.resize(static_cast<std::size_t>(10 + below(questions + 1)));
    cards.lines.push_back(line);
  }
  return cards;
}

}  // namespace tal::testing
