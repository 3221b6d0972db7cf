// A whole scripted run of the verification program on a planted contest
// deck of 500 cards and 100 questions: every stage with its default
// replies, SIMILAR.FIL, BARGRAPH.FIL and CONFIRM.FIL written, in-process on
// a memory console that keeps the screen as a terminal does. A terminal
// keeps no record of what was shown, and neither does this console: the
// transcript that tests read would copy every shown byte (a gigabyte at
// 10,000 cards) into memory that a run at a terminal never touches.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "common/console/memory_console.h"
#include "common/program/session.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/similarity/similarity_scan.h"
#include "talcheck/talcheck.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace {

namespace fs = std::filesystem;

// The replies of a run whose similarity report stops `prompts` times at
// the continue prompt.
std::vector<std::string> default_replies(int prompts) {
  std::vector<std::string> replies{"PLANTED.DOC", "", "", "", "", "", "", ""};
  replies.insert(replies.end(), static_cast<std::size_t>(prompts), "");
  // Final continue, plot, go on, two limits, list count, reports, collate,
  // and no named pair.
  replies.insert(replies.end(), 9, "");
  return replies;
}

void TalcheckWholeRun(benchmark::State& state) {
  const tal::testing::PlantedDeck deck = tal::testing::planted_deck({.cards = static_cast<int>(state.range(0))});
  std::string pattern = (fs::temp_directory_path() / "tal_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path folder = pattern;
  std::ofstream(folder / "PLANTED.DOC", std::ios::binary) << tal::testing::deck_text(deck);
  const tal::talcheck::CardList cards = tal::testing::planted_card_list(deck, "PLANTED.DOC");
  const int reported = static_cast<int>(tal::talcheck::similar_pairs(tal::talcheck::MarkPlanes(cards), {}).size());
  const tal::FixedClock clock({1994, 3, 7, 14, 5, 9});
  bool ended = false;
  for (auto _ : state) {
    tal::MemoryConsole console(default_replies(reported / 10), tal::MemoryConsole::Kept::kScreenOnly);
    tal::Session session{console, clock, folder};
    ended = tal::run_dialogue(session, &tal::talcheck::run) && console.replies_left() == 0;
  }
  if (!ended || fs::file_size(folder / "CONFIRM.FIL") == 0) state.SkipWithError("the run did not end as scripted");
  state.counters["reported"] = reported;
  fs::remove_all(folder);
}

BENCHMARK(TalcheckWholeRun)->Arg(500)->Arg(10000)->ArgName("cards")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
