#include "common/parallel/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace tal {

namespace {

// How long a worker that has finished a task, or a caller whose workers
// are still at one, watches for the change before it sleeps: passes of the
// sorts follow each other within a few microseconds, and waking a sleeping
// thread takes longer than that.
constexpr std::chrono::microseconds kSpinTime{50};

void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Watches `changed` for up to kSpinTime; true once it holds.
template <class Changed>
bool spin_until(Changed changed) {
  const auto until = std::chrono::steady_clock::now() + kSpinTime;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (changed()) return true;
      pause_briefly();
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

}  // namespace

int available_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int worker_count(int threads) { return threads > 0 ? threads : available_processors(); }

WorkerPool::WorkerPool(int threads) : size_(worker_count(threads)) {
  threads_.reserve(static_cast<std::size_t>(size_ - 1));
  for (int w = 1; w < size_; ++w) threads_.emplace_back([this, w] { serve(w); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_.store(true);
  }
  start_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::run(const std::function<void(int worker)>& task) {
  if (size_ == 1) {
    task(0);
    return;
  }
  {
    const std::lock_guard failure_lock(failure_mutex_);
    worker_failure_ = nullptr;
  }
  {
    const std::lock_guard lock(mutex_);
    task_.store(&task);
    busy_.store(size_ - 1);
    generation_.fetch_add(1);
  }
  start_.notify_all();
  // What fails on the calling thread (a report that cannot be written, the
  // input ending at a prompt) leaves only once the other workers are done
  // with the task and what it reads; so does what fails on a worker, which
  // would otherwise end the process through std::terminate.
  std::exception_ptr failure;
  try {
    task(0);
  } catch (...) {
    failure = std::current_exception();
  }
  wait_until_done();
  if (!failure) {
    const std::lock_guard lock(failure_mutex_);
    failure = std::exchange(worker_failure_, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

void WorkerPool::keep_failure(std::exception_ptr failure) {
  const std::lock_guard lock(failure_mutex_);
  if (!worker_failure_) worker_failure_ = std::move(failure);
}

void WorkerPool::wait_until_done() {
  if (spin_until([this] { return busy_.load() == 0; })) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return busy_.load() == 0; });
}

std::uint64_t WorkerPool::next_generation(std::uint64_t seen) {
  const auto posted = [&] { return stopping_.load() || generation_.load() != seen; };
  if (!spin_until(posted)) {
    std::unique_lock lock(mutex_);
    start_.wait(lock, posted);
  }
  return generation_.load();
}

void WorkerPool::serve(int worker) {
  std::uint64_t seen = 0;
  for (;;) {
    seen = next_generation(seen);
    if (stopping_.load()) return;
    try {
      (*task_.load())(worker);
    } catch (...) {
      keep_failure(std::current_exception());
    }
    // The last worker done wakes a caller that has gone to sleep; taking
    // the mutex first means it cannot miss the call between its check
    // and its sleep.
    if (busy_.fetch_sub(1) == 1) {
      const std::lock_guard lock(mutex_);
      done_.notify_one();
    }
  }
}

}  // namespace tal
