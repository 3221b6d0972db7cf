// The copy of PRINT.FIL that the team graph program reads, so that the
// graphs it appends to PRINT.FIL are not read back in the same run.
#pragma once

#include <filesystem>

#include "common/files/file_system.h"

namespace tal::talgraph {

// Replaces `to` with a copy of `from`, byte for byte and a block at a time,
// so that a PRINT.FIL of many contests costs no more memory than one block;
// `to` is either the whole new copy or left as it was. Throws FileError,
// saying why, when `from` is missing, no regular file, cannot be read or far
// larger than any PRINT.FIL, or `to` cannot be written.
void copy_print_file(const std::filesystem::path& from, const std::filesystem::path& to,
                     FileSystem& files = system_files());

}  // namespace tal::talgraph
