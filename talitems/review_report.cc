/*
 * Lays out the review report as text. review_report collects plain lines from the heading, the
 * listed items with their reasons and the closing alphas, and adds the line ends to all of them in
 * one place at the end. The flags and coefficients come ready in the TestReview; apart from
 * percentages, they are only put into words and columns here.
 */
#include "talitems/review_report.h"

#include <cctype>
#include <cstdio>

namespace tal::talitems {

namespace {

const std::string kRule(78, '-');

// Text beyond 127 characters is cut off, since snprintf stops at the buffer's size. The values go
// through C varargs, so strings must be passed as c_str().
template <typename... Values>
std::string formatted(const char* format, Values... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// Columns count from 1, so column 9 means 8 spaces in front; the column must be at least 1.
std::string at_column(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

std::string or_undefined(std::optional<double> value) {
  const std::string text = four_decimals(value);
  return text.empty() ? "undefined" : text;
}

std::string cards_text(int count) { return std::to_string(count) + (count == 1 ? " card" : " cards"); }

std::string upper_case(std::string text) {
  // toupper needs a value in the range of unsigned char, and a plain char may be negative.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> heading(const TestReview& review, const std::string& stamp) {
  return {at_column(33, "ITEMS TO REVIEW"),
          at_column(27, stamp),
          kRule,
          upper_case(cards_text(review.cards)) + "    UPPER 27 %: " + upper_case(cards_text(review.upper_size)) +
              "    LOWER 27 %: " + upper_case(cards_text(review.lower_size)),
          "WORST FIRST: SUSPECT KEY, NEGATIVE ITEM-REST R, RISING ALPHA, THEN THE REST",
          kRule};
}

std::string item_line(const ItemReview& item, int cards) {
  // Without cards the share is 0.0 instead of a division by zero; 3 right of 4 cards print as
  // 75.0.
  const double right = cards > 0 ? 100.0 * item.right / cards : 0.0;
  // The widths end the columns at 10, 19, 29, 39, 59 and 76, under the last letters of the titles
  // in review_report, so the two must change together. An undefined figure leaves its cell blank.
  return formatted("%3d.%6c%9d%10.1f%10s%20s%17s", item.item, item.key, item.weight, right,
                   four_decimals(item.rest_r).c_str(), four_decimals(item.alpha_if_deleted).c_str(),
                   four_decimals(item.upper_lower_d).c_str());
}

}  // namespace

std::vector<std::string> review_reasons(const ItemReview& item, int cards, std::optional<double> alpha) {
  std::vector<std::string> reasons;
  if (item.stronger_distractor > 0) {
    reasons.push_back("key may be wrong: " + option_name(item.stronger_distractor) +
                      " is chosen by the stronger students");
  }
  if (item.negative_rest) {
    reasons.push_back("the weaker students answer it right more often: item-rest r " + four_decimals(item.rest_r));
  }
  if (item.alpha_up) {
    reasons.push_back("alpha rises from " + four_decimals(alpha) + " to " + four_decimals(item.alpha_if_deleted) +
                      " when it is deleted");
  }
  for (int option : item.dead_distractors) {
    const int count = item.options[static_cast<std::size_t>(option)].count;
    const std::string name = option_name(option);
    if (count == 0) {
      reasons.push_back("distractor " + name + " is not functioning: no card chose it");
    } else {
      // One choice among 40 cards reads "chosen by 1 card (2.5 %)"; a count of 0 is worded above
      // without a percentage.
      reasons.push_back(formatted("distractor %s is not functioning: chosen by %s (%.1f %%), fewer than 5 %%",
                                  name.c_str(), cards_text(count).c_str(), 100.0 * count / cards));
    }
  }
  if (item.all_right) reasons.emplace_back("every card answers it right");
  if (item.none_right) reasons.emplace_back("no card answers it right");
  return reasons;
}

std::string review_report(const TestReview& review, const std::string& stamp) {
  std::vector<std::string> lines = heading(review, stamp);
  const std::vector<ItemReview> listed = review_order(review);
  if (listed.empty()) {
    lines.emplace_back("NO ITEM IS FLAGGED FOR REVIEW.");
  } else {
    lines.emplace_back("ITEM   KEY   WEIGHT   RIGHT %    REST R    ALPHA IF DELETED    UPPER-LOWER D");
    for (const ItemReview& item : listed) {
      lines.emplace_back();
      lines.push_back(item_line(item, review.cards));
      for (const std::string& reason : review_reasons(item, review.cards, review.alpha)) {
        lines.push_back(at_column(9, reason));
      }
    }
  }
  lines.emplace_back();
  lines.push_back(kRule);
  // This line and those of the loop below are both 50 characters wide (40 + 10 and 19 + 3 + 28),
  // so the alphas line up on the right.
  lines.push_back(formatted("%-40s%10s", "ALPHA OF THE TEST", or_undefined(review.alpha).c_str()));
  for (const ItemReview& item : listed) {
    lines.push_back(formatted("ALPHA WITHOUT ITEM %3d%28s", item.item, or_undefined(item.alpha_if_deleted).c_str()));
  }
  lines.emplace_back("\f");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tal::talitems
