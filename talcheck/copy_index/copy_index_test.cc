// The copy index against known truth: the exact tail against enumeration,
// the table method against the direct computation, and on simulated decks
// the recovery of the model, the calibration without copying and the power
// against the index with the generating item parameters.
#include "talcheck/copy_index/copy_index.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numeric>
#include <random>

#include "talcheck/copy_index/copy_index_classes.h"
#include "talcheck/copy_index/copy_index_law.h"
#include "talcheck/copy_index/copy_index_tail.h"
#include "tests/copy_index_simulation.h"

namespace tal::talcheck {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDecks = 2;
#else
constexpr int kDecks = 4;
#endif

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
  const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

TEST(MatchLaw, TailEqualsEnumerationOfEveryOutcome) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n : {1, 5, 12}) {
    std::vector<double> p(static_cast<std::size_t>(n));
    for (double& v : p) v = unit(random);
    std::vector<double> upper(static_cast<std::size_t>(n + 1), 0.0);
    for (unsigned outcome = 0; outcome < (1u << n); ++outcome) {
      double chance = 1;
      int matches = 0;
      for (int i = 0; i < n; ++i) {
        const bool hit = outcome >> i & 1;
        chance *= hit ? p[static_cast<std::size_t>(i)] : 1 - p[static_cast<std::size_t>(i)];
        matches += hit;
      }
      for (int m = 0; m <= matches; ++m) upper[static_cast<std::size_t>(m)] += chance;
    }
    const MatchLaw law = match_law(p);
    for (int m = 0; m <= n; ++m) EXPECT_NEAR(law.upper[static_cast<std::size_t>(m)], upper[static_cast<std::size_t>(m)], 1e-12);
  }
}

TEST(MatchLaw, TinyTailsKeepTheirExponent) {
  // 100 questions each agreed by chance 0.01: all agree with 1e-200.
  const MatchLaw law = match_law(std::vector<double>(100, 0.01));
  EXPECT_NEAR(std::log10(law.upper[100]), -200, 1e-9);
  EXPECT_NEAR(law.expected, 1.0, 1e-12);
  // Below 1e-300 the tail is 0.
  EXPECT_EQ(match_law(std::vector<double>(100, 1e-4)).upper[100], 0.0);
}

TEST(NormalTail, DeviateInvertsTheTailDownToTinyTails) {
  for (double tail : {0.9, 0.5, 0.1, 0.025, 1e-3, 1e-8, 1e-50, 1e-200, 1e-300}) {
    SCOPED_TRACE(tail);
    EXPECT_NEAR(normal_upper_tail(normal_upper_deviate(tail)) / tail, 1.0, 1e-10);
  }
  EXPECT_NEAR(normal_upper_deviate(0.025), 1.959963984540054, 1e-12);
}

TEST(CopyIndexLaw, MidPAndTheNarrowingOfTheLaw) {
  const MatchLaw law = match_law(std::vector<double>(30, 0.4));
  // Unnarrowed: the mid-p, P(M > m) + P(M = m) / 2.
  const std::vector<double> mid = narrowed_mid_p(law, law.sd);
  for (int m : {0, 12, 20, 30}) {
    const auto at = static_cast<std::size_t>(m);
    EXPECT_NEAR(mid[at], 0.5 * (law.upper[at] + (m < 30 ? law.upper[at + 1] : 0.0)), 1e-15);
  }
  // Narrowed to half the sd: the deviate of every tail below one half
  // doubles; above one half (M below its mean of 12) p stays the mid-p.
  const std::vector<double> half = narrowed_mid_p(law, law.sd / 2);
  for (int m : {13, 16, 20, 25}) {
    const auto at = static_cast<std::size_t>(m);
    EXPECT_NEAR(normal_upper_deviate(half[at]), 2 * normal_upper_deviate(mid[at]), 1e-9);
  }
  EXPECT_EQ(half[5], mid[5]);
}

TEST(CopyIndexLaw, NarrowedLawGivesHonestPairsUnitVariance) {
  // With abilities estimated from the same answers the plain sd of M is
  // too wide (z variance about 0.73); the narrowed sd is about right.
  const auto deck = tal::testing::simulated_deck({.cards = 600, .items = 80, .copy_shares = {}, .seed = 21});
  const Responses r = responses_of(deck.answers, deck.key);
  const NominalFit fit = fit_nominal(r, {});
  const ClassModel classes = grid_classes(fit.model, eap_thetas(fit.model, r));
  const CategoryPlanes planes(r);
  const PairTables tables(classes);
  double sum = 0, squares = 0, count = 0;
  for (int a = 0; a < r.cards; ++a) {
    for (int b = a + 1; b < r.cards; ++b) {
      const int g = classes.class_of_card[static_cast<std::size_t>(a)];
      const int h = classes.class_of_card[static_cast<std::size_t>(b)];
      const double z = (planes.matches(a, b) - tables.expected(g, h)) / tables.sd(g, h);
      sum += z;
      squares += z * z;
      count += 1;
    }
  }
  const double mean = sum / count;
  EXPECT_NEAR(mean, 0.0, 0.05);
  EXPECT_NEAR(squares / count - mean * mean, 1.0, 0.12);
}

TEST(CopyIndexPairs, TablesAndPlanesEqualTheDirectComputation) {
  const auto deck = tal::testing::simulated_deck({.cards = 300, .items = 70, .copy_shares = {0.5}, .seed = 3});
  const Responses r = responses_of(deck.answers, deck.key);
  const ClassModel classes = grid_classes(deck.truth, eap_thetas(deck.truth, r));
  const std::vector<CopyPair> kept =
      scan_pairs(CategoryPlanes(r), classes, PairTables(classes), {.keep_p = 0.01, .keep_at_least = 50});
  ASSERT_GE(kept.size(), 50u);
  for (std::size_t k = 1; k < kept.size(); ++k) EXPECT_LE(kept[k - 1].p, kept[k].p);
  for (const CopyPair& pair : kept) {
    const CopyPair direct = direct_pair(r, classes, pair.a, pair.b);
    EXPECT_EQ(pair.matches, direct.matches);
    EXPECT_NEAR(pair.expected, direct.expected, 1e-9);
    EXPECT_NEAR(pair.p, direct.p, 1e-12 + 1e-9 * direct.p);
  }
  // No pair with p at or below 0.01 is missing.
  int small = 0;
  for (int a = 0; a < r.cards; ++a) {
    for (int b = a + 1; b < r.cards; ++b) small += direct_pair(r, classes, a, b).p <= 0.01;
  }
  int kept_small = 0;
  for (const CopyPair& pair : kept) kept_small += pair.p <= 0.01;
  EXPECT_EQ(kept_small, small);
}

// Where fewer pairs reach the level than are to be kept, the smallest p
// above it fill the list: the list is the smallest p of all the pairs.
TEST(CopyIndexPairs, TooFewAtTheLevelAreFilledWithTheSmallestAbove) {
  const auto deck = tal::testing::simulated_deck({.cards = 120, .items = 60, .copy_shares = {0.7}, .seed = 8});
  const Responses r = responses_of(deck.answers, deck.key);
  const ClassModel classes = grid_classes(deck.truth, eap_thetas(deck.truth, r));
  const std::vector<CopyPair> kept =
      scan_pairs(CategoryPlanes(r), classes, PairTables(classes), {.keep_p = 1e-30, .keep_at_least = 40});
  std::vector<double> all;
  for (int a = 0; a < r.cards; ++a) {
    for (int b = a + 1; b < r.cards; ++b) all.push_back(direct_pair(r, classes, a, b).p);
  }
  std::sort(all.begin(), all.end());
  ASSERT_EQ(kept.size(), 40u);
  EXPECT_GT(kept.back().p, 1e-30);  // the list holds pairs above the level
  for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_NEAR(kept[k].p, all[k], 1e-12 + 1e-9 * all[k]) << k;
}

TEST(CopyIndexPairs, AdjustedValuesAndClusters) {
  std::vector<CopyPair> pairs{{.a = 3, .b = 7, .p = 1e-9}, {.a = 7, .b = 9, .p = 2e-9}, {.a = 1, .b = 2, .p = 4e-9},
                              {.a = 4, .b = 5, .p = 0.2}};
  const auto clusters = adjust_and_cluster(pairs, 1e6, 0.05);
  EXPECT_DOUBLE_EQ(pairs[0].p_bonferroni, 1e-3);
  EXPECT_DOUBLE_EQ(pairs[3].p_bonferroni, 1.0);
  // q: min over later ranks of p m / rank.
  EXPECT_DOUBLE_EQ(pairs[0].q, 1e-3);
  EXPECT_DOUBLE_EQ(pairs[1].q, 1e-3);
  EXPECT_NEAR(pairs[2].q, 4e-3 / 3, 1e-15);
  ASSERT_EQ(clusters.size(), 2u);
  EXPECT_EQ(clusters[0], (std::vector<int>{3, 7, 9}));
  EXPECT_EQ(clusters[1], (std::vector<int>{1, 2}));
  EXPECT_EQ(pairs[1].cluster, 1);
  EXPECT_EQ(pairs[2].cluster, 2);
  EXPECT_EQ(pairs[3].cluster, 0);
}

TEST(CopyIndexModel, RecoversTheCategoryCurvesAndAbilities) {
  const auto deck = tal::testing::simulated_deck({.cards = 3000, .items = 60, .copy_shares = {}, .seed = 11});
  const Responses r = responses_of(deck.answers, deck.key);
  const NominalFit fit = fit_nominal(r, {});
  ASSERT_TRUE(fit.converged);
  std::vector<double> fitted, truth;
  for (std::size_t i = 0; i < fit.model.size(); ++i) {
    for (double theta = -2.5; theta <= 2.5; theta += 0.5) {
      double p[kCategories], q[kCategories];
      category_probabilities(fit.model[i], theta, p);
      category_probabilities(deck.truth[i], theta, q);
      for (int k = 0; k < 6; ++k) {
        fitted.push_back(p[k]);
        truth.push_back(q[k]);
      }
    }
  }
  EXPECT_GT(correlation(fitted, truth), 0.9);
  EXPECT_GT(correlation(eap_thetas(fit.model, r), deck.thetas), 0.9);
}

TEST(CopyIndexModel, HonestDecksStayWithinTheLevels) {
  // The share of pairs with p <= 0.001 within a factor of 2 of 0.001 (about
  // 0.0008 measured), and the Bonferroni level silent in most decks.
  double share = 0;
  int decks_with_false_flags = 0;
  for (int d = 0; d < kDecks; ++d) {
    const auto deck = tal::testing::simulated_deck({.cards = 1500, .items = 80, .copy_shares = {}, .seed = 100u + d});
    const CopyIndex index = copy_index(responses_of(deck.answers, deck.key));
    EXPECT_EQ(index.model, AnswerModel::kNominal);
    int small = 0;
    for (const CopyPair& pair : index.pairs) small += pair.p <= 0.001;
    share += small / index.compared / kDecks;
    decks_with_false_flags += index.bonferroni_flagged > 0;
  }
  EXPECT_LE(share, 0.002);
  EXPECT_GE(share, 0.0005);
  EXPECT_LT(decks_with_false_flags * 2, kDecks);
}

TEST(CopyIndexModel, FindsCopiersAsOftenAsTheGeneratingModel) {
  std::vector<double> shares;
  for (int c = 0; c < 10; ++c) shares.insert(shares.end(), {0.3, 0.5, 0.7});
  for (int d = 0; d < kDecks / 2; ++d) {
    const auto deck = tal::testing::simulated_deck({.cards = 1500, .items = 80, .copy_shares = shares, .seed = 200u + d});
    const Responses r = responses_of(deck.answers, deck.key);
    CopyIndexOptions options;
    options.scan.keep_at_least = 0;
    const CopyIndex fitted = copy_index(r, options);
    const CopyIndex truth = copy_index_with_model(r, deck.truth, options);
    for (double share : {0.3, 0.5, 0.7}) {
      const auto flagged = [&](const CopyIndex& index, double level, bool adjusted) {
        int count = 0;
        for (const auto& copy : deck.copies) {
          if (copy.share != share) continue;
          for (const CopyPair& pair : index.pairs) {
            if (pair.a == copy.source && pair.b == copy.copier) count += (adjusted ? pair.p_bonferroni : pair.p) <= level;
          }
        }
        return count / 10.0;
      };
      SCOPED_TRACE(share);
      EXPECT_GE(flagged(fitted, 0.001, false), flagged(truth, 0.001, false) - 0.1 - 1e-9);
      EXPECT_GE(flagged(fitted, 0.05, true), flagged(truth, 0.05, true) - 0.1 - 1e-9);
    }
  }
}

}  // namespace
}  // namespace tal::talcheck
