// The copy index's work shared over the processor cores this run may use,
// in slices handed to the workers of the run's pool, or of a pool started
// for the pass when the index is computed on its own.
#pragma once

#include <functional>

namespace tal {
class WorkerPool;
}

namespace tal::talcheck {

// Where a pass's slices run: on up to `threads` workers (0: all of them)
// of the pool, or, without one, on a pool of that many started for the
// pass (0: one per usable core).
struct SliceWorkers {
  SliceWorkers(int threads = 0) : threads(threads) {}
  SliceWorkers(WorkerPool& pool, int threads = 0) : pool(&pool), threads(threads) {}

  WorkerPool* pool = nullptr;
  int threads = 0;
};

// Runs body(first, last) over slices of [0, count) on the workers, each
// slice of at least `grain` items; returns when all are done. The slices
// are handed out from a shared counter, so rows of unequal cost balance out.
void parallel_slices(int count, int grain, SliceWorkers workers, const std::function<void(int, int)>& body);

// The number of workers parallel_slices uses for that work, so that callers
// can give each its own accumulator.
int slice_threads(int count, int grain, SliceWorkers workers);

// The same with the worker's number (0 .. slice_threads - 1) passed first.
void parallel_slices_numbered(int count, int grain, SliceWorkers workers,
                              const std::function<void(int, int, int)>& body);

}  // namespace tal::talcheck
