// What one run of a program did, for the operator to read at the menu after
// the hand-over: the files it wrote, in the order written, each once, and
// the findings that need attention (missing or repeated test numbers,
// lower-case marks, a file that could not be written), each a short line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tal {

class RunSummary {
 public:
  struct WrittenFile {
    std::string name;
    std::string detail;  // e.g. "14 records"; empty when there is none
  };

  // A file of the working folder that the run wrote. A file written again
  // keeps its first place; a detail given later replaces the earlier one.
  void wrote(const std::string& name, const std::string& detail = "");
  // A finding that needs attention, one short line.
  void note(std::string line) { notes_.push_back(std::move(line)); }

  const std::vector<WrittenFile>& files() const { return files_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::vector<WrittenFile> files_;
  std::vector<std::string> notes_;
};

// The widest summary line: the menu shows them from column 9, and a line
// that reached column 80 would wrap on some terminals.
inline constexpr std::size_t kSummaryWidth = 71;

// The lines the menu shows for a run of `program`, none longer than
// `width`: the files written after "<program> wrote", as many to a line as
// fit, then each note after "! ", cut to the width.
std::vector<std::string> summary_lines(const std::string& program, const RunSummary& summary, std::size_t width);

// The prefix and the items, separated by blanks, as many as fit in the
// width; those that do not are counted at the end as "and N more".
std::string listed_line(const std::string& prefix, const std::vector<std::string>& items, std::size_t width);

// The lines cut to at most `rows`: when there are more, the last row kept
// says "... and N more lines". A last line of that form already counts the
// lines it stands for, so lines cut twice still count them all.
std::vector<std::string> fitted_lines(const std::vector<std::string>& lines, std::size_t rows);

}  // namespace tal
