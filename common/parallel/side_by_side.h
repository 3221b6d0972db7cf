// Two pieces of work at the same time: one on the calling thread (the one
// that may use the console), one on another of the pool's workers.
#pragma once

#include <functional>
#include <vector>

#include "common/parallel/worker_pool.h"

namespace tal {

// Runs `here` on the calling thread and `beside` on a second worker at the
// same time, or one after the other on a pool of one worker. Returns when
// both are done; what either throws leaves then, `here`'s first.
void side_by_side(WorkerPool& pool, const std::function<void()>& here, const std::function<void()>& beside);

// The same with several pieces beside, handed out one by one to whichever
// worker is free, the calling thread joining in once `here` is done; on a
// pool of one worker `here` and then each in turn. What the pieces throw
// leaves once all are done, `here`'s first, then the first piece's.
void side_by_side(WorkerPool& pool, const std::function<void()>& here,
                  const std::vector<std::function<void()>>& beside);

}  // namespace tal
