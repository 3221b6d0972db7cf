/*
 * Writes a file that goes with the reports, either at once or as part of a FileSet. With a set the
 * name is tried first, so a name that cannot take the file costs only a notice, while what
 * set.write() throws goes on to the caller.
 */
#include "common/program/beside_reports.h"

#include "common/files/text_file.h"

namespace tal {

bool write_beside_reports(Console& console, const std::filesystem::path& path, std::string_view bytes,
                          FileSystem& files) {
  try {
    write_text_file(path, WriteMode::kReplace, bytes, files);
    return true;
  } catch (const FileError& error) {
    show_file_not_written(console, path.filename().string(), error.what());
    return false;
  }
}

namespace {

// Whether the name can take the file; the notice when it cannot.
bool name_takes_file(Console& console, FileSet& set, const std::filesystem::path& path) {
  try {
    // The check asks the set's own file system, not the default one.
    check_writable(path, WriteMode::kReplace, set.files());
    return true;
  } catch (const FileError& error) {
    show_file_not_written(console, path.filename().string(), error.what());
    return false;
  }
}

}  // namespace

bool write_beside_reports(Console& console, FileSet& set, const std::filesystem::path& path, std::string_view bytes) {
  if (!name_takes_file(console, set, path)) return false;
  set.write(path, WriteMode::kReplace, bytes);
  return true;
}

bool write_beside_reports(Console& console, FileSet& set, const std::filesystem::path& path, const TextBlocks& text) {
  if (!name_takes_file(console, set, path)) return false;
  set.write(path, WriteMode::kReplace, text);
  return true;
}

void show_file_not_written(Console& c, const std::string& name, const std::string& failure) {
  // The reason runs from the first ": " to the end: "A.CSV: Permission denied" shows as "A.CSV NOT
  // WRITTEN: Permission denied". A failure without ": " shows no reason.
  const std::size_t reason = failure.find(": ");
  c.beep();
  c.line_at(18, "****** " + name + " NOT WRITTEN" + (reason == std::string::npos ? "" : failure.substr(reason)) +
                    " ******");
}

}  // namespace tal
