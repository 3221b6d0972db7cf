/*
 * Copies PRINT.FIL under a size limit.
 */
#include "talgraph/print_copy.h"

#include "common/files/text_file.h"

namespace tal::talgraph {

void copy_print_file(const std::filesystem::path& from, const std::filesystem::path& to, FileSystem& files) {
  // Checked before copying, so that a missing file gets its own plain reason on the screen.
  if (!file_exists(files, from)) throw FileError("there is no " + from.filename().string());
  copy_text_file(from, to, kLargestTextBytes, files);
}

}  // namespace tal::talgraph
