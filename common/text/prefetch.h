// Asking the processor for a card's text a few cards ahead. A sorted deck's
// lines lie scattered in memory, so a pass over the cards in that order
// otherwise waits for every line in turn.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tal {

// How many cards ahead the passes ask for.
inline constexpr std::size_t kPrefetchDistance = 8;

// Asks for the first two cache lines of line `at`, when there is one; a
// hint only, which changes no result. The lines are texts or views of them.
template <class Lines>
inline void prefetch_line(const Lines& lines, std::size_t at) {
  if (at >= lines.size()) return;
  const char* text = lines[at].data();
  __builtin_prefetch(text);
  if (lines[at].size() > 64) __builtin_prefetch(text + 64);
}

}  // namespace tal
