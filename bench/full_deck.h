// The full deck of the benchmarks: a key card, a weight card and answer
// cards of 100 items, the same every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/scratch_folder.h"

namespace tal::bench {

// A deterministic deck: students of graded skill answer right, leave blank
// or guess; every fourth weight differs and two items are informational.
// The ID fields (columns 1-9) repeat, so that the ordering meets many ties.
inline std::vector<std::string> full_deck_lines(int cards) {
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::string key, weights;
  for (int j = 0; j < 100; ++j) {
    key += static_cast<char>('A' + next(5));
    weights += j == 17 || j == 63 ? ' ' : static_cast<char>('A' + next(5));
  }
  std::vector<std::string> lines{"555100000 " + key, "666000000 " + weights};
  for (int i = 0; i < cards; ++i) {
    const std::uint32_t skill = next(100);
    std::string id = std::to_string(1000000 + i * 7 % 1000 + 1000 * (1 + next(40)));
    std::string card = id.substr(1) + "001 ";
    card.replace(0, 3, std::to_string(100 + next(60)));
    for (int j = 0; j < 100; ++j) {
      const std::uint32_t r = next(100);
      card += r < skill ? key[static_cast<std::size_t>(j)] : r < skill + 15 ? ' ' : static_cast<char>('A' + next(5));
    }
    lines.push_back(card);
  }
  return lines;
}

// The full deck's file in a scratch folder, with CR LF line ends.
inline void write_full_deck(const tal::testing::ScratchFolder& folder, const std::string& name, int cards) {
  std::string deck;
  for (const std::string& line : full_deck_lines(cards)) deck += line + "\r\n";
  folder.write(name, deck);
}

}  // namespace tal::bench
