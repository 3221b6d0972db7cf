/*
 * Supplies the help for this program's prompts from one constant table, three shared entries
 * followed by three written here, and hands it out through a single function.
 */
#include "talitems/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::talitems {

namespace {

constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    kPrintFileChoiceHelp,
    kItemCountHelp,
    {"TEST DATA FILE NAME", "The name of the corrected test deck to analyse.", "TLSAMPLE.DOC, the practice deck.",
     "a file name in this folder, or BYE.", "BYE goes back to the menu.", false, true},
    {"ITEM ANALYSIS  ([Y], N)", "Whether the item analysis table is added to PRINT.FIL.",
     "Y: the item analysis is made.", "Y or N.", "Ctrl-D at an empty reply goes back to the menu."},
    {"WANT ALL CONTEST SCORES PLOTTED ([Y], N)", "Whether every score is plotted against the part of the test attempted.",
     "Y: the scores are plotted.", "Y or N.", "Ctrl-D at an empty reply goes back to the menu."},
};

}  // namespace

// The table has static storage, so a reference to its entries stays valid after the return.
HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talitems
