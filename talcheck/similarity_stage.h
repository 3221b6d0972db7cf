// The similarity stage: the limits screen, the report of the pairs that
// agree too often on the screen and in SIMILAR.FIL, the continue-or-reset
// prompts, and back to the limits screen as often as the operator asks.
#pragma once

#include "common/parallel/worker_pool.h"
#include "common/program/session.h"
#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

// Runs the stage until the operator goes on (or skips it); every report's
// pair loop runs on the run's pool.
void similarity_stage(Session& session, const CardList& cards, const AnswerCodes& codes, WorkerPool& pool);

}  // namespace tal::talcheck
