/*
 * Checks that appended text comes back unchanged, both across block edges, against a plain string
 * built from the same pieces, and after moves.
 */
#include "common/console/transcript.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tal {
namespace {

// Pieces of every size, from single characters to pieces larger than a
// block, land in order across the blocks' edges.
TEST(Transcript, HoldsEveryPieceInOrderAcrossBlocks) {
  std::mt19937 random(1939);
  Transcript transcript;
  std::string want;
  while (want.size() < (std::size_t{40} << 20)) {
    const int kind = static_cast<int>(random() % 4);
    if (kind == 0) {
      const char c = static_cast<char>('a' + random() % 26);
      transcript.append(c);
      want += c;
      continue;
    }
    // Lengths may be 0, and the largest kind, up to 8999999, can span several blocks of at most a
    // megabyte.
    const std::size_t length = kind == 1 ? random() % 100 : kind == 2 ? random() % 70000 : random() % 9000000;
    const std::string piece(length, static_cast<char>('A' + want.size() % 26));
    transcript.append(piece);
    want += piece;
  }
  EXPECT_EQ(transcript.size(), want.size());
  EXPECT_TRUE(transcript.joined() == want);
}

TEST(Transcript, WhatIsMovedFromIsLeftEmptyAndGoesOn) {
  Transcript first;
  first.append("shown\n");
  Transcript second = std::move(first);
  // Starts a block of its own: the move left no room behind, so this cannot write into the block
  // that second now owns.
  first.append("again");
  second.append('!');
  EXPECT_EQ(first.joined(), "again");
  EXPECT_EQ(second.joined(), "shown\n!");
  second = std::move(first);
  EXPECT_EQ(second.joined(), "again");
  EXPECT_EQ(first.size(), 0u);
}

}  // namespace
}  // namespace tal
