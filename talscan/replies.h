// What the operator's replies to the answer sheet program's prompts mean.
#pragma once

#include <optional>
#include <string_view>

#include "talscan/sheet_layout.h"

namespace tal::talscan {

enum class Task { kPrint, kRead, kBye, kNone };

// The first prompt: P prints, R reads, BYE leaves, in any case; anything
// else, the empty reply included, is none of them.
Task task_from(std::string_view reply);

// A count from 1 to `most`, typed as digits alone; nothing for any other
// reply (empty, signed, a fraction, out of range).
std::optional<int> count_from(std::string_view reply, int most);

// The paper: A or A4 (and the empty reply) for A4, L or LETTER for Letter,
// in any case; nothing for any other reply.
std::optional<Paper> paper_from(std::string_view reply);

// Y or YES, in any case: an existing file is replaced; any other reply
// keeps it.
bool replace_from(std::string_view reply);

}  // namespace tal::talscan
