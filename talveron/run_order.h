// Ordering within runs: a list already ordered by a group key is walked in
// runs of consecutive entries that share the same group text, and each run
// of two or more entries is put in order by the ordering sort on its own.
#pragma once

#include "common/contest/ordering_sort.h"

namespace tal::talveron {

// Entries are numbered 1 .. n. group(i) gives entry i's group text;
// comes_after(a, b) and swap(a, b) take entry numbers of the whole list.
// Within a run the sort numbers its entries from 1, so the order of equal
// keys is the one the ordering sort gives for that run alone.
template <class Group, class ComesAfter, class Swap>
void order_within_runs(int n, Group group, ComesAfter comes_after, Swap swap) {
  int first = 1;
  while (first < n) {
    int next = first + 1;
    while (next <= n && group(next) == group(first)) ++next;
    const int offset = first - 1;
    if (next - first >= 2) {
      ordering_sort(
          next - first, [&](int a, int b) { return comes_after(offset + a, offset + b); },
          [&](int a, int b) { swap(offset + a, offset + b); });
    }
    first = next;
  }
}

}  // namespace tal::talveron
