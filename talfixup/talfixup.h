// The correction program: finds the card reader's failure codes in a raw
// deck, lets the operator correct them and type the cards the reader
// missed, and writes the corrected deck.
#pragma once

#include "common/program/session.h"

namespace tal::talfixup {

// The whole dialogue, from the introduction to the hand-over.
void run(Session& session);

}  // namespace tal::talfixup
