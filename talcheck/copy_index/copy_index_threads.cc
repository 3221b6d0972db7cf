#include "talcheck/copy_index/copy_index_threads.h"

#include <algorithm>
#include <atomic>

#include "common/parallel/worker_pool.h"

namespace tal::talcheck {

int slice_threads(int count, int grain, int threads) {
  if (threads <= 0) threads = available_processors();
  const int slices = (std::max(count, 0) + std::max(grain, 1) - 1) / std::max(grain, 1);
  return std::clamp(std::min(threads, slices), 1, 256);
}

void parallel_slices_numbered(int count, int grain, int threads, const std::function<void(int, int, int)>& body) {
  if (count <= 0) return;
  grain = std::max(grain, 1);
  const int used = slice_threads(count, grain, threads);
  std::atomic<int> next{0};
  const auto work = [&](int number) {
    for (;;) {
      const int first = next.fetch_add(grain);
      if (first >= count) return;
      body(number, first, std::min(first + grain, count));
    }
  };
  if (used == 1) {
    work(0);
    return;
  }
  // The verification's one kind of worker threads, sized as asked.
  WorkerPool pool(used);
  pool.run(work);
}

void parallel_slices(int count, int grain, int threads, const std::function<void(int, int)>& body) {
  parallel_slices_numbered(count, grain, threads, [&](int, int first, int last) { body(first, last); });
}

}  // namespace tal::talcheck
