#include "talcheck/uniqueness/run_index.h"

#include <algorithm>
#include <array>

namespace tal::talcheck {

namespace {

// Leading questions from `start` on which two cards read the same.
int common_length(const AnswerCodes& codes, int a, int b, int start) {
  const std::uint8_t* ca = codes.codes(a);
  const std::uint8_t* cb = codes.codes(b);
  int j = start - 1;
  while (j < codes.questions() && ca[j] == cb[j]) ++j;
  return j - (start - 1);
}

}  // namespace

RunIndex::RunIndex(const AnswerCodes& codes) : RunIndex(codes, WorkerShare()) {}

RunIndex::RunIndex(const AnswerCodes& codes, WorkerShare workers) : cards_(codes.card_count()) {
  const int questions = codes.questions();
  columns_.resize(static_cast<std::size_t>(std::max(questions, 0)));
  // The order from question s is the order from s + 1, sorted stably by the
  // character of question s: ties on s are already in the order of the rest.
  // Each order follows from the next, so they are made one after another;
  // the rest of each column is then filled on its own.
  std::vector<int> order(static_cast<std::size_t>(cards_));
  for (int n = 1; n <= cards_; ++n) order[static_cast<std::size_t>(n - 1)] = n;
  for (int s = questions; s >= 1; --s) {
    std::array<int, 257> first{};
    for (int n : order) ++first[codes.code(n, s) + 1u];
    for (std::size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
    std::vector<int>& next = columns_[static_cast<std::size_t>(s - 1)].order;
    next.resize(order.size());
    for (int n : order) next[static_cast<std::size_t>(first[codes.code(n, s)]++)] = n;
    order = next;
  }
  workers.for_each(questions, [&](std::int64_t column_index, int) {
    const int s = static_cast<int>(column_index) + 1;
    Column& column = columns_[static_cast<std::size_t>(column_index)];
    const std::vector<int>& in_order = column.order;
    column.position.resize(in_order.size());
    column.common.assign(in_order.size(), 0);
    for (std::size_t i = 0; i < in_order.size(); ++i) {
      column.position[static_cast<std::size_t>(in_order[i] - 1)] = static_cast<int>(i);
      if (i > 0) column.common[i] = static_cast<std::uint16_t>(common_length(codes, in_order[i - 1], in_order[i], s));
    }
  });
}

int RunIndex::sharers(int card, int start, int length, int cap) const {
  // The walk stops as soon as the count passes the cap.
  const Column& column = columns_[static_cast<std::size_t>(start - 1)];
  const int at = column.position[static_cast<std::size_t>(card - 1)];
  int count = 1;
  for (int i = at; i > 0 && count <= cap && column.common[static_cast<std::size_t>(i)] >= length; --i) ++count;
  for (int i = at + 1; i < cards_ && count <= cap && column.common[static_cast<std::size_t>(i)] >= length; ++i) {
    ++count;
  }
  return count;
}

void RunIndex::closest_at(int start, int at, int k, std::vector<SharedRun>& out) const {
  out.clear();
  const Column& column = columns_[static_cast<std::size_t>(start - 1)];
  // The run shared with the i-th card before (after) it is the shortest of
  // the common lengths in between; the longer side is taken each time.
  int left = at, right = at + 1;
  int left_run = 0xffff, right_run = 0xffff;
  while (static_cast<int>(out.size()) < k) {
    const int from_left = left > 0 ? std::min(left_run, static_cast<int>(column.common[static_cast<std::size_t>(left)])) : -1;
    const int from_right =
        right < cards_ ? std::min(right_run, static_cast<int>(column.common[static_cast<std::size_t>(right)])) : -1;
    if (from_left < 0 && from_right < 0) return;
    if (from_left >= from_right) {
      left_run = from_left;
      out.push_back({column.order[static_cast<std::size_t>(left - 1)], from_left});
      --left;
    } else {
      right_run = from_right;
      out.push_back({column.order[static_cast<std::size_t>(right)], from_right});
      ++right;
    }
  }
}

}  // namespace tal::talcheck
