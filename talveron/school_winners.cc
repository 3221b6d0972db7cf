#include "talveron/school_winners.h"

#include <array>
#include <utility>

#include "common/text/card_text.h"
#include "common/text/numeric.h"
#include "common/text/picture.h"
#include "talveron/ranking_table.h"
#include "talveron/run_order.h"

namespace tal::talveron {

namespace {

constexpr const char* kSchoolTemplate = "  ###   \\   \\  \\   \\  \\   \\   ###.#    \\ \\  \\ \\  \\ \\";

// Up to three best lines of one school.
struct TopThree {
  int count = 0;
  float sum = 0.0f;  // of the raw score texts' values, single precision
  std::array<std::string, 3> scores;
  std::array<std::string, 3> tests;

  void add(const std::string& line) {
    scores[static_cast<std::size_t>(count)] = score_field(line);
    tests[static_cast<std::size_t>(count)] = test_number_field(line);
    sum = single(static_cast<double>(sum) + field_value(score_field(line)));
    ++count;
  }
};

std::string school_line(const std::string& first_line, const TopThree& top) {
  const float average = single(static_cast<double>(top.sum) / top.count);
  return picture(kSchoolTemplate, {field_value(school_field(first_line)), top.scores[0], top.scores[1],
                                   top.scores[2], average, top.tests[0], top.tests[1], top.tests[2]});
}

// The hundreds position of a school line; an empty text for an empty line.
std::string block_of(const std::string& school_line) { return columns(school_line, 3, 3); }

}  // namespace

SchoolWinners school_winners(const std::vector<std::string>& table) {
  SchoolWinners winners;
  for (const SchoolGroup& group : school_groups(table)) {
    TopThree top;
    // The group's lines are in descending raw score order: its first three
    // are its best.
    for (std::size_t i = group.first; i < group.last && top.count < 3; ++i) top.add(table[i]);
    const std::string& first = table[group.first];
    if (top.count != 3) winners.without_team.push_back(school_field(first));
    winners.lines.push_back(school_line(first, top));
  }
  return winners;
}

std::string school_file(const std::string& stamp, const std::vector<std::string>& school_lines) {
  std::string text = std::string(17, ' ') + "SCHOOL WINNERS\n\n" + std::string(7, ' ') +
                     "AVERAGE TOP 3 SCORES FOR EACH SCHOOL\n" + std::string(9, ' ') + stamp + "\n\n" +
                     "SCHOOL        SCORES         AVERAGE       TEST\n" +
                     " CODE    1st    2nd    3rd    SCORE       NUMBERS\n\n";
  for (const std::string& line : school_lines) text += line + "\n";
  return text;
}

std::vector<std::string> school_lines_of(const std::vector<std::string>& school_file) {
  if (school_file.size() <= static_cast<std::size_t>(kSchoolHeadingLines)) return {};
  return {school_file.begin() + kSchoolHeadingLines, school_file.end()};
}

void rank_schools(std::vector<std::string>& lines) {
  std::vector<float> averages;
  std::vector<std::string> blocks;
  for (const std::string& line : lines) {
    averages.push_back(field_value(columns(line, 31, 35)));
    blocks.push_back(block_of(line));
  }
  const auto at = [](int i) { return static_cast<std::size_t>(i - 1); };
  order_within_runs(
      static_cast<int>(lines.size()), [&](int i) -> const std::string& { return blocks[at(i)]; },
      [&](int a, int b) { return averages[at(a)] < averages[at(b)]; }, swap_entries(lines, averages));
}

std::string school_ranking_section(const std::vector<std::string>& ranked_lines) {
  std::string text = "\n\n\n***** WINNING SCHOOLS RANKED BY TOP THREE SCORES *****\n\n";
  for (std::size_t i = 0; i < ranked_lines.size(); ++i) {
    text += ranked_lines[i] + "\n";
    // The slot after the last line is empty, so a block also ends there.
    const std::string next = i + 1 < ranked_lines.size() ? block_of(ranked_lines[i + 1]) : std::string();
    if (block_of(ranked_lines[i]) != next) text += "\n\n";
  }
  text += "\n\f\n";  // the empty end slot, then the form feed
  return text;
}

}  // namespace tal::talveron
