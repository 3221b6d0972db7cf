// Help texts for the prompts that several programs share: the pause for
// <ENTER>, the PRINT.FIL choice and the missing item count.
#pragma once

#include "common/console/prompt_help.h"

namespace tal {

inline constexpr PromptHelp kPressEnterHelp{
    "Please press <ENTER> key to continue",
    "Nothing but a pause: read the screen, then press <ENTER>.",
    "goes on.",
    "any reply goes on.",
    "Ctrl-D leaves the program for the menu.",
};

inline constexpr PromptHelp kPrintFileChoiceHelp{
    "Please enter 1, [2], 3, or BYE",
    "Whether this run's reports start a new PRINT.FIL or are added to the old one.",
    "2: the reports are added to the old PRINT.FIL.",
    "1 deletes the old PRINT.FIL, 2 adds to it, 3 or BYE leaves.",
    "3 or BYE goes back to the menu.",
};

inline constexpr PromptHelp kItemCountHelp{
    "or press <ENTER> key to end program",
    "The number of questions of the test, which the answer key card lacks (its columns 4 to 6).",
    "ends the program, so that the deck can be corrected.",
    "a whole number from 1 to 100.",
    "<ENTER> alone goes back to the menu.",
};

}  // namespace tal
