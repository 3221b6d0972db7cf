// The menu program's offer, in a folder that holds none of the suite's
// files, to copy the practice files there before the menu is shown.
#pragma once

#include <filesystem>
#include <optional>

#include "common/console/console.h"

namespace tal::menu {

enum class PracticeOffer {
  kNotMade,   // the folder holds files already, or there are none to copy
  kCopied,    // the missing files were copied
  kDeclined,  // the operator answered N
  kFailed,    // the copy failed and was taken back; the operator was told
  kLeft,      // BYE, the end of the input, or leaving at the terminal
};

// Makes the offer when the working folder holds nothing but hidden entries
// and the data folder holds practice files: ENTER or Y copies the files the
// folder lacks, N goes on without them, BYE leaves the suite; any other
// reply is asked again.
PracticeOffer offer_practice_files(Console& c, const std::optional<std::filesystem::path>& data_folder,
                                   const std::filesystem::path& working_folder);

}  // namespace tal::menu
