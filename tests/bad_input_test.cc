// Bad input for every program, one table per kind of bad input and one row
// per program: each run ends with a clear message and a defined exit
// status, and loses nothing. The menu program reads no deck: where a table
// has a row for it, the bad bytes are its replies.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/bad_input.h"
#include "tests/child_process.h"
#include "tests/process_run.h"

namespace tal::testing {
namespace {

struct Row {
  Row(const DeckReader* reader, std::string after_name, std::string shown, int status, std::string err,
      std::string corrected = "")
      : reader(reader), after_name(std::move(after_name)), shown(std::move(shown)), status(status),
        err(std::move(err)), corrected(std::move(corrected)) {}

  const DeckReader* reader;  // nullptr: the menu program, the deck's bytes as its replies
  std::string after_name;    // the replies after the deck's name
  std::string shown;         // a text the screen shows
  int status;
  std::string err;           // all of standard error
  // The deck afterwards, when the run saves a corrected deck over it;
  // otherwise it must be byte for byte as it was.
  std::string corrected;
};

const std::string kInputEnded = "the input ended while a reply was awaited; ";
const std::string kFixupEnded = "talfixup: " + kInputEnded + "no corrected deck was saved.\n";

std::string program_of(const Row& row) { return row.reader ? row.reader->program : "tl"; }

// Runs the row's program in a folder holding the deck (made by `plant`) and
// an older PRINT.FIL, and checks what every run must hold.
void expect_run(const Row& row, const std::function<void(const TestFolder&)>& plant,
                const std::string& deck_bytes, std::optional<rlim_t> limit = {}) {
  SCOPED_TRACE(program_of(row));
  TestFolder folder;
  plant(folder);
  if (!folder.has("PRINT.FIL")) folder.write("PRINT.FIL", "AN EARLIER SECTION\r\n\f\r\n");
  if (row.reader) {
    for (const std::string& name : row.reader->supplied) folder.copy_in("data/" + name, name);
  }
  const auto before = files_in(folder);
  ChildProcess child(folder, program_of(row), {.path = stand_in_menu(folder), .file_size_limit = limit});
  ASSERT_TRUE(child.started());
  child.send(row.reader ? row.reader->before_name + kBadDeck + "\n" + row.after_name : deck_bytes + row.after_name);
  const ChildEnd end = child.finish();
  EXPECT_TRUE(end.exited(row.status)) << "status " << end.status << ", signal " << end.signal << "\n"
                                      << child.err;
  EXPECT_EQ(child.err, row.err);
  EXPECT_NE(child.out.find(row.shown), std::string::npos) << child.out.substr(child.out.size() > 3000 ? child.out.size() - 3000 : 0);
  EXPECT_EQ(folder.has("MENU.RAN"), row.reader && row.status == 0);
  const auto after = files_in(folder);
  expect_nothing_lost(before, after, row.corrected.empty() ? "" : kBadDeck);
  if (!row.corrected.empty()) {
    EXPECT_TRUE(after.at(kBadDeck) == row.corrected) << "the corrected deck";
  }
}

void expect_table(const std::vector<Row>& rows, const std::string& deck) {
  for (const Row& row : rows) expect_run(row, [&](const TestFolder& f) { f.write(kBadDeck, deck); }, deck);
}

// The correction program's replies that save the deck unchanged: the last
// item 100, Fs only, from line 1, then every flagged item kept, no missing
// cards, no recheck, no scroll, and saved over the raw deck; the empty
// replies left over are never read.
const std::string kSavedUnchanged = "\n2\n" + std::string(12, '\n');

TEST(BadDeck, BinaryFile) {
  const std::string deck = random_bytes(8192, 12);
  expect_table(
      {
          {&kScoring, "20\n\n", " 53 duplicate number(s).", 0, ""},
          {&kItems, "20\nY\n\n", "Plotting Scores High:", 0, ""},
          {&kCorrection, "20\n1\n", " 55 LINES OF DATA IN FILE.", 1, kFixupEnded},
          {&kTeamGraph, "\nBYE\n", "Please press <ENTER> key to continue", 0, ""},
          {nullptr, "\nBYE\n", "Please choose a program by its number, 1 to 7.", 0, ""},
      },
      deck);
}

TEST(BadDeck, NulBytesInCardLines) {
  std::string deck = practice_deck();
  deck[30] = '\0';                                   // an answer on the key card
  deck = inserted_at_line(deck, 5, std::string("\0\0", 2));  // an ID field
  deck = inserted_at_line(deck, 9, std::string("001001\0\0\0 ABC\0E\r\n", 17));
  expect_table(
      {
          {&kScoring, "\n", " 2 duplicate number(s).", 0, ""},
          {&kItems, "Y\n\n", "Plotting Scores High:", 0, ""},
          {&kCorrection, kSavedUnchanged, " 63 LINES OF DATA IN FILE.", 0, "", deck},
          {&kTeamGraph, "\nBYE\n", "Please press <ENTER> key to continue", 0, ""},
          {nullptr, "\nBYE\n", "Please choose a program by its number, 1 to 7.", 0, ""},
      },
      deck);
}

TEST(BadDeck, OneMegabyteLine) {
  const std::string card = "001001099 " + std::string(1 << 20, 'A');
  const std::string deck = inserted_at_line(practice_deck(), 6, card + "\r\n");
  expect_table(
      {
          {&kScoring, "\n", "DATA FILES GENERATED", 0, ""},
          {&kItems, "Y\n\n", "Plotting Scores High:", 0, ""},
          // The corrected deck keeps the card's columns up to the last item.
          {&kCorrection, kSavedUnchanged, " 63 LINES OF DATA IN FILE.", 0, "",
           inserted_at_line(practice_deck(), 6, card.substr(0, 110) + "\r\n")},
          {&kTeamGraph, "\nBYE\n", "Please press <ENTER> key to continue", 0, ""},
          {nullptr, "\nBYE\n", "Please choose a program by its number, 1 to 7.", 0, ""},
      },
      deck);
}

// A deck whose lines end in CR alone, or in LF alone, reads as the practice
// deck does; the correction program saves it with CR LF ends, every line
// kept.
TEST(BadDeck, CrOnlyAndLfOnlyLineEnds) {
  for (const std::string end : {"\r", "\n"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : "LF");
    expect_table(
        {
            {&kScoring, "\n", "DATA FILES GENERATED", 0, ""},
            {&kItems, "Y\n\n", "SCORING 60 TESTS:", 0, ""},
            {&kCorrection, kSavedUnchanged, " 62 LINES OF DATA IN FILE.", 0, "", practice_deck()},
            {&kTeamGraph, "\nBYE\n", "Please press <ENTER> key to continue", 0, ""},
            {nullptr, "\nBYE\n", "Please choose a program by its number, 1 to 7.", 0, ""},
        },
        with_line_ends(practice_deck(), end));
  }
}

// A Ctrl-Z inside the deck would leave the cards after it unread: the deck
// is refused, saying where the mark stands; the programs that ask for
// their file again do so.
TEST(BadDeck, CtrlZInTheMiddle) {
  const std::string deck = inserted_at_line(practice_deck(), 21, "001\x1a");
  const std::string refused = "text follows the end-of-file mark (Ctrl-Z) in line 21";
  expect_table(
      {
          {&kScoring, "BYE\n", "COULD NOT READ BAD.DOC: " + refused, 0, ""},
          {&kItems, "BYE\n", "COULD NOT READ BAD.DOC: " + refused, 0, ""},
          {&kCorrection, "\n2\n", "NAME OF TEST DATA STORAGE FILE", 1, "talfixup: cannot read BAD.DOC: " + refused + "\n"},
          {&kTeamGraph, "BYE\n", "cannot read BAD.DOC: " + refused + "\nPlease enter correct file name or BYE", 0, ""},
          {nullptr, "\nBYE\n", "Please choose a program by its number, 1 to 7.", 0, ""},
      },
      deck);
}

// What a file that the programs read is turned into.
enum class NoFile { kDevice, kSparse, kPipe, kFolder };

void plant(const TestFolder& folder, const std::string& name, NoFile kind) {
  const fs::path path = folder / name;
  switch (kind) {
    case NoFile::kDevice:  // a device that never ends, behind a link
      fs::remove(path);
      fs::create_symlink("/dev/zero", path);
      break;
    case NoFile::kSparse:  // 3 GB of zeros that take no room on the disk
      folder.write(name, "");
      ASSERT_EQ(::truncate(path.c_str(), std::int64_t{3} << 30), 0);
      break;
    case NoFile::kPipe:  // a named pipe that no program writes to
      fs::remove(path);
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case NoFile::kFolder:
      fs::remove(path);
      fs::create_directory(path);
      break;
  }
}

// One file a program reads, made into each kind of file that is none.
struct ReadRow {
  NoFile kind;
  const DeckReader* reader;
  std::string file;        // the file made bad; the deck is BAD.DOC
  std::string replies;     // all the replies
  std::string shown;       // a text the screen shows
  int status;
  std::string err;
};

const DeckReader kVerification{"talcheck", {}, ""};
const std::string kCopyFailed = "COULD NOT COPY PRINT.FIL TO TEMPRINT.FIL:\n         ";
const std::string kNoRegular = "Not a regular file";
const std::string kPastText = "it runs past 128 MiB";
// A typed name that is no regular file is refused before it is opened.
const std::string kNotAFile = " is not a file: a folder, device or pipe cannot be read or replaced.";
// Up to the collation, the similarity stage skipped, then the collation
// asked for once and declined the second time.
const std::string kToCollation = "COPIERS.DOC\n\n\nN\n2\n\n\n\n1\n\nn\n";

// Every file a program reads, pointed at a device, a huge sparse file, a
// pipe and a folder: a message in the program's own style, its usual
// status, no hang, and memory far below what the file would take. A name
// typed at a prompt is refused as no file before it is opened, and the
// prompt comes again.
TEST(BadFile, EveryFileReadIsBounded) {
  using K = NoFile;
  const std::string deck = "\n2\nBAD.DOC\nBYE\n";
  const std::vector<ReadRow> rows = {
      {K::kDevice, &kScoring, kBadDeck, deck, kBadDeck + kNotAFile, 0, ""},
      {K::kSparse, &kScoring, kBadDeck, deck, "Test deck is too large.", 0, ""},
      {K::kPipe, &kScoring, kBadDeck, deck, kBadDeck + kNotAFile, 0, ""},
      {K::kFolder, &kScoring, kBadDeck, deck, kBadDeck + kNotAFile, 0, ""},
      {K::kDevice, &kItems, kBadDeck, "2\nBAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kSparse, &kItems, kBadDeck, "2\nBAD.DOC\n", "Out of String Space.", 0, ""},
      {K::kPipe, &kItems, kBadDeck, "2\nBAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kFolder, &kItems, kBadDeck, "2\nBAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kDevice, &kVerification, kBadDeck, "BAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kSparse, &kVerification, kBadDeck, "BAD.DOC\nBYE\n", "BAD.DOC is far larger than any test deck.", 0, ""},
      {K::kPipe, &kVerification, kBadDeck, "BAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kFolder, &kVerification, kBadDeck, "BAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kDevice, &kCorrection, kBadDeck, "\nBAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kSparse, &kCorrection, kBadDeck, "\nBAD.DOC\n\n2\n", "", 1,
       "talfixup: cannot read BAD.DOC: it is far larger than any deck\n"},
      {K::kPipe, &kCorrection, kBadDeck, "\nBAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kFolder, &kCorrection, kBadDeck, "\nBAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kDevice, &kTeamGraph, kBadDeck, "BAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kSparse, &kTeamGraph, kBadDeck, "BAD.DOC\nBYE\n", "cannot read BAD.DOC: " + kPastText, 0, ""},
      {K::kPipe, &kTeamGraph, kBadDeck, "BAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      {K::kFolder, &kTeamGraph, kBadDeck, "BAD.DOC\nBYE\n", kBadDeck + kNotAFile, 0, ""},
      // PRINT.FIL is copied before it is read: a failed copy asks again.
      {K::kDevice, &kTeamGraph, "PRINT.FIL", "PRINT.FIL\nBYE\n", "PRINT.FIL" + kNotAFile, 0, ""},
      {K::kSparse, &kTeamGraph, "PRINT.FIL", "PRINT.FIL\nBYE\n", kCopyFailed + "cannot read PRINT.FIL: " + kPastText, 0, ""},
      {K::kPipe, &kTeamGraph, "PRINT.FIL", "PRINT.FIL\nBYE\n", "PRINT.FIL" + kNotAFile, 0, ""},
      {K::kFolder, &kTeamGraph, "PRINT.FIL", "PRINT.FIL\nBYE\n", "PRINT.FIL" + kNotAFile, 0, ""},
      // TEMPRINT.FIL named as the table file.
      {K::kDevice, &kTeamGraph, "TEMPRINT.FIL", "TEMPRINT.FIL\nBYE\n", "TEMPRINT.FIL" + kNotAFile, 0, ""},
      {K::kSparse, &kTeamGraph, "TEMPRINT.FIL", "TEMPRINT.FIL\nBYE\n", "cannot read TEMPRINT.FIL: " + kPastText, 0, ""},
      {K::kPipe, &kTeamGraph, "TEMPRINT.FIL", "TEMPRINT.FIL\nBYE\n", "TEMPRINT.FIL" + kNotAFile, 0, ""},
      {K::kFolder, &kTeamGraph, "TEMPRINT.FIL", "TEMPRINT.FIL\nBYE\n", "TEMPRINT.FIL" + kNotAFile, 0, ""},
      // The read-back of SIMILAR.FIL asks again, CONFIRM.FIL kept.
      {K::kDevice, &kVerification, "SIMILAR.FIL", kToCollation, "Could not read the Similar File: cannot read SIMILAR.FIL: " + kNoRegular, 0, ""},
      // A large SIMILAR.FIL is read to its end, a line at a time: 3 GB of
      // zeros hold no similarity line.
      {K::kSparse, &kVerification, "SIMILAR.FIL", kToCollation, "No Matching Similar File Data", 0, ""},
      {K::kPipe, &kVerification, "SIMILAR.FIL", kToCollation, "Could not read the Similar File: cannot read SIMILAR.FIL: " + kNoRegular, 0, ""},
      {K::kFolder, &kVerification, "SIMILAR.FIL", kToCollation, "Could not read the Similar File: cannot read SIMILAR.FIL: Is a directory", 0, ""},
      // The graph templates.
      {K::kDevice, &kItems, "TLGRAPH1.DOC", "2\nPRACTICE.DOC\nY\n\n\n", "COULD NOT READ TLGRAPH1.DOC (" + kNoRegular + ")", 0, ""},
      {K::kSparse, &kItems, "TLGRAPH1.DOC", "2\nPRACTICE.DOC\nY\n\n\n", "COULD NOT READ TLGRAPH1.DOC (it runs past 1 MiB)", 0, ""},
      {K::kPipe, &kItems, "TLGRAPH1.DOC", "2\nPRACTICE.DOC\nY\n\n\n", "COULD NOT READ TLGRAPH1.DOC (" + kNoRegular + ")", 0, ""},
      {K::kFolder, &kItems, "TLGRAPH1.DOC", "2\nPRACTICE.DOC\nY\n\n\n", "COULD NOT READ TLGRAPH1.DOC (Is a directory)", 0, ""},
      {K::kDevice, &kTeamGraph, "TLGRAPH2.DOC", "AVERAGE.DOC\n\n", "COULD NOT READ TLGRAPH2.DOC (" + kNoRegular + ")", 0, ""},
      {K::kSparse, &kTeamGraph, "TLGRAPH2.DOC", "AVERAGE.DOC\n\n", "COULD NOT READ TLGRAPH2.DOC (it runs past 1 MiB)", 0, ""},
      {K::kPipe, &kTeamGraph, "TLGRAPH2.DOC", "AVERAGE.DOC\n\n", "COULD NOT READ TLGRAPH2.DOC (" + kNoRegular + ")", 0, ""},
      {K::kFolder, &kTeamGraph, "TLGRAPH2.DOC", "AVERAGE.DOC\n\n", "COULD NOT READ TLGRAPH2.DOC (Is a directory)", 0, ""},
  };
  for (const ReadRow& row : rows) {
    SCOPED_TRACE(row.reader->program + " " + row.file + " kind " + std::to_string(static_cast<int>(row.kind)));
    TestFolder folder;
    folder.write("PRINT.FIL", "AN EARLIER SECTION\r\n\f\r\n");
    folder.write("PRACTICE.DOC", practice_deck());
    folder.copy_in("data/TLAVERAG.DOC", "AVERAGE.DOC");
    folder.copy_in("tests/decks/talcheck_COPIERS.DOC", "COPIERS.DOC");
    for (const std::string& name : row.reader->supplied) folder.copy_in("data/" + name, name);
    plant(folder, row.file, row.kind);
    ChildProcess child(folder, row.reader->program, {.path = stand_in_menu(folder), .file_size_limit = {}});
    ASSERT_TRUE(child.started());
    child.send(row.replies);
    const ChildEnd end = child.finish();
    EXPECT_TRUE(end.exited(row.status)) << "status " << end.status << ", signal " << end.signal << "\n" << child.err;
    EXPECT_EQ(child.err, row.err);
    EXPECT_NE(child.out.find(row.shown), std::string::npos)
        << child.out.substr(child.out.size() > 3000 ? child.out.size() - 3000 : 0);
    EXPECT_LT(end.peak_kib, 200 * 1024) << "peak memory";
  }
}

// A name that leads round in a loop of links cannot be opened by anyone,
// root included.
TEST(BadDeck, NameInALoopOfLinks) {
  const std::string loop = "Too many levels of symbolic links";
  const std::vector<Row> loop_rows = {
      {&kScoring, "BYE\n", "COULD NOT READ BAD.DOC: " + loop, 0, ""},
      {&kItems, "BYE\n", "COULD NOT READ BAD.DOC: " + loop, 0, ""},
      {&kCorrection, "", "", 1, "talfixup: cannot read BAD.DOC: " + loop + "\n"},
      {&kTeamGraph, "BYE\n", "Please enter correct file name or BYE", 0, ""},
  };
  for (const Row& row : loop_rows) {
    expect_run(row, [](const TestFolder& f) { fs::create_symlink(kBadDeck, f / kBadDeck); }, "");
  }
}

// The scoring program told to delete PRINT.FIL first; the team graph
// program told to graph PRINT.FIL (the deck's name is the next reply).
const DeckReader kScoringAfresh{"talveron", {}, "\n1\n"};
const DeckReader kTeamGraphOfPrint{"talgraph", {"TLGRAPH2.DOC"}, "PRINT.FIL\n"};

// The practice deck in the folder, and a PRINT.FIL that is a folder.
void plant_print_folder(const TestFolder& folder) {
  folder.write(kBadDeck, practice_deck());
  fs::create_directories(folder / "PRINT.FIL" / "inside");
}

// A report file that cannot be written ends the run with the reason, the
// folder untouched; the team graph program, which reads PRINT.FIL, asks for
// another file.
TEST(BadReportFile, PrintFileIsAFolder) {
  const std::vector<Row> rows = {
      {&kScoring, "\n", "SCORING  60 TESTS", 1, "talveron: cannot write PRINT.FIL: Is a directory\n"},
      {&kItems, "Y\n\n", "SCORING 60 TESTS:", 1, "talitems: cannot write PRINT.FIL: Is a directory\n"},
      {&kTeamGraphOfPrint, "\n", "PRINT.FIL" + kNotAFile, 0, ""},
      // Deleting it at the start fails with the reason, and the run ends.
      {&kScoringAfresh, "", "PRINT.FIL COULD NOT BE DELETED\n                    cannot delete PRINT.FIL: Is a directory", 0, ""},
  };
  for (const Row& row : rows) expect_run(row, plant_print_folder, "");
}

// On a full disk no file grows: every report and the corrected deck are
// either whole or as they were, and no temporary file is left.
TEST(BadReportFile, FullDisk) {
  const std::string deck = practice_deck();
  const std::vector<Row> rows = {
      {&kScoring, "\n", "SCORING  60 TESTS", 1, "talveron: cannot write PRINT.FIL: File too large\n"},
      {&kItems, "Y\n\n", "SCORING 60 TESTS:", 1, "talitems: cannot write PRINT.FIL: File too large\n"},
      {&kCorrection, kSavedUnchanged, "COULD NOT WRITE BAD.DOC:", 1, kFixupEnded},
      // Its deck is the example table file.
      {&kTeamGraph, "\n", "", 1, "talgraph: cannot write PRINT.FIL: File too large\n"},
  };
  for (const Row& row : rows) {
    const std::string bytes = row.reader == &kTeamGraph ? read_file(source_path("data/TLAVERAG.DOC")) : deck;
    expect_run(row, [&](const TestFolder& f) { f.write(kBadDeck, bytes); }, bytes, 0);
  }
}

// A program stopped by Ctrl-C or SIGTERM while it waits for a reply, with
// some of its reports written: a notice on stderr, the end by that signal,
// and every file whole or as it was.
struct Stop {
  std::string program;
  std::vector<std::string> supplied;  // files of data/ copied in
  std::string replies;                // up to the prompt it is stopped at
  std::string prompt;
  std::string left_undone;            // empty for the menu program
};

const Stop kStops[] = {
    {"talveron", {"TLSAMPLE.DOC"}, "\n2\nTLSAMPLE.DOC\n", "DATA FILES GENERATED", "nothing more was written"},
    {"talitems", {"TLSAMPLE.DOC", "TLGRAPH1.DOC"}, "2\n\n", "ITEM ANALYSIS  ([Y], N)? ", "nothing more was written"},
    {"talfixup", {"TLRAW.DOC"}, "\nTLRAW.DOC\n30\n1\n\n", "ENTER START LINE NUMBER [0]? \n",
     "no corrected deck was saved"},
    {"talgraph", {"TLAVERAG.DOC", "TLGRAPH2.DOC"}, "\n", "All graphs are at the end of the PRINT.FIL.",
     "nothing more was written"},
    {"talscan", {}, "P\n10\nA\n2\n", "Please press <ENTER> key to continue? ", "nothing more was written"},
    {"tl", {}, "", "Please enter 1, 2, 3, 4, 5, 6, 7, or BYE? ", ""},
};

TEST(EndingSignal, ScriptedRunStopsWithANotice) {
  for (const Stop& stop : kStops) {
    for (const int signal_number : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(stop.program + (signal_number == SIGINT ? " SIGINT" : " SIGTERM"));
      TestFolder folder;
      for (const std::string& name : stop.supplied) folder.copy_in("data/" + name, name);
      folder.write("PRINT.FIL", "AN EARLIER SECTION\r\n\f\r\n");
      const auto before = files_in(folder);
      ChildProcess child(folder, stop.program, {.path = stand_in_menu(folder), .file_size_limit = {}});
      child.send(stop.replies);
      ASSERT_TRUE(child.wait_for(stop.prompt)) << child.out;
      child.signal(signal_number);
      const ChildEnd end = child.finish();
      EXPECT_EQ(end.signal, signal_number) << "status " << end.status;
      const std::string words = signal_number == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM";
      EXPECT_EQ(child.err, stop.program + ": ended by " + words +
                               (stop.left_undone.empty() ? "" : "; " + stop.left_undone) + ".\n");
      expect_nothing_lost(before, files_in(folder));
      EXPECT_FALSE(folder.has("MENU.RAN"));
    }
  }
}

}  // namespace
}  // namespace tal::testing
