#include "common/open_reports.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tal {

void OpenReports::keep(long serial, std::filesystem::path path, WriteMode mode, TextBlocks text) {
  kept_.push_back({serial, std::move(path), mode, std::move(text)});
}

void OpenReports::close_all() {
  std::vector<Kept> kept = std::exchange(kept_, {});
  // Reports nested in one another are left innermost first; they are
  // written in the order they were opened.
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.serial < b.serial; });
  std::optional<FileError> failure;
  for (const Kept& report : kept) {
    try {
      write_text_file(report.path, report.mode, report.text);
    } catch (const FileError& error) {
      if (!failure) failure = error;
    }
  }
  if (failure) throw *failure;
}

}  // namespace tal
