// The practice raw deck holds every kind of correction an operator makes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/text/card_text.h"
#include "talfixup/failure_flags.h"
#include "talfixup/line_store.h"
#include "tests/test_folder.h"

namespace tal::talfixup {
namespace {

TEST(PracticeRawDeck, HoldsEveryKindOfReadingFailure) {
  const std::string bytes = tal::testing::read_file(tal::testing::source_path("data/TLRAW.DOC"));
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const LineStore raw = load_raw_deck(bytes, 100);
  const LineStore cut = load_raw_deck(bytes, 30);
  ASSERT_EQ(cut.count(), raw.count());

  bool y_in_id = false, blank_in_id = false, separator = false, f_answer = false, blank_answer = false;
  bool cut_failure = false;
  std::set<std::string> test_numbers;
  for (int n = 1; n <= cut.count(); ++n) {
    const std::string& line = cut.line(n);
    for (int column : id_flags(line)) {
      if (line[column - 1] == 'Y') y_in_id = true;
      if (line[column - 1] == ' ') blank_in_id = true;
    }
    separator = separator || separator_marked(line);
    f_answer = f_answer || !answer_flags(line, 30, SearchMode::kFsOnly).empty();
    blank_answer = blank_answer || answer_flags(line, 30, SearchMode::kBlanksAndFs).size() >
                                       answer_flags(line, 30, SearchMode::kFsOnly).size();
    cut_failure = cut_failure || answer_flags(raw.line(n), 100, SearchMode::kFsOnly).size() >
                                     answer_flags(line, 30, SearchMode::kFsOnly).size();
    if (n > 2) test_numbers.insert(columns(line, 7, 9));
  }
  EXPECT_TRUE(y_in_id);
  EXPECT_TRUE(blank_in_id);
  EXPECT_TRUE(separator);
  EXPECT_TRUE(f_answer);
  EXPECT_TRUE(blank_answer);
  EXPECT_TRUE(cut_failure);  // a stray mark beyond the last item goes at loading
  EXPECT_EQ(test_numbers.count("007"), 0u);  // the card to type in
}

}  // namespace
}  // namespace tal::talfixup
