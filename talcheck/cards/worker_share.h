// The part of the run's worker pool that one pass works on. The
// verification starts its pool once for the whole run; a pass over a small
// deck, which is not worth every worker, takes only the first few of them,
// and the workers outside its share wake for the pass and wait again at
// once. A share without a pool is the calling thread alone.
#pragma once

#include <cstdint>
#include <functional>

#include "common/parallel/worker_pool.h"

namespace tal::talcheck {

class WorkerShare {
 public:
  // The calling thread alone.
  WorkerShare() = default;
  // Every worker of the pool: a pool stands for its whole share.
  WorkerShare(WorkerPool& pool) : WorkerShare(pool, pool.size()) {}
  // The first `workers` of the pool, at least one and at most all.
  WorkerShare(WorkerPool& pool, int workers);

  int size() const { return size_; }

  // Runs task(worker) once on every worker 0 .. size() - 1 of the share at
  // the same time, as WorkerPool::run does on the whole pool.
  void run(const std::function<void(int worker)>& task) const;

  // Calls body(i, worker) for i = 0 .. count - 1 on the workers of the
  // share, as hand_out() gives them.
  template <class Body>
  void for_each(std::int64_t count, Body&& body) const {
    hand_out(count, size_, [this](const std::function<void(int)>& task) { run(task); }, body);
  }

 private:
  WorkerPool* pool_ = nullptr;
  int size_ = 1;
};

}  // namespace tal::talcheck
