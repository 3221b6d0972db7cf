#include "talcheck/confirmation_stage.h"

#include <optional>
#include <string>
#include <vector>

#include "common/console/hand_over.h"
#include "common/files/line_reader.h"
#include "common/files/text_file.h"
#include "talcheck/confirmation/collation.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/report_output.h"
#include "talcheck/screens.h"
#include "talcheck/confirmation/similar_file.h"
#include "talcheck/similarity/similarity_report.h"

namespace tal::talcheck {

namespace {

// Why SIMILAR.FIL was not read to its end, as the other files' readers say.
FileError reading_failed(const LineReader& reader) {
  const std::string reason =
      reader.state() == LineReader::State::kEnded ? "it changed while it was collated" : reader.error();
  return FileError(std::string("cannot read ") + kSimilarFile + ": " + reason,
                   reader.state() == LineReader::State::kNotFound);
}

// The outline of SIMILAR.FIL once the operator asks to collate; N hands
// over. A missing file, or one that cannot be read, brings the question
// again.
SimilarFileOutline similar_file(Session& session, int reports) {
  Console& console = session.console;
  for (;;) {
    show_reports_in_confirm(console, reports);
    if (!ask_collate(console)) hand_over();
    LineReader reader(session.file(kSimilarFile), kLargestSimilarFileBytes, EmptyLinesAtEnd::kKept, session.files);
    SimilarFileOutline outline = similar_file_outline(reader);
    if (reader.state() == LineReader::State::kEnded) return outline;
    const FileError error = reading_failed(reader);
    if (error.missing()) show_similar_file_missing(console);
    else show_similar_file_unreadable(console, error.what());
  }
}

// The paired report of a pair the operator names.
PairedReportLines report_of(const UniquenessFindings& findings, const PairMatch& match, const DateTime& at) {
  return paired_report(findings, ranked_request(findings, match, false), at);
}

// Asks for two ID fields until a pair in the deck is confirmed; BYE as
// either part hands over.
PairMatch named_pair(Console& console, const CardList& cards) {
  for (;;) {
    const TwoIdReply reply = parse_two_ids(ask_two_ids(console));
    if (reply.kind == TwoIdReply::Kind::kBye) hand_over();
    if (reply.kind == TwoIdReply::Kind::kNoComma) {
      show_two_ids_needed(console);
      continue;
    }
    if (!ask_ids_correct(console, two_ids_echo(reply.first, reply.second))) continue;
    const PairMatch match = find_pair(cards, reply.first, reply.second);
    if (match.found()) return match;
    show_pair_not_found(console, missing_pair_text(cards, match, reply.first, reply.second));
  }
}

}  // namespace

void confirmation_stage(Session& session, const UniquenessFindings& findings, ReportFile& confirm, int reports,
                        WorkerPool& pool) {
  Console& console = session.console;
  const SimilarFileOutline similar = similar_file(session, reports);
  if (similar.similarity_lines == 0) {
    show_no_similar_data(console);
    hand_over();
  }
  const IdIndex ids_of_cards(findings.cards);
  // The lines are read again one at a time as they are collated. A file
  // changed under the run in between ends it with the reason.
  LineReader reader(session.file(kSimilarFile), kLargestSimilarFileBytes, EmptyLinesAtEnd::kKept, session.files);
  Collation collation(
      findings, ids_of_cards, similar.heading, pool, [&](std::string_view screen) { console.print(screen); },
      [&](std::string_view file) { confirm.write_bytes(file); });
  SimilarityLines lines(reader, similar.similarity_lines);
  const long collated = collation.run([&](std::string& line, DateTime& at) {
    if (!lines.next(line)) return false;
    at = session.clock.now();
    return true;
  });
  if (collated < similar.similarity_lines) throw reading_failed(reader);
  show_collated_count(console, static_cast<int>(collated));
  while (ask_enter_test_numbers(console)) {
    const PairMatch match = named_pair(console, findings.cards);
    show_and_write(console, confirm, report_of(findings, match, session.clock.now()));
    show_report_added(console);
  }
  hand_over();
}

}  // namespace tal::talcheck
