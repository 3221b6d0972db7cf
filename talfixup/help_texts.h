// The help texts of this program's prompts, which a terminal shows on F1.
#pragma once

#include "common/console/prompt_help.h"

namespace tal::talfixup {

HelpTable help_texts();

}  // namespace tal::talfixup
