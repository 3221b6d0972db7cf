/*
 * Each form runs one task on every worker of the pool, with `here` on worker 0, the caller. What a
 * piece beside throws is held until run() returns, since an exception leaving a pool thread would
 * end the program.
 */
#include "common/parallel/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace tal {

void side_by_side(WorkerPool& pool, const std::function<void()>& here, const std::function<void()>& beside) {
  // 1 on a pool of two or more; 0 on a pool of one, where worker 0 goes on to `beside` after
  // `here`.
  const int second = std::min(1, pool.size() - 1);
  std::exception_ptr beside_failure;
  pool.run([&](int worker) {
    if (worker == 0) here();
    if (worker != second) return;
    try {
      beside();
    } catch (...) {
      beside_failure = std::current_exception();
    }
  });
  if (beside_failure) std::rethrow_exception(beside_failure);
}

void side_by_side(WorkerPool& pool, const std::function<void()>& here,
                  const std::vector<std::function<void()>>& beside) {
  std::vector<std::exception_ptr> failures(beside.size());
  std::atomic<std::size_t> next{0};
  const auto take_beside = [&] {
    // next++ gives each k to one worker, so failures[k] needs no lock.
    for (std::size_t k = next++; k < beside.size(); k = next++) {
      try {
        beside[k]();
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  };
  pool.run([&](int worker) {
    if (worker == 0) here();
    take_beside();
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace tal
