#include "common/text/text_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tal {
namespace {

// Appends of every size, a run longer than several blocks among them, hold
// exactly the text one string would, in pieces that join to it.
TEST(TextBlocks, HoldsWhatOneStringWould) {
  std::mt19937 random(7);
  TextBlocks blocks;
  std::string whole;
  const auto add = [&](const std::string& text) {
    blocks += text;
    whole += text;
  };
  for (int i = 0; i < 40000; ++i) add(std::string(random() % 120, static_cast<char>('a' + i % 26)) + "\r\n");
  add(std::string(3'500'000, 'L'));
  blocks += 'x';
  whole += 'x';
  for (int i = 0; i < 1000; ++i) add(std::to_string(i));
  EXPECT_EQ(blocks.size(), whole.size());
  // Compared whole: a failure shows no megabytes of text.
  EXPECT_TRUE(blocks.joined() == whole);
  std::string pieces;
  for (std::string_view piece : blocks.pieces()) pieces += piece;
  EXPECT_TRUE(pieces == whole);
  EXPECT_GT(blocks.pieces().size(), 4u);

  TextBlocks moved = std::move(blocks);
  EXPECT_TRUE(moved.joined() == whole);
  EXPECT_TRUE(blocks.empty());  // NOLINT: what is moved from is left empty
  EXPECT_EQ(blocks.joined(), "");
}

}  // namespace
}  // namespace tal
