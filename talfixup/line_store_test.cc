#include "talfixup/line_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/files/text_file.h"
#include "tests/test_folder.h"

namespace tal::talfixup {
namespace {

TEST(RawDeckLoading, LinesAreCutToTheLastItemAndNeverPadded) {
  struct Case {
    const char* name;
    std::string bytes;
    int last_item;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"cut after item 3, the stray marks beyond are dropped", "555003000 ABCFFF\r\n666000000 ABC\r\n", 3,
       {"555003000 ABC", "666000000 ABC"}},
      {"a short line stays short, blanks inside and at its end kept", "01200 Y\r\n0120020  A B  \r\n", 5,
       {"01200 Y", "0120020  A B  "}},
      {"LF alone ends a line, a last line without line end counts", "AAAAAAAAAAAA\nBBB", 1, {"AAAAAAAAAAA", "BBB"}},
      {"an empty line among the cards is a line", "X\r\n\r\nY\r\n", 10, {"X", "", "Y"}},
      {"an empty file holds no lines", "", 40, {}},
      {"a last item outside 1 to 100 keeps the whole answer field", std::string(115, 'A') + "\r\n", -5,
       {std::string(110, 'A')}},
  };
  for (const Case& c : cases) {
    const LineStore store = load_raw_deck(c.bytes, c.last_item);
    EXPECT_EQ(store.lines(), c.lines) << c.name;
  }
}

TEST(RawDeckLoading, AFileOfMoreThan806LinesIsHeldWhole) {
  std::string bytes;
  for (int n = 1; n <= 1200; ++n) bytes += "LINE" + std::to_string(n) + "\r\n";
  const LineStore store = load_raw_deck(bytes, 100);
  ASSERT_EQ(store.count(), 1200);
  EXPECT_EQ(store.line(1), "LINE1");
  EXPECT_EQ(store.line(807), "LINE807");
  EXPECT_EQ(store.line(1200), "LINE1200");
}

TEST(LineStore, NumbersOutsideTheStoreAreNotLines) {
  LineStore store({"ONE", "TWO"});
  EXPECT_FALSE(store.holds(0));
  EXPECT_TRUE(store.holds(1));
  EXPECT_TRUE(store.holds(2));
  EXPECT_FALSE(store.holds(3));
  EXPECT_FALSE(store.holds(-1));
  EXPECT_THROW(store.line(0), std::out_of_range);
  EXPECT_THROW(store.line(3), std::out_of_range);
  store.append("BYE");
  EXPECT_TRUE(store.holds(3));
  EXPECT_EQ(store.line(3), "BYE");
}

// The corrected deck as its file holds it.
std::string written(const LineStore& store) {
  const tal::testing::TestFolder folder;
  ReportFile deck = ReportFile::replace(folder / "DECK.DOC");
  write_corrected_deck(store, deck);
  deck.close();
  return folder.read("DECK.DOC");
}

TEST(CorrectedDeck, EveryLineInOrderEndedByCrLf) {
  LineStore store = load_raw_deck("555002000 AB\r\n666000000 AB\r\n0010010Y1 AF\r\n", 2);
  store.line(3)[7] = '0';
  store.append(std::string(120, 'C'));  // a typed missing test keeps its length
  EXPECT_EQ(written(store), "555002000 AB\r\n666000000 AB\r\n001001001 AF\r\n" + std::string(120, 'C') + "\r\n");
  EXPECT_EQ(written(LineStore()), "");
}

}  // namespace
}  // namespace tal::talfixup
