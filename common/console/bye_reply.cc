/*
 * Compares whole replies without trimming, so " BYE" and "BYES" fail both tests.
 */
#include "common/console/bye_reply.h"

#include "common/text/card_text.h"

namespace tal {

bool is_bye(std::string_view reply) { return upper_case(reply) == "BYE"; }

bool is_exact_bye(std::string_view reply) { return reply == "BYE" || reply == "bye"; }

}  // namespace tal
