/*
 * Turns a pair of cards into rarity codes, the codes into rare sets, and the sets into a list of
 * all cards ordered by how much of those sets they share. After the codes only the first card is
 * needed, since a question without a star is one on which both cards agree. Nothing is kept
 * between calls.
 */
#include "talcheck/paired_sets.h"

#include <utility>

#include "common/ordering_sort.h"

namespace tal::talcheck {

namespace {

char rare_mark_code(const MarkDistribution& marks, int question, char mark, char partner_mark) {
  const bool counted = mark == ' ' || (mark >= 'A' && mark <= 'E');
  if (mark != partner_mark || !counted) return '*';
  const int carriers = marks.count(question, mark);
  if (carriers <= 0) return '*';
  if (carriers <= 9) return static_cast<char>('0' + carriers);
  return carriers <= 19 ? 'T' : ' ';
}

}  // namespace

std::string rare_mark_codes(const CardList& cards, const MarkDistribution& marks, int card, int partner) {
  std::string codes;
  for (int j = 1; j <= cards.item_count(); ++j) {
    codes += partner == 0 ? '*' : rare_mark_code(marks, j, cards.mark(card, j), cards.mark(partner, j));
  }
  return codes;
}

std::vector<PairedSet> paired_sets(const std::string& codes, const RunIndex& index, UniquenessLimits limits,
                                   int card) {
  std::vector<PairedSet> sets;
  if (card < 1 || card > index.card_count()) return sets;
  const int questions = static_cast<int>(codes.size());
  int length = 0;
  // Goes one step past the last question so that a run reaching the end is closed too: for the
  // codes **222, step 6 finds length 3 and start 6 - 3 = 3.
  for (int j = 1; j <= questions + 1; ++j) {
    if (j <= questions && codes[static_cast<std::size_t>(j - 1)] != '*') {
      ++length;
      continue;
    }
    if (length > 0 && length >= limits.min_set_length) {
      const int start = j - length;
      const int sharers = index.sharers(card, start, length, limits.max_set_count);
      if (sharers <= limits.max_set_count) {
        sets.push_back({start, length, (index.card_count() - sharers) * length, sharers});
      }
    }
    length = 0;
  }
  return sets;
}

std::vector<RelatedCard> related_cards(const std::vector<PairedSet>& sets, const RunIndex& index, int card) {
  std::vector<RelatedCard> related(static_cast<std::size_t>(index.card_count()));
  // Numbered before the sort, because afterwards an entry's place no longer tells its card. Cards
  // that share no set stay in the list with value 0.
  for (int x = 1; x <= index.card_count(); ++x) related[static_cast<std::size_t>(x - 1)].card = x;
  for (const PairedSet& set : sets) {
    if (card < 1 || card > index.card_count()) break;
    index.for_each_sharer(card, set.start, set.length,
                          [&](int x) { related[static_cast<std::size_t>(x - 1)].value += set.contribution; });
  }
  const auto at = [&related](int i) -> RelatedCard& { return related[static_cast<std::size_t>(i - 1)]; };
  ordering_sort(
      static_cast<int>(related.size()), [&](int i, int j) { return at(i).value < at(j).value; },
      [&](int i, int j) { std::swap(at(i), at(j)); });
  return related;
}

}  // namespace tal::talcheck
