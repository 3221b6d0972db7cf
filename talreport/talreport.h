// The results program: puts what the other programs wrote in the working
// folder into one web page and one workbook.
#pragma once

#include "common/program/session.h"

namespace tal::talreport {

inline constexpr const char* kPracticeDeck = "TLSAMPLE.DOC";

void run(Session& session);

}  // namespace tal::talreport
