/*
 * Checks that a tee passes text and column moves to both its outputs, while each pads from its own
 * column. An in-memory output stands for the screen beside a report file in one test; two report
 * files starting at different columns are paired in the other.
 */
#include "common/text/tee_output.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files/text_file.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;

// Lines kept in a string, '\n' ending each, with a column of its own.
class StringOutput : public LineOutput {
 public:
  void print(std::string_view text) override {
    for (char c : text) {
      text_ += c;
      column_ = c == '\n' ? 1 : column_ + 1;
    }
  }
  void tab(int column) override {
    // The line end puts the column back to 1, so the loop below then pads from the line's start.
    if (column_ > column) print("\n");
    while (column_ < column) print(" ");
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int column_ = 1;
};

TEST(TeeOutput, BothOutputsGetEveryLineAndColumn) {
  TestFolder folder;
  ReportFile file = ReportFile::replace(folder / "CONFIRM.FIL");
  StringOutput screen;
  TeeOutput both(screen, file);
  both.print("PAIR");
  both.tab(8);
  both.line("12");
  both.print("LONGER THAN EIGHT");
  both.tab(8);  // already past: a new line first
  both.line("X");
  // The report holds its text in memory until closed, so the file can be read back only after
  // this.
  file.close();
  EXPECT_EQ(screen.text(), "PAIR   12\nLONGER THAN EIGHT\n       X\n");
  EXPECT_EQ(folder.read("CONFIRM.FIL"), "PAIR   12\r\nLONGER THAN EIGHT\r\n       X\r\n");
}

TEST(TeeOutput, TwoReportFiles) {
  TestFolder folder;
  ReportFile first = ReportFile::replace(folder / "A.FIL");
  ReportFile second = ReportFile::append(folder / "B.FIL");
  // Puts the first file at column 8 before the tee exists; after "AB" the files stand at columns
  // 10 and 3, so tab(12) adds 2 blanks and 9.
  first.print("ONLY A ");
  TeeOutput both(first, second);
  both.print("AB");
  both.tab(12);  // each file from its own column
  both.line("|");
  first.close();
  second.close();
  EXPECT_EQ(folder.read("A.FIL"), "ONLY A AB  |\r\n");
  EXPECT_EQ(folder.read("B.FIL"), "AB         |\r\n");
}

}  // namespace
}  // namespace tal
