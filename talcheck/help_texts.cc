/*
 * Holds the help wording for the program's prompts as one constant table, which a single function
 * hands out. Two phrases are shared by several rows, so a change to either shows at each prompt
 * that uses it.
 */
#include "talcheck/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::talcheck {

namespace {

// For prompts where BYE is no way out: ask_limit, for one, has no branch for it.
constexpr std::string_view kNoLeaving = "Ctrl-D at an empty reply goes back to the menu.";
// Serves percentages and counts alike, so it names no range. An empty reply comes out of ask_limit
// as 0, so its caller cannot tell the two apart.
constexpr std::string_view kLimitReplies = "a whole number; 0 takes the default too.";

// A row gives the prompt, what is asked, what the default does, the replies taken and the way out.
// Of the rows written out here, only the file name row sets the two closing flags; the others
// leave them at their defaults.
constexpr PromptHelp kHelpTexts[] = {
    kItemCountHelp,
    {"TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE", "The name of the corrected test deck to verify.",
     "TLSAMPLE.DOC, the practice deck.", "a file name in this folder, or BYE.",
     "BYE or bye goes back to the menu (any other Bye is a file name).", false, true},
    {"Please press <ENTER> key to continue or enter BYE", "A pause after the deck listing.", "goes on.",
     "any reply goes on; BYE leaves.", "BYE goes back to the menu."},
    {"[N]ormal or (R)everse Student Number Sort", "The order in which the cards are compared.",
     "N: lower numbered cards with higher.", "N or R.", kNoLeaving},
    {"Calculate Similarity ([Y], N)", "Whether pairs of cards that agree too often are searched for.",
     "Y: the similarity report is made.", "Y or N.", kNoLeaving},
    {"Enter GROSS limit [80]", "The smallest gross percentage of agreement (blanks counted) that is reported.",
     "80.", kLimitReplies, kNoLeaving},
    {"Enter NET limit [90]  ", "The smallest net percentage of agreement (marked answers only) that is reported.",
     "90.", kLimitReplies, kNoLeaving},
    {"Enter minimum answer count [10]", "The smallest number of questions marked on both cards of a reported pair.",
     "10.", kLimitReplies, kNoLeaving},
    {"Are these correct ([Y], N)", "Whether the limits shown are the ones wanted.", "Y: the search starts.",
     "Y, or N to enter them again.", kNoLeaving},
    {"(C)ontinue or (R)eset Discrimination Limits", "A pause after every ten reported pairs.",
     "C: the next ten pairs.", "C, A to report all the rest without asking again, or R to change the limits.",
     kNoLeaving},
    {"Minimum set length [3]", "The number of questions considered at one time.", "3.", kLimitReplies, kNoLeaving},
    {"Maximum set count [5]", "The number of tests considered at one time.", "5.", kLimitReplies, kNoLeaving},
    {"Enter [1], 2, 3, or BYE", "Whether the answer bar graph is plotted.", "1: the bar graph is plotted.",
     "1 plots, 2 skips to the uniqueness report, 3 or BYE leaves.", "3, B or BYE goes back to the menu."},
    {"Collate Similar and Unique Reports ([Y], N)", "Whether both findings are collated.",
     "Y: the reports are collated.", "Y or N.", "N goes back to the menu."},
};

}  // namespace

// The array lives as long as the program, so the result stays good even where it only refers to
// the rows.
HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talcheck
