// Decks drawn from the nominal response model with known truth, for the
// copy index's tests: abilities from N(0, 1), item parameters with the key
// as the steepest answer, answers drawn from the model, and planted copiers
// who take an exact share of a source card's answers.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "talcheck/copy_index/copy_index_model.h"

namespace tal::testing {

struct SimulationShape {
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
  talcheck::NominalModel truth;
  std::vector<double> thetas;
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

inline SimulatedDeck simulated_deck(const SimulationShape& shape) {
  std::mt19937_64 random(shape.seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  SimulatedDeck deck;
  deck.truth = simulated_items(shape.items, random, deck.key);
  for (int n = 0; n < shape.cards; ++n) {
    deck.thetas.push_back(normal(random));
    deck.answers.push_back(simulated_answers(deck.truth, deck.thetas.back(), random));
  }
  // Copier 2c + 1 copies source 2c: an exact share of the questions, drawn
  // at random, the rest answered on the copier's own.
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
  return deck;
}

}  // namespace tal::testing
