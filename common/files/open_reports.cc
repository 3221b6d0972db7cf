#include "common/files/open_reports.h"

#include "common/files/file_set.h"

#include <algorithm>
#include <utility>

namespace tal {

OpenReports::OpenReports() = default;
OpenReports::OpenReports(OpenReports&&) noexcept = default;
OpenReports& OpenReports::operator=(OpenReports&&) noexcept = default;
OpenReports::~OpenReports() = default;

FileSet& OpenReports::streamed(FileSystem& files) {
  if (!streamed_) streamed_ = std::make_unique<FileSet>(files);
  return *streamed_;
}

bool OpenReports::empty() const { return kept_.empty() && (!streamed_ || streamed_->empty()); }

void OpenReports::drop_all() {
  kept_.clear();
  if (streamed_) streamed_->drop();
}

void OpenReports::keep(long serial, std::filesystem::path path, WriteMode mode, TextBlocks text) {
  kept_.push_back({serial, std::move(path), mode, std::move(text)});
}

void OpenReports::close_all(FileSystem& files) {
  std::vector<Kept> kept = std::exchange(kept_, {});
  // Reports nested in one another are left innermost first; they are
  // written in the order they were opened.
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.serial < b.serial; });
  // They belong together (a report and its spreadsheet): all are put in
  // place, or none.
  FileSet& set = streamed(files);
  for (const Kept& report : kept) set.write(report.path, report.mode, report.text);
  set.commit();
}

}  // namespace tal
