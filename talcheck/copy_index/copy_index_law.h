// The law of a pair's weighted score, as the copy index tests it.
//
// Identical wrong answers (blanks among them) are far stronger evidence of
// copying than identical right ones: two honest students often agree on
// the key, seldom on the same wrong answer. So a pair is scored
//   S = R + w W,
// R its identical right answers, W its other identical answers, with the
// weight w of its two classes: the ratio of the mean log-likelihood ratio
// of an identical other answer to that of an identical right one, if the
// copier took half the questions (an identical answer of chance P weighs
// log(1/2 + 1/(2P)) against independence, by Neyman and Pearson), so that
// the two counts of the bivariate law of Maynes (2014) are joined into the
// one score that the likelihood ratio orders them by. w is held in half
// steps from 1 to 6, so that the law of S is worked out exactly on a
// lattice, by dynamic programming over the questions.
//
// Each card's ability is estimated from the very answers S counts, and
// given both estimates S varies less than its plain law says: an estimate
// fixes, to first order, the card's weighted number of answers of each
// kind. The variance lost is (dE/dtheta_a)^2 / (I(theta_a) + 1) + the same
// for b, E the expected S and I + 1 an EAP ability's precision (test
// information plus the prior's), as for any statistic with an estimated
// person parameter (Snijders 2001). The first-order account overstates the
// loss where S runs against its ceiling (two strong students on an easy
// test), so it fades out as the expected share of identical answers
// nears one, and at most half the variance goes. The p value is the mid-p
// tail P(S > s) + P(S = s) / 2 (Lancaster 1961), its normal deviate widened
// by the ratio of the plain to the narrowed sd where it is below one half,
// then read against the deck's own null (copy_index_null.h).
#pragma once

#include <vector>

#include "talcheck/copy_index/copy_index_classes.h"

namespace tal::talcheck {

// The standard normal upper tail P(Z >= z), and its inverse: the z whose
// upper tail is `tail`, accurate down to tails of 1e-300.
double normal_upper_tail(double z);
double normal_upper_deviate(double tail);

// The share of the questions the likelihood ratio supposes copied.
inline constexpr double kSupposedCopiedShare = 0.5;
// The heaviest weight of an identical wrong answer, in half steps.
inline constexpr int kHeaviestWeightHalves = 12;

// The weight w of classes g and h in half steps (2 .. 12).
int weight_halves(const ClassModel& classes, int g, int h);

// The deck's null: a z of the model is read as (z - centre) / spread.
struct DeckNull {
  double centre = 0;
  double spread = 1;
};

// The law of the score of classes g and h over the first `questions`
// questions, in half steps: 2 R + u W.
struct ScoreLaw {
  int questions = 0;
  int halves = 2;  // u
  double expected_matches = 0;
  double sd_matches = 0;
  double expected = 0;  // of 2 R + u W
  double sd = 0;        // plain
  double narrowed_sd = 0;
  // mid[s] = P(S > s) + P(S = s) / 2 for s = 0 .. u or 2 times questions.
  std::vector<double> mid;

  int score(int right, int matches) const { return 2 * right + halves * (matches - right); }
  // The p value of a score, narrowed and read against the null.
  double p(int score, const DeckNull& null = {}) const;
  // The normal deviate of that p before the null.
  double z(int score) const;
};

// The laws of classes g and h over the first questions[d] questions, for
// each d (ascending), from one pass over the questions.
std::vector<ScoreLaw> score_laws(const ClassModel& classes, int g, int h, const std::vector<int>& questions);

}  // namespace tal::talcheck
