// Decks with known truth for the copy index's tests and calibration: honest
// students answering on their own, and planted copiers who take an exact
// share of a source card's answers.
//
// The nominal deck draws abilities from N(0, 1), item parameters with the
// key as the steepest answer, and answers from the nominal response model.
// The other shapes are honest decks the fitted model does not assume, or
// assumes only at its edges:
//   three_pl     right or wrong from the three-parameter logistic model, a
//                wrong answer by the question's fixed popularity of the blank
//                and the distractors (logistic_answers.h);
//   two_schools  the same curves of the right answer for two schools, the
//                first half of the cards from one of ability N(-1, 0.7), the
//                second half from one of N(+1, 0.7), each school with its own
//                popularity of the wrong answers;
//   speeded      the nominal deck, but every student below the deck's 40th
//                percentile of ability leaves the questions blank from a start
//                of their own in the last fifth of the test to its end;
//   very_easy    the nominal deck with every student's ability raised by 2.4,
//                about 90% of the answers right; the truth carries the rise in
//                its intercepts, so the abilities stay on the N(0, 1) scale.
// Only the nominal family (nominal, speeded, very_easy) has a nominal truth.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "talcheck/copy_index/copy_index_model.h"
#include "tests/logistic_answers.h"

namespace tal::testing {

enum class SimulationKind { kNominal, kThreePl, kTwoSchools, kSpeeded, kVeryEasy };

inline constexpr SimulationKind kSimulationKinds[] = {SimulationKind::kNominal, SimulationKind::kThreePl,
                                                       SimulationKind::kTwoSchools, SimulationKind::kSpeeded,
                                                       SimulationKind::kVeryEasy};

inline std::string_view kind_name(SimulationKind kind) {
  switch (kind) {
    case SimulationKind::kThreePl: return "three_pl";
    case SimulationKind::kTwoSchools: return "two_schools";
    case SimulationKind::kSpeeded: return "speeded";
    case SimulationKind::kVeryEasy: return "very_easy";
    case SimulationKind::kNominal: break;
  }
  return "nominal";
}

inline std::optional<SimulationKind> kind_named(std::string_view name) {
  for (SimulationKind kind : kSimulationKinds) {
    if (kind_name(kind) == name) return kind;
  }
  return std::nullopt;
}

// Whether the deck's truth is a nominal model with the cards' abilities.
inline bool nominal_truth(SimulationKind kind) {
  return kind == SimulationKind::kNominal || kind == SimulationKind::kSpeeded || kind == SimulationKind::kVeryEasy;
}

// The very easy deck's rise of ability, for about 90% right answers (0.90
// on average over decks of 30 and 100 questions, 0.88 to 0.92 for most).
inline constexpr double kVeryEasyRise = 2.4;

struct SimulationShape {
  SimulationKind kind = SimulationKind::kNominal;
  int cards = 1500;
  int items = 80;
  std::vector<double> copy_shares;  // one planted pair for each share
  unsigned seed = 1;
};

struct PlantedCopy {
  int source = 0;  // cards, 0-based
  int copier = 0;
  double share = 0;
};

struct SimulatedDeck {
  talcheck::NominalModel truth;      // empty when the truth is not nominal
  std::vector<double> thetas;        // each card's ability, on the truth's scale
  std::string key;                   // the right answers, one per question
  std::vector<std::string> answers;  // each card's answers
  std::vector<PlantedCopy> copies;
};

inline talcheck::NominalModel simulated_items(int items, std::mt19937_64& random, std::string& key) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  talcheck::NominalModel model(static_cast<std::size_t>(items));
  key.clear();
  for (talcheck::NominalItem& item : model) {
    const int right = 1 + static_cast<int>(random() % 5);
    key += static_cast<char>('A' + right - 1);
    for (int k = 0; k <= 5; ++k) {
      const auto s = static_cast<std::size_t>(k);
      item.used[s] = true;
      if (k == 0) {  // blank: rare, and left more by weak students
        item.slope[s] = -1.2 + 0.8 * unit(random);
        item.intercept[s] = -2.5 + 1.5 * unit(random);
      } else if (k == right) {
        item.slope[s] = 1.0 + 1.2 * unit(random);
        item.intercept[s] = 0.8 + 0.7 * normal(random);
      } else {
        item.slope[s] = -0.9 + 1.2 * unit(random);
        item.intercept[s] = 0.6 * normal(random);
      }
    }
  }
  return model;
}

inline std::string simulated_answers(const talcheck::NominalModel& model, double theta, std::mt19937_64& random) {
  static const char kMarks[] = " ABCDE";
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::string answers;
  for (const talcheck::NominalItem& item : model) {
    double p[talcheck::kCategories];
    talcheck::category_probabilities(item, theta, p);
    double u = unit(random);
    int k = 0;
    while (k < 5 && u >= p[k]) u -= p[k++];
    answers += kMarks[k];
  }
  return answers;
}

// The model of a student whose ability is `rise` higher, at the same theta:
// a_k (theta + rise) + c_k = a_k theta + (c_k + a_k rise).
inline void raise_abilities(talcheck::NominalModel& model, double rise) {
  for (talcheck::NominalItem& item : model) {
    for (int k = 0; k < talcheck::kCategories; ++k) {
      const auto s = static_cast<std::size_t>(k);
      item.intercept[s] += item.slope[s] * rise;
    }
  }
}

// The weakest 40% of the deck give up somewhere in the last fifth of the
// test, each at a question of their own, and leave the rest blank.
inline void leave_trailing_blanks(SimulatedDeck& deck, std::mt19937_64& random) {
  if (deck.answers.empty() || deck.key.empty()) return;
  std::vector<double> sorted = deck.thetas;
  const auto weak = static_cast<std::size_t>(0.4 * static_cast<double>(sorted.size()));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(weak), sorted.end());
  const double percentile = sorted[weak];
  const int items = static_cast<int>(deck.key.size());
  const int fifth = std::max(1, items / 5);
  std::uniform_int_distribution<int> start(items - fifth, items - 1);
  for (std::size_t n = 0; n < deck.answers.size(); ++n) {
    if (deck.thetas[n] >= percentile) continue;
    const auto first = static_cast<std::size_t>(start(random));
    std::fill(deck.answers[n].begin() + static_cast<std::ptrdiff_t>(first), deck.answers[n].end(), ' ');
  }
}

inline SimulatedDeck nominal_family_deck(const SimulationShape& shape, std::mt19937_64& random) {
  std::normal_distribution<double> normal(0.0, 1.0);
  SimulatedDeck deck;
  deck.truth = simulated_items(shape.items, random, deck.key);
  if (shape.kind == SimulationKind::kVeryEasy) raise_abilities(deck.truth, kVeryEasyRise);
  for (int n = 0; n < shape.cards; ++n) {
    deck.thetas.push_back(normal(random));
    deck.answers.push_back(simulated_answers(deck.truth, deck.thetas.back(), random));
  }
  if (shape.kind == SimulationKind::kSpeeded) leave_trailing_blanks(deck, random);
  return deck;
}

inline SimulatedDeck three_pl_deck(const SimulationShape& shape, std::mt19937_64& random) {
  std::normal_distribution<double> normal(0.0, 1.0);
  SimulatedDeck deck;
  const std::vector<LogisticItem> items = logistic_items(shape.items, random, deck.key);
  const WrongHabits habits = wrong_habits(items, random);
  for (int n = 0; n < shape.cards; ++n) {
    deck.thetas.push_back(normal(random));
    deck.answers.push_back(logistic_answers(items, habits, deck.thetas.back(), random));
  }
  return deck;
}

// The first half of the cards from the weaker school, the rest from the
// stronger.
inline SimulatedDeck two_schools_deck(const SimulationShape& shape, std::mt19937_64& random) {
  SimulatedDeck deck;
  const std::vector<LogisticItem> items = logistic_items(shape.items, random, deck.key);
  const WrongHabits habits[2] = {wrong_habits(items, random), wrong_habits(items, random)};
  std::normal_distribution<double> ability[2] = {std::normal_distribution<double>(-1.0, 0.7),
                                                 std::normal_distribution<double>(1.0, 0.7)};
  for (int n = 0; n < shape.cards; ++n) {
    const int school = n < shape.cards / 2 ? 0 : 1;
    deck.thetas.push_back(ability[school](random));
    deck.answers.push_back(logistic_answers(items, habits[school], deck.thetas.back(), random));
  }
  return deck;
}

inline SimulatedDeck honest_deck(const SimulationShape& shape, std::mt19937_64& random) {
  switch (shape.kind) {
    case SimulationKind::kThreePl: return three_pl_deck(shape, random);
    case SimulationKind::kTwoSchools: return two_schools_deck(shape, random);
    default: return nominal_family_deck(shape, random);
  }
}

// Copier 2c + 1 copies source 2c: an exact share of the questions, drawn at
// random, the rest as the copier answered on their own. The copier takes the
// source's marks as they stand, blanks too.
inline void plant_copies(const SimulationShape& shape, std::mt19937_64& random, SimulatedDeck& deck) {
  for (std::size_t c = 0; c < shape.copy_shares.size(); ++c) {
    const int source = static_cast<int>(2 * c);
    const int copier = source + 1;
    std::vector<int> items(static_cast<std::size_t>(shape.items));
    std::iota(items.begin(), items.end(), 0);
    std::shuffle(items.begin(), items.end(), random);
    const int taken = static_cast<int>(std::lround(shape.copy_shares[c] * shape.items));
    for (int t = 0; t < taken; ++t) {
      const auto i = static_cast<std::size_t>(items[static_cast<std::size_t>(t)]);
      deck.answers[static_cast<std::size_t>(copier)][i] = deck.answers[static_cast<std::size_t>(source)][i];
    }
    deck.copies.push_back({source, copier, shape.copy_shares[c]});
  }
}

// The honest answers come first and the copies after, so the same seed gives
// the same honest cards with or without copiers.
inline SimulatedDeck simulated_deck(const SimulationShape& shape) {
  std::mt19937_64 random(shape.seed);
  SimulatedDeck deck = honest_deck(shape, random);
  plant_copies(shape, random, deck);
  return deck;
}

}  // namespace tal::testing
