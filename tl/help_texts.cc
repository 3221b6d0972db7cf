#include "tl/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::menu {

namespace {

constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    {"Please enter 1, 2, 3, 4, 5, 6, 7, or BYE", "The program to start, by its number on the menu.",
     "shows the menu again.", "1 to 7, or BYE.", "BYE ends the suite; so does Ctrl-D at an empty reply."},
    {"Copy the practice files here ([Y], N)", "Whether the suite's practice decks are copied into this folder.",
     "Y: they are copied.", "Y or N.", "Ctrl-D at an empty reply ends the suite."},
};

}  // namespace

HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::menu
