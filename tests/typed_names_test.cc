// Every prompt that takes a file name, given names that are no file of the
// working folder: names of other folders (`../x`, an absolute name, `.`,
// `..`, `sub/x`) and names of things that are no regular file (a folder, a
// named pipe, a link to the pipe). Each reply is refused with the message
// of typed_name.h and the same prompt comes back; nothing is opened at any
// of those names (the file system records every open) and nothing is made
// anywhere, although each name of another folder leads to a file the
// prompt would take. The working folder is a folder inside the test's own
// scratch folder, so that `../x` and the absolute name stay in it too.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "talcheck/talcheck.h"
#include "talfixup/talfixup.h"
#include "talgraph/talgraph.h"
#include "talitems/talitems.h"
#include "talreport/talreport.h"
#include "talscan/talscan.h"
#include "talveron/talveron.h"
#include "tests/test_folder.h"

namespace tal::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFileHere = "Please give the name of a file in this folder (no /, and not . or ..).";
const std::string kFolderHere = "Please give the name of a folder in this folder (no /, and not . or ..).";
std::string not_a_file(const std::string& name) {
  return name + " is not a file: a folder, device or pipe cannot be read or replaced.";
}

// The system's file system, with every name opened for reading or writing
// written down.
class OpenLog : public SystemFileSystem {
 public:
  int open_for_reading(const fs::path& path) override {
    opened.push_back(path);
    return SystemFileSystem::open_for_reading(path);
  }
  int open_for_append(const fs::path& path) override {
    opened.push_back(path);
    return SystemFileSystem::open_for_append(path);
  }
  int create_exclusive(const fs::path& path, mode_t permissions) override {
    opened.push_back(path);
    return SystemFileSystem::create_exclusive(path, permissions);
  }

  std::vector<fs::path> opened;
};

// Every name under a folder, with a file's bytes (empty for the others).
std::map<std::string, std::string> everything_in(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    const bool plain = it->is_regular_file() && !it->is_symlink();
    found[fs::relative(path, folder).string()] = plain ? read_file(path) : "";
  }
  return found;
}

struct Prompt {
  const char* name;
  Dialogue run;
  std::vector<std::string> before;  // the replies that lead to the prompt
  std::string prompt;               // shown once for every reply
  std::string last;                 // the reply after the refused ones, which ends the run
  std::string taken;                // what the prompt would take: a file's bytes, or "" for a folder of scans
  std::map<std::string, std::string> work_files{};  // further files of the working folder
  std::vector<std::string> made{};   // the files the last reply makes there
};

void PrintTo(const Prompt& p, std::ostream* out) { *out << p.name; }

const std::string kDeck = read_file(source_path("tests/decks/SMALL.DOC"));
const std::string kRawDeck = crlf({"555005000 ABCDE", "666000000 AAAAA", "001001001 ABCDE", "001001002 BBCDE"});
const std::string kTables = read_file(source_path("data/TLAVERAG.DOC"));

const Prompt kPrompts[] = {
    {"talveron", &talveron::run, {"", "2"}, "TEST DATA FILE NAME? ", "BYE", kDeck},
    {"talitems", &talitems::run, {""}, "TEST DATA FILE NAME? ", "BYE", kDeck},
    {"talcheck", &talcheck::run, {}, "TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE? ", "BYE", kDeck},
    {"talfixup_raw_deck", &talfixup::run, {""}, "NAME OF TEST DATA STORAGE FILE FROM CARD READER? ", "BYE", kRawDeck},
    // Last item 5, Fs only, from line 1; no failure, no missing test, no
    // recheck, no scroll: the save step, which writes NEW.DOC at the end.
    {"talfixup_corrected_deck",
     &talfixup::run,
     {"", "D.DOC", "5", "", "", "", "", ""},
     "CORRECTED DATA FILE NAME [D.DOC]? ",
     "NEW.DOC",
     kRawDeck,
     {{"D.DOC", kRawDeck}},
     {"NEW.DOC"}},
    {"talgraph", &talgraph::run, {}, "labeled AVERAGE OF ALL SCORES...? ", "BYE", kTables},
    {"talscan_scan_folder", &talscan::run, {"R"}, "Folder of the scanned sheets [SCANS]? ", "BYE", ""},
    {"talscan_raw_deck",
     &talscan::run,
     {"R", ""},
     "Name of the raw deck to write [RAW.DOC]? ",
     "BYE",
     kRawDeck,
     {{"SCANS/a.png", "a scan"}}},
    {"talreport", &talreport::run, {}, "TEST DATA FILE NAME? ", "BYE", kDeck, {{"SCORES.CSV", "rank,id\r\n"}}},
};

class TypedNames : public ::testing::TestWithParam<Prompt> {};

// What the prompt would take, at `path`: the file, or a folder of scans.
void plant_taken(const Prompt& p, const fs::path& path) {
  fs::create_directories(path.parent_path());
  if (!p.taken.empty()) {
    write_file(path, p.taken);
    return;
  }
  fs::create_directory(path);
  write_file(path / "a.png", "a scan");
}

TEST_P(TypedNames, NamesOfOtherFoldersAndOfNoFileAreRefusedUnopened) {
  const Prompt& p = GetParam();
  const bool folder_prompt = p.taken.empty();
  TestFolder scratch;
  const fs::path work = scratch / "work";
  fs::create_directory(work);
  for (const auto& [name, bytes] : p.work_files) {
    fs::create_directories((work / name).parent_path());
    write_file(work / name, bytes);
  }
  const fs::path absolute = scratch / "outside" / "x";
  plant_taken(p, scratch / "x");
  plant_taken(p, absolute);
  plant_taken(p, work / "sub" / "x");
  fs::create_directory(work / "DIR");
  ASSERT_EQ(::mkfifo((work / "PIPE").c_str(), 0600), 0);
  fs::create_symlink("PIPE", work / "TOPIPE");

  struct Refused {
    std::string reply;
    std::string message;
  };
  std::vector<Refused> refused;
  const std::string here = folder_prompt ? kFolderHere : kFileHere;
  for (const std::string& reply : std::vector<std::string>{"../x", absolute.string(), ".", "..", "sub/x", "sub/", "DIR/../sub/x"}) {
    refused.push_back({reply, here});
  }
  if (folder_prompt) {
    // A name that is no folder gets the prompt's own message.
    refused.push_back({"PIPE", "There is no folder PIPE."});
    refused.push_back({"TOPIPE", "There is no folder TOPIPE."});
  } else {
    for (const std::string reply : {"DIR", "dir", "PIPE", "TOPIPE"}) refused.push_back({reply, not_a_file(reply)});
  }

  std::vector<std::string> replies = p.before;
  for (const Refused& r : refused) replies.push_back(r.reply);
  replies.push_back(p.last);
  const auto before = everything_in(scratch.path());
  OpenLog files;
  DialogueRun d(scratch, replies, files);
  d.session.folder = work;
  EXPECT_TRUE(d.run(p.run));
  EXPECT_EQ(d.console.replies_left(), 0u);

  // Each refused reply is followed by its message, and then the prompt.
  const std::string shown = d.console.transcript();
  std::vector<std::size_t> prompts;
  for (auto at = shown.find(p.prompt); at != std::string::npos; at = shown.find(p.prompt, at + 1)) prompts.push_back(at);
  ASSERT_EQ(prompts.size(), refused.size() + 1) << shown;
  for (std::size_t i = 0; i < refused.size(); ++i) {
    const std::string after = shown.substr(prompts[i] + p.prompt.size(), prompts[i + 1] - prompts[i]);
    // A long reply runs on over the screen's next rows.
    std::string unbroken = after;
    std::erase(unbroken, '\n');
    EXPECT_EQ(unbroken.rfind(refused[i].reply, 0), 0u) << after;
    EXPECT_NE(after.find(refused[i].message), std::string::npos) << refused[i].reply << "\n" << after;
  }

  // Every name opened is a plain name of the working folder, and none of
  // those that are no file.
  for (const fs::path& path : files.opened) {
    EXPECT_EQ(path.lexically_normal().parent_path(), work) << path;
    for (const char* never : {"DIR", "PIPE", "TOPIPE"}) EXPECT_NE(path.filename(), never) << path;
  }
  auto expected = before;
  for (const std::string& name : p.made) expected["work/" + name] = everything_in(work).at(name);
  EXPECT_EQ(everything_in(scratch.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryFileNamePrompt, TypedNames, ::testing::ValuesIn(kPrompts),
                         [](const ::testing::TestParamInfo<Prompt>& info) { return std::string(info.param.name); });

// A link in the working folder to a regular file is a name of the folder:
// the deck is read through it (its listing begins; BYE there ends).
TEST(TypedNamesLinks, LinkToAFileIsReadThroughIt) {
  TestFolder folder;
  folder.copy_in("tests/decks/SMALL.DOC", "SMALL.DOC");
  fs::create_symlink("SMALL.DOC", folder / "LINKED.DOC");
  DialogueRun d(folder, {"LINKED.DOC", "BYE"});
  EXPECT_TRUE(d.run(&talcheck::run));
  const std::string shown = d.console.transcript();
  EXPECT_NE(shown.find(" 1   KEY OK?   ABCDEABCDE\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find(" is not a file"), std::string::npos) << shown;
}

}  // namespace
}  // namespace tal::testing
