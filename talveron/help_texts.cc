/*
 * Gathers the shared prompt helps and the deck name prompt's own help into one table for the
 * program.
 */
#include "talveron/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::talveron {

namespace {

// Static storage keeps these entries alive for the whole run.
constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    kPrintFileChoiceHelp,
    kItemCountHelp,
    {"TEST DATA FILE NAME", "The name of the corrected test deck to score.", "TLSAMPLE.DOC, the practice deck.",
     "a file name in this folder, or BYE.", "BYE goes back to the menu.", false, true},
};

}  // namespace

HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talveron
