/*
 * Runs the offer from end to end on real temporary folders, with a MemoryConsole that feeds
 * scripted replies and records the screen, bells and pauses. Each test checks the returned outcome
 * together with what the operator saw and what landed in the working folder. An empty string in
 * the replies stands for ENTER, and an empty list for input that has ended.
 */
#include "tl/practice_offer.h"

#include <gtest/gtest.h>

#include "tests/test_folder.h"

namespace tal::menu {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

// A data folder with two files and an empty working folder, the state in which the offer is made.
struct Practice {
  // Written in reverse order of name, so the screen test also shows that the names are listed
  // sorted, not as created.
  Practice() {
    data.write("TLSAMPLE.DOC", "deck\r\n");
    data.write("TLGRAPH1.DOC", "template\r\n");
  }
  PracticeOffer offer(MemoryConsole& c) const { return offer_practice_files(c, data.path(), work.path()); }

  TestFolder data;
  TestFolder work;
};

TEST(PracticeOffer, ScreenNamesTheFilesAndWhereTheyComeFrom) {
  Practice p;
  MemoryConsole c({""});
  EXPECT_EQ(p.offer(c), PracticeOffer::kCopied);
  // The copy's two-second notice stands under the offer.
  const Screen& s = c.screen();
  EXPECT_EQ(s.row_text(3), std::string(33, ' ') + "PRACTICE FILES");
  EXPECT_EQ(s.row_text(5), std::string(80, '-'));
  EXPECT_EQ(s.row_text(7), "       This folder holds none of the suite's files.");
  EXPECT_EQ(s.row_text(9), "       " + p.data.path().string() + ":");
  // Each name has 12 characters in a field of 14, hence the two blanks between them.
  EXPECT_EQ(s.row_text(11), "       TLGRAPH1.DOC  TLSAMPLE.DOC");
  EXPECT_EQ(s.row_text(15), "       Copy the practice files here ([Y], N)?");
  // The prompt is on row 15; the reply ends that row and one blank line follows, which puts the
  // message on row 17.
  EXPECT_EQ(s.row_text(17), "       2 practice files copied into this folder.");
  EXPECT_EQ(c.pauses(), std::vector<int>{2});
  EXPECT_EQ(p.work.read("TLSAMPLE.DOC"), "deck\r\n");
  EXPECT_EQ(p.work.read("TLGRAPH1.DOC"), "template\r\n");
}

TEST(PracticeOffer, RepliesToTheOffer) {
  struct Case {
    std::vector<std::string> replies;
    PracticeOffer outcome;
    bool copied;
    int bells;
  };
  const std::vector<Case> cases = {
      {{"y"}, PracticeOffer::kCopied, true, 0},
      {{"Yes"}, PracticeOffer::kCopied, true, 0},
      {{"n"}, PracticeOffer::kDeclined, false, 0},
      {{"bye"}, PracticeOffer::kLeft, false, 0},
      {{}, PracticeOffer::kLeft, false, 0},  // the input ended
      {{"maybe", "2", "N"}, PracticeOffer::kDeclined, false, 2},
  };
  // Every case needs fresh folders: a copy fills the working folder, and the next offer would not
  // be made.
  for (const Case& t : cases) {
    Practice p;
    MemoryConsole c(t.replies);
    EXPECT_EQ(p.offer(c), t.outcome) << ::testing::PrintToString(t.replies);
    EXPECT_EQ(p.work.has("TLSAMPLE.DOC"), t.copied) << ::testing::PrintToString(t.replies);
    // One bell for each reply that was not understood: "maybe" and "2" ring, the final N does not.
    EXPECT_EQ(c.bells(), t.bells) << ::testing::PrintToString(t.replies);
    if (t.bells > 0) {
      EXPECT_NE(c.transcript().find("Please answer Y or N (or BYE to leave)."), std::string::npos);
    }
  }
}

TEST(PracticeOffer, NotMadeWhereTheFolderHoldsFilesOrThereAreNoneToCopy) {
  Practice p;
  p.work.write("CONTEST.TXT", "the operator's deck");
  MemoryConsole c({"Y"});
  EXPECT_EQ(p.offer(c), PracticeOffer::kNotMade);
  // An empty transcript shows that the offer was dropped before anything was drawn.
  EXPECT_EQ(c.transcript(), "");
  EXPECT_FALSE(p.work.has("TLSAMPLE.DOC"));

  TestFolder empty;
  TestFolder no_data;
  MemoryConsole d({"Y"});
  EXPECT_EQ(offer_practice_files(d, std::nullopt, empty.path()), PracticeOffer::kNotMade);
  EXPECT_EQ(offer_practice_files(d, no_data.path(), empty.path()), PracticeOffer::kNotMade);
  // Both calls share this console, so the unread reply proves that neither of them asked.
  EXPECT_EQ(d.replies_left(), 1u);
}

TEST(PracticeOffer, FailedCopySaysWhyAndCopiesNothing) {
  Practice p;
  // A link to a missing target is listed among the files but cannot be read, which makes the copy
  // fail beside two good files.
  fs::create_symlink(p.data / "nowhere", p.data / "TLRAW.DOC");
  MemoryConsole c({"", ""});
  EXPECT_EQ(p.offer(c), PracticeOffer::kFailed);
  EXPECT_EQ(c.replies_left(), 0u);  // ENTER after the message
  EXPECT_EQ(c.bells(), 1);
  const std::string shown = c.transcript();
  EXPECT_NE(shown.find("The practice files could not be copied: nothing was copied.\n"
                       "       cannot read TLRAW.DOC: No such file or directory"),
            std::string::npos)
      << shown;
  EXPECT_TRUE(fs::is_empty(p.work.path()));
}

}  // namespace
}  // namespace tal::menu
