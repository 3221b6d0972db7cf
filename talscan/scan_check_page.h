// SCANCHECK.HTML: the page the operator keeps open while correcting the
// raw deck of a scan run. For every line with a failure code it shows the
// line, its flagged positions marked, and each flagged column cut from the
// scanned sheet, with why it was flagged, so that the character to type
// can be read off what the student marked. One file that needs nothing
// outside itself: the pictures are inside it as data: addresses.
#pragma once

#include <string>
#include <vector>

#include "talscan/scan_run.h"

namespace tal::talscan {

// The page for the run's sheets, written as the raw deck `deck` from the
// scans of `folder` (both as the operator named them).
std::string scan_check_page(const std::vector<ScannedSheet>& sheets, const std::string& deck,
                            const std::string& folder);

}  // namespace tal::talscan
