// The rules of hyphens that divide screens and reports into their parts.
#pragma once

#include <cstddef>
#include <string>

namespace tal {

// A rule of n hyphens.
inline std::string hyphens(std::size_t n) { return std::string(n, '-'); }

// The rule across all 80 columns of the screen, above and below the titles
// and between the parts of every program's screens.
inline const std::string kScreenRule = hyphens(80);

}  // namespace tal
