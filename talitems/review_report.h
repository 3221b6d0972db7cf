// REVIEW.FIL: the items a teacher should look at, worst first, each with
// its reasons in plain words, and the test's alpha now and without each of
// them. 80 columns and CR LF line ends like the other reports; it ends
// with a form-feed line.
#pragma once

#include <string>
#include <vector>

#include "talitems/item_review.h"

namespace tal::talitems {

inline constexpr const char* kReviewFile = "REVIEW.FIL";

// The reasons of one item, a line each, in the order of flag_codes.
std::vector<std::string> review_reasons(const ItemReview& item, int cards, std::optional<double> alpha);

// The file's bytes. `stamp` is the deck name, time and date of the heading.
std::string review_report(const TestReview& review, const std::string& stamp);

}  // namespace tal::talitems
