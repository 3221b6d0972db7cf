#include "talcheck/confirmation_stage.h"

#include <optional>
#include <string>
#include <vector>

#include "common/console/hand_over.h"
#include "common/files/line_reader.h"
#include "common/files/text_file.h"
#include "common/text/tee_output.h"
#include "common/parallel/worker_pool.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/report_output.h"
#include "talcheck/screens.h"
#include "talcheck/confirmation/similar_file.h"
#include "talcheck/similarity/similarity_report.h"

namespace tal::talcheck {

namespace {

const std::string kRule(77, '-');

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
    LineReader reader(session.file(kSimilarFile), kLargestTextBytes, EmptyLinesAtEnd::kKept, session.files);
    SimilarFileOutline outline = similar_file_outline(reader);
    if (reader.state() == LineReader::State::kEnded) return outline;
    const FileError error = reading_failed(reader);
    if (error.missing()) show_similar_file_missing(console);
    else show_similar_file_unreadable(console, error.what());
  }
}

// The paired report of C and P with the pair's rank and value, when the
// ranking holds the pair.
PairedReportLines report_of(const UniquenessFindings& findings, const PairMatch& match, bool collation,
                            const DateTime& at) {
  const PairRank rank = pair_rank(findings.ranking, findings.mentions, match.card, match.partner);
  return paired_report(findings,
                       {.card = match.card,
                        .partner = match.partner,
                        .value = rank.ranked() ? std::optional<std::int32_t>(rank.value) : std::nullopt,
                        .report_number = rank.rank,
                        .collation = collation},
                       at);
}

// What the collation shows and writes for one similarity line after its
// heading: the pair's paired report, or why there is none.
struct CollatedLine {
  std::string line;
  std::optional<PairedReportLines> report;
  std::vector<std::string> unmatched;
};

CollatedLine collated_line(const UniquenessFindings& findings, const IdIndex& ids_of_cards, std::string line,
                           const DateTime& at) {
  CollatedLine collated{.line = std::move(line), .report = std::nullopt, .unmatched = {}};
  const IdPair ids = similarity_line_ids(collated.line);
  const PairMatch match = ids_of_cards.find_pair(ids.first, ids.second);
  if (match.found()) {
    collated.report = report_of(findings, match, true, at);
  } else {
    collated.unmatched = unmatched_pair_lines(ids_of_cards, match, ids.first, ids.second);
  }
  return collated;
}

// One similarity line: the file's heading and the line, then the pair's
// paired report, or why there is none.
void show_collated(Console& console, ReportFile& confirm, const std::vector<std::string>& heading,
                   const CollatedLine& collated) {
  TeeOutput both(console, confirm);
  print_lines(both, {"", "", ""});
  print_lines(both, heading);
  print_lines(both, {collated.line, "", kRule});
  if (collated.report) show_and_write(console, confirm, *collated.report);
  else print_lines(both, collated.unmatched);
}

// Similarity lines collated at a time: their paired reports are built on
// the workers, then shown and written in the file's order.
constexpr std::size_t kCollatedBatch = 256;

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

void confirmation_stage(Session& session, const UniquenessFindings& findings, ReportFile& confirm, int reports) {
  Console& console = session.console;
  const SimilarFileOutline similar = similar_file(session, reports);
  if (similar.similarity_lines == 0) {
    show_no_similar_data(console);
    hand_over();
  }
  const IdIndex ids_of_cards(findings.cards);
  // The lines are read again one at a time as they are collated. A file
  // changed under the run in between ends it with the reason.
  LineReader reader(session.file(kSimilarFile), kLargestTextBytes, EmptyLinesAtEnd::kKept, session.files);
  long collated = 0;
  WorkerPool pool;
  std::vector<std::string> lines;
  std::vector<DateTime> times;
  std::vector<CollatedLine> batch;
  const auto collate_batch = [&] {
    batch.assign(lines.size(), {});
    pool.for_each(static_cast<std::int64_t>(lines.size()), [&](std::int64_t i, int) {
      const auto at = static_cast<std::size_t>(i);
      batch[at] = collated_line(findings, ids_of_cards, std::move(lines[at]), times[at]);
    });
    for (const CollatedLine& line : batch) show_collated(console, confirm, similar.heading, line);
    collated += static_cast<long>(batch.size());
    lines.clear();
    times.clear();
  };
  each_similarity_line(reader, similar.similarity_lines, [&](const std::string& line) {
    lines.push_back(line);
    times.push_back(session.clock.now());
    if (lines.size() == kCollatedBatch) collate_batch();
  });
  collate_batch();
  if (collated < similar.similarity_lines) throw reading_failed(reader);
  show_collated_count(console, static_cast<int>(collated));
  while (ask_enter_test_numbers(console)) {
    const PairMatch match = named_pair(console, findings.cards);
    show_and_write(console, confirm, report_of(findings, match, false, session.clock.now()));
    show_report_added(console);
  }
  hand_over();
}

}  // namespace tal::talcheck
