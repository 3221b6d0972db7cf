// The copy of PRINT.FIL that the team graph program reads, so that the
// graphs it appends to PRINT.FIL are not read back in the same run.
#pragma once

#include <filesystem>

namespace tal::talgraph {

// Replaces `to` with the lines of `from` (CR LF line ends); `to` is either
// the whole new copy or left as it was. Throws FileError, saying why, when
// `from` is missing or cannot be read or `to` cannot be written.
void copy_lines(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tal::talgraph
