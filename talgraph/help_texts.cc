/*
 * Pairs the prompts of the team graph dialogue with the help texts for them.
 */
#include "talgraph/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::talgraph {

namespace {

// The file prompt's entry begins with the same words that ask_table_file passes to prompt.
constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    {"labeled AVERAGE OF ALL SCORES...",
     "The name of the file that holds the school tables to plot, as the scoring program wrote them.",
     "TLAVERAG.DOC, the example tables.", "a file name in this folder, PRINT.FIL for this contest's own, or BYE.",
     "BYE goes back to the menu.", false, true},
};

}  // namespace

HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talgraph
