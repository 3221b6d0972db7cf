#include "common/parallel/side_by_side.h"

#include <algorithm>
#include <exception>

namespace tal {

void side_by_side(WorkerPool& pool, const std::function<void()>& here, const std::function<void()>& beside) {
  const int second = std::min(1, pool.size() - 1);
  std::exception_ptr beside_failure;
  pool.run([&](int worker) {
    if (worker == 0) here();
    if (worker != second) return;
    try {
      beside();
    } catch (...) {
      beside_failure = std::current_exception();
    }
  });
  if (beside_failure) std::rethrow_exception(beside_failure);
}

}  // namespace tal
