// The honest deck shapes of the copy index's calibration: each departs from
// the nominal deck where it should and nowhere else, and planted copiers
// work on all of them.
#include "tests/copy_index_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace tal::testing {
namespace {

TEST(SimulatedDecks, VeryEasyDecksAreAboutNinetyPerCentRight) {
  double right = 0;
  double answers = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    for (int items : {30, 100}) {
      const auto deck = simulated_deck(
          {.kind = SimulationKind::kVeryEasy, .cards = 1000, .items = items, .copy_shares = {}, .seed = seed});
      for (const std::string& card : deck.answers) {
        for (std::size_t i = 0; i < card.size(); ++i) right += card[i] == deck.key[i];
        answers += static_cast<double>(card.size());
      }
    }
  }
  EXPECT_GE(right / answers, 0.88);
  EXPECT_LE(right / answers, 0.92);
}

TEST(SimulatedDecks, SpeededDecksBlankOnlyTheTailsOfTheWeakestStudents) {
  const int cards = 500;
  const int items = 50;
  const int fifth = items / 5;
  SimulationShape shape{.kind = SimulationKind::kNominal, .cards = cards, .items = items, .copy_shares = {}, .seed = 7};
  const auto nominal = simulated_deck(shape);
  shape.kind = SimulationKind::kSpeeded;
  const auto speeded = simulated_deck(shape);
  ASSERT_EQ(speeded.thetas, nominal.thetas);
  std::vector<double> sorted = speeded.thetas;
  std::sort(sorted.begin(), sorted.end());
  const double percentile = sorted[static_cast<std::size_t>(0.4 * cards)];
  int weak = 0;
  std::set<std::size_t> starts;
  for (std::size_t n = 0; n < speeded.answers.size(); ++n) {
    const std::string& mine = speeded.answers[n];
    const std::string& own = nominal.answers[n];
    if (speeded.thetas[n] >= percentile) {
      EXPECT_EQ(mine, own) << "card " << n;
      continue;
    }
    ++weak;
    const std::size_t run = std::max(mine.find_last_not_of(' ') + 1, static_cast<std::size_t>(items - fifth));
    EXPECT_EQ(mine.substr(0, run), own.substr(0, run)) << "card " << n;
    EXPECT_LT(run, mine.size()) << "card " << n;
    starts.insert(run);
  }
  EXPECT_EQ(weak, 2 * cards / 5);
  EXPECT_GE(starts.size(), static_cast<std::size_t>(fifth / 2));  // each student's own start
}

// Pearson's chi-square of the wrong answers (blank and the distractors) of
// two groups of cards, summed over the questions, against its degrees of
// freedom: a wrong answer drawn the same way in both groups leaves it near
// its degrees of freedom.
struct Homogeneity {
  double chi_square = 0;
  int freedom = 0;
  bool holds() const { return chi_square < freedom + 4 * std::sqrt(2.0 * freedom); }
};

Homogeneity wrong_answers_alike(const SimulatedDeck& deck, const std::vector<int>& group) {
  Homogeneity h;
  for (std::size_t i = 0; i < deck.key.size(); ++i) {
    std::array<std::array<double, 6>, 2> count{};
    for (std::size_t n = 0; n < deck.answers.size(); ++n) {
      const char mark = deck.answers[n][i];
      if (group[n] < 0 || mark == deck.key[i]) continue;
      count[static_cast<std::size_t>(group[n])][mark == ' ' ? 0 : static_cast<std::size_t>(mark - 'A' + 1)] += 1;
    }
    std::array<double, 2> rows{};
    for (int g = 0; g < 2; ++g) {
      for (double c : count[static_cast<std::size_t>(g)]) rows[static_cast<std::size_t>(g)] += c;
    }
    if (rows[0] == 0 || rows[1] == 0) continue;  // a group all right tells nothing
    const double total = rows[0] + rows[1];
    int columns = 0;
    for (std::size_t k = 0; k < 6; ++k) {
      const double column = count[0][k] + count[1][k];
      if (column == 0) continue;
      ++columns;
      for (std::size_t g = 0; g < 2; ++g) {
        const double expected = rows[g] * column / total;
        h.chi_square += (count[g][k] - expected) * (count[g][k] - expected) / expected;
      }
    }
    h.freedom += columns - 1;
  }
  return h;
}

enum class Split { kWeakAgainstStrong, kWithinFirstSchool, kSchoolAgainstSchool };

// Each card's group: 0 or 1, or -1 for a card left out.
std::vector<int> groups_of(const SimulatedDeck& deck, Split split) {
  const std::size_t cards = deck.thetas.size();
  const std::size_t first = split == Split::kWithinFirstSchool ? cards / 2 : cards;
  std::vector<int> group(cards, -1);
  if (split == Split::kSchoolAgainstSchool) {
    for (std::size_t n = 0; n < cards; ++n) group[n] = n < cards / 2 ? 0 : 1;
    return group;
  }
  std::vector<double> sorted(deck.thetas.begin(), deck.thetas.begin() + static_cast<std::ptrdiff_t>(first));
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[first / 2];
  for (std::size_t n = 0; n < first; ++n) group[n] = deck.thetas[n] < median ? 0 : 1;
  return group;
}

TEST(SimulatedDecks, WrongAnswersFollowAbilityOnlyWhereTheShapeSaysSo) {
  struct Case {
    SimulationKind kind;
    Split split;
    bool alike;
  };
  const Case cases[] = {
      {SimulationKind::kThreePl, Split::kWeakAgainstStrong, true},
      {SimulationKind::kTwoSchools, Split::kWithinFirstSchool, true},
      {SimulationKind::kTwoSchools, Split::kSchoolAgainstSchool, false},
      {SimulationKind::kNominal, Split::kWeakAgainstStrong, false},  // the test can tell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kind_name(c.kind)) + " split " + std::to_string(static_cast<int>(c.split)));
    const auto deck = simulated_deck({.kind = c.kind, .cards = 4000, .items = 40, .copy_shares = {}, .seed = 3});
    const Homogeneity h = wrong_answers_alike(deck, groups_of(deck, c.split));
    EXPECT_EQ(h.holds(), c.alike) << "chi-square " << h.chi_square << " on " << h.freedom;
  }
}

TEST(SimulatedDecks, CopiersTakeTheirShareOfTheSourceOnEveryShape) {
  for (SimulationKind kind : kSimulationKinds) {
    SCOPED_TRACE(kind_name(kind));
    const SimulationShape honest_shape{.kind = kind, .cards = 200, .items = 60, .copy_shares = {}, .seed = 5};
    SimulationShape copied_shape = honest_shape;
    copied_shape.copy_shares = {0.5, 0.7};
    const auto honest = simulated_deck(honest_shape);
    const auto copied = simulated_deck(copied_shape);
    EXPECT_EQ(honest.truth.empty(), !nominal_truth(kind));
    ASSERT_EQ(copied.answers.size(), 200u);
    ASSERT_EQ(copied.copies.size(), 2u);
    for (std::size_t n = 0; n < copied.answers.size(); ++n) {
      ASSERT_EQ(copied.answers[n].size(), 60u);
      EXPECT_EQ(copied.answers[n].find_first_not_of(" ABCDE"), std::string::npos);
      if (n != 1 && n != 3) {
        EXPECT_EQ(copied.answers[n], honest.answers[n]) << "card " << n;
      }
    }
    for (const PlantedCopy& copy : copied.copies) {
      const std::string& source = copied.answers[static_cast<std::size_t>(copy.source)];
      const std::string& copier = copied.answers[static_cast<std::size_t>(copy.copier)];
      const std::string& own = honest.answers[static_cast<std::size_t>(copy.copier)];
      int alike = 0;
      for (std::size_t i = 0; i < copier.size(); ++i) {
        alike += copier[i] == source[i];
        if (copier[i] != own[i]) {
          EXPECT_EQ(copier[i], source[i]) << "question " << i;
        }
      }
      EXPECT_GE(alike, std::lround(copy.share * 60));
    }
  }
}

}  // namespace
}  // namespace tal::testing
