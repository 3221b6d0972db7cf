/*
 * A share of one runs the task on the calling thread without touching the pool, which may be null;
 * larger shares wake the whole pool.
 */
#include "talcheck/cards/worker_share.h"

#include <algorithm>

namespace tal::talcheck {

WorkerShare::WorkerShare(WorkerPool& pool, int workers) : pool_(&pool), size_(std::clamp(workers, 1, pool.size())) {}

void WorkerShare::run(const std::function<void(int worker)>& task) const {
  if (size_ == 1) {
    task(0);
    return;
  }
  if (size_ == pool_->size()) {
    pool_->run(task);
    return;
  }
  pool_->run([&](int worker) {
    if (worker < size_) task(worker);
  });
}

}  // namespace tal::talcheck
