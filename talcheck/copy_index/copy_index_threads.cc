/*
 * Cuts an index range into runs of grain items, which workers claim from one atomic counter until
 * it passes the end. The worker count is settled first by slice_threads, so a caller passing it
 * the same arguments can size per-worker storage to match.
 */
#include "talcheck/copy_index/copy_index_threads.h"

#include <algorithm>
#include <atomic>

#include "common/parallel/worker_pool.h"
#include "talcheck/cards/worker_share.h"

namespace tal::talcheck {

int slice_threads(int count, int grain, SliceWorkers workers) {
  int threads = workers.threads;
  if (threads <= 0) threads = workers.pool != nullptr ? workers.pool->size() : available_processors();
  if (workers.pool != nullptr) threads = std::min(threads, workers.pool->size());
  // Rounds up: 10 items with grain 4 make 3 slices, so a fourth worker would find nothing to do.
  const int slices = (std::max(count, 0) + std::max(grain, 1) - 1) / std::max(grain, 1);
  // An empty range still gives 1.
  return std::clamp(std::min(threads, slices), 1, 256);
}

void parallel_slices_numbered(int count, int grain, SliceWorkers workers,
                              const std::function<void(int, int, int)>& body) {
  if (count <= 0) return;
  grain = std::max(grain, 1);
  const int used = slice_threads(count, grain, workers);
  std::atomic<int> next{0};
  const auto work = [&](int number) {
    for (;;) {
      const int first = next.fetch_add(grain);
      if (first >= count) return;
      body(number, first, std::min(first + grain, count));
    }
  };
  // A single worker runs on the calling thread, leaving the pool untouched.
  if (used == 1) {
    work(0);
    return;
  }
  if (workers.pool != nullptr) {
    WorkerShare(*workers.pool, used).run(work);
    return;
  }
  WorkerPool pool(used);
  pool.run(work);
}

void parallel_slices(int count, int grain, SliceWorkers workers, const std::function<void(int, int)>& body) {
  parallel_slices_numbered(count, grain, workers, [&](int, int first, int last) { body(first, last); });
}

}  // namespace tal::talcheck
