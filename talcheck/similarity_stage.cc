#include "talcheck/similarity_stage.h"

#include <optional>
#include <string>
#include <vector>

#include "common/program/beside_reports.h"
#include "common/files/file_set.h"
#include "common/files/text_file.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/pair_progress.h"
#include "talcheck/screens.h"
#include "talcheck/similarity/similar_csv.h"
#include "talcheck/similarity/similarity_report.h"
#include "talcheck/similarity/similarity_scan.h"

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

// SIMILAR.FIL and SIMILAR.CSV with the same pairs, written through their
// temporary files as the report grows, so that a report of any length
// holds little in memory, and put in place as one set: both new or both
// as they were (a report dropped unfinished leaves both as they were).
// When the spreadsheet's name cannot take it, the screen says so as the
// report is put in place and the stage goes on.
class SimilarFiles {
 public:
  SimilarFiles(Session& session, const CardList& cards, const SimilarityLimits& limits)
      : session_(session),
        cards_(cards),
        limits_(limits),
        set_(session.files),
        report_(ReportFile::replace(session.file(kSimilarFile), session.files)) {
    report_.stream_into(set_);
    const std::filesystem::path csv_path = session.file(kSimilarCsvFile);
    try {
      check_writable(csv_path, WriteMode::kReplace, session.files);
      csv_.emplace(ReportFile::replace(csv_path, session.files));
      csv_->stream_into(set_);
      csv_->write_bytes(similar_csv_header());
    } catch (const FileError& error) {
      csv_refused_ = error.what();
    }
  }

  LineOutput& report() { return report_; }
  // A reported pair's text, made on the workers: its similarity line and
  // the line end, then its spreadsheet record when the spreadsheet is
  // written.
  void describe(const SimilarPair& pair, std::string& text) const {
    text += similarity_line(cards_, pair);
    text += '\n';
    if (csv_) text += similar_csv_record(cards_, pair, limits_);
  }
  // The pair's line, with the empty line before it when it starts a
  // group, into SIMILAR.FIL and on the screen, and its record into the
  // spreadsheet.
  void add(Console& console, bool separated, std::string_view text) {
    const std::size_t line_end = text.find('\n') + 1;
    const std::string_view line = text.substr(0, line_end);
    if (separated) {
      report_.line();
      console.line();
    }
    report_.print(line);
    console.print(line);
    if (csv_) csv_->write_bytes(text.substr(line_end));
  }

  void put_in_place() {
    report_.close_into(set_);
    if (csv_) {
      csv_->close_into(set_);
    } else {
      show_file_not_written(session_.console, kSimilarCsvFile, csv_refused_);
      session_.summary.note(std::string(kSimilarCsvFile) + " NOT WRITTEN");
    }
    set_.commit();
    session_.summary.wrote(kSimilarFile);
    if (csv_) session_.summary.wrote(kSimilarCsvFile);
  }

 private:
  Session& session_;
  const CardList& cards_;
  SimilarityLimits limits_;
  FileSet set_;  // before the files, which stream into it
  ReportFile report_;
  std::optional<ReportFile> csv_;
  std::string csv_refused_;
};

// One report under the limits: SIMILAR.FIL replaced, each reported pair on
// the screen and in the file. A reset after ten pairs leaves the file as
// far as it was reported, until the next report replaces it; SIMILAR.CSV
// follows it. "All" at a continue prompt reports the rest without asking.
ReportEnd similarity_report(Session& session, const CardList& cards, const MarkPlanes& planes,
                            const SimilarityLimits& limits, WorkerPool& pool) {
  Console& console = session.console;
  SimilarFiles files(session, cards, limits);
  LineOutput& file = files.report();
  const std::vector<std::string> heading = similarity_heading(cards.file_name, limits, session.clock.now());
  for (const std::string& line : heading) file.line(line);
  show_similarity_heading(console, heading);
  int listing_row = console.row();
  SimilarityListing listing;
  bool asking = true;
  const DescribedPairListener listener{
      .card_a =
          [&](int card_a) {
            show_pair_progress(console, pair_progress(card_a, cards.card_count()), listing_row);
            return true;
          },
      .describe = [&](const SimilarPair& pair, std::string& text) { files.describe(pair, text); },
      .pair =
          [&](const SimilarPair& pair, std::string_view text) {
            files.add(console, listing.next_pair(cards, pair), text);
            listing_row = console.row();
            if (!asking || !listing.continue_prompt_due()) return true;
            const AfterTen reply = ask_after_ten(console);
            if (reply == AfterTen::kAll) asking = false;
            return reply != AfterTen::kReset;
          },
  };
  if (!scan_described_pairs(planes, limits, listener, pool)) {
    files.put_in_place();
    return ReportEnd::kReset;
  }
  for (const std::string& line : similarity_closing()) file.line(line);
  files.put_in_place();
  show_similarity_closing(console, listing.reported());
  return ask_reset_at_end(console) ? ReportEnd::kReset : ReportEnd::kFinished;
}

}  // namespace

void similarity_stage(Session& session, const CardList& cards, const AnswerCodes& codes, WorkerPool& pool) {
  const MarkPlanes planes(codes);
  for (;;) {
    const std::optional<SimilarityLimits> limits = confirmed_limits(session.console);
    if (!limits) {
      show_similarity_finished(session.console, false);
      return;
    }
    if (similarity_report(session, cards, planes, *limits, pool) == ReportEnd::kFinished) {
      show_similarity_finished(session.console, true);
      return;
    }
  }
}

}  // namespace tal::talcheck
