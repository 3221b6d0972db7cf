#include "talveron/grouped_scores.h"

#include "talveron/ranking_table.h"

namespace tal::talveron {

namespace {

const std::string kRule(68, '-');

// The column that holds the % marked value is headed "# POINTS" here.
std::string group_heading(const std::string& stamp) {
  return kRule + "\n\n\n\n" + std::string(13, ' ') + "RANKED INDIVIDUAL SCORES GROUPED BY SCHOOL\n" +
         std::string(18, ' ') + stamp + "\n" + kRule + "\n" +
         "RANK  TEST  WG  BLK   RT  # POINTS  % RIGHT  RAW SCORE  SCHOOL  PART\n" + kRule + "\n";
}

}  // namespace

std::string grouped_scores_section(const std::string& stamp, const std::vector<std::string>& table) {
  std::string text;
  std::string previous_school;  // the line before the first counts as empty
  for (const std::string& line : table) {
    const std::string school = school_field(line);
    if (school != previous_school) text += group_heading(stamp);
    previous_school = school;
    text += line + "\n";
  }
  text += kRule + "\n\n\n\n\f\n";
  return text;
}

}  // namespace tal::talveron
