// SCHOOLS.CSV: the all-school table for a spreadsheet, one row per school
// in the order of the table, each mean and deviation the text the table
// prints without its blanks.
#pragma once

#include <string>
#include <vector>

#include "common/contest/school_table.h"

namespace tal::talveron {

inline constexpr const char* kSchoolsCsvFile = "SCHOOLS.CSV";

// The file's bytes:
//   school,students,percent_marked_mean,percent_marked_sd,percent_right_mean,
//   percent_right_sd,score_mean,score_sd,part
// The percent marked columns are the table's "# POINTS". Students is a
// plain whole number even where a school of 100 or more overflows the
// table's two places.
std::string schools_csv(const std::vector<SchoolTableRow>& rows);

}  // namespace tal::talveron
