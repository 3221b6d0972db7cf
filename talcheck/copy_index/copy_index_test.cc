// The copy index against known truth: the exact tail against enumeration,
// the table method against the direct computation, and on simulated decks
// the recovery of the model, the calibration without copying and the power
// against the index with the generating item parameters.
#include "talcheck/copy_index/copy_index.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <numeric>
#include <random>

#include "talcheck/copy_index/copy_index_classes.h"
#include "talcheck/copy_index/copy_index_law.h"
#include "talcheck/copy_index/copy_index_pairs.h"
#include "talcheck/copy_index/copy_index_scan.h"
#include "tests/copy_index_simulation.h"

namespace tal::talcheck {
namespace {

using tal::testing::PlantedCopy;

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

// A model of two classes over a few questions with chances drawn at
// random, the second question's key blank and the last question's "any
// other character" unused.
ClassModel two_classes(int items, std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.05, 1.0);
  ClassModel c;
  c.classes = 2;
  c.items = items;
  c.class_of_card = {0, 1};
  for (int i = 0; i < items; ++i) c.key.push_back(static_cast<std::uint8_t>(i == 1 ? 0 : 1 + i % 5));
  for (int g = 0; g < 2; ++g) {
    for (int i = 0; i < items; ++i) {
      double p[kCategories];
      double sum = 0;
      for (int k = 0; k < kCategories; ++k) sum += p[k] = (k == 6 && i == items - 1) ? 0.0 : unit(random);
      for (int k = 0; k < kCategories; ++k) c.probabilities.push_back(p[k] / sum);
    }
  }
  return c;
}

TEST(ScoreLaw, MidPEqualsEnumerationOfEveryPairOfAnswers) {
  std::mt19937_64 random(5);
  for (int items : {1, 2, 4}) {
    SCOPED_TRACE(items);
    const ClassModel c = two_classes(items, random);
    const std::vector<ScoreLaw> laws = score_laws(c, 0, 1, {0, items / 2, items});
    ASSERT_EQ(laws.size(), 3u);
    for (const ScoreLaw& law : laws) {
      const int u = law.halves;
      EXPECT_EQ(u, weight_halves(c, 0, 1));
      std::vector<double> at(law.mid.size(), 0.0);
      int outcomes = 1;
      for (int i = 0; i < law.questions; ++i) outcomes *= kCategories * kCategories;
      for (int o = 0; o < outcomes; ++o) {
        double chance = 1;
        int score = 0;
        for (int i = 0, rest = o; i < law.questions; ++i, rest /= kCategories * kCategories) {
          const int ka = rest % kCategories;
          const int kb = rest / kCategories % kCategories;
          chance *= c.of(0, i)[ka] * c.of(1, i)[kb];
          if (ka == kb) score += ka == c.key[static_cast<std::size_t>(i)] ? 2 : u;
        }
        at[static_cast<std::size_t>(score)] += chance;
      }
      double above = 0;
      for (std::size_t s = at.size(); s-- > 0;) {
        EXPECT_NEAR(law.mid[s], above + at[s] / 2, 1e-12) << "score " << s << " of " << law.questions;
        above += at[s];
      }
    }
  }
}

TEST(ScoreLaw, TinyTailsKeepTheirExponent) {
  // 100 questions each agreed (on the key) by chance 0.1 x 0.1.
  ClassModel c;
  c.classes = 1;
  c.items = 100;
  c.class_of_card = {0};
  c.key.assign(100, 1);
  for (int i = 0; i < 100; ++i) c.probabilities.insert(c.probabilities.end(), {0.9, 0.1, 0, 0, 0, 0, 0});
  const ScoreLaw law = score_laws(c, 0, 0, {100}).front();
  // All the questions alike on the key or on the blank: 0.82^100.
  EXPECT_NEAR(std::log10(law.mid.back()), 100 * std::log10(0.82) - std::log10(2.0), 1e-9);
  EXPECT_NEAR(law.expected_matches, 82, 1e-9);
}

TEST(NormalTail, DeviateInvertsTheTailDownToTinyTails) {
  for (double tail : {0.9, 0.5, 0.1, 0.025, 1e-3, 1e-8, 1e-50, 1e-200, 1e-300}) {
    SCOPED_TRACE(tail);
    EXPECT_NEAR(normal_upper_tail(normal_upper_deviate(tail)) / tail, 1.0, 1e-10);
  }
  EXPECT_NEAR(normal_upper_deviate(0.025), 1.959963984540054, 1e-12);
}

TEST(ScoreLaw, NarrowingAndTheDeckNullMoveOnlyTheUpperTail) {
  ScoreLaw law;
  law.sd = 2;
  law.narrowed_sd = 1;  // the deviate of every tail below one half doubles
  law.mid = {1.0, 0.8, 0.5, 0.1, 1e-4, 1e-12, 0.0};
  EXPECT_EQ(law.p(1), 0.8);
  EXPECT_NEAR(normal_upper_deviate(law.p(3)), 2 * normal_upper_deviate(0.1), 1e-9);
  EXPECT_NEAR(normal_upper_deviate(law.p(5)), 2 * normal_upper_deviate(1e-12), 1e-9);
  EXPECT_EQ(law.p(6), 0.0);
  // Read against a null of centre 0.5 and spread 2.
  const DeckNull null{.centre = 0.5, .spread = 2};
  EXPECT_NEAR(normal_upper_deviate(law.p(4, null)), (2 * normal_upper_deviate(1e-4) - 0.5) / 2, 1e-9);
  EXPECT_NEAR(law.p(2, null), normal_upper_tail(-0.25), 1e-12);
}

TEST(ScoreLaw, IdenticalWrongAnswersWeighMoreForStrongStudents) {
  const auto deck = tal::testing::simulated_deck({.cards = 10, .items = 80, .copy_shares = {}, .seed = 21});
  std::vector<double> thetas{-2.0, -1.0, 0.0, 1.0, 2.0};
  const ClassModel classes = grid_classes(deck.truth, thetas, responses_of(deck.answers, deck.key).key, false);
  int previous = 0;
  for (int g = 0; g < 5; ++g) {
    const int halves = weight_halves(classes, g, g);
    EXPECT_GE(halves, previous) << g;
    previous = halves;
  }
  EXPECT_GT(previous, 2);
}

TEST(CopyIndexLaw, NarrowedLawGivesHonestPairsUnitVariance) {
  // With abilities estimated from the same answers the plain sd of the
  // score is too wide; the narrowed sd is about right.
  const auto deck = tal::testing::simulated_deck({.cards = 600, .items = 80, .copy_shares = {}, .seed = 21});
  const Responses r = responses_of(deck.answers, deck.key);
  const NominalFit fit = fit_nominal(r, {});
  const ClassModel classes = grid_classes(fit.model, eap_thetas(fit.model, r), r.key);
  const ReachBands bands = reach_bands(r);
  double sum = 0, squares = 0, count = 0;
  for (int a = 0; a < r.cards; a += 2) {
    for (int b = a + 1; b < r.cards; b += 3) {
      const CopyPair pair = direct_pair(r, classes, bands, a, b);
      const double z = (pair.score - pair.score_expected) / pair.score_sd;
      sum += z;
      squares += z * z;
      count += 1;
    }
  }
  const double mean = sum / count;
  EXPECT_NEAR(mean, 0.0, 0.05);
  EXPECT_NEAR(squares / count - mean * mean, 1.0, 0.12);
}

// Decks whose weak students stop early, so that the pairs compare fewer
// questions than the test has.
tal::testing::SimulatedDeck stopping_early(int cards, int items, std::vector<double> shares, unsigned seed) {
  auto deck = tal::testing::simulated_deck({.cards = cards, .items = items, .copy_shares = shares, .seed = seed});
  for (std::size_t n = 2 * shares.size(); n < deck.answers.size(); ++n) {
    if (deck.thetas[n] > -0.5) continue;
    const auto stop = static_cast<std::size_t>(items - 1 - static_cast<int>(n % static_cast<std::size_t>(items / 4)));
    for (std::size_t i = stop; i < deck.answers[n].size(); ++i) deck.answers[n][i] = ' ';
  }
  return deck;
}

// The sweep against the direct computation of every pair, for tests of
// one, two and three words of questions.
TEST(CopyIndexPairs, TablesAndPlanesEqualTheDirectComputation) {
  for (const auto& [cards, items] : {std::pair{200, 40}, std::pair{300, 70}, std::pair{150, 140}}) {
    SCOPED_TRACE(items);
    const auto deck = stopping_early(cards, items, {0.5}, 3);
    const Responses r = responses_of(deck.answers, deck.key);
    const ClassModel classes = grid_classes(deck.truth, eap_thetas(deck.truth, r), r.key);
    const ReachBands bands = reach_bands(r);
    ASSERT_GT(bands.questions.size(), 3u);
    PairTables tables(classes, bands);
    const DeckNull null{.centre = 0.1, .spread = 1.1};
    tables.set_levels({.base = null, .keep_p = 0.01});
    const ScannedPairs scanned =
        scan_pairs(CategoryPlanes(r, bands), classes, bands, tables, {.keep_p = 0.01, .keep_at_least = 50});
    const std::vector<CopyPair>& kept = scanned.pairs;
    ASSERT_GE(kept.size(), 50u);
    for (std::size_t k = 1; k < kept.size(); ++k) EXPECT_LE(kept[k - 1].p, kept[k].p);
    for (const CopyPair& pair : kept) {
      const CopyPair direct = direct_pair(r, classes, bands, pair.a, pair.b, null);
      EXPECT_EQ(pair.matches, direct.matches);
      EXPECT_EQ(pair.right, direct.right);
      EXPECT_EQ(pair.questions, direct.questions);
      EXPECT_NEAR(pair.score_expected, direct.score_expected, 1e-9);
      EXPECT_NEAR(pair.p, direct.p, 1e-12 + 1e-9 * direct.p);
    }
    // No pair with p at or below 0.01 is missing, and none is counted twice.
    int small = 0;
    for (int a = 0; a < r.cards; ++a) {
      for (int b = a + 1; b < r.cards; ++b) small += direct_pair(r, classes, bands, a, b, null).p <= 0.01;
    }
    int kept_small = 0;
    for (const CopyPair& pair : kept) kept_small += pair.p <= 0.01;
    EXPECT_EQ(kept_small, small);
    EXPECT_EQ(scanned.at_keep_p, small);
    // Counted one card at a time, the same pairs.
    const ScannedPairs plain = scan_pairs(CategoryPlanes(r, bands), classes, bands, tables,
                                          {.keep_p = 0.01, .keep_at_least = 50, .wide_counting = false});
    ASSERT_EQ(plain.pairs.size(), kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(plain.pairs[k].p, kept[k].p) << k;
  }
}

// Where fewer pairs reach the level than are to be kept, the smallest p
// above it fill the list; where more do, the list stops at its most and
// the count still counts them all.
TEST(CopyIndexPairs, KeptListHoldsTheSmallestPBetweenItsBounds) {
  const auto deck = tal::testing::simulated_deck({.cards = 120, .items = 60, .copy_shares = {0.7}, .seed = 8});
  const Responses r = responses_of(deck.answers, deck.key);
  const ClassModel classes = grid_classes(deck.truth, eap_thetas(deck.truth, r), r.key);
  const ReachBands bands = reach_bands(r);
  std::vector<double> all;
  for (int a = 0; a < r.cards; ++a) {
    for (int b = a + 1; b < r.cards; ++b) all.push_back(direct_pair(r, classes, bands, a, b).p);
  }
  std::sort(all.begin(), all.end());
  struct Case {
    double keep_p;
    int at_least;
    int at_most;
    std::size_t kept;
  };
  const auto at_half = static_cast<std::size_t>(std::upper_bound(all.begin(), all.end(), 0.5) - all.begin());
  for (const Case& c : {Case{1e-30, 40, 100, 40}, Case{0.5, 10, 300, 300}, Case{0.5, 10, 100000, at_half}}) {
    SCOPED_TRACE(c.keep_p);
    PairTables tables(classes, bands);
    tables.set_levels({.keep_p = c.keep_p});
    const ScannedPairs scanned = scan_pairs(CategoryPlanes(r, bands), classes, bands, tables,
                                            {.keep_p = c.keep_p, .keep_at_least = c.at_least, .keep_at_most = c.at_most});
    ASSERT_EQ(scanned.pairs.size(), c.kept);
    EXPECT_EQ(scanned.at_keep_p, static_cast<long long>(at_half * (c.keep_p == 0.5)));
    for (std::size_t k = 0; k < c.kept; ++k) EXPECT_NEAR(scanned.pairs[k].p, all[k], 1e-12 + 1e-9 * all[k]) << k;
  }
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
    ASSERT_TRUE(index.computed);
    share += static_cast<double>(index.pairs_at_count_level) / index.compared / kDecks;
    decks_with_false_flags += index.bonferroni_flagged > 0;
  }
  EXPECT_LE(share, 0.002);
  EXPECT_GE(share, 0.0004);
  EXPECT_LT(decks_with_false_flags * 2, kDecks);
}

// Planted copiers of half and seven tenths of the questions are found
// nearly as often as by the same index with the generating item parameters
// and the true abilities, and nobody else is flagged.
TEST(CopyIndexModel, FindsCopiersNearlyAsOftenAsWithTheTruth) {
  std::vector<double> shares;
  for (int c = 0; c < 20; ++c) shares.insert(shares.end(), {0.3, 0.5, 0.7});
  struct Found {
    double fitted = 0;
    double truth = 0;
  };
  std::map<std::pair<double, bool>, Found> found;  // (share, at the Bonferroni level)
  for (int d = 0; d < kDecks / 2; ++d) {
    const auto deck = tal::testing::simulated_deck({.cards = 1500, .items = 80, .copy_shares = shares, .seed = 500u + d});
    const Responses r = responses_of(deck.answers, deck.key);
    const CopyIndex fitted = copy_index(r);
    const CopyIndex truth = copy_index_with_truth(r, deck.truth, deck.thetas);
    const auto count = [&](const CopyIndex& index, double& bonferroni, double& at_level, const PlantedCopy& copy) {
      for (const CopyPair& pair : index.pairs) {
        if (pair.a != copy.source || pair.b != copy.copier) continue;
        bonferroni += pair.p_bonferroni <= 0.05;
        at_level += pair.p <= 0.001;
      }
    };
    for (const PlantedCopy& copy : deck.copies) {
      count(fitted, found[{copy.share, true}].fitted, found[{copy.share, false}].fitted, copy);
      count(truth, found[{copy.share, true}].truth, found[{copy.share, false}].truth, copy);
    }
    // No card is flagged with a card it did not copy or was not copied by,
    // copiers' other pairs included.
    for (const CopyPair& pair : fitted.pairs) {
      if (pair.p_bonferroni > 0.05) continue;
      EXPECT_TRUE(pair.a % 2 == 0 && pair.b == pair.a + 1 && pair.b < 2 * static_cast<int>(shares.size()))
          << pair.a << " and " << pair.b;
    }
  }
  for (double share : {0.5, 0.7}) {
    SCOPED_TRACE(share);
    const Found& bonferroni = found[std::make_pair(share, true)];
    const Found& at_level = found[std::make_pair(share, false)];
    EXPECT_GE(bonferroni.fitted, 0.85 * bonferroni.truth);
    EXPECT_GE(at_level.fitted, 0.9 * at_level.truth);
  }
}

// Honest decks of every shape, the model's own and those it does not
// assume, stay within the levels: no deck with more than 3 false flags,
// few decks with any, and pairs at p <= 0.001 at most twice what chance
// gives.
TEST(CopyIndexModel, HonestDecksOfEveryShapeStayWithinTheLevels) {
  using tal::testing::SimulationKind;
  for (SimulationKind kind : tal::testing::kSimulationKinds) {
    for (const auto& [cards, items] : {std::pair{300, 30}, std::pair{600, 100}}) {
      SCOPED_TRACE(std::string(tal::testing::kind_name(kind)) + " " + std::to_string(cards) + "x" + std::to_string(items));
      int decks_flagged = 0;
      double at_level = 0;
      double expected = 0;
      for (int d = 0; d < kDecks; ++d) {
        const auto deck = tal::testing::simulated_deck(
            {.kind = kind, .cards = cards, .items = items, .copy_shares = {}, .seed = 700u + d});
        const CopyIndex index = copy_index(responses_of(deck.answers, deck.key));
        ASSERT_TRUE(index.computed);
        EXPECT_LE(index.bonferroni_flagged, 3);
        decks_flagged += index.bonferroni_flagged > 0;
        at_level += static_cast<double>(index.pairs_at_count_level);
        expected += index.expected_at_count_level();
      }
      EXPECT_LE(decks_flagged, 1);
      EXPECT_LE(at_level, 2 * expected);
    }
  }
}

// Decks too small for the fitted model to hold its level flag nobody and
// say what size is needed.
TEST(CopyIndexModel, SmallDecksFlagNobodyAndSaySo) {
  const auto deck = tal::testing::simulated_deck({.cards = 39, .items = 60, .copy_shares = {1.0}, .seed = 4});
  const CopyIndex index = copy_index(responses_of(deck.answers, deck.key));
  EXPECT_FALSE(index.computed);
  EXPECT_TRUE(index.pairs.empty());
  EXPECT_EQ(index.bonferroni_flagged, 0);
  EXPECT_EQ(index.why_not, "The deck is too small for a copy index: 39 cards; at least 40 are needed.");
  EXPECT_EQ(index.why_short, "deck too small (39 cards, 40 needed)");
  const auto few = tal::testing::simulated_deck({.cards = 100, .items = 12, .copy_shares = {}, .seed = 4});
  EXPECT_EQ(copy_index(responses_of(few.answers, few.key)).why_short, "deck too small (12 questions, 20 needed)");
  // At 40 cards the index is made, and finds an outright copier.
  const auto forty = tal::testing::simulated_deck({.cards = 40, .items = 60, .copy_shares = {1.0}, .seed = 4});
  const CopyIndex made = copy_index(responses_of(forty.answers, forty.key));
  ASSERT_TRUE(made.computed);
  ASSERT_FALSE(made.pairs.empty());
  EXPECT_EQ(made.pairs[0].a, 0);
  EXPECT_EQ(made.pairs[0].b, 1);
  EXPECT_LE(made.pairs[0].p_bonferroni, 0.05);
}

// A large deck whose weakest students, outside the cards the item
// parameters are fitted from, gave a mark that no fitted card gave: the
// model knows it, every card's ability comes from its own answers, and
// nobody is flagged for sharing it.
TEST(CopyIndexModel, RareAnswerOutsideTheFitFlagsNobody) {
  auto deck = tal::testing::simulated_deck({.cards = 4000, .items = 40, .copy_shares = {}, .seed = 31});
  CopyIndexOptions options;
  options.fit.max_fit_cards = 1000;  // cards 0, 4, 8, ... are fitted
  std::vector<int> weakest;
  for (int n = 1; n < 4000; n += 4) weakest.push_back(n);
  std::sort(weakest.begin(), weakest.end(), [&](int a, int b) {
    return deck.thetas[static_cast<std::size_t>(a)] < deck.thetas[static_cast<std::size_t>(b)];
  });
  for (std::size_t w = 0; w < 60; ++w) deck.answers[static_cast<std::size_t>(weakest[w])][5] = '?';
  const Responses r = responses_of(deck.answers, deck.key);
  EXPECT_TRUE(deck_categories(r)[5 * kCategories + 6]);
  const NominalFit fit = fit_nominal(r, options.fit);
  ASSERT_TRUE(fit.converged);
  EXPECT_TRUE(fit.model[5].used[6]);
  const std::vector<double> thetas = eap_thetas(fit.model, r);
  for (std::size_t w = 0; w < 60; ++w) {
    const double theta = thetas[static_cast<std::size_t>(weakest[w])];
    EXPECT_LT(theta, -0.5) << "card " << weakest[w];
    EXPECT_NEAR(theta, deck.thetas[static_cast<std::size_t>(weakest[w])], 1.2) << "card " << weakest[w];
  }
  const CopyIndex index = copy_index(r, options);
  ASSERT_TRUE(index.computed);
  EXPECT_EQ(index.bonferroni_flagged, 0);
}

// Weak students who ran out of time leave the same blanks to the end: not
// reached, not identical answers, so the pair is not flagged for them.
TEST(CopyIndexModel, BlanksToTheEndAreNotReached) {
  auto deck = tal::testing::simulated_deck({.cards = 400, .items = 60, .copy_shares = {}, .seed = 12});
  for (std::size_t n : {10u, 11u, 12u, 13u}) {
    for (std::size_t i = 30; i < 60; ++i) deck.answers[n][i] = ' ';
  }
  const Responses r = responses_of(deck.answers, deck.key);
  EXPECT_EQ(r.reached[10], 30 - (deck.answers[10][29] == ' '));
  const CopyIndex index = copy_index(r);
  EXPECT_EQ(index.bonferroni_flagged, 0);
  for (const CopyPair& pair : index.pairs) {
    if (pair.a >= 10 && pair.b <= 13) {
      EXPECT_LE(pair.questions, 30);
    }
  }
}

// Decks at the edges of what a contest can hand in: every card the same,
// every card blank but for a few answers, one answer on every question,
// reader codes everywhere. The index is made or says why, and every p is a
// probability.
TEST(CopyIndexModel, DecksAtTheEdgesGiveProbabilitiesOrSayWhy) {
  const std::string key(30, 'A');
  std::vector<std::vector<std::string>> decks;
  decks.emplace_back(60, "ABCDEABCDEABCDEABCDEABCDEABCDE");
  decks.emplace_back(60, "ABCDE" + std::string(25, ' '));
  decks.emplace_back(60, std::string(30, 'A'));
  decks.emplace_back(60, std::string(30, '?'));
  std::vector<std::string> mixed;
  for (int n = 0; n < 60; ++n) {
    std::string card(30, ' ');
    for (int i = 0; i < 30; ++i) card[static_cast<std::size_t>(i)] = "ABCDE *"[(n * 7 + i * (n % 5 + 1)) % 7];
    mixed.push_back(card);
  }
  decks.push_back(mixed);
  for (std::size_t d = 0; d < decks.size(); ++d) {
    SCOPED_TRACE(d);
    const CopyIndex index = copy_index(responses_of(decks[d], key));
    EXPECT_TRUE(index.computed || !index.why_not.empty());
    for (const CopyPair& pair : index.pairs) {
      ASSERT_TRUE(pair.p >= 0 && pair.p <= 1) << pair.p;
      ASSERT_TRUE(pair.q >= 0 && pair.q <= 1) << pair.q;
    }
    EXPECT_TRUE(std::isfinite(index.null_spread));
  }
}

// The same deck gives the same index to the last digit on any number of
// workers: the report of a run is the report of every run.
TEST(CopyIndexModel, SameIndexOnAnyNumberOfWorkers) {
  const auto deck = stopping_early(2000, 70, std::vector<double>(40, 0.6), 17);
  const Responses r = responses_of(deck.answers, deck.key);
  const auto with_workers = [&](int threads) {
    CopyIndexOptions options;
    options.fit.workers = SliceWorkers(threads);
    options.scan.workers = SliceWorkers(threads);
    return copy_index(r, options);
  };
  const CopyIndex one = with_workers(1);
  for (int threads : {3, 8}) {
    const CopyIndex many = with_workers(threads);
    EXPECT_EQ(many.log_likelihood, one.log_likelihood) << threads;
    EXPECT_EQ(many.null_spread, one.null_spread) << threads;
    ASSERT_EQ(many.pairs.size(), one.pairs.size()) << threads;
    for (std::size_t k = 0; k < one.pairs.size(); ++k) {
      ASSERT_EQ(many.pairs[k].a, one.pairs[k].a) << k;
      ASSERT_EQ(many.pairs[k].b, one.pairs[k].b) << k;
      ASSERT_EQ(many.pairs[k].p, one.pairs[k].p) << k;
    }
  }
}

// A contest of 100,000 honest cards: the spreadsheet stays within what a
// spreadsheet opens, smallest p first, and the count at p <= 0.001 over
// all 5 x 10^9 pairs is what chance gives.
TEST(CopyIndexModel, HundredThousandCardsKeepABoundedListAndCountEveryPair) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
  GTEST_SKIP() << "5 x 10^9 pairs take too long under the sanitizers";
#endif
  const auto deck = tal::testing::simulated_deck({.cards = 100000, .items = 100, .copy_shares = {}, .seed = 9});
  const CopyIndex index = copy_index(responses_of(deck.answers, deck.key));
  ASSERT_TRUE(index.computed);
  EXPECT_EQ(index.pairs.size(), 100000u);
  for (std::size_t k = 1; k < index.pairs.size(); ++k) ASSERT_LE(index.pairs[k - 1].p, index.pairs[k].p);
  EXPECT_GT(index.pairs_at_count_level, 100000);
  EXPECT_NEAR(static_cast<double>(index.pairs_at_count_level) / index.expected_at_count_level(), 1.0, 0.2);
  EXPECT_LE(index.bonferroni_flagged, 3);
}

}  // namespace
}  // namespace tal::talcheck
