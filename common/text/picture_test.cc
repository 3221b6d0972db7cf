/*
 * Checks the line formatter by comparing whole printed strings, blanks included, with the expected
 * text. The early tests gather small cases into lists that one helper compares, each list covering
 * one concern: rounding, signs and overflow, text fields, or the pairing of values with fields.
 * The later tests format complete report lines and also pin some line lengths, because a shifted
 * column is as much a failure as a wrong digit. Most cases go through picture; the few that call
 * picture_in_columns check how blanks absorb a number too wide for its field.
 */
#include "common/text/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/text/numeric.h"

namespace tal {
namespace {

// A formatted print and what it must give.
struct Case {
  const char* what;
  // Already formatted when the case list is built, so every picture call of a list has run before
  // the first comparison.
  std::string got;
  std::string expected;
};

// All rows are compared by the same statement, so a failure reports the same source line for each
// of them and the label is what tells them apart. EXPECT_EQ does not stop the loop, so one run
// shows every failing row.
void expect_all(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// Backslashes are doubled by C++ escaping: the template written with two backslashes around one
// blank is three characters long and makes a field three wide.
TEST(PictureEdgeCases, FieldsAndTemplatesAsDocumented) {
  // Width is judged after rounding. 999.96 in ###.# keeps the digits 9999, the next digit 6
  // carries them to 10000, and the whole part 1000 no longer fits three positions, hence the
  // percent sign.
  expect_all({
      {"too wide for ##", picture("##", {100}), "%100"},
      {"100.04 fits ###.#", picture("###.#", {100.04}), "100.0"},
      {"999.96 rounds past ###.#", picture("###.#", {999.96}), "%1000.0"},
      {"1000 in ###", picture("###", {1000}), "%1000"},
      {"0.4 in ###", picture("###", {0.4}), "  0"},
      {"0.5 in ###.##", picture("###.##", {0.5}), "  0.50"},
      {"0.25 in .##", picture(".##", {0.25}), ".25"},
      {"12.5 in ###", picture("###", {12.5}), " 13"},
      {"71.25 in ###.#", picture("###.#", {71.25}), " 71.3"},
      {"cut to 3", picture("\\ \\", {"ABCDE"}), "ABC"},
      {"filled to 5", picture("\\   \\", {"72.5"}), "72.5 "},
      {"! with empty text", picture("!", {""}), " "},
      {"histogram row", picture("###    ### \\\\", {3, 72, ":"}), "  3     72 : "},
      {"trailing literals after the last value",
       picture("###  ###  ###  ###  ###.#  ", {7, 3, 2, 15, single(72.5)}),
       "  7    3    2   15   72.5  "},
  });
}

// The same literal can print differently by type. The double 2.675 is stored slightly below the
// half, so its third decimal is 4 and it gives 2.67; the float first becomes the text 2.675, whose
// third decimal is 5, and gives 2.68.
TEST(PictureNumbers, RoundingOfSinglesAndOfExactValues) {
  expect_all({
      // A double is rounded from its exact binary value ...
      {"double 2.675 is below the half", picture("#.##", {2.675}), "2.67"},
      {"double 1.005 is below the half", picture("#.##", {1.005}), "1.00"},
      {"double 0.125 is an exact half", picture(".##", {0.125}), ".13"},
      // ... a single from its 7 significant digits.
      {"single 2.675", picture("#.##", {2.675f}), "2.68"},
      {"single 1.005", picture("#.##", {1.005f}), "1.01"},
      {"single 72.45", picture("###.#", {72.45f}), " 72.5"},
      {"single 71.25", picture("###.#", {71.25f}), " 71.3"},
      {"single 72.4", picture("###.#", {72.4f}), " 72.4"},
      {"single 1.875", picture("###.##", {1.875f}), "  1.88"},
      {"single 70.59", picture("###", {70.59f}), " 71"},
      {"long", picture("#######", {123456L}), " 123456"},
      {"carry into a new digit", picture("##.#", {9.96}), "10.0"},
  });
}

// A single is rounded twice, to seven digits and then to the field. 1234568.5 separates the two
// rules for halves: it must give 1234569, where rounding to even would give 1234568. With seven
// decimals the field is filled up with zeros after 52.82813, not with further digits of the stored
// value.
TEST(PictureNumbers, SinglesHalfWayAtTheEighthDigitGoAwayFromZero) {
  // 3381/64 = 52.828125 exactly: its 7 digits are 52.82813, not 52.82812.
  expect_all({
      {"five decimals", picture("##.#####", {3381.0f / 64}), "52.82813"},
      {"negative", picture("###.#####", {-3381.0f / 64}), "-52.82813"},
      {"seven decimals", picture("##.#######", {3381.0f / 64}), "52.8281300"},
      {"then to four decimals", picture("##.####", {3381.0f / 64}), "52.8281"},
      {"then to the integer", picture("#######", {1234568.5f}), "1234569"},
      {"just below the half", picture("##.#####", {std::nextafter(3381.0f / 64, 0.0f)}), "52.82812"},
  });
}

// The minus takes one of the positions before the point, so -99 just fills ### and -100 overflows
// it. The sign is dropped when all kept digits are zero, as for -0.4 in ###. A field that starts
// with its point has no position for a sign or a lone 0, so -0.25 in .## is marked as too wide.
TEST(PictureNumbers, SignsZerosAndOverflow) {
  // In columns, %1000 in ## runs three past its field. The two literal blanks give back one, since
  // one must stay after a printed character; the leading blank of the 5 gives back another, and
  // the line ends one column too long.
  expect_all({
      {"minus before the first digit", picture("###", {-5}), " -5"},
      {"minus fills the field", picture("###", {-99}), "-99"},
      {"minus counts for overflow", picture("###", {-100}), "%-100"},
      {"negative half away from zero", picture("###.#", {-12.25}), "-12.3"},
      {"negative below one", picture("###.##", {-0.5}), " -0.50"},
      {"rounds to zero: no minus", picture("###", {-0.4}), "  0"},
      {"rounds to zero with decimals", picture("#.##", {-0.001}), "0.00"},
      {"negative zero", picture("##", {-0.0}), " 0"},
      {"-0.5 rounds away to -1", picture("###", {-0.5}), " -1"},
      {"point field, zero", picture(".##", {0.0}), ".00"},
      {"point field, whole part overflows", picture(".##", {1.5}), "%1.50"},
      {"point field, negative overflows", picture(".##", {-0.25}), "%-.25"},
      {"field ending with the point", picture("###.", {5}), "  5."},
      {"overflow shifts the rest", picture("##  ##", {100, 5}), "%100   5"},
      {"in columns: blanks give the room back", picture_in_columns("##   ##", {100, 5}), "%100  5"},
      {"in columns: one blank stays", picture_in_columns("##  ##", {1000, 5}), "%1000 5"},
      {"in columns: a number's blanks give room", picture_in_columns("## ###", {100, 5}), "%100 5"},
      {"in columns: text filling gives room", picture_in_columns("##\\  \\##", {100, "A", 7}), "%100A  7"},
      {"in columns: nothing too wide", picture_in_columns("###    ### \\\\", {12, 72, ":"}), " 12     72 : "},
      {"100 percent in ##.#", picture("##.#", {single(100.0)}), "%100.0"},
      {"infinity", picture("###", {std::numeric_limits<double>::infinity()}), "%INF"},
      {"minus infinity", picture("###", {-std::numeric_limits<double>::infinity()}), "%-INF"},
      {"not a number", picture("###", {std::numeric_limits<double>::quiet_NaN()}), "%NAN"},
      {"not a number keeps the field's width", picture("#####.#", {std::numeric_limits<float>::quiet_NaN()}),
       "   %NAN"},
      {"infinity keeps the columns after it", picture("######  ##", {std::numeric_limits<double>::infinity(), 5}),
       "  %INF   5"},
      {"huge double", picture("#", {0x1p1000}).substr(0, 12), "%10715086071"},
      {"many decimals", picture("#." + std::string(30, '#'), {0.1}),
       "0.100000000000000005551115123126"},
  });
}

// A backslash opens a field when nothing but blanks stand between it and another backslash, and a
// point when a # follows it directly; otherwise both print as they are.
TEST(PictureTexts, FieldsAndLiteralBackslashes) {
  expect_all({
      {"! takes the first character", picture("!", {"ABC"}), "A"},
      {"\\\\ is two wide", picture("\\\\", {"ABC"}), "AB"},
      {"nine wide", picture("\\       \\", {"AVERAGE ="}), "AVERAGE ="},
      {"empty text fills", picture("\\ \\", {""}), "   "},
      {"backslash without a closing one", picture("\\ ##", {5}), "\\  5"},
      {"backslash before a letter", picture("\\ab!", {"X"}), "\\abX"},
      {"point that starts no field", picture("AVG. ##", {5}), "AVG.  5"},
      {"other characters are literals", picture("+-*$:^ ##", {5}), "+-*$:^  5"},
  });
}

// The search for the next field wraps round the template, printing the literals it passes. A
// template without fields would give that search nothing to find, so it takes a separate path that
// ignores the values; the HELLO and empty template cases cover it.
TEST(PictureTemplates, MatchingValuesToFields) {
  expect_all({
      {"one value stops before the next field", picture("A ### B ### C", {1}), "A   1 B "},
      {"all values", picture("A ### B ### C", {1, 2}), "A   1 B   2 C"},
      {"no values: literals up to the first field", picture("AB ###", {}), "AB "},
      {"more values than fields start again", picture("## ,", {1, 2, 3}), " 1 , 2 , 3 ,"},
      {"restart prints the leading literals", picture("<##>", {1, 2}), "< 1>< 2>"},
      {"no fields: literals once", picture("HELLO", {1, "x"}), "HELLO"},
      {"empty template", picture("", {1}), ""},
      {"text into a number field prints 0", picture("###", {"12"}), "  0"},
      {"number into a text field prints blanks", picture("\\ \\", {5}), "   "},
      {"number into ! prints a blank", picture("!", {3.0}), " "},
  });
}

TEST(PictureTemplates, ReportLines) {
  const std::string ranking =
      picture("###   ###  ###  ###  ###   ###      ###       ###.#      \\ \\      !",
              {1, 7, 3, 2, 15, single(85.3), single(83.33), single(72.5), "101", "1"});
  // The expected line is joined piece by piece so that each value and gap can be matched to the
  // template. The first piece must be a std::string, because two string literals cannot be added.
  EXPECT_EQ(ranking, std::string("  1") + "   " + "  7" + "  " + "  3" + "  " + "  2" + "  " +
                         " 15" + "   " + " 85" + "      " + " 83" + "       " + " 72.5" +
                         "      " + "101" + "      " + "1");
  EXPECT_EQ(ranking.size(), 67u);

  const char* school_template = " \\ \\   ##   ###.#    ##.#   ###.#   ##.#   ###.#   ##.#   !";
  const std::string school = picture(school_template, {"101", 12, 45.25f, 5.5f, 83.333f, 12.04f,
                                                       72.45f, 9.96f, "1"});
  EXPECT_EQ(school, std::string(" ") + "101" + "   " + "12" + "   " + " 45.3" + "    " + " 5.5" +
                        "   " + " 83.3" + "   " + "12.0" + "   " + " 72.5" + "   " + "10.0" +
                        "   " + "1");
  EXPECT_EQ(school.size(), 59u);
  // A school of 100 students overflows N and shifts the rest two columns
  // (the school table itself keeps its columns: common/school_table.cc).
  const std::string big = picture(school_template, {"101", 100, 1, 1, 1, 1, 1, 1, "1"});
  // The 59 columns of the normal line plus two: 100 prints as %100, four characters in a field of
  // two.
  EXPECT_EQ(big.size(), 61u);
  EXPECT_EQ(big.substr(0, 12), " 101   %100 ");

  const std::string school_winners =
      picture("  ###   \\   \\  \\   \\  \\   \\   ###.#    \\ \\  \\ \\  \\ \\",
              {101, "80.5", "72.0", "", single(76.25), "007", "012", ""});
  // An empty text still fills its field with blanks, so the last three-wide field and the two
  // literal blanks before it leave five blanks at the end.
  EXPECT_EQ(school_winners, "  101   80.5   72.0            76.3    007  012     ");
  EXPECT_EQ(school_winners.size(), 52u);

  const std::string similarity = picture(
      "\\       \\  \\       \\  ###  ###  ###    ###    ###    ###    ###    ###    ###",
      {"101001007", "101001008", 1, 2, 10, 5, 40, 50, 48, single(80.5), single(79.4)});
  // 80.5 prints as 81, the half going away from zero, while 79.4 goes down to 79.
  EXPECT_EQ(similarity,
            "101001007  101001008    1    2   10      5     40     50     48     81     79");
  EXPECT_EQ(similarity.size(), 77u);
}

TEST(PictureTemplates, ItemAnalysisLines) {
  const std::string first =
      picture("###.    ###    ###    ###*   ###    ###    ### ", {5, 3, 2, 12, 1, 1, 1}) +
      picture("    ###   ###   ###   ", {single(85.0), single(70.59), single(60.0)});
  EXPECT_EQ(first, "  5.      3      2     12*     1      1      1      85    71    60   ");

  // Six groups of three fields stand side by side without literals, so each group takes three
  // values: a number, the slash for the one-character field and a text padded to three columns.
  const std::string second =
      picture("      ###!\\ \\###!\\ \\###!\\ \\###!\\ \\###!\\ \\###!\\ \\",
              {0, "/", "3", 1, "/", "1", 8, "/", "4", 0, "/", "1", 1, "/", "0", 0, "/", "1"}) +
      picture("   ###  ##.#   ###", {single(62.3), single(4.0), single(67.5)}) + "    " +
      picture(" !.##", {" ", single(0.2)});
  EXPECT_EQ(second, "        0/3    1/1    8/4    0/1    1/0    0/1      62   4.0    68      .20");
  // The sign is passed as a text of its own in the one-character field, because a negative number
  // in .## would print a percent sign.
  EXPECT_EQ(picture(" !.##", {"-", single(0.05)}), " -.05");
  EXPECT_EQ(picture(" !.##", {" ", single(0.0)}), "  .00");
}

// STANDARD DEVIATION = is 20 characters and fills its field exactly; a longer label would be cut
// without any mark, unlike a number too wide for its field.
TEST(PictureTemplates, HistogramAndSummaryLines) {
  expect_all({
      {"gap row", picture("  \\\\   ### \\\\", {"0", 7, ":"}), "  0      7 : "},
      {"average", picture("\\       \\            ###.##", {"AVERAGE =", single(65.25)}),
       "AVERAGE =             65.25"},
      {"deviation", picture("\\                  \\ ###.##", {"STANDARD DEVIATION =", 12.345f}),
       "STANDARD DEVIATION =  12.35"},
      {"progress", picture("###.#!", {single(45.5), "%"}), " 45.5%"},
      {"audit number", picture("### ", {7}), "  7 "},
  });
}

}  // namespace
}  // namespace tal
