// The replies that correct the practice raw deck data/TLRAW.DOC into
// tests/golden/talfixup_tlraw_corrected.doc, using every kind of correction
// the deck offers. The README walks a new operator through the same run.
#pragma once

#include <string>
#include <vector>

namespace tal::testing {

inline const std::vector<std::string> kTlrawReplies = {
    "",           // no instructions
    "TLRAW.DOC",  // the raw deck
    "30",         // last item: the stray marks beyond are cut
    "1",          // search for blanks and Fs
    "",           // start at line 1
    // First pass.
    " ",          // line 2, item 21: the blank weight stays (an informational item)
    "0",          // line 4, column 8: Y becomes 0
    "2",          // line 5, column 3: the blank becomes 2
    "c",          // line 5, item 6: the blank becomes C
    " ",          // line 5, item 22: the student left it blank
    "4A",         // line 6, the mark in column 10: OLD text
    "4 ",         // ... replaced by NEW text
    "A", "E",     // line 7, items 3 and 4: Fs
    "B",          // line 7, item 14: a blank
    "A", "B",     // line 8, items 12 and 14: Fs
    "R",          // line 9, an ID field of Ys: replaced whole
    "017001008",  //
    "X", "",      // line 10, item 26: neither is a mark, asked again
    "a",          // ... the F becomes A
    "0",          // line 11, column 4: the blank becomes 0
    " ",          // line 11, item 20: the F is cleared to a blank
    "RL", "",     // line 12, garbled: an empty NEW keeps it, asked again
    "RL",         // ... and retyped whole
    "017001011 BDAECCABEDDACBEABCEDBACDEABDCE",
    "012001007 BDAECCABEDDACBEABCEDBACDEABDCE",  // the missing card
    "",                                          // no more missing cards
    "y",          // recheck
    " ", " ", " ",  // the blanks kept: line 2 item 21, line 5 item 22, line 11 item 20
    "",           // no missing cards
    "",           // no recheck: the scroll check
    "S13",        // scroll from line 13
    "",           // on to line 14
    "E",          // edit it
    "BDAECC",     //
    "CDAECC",     //
    "",           // on past the last line, to the empty slot 15
    "S",          // back to the command
    "3",          // line 3 alone
    "ZZ", "A",    // NO FIND
    "",           // OLD again: no change
    "0",          // slot 0, which the file never fills
    "",           // no change
    "",           // the save step
    "",           // over the raw deck
};

}  // namespace tal::testing
