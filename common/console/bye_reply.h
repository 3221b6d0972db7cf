// The two ways a reply ends a program with BYE. Most prompts that offer BYE
// take it in any case; a few take only "BYE" or "bye" as typed.
#pragma once

#include <string_view>

namespace tal {

// BYE in any case: the reply's letters a-z upper-cased read "BYE" (bye, Bye
// and bYe all count).
bool is_bye(std::string_view reply);

// Only BYE or bye: "Bye" and other mixed cases do not count.
bool is_exact_bye(std::string_view reply);

}  // namespace tal
