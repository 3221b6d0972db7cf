// Writes the practice contest's scanned answer sheets (data/SCANS) from
// their seed: `make_practice_scans data/SCANS` makes the folder as it
// ships. Not part of the suite: the sheets are drawn by the tests' own
// synthetic scans (tests/scans/practice_contest.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/scans/practice_contest.h"

namespace {

namespace fs = std::filesystem;
using namespace tal::talscan::testing;

const char* const kUsage =
    "Usage: make_practice_scans [--seed N] FOLDER\n"
    "Writes the practice contest's scans into FOLDER (made when missing),\n"
    "replacing files of the same names, and lists each page with the card the\n"
    "student meant. The default seed is the one data/SCANS was made with.\n";

struct Options {
  std::uint32_t seed = kPracticeSeed;
  std::string folder;
  bool help = false;
  std::string error;
};

Options parse(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      options.help = true;
    } else if (args[i] == "--seed" && i + 1 < args.size()) {
      try {
        options.seed = static_cast<std::uint32_t>(std::stoul(args[++i]));
      } catch (const std::exception&) {
        options.error = "the seed is a whole number, not " + args[i];
      }
    } else if (options.folder.empty() && !args[i].starts_with("-")) {
      options.folder = args[i];
    } else {
      options.error = "what is " + args[i] + "?";
    }
  }
  if (!options.help && options.error.empty() && options.folder.empty()) options.error = "name the folder";
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(std::vector<std::string>(argv + 1, argv + argc));
  if (options.help) {
    std::printf("%s", kUsage);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "make_practice_scans: %s\n\n%s", options.error.c_str(), kUsage);
    return 2;
  }
  std::error_code error;
  fs::create_directories(options.folder, error);
  if (error) {
    std::fprintf(stderr, "make_practice_scans: cannot make %s: %s\n", options.folder.c_str(), error.message().c_str());
    return 1;
  }
  for (const PracticeFile& file : practice_scans(options.seed)) {
    if (!write_practice_file(file, options.folder)) {
      std::fprintf(stderr, "make_practice_scans: cannot write %s\n", file.name.c_str());
      return 1;
    }
    const auto bytes = fs::file_size(fs::path(options.folder) / file.name, error);
    std::printf("%-16s %7ju bytes\n", file.name.c_str(), static_cast<std::uintmax_t>(error ? 0 : bytes));
    for (const PracticePage& page : file.pages) {
      std::printf("  %s%s\n", page.meant.c_str(), page.face_down ? "   (fed face down)" : "");
    }
  }
  return 0;
}
