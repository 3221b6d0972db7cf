// The copy index's work shared over the processor cores this run may use,
// in slices handed to the verification's worker pool (cards/worker_pool.h).
#pragma once

#include <functional>

namespace tal::talcheck {

// Runs body(first, last) over slices of [0, count) on up to `threads`
// threads (0: every usable core), each slice of at least `grain` items;
// returns when all are done. The slices are handed out from a shared
// counter, so rows of unequal cost balance out.
void parallel_slices(int count, int grain, int threads, const std::function<void(int, int)>& body);

// The number of threads parallel_slices uses for that work, so that callers
// can give each its own accumulator.
int slice_threads(int count, int grain, int threads);

// The same with the thread's number (0 .. slice_threads - 1) passed first.
void parallel_slices_numbered(int count, int grain, int threads, const std::function<void(int, int, int)>& body);

}  // namespace tal::talcheck
