// The README's walk through a first run of the correction program, run as
// it stands: the replies of its blocks marked "<!-- replies -->" go to the
// program in order, each at the prompt the block puts before it; every text
// the walk-through quotes outside code must be on the screens, and the log
// it shows must be the one the run appends.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "common/files/text_file.h"
#include "tests/process_run.h"

namespace tal::testing {
namespace {

// The part of the README between its walk-through markers.
std::string walk_through() {
  const std::string readme = read_file(source_path("README.md"));
  const std::string begins = "<!-- talfixup walk-through begins -->\n";
  const std::size_t from = readme.find(begins);
  const std::size_t to = readme.find("<!-- talfixup walk-through ends -->");
  if (from == std::string::npos || to == std::string::npos || to < from) return {};
  return readme.substr(from + begins.size(), to - from - begins.size());
}

// The lines of every fenced block right after a line holding the marker.
std::vector<std::vector<std::string>> blocks_marked(const std::string& text, const std::string& marker) {
  std::vector<std::vector<std::string>> blocks;
  const std::vector<std::string> lines = split_lines(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != marker || !lines[i + 1].starts_with("```")) continue;
    std::vector<std::string>& block = blocks.emplace_back();
    for (i += 2; i < lines.size() && lines[i] != "```"; ++i) block.push_back(lines[i]);
  }
  return blocks;
}

// A prompt as the screen shows it and the reply typed there.
struct Step {
  std::string prompt;  // up to its "?"
  std::string reply;
};

// A block line "PROMPT?   reply": <ENTER> is the empty reply, <SPACE> a blank.
Step step_of(const std::string& line) {
  const std::size_t mark = line.find('?');
  Step step{line.substr(0, mark + 1), line.substr(mark + 1)};
  step.reply.erase(0, step.reply.find_first_not_of(' '));
  if (step.reply == "<ENTER>") step.reply.clear();
  for (std::size_t at; (at = step.reply.find("<SPACE>")) != std::string::npos;) step.reply.replace(at, 7, " ");
  return step;
}

// The texts in double quotes, inline code spans and fenced blocks left out.
std::vector<std::string> quoted_texts(const std::string& text) {
  static const std::regex fenced("```[^`]*```");
  static const std::regex code("`[^`\n]*`");
  static const std::regex quote("\"([^\"\n]+)\"");
  const std::string prose = std::regex_replace(std::regex_replace(text, fenced, ""), code, "");
  std::vector<std::string> texts;
  for (std::sregex_iterator m(prose.begin(), prose.end(), quote), end; m != end; ++m) texts.push_back((*m)[1]);
  return texts;
}

TEST(ReadmeWalkThrough, TheCorrectionRunsAsTheReadmeShowsIt) {
  const std::string walk = walk_through();
  ASSERT_FALSE(walk.empty()) << "the README marks no walk-through";
  std::vector<Step> steps;
  for (const auto& block : blocks_marked(walk, "<!-- replies -->")) {
    for (const std::string& line : block) steps.push_back(step_of(line));
  }
  ASSERT_GT(steps.size(), 30u);
  std::string replies;
  for (const Step& step : steps) replies += step.reply + "\n";

  TestFolder folder;
  folder.copy_in("data/TLRAW.DOC", "TLRAW.DOC");
  const ProcessResult run = run_program(folder, "talfixup", replies, stand_in_menu(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.read("MENU.RAN"), "started\n");
  EXPECT_EQ(folder.read("CONTEST.DOC"), golden("talfixup_tlraw_corrected.doc"));
  EXPECT_EQ(folder.read("TLRAW.DOC"), read_file(source_path("data/TLRAW.DOC")));

  // Each reply is echoed after its prompt, in the order of the blocks.
  std::size_t at = 0;
  for (const Step& step : steps) {
    const std::size_t found = run.out.find(step.prompt + " " + step.reply + "\n", at);
    ASSERT_NE(found, std::string::npos) << "no \"" << step.prompt << "\" with the reply \"" << step.reply
                                        << "\" after:\n" << run.out.substr(at, 400);
    at = found + step.prompt.size();
  }
  const std::vector<std::string> quoted = quoted_texts(walk);
  EXPECT_GT(quoted.size(), 20u);
  for (const std::string& text : quoted) EXPECT_NE(run.out.find(text), std::string::npos) << '"' << text << '"';

  // The log shown: its beginning and its end, around the line "...".
  const auto logs = blocks_marked(walk, "<!-- FIXUP.LOG -->");
  ASSERT_EQ(logs.size(), 1u);
  std::string head, tail;
  bool past_gap = false;
  for (const std::string& line : logs[0]) {
    if (line == "...") {
      past_gap = true;
    } else {
      (past_gap ? tail : head) += line + "\r\n";
    }
  }
  const std::string log = masked_clock(folder.read("FIXUP.LOG"));
  EXPECT_TRUE(log.starts_with(head)) << log;
  EXPECT_TRUE(past_gap && log.ends_with(tail)) << log;
}

// The ID fields the contest's walk names for the verification program's
// (E)nter must be cards of the deck the correction writes.
TEST(ReadmeWalkThrough, NamedPairsAreCardsOfTheCorrectedDeck) {
  const std::string readme = read_file(source_path("README.md"));
  const std::size_t from = readme.find("## A whole contest");
  const std::string contest = readme.substr(from, readme.find("\n## ", from + 1) - from);
  std::vector<std::string> ids;
  for (const std::string& line : split_lines(golden("talfixup_tlraw_corrected.doc"))) ids.push_back(line.substr(0, 9));
  static const std::regex pair(R"((\d{9}),(\d{9}))");
  int named = 0;
  for (std::sregex_iterator m(contest.begin(), contest.end(), pair), end; m != end; ++m, ++named) {
    for (int part : {1, 2}) EXPECT_NE(std::find(ids.begin(), ids.end(), (*m)[part]), ids.end()) << (*m)[part];
  }
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace tal::testing
