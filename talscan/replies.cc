// The meaning of the answer sheet program's replies.
#include "talscan/replies.h"

#include <string>

#include "common/console/bye_reply.h"
#include "common/text/card_text.h"

namespace tal::talscan {

Task task_from(std::string_view reply) {
  const std::string word = upper_case(reply);
  if (word == "P") return Task::kPrint;
  if (word == "R") return Task::kRead;
  if (is_bye(reply)) return Task::kBye;
  return Task::kNone;
}

std::optional<int> count_from(std::string_view reply, int most) {
  // Leading zeros aside, a count of more than six digits is out of range.
  const std::size_t first = reply.find_first_not_of('0');
  const std::string_view digits = first == std::string_view::npos ? std::string_view() : reply.substr(first);
  if (reply.empty() || digits.size() > 6) return std::nullopt;
  int count = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
  }
  if (count < 1 || count > most) return std::nullopt;
  return count;
}

std::optional<Paper> paper_from(std::string_view reply) {
  const std::string word = upper_case(reply);
  if (word.empty() || word == "A" || word == "A4") return Paper::kA4;
  if (word == "L" || word == "LETTER") return Paper::kLetter;
  return std::nullopt;
}

bool replace_from(std::string_view reply) {
  const std::string word = upper_case(reply);
  return word == "Y" || word == "YES";
}

}  // namespace tal::talscan
