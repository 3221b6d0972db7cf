#include "common/program/print_file_choice.h"

#include <string>

#include "common/console/bye_reply.h"
#include "common/console/hand_over.h"
#include "common/files/file_set.h"
#include "common/text/numeric.h"
#include "common/files/text_file.h"
#include "common/text/rules.h"

namespace tal {

namespace {

void draw_choice(Console& console, ChoiceForm form) {
  const bool scoring = form == ChoiceForm::kScoring;
  if (scoring) {
    console.clear();
    console.locate(3, 22);
  } else {
    console.locate(5, 1);
    console.tab(22);
  }
  console.line("All Analyses are Stored in PRINT.FIL");
  console.line();
  console.line(kScreenRule);
  console.line();
  // The first row is for the scoring form, the second for item analysis, which sets its numbers
  // two columns further right.
  const char* const options[2][3] = {
      {"Delete old PRINT.FIL  (1)", "Add to old PRINT.FIL  [2]", "BYE                   (3)"},
      {"Delete old PRINT.FIL    (1)", "Add to old PRINT.FIL    [2]", "BYE                     (3)"}};
  for (const char* option : options[scoring ? 0 : 1]) {
    console.tab(27);
    console.line(option);
  }
  console.line();
  console.line(kScreenRule);
  console.tab(scoring ? 20 : 24);
  console.line(scoring ? "Press <ENTER> key for [suggested] values." : "Press <ENTER> key for [2] option.");
  console.line(kScreenRule);
  console.line();
  // Leaves the cursor at column 24 for the prompt that choose_print_file writes next.
  console.tab(24);
}

// PRINT.FIL started afresh is held to the rule of every report name
// (file_set.h): a symbolic link, or a file that nobody may write, is
// refused rather than deleted, so that the reports never go anywhere but
// where that rule lets them. Throws FileError naming the reason.
void check_deletable(const std::filesystem::path& path, FileSystem& files) {
  try {
    check_writable(path, WriteMode::kReplace, files);
  } catch (const FileError& refused) {
    const std::string why = refused.what();
    const std::size_t reason = why.find(": ");
    throw FileError(std::string("cannot delete ") + kPrintFile +
                    (reason == std::string::npos ? std::string() : why.substr(reason)));
  }
}

// Clears the screen and deletes PRINT.FIL, saying what was done.
void delete_print_file(Session& session) {
  Console& console = session.console;
  console.clear();
  try {
    check_deletable(session.file(kPrintFile), session.files);
    if (delete_file(session.file(kPrintFile), session.files)) {
      console.locate(5, 20);
      console.line("OLD PRINT.FIL DELETED");
      while (delete_file(session.file(kPrintFile), session.files)) {
      }
    }
  } catch (const FileError& error) {
    // The old file stays: say so and end, since the reports cannot be put
    // where the operator asked for them.
    console.locate(7, 21);
    console.beep();
    console.line("PRINT.FIL COULD NOT BE DELETED");
    console.tab(21);
    console.line(error.what());
    console.line();
    console.tab(21);
    console.press_enter();
    hand_over();
  }
  console.locate(7, 21);
  console.line("NEW PRINT.FIL READY");
  console.pause(2);
}

enum class Choice { kRedraw, kDelete, kKeep };

Choice read_choice(const std::string& reply, ChoiceForm form) {
  if (is_bye(reply) || reply == "3") hand_over();
  if (form == ChoiceForm::kScoring) {
    // Character-code order: the replies 4, A and 31 come after "3".
    if (reply > "3") return Choice::kRedraw;
    // An empty reply sorts before "3" and is not "1", so <ENTER> keeps the file, as the suggested
    // [2] does. The reply 10 also sorts before "3" and keeps it.
    return reply == "1" ? Choice::kDelete : Choice::kKeep;
  }
  // Halves go to the even number: 0.5 becomes 0 and 1.5 becomes 2, so neither deletes, while 3.5
  // becomes 4 and redraws. Unlike in the scoring form, 10 is above 3 here and redraws.
  const double value = round_half_even(numeric_value(reply));
  if (value > 3) return Choice::kRedraw;
  return value == 1 ? Choice::kDelete : Choice::kKeep;
}

}  // namespace

void choose_print_file(Session& session, ChoiceForm form) {
  for (;;) {
    draw_choice(session.console, form);
    switch (read_choice(session.console.prompt("Please enter 1, [2], 3, or BYE"), form)) {
      case Choice::kRedraw:
        // Goes on with the for loop, not the switch, so the whole screen is drawn again before the
        // next prompt.
        continue;
      case Choice::kDelete:
        delete_print_file(session);
        return;
      case Choice::kKeep:
        return;
    }
  }
}

}  // namespace tal
