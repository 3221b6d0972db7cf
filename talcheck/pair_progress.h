// The progress of a pair loop, shown once per card A: A / (N - 1) x 100 in
// single precision through the picture "###.#!" with the percent sign.
#pragma once

#include <string>

namespace tal::talcheck {

std::string pair_progress(int card_a, int card_count);

}  // namespace tal::talcheck
