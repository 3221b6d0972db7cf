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
#include <string_view>
#include <vector>

#include "common/contest/clock.h"
#include "common/parallel/worker_pool.h"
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
  // The next similarity line and the moment it is read; false at the end.
  // Called on any worker, one call at a time, in the file's order.
  using Read = std::function<bool(std::string& line, DateTime& at)>;
  // Each stretch's text in the file's order: its screen form shown on the
  // calling thread, its file form written on any worker, one stretch at a
  // time.
  using Show = std::function<void(std::string_view screen)>;
  using Write = std::function<void(std::string_view file)>;

  // The findings, the index, the heading and the pool must outlive it.
  Collation(const UniquenessFindings& findings, const IdIndex& ids, const std::vector<std::string>& heading,
            WorkerPool& pool, Show show, Write write);

  // Collates every line read; returns how many were shown. While the
  // calling thread shows one batch, a second worker writes it, a third
  // reads the batch after next, and the rest build the next batch; on
  // fewer workers one takes on several of these in that order.
  long run(const Read& read);

 private:
  // A stretch's text on cache lines of its own: the workers that build
  // neighbouring stretches do not slow each other down.
  struct alignas(64) StretchText : PairedReportText {};
  // The first `count` lines and times are the batch's; the lines after
  // them keep their room from earlier batches, so that reading a line into
  // one allocates nothing and the calling thread frees nothing.
  struct Batch {
    std::vector<std::string> lines;
    std::vector<DateTime> times;
    std::size_t count = 0;
    std::vector<StretchText> texts;  // one per stretch of lines
  };

  void read_into(const Read& read, Batch& batch);
  void build_stretch(Batch& batch, std::size_t stretch);
  void show(Batch& batch);
  void write(Batch& batch);

  const UniquenessFindings& findings_;
  const IdIndex& ids_;
  const std::vector<std::string>& heading_;
  WorkerPool& pool_;
  Show show_;
  Write write_;
  bool read_all_ = false;
};

}  // namespace tal::talcheck
