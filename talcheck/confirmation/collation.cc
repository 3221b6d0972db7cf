/*
 * Turns similarity lines into text in rounds over three batches that change roles: while one batch
 * is shown and written, the next is built and the one after is read. The builders only read the
 * findings and the index and fill separate stretch buffers, so the one thing they share for
 * writing is the atomic counter that hands out stretches. Failures to write or read are raised,
 * lines counted and buffers emptied once the pool's run has returned, when no worker uses the
 * batches.
 */
#include "talcheck/confirmation/collation.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "talcheck/confirmation/similar_file.h"

namespace tal::talcheck {

namespace {

// Lines collated at a time, and the lines of one stretch that one worker
// builds into one buffer: enough stretches to spread over the workers, few
// enough calls to show and write them.
constexpr std::size_t kBatchLines = 512;
// A full batch makes 64 stretches; 517 lines give 64 in the first batch and one stretch of 5 lines
// in the second.
constexpr std::size_t kStretchLines = 8;

constexpr std::string_view kRule =
    "-----------------------------------------------------------------------------";

void append_line(PairedReportText& out, std::string_view line) {
  out.file += line;
  out.file += "\r\n";
  out.screen += line;
  out.screen += '\n';
}

}  // namespace

// An unranked pair gets report number 0 and no value, because the 0 in an empty PairRank could
// pass for a ranking value.
PairedRequest ranked_request(const UniquenessFindings& findings, const PairMatch& match, bool collation) {
  const PairRank rank = pair_rank(findings.ranking, findings.mentions, match.card, match.partner);
  return {.card = match.card,
          .partner = match.partner,
          .value = rank.ranked() ? std::optional<std::int32_t>(rank.value) : std::nullopt,
          .report_number = rank.rank,
          .collation = collation};
}

void append_collated_line(const UniquenessFindings& findings, const IdIndex& ids,
                          const std::vector<std::string>& heading, const std::string& line, const DateTime& at,
                          PairedReportText& out) {
  for (int i = 0; i < 3; ++i) append_line(out, "");
  for (const std::string& heading_line : heading) append_line(out, heading_line);
  append_line(out, line);
  append_line(out, "");
  append_line(out, kRule);
  // The line is matched by its ID fields, so its cards are looked up in this deck and may not be
  // found.
  const IdPair pair_ids = similarity_line_ids(line);
  const PairMatch match = ids.find_pair(pair_ids.first, pair_ids.second);
  if (match.found()) {
    append_paired_report(findings, ranked_request(findings, match, true), at, out);
    return;
  }
  for (const std::string& reason : unmatched_pair_lines(ids, match, pair_ids.first, pair_ids.second)) {
    append_line(out, reason);
  }
}

Collation::Collation(const UniquenessFindings& findings, const IdIndex& ids, const std::vector<std::string>& heading,
                     WorkerPool& pool, Show show, Write write)
    : findings_(findings),
      ids_(ids),
      heading_(heading),
      pool_(pool),
      show_(std::move(show)),
      write_(std::move(write)) {}

long Collation::run(const Read& read) {
  // Three batches in turn: one shown, one built, one read.
  Batch batches[3];
  read_into(read, batches[0]);
  long shown = 0;
  for (int round = 0;; ++round) {
    // In round 0 `last` is batch 2, still empty, `next` is batch 0 and `after` is batch 1; in
    // round 1 they are batches 0, 1 and 2. The batch to be read was `last` one round earlier, so
    // it arrives here emptied.
    Batch& last = batches[(round + 2) % 3];
    Batch& next = batches[round % 3];
    Batch& after = batches[(round + 1) % 3];
    // An empty `next` alone does not end the loop: the batch built before it still needs a round
    // to be shown and written.
    if (last.count == 0 && next.count == 0) break;
    const std::size_t stretches = (next.count + kStretchLines - 1) / kStretchLines;
    if (next.texts.size() < stretches) next.texts.resize(stretches);
    // Writer and reader are both worker 0 in a pool of one, both worker 1 in a pool of two, and
    // workers 1 and 2 from three on.
    const int writer = std::min(1, pool_.size() - 1);
    const int reader = std::min(2, pool_.size() - 1);
    std::exception_ptr writing_failure, reading_failure;
    std::atomic<std::size_t> item{0};
    pool_.run([&](int worker) {
      if (worker == 0) show(last);
      if (worker == writer) {
        // The failure is kept until the pool is done, so this worker still goes on to its other
        // tasks and the calling thread raises it.
        try {
          write(last);
        } catch (...) {
          writing_failure = std::current_exception();
        }
      }
      if (worker == reader) {
        try {
          read_into(read, after);
        } catch (...) {
          reading_failure = std::current_exception();
        }
      }
      // Each worker joins in after its own task; item++ gives a stretch number to one worker only,
      // and a number past the end stops the loop.
      for (std::size_t s = item++; s < stretches; s = item++) build_stretch(next, s);
    });
    if (writing_failure) std::rethrow_exception(writing_failure);
    if (reading_failure) std::rethrow_exception(reading_failure);
    shown += static_cast<long>(last.count);
    for (StretchText& text : last.texts) {
      // The buffers keep their room for the batch after next.
      text.file.clear();
      text.screen.clear();
    }
    last.count = 0;
  }
  return shown;
}

void Collation::read_into(const Read& read, Batch& batch) {
  while (!read_all_ && batch.count < kBatchLines) {
    if (batch.count == batch.lines.size()) {
      batch.lines.emplace_back();
      batch.times.emplace_back();
    }
    if (!read(batch.lines[batch.count], batch.times[batch.count])) {
      read_all_ = true;
      break;
    }
    // The count rises only after a successful read, so the slot offered at the end of the file
    // stays outside the batch.
    ++batch.count;
  }
}

void Collation::build_stretch(Batch& batch, std::size_t stretch) {
  PairedReportText& text = batch.texts[stretch];
  const std::size_t end = std::min(batch.count, (stretch + 1) * kStretchLines);
  for (std::size_t i = stretch * kStretchLines; i < end; ++i) {
    append_collated_line(findings_, ids_, heading_, batch.lines[i], batch.times[i], text);
  }
}

// The stretches are counted from the lines, since `texts` never shrinks and may hold spare buffers
// from a fuller batch.
void Collation::show(Batch& batch) {
  const std::size_t stretches = (batch.count + kStretchLines - 1) / kStretchLines;
  for (std::size_t s = 0; s < stretches; ++s) show_(batch.texts[s].screen);
}

void Collation::write(Batch& batch) {
  const std::size_t stretches = (batch.count + kStretchLines - 1) / kStretchLines;
  for (std::size_t s = 0; s < stretches; ++s) write_(batch.texts[s].file);
}

}  // namespace tal::talcheck
