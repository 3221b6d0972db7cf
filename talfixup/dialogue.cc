// The correction program's run: the opening screens, the raw deck and how
// to search it, the correction of its lines and the save step.
#include <filesystem>
#include <optional>
#include <string>

#include "common/console/bye_reply.h"
#include "common/contest/deck.h"
#include "common/console/hand_over.h"
#include "common/files/file_set.h"
#include "common/files/line_reader.h"
#include "common/files/text_file.h"
#include "common/files/typed_name.h"
#include "talfixup/correction.h"
#include "talfixup/replies.h"
#include "talfixup/screens.h"
#include "talfixup/talfixup.h"

namespace tal::talfixup {

namespace {

// The introduction and, while asked for, the instructions. BYE or bye
// hands over to the menu program.
void show_opening(Console& console) {
  switch (intro_choice(ask_introduction(console))) {
    case IntroChoice::kBye:
      hand_over();
    case IntroChoice::kInstructions:
      while (repeat_instructions(ask_instructions(console))) {
      }
      break;
    case IntroChoice::kFileName:
      break;
  }
}

// The named raw deck loaded into the correction, after the last item and
// the search mode are asked while the file stands open. False after a
// refusal for a name of another folder or of no regular file (nothing is
// opened), or after "Could not find" for a name that leads to no file. A
// file that exists but cannot be read ends the run with the reason
// (FileError); BYE at the search mode hands over, the file closed.
bool load_named_deck(Correction& c, const std::string& name) {
  Console& console = c.session.console;
  FileSystem& files = c.session.files;
  const TypedName typed = typed_name(c.session.folder, name, files);
  if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
    show_name_refused(console, *refusal);
    return false;
  }
  if (typed.leads_to == NameLeadsTo::kNothing) {
    show_not_found(console, name);
    return false;
  }
  LineReader reader(typed.path, kLargestDeckBytes, EmptyLinesAtEnd::kDropped, files);
  if (reader.state() == LineReader::State::kNotFound) {
    show_not_found(console, name);
    return false;
  }
  if (reader.state() != LineReader::State::kReading) throw FileError("cannot read " + name + ": " + reader.error());
  c.last_item = last_item_from(ask_last_item(console));
  const std::string mode = ask_search_mode(console);
  if (is_bye(mode)) hand_over();
  c.mode = search_mode_from(mode);
  c.store = load_raw_deck(reader, c.last_item);
  if (reader.state() == LineReader::State::kUnreadable) throw FileError("cannot read " + name + ": " + reader.error());
  if (reader.state() == LineReader::State::kTooLarge) {
    throw FileError("cannot read " + name + ": it is far larger than any deck");
  }
  c.raw_name = name;
  show_line_count(console, c.store.count());
  return true;
}

// The file name screen until a raw deck is loaded and its start line given;
// BYE at the start line brings the file name screen back.
Correction choose_raw_deck(Session& session) {
  for (;;) {
    Correction c{.session = session};
    const std::string name = ask_raw_deck_name(session.console);
    if (is_bye(name)) hand_over();
    if (!load_named_deck(c, name)) continue;
    const std::string start = ask_start_line(session.console);
    if (is_bye(start)) continue;
    c.start_line = start_line_from(start);
    return c;
  }
}

// The run's changes go to the correction log, with how the save step ended.
void log_run(Correction& c, std::optional<std::string> saved_as) {
  const RunEnd end{.at = c.session.clock.now(), .saved_as = std::move(saved_as), .records = c.store.count()};
  append_to_log(c.session.console, c.session.folder, c.raw_name, c.log, end, c.session.files);
}

// Writes every line held under the name the operator gives, the raw deck's
// by default, logs the run's changes and hands over; a reply that names no
// file of this folder is refused and the name asked again. The deck reaches its
// name only when written whole, so a failure leaves the file there as it
// was; the operator is told why and asked for a name again. Leaving at the
// save question (Ctrl-D at a terminal) logs the changes as not saved.
[[noreturn]] void save(Correction& c) {
  Console& console = c.session.console;
  for (;;) {
    std::string reply;
    try {
      reply = ask_corrected_name(console, c.raw_name);
    } catch (const HandOver&) {
      log_run(c, std::nullopt);
      throw;
    }
    const std::string name = corrected_file_name(reply, c.raw_name);
    // A name of another folder, or one that is no regular file (a device,
    // a pipe, a folder), is never replaced.
    const TypedName typed = typed_name(c.session.folder, name, c.session.files);
    if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
      show_name_refused(console, *refusal);
      continue;
    }
    const std::filesystem::path& path = typed.path;
    try {
      // The deck goes to its temporary file a block at a time, so that its
      // text is never held whole beside the lines.
      FileSet set(c.session.files);
      ReportFile deck = ReportFile::replace(path, c.session.files);
      deck.stream_into(set);
      write_corrected_deck(c.store, deck);
      deck.close();
    } catch (const FileError& error) {
      show_not_saved(console, name, error.what());
      continue;
    }
    show_saved(console, c.store.count(), name);
    log_run(c, name);
    c.session.summary.wrote(path.filename().string(), std::to_string(c.store.count()) + (c.store.count() == 1 ? " record" : " records"));
    hand_over();
  }
}

}  // namespace

void run(Session& session) {
  show_opening(session.console);
  Correction correction = choose_raw_deck(session);
  try {
    correct_lines(correction);
  } catch (const HandOver&) {
    // Leaving at a terminal (Ctrl-D) before anything was corrected loses
    // nothing; once a line was changed, it leads to the save step as BYE
    // does, so that no correction is dropped unasked. The log holds every
    // change, so the deck need not be held twice to tell.
    if (correction.log.empty()) throw;
  }
  save(correction);
}

}  // namespace tal::talfixup
