#include "talgraph/print_copy.h"

#include <system_error>

#include "common/text_file.h"

namespace tal::talgraph {

void copy_print_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::exists(from, error)) throw FileError("there is no " + from.filename().string());
  copy_text_file(from, to);
}

}  // namespace tal::talgraph
