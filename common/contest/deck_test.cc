#include "common/contest/deck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "common/program/deck_screens.h"
#include "common/files/faulty_file_system.h"
#include "common/console/memory_console.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

namespace fs = std::filesystem;

class DeckFile : public ::testing::Test {
 protected:
  fs::path write(const std::string& bytes) {
    folder_.write("DECK.DOC", bytes);
    return folder_ / "DECK.DOC";
  }

  // Loads with the item-count dialogue on the memory console, decks of no
  // answer cards accepted.
  DeckLoad load(const std::string& bytes, int capacity = 502, RepairForm form = RepairForm::kLeftOnScreen) {
    return load_path(write(bytes), capacity, form);
  }
  DeckLoad load_path(const fs::path& path, int capacity = 502, RepairForm form = RepairForm::kLeftOnScreen) {
    const LoadOptions options{.capacity = CardCapacity(capacity), .answer_cards_required = false};
    return load_deck(
               path, options, [&](std::string_view count) { return ask_item_count(console_, form, count); }, deck_)
        .outcome;
  }

  const testing::TestFolder folder_;
  MemoryConsole console_;
  Deck deck_;
};

TEST(DeckLines, LineEndsAndEndOfText) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},                // LF alone; last line without a line end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // an empty line is a card
      {"a\r\nb\r\n\r\n\r\n", {"a", "b"}},  // ... but not at the end, where editors add them
      {"a\rb\r\nc\rd\n", {"a", "b", "c", "d"}},  // every line end ends one line
      {"a\r\nb\r\n\x1a", {"a", "b"}},      // Ctrl-Z ends the text
      {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(deck_lines(c.bytes), c.lines) << c.bytes;
}

TEST(DeckKey, ItemCountFromColumnsFourToSix) {
  struct Case {
    const char* key;
    int last_column;
  } cases[] = {
      {"555025000", 35}, {"555 25000", 35}, {"55525 000", 35}, {"5552 5000", 35},
      {"555120000", 130},  // a count on the card is not capped
      {"555   000", 10},   {"555000000", 10}, {"555ABC000", 10},
      {"5559E9000", 1009},  // no more than three columns can ask for
      {"555-50000", 10},    // a count below one item is none
      {"555-0.000", 10},   {"555-9E900", 10}, {"555 .4000", 10},
      {"55", 10},
  };
  for (const Case& c : cases) EXPECT_EQ(last_column_of_key(c.key), c.last_column) << c.key;
}

TEST_F(DeckFile, LoadsAndPadsCards) {
  ASSERT_EQ(load("555005000 ABCDE\r\n666000000 AAAAA\r\n001001001 AB\r\n\r\n001001003 ABCDEXTRA"),
            DeckLoad::kLoaded);
  EXPECT_EQ(deck_.last_column, 15);
  EXPECT_EQ(deck_.key_line, "555005000 ABCDE");
  ASSERT_EQ(deck_.card_count(), 3);
  EXPECT_EQ(deck_.cards[0], "001001001 AB   ");
  EXPECT_EQ(deck_.cards[1], std::string(15, ' '));
  EXPECT_EQ(deck_.cards[2], "001001003 ABCDEXTRA");  // longer lines stay whole
  EXPECT_EQ(console_.transcript(), "");
}

TEST_F(DeckFile, Outcomes) {
  EXPECT_EQ(load_path(folder_ / "NONE.DOC"), DeckLoad::kNotFound);
  EXPECT_EQ(load(""), DeckLoad::kTooShort);
  EXPECT_EQ(load("555005000 ABCDE\r\n"), DeckLoad::kTooShort);
  EXPECT_EQ(load("555005000 ABCDE\r\n666000000 AAAAA\r\n"), DeckLoad::kLoaded);
  EXPECT_EQ(deck_.card_count(), 0);
  EXPECT_EQ(load("555005000\r\n666000000\r\n1\r\n2\r\n3\r\n", 2), DeckLoad::kTooLarge);
  EXPECT_EQ(load("555005000\r\n666000000\r\n1\r\n2\r\n", 2), DeckLoad::kLoaded);
}

TEST_F(DeckFile, FilesThatCannotBeReadSayWhy) {
  const fs::path folder = folder_ / "FOLDER.DOC";
  fs::create_directory(folder);
  LoadResult result = load_deck(folder, {.capacity = CardCapacity(502)}, {}, deck_);
  EXPECT_EQ(result.outcome, DeckLoad::kUnreadable);
  EXPECT_EQ(result.reason, "Is a directory");

  // A file that may not be opened (mode 000 to anyone but root).
  const fs::path locked = write("555005000\r\n666000000\r\n1\r\n");
  FaultyFileSystem files;
  files.deny_open(locked.filename().string());
  result = load_deck(locked, {.capacity = CardCapacity(502)}, {}, deck_, files);
  EXPECT_EQ(result.outcome, DeckLoad::kUnreadable);
  EXPECT_EQ(result.reason, "Permission denied");
}

TEST_F(DeckFile, EndlessOrHugeFilesStopAsTooLarge) {
  // A device without line ends is no file to read, with the tables' limit
  // and with none.
  for (const CardCapacity capacity : {CardCapacity(502), CardCapacity::unlimited()}) {
    const LoadResult result = load_deck("/dev/zero", {.capacity = capacity}, {}, deck_);
    EXPECT_EQ(result.outcome, DeckLoad::kUnreadable);
    EXPECT_EQ(result.reason, "Not a regular file");
  }
  // A deck with far more empty cards than the tables hold stops at the
  // first card too many.
  EXPECT_EQ(load("555005000\r\n666000000\r\n1\r\n" + std::string(100000, '\n') + "2\r\n", 500),
            DeckLoad::kTooLarge);
  EXPECT_EQ(deck_.card_count(), 500);
}

TEST_F(DeckFile, LinesKeptAsReadAndDecksWithoutAnswerCards) {
  const LoadOptions as_read{.capacity = CardCapacity::unlimited(), .lines_as_read = true};
  ASSERT_EQ(load_deck(write("555005000 AB\r\n666000000\r\n001001001 A  \r\n"), as_read, {}, deck_), DeckLoad::kLoaded);
  EXPECT_EQ(deck_.last_column, 15);
  EXPECT_EQ(deck_.key_line, "555005000 AB");
  EXPECT_EQ(deck_.weight_line, "666000000");
  EXPECT_EQ(deck_.cards, std::vector<std::string>{"001001001 A  "});

  const fs::path no_cards = write("555005000 ABCDE\r\n666000000 AAAAA\r\n");
  EXPECT_EQ(load_deck(no_cards, {.capacity = CardCapacity(502)}, {}, deck_), DeckLoad::kNoAnswerCards);
  EXPECT_EQ(load_deck(no_cards, {.capacity = CardCapacity(502), .answer_cards_required = false}, {}, deck_),
            DeckLoad::kLoaded);
}

TEST_F(DeckFile, OneBlockFormHoldsTheCardsOfTheLineForm) {
  // CR LF, LF and a CR alone; cards short, empty, exact and longer than
  // the last answer column; empty lines at the end, which are no cards.
  const std::string mixed =
      "555005000 ABCDE\r\n666000000 AAAAA\n001001001 AB\r\n\r001001002 ABCDE\n001001003 ABCDEXTRA\r\n12\r\n\r\n\n";
  const struct {
    std::string bytes;
    LoadOptions options;
  } cases[] = {
      {mixed, {.capacity = CardCapacity(502)}},
      {mixed, {.capacity = CardCapacity(502), .lines_as_read = true}},
      {mixed, {.capacity = CardCapacity(4)}},  // one card too many
      {"555005000 ABCDE\r\n666000000 AAAAA\r\n\r\n", {.capacity = CardCapacity(502)}},  // no answer cards
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes + (c.options.lines_as_read ? " as read" : ""));
    const fs::path path = write(c.bytes);
    Deck lines;
    const LoadResult by_lines = load_deck(path, c.options, {}, lines);
    Deck block;
    CardImages images;
    images.append("left from before");
    const LoadResult in_block = load_deck(path, c.options, {}, block, images);
    EXPECT_EQ(in_block.outcome, by_lines.outcome);
    EXPECT_EQ(block.key_line, lines.key_line);
    EXPECT_EQ(block.weight_line, lines.weight_line);
    EXPECT_EQ(block.last_column, lines.last_column);
    EXPECT_TRUE(block.cards.empty());
    EXPECT_EQ(images.views(), std::vector<std::string_view>(lines.cards.begin(), lines.cards.end()));
  }
  // The padded cards as the line form keeps them.
  ASSERT_EQ(load(mixed), DeckLoad::kLoaded);
  EXPECT_EQ(deck_.cards, (std::vector<std::string>{"001001001 AB   ", std::string(15, ' '), "001001002 ABCDE",
                                                    "001001003 ABCDEXTRA", "12             "}));
}

TEST_F(DeckFile, RepairDialogueTakesTheTypedCount) {
  struct Case {
    const char* reply;
    int last_column;
  } cases[] = {{"40", 50}, {"150", 110}, {"letters", 10}, {" 2 5 ", 35}, {"-5", 10}, {"-9E9", 10}};
  for (const Case& c : cases) {
    console_.add_reply(c.reply);
    ASSERT_EQ(load("555   000 ABCDE\r\n666000000 AAAAA\r\n001001001 A\r\n"), DeckLoad::kLoaded);
    EXPECT_EQ(deck_.last_column, c.last_column) << c.reply;
  }
  EXPECT_EQ(console_.replies_left(), 0u);  // one dialogue per load, never asked again
  EXPECT_EQ(console_.bells(), 6);
  EXPECT_NE(console_.transcript().find("Error on Answer Key Card.\n"
                                       "The Total Number of Questions is Missing (columns 4-6).\n"
                                       "Please correct this error or start again.\n"
                                       "Enter Correct Total Number of Questions\n"
                                       "or press <ENTER> key to end program? 40\n"),
            std::string::npos)
      << console_.transcript();
}

// What the key card's columns hold is named, unless they are blank.
TEST_F(DeckFile, RepairDialogueNamesTheCountOnTheKeyCard) {
  const struct {
    const char* key;
    const char* line;
  } cases[] = {
      {"555-50000", "The Total Number of Questions (columns 4-6) is -50, not 1 or more.\n"},
      {"555000000", "The Total Number of Questions (columns 4-6) is 000, not 1 or more.\n"},
      {"555 -1000", "The Total Number of Questions (columns 4-6) is -1, not 1 or more.\n"},
      {"555   000", "The Total Number of Questions is Missing (columns 4-6).\n"},
  };
  for (const auto& c : cases) {
    console_.add_reply("4");
    ASSERT_EQ(load(std::string(c.key) + " ABCDE\r\n666000000 AAAAA\r\n001001001 A\r\n"), DeckLoad::kLoaded);
    EXPECT_EQ(deck_.last_column, 14) << c.key;
    const std::string shown = console_.transcript();
    EXPECT_NE(shown.find("Error on Answer Key Card.\n" + std::string(c.line), shown.rfind("Error on")), std::string::npos)
        << shown;
  }
}

TEST_F(DeckFile, EmptyRepairReplyEndsTheLoad) {
  console_.add_reply("");
  EXPECT_EQ(load("555000000 ABCDE\r\n666000000 AAAAA\r\n"), DeckLoad::kEnded);
}

TEST_F(DeckFile, RepairDialogueCanClearItsBand) {
  console_.locate(5, 1);
  console_.add_reply("5");
  ASSERT_EQ(load("555   000\r\n666\r\n", 500, RepairForm::kClearedBand), DeckLoad::kLoaded);
  EXPECT_EQ(console_.row(), 5);
  for (int row = 5; row <= 13; ++row) EXPECT_EQ(console_.screen().row_text(row), "") << row;
}

TEST(Weights, DigitsTotalAndInformationalItems) {
  const Weights five = build_weights("666000000 ABCDE", 15, "000000000 ");
  EXPECT_EQ(five.text, "000000000 12345");
  EXPECT_EQ(five.total, 15);
  EXPECT_EQ(five.informational, 0);

  const Weights blanks = build_weights("666000000 A BCD E AB", 20, "666000000 ");
  EXPECT_EQ(blanks.text, "666000000 1023405012");
  EXPECT_EQ(blanks.informational, 3);
  EXPECT_EQ(blanks.total, 18);
  EXPECT_EQ(item_weight(blanks, 15), 4);
  EXPECT_EQ(item_weight(blanks, 16), 0);
  EXPECT_EQ(item_weight(blanks, 17), 5);

  // A weight card shorter than the items reads as blanks beyond its end.
  EXPECT_EQ(build_weights("666", 13, "000000000 ").text, "000000000 000");
  // A character outside A to I shifts the later weights; nothing breaks.
  const Weights shifted = build_weights("666000000 JA", 12, "000000000 ");
  EXPECT_EQ(shifted.text, "000000000 101");
  EXPECT_EQ(shifted.total, 1);
}

}  // namespace
}  // namespace tal
