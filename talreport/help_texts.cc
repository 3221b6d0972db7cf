/*
 * Holds the help for the questions of the results program, one entry for each prompt.
 */
#include "talreport/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::talreport {

namespace {

// The first text of each entry written out here repeats the prompt that screens.cc passes to the
// console. Keep the two the same when a question is reworded, down to the brackets of (Y, [N]).
constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    {"TEST DATA FILE NAME", "The deck of the contest whose results the other programs left in this folder.",
     "TLSAMPLE.DOC, the practice deck.", "a deck file name in this folder, or BYE.", "BYE goes back to the menu.",
     false, true},
    {"NAME OF THE CONTEST", "The contest's name, as the page's heading shows it.", "the deck's name.",
     "any text.", "Ctrl-D leaves the program for the menu."},
    {"Include the copy index section (Y, [N])",
     "Whether the page names the pairs of cards that the copy index flags, with the evidence.",
     "N: the page leaves them out, as a published page should.", "Y or N.",
     "Ctrl-D leaves the program for the menu."},
};

}  // namespace

HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talreport
