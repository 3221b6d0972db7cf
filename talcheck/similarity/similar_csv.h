// SIMILAR.CSV: the pairs of SIMILAR.FIL as a spreadsheet, one row per
// reported pair with every field of its similarity line under a name, and
// the limits the pair was reported under. Card numbers and counts are
// written whole, also where the report's three-digit field overflows; the
// percentages to the nearest whole number, as the report prints them.
#pragma once

#include <string>
#include <vector>

#include "common/files/csv.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/similarity/similarity_limits.h"
#include "talcheck/similarity/similarity_scan.h"

namespace tal::talcheck {

inline constexpr const char* kSimilarCsvFile = "SIMILAR.CSV";

// A record at a time, for a file written as the report grows: the header
// record (id_a, id_b, card_a, card_b, marks_differing, both_blank,
// same_mark, total_a, total_b, gross, net, gross_limit, net_limit,
// minimum_answers), then one record per reported pair.
std::string similar_csv_header();
std::string similar_csv_record(const CardList& cards, const SimilarPair& pair, const SimilarityLimits& limits);

}  // namespace tal::talcheck
