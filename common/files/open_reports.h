// The reports of a run that are still open when a stage is left by the
// hand-over to the menu program. The hand-over closes every open file, so
// their text is written then; when the input ends early they are dropped,
// so nothing half done reaches the disk.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text/text_blocks.h"
#include "common/files/text_file.h"

namespace tal {

class FileSet;

class OpenReports {
 public:
  OpenReports();
  OpenReports(OpenReports&&) noexcept;
  OpenReports& operator=(OpenReports&&) noexcept;
  ~OpenReports();

  // A number for a report opened now; reports are written in the order in
  // which they were opened.
  long opened() { return ++opened_; }
  // Keeps the text of a report that was left open.
  void keep(long serial, std::filesystem::path path, WriteMode mode, TextBlocks text);

  // The set that the open reports streamed as they grew
  // (ReportFile::stream_into) are written into, on the file system it is
  // first asked for with; it goes with the kept ones.
  FileSet& streamed(FileSystem& files = system_files());

  // Writes every kept report, with the streamed set, as one set of files on
  // the file system: all of them or, when one fails (its FileError is
  // thrown), none. Nothing is kept after it.
  void close_all(FileSystem& files = system_files());
  // Forgets every kept report unwritten, and drops the streamed set.
  void drop_all();
  bool empty() const;

 private:
  struct Kept {
    long serial;
    std::filesystem::path path;
    WriteMode mode;
    TextBlocks text;
  };
  std::vector<Kept> kept_;
  long opened_ = 0;
  std::unique_ptr<FileSet> streamed_;
};

}  // namespace tal
