/*
 * Builds the heading and each card's entry of the answer sheet section as strings, which the
 * caller prints.
 */
#include "talveron/answer_sheet.h"

#include "common/text/card_text.h"
#include "common/text/picture.h"

namespace tal::talveron {

std::string answer_sheets_heading(const std::string& stamp) {
  return std::string(44, ' ') + "INDIVIDUAL ANSWER SHEETS\n" + std::string(40, ' ') + stamp + "\n\n";
}

std::string answer_sheet(std::string_view card, int test_number, const CardScore& score) {
  // Index 10 is column 11. The size is checked because substr throws when it starts past the end;
  // a card of 10 columns or fewer gets empty marks.
  const std::string marks = card.size() > 10 ? std::string(card.substr(10)) : std::string();
  return "TEST  WG  BLK   RT  SCORE  AN:" + marks + "\n" +
         picture("###  ###  ###  ###  ###.#  ",
                 {test_number, score.wrong, score.blank, score.right, score.score}) +
         "EV:" + score.results + "\n\n";
}

}  // namespace tal::talveron
