#include "talcheck/copy_index_stage.h"

#include "common/files/file_set.h"
#include "common/text/text_blocks.h"
#include "talcheck/copy_index/copy_index.h"
#include "talcheck/copy_index/copy_index_report.h"
#include "talcheck/mark_screening.h"
#include "talcheck/screens.h"

namespace tal::talcheck {

std::vector<int> screened_places(const std::vector<std::string>& lines, int items) {
  std::vector<int> places;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (has_five_marks(lines[n], items)) places.push_back(static_cast<int>(n + 1));
  }
  return places;
}

void copy_index_stage(Session& session, const CardList& cards, const std::vector<int>& places, WorkerPool& pool) {
  const Responses responses = responses_of(cards);
  CopyIndexOptions options;
  options.fit.workers = SliceWorkers(pool);
  options.scan.workers = SliceWorkers(pool);
  const CopyIndex index = copy_index(responses, options);
  TextBlocks report;
  for (const std::string& line : copy_index_report(index, cards, responses, places, session.clock.now())) {
    report += line;
    report += "\r\n";
  }
  // The index is written beside the verification's own reports, as one
  // set: a name that cannot take its file is named on the screen and
  // stops nothing; a disk that fails under the set ends the run as it
  // would for any report.
  FileSet set(session.files);
  const bool report_written = session.write_beside(set, kCopyIndexFile, report);
  session.write_beside(set, kCopyIndexCsv, copy_index_csv(index, cards, responses, places, SliceWorkers(pool)));
  set.commit();
  if (!report_written) return;
  const std::string line = copy_index_line(index, kCopyIndexFile);
  show_copy_index(session.console, line);
  session.summary.note(line.substr(0, line.rfind(", see ")));
}

}  // namespace tal::talcheck
