// The writes of a run that are under way, for the ending signals: the
// temporary files that a set of files holds before it is renamed into
// place, and the files that are being appended to with the length each had
// before. A signal that ends the program undoes them (undo_unfinished_writes
// from the handler), so that a stopped run leaves every file whole or as it
// was and no temporary file behind.
//
// The tables are fixed in size and live at file scope, since a signal
// handler can reach nothing else; the file layer registers an entry before
// the write begins and unregisters it once the write is in place or undone.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tal {

// How many temporary files may be under way at once (a set of pictures of
// a long run of tables among them), and how many appends.
inline constexpr std::size_t kTemporarySlots = 8192;
inline constexpr std::size_t kAppendSlots = 64;

// Remembers a temporary file's name, which must stay valid and unchanged
// until it is unregistered: its slot, or -1 when every slot is taken.
int register_temporary(const char* name) noexcept;
void unregister_temporary(int slot) noexcept;

// Remembers an append to the open file `fd`, whose length was `old_length`
// before it: its slot, or -1 when every slot is taken.
int register_append(int fd, off_t old_length) noexcept;
void unregister_append(int slot) noexcept;

// Removes every registered temporary file and cuts every registered append
// back to its old length. Async-signal-safe: unlink(2) and ftruncate(2)
// only, so that an ending signal's handler may call it.
void undo_unfinished_writes() noexcept;

}  // namespace tal
