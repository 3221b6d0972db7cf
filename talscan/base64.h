// Bytes as base64 text (the standard alphabet, padded with "="), the form
// a picture takes inside a page as a data: address.
#pragma once

#include <string>
#include <string_view>

namespace tal::talscan {

std::string base64(std::string_view bytes);

}  // namespace tal::talscan
