// The results program's run from the introduction to the hand-over.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/console/bye_reply.h"
#include "common/files/file_set.h"
#include "common/console/hand_over.h"
#include "common/files/text_file.h"
#include "common/files/typed_name.h"
#include "talreport/contest_files.h"
#include "talreport/contest_page.h"
#include "talreport/screens.h"
#include "talreport/talreport.h"
#include "talreport/workbook.h"
#include "talreport/xlsx_file.h"

namespace tal::talreport {

namespace {

// The most deck names the first screen lists.
constexpr std::size_t kDecksShown = 15;

// The deck files (*.DOC in any case) of the folder, by name.
std::vector<std::string> folder_decks(const std::filesystem::path& folder) {
  std::vector<std::string> decks;
  std::error_code error;
  // The error-code forms make a folder that cannot be opened give an empty list instead of an
  // exception.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The length test leaves out a file named just .DOC. The upper-case copy serves the comparison
    // only; the list keeps the name as the folder spells it.
    if (upper.size() > 4 && upper.ends_with(".DOC") && it->is_regular_file(error)) decks.push_back(std::move(name));
  }
  std::sort(decks.begin(), decks.end());
  // Sorting comes before the cut because a folder is listed in no fixed order. A deck beyond the
  // fifteen can still be typed, since deck_name looks in the folder and not in this list.
  if (decks.size() > kDecksShown) decks.resize(kDecksShown);
  return decks;
}

// The contest's deck, asked until the folder holds it; BYE hands over. A
// name of another folder, or of no regular file, is refused.
std::string deck_name(Session& session) {
  const std::vector<std::string> decks = folder_decks(session.folder);
  for (;;) {
    std::string name = ask_deck_name(session.console, decks);
    if (name.empty()) name = kPracticeDeck;
    if (is_bye(name)) hand_over();
    const TypedName typed = typed_name(session.folder, name, session.files);
    if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
      show_name_refused(session.console, *refusal);
    } else if (typed.leads_to == NameLeadsTo::kFile) {
      return typed.path.filename().string();
    } else {
      show_correct_name_wanted(session.console);
    }
  }
}

void show_what_was_found(Console& console, const ContestFiles& files) {
  std::vector<std::string> found;
  std::vector<std::pair<std::string, std::string>> missing;
  const auto sort_out = [&](const SourceFile& file, bool present) {
    if (present) {
      found.emplace_back(file.name);
    } else {
      missing.emplace_back(file.name, file.program);
    }
  };
  for (const SourceFile& file : kSheetFiles) sort_out(file, files.sheet(file.name) != nullptr);
  for (const SourceFile& file : kPictureFiles) sort_out(file, files.picture(file.name) != nullptr);
  show_files(console, found, missing);
}

// Both files, or neither: a name that cannot take its file stops the run
// before anything is written, and any failure later drops both.
void write_files(Session& session, const ContestFiles& files, const PageOptions& options) {
  try {
    check_writable(session.file(kPageFile), WriteMode::kReplace, session.files);
    check_writable(session.file(kWorkbookFile), WriteMode::kReplace, session.files);
    FileSet set(session.files);
    const std::filesystem::path page = session.file(kPageFile);
    set.write(page, WriteMode::kReplace, std::string_view());
    write_contest_page(files, options, [&](std::string_view piece) { set.write(page, WriteMode::kAppend, piece); });
    add_workbook(set, session.file(kWorkbookFile), files, session.clock.now());
    set.commit();
    session.summary.wrote(kPageFile);
    session.summary.wrote(kWorkbookFile);
  } catch (const FileError& error) {
    show_not_written(session.console, error.what());
    hand_over();
  }
  show_written(session.console);
}

}  // namespace

void run(Session& session) {
  const std::string deck = deck_name(session);
  const ContestFiles files = read_contest_files(session.folder, session.files);
  if (files.empty()) {
    show_nothing_to_report(session.console);
    hand_over();
  }
  show_what_was_found(session.console, files);
  for (std::string& note : contest_file_notes(files)) session.summary.note(std::move(note));
  PageOptions options;
  options.contest_name = ask_contest_name(session.console, deck);
  if (options.contest_name.empty()) options.contest_name = deck;
  options.at = session.clock.now();
  if (files.sheet("COPYINDEX.CSV")) options.copy_index = ask_copy_index(session.console);
  write_files(session, files, options);
  hand_over();
}

}  // namespace tal::talreport
