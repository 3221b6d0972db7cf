#include "talcheck/paired/paired_sets.h"

#include <algorithm>

#include "common/contest/ordering_sort.h"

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
  const int questions = std::max(cards.item_count(), 0);
  std::string codes(static_cast<std::size_t>(questions), '*');
  if (partner == 0) return codes;
  const std::string_view c = cards.line(card), p = cards.line(partner);
  // Question j is column j + 10 of the line; a blank beyond its end.
  const auto mark = [](std::string_view line, int j) {
    const std::size_t at = static_cast<std::size_t>(j) + 9;
    return at < line.size() ? line[at] : ' ';
  };
  for (int j = 1; j <= questions; ++j) {
    codes[static_cast<std::size_t>(j - 1)] = rare_mark_code(marks, j, mark(c, j), mark(p, j));
  }
  return codes;
}

std::vector<PairedSet> paired_sets(const std::string& codes, const RunIndex& index, UniquenessLimits limits,
                                   int card) {
  std::vector<PairedSet> sets;
  if (card < 1 || card > index.card_count()) return sets;
  const int questions = static_cast<int>(codes.size());
  int length = 0;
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
  // Each set's sharers, a few cards, with its contribution; then summed per
  // card in card order.
  std::vector<RelatedCard> shares;
  if (card >= 1 && card <= index.card_count()) {
    for (const PairedSet& set : sets) {
      index.for_each_sharer(card, set.start, set.length, [&](int x) { shares.push_back({x, set.contribution}); });
    }
  }
  std::sort(shares.begin(), shares.end(), [](const RelatedCard& a, const RelatedCard& b) { return a.card < b.card; });
  std::vector<RelatedCard> values;
  for (const RelatedCard& share : shares) {
    if (values.empty() || values.back().card != share.card) values.push_back({share.card, 0});
    values.back().value += share.value;
  }
  return leading_related(index.card_count(), values);
}

std::vector<RelatedCard> leading_related(int cards, const std::vector<RelatedCard>& values) {
  // The ordering sort's steps replayed for the cards above 0 alone. A step
  // whose entry at j + gap holds 0 compares "is entry j below 0?", which no
  // value is, and moves nothing; so only the steps that start at a card
  // above 0 are taken, with the entry at j + gap the card that stood there
  // when the pass began (earlier steps of a pass only change entries before
  // it). Cards of value 0 are alike to the sort, so where each one ends up
  // is of no account.
  const int n = cards;
  std::vector<RelatedCard> held;          // the cards above 0
  std::vector<int> place;                 // where each of them stands, 1 .. n
  std::vector<int> holder(static_cast<std::size_t>(std::max(n, 0)) + 1, -1);  // entry -> index into held, -1 for 0
  for (const RelatedCard& v : values) {
    if (v.value <= 0 || v.card < 1 || v.card > n) continue;
    holder[static_cast<std::size_t>(v.card)] = static_cast<int>(held.size());
    held.push_back(v);
    place.push_back(v.card);
  }
  const auto value_at = [&](int i) {
    const int h = holder[static_cast<std::size_t>(i)];
    return h < 0 ? 0 : held[static_cast<std::size_t>(h)].value;
  };
  const auto put = [&](int i, int h) {
    holder[static_cast<std::size_t>(i)] = h;
    if (h >= 0) place[static_cast<std::size_t>(h)] = i;
  };
  std::vector<int> starts;
  for (int gap : ordering_gaps(n)) {
    starts = place;
    std::sort(starts.begin(), starts.end());
    for (int start : starts) {
      if (start - gap < 1) continue;
      // The walk back of step j = start - gap, as the ordering sort takes it.
      const int moving = holder[static_cast<std::size_t>(start)];
      const std::int32_t value = held[static_cast<std::size_t>(moving)].value;
      int i = start - gap;
      while (value_at(i) < value) {
        put(i + gap, holder[static_cast<std::size_t>(i)]);
        put(i, moving);
        i -= gap;
        if (i <= 1) break;
      }
    }
  }
  std::vector<RelatedCard> leading;
  for (int i = 1; i <= n && holder[static_cast<std::size_t>(i)] >= 0; ++i) {
    leading.push_back(held[static_cast<std::size_t>(holder[static_cast<std::size_t>(i)])]);
  }
  return leading;
}

}  // namespace tal::talcheck
