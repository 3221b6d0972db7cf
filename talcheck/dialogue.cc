// The verification program's run from the title screen to the hand-over.
#include "common/console/hand_over.h"
#include "common/parallel/worker_pool.h"
#include "talcheck/bar_graph_stage.h"
#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/confirmation_stage.h"
#include "talcheck/deck_stage.h"
#include "talcheck/screens.h"
#include "talcheck/similarity_stage.h"
#include "talcheck/talcheck.h"
#include "talcheck/uniqueness_stage.h"

namespace tal::talcheck {

void run(Session& session) {
  // One pool for the whole run, one worker per processor the program may
  // run on: every stage's long passes share its threads, started once.
  WorkerPool pool;
  show_title(session.console);
  const CardList cards = choose_cards(session, pool);
  // The answer codes serve both pair loops: the similarity's and the
  // uniqueness analysis's.
  const AnswerCodes codes(cards);
  similarity_stage(session, cards, codes, pool);
  const ConvertedDeck converted = plot_or_skip_stage(session, cards);
  UniquenessResult uniqueness = uniqueness_stage(session, cards, codes, converted, pool);
  confirmation_stage(session, uniqueness.analysis.findings(cards, converted.answer_strings, converted.marks),
                     uniqueness.confirm, uniqueness.reports, pool);
}

}  // namespace tal::talcheck
