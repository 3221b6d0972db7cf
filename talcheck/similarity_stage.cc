#include "talcheck/similarity_stage.h"

#include <string>
#include <vector>

#include "common/file_set.h"
#include "common/text_file.h"
#include "talcheck/mark_planes.h"
#include "talcheck/pair_progress.h"
#include "talcheck/screens.h"
#include "talcheck/similar_csv.h"
#include "talcheck/similarity_report.h"
#include "talcheck/similarity_scan.h"

namespace tal::talcheck {

namespace {

enum class ReportEnd { kFinished, kReset };

// The limits until the operator confirms them; nothing when the stage is
// skipped.
std::optional<SimilarityLimits> confirmed_limits(Console& console) {
  for (;;) {
    if (!ask_calculate_similarity(console)) return std::nullopt;
    const SimilarityLimits limits = ask_similarity_limits(console);
    if (ask_limits_correct(console)) return limits;
  }
}

// Writes SIMILAR.FIL and SIMILAR.CSV with the same pairs as one set: both
// new or both as they were. The spreadsheet holds what the report holds, or,
// when its name cannot take it, the screen says so and the stage goes on.
void close_report(Session& session, ReportFile& file, const CardList& cards, const std::vector<SimilarPair>& pairs,
                  const SimilarityLimits& limits) {
  FileSet set(session.files);
  file.close_into(set);
  session.summary.wrote(kSimilarFile);
  session.write_beside(set, kSimilarCsvFile, similar_csv(cards, pairs, limits).text());
  set.commit();
}

// One report under the limits: SIMILAR.FIL replaced, each reported pair on
// the screen and in the file. A reset after ten pairs leaves the file as
// far as it was reported, until the next report replaces it; SIMILAR.CSV
// follows it.
ReportEnd similarity_report(Session& session, const CardList& cards, const MarkPlanes& planes,
                            const SimilarityLimits& limits) {
  Console& console = session.console;
  ReportFile file = ReportFile::replace(session.file(kSimilarFile), session.files);
  const std::vector<std::string> heading = similarity_heading(cards.file_name, limits, session.clock.now());
  for (const std::string& line : heading) file.line(line);
  show_similarity_heading(console, heading);
  int listing_row = console.row();
  SimilarityListing listing;
  std::vector<SimilarPair> reported;
  const SimilarityListener listener{
      .card_a =
          [&](int card_a) {
            show_pair_progress(console, pair_progress(card_a, cards.card_count()), listing_row);
            return true;
          },
      .pair =
          [&](const SimilarPair& pair) {
            for (const std::string& line : listing.lines(cards, pair)) {
              file.line(line);
              console.line(line);
            }
            reported.push_back(pair);
            listing_row = console.row();
            return !(listing.continue_prompt_due() && ask_reset_after_ten(console));
          },
  };
  if (!scan_similar_pairs(planes, limits, listener)) {
    close_report(session, file, cards, reported, limits);
    return ReportEnd::kReset;
  }
  for (const std::string& line : similarity_closing()) file.line(line);
  close_report(session, file, cards, reported, limits);
  show_similarity_closing(console, listing.reported());
  return ask_reset_at_end(console) ? ReportEnd::kReset : ReportEnd::kFinished;
}

}  // namespace

void similarity_stage(Session& session, const CardList& cards) {
  const MarkPlanes planes(cards);
  for (;;) {
    const std::optional<SimilarityLimits> limits = confirmed_limits(session.console);
    if (!limits) {
      show_similarity_finished(session.console, false);
      return;
    }
    if (similarity_report(session, cards, planes, *limits) == ReportEnd::kFinished) {
      show_similarity_finished(session.console, true);
      return;
    }
  }
}

}  // namespace tal::talcheck
