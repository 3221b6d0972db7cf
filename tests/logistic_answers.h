// Answers the nominal response model does not assume, for the copy index's
// honest decks: right or wrong from the three-parameter logistic model,
//   P(right | theta) = c + (1 - c) / (1 + exp(-1.7 a (theta - b))),
// and a wrong answer drawn from the question's fixed popularity of the blank
// and the four distractors, the same for every ability. A school's habits are
// its own popularity table, so two schools can share the right-answer curves
// and still pick different wrong answers.
#pragma once

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tal::testing {

struct LogisticItem {
  double a = 1;  // discrimination
  double b = 0;  // difficulty
  double c = 0;  // guessing floor
  int right = 1;  // the key's mark, 1 .. 5 for A .. E
};

// For each question, the chance of blank, A .. E among the wrong answers
// (0 at the key).
using WrongHabits = std::vector<std::array<double, 6>>;

inline double logistic_right(const LogisticItem& item, double theta) {
  return item.c + (1 - item.c) / (1 + std::exp(-1.7 * item.a * (theta - item.b)));
}

inline std::vector<LogisticItem> logistic_items(int items, std::mt19937_64& random, std::string& key) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<LogisticItem> model(static_cast<std::size_t>(items));
  key.clear();
  for (LogisticItem& item : model) {
    item.right = 1 + static_cast<int>(random() % 5);
    item.a = 0.6 + 1.4 * unit(random);
    item.b = normal(random);
    item.c = 0.1 + 0.15 * unit(random);
    key += static_cast<char>('A' + item.right - 1);
  }
  return model;
}

// Blanks take 2 to 8 per cent of the wrong answers; the distractors share
// the rest by flat Dirichlet weights, so most questions have a favourite.
inline WrongHabits wrong_habits(const std::vector<LogisticItem>& model, std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  WrongHabits habits(model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    std::array<double, 6>& weight = habits[i];
    double sum = 0;
    for (int k = 1; k <= 5; ++k) {
      const auto s = static_cast<std::size_t>(k);
      weight[s] = k == model[i].right ? 0.0 : -std::log(1.0 - unit(random));
      sum += weight[s];
    }
    const double blank = 0.02 + 0.06 * unit(random);
    for (int k = 1; k <= 5; ++k) weight[static_cast<std::size_t>(k)] *= (1 - blank) / sum;
    weight[0] = blank;
  }
  return habits;
}

inline std::string logistic_answers(const std::vector<LogisticItem>& model, const WrongHabits& habits, double theta,
                                    std::mt19937_64& random) {
  static const char kMarks[] = " ABCDE";
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::string answers;
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (unit(random) < logistic_right(model[i], theta)) {
      answers += kMarks[model[i].right];
      continue;
    }
    double u = unit(random);
    int k = 0;
    while (k < 5 && u >= habits[i][static_cast<std::size_t>(k)]) u -= habits[i][static_cast<std::size_t>(k++)];
    if (k == model[i].right) k = 0;  // only by rounding at the top end
    answers += kMarks[k];
  }
  return answers;
}

}  // namespace tal::testing
