// The collation of SIMILAR.FIL with the uniqueness findings: for every
// similarity line its file's heading, the line itself and the pair's paired
// report, or why there is none. The text of a large file runs to a
// gigabyte, so it is built on the workers a batch of lines at a time, each
// stretch of lines straight into its own buffer, while the calling thread
// shows and writes the batch before; the stretches reach it in the file's
// order, so the text is the same whatever the number of workers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "talcheck/cards/worker_pool.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/paired/paired_report.h"

namespace tal::talcheck {

// The paired report's request for C and P with the pair's rank and value,
// when the ranking holds the pair.
PairedRequest ranked_request(const UniquenessFindings& findings, const PairMatch& match, bool collation);

// One similarity line's text, appended to both forms: three empty lines,
// the heading, the line, an empty line and the rule, then the paired
// report of its pair, or why there is none.
void append_collated_line(const UniquenessFindings& findings, const IdIndex& ids,
                          const std::vector<std::string>& heading, const std::string& line, const DateTime& at,
                          PairedReportText& out);

class Collation {
 public:
  // Hears each stretch's text in the file's order, on the calling thread.
  using Show = std::function<void(const PairedReportText& text)>;

  // The findings, the index, the heading and the pool must outlive it.
  Collation(const UniquenessFindings& findings, const IdIndex& ids, const std::vector<std::string>& heading,
            WorkerPool& pool, Show show);

  // The next similarity line and the moment it was read; may show the
  // lines before it.
  void add(std::string line, const DateTime& at);
  // Shows every line added and not yet shown.
  void finish();
  // The lines shown so far.
  long shown() const { return shown_; }

 private:
  struct Batch {
    std::vector<std::string> lines;
    std::vector<DateTime> times;
    std::vector<PairedReportText> texts;  // one per stretch of lines
  };

  // Builds the filling batch on the workers while the calling thread shows
  // the one built before; the filling batch is then the one to show.
  void build_and_show_last();
  void show(Batch& batch);

  const UniquenessFindings& findings_;
  const IdIndex& ids_;
  const std::vector<std::string>& heading_;
  WorkerPool& pool_;
  Show show_;
  Batch batches_[2];
  int filling_ = 0;
  Batch* built_ = nullptr;  // built and not yet shown
  long shown_ = 0;
};

}  // namespace tal::talcheck
