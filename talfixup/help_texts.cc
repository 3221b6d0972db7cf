#include "talfixup/help_texts.h"

#include "common/program/shared_help.h"
#include "talfixup/screens.h"

namespace tal::talfixup {

namespace {

constexpr std::string_view kSaveLeaving = "STOP or BYE goes to saving the corrected deck.";
constexpr std::string_view kYesNo = "Y or N.";

constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    {"INSTRUCTIONS (Y, [N])", "Whether the editing commands are shown first.", "N: on to the file name.",
     "Y, N, or BYE.", "BYE goes back to the menu."},
    {"REPEAT INSTRUCTIONS (Y, [N])", "Whether the editing commands are shown again.", "N: on to the file name.",
     kYesNo, "Ctrl-D at an empty reply goes back to the menu."},
    {"NAME OF TEST DATA STORAGE FILE FROM CARD READER", "The name of the file that the card reader wrote.",
     "no file: the name is asked again.", "a file name in this folder, or BYE.", "BYE goes back to the menu.", false,
     true},
    {"(All answers beyond this point will be deleted)", "The number of the last item marked on the answer sheets.",
     "100.", "a whole number from 1 to 100; others give 100.", "Ctrl-D at an empty reply goes back to the menu."},
    {"Please enter 1, [2] or BYE", "What the search for reading failures looks for.", "2: Fs only.",
     "1 for blanks and Fs, 2 for Fs only, or BYE.", "BYE goes back to the menu."},
    {"ENTER START LINE NUMBER [0]", "The deck line where the search starts.", "0: the first line.",
     "a line number.", "Ctrl-D at an empty reply goes back to the menu."},
    {"RECHECK FOR ERROR (Y, [N])", "Whether the deck is searched for failures once more.",
     "N: on to the scroll check.", "Y, N, STOP or BYE.", kSaveLeaving},
    {"(S)CROLL &/OR LINE # or <ENTER> key", "Which lines of the deck to look at before saving.",
     "no scroll: on to saving the corrected deck.",
     "S scrolls from line 1, S5 from line 5, 5 shows line 5 alone in edit mode.", "<ENTER> goes to saving."},
    {"  ", "The next step of the scroll.", "the next line.", "<ENTER>, S to stop, E to edit the line shown.",
     "S stops the scroll."},
    {"", "The name under which the corrected deck is saved.", "the card reader's file name.",
     "a file name in this folder.", "<ENTER> saves under the card reader's file name.", false, true},
    // Verbatim replies take any text, "?" included: help on F1 only.
    {kOldPrompt, "What to change in the line shown.", "no change.",
     "R retypes the ID field, RL the whole line, any other text is searched for and replaced at NEW.",
     kSaveLeaving, true, false, true},
    {kNewPrompt, "The text that replaces the one found, or the retyped field or line.", "no change.",
     "any text, blanks included.", kSaveLeaving, true, false, true},
    {kShortPrompt, "The replacement for the flagged character, or a missing card as a whole line.",
     "a blank; in the missing-card entry, the entry ends.", "one character, R or RL, or a card line.",
     kSaveLeaving, true, false, true},
    {kNoPrompt, "The answer for the flagged item.", "a blank: no answer.", "one of A to E or a blank, R or RL.",
     kSaveLeaving, true, false, true},
};

}  // namespace

HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talfixup
