// The ordering sort that every ordering of the suite uses: a gap-sequence
// exchange sort whose treatment of equal keys decides rank numbers, the
// high and low groups of the item analysis and the school blocks, so its
// steps are kept exactly.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tal {

// The gaps the sort uses for n entries: for 10 entries 5, 3, 2, 1.
std::vector<int> ordering_gaps(int n);

// Orders entries 1 .. n in place. comes_after(a, b) is true when entry a must
// come after entry b (strictly greater key for an ascending order, strictly
// smaller for a descending one); swap(a, b) exchanges the two entries and
// everything that moves with them. Entries are numbered from 1.
template <class ComesAfter, class Swap>
void ordering_sort(int n, ComesAfter comes_after, Swap swap) {
  for (int gap : ordering_gaps(n)) {
    for (int j = 1; j <= n - gap; ++j) {
      int i = j;
      // The walk back stops once i is 1 or less: entry 1 is compared only
      // when the walk starts there, which fixes the order of equal keys.
      while (comes_after(i, i + gap)) {
        swap(i, i + gap);
        i -= gap;
        if (i <= 1) break;
      }
    }
  }
}

// The same sort on a column of values held in memory, with the same result:
// the entry that walks back is held aside while the entries it passes each
// move up one gap, in place of the exchanges above, so each step moves one
// value. greater(a, b) is true when value a must come after value b.
template <class T, class Greater>
void ordering_sort_values(std::vector<T>& values, Greater greater) {
  const int n = static_cast<int>(values.size());
  // Entries are numbered from 1.
  const auto v = [&values](int entry) -> T& { return values[static_cast<std::size_t>(entry - 1)]; };
  for (int gap : ordering_gaps(n)) {
    for (int j = 1; j <= n - gap; ++j) {
      if (!greater(v(j), v(j + gap))) continue;
      T walking = std::move(v(j + gap));
      int i = j;
      for (;;) {
        v(i + gap) = std::move(v(i));
        i -= gap;
        if (i <= 1 || !greater(v(i), walking)) break;
      }
      v(i + gap) = std::move(walking);
    }
  }
}

// The swap for parallel columns: exchanges entries a and b (numbered from 1)
// in every column given, so that all of an entry's values move together.
template <class... Columns>
auto swap_entries(Columns&... columns) {
  return [&columns...](int a, int b) {
    using std::swap;
    (swap(columns[static_cast<std::size_t>(a - 1)], columns[static_cast<std::size_t>(b - 1)]), ...);
  };
}

// Orders parallel columns of equal length together by the ordering sort;
// comes_after(a, b) compares entries a and b as for ordering_sort.
template <class ComesAfter, class First, class... More>
void ordering_sort_columns(ComesAfter comes_after, First& first, More&... more) {
  ordering_sort(static_cast<int>(first.size()), comes_after, swap_entries(first, more...));
}

}  // namespace tal
