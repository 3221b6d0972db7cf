// The answer probabilities the copy index works with: every card belongs to
// one class, and all cards of a class share the probabilities of every
// answer. Under the nominal response model a class is a point of a fine
// grid of abilities (each card's EAP ability snapped to it); under the
// fallback for small decks it is a group of cards of like number right.
// So two cards' chance of agreeing depends on their two classes alone, and
// the match laws of all class pairs can be worked out once.
#pragma once

#include <vector>

#include "talcheck/copy_index/copy_index_model.h"

namespace tal::talcheck {

struct ClassModel {
  int classes = 0;
  int items = 0;
  std::vector<double> probabilities;  // [class][item][category]
  std::vector<int> class_of_card;
  // For classes that are abilities: dP/dtheta in the layout of the
  // probabilities, and each class's test information. Empty otherwise.
  std::vector<double> derivatives;
  std::vector<double> information;

  bool has_abilities() const { return !information.empty(); }

  const double* of(int cls, int item) const {
    return probabilities.data() +
           (static_cast<std::size_t>(cls) * static_cast<std::size_t>(items) + static_cast<std::size_t>(item)) * kCategories;
  }
};

// The grid of abilities: steps of 0.05 over [-4, 4]. Only the grid points
// that some card takes become classes.
inline constexpr double kGridStep = 0.05;
ClassModel grid_classes(const NominalModel& model, const std::vector<double>& thetas);

// Cards grouped by number right (ties kept together, `groups` groups of
// about equal size); each group's answer shares, smoothed towards the whole
// deck's shares with the weight of two cards.
ClassModel score_group_classes(const Responses& responses, int groups);

// The chance p_i that two cards of classes g and h give the same answer to
// each question: sum over k of P_ik(g) P_ik(h).
std::vector<double> agreement_chances(const ClassModel& classes, int g, int h);

// For classes that are abilities, the variance of the number of identical
// answers that the estimation of the two abilities takes away, to first
// order: (dE/dtheta_g)^2 / (I(theta_g) + 1) + the same for h, with E the
// expected number and I + 1 the EAP ability's precision; 0 for other
// classes.
double ability_variance_loss(const ClassModel& classes, int g, int h);

// The mean absolute difference, over the questions and the answers that
// occur on them, between the deck's answer shares and the model's.
double mean_misfit(const Responses& responses, const ClassModel& classes);

// The log-likelihood of all cards' answers given their classes.
double class_log_likelihood(const Responses& responses, const ClassModel& classes);

}  // namespace tal::talcheck
