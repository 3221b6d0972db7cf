#include "tl/screens.h"

#include "common/program/run_summary.h"
#include "common/text/rules.h"
#include "tl/menu.h"

namespace tal::menu {

namespace {

// Columns count from 1, so text at column 8 has seven blanks before it.
constexpr int kIndent = 8;

// Leaves the cursor on row 7: title on 3, rule on 5, a blank line after each. The caller passes
// the column that centres the title; 14 characters on 80 columns leave 33 blanks, so column 34.
void show_title(Console& c, int column, const std::string& title) {
  c.clear();
  c.locate(3, column);
  c.line(title);
  c.line();
  c.line(kScreenRule);
  c.line();
}

// A notice takes two rows and so moves the prompt down by two; an empty one takes none.
void show_notice(Console& c, const std::string& notice) {
  if (notice.empty()) return;
  c.beep();
  c.line_at(kIndent, notice);
  c.line();
}

// The names five to a row, each in a field of 14 columns.
void show_names(Console& c, const std::vector<std::string>& names) {
  constexpr std::size_t kPerRow = 5;
  for (std::size_t i = 0; i < names.size(); ++i) {
    c.tab(kIndent + static_cast<int>(i % kPerRow) * 14);
    c.print(names[i]);
    // Ends a row after the fifth name or the last one. Seven names give rows of five and two;
    // exactly five give a single line end, as both conditions meet on the same name.
    if (i % kPerRow == kPerRow - 1 || i + 1 == names.size()) c.line();
  }
}

// The last program's lines from the second row below the prompt's row to
// the last row of the viewport; the cursor goes back to the prompt's row.
// The last row gets no line end, which would scroll the screen.
void show_after_run(Console& c, const std::vector<std::string>& after_run) {
  if (after_run.empty()) return;
  constexpr int kLastRow = Screen::kRows - 1;
  const int prompt_row = c.row();
  const int first = prompt_row + 2;
  // Keeps the count below at one or more, so the cast to an unsigned type cannot wrap.
  if (first > kLastRow) return;
  const std::vector<std::string> shown = fitted_lines(after_run, static_cast<std::size_t>(kLastRow - first + 1));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    c.locate(first + static_cast<int>(i), 1);
    c.tab(kIndent);
    c.print(shown[i].substr(0, kSummaryWidth));
  }
  c.locate(prompt_row, 1);
}

}  // namespace

std::string ask_program(Console& c, const std::vector<Program>& programs, const std::string& notice,
                        const std::vector<std::string>& after_run) {
  show_title(c, 28, "TALVERON CONTEST PROGRAMS");
  int number = 1;
  for (const Program& program : programs) {
    c.tab(kIndent);
    std::string entry = "(";
    entry += std::to_string(number++);
    entry += ")  ";
    entry += program.name;
    c.print(entry);
    c.tab(26);
    c.line(program.purpose);
  }
  c.line();
  c.line(kScreenRule);
  c.line();
  show_notice(c, notice);
  show_after_run(c, after_run);
  c.tab(kIndent);
  return c.prompt("Please enter 1, 2, 3, 4, 5, 6, 7, or BYE");
}

std::string ask_copy_practice_files(Console& c, const std::filesystem::path& data_folder,
                                    const std::vector<std::string>& names, const std::string& notice) {
  show_title(c, 34, "PRACTICE FILES");
  c.line_at(kIndent, "This folder holds none of the suite's files.");
  c.line_at(kIndent, "The suite's practice files can be copied here from");
  c.line_at(kIndent, data_folder.string() + ":");
  c.line();
  show_names(c, names);
  c.line();
  c.line(kScreenRule);
  c.line();
  show_notice(c, notice);
  c.tab(kIndent);
  return c.prompt("Copy the practice files here ([Y], N)");
}

void show_files_copied(Console& c, int count) {
  c.line();
  // Only a count of 1 takes the singular; 0 reads "0 practice files".
  c.line_at(kIndent, std::to_string(count) + (count == 1 ? " practice file" : " practice files") +
                         " copied into this folder.");
  c.pause(2);
}

void show_copy_failed(Console& c, const std::string& reason) {
  c.beep();
  c.line();
  c.line_at(kIndent, "The practice files could not be copied: nothing was copied.");
  c.line_at(kIndent, reason);
  c.line();
  c.tab(kIndent);
  c.press_enter();
}

}  // namespace tal::menu
