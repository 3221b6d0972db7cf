// Printing the answer sheets: SHEETS.PDF, one sheet a page, and SHEETS.CSV,
// where every mark and bubble of the sheet stands on the page.
#pragma once

#include <string>

#include "common/contest/clock.h"
#include "talscan/sheet_code.h"

namespace tal::talscan {

// The PDF file's bytes: `copies` pages of the sheet for the code's
// questions on the code's paper, dated `printed` (the same sheets at the
// same time give the same bytes).
std::string sheets_pdf(const SheetCode& code, int copies, const DateTime& printed);

// SHEETS.CSV's text: kind,column,choice,x_mm,y_mm,width_mm,height_mm; a
// `page` row, a `marker` row per registration mark, a `bubble` row per
// bubble and a `code` row for the sheet code, every position measured from
// the page's top-left corner.
std::string sheets_csv(const SheetCode& code);

}  // namespace tal::talscan
