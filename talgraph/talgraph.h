// The team graph program: for every "AVERAGE OF ALL SCORES" table of a text
// file, a graph of each school's quality (score) against its quantity
// (number marked), appended to PRINT.FIL, and drawn as a picture beside it
// (TEAMS.SVG, then TEAMS2.SVG, ... for further tables).
#pragma once

#include "common/program/session.h"

namespace tal::talgraph {

// The example file of comparative tables offered at the file-name prompt.
inline constexpr const char* kExampleFile = "TLAVERAG.DOC";
// The copy of PRINT.FIL that is read while graphs are appended to PRINT.FIL.
inline constexpr const char* kPrintCopyFile = "TEMPRINT.FIL";
// The team graph template.
inline constexpr const char* kGraphTemplateFile = "TLGRAPH2.DOC";

// The whole run, from the introduction to the hand-over to the menu program.
void run(Session& session);

}  // namespace tal::talgraph
