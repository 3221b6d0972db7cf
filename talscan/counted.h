// A count with its noun, as the screens, the summary and the check page
// write it: "1 sheet", "40 sheets".
#pragma once

#include <string>

namespace tal::talscan {

inline std::string counted(long long count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace tal::talscan
