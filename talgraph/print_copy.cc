#include "talgraph/print_copy.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/text_file.h"

namespace tal::talgraph {

void copy_lines(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::exists(from, error)) throw FileError("there is no " + from.filename().string());
  const std::vector<std::string> lines = read_lines(from);
  ReportFile copy = ReportFile::replace(to);
  for (const std::string& line : lines) copy.line(line);
  copy.close();
}

}  // namespace tal::talgraph
