// The answer sheet program's help texts, one per prompt.
#include "talscan/help_texts.h"

#include "common/program/shared_help.h"

namespace tal::talscan {

namespace {

constexpr PromptHelp kHelpTexts[] = {
    kPressEnterHelp,
    {"Please enter P, R, or BYE",
     "What to do: print the answer sheets of a test, or read scanned sheets into a raw deck.", "asks again.",
     "P prints answer sheets, R reads scanned sheets, BYE leaves.", "BYE goes back to the menu."},
    {"Number of questions on the sheet (1 to 100)",
     "The number of questions of the test: the sheet has a row of bubbles A-E for each.", "asks again.",
     "a whole number from 1 to 100, or BYE.", "BYE goes back to the menu; nothing is written."},
    {"Paper: A4 or Letter ([A], L)", "The paper the sheets are printed on.", "A: A4 paper.",
     "A for A4, L for Letter, or BYE.", "BYE goes back to the menu; nothing is written."},
    {"Number of copies (1 to 1000)",
     "How many sheets SHEETS.PDF holds, one a page: one per student, the answer key and weight sheets, and "
     "spares.",
     "asks again.", "a whole number from 1 to 1000, or BYE.", "BYE goes back to the menu; nothing is written."},
    {"Folder of the scanned sheets [SCANS]",
     "The folder that holds the scan files (PNG, JPEG, TIFF or PDF); every page of them is read as one sheet.",
     "SCANS, a folder in this one.", "a folder's name, or its path, or BYE.", "BYE goes back to the menu."},
    {"Name of the raw deck to write [RAW.DOC]",
     "The file that gets one line per sheet read, for talfixup to correct.", "RAW.DOC.",
     "a file name in this folder, or BYE.", "BYE goes back to the menu; nothing is written.", false, true},
    {"Replace it (Y, [N])", "Whether the file of that name is replaced by the new raw deck.",
     "N: the file is kept and another name is asked for.", "Y replaces the file; N asks for another name; BYE.",
     "BYE goes back to the menu; nothing is written."},
};

}  // namespace

HelpTable help_texts() { return kHelpTexts; }

}  // namespace tal::talscan
