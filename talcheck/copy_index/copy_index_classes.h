// The answer probabilities the copy index works with: every card belongs to
// one class, and all cards of a class share the probabilities of every
// answer. A class is a point of a fine grid of abilities (each card's EAP
// ability snapped to it), so two cards' chance of agreeing depends on their
// two classes alone, and the laws of all class pairs can be worked out once.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/copy_index/copy_index_model.h"

namespace tal::talcheck {

struct ClassModel {
  int classes = 0;
  int items = 0;
  std::vector<double> probabilities;  // [class][item][category]
  std::vector<int> class_of_card;
  std::vector<std::uint8_t> key;  // the key's category of each question
  // dP/dtheta in the layout of the probabilities, and each class's test
  // information; empty when the abilities are known, not estimated.
  std::vector<double> derivatives;
  std::vector<double> information;

  bool estimated() const { return !information.empty(); }

  const double* of(int cls, int item) const {
    return probabilities.data() +
           (static_cast<std::size_t>(cls) * static_cast<std::size_t>(items) + static_cast<std::size_t>(item)) * kCategories;
  }
};

// The grid of abilities: steps of 0.1 over [-4, 4], an error of at most
// 0.05 against an EAP ability whose posterior sd is 0.2 or more. Only the
// grid points that some card takes become classes. With `estimated`, the
// derivatives and information are kept for the correction of the law.
inline constexpr double kGridStep = 0.1;
ClassModel grid_classes(const NominalModel& model, const std::vector<double>& thetas, const std::vector<std::uint8_t>& key,
                        bool estimated = true);

// The chances that two cards of classes g and h give the same right answer
// (both the key's) and the same other answer to each question.
struct AgreementChances {
  std::vector<double> right;
  std::vector<double> other;
};
AgreementChances agreement_chances(const ClassModel& classes, int g, int h);

// The mean absolute difference, over the questions and the answers that
// occur on them, between the deck's answer shares and the model's, among
// the cards that reached each question.
double mean_misfit(const Responses& responses, const ClassModel& classes);

}  // namespace tal::talcheck
