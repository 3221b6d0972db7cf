// talcheck's similarity limits at a real terminal: a refused reply leaves
// nothing of itself on the screen and the prompt comes again at its row and
// column, with the reason on the row below until a reply is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/tmux_window.h"

namespace tal::testing {
namespace {

const std::string kGross = std::string(15, ' ') + "Enter GROSS limit [80]?";
const std::string kNet = std::string(15, ' ') + "Enter NET limit [90]  ?";
// The prompt's field: column 16, the prompt text and "? ".
constexpr int kGrossField = 16 + 24;

TEST(TalcheckLimitsAtATerminal, RefusedRepliesLeaveTheScreenCleanAndThePromptAtItsColumn) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  std::filesystem::copy_file(source_path("data/TLSAMPLE.DOC"), window.folder() / "TLSAMPLE.DOC");
  ASSERT_TRUE(window.start("talcheck"));
  ASSERT_TRUE(window.shows("TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE?")) << window.shown();
  window.keys("Enter");
  ASSERT_TRUE(window.shows("Please press <ENTER> key to continue or enter BYE?")) << window.shown();
  window.keys("Enter");
  ASSERT_TRUE(window.shows("[N]ormal or (R)everse Student Number Sort?")) << window.shown();
  window.keys("Enter");
  ASSERT_TRUE(window.shows("Calculate Similarity ([Y], N)?")) << window.shown();
  window.keys("Enter");
  ASSERT_TRUE(window.eventually([&] { return window.row(16) == kGross; })) << window.shown();
  EXPECT_EQ(window.cursor(), std::make_pair(16, kGrossField));

  const struct {
    const char* reply;
    const char* reason;
  } refused[] = {
      {"abc", "Please enter a whole number."},
      {"95%", "Please enter a whole number."},
      {"200", "Please enter a percentage from 0 to 100."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.reply);
    window.keys(std::string("'") + r.reply + "' Enter");
    const std::string reason = std::string(15, ' ') + r.reason;
    EXPECT_TRUE(window.eventually([&] { return window.row(17) == reason && window.row(16) == kGross; }))
        << window.shown();
    EXPECT_EQ(window.cursor(), std::make_pair(16, kGrossField));
    EXPECT_EQ(window.shown().find(r.reply), std::string::npos) << window.shown();
    EXPECT_EQ(window.row(18), "");
  }

  // The next valid reply is taken, the reason goes, and the NET prompt
  // stands where it always does.
  window.keys("85 Enter");
  EXPECT_TRUE(window.eventually([&] { return window.row(18) == kNet; })) << window.shown();
  EXPECT_EQ(window.row(16), kGross + " 85");
  EXPECT_EQ(window.row(17), "");
  EXPECT_EQ(window.cursor(), std::make_pair(18, kGrossField));
}

}  // namespace
}  // namespace tal::testing
