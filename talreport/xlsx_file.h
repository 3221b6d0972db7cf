// A workbook's bytes in the spreadsheet format, made by libxlsxwriter. The
// library writes to a named file; it gets a scratch file in the folder
// that the workbook goes to, read back and removed, so that the workbook
// reaches its own name with the other files of the run (file_set.h).
#pragma once

#include <string>

#include "talreport/workbook.h"

namespace tal::talreport {

// The file's bytes; throws FileError when the library cannot make it.
// The header row of every sheet is frozen and in bold.
std::string xlsx_bytes(const Workbook& book);

}  // namespace tal::talreport
