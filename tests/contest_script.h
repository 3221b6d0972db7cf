// The replies of a whole contest through the menu program on the suite's
// practice data: the raw practice deck corrected into CONTEST.DOC, then
// scored, analysed, verified and graphed, each program begun by its number
// at the menu and handing back to it, and BYE at the menu at the end.
#pragma once

#include <string>
#include <vector>

#include "tests/tlraw_replies.h"

namespace tal::testing {

inline const std::string kDeck = "CONTEST.DOC";

// The session's replies, one program after the other, each begun by its
// number at the menu.
inline std::string contest_script() {
  std::vector<std::string> replies;
  const auto add = [&replies](std::initializer_list<std::string> more) {
    replies.insert(replies.end(), more);
  };
  const auto defaults = [&replies](int count) { replies.insert(replies.end(), count, ""); };

  // talfixup: the practice raw deck corrected as the README walks through
  // it, but its last reply, which saves over the raw deck, replaced by a new
  // name, so that the raw deck stays as read.
  add({"1"});
  replies.insert(replies.end(), kTlrawReplies.begin(), kTlrawReplies.end() - 1);
  add({kDeck});
  // talveron: past the instructions, a new PRINT.FIL, the corrected deck,
  // the closing screen.
  add({"2", "", "1", kDeck, ""});
  // talitems: added to PRINT.FIL, the corrected deck, the item analysis,
  // the score plot.
  add({"3", "2", kDeck, "Y", ""});
  // talcheck: the corrected deck through every stage, with the limits and
  // counts it offers.
  add({"4", kDeck});
  defaults(2);      // the listing; Normal order
  defaults(5);      // similarity: yes; GROSS, NET, answer count; confirmed
  defaults(6 + 1);  // its six pauses (the deck's cards are much alike), its end
  defaults(1);      // the bar graph
  defaults(5);      // uniqueness: on; set length, set count, list, reports
  defaults(2);      // the collation; no pairs named
  // talgraph: the tables of PRINT.FIL, the closing screen.
  add({"5", "PRINT.FIL", ""});
  add({"BYE"});

  std::string text;
  for (const std::string& reply : replies) text += reply + "\n";
  return text;
}

}  // namespace tal::testing
