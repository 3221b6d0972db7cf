#include "talcheck/copy_index/copy_index_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tal::talcheck {

int usable_cores() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  int cores = 0;
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) cores = CPU_COUNT(&mask);
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(cores, 1);
}

int slice_threads(int count, int grain, int threads) {
  if (threads <= 0) threads = usable_cores();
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
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(used - 1));
  for (int t = 1; t < used; ++t) pool.emplace_back(work, t);
  work(0);
  for (std::thread& thread : pool) thread.join();
}

void parallel_slices(int count, int grain, int threads, const std::function<void(int, int)>& body) {
  parallel_slices_numbered(count, grain, threads, [&](int, int first, int last) { body(first, last); });
}

}  // namespace tal::talcheck
