#include "common/files/unfinished_writes.h"

#include <unistd.h>

#include <array>
#include <atomic>

namespace tal {

namespace {

struct Append {
  std::atomic<int> fd{-1};
  std::atomic<off_t> old_length{0};
};

// Written by the file layer, read by a signal handler: lock-free atomics
// only, so the handler never sees half an entry.
static_assert(std::atomic<const char*>::is_always_lock_free);
static_assert(std::atomic<off_t>::is_always_lock_free);

struct Tables {
  std::array<std::atomic<const char*>, kTemporarySlots> temporaries{};
  std::array<Append, kAppendSlots> appends{};
  // Where the search for a free temporary slot begins: slots are mostly
  // taken and given back in order.
  std::size_t next_free = 0;
};
Tables tables;

}  // namespace

int register_temporary(const char* name) noexcept {
  for (std::size_t tried = 0; tried < kTemporarySlots; ++tried) {
    const std::size_t slot = (tables.next_free + tried) % kTemporarySlots;
    const char* expected = nullptr;
    if (tables.temporaries[slot].compare_exchange_strong(expected, name)) {
      tables.next_free = (slot + 1) % kTemporarySlots;
      return static_cast<int>(slot);
    }
  }
  return -1;
}

void unregister_temporary(int slot) noexcept {
  if (slot >= 0 && static_cast<std::size_t>(slot) < kTemporarySlots) tables.temporaries[slot].store(nullptr);
}

int register_append(int fd, off_t old_length) noexcept {
  for (std::size_t slot = 0; slot < kAppendSlots; ++slot) {
    Append& entry = tables.appends[slot];
    if (entry.fd.load() >= 0) continue;
    // The length first: the handler acts on an entry once its fd is set.
    entry.old_length.store(old_length);
    entry.fd.store(fd);
    return static_cast<int>(slot);
  }
  return -1;
}

void unregister_append(int slot) noexcept {
  if (slot >= 0 && static_cast<std::size_t>(slot) < kAppendSlots) tables.appends[slot].fd.store(-1);
}

void undo_unfinished_writes() noexcept {
  for (Append& entry : tables.appends) {
    const int fd = entry.fd.load();
    if (fd >= 0) (void)::ftruncate(fd, entry.old_length.load());
  }
  for (std::atomic<const char*>& name : tables.temporaries) {
    const char* path = name.load();
    if (path != nullptr) ::unlink(path);
  }
}

}  // namespace tal
