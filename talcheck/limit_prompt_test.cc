#include "talcheck/limit_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/memory_console.h"

namespace tal::talcheck {
namespace {

const std::string kGross = "Enter GROSS limit [80]";
const std::string kBlank15(15, ' ');

// The GROSS prompt where the limits screen asks it, row 16 at column 16.
MemoryConsole at_gross_prompt(std::vector<std::string> replies) {
  MemoryConsole c(std::move(replies));
  c.locate(16, 16);
  return c;
}

// Each refused reply: the prompt again at its row and column with an
// empty reply field, the reason below it, nothing of the reply left.
TEST(LimitPrompt, RefusedReplyLeavesThePromptWhereItWas) {
  const struct {
    std::string reply;
    LimitKind kind;
    const char* reason;
  } cases[] = {
      {"abc", LimitKind::kPercent, "Please enter a whole number."},
      {"95%", LimitKind::kPercent, "Please enter a whole number."},
      {"200", LimitKind::kPercent, "Please enter a percentage from 0 to 100."},
      {"-1", LimitKind::kPercent, "Please enter a percentage from 0 to 100."},
      {"40000", LimitKind::kCount, "Please enter a whole number."},
      {std::string(200, '7'), LimitKind::kCount, "Please enter a whole number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    MemoryConsole console = at_gross_prompt({c.reply});
    EXPECT_THROW(ask_limit(console, kGross, c.kind), InputEnded);
    EXPECT_EQ(console.screen_text(), std::string(15, '\n') + kBlank15 + kGross + "?\n" + kBlank15 + c.reason +
                                         std::string(25 - 16, '\n'));
    EXPECT_EQ(console.row(), 16);
    EXPECT_EQ(console.column(), 16 + static_cast<int>(kGross.size()) + 2);
    EXPECT_EQ(console.bells(), 1);
  }
}

TEST(LimitPrompt, NextValidReplyIsTakenAndTheReasonGoes) {
  MemoryConsole console = at_gross_prompt({"abc", "95%", "200", " 85 "});
  EXPECT_EQ(ask_limit(console, kGross, LimitKind::kPercent), 85);
  EXPECT_EQ(console.screen_text(), std::string(15, '\n') + kBlank15 + kGross + "?  85\n" + std::string(25 - 16, '\n'));
  EXPECT_EQ(console.row(), 17);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(console.bells(), 3);
}

TEST(LimitPrompt, EdgesOfAPercentageAndCountsAnyWholeNumber) {
  const struct {
    const char* reply;
    LimitKind kind;
    int value;
  } cases[] = {
      {"", LimitKind::kPercent, 0},        {"0", LimitKind::kPercent, 0},     {"100", LimitKind::kPercent, 100},
      {"99.6", LimitKind::kPercent, 100},  {"-3", LimitKind::kCount, -3},     {"200", LimitKind::kCount, 200},
  };
  for (const auto& c : cases) {
    MemoryConsole console = at_gross_prompt({c.reply});
    EXPECT_EQ(ask_limit(console, kGross, c.kind), c.value) << c.reply;
    EXPECT_EQ(console.bells(), 0) << c.reply;
  }
}

// At the bottom row the refused reply scrolls the screen; the prompt comes
// again on its row, which moved up with it.
TEST(LimitPrompt, RefusedAtTheBottomRowComesBackOnTheScrolledRow) {
  MemoryConsole console({"abc", "50"});
  console.locate(24, 16);
  EXPECT_EQ(ask_limit(console, kGross, LimitKind::kPercent), 50);
  const std::string screen = console.screen_text();
  EXPECT_EQ(screen.find("abc"), std::string::npos);
  EXPECT_NE(screen.find(kBlank15 + kGross + "? 50\n\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Please"), std::string::npos) << screen;
}

}  // namespace
}  // namespace tal::talcheck
