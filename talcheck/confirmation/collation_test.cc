/*
 * Checks the batched, many-worker collation against a plain loop that builds the same text one
 * line at a time. A Stage supplies the deck, findings and index, random_lines draws similarity
 * lines from it, and both ways of building the text get the same lines and the same moment, so the
 * results must match character for character. A second test makes showing or writing throw and
 * then uses the pool again.
 */
#include "talcheck/confirmation/collation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "talcheck/cards/mark_planes.h"
#include "talcheck/confirmation/similar_file.h"
#include "talcheck/similarity/similarity_report.h"
#include "tests/paired_stage.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace tal::talcheck {
namespace {

// One fixed moment for every line, so that the time cannot make the two texts differ.
const DateTime kAt{1994, 3, 7, 14, 5, 9};

// A planted deck with everything its paired reports read, its findings
// and its ID fields' index.
struct Stage : tal::testing::PairedStage {
  UniquenessFindings found;
  IdIndex ids;

  // The base is built first, so the cards exist before the findings and the index are made from
  // them; the index keeps views into those cards and must not outlive them.
  Stage(int count, int items, unsigned seed) : PairedStage(planted(count, items, seed)), found(findings()), ids(cards) {}

  static CardList planted(int count, int items, unsigned seed) {
    return tal::testing::planted_card_list(tal::testing::planted_deck(
        {.cards = count, .items = items, .copiers = 6, .near_copiers = 6, .seed = seed}));
  }
};

const std::vector<std::string> kHeading{"  ANSWER SHEET SIMILARITY", "", "limits", "", "-----"};

// The similarity lines of random pairs of the deck, some of them naming an
// ID field no card holds.
std::vector<std::string> random_lines(const Stage& stage, int count, unsigned seed) {
  // A fixed seed gives the same lines on each run, so a failing case can be repeated.
  std::mt19937 random(seed);
  const MarkPlanes planes(stage.cards);
  const auto card = [&] { return 1 + static_cast<int>(random() % static_cast<unsigned>(stage.cards.card_count())); };
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // The two draws are independent, so a line may name the same card twice; its ID field then
    // counts as two matches at once.
    const int a = card(), b = card();
    std::string line = similarity_line(stage.cards, {.card_a = a, .card_b = b, .counts = planes.counts(a, b)});
    // About one line in 50 has nine characters from position 11 on overwritten, which leads the
    // collation to the reason instead of a paired report.
    if (random() % 50 == 0) line.replace(11, 9, "999999999");
    lines.push_back(std::move(line));
  }
  return lines;
}

// Each line as the collation shows and writes it, one line at a time from
// the paired report's lines.
PairedReportText line_by_line(const Stage& stage, const std::vector<std::string>& lines) {
  // The report comes here from paired_report as separate lines, while the collation appends it
  // straight to its buffers, so the comparison also covers that both forms agree.
  PairedReportText text;
  const auto both = [&](const std::string& line) {
    text.screen += line + "\n";
    text.file += line + "\r\n";
  };
  for (const std::string& line : lines) {
    for (const char* opening : {"", "", ""}) both(opening);
    for (const std::string& heading_line : kHeading) both(heading_line);
    both(line);
    both("");
    both(std::string(77, '-'));
    const IdPair ids = similarity_line_ids(line);
    const PairMatch match = stage.ids.find_pair(ids.first, ids.second);
    if (!match.found()) {
      for (const std::string& reason : unmatched_pair_lines(stage.ids, match, ids.first, ids.second)) both(reason);
      continue;
    }
    const PairedReportLines report = paired_report(stage.found, ranked_request(stage.found, match, true), kAt);
    for (const std::string& l : report.screen) text.screen += l + "\n";
    for (const std::string& l : report.file) text.file += l + "\r\n";
  }
  return text;
}

// The closure keeps its own position and refers to the caller's lines, which must outlive it.
// Every call to read_from starts again at the first line.
Collation::Read read_from(const std::vector<std::string>& lines) {
  return [&lines, next = std::size_t{0}](std::string& line, DateTime& at) mutable {
    if (next == lines.size()) return false;
    line = lines[next++];
    at = kAt;
    return true;
  };
}

// Showing and writing may run at the same time on two workers, but each appends to its own string,
// and each is called for one stretch at a time, so neither needs a lock.
PairedReportText collated(const Stage& stage, const std::vector<std::string>& lines, int threads, long& shown) {
  WorkerPool pool(threads);
  PairedReportText text;
  Collation collation(
      stage.found, stage.ids, kHeading, pool, [&](std::string_view screen) { text.screen += screen; },
      [&](std::string_view file) { text.file += file; });
  shown = collation.run(read_from(lines));
  return text;
}

TEST(Collation, SameTextAsLineByLineOnAnyNumberOfWorkers) {
  // 60 questions: the screen's narrow form differs from the file's.
  for (const auto& [items, seed] : {std::pair{40, 3u}, std::pair{60, 17u}}) {
    const Stage stage(300, items, seed);
    // Less than a batch, one batch and a partial stretch, several batches.
    for (const int count : {0, 5, 517, 1300}) {
      // 517 lines fill a batch of 512 and leave 5; 1300 make batches of 512, 512 and 276, the last
      // ending in a stretch of 4 lines. With 0 lines no round runs.
      const std::vector<std::string> lines = random_lines(stage, count, seed + static_cast<unsigned>(count));
      const PairedReportText expected = line_by_line(stage, lines);
      // One worker does everything in turn, two share the roles with worker 1 both writing and
      // reading, and seven leave four workers that only build.
      for (const int threads : {1, 2, 7}) {
        long shown = 0;
        const PairedReportText text = collated(stage, lines, threads, shown);
        EXPECT_EQ(shown, count);
        // Comparing inside EXPECT_TRUE keeps the whole texts out of a failure message.
        EXPECT_TRUE(text.screen == expected.screen) << items << " questions, " << count << " lines, " << threads;
        EXPECT_TRUE(text.file == expected.file) << items << " questions, " << count << " lines, " << threads;
      }
    }
  }
}

// The third call falls within the first batch's 64 stretches, so the failure comes in round 1,
// while the second batch is being built and the third read. A failure to show leaves the pool's
// task directly; a failure to write is caught there and raised again afterwards.
TEST(Collation, AFailureToShowOrWriteLeavesOnceTheWorkersAreDone) {
  const Stage stage(200, 40, 5);
  const std::vector<std::string> lines = random_lines(stage, 2000, 9);
  for (const bool showing : {true, false}) {
    for (const int threads : {1, 4}) {
      WorkerPool pool(threads);
      int calls = 0;
      const auto fail_third = [&](std::string_view) {
        if (++calls == 3) throw std::runtime_error("disk full");
      };
      const auto nothing = [](std::string_view) {};
      Collation collation(stage.found, stage.ids, kHeading, pool, showing ? Collation::Show(fail_third) : nothing,
                          showing ? Collation::Write(nothing) : fail_third);
      EXPECT_THROW(collation.run(read_from(lines)), std::runtime_error);
      // The pool serves the next task as before.
      std::atomic<int> ran{0};
      // Each worker must answer once, which would fail if one were still held up by the failed
      // run.
      pool.run([&](int) { ++ran; });
      EXPECT_EQ(ran.load(), threads);
    }
  }
}

}  // namespace
}  // namespace tal::talcheck
