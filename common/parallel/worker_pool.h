// A fixed set of worker threads for a program's long passes (the pair
// loops of the verification, the item analysis' passes): started once, sized
// from the processors the program may run on (its CPU affinity, so that a
// program held to one core runs one thread), and reused for every block of
// work, so that a run starts a handful of threads instead of one set per
// block.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tal {

// The processors this process may run on (at least 1).
int available_processors();

// threads > 0 as asked, 0: one per available processor.
int worker_count(int threads);

// Calls body(i, worker) for i = 0 .. count - 1 on `workers` workers that
// run(task) starts, the items handed out one by one in order to whichever
// worker is free, so that long items early on spread over the workers; one
// worker, or one item, takes them on the calling thread.
template <class Run, class Body>
void hand_out(std::int64_t count, int workers, Run&& run, Body&& body) {
  if (count <= 0) return;
  if (workers == 1 || count == 1) {
    for (std::int64_t i = 0; i < count; ++i) body(i, 0);
    return;
  }
  std::atomic<std::int64_t> next{0};
  run([&](int worker) {
    for (std::int64_t i = next++; i < count; i = next++) body(i, worker);
  });
}

class WorkerPool {
 public:
  // threads = 0 takes one worker per available processor; the calling
  // thread is worker 0, so size() - 1 threads are started.
  explicit WorkerPool(int threads = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int size() const { return size_; }

  // Runs task(worker) once on every worker 0 .. size() - 1 at the same
  // time; returns when all have finished. What a part throws, on the
  // calling thread or on another worker, leaves run() on the calling thread
  // once all are done: the calling thread's own exception first, else the
  // first that another worker threw. The pool serves the next run as
  // before.
  void run(const std::function<void(int worker)>& task);

  // Calls body(i, worker) for i = 0 .. count - 1 on every worker, as
  // hand_out() gives them.
  template <class Body>
  void for_each(std::int64_t count, Body&& body) {
    hand_out(count, size_, [this](const std::function<void(int)>& task) { run(task); }, body);
  }

 private:
  void serve(int worker);
  // Keeps what a worker's part threw, unless an earlier part's is kept.
  void keep_failure(std::exception_ptr failure);
  // The next task's generation, once one is posted or the pool stops.
  std::uint64_t next_generation(std::uint64_t seen);
  void wait_until_done();

  int size_ = 1;
  // A posted task is seen by workers still spinning after their last one
  // through the atomics alone; the mutex and conditions are for workers
  // that have gone to sleep and a caller that waits long.
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  std::atomic<const std::function<void(int)>*> task_{nullptr};
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<int> busy_{0};
  std::atomic<bool> stopping_{false};
  // The first exception a worker other than the calling thread threw in
  // the current run, under failure_mutex_.
  std::mutex failure_mutex_;
  std::exception_ptr worker_failure_;
  std::vector<std::thread> threads_;
};

}  // namespace tal
