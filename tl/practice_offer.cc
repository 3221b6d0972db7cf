/*
 * Turns the state of two folders and the operator's reply into one PracticeOffer value. The
 * conditions are checked before a screen is drawn, so a folder that gets no offer sees no output.
 * A yes leads to copy_files, which shows the result and handles FileError itself, while the end of
 * the input or a hand-over is caught around the whole dialogue.
 */
#include "tl/practice_offer.h"

#include "common/console/bye_reply.h"
#include "common/text/card_text.h"
#include "common/console/hand_over.h"
#include "common/files/text_file.h"
#include "tl/practice_files.h"
#include "tl/screens.h"

namespace tal::menu {

namespace fs = std::filesystem;

namespace {

enum class Answer { kYes, kNo, kBye, kOther };

// An empty reply is ENTER and takes the default, yes. Case does not matter: "Yes" is compared as
// "YES".
Answer answer(const std::string& reply) {
  const std::string word = upper_case(reply);
  if (word.empty() || word == "Y" || word == "YES") return Answer::kYes;
  if (word == "N" || word == "NO") return Answer::kNo;
  if (is_bye(reply)) return Answer::kBye;
  return Answer::kOther;
}

PracticeOffer copy_files(Console& c, const fs::path& data_folder, const std::vector<std::string>& names,
                         const fs::path& working_folder) {
  try {
    const auto copied = copy_missing_files(data_folder, names, working_folder);
    show_files_copied(c, static_cast<int>(copied.size()));
    return PracticeOffer::kCopied;
  } catch (const FileError& failure) {
    show_copy_failed(c, failure.what());
    return PracticeOffer::kFailed;
  }
}

}  // namespace

PracticeOffer offer_practice_files(Console& c, const std::optional<fs::path>& data_folder,
                                   const fs::path& working_folder) {
  // The test of data_folder must come first, since the lines after it dereference the optional.
  if (!data_folder || !offer_applies(working_folder)) return PracticeOffer::kNotMade;
  const std::vector<std::string> names = suite_file_names(*data_folder);
  if (names.empty()) return PracticeOffer::kNotMade;
  std::string notice;
  try {
    for (;;) {
      switch (answer(ask_copy_practice_files(c, *data_folder, names, notice))) {
        case Answer::kYes:
          return copy_files(c, *data_folder, names, working_folder);
        case Answer::kNo:
          return PracticeOffer::kDeclined;
        case Answer::kBye:
          return PracticeOffer::kLeft;
        case Answer::kOther:
          // Leaves the switch, not the loop: the next pass draws the whole screen again with this
          // notice.
          notice = "Please answer Y or N (or BYE to leave).";
      }
    }
  } catch (const InputEnded&) {
    return PracticeOffer::kLeft;
  } catch (const HandOver&) {
    // Ctrl-D at the terminal leaves the suite, as it does at the menu.
    return PracticeOffer::kLeft;
  }
}

}  // namespace tal::menu
