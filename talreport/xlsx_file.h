// CONTEST.XLSX made by libxlsxwriter: one sheet per spreadsheet file, each
// written row by row as its file is read again, in the library's
// constant-memory mode, so that memory stays flat however long a file is.
//
// The library writes to a named file. It gets a temporary file beside the
// workbook, named by the suite's pattern and known to the ending signals
// (temporary_files.h, unfinished_writes.h), so that a stopped run removes
// it and the next start after a kill removes what a killed one left; the
// library's own scratch files go to the same folder (it removes each as
// soon as it has made it). The finished file is then copied into the run's
// file set a few megabytes at a time, so that the workbook reaches its name
// with the page and not before (file_set.h), and the temporary file goes.
#pragma once

#include <filesystem>

#include "common/contest/clock.h"
#include "common/files/file_set.h"
#include "talreport/contest_files.h"

namespace tal::talreport {

// Adds the workbook of the files' sheets to the set as `path`; throws
// FileError when the library cannot make it or the set cannot take it (the
// set is then dropped). The header row of every sheet is frozen and in
// bold. The workbook is dated `made` (its properties and the times of its
// parts), so the same files at the same time give the same bytes.
void add_workbook(FileSet& set, const std::filesystem::path& path, const ContestFiles& files, const DateTime& made);

}  // namespace tal::talreport
