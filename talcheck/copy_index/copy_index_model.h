// The answer model behind the copy index: how likely each answer of each
// question is for a student of a given ability, fitted from the deck itself.
//
// The nominal response model (Bock 1972): on question i the answer category
// k (blank, A to E, any other character) has the probability
//   P_ik(theta) = exp(a_ik theta + c_ik) / sum_h exp(a_ih theta + c_ih),
// fitted by marginal maximum likelihood with the EM algorithm of Bock and
// Aitkin (1981) over a fixed quadrature of theta ~ N(0, 1). Each question's
// first category that occurs on the deck is the reference (a = c = 0); a
// category that never occurs on a question has probability 0 there. Light
// normal priors on the slopes and intercepts keep rare answers finite. Each
// card's ability is then its expected a posteriori (EAP) value.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "talcheck/cards/card_list.h"
#include "talcheck/copy_index/copy_index_threads.h"

namespace tal::talcheck {

// Blank 0, A to E 1 to 5, every other character (reader codes, digits) 6.
inline constexpr int kCategories = 7;
int answer_category(char mark);

// Every card's answer category on every question.
struct Responses {
  int cards = 0;
  int items = 0;
  std::vector<std::uint8_t> codes;  // card n (0-based), question i: codes[n * items + i]
  std::vector<std::uint8_t> key;    // the key's category of each question
  // The questions each card reached: up to its last answer that is not a
  // blank. A run of blanks to the last question is not reached (a student
  // who ran out of time), not a run of answers.
  std::vector<int> reached;

  std::uint8_t at(int card, int item) const {
    return codes[static_cast<std::size_t>(card) * static_cast<std::size_t>(items) + static_cast<std::size_t>(item)];
  }
};

// The cards' answers to questions 1 .. item count, and the key's.
Responses responses_of(const CardList& cards);
// The same from bare answer strings (question i at position i).
Responses responses_of(const std::vector<std::string>& answers, std::string_view key_answers);

struct NominalItem {
  std::array<double, kCategories> slope{};
  std::array<double, kCategories> intercept{};
  std::array<bool, kCategories> used{};
};
using NominalModel = std::vector<NominalItem>;

// P_ik(theta) for every category k into out[0 .. kCategories - 1].
void category_probabilities(const NominalItem& item, double theta, double* out);

struct FitOptions {
  int quadrature_points = 0;   // on [-4, 4]; 0: 21 below 1,000 fit cards, else 31
  int max_iterations = 500;
  double tolerance = 1e-2;     // largest change of a parameter in one cycle
  int max_fit_cards = 3000;    // the item parameters come from about these
  double slope_sd = 1.5;
  double intercept_sd = 4.0;
  SliceWorkers workers{};      // every usable core
};

struct NominalFit {
  NominalModel model;
  int iterations = 0;
  bool converged = false;
  double log_likelihood = 0;  // marginal, over the cards of the fit
  int fit_cards = 0;
};

NominalFit fit_nominal(const Responses& responses, const FitOptions& options);

// Whether any card gave category k to question i among the questions it
// reached: [i * kCategories + k].
std::vector<bool> deck_categories(const Responses& responses);

// The quadrature points a fit of that many cards uses.
int quadrature_points(const FitOptions& options, int fit_cards);

// Every card's EAP ability under the model, from the questions it reached.
std::vector<double> eap_thetas(const NominalModel& model, const Responses& responses, SliceWorkers workers = {});

}  // namespace tal::talcheck
