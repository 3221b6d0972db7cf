// The help texts of this program's prompts, which a terminal shows on F1.
#pragma once

#include "common/console/prompt_help.h"

namespace tal::talscan {

HelpTable help_texts();

}  // namespace tal::talscan
