#include "common/contest/card_images.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tal {
namespace {

using Views = std::vector<std::string_view>;

TEST(CardImages, PadsShortLinesAndKeepsLongerOnesWhole) {
  CardImages images;
  images.append("001 AB", 8);
  images.append("", 8);
  images.append("001 ABCDEF", 8);  // longer than the width
  images.append("002 A");          // no width: as it stands
  images.append("", 0);
  EXPECT_EQ(images.views(), (Views{"001 AB  ", "        ", "001 ABCDEF", "002 A", ""}));
}

TEST(CardImages, OrderMovesViewsAndTheTextStaysValid) {
  // Enough cards, and one line far longer than a block, that the text
  // takes several blocks: views made before a new block must stay valid.
  std::vector<std::string> lines;
  for (int c = 0; c < 30000; ++c) lines.push_back(std::to_string(c) + std::string(100, 'A' + c % 5));
  lines.push_back(std::string(3 * 1024 * 1024, 'x'));
  CardImages images(lines);
  const char* const first_text = images[0].data();

  std::vector<std::uint32_t> order;
  for (std::size_t at = lines.size(); at-- > 0;) order.push_back(static_cast<std::uint32_t>(at));
  images.put_in_order(order);
  ASSERT_EQ(images.size(), lines.size());
  for (std::size_t place = 0; place < lines.size(); ++place) ASSERT_EQ(images[place], lines[order[place]]) << place;
  EXPECT_EQ(images[lines.size() - 1].data(), first_text);  // moved as a view, not copied

  // A move hands the blocks over; the views still read the same text.
  const CardImages moved = std::move(images);
  EXPECT_EQ(moved[lines.size() - 1].data(), first_text);
  EXPECT_EQ(moved[0], lines.back());
}

TEST(CardImages, EmptyAndCleared) {
  CardImages images;
  EXPECT_TRUE(images.empty());
  images.put_in_order({});
  EXPECT_EQ(images.size(), 0u);
  images.append("001 A", 10);
  images.clear();
  EXPECT_TRUE(images.empty());
  images.append("002 B");
  EXPECT_EQ(images.views(), Views{"002 B"});
}

// Put in order on several workers, in stretches of places, as on one.
TEST(CardImages, OrderOnWorkersAsOnOne) {
  std::vector<std::string> lines;
  for (int k = 0; k < 20000; ++k) lines.push_back(std::to_string(k * 7919 % 20011));
  std::vector<std::uint32_t> order(lines.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::uint32_t>((k * 7 + 3) % order.size());
  CardImages one(lines), many(lines);
  one.put_in_order(order);
  WorkerPool pool(3);
  many.put_in_order(order, pool);
  EXPECT_EQ(one.views(), many.views());
  EXPECT_EQ(many[1], lines[10]);
}

}  // namespace
}  // namespace tal
