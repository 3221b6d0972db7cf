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
                     WorkerPool& pool, Show show)
    : findings_(findings), ids_(ids), heading_(heading), pool_(pool), show_(std::move(show)) {}

void Collation::add(std::string line, const DateTime& at) {
  Batch& batch = batches_[filling_];
  batch.lines.push_back(std::move(line));
  batch.times.push_back(at);
  if (batch.lines.size() == kBatchLines) build_and_show_last();
}

void Collation::finish() {
  if (!batches_[filling_].lines.empty()) build_and_show_last();
  if (built_ != nullptr) show(*std::exchange(built_, nullptr));
}

void Collation::build_and_show_last() {
  Batch& next = batches_[filling_];
  const std::size_t stretches = (next.lines.size() + kStretchLines - 1) / kStretchLines;
  if (next.texts.size() < stretches) next.texts.resize(stretches);
  Batch* const last = std::exchange(built_, nullptr);
  std::atomic<std::size_t> item{0};
  pool_.run([&](int worker) {
    if (worker == 0 && last != nullptr) show(*last);
    for (std::size_t s = item++; s < stretches; s = item++) {
      PairedReportText& text = next.texts[s];
      const std::size_t end = std::min(next.lines.size(), (s + 1) * kStretchLines);
      for (std::size_t i = s * kStretchLines; i < end; ++i) {
        append_collated_line(findings_, ids_, heading_, next.lines[i], next.times[i], text);
      }
    }
  });
  built_ = &next;
  filling_ ^= 1;
}

void Collation::show(Batch& batch) {
  const std::size_t stretches = (batch.lines.size() + kStretchLines - 1) / kStretchLines;
  for (std::size_t s = 0; s < stretches; ++s) {
    PairedReportText& text = batch.texts[s];
    show_(text);
    // The buffers keep their room for the next batch.
    text.file.clear();
    text.screen.clear();
  }
  shown_ += static_cast<long>(batch.lines.size());
  batch.lines.clear();
  batch.times.clear();
}

}  // namespace tal::talcheck
