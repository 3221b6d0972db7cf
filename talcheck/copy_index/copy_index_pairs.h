// The copy index of every pair of cards: the weighted score of the
// questions the two answered identically among those both reached (a
// blank with a blank counts), against its law for two independent students
// of their abilities (copy_index_law.h): the omega index of Wollack (1997)
// in the unconditional form of Romero, Riascos and Jara (2015), with the
// exact tail of van der Linden and Sotaridona (2006), its identical wrong
// answers weighted.
//
// All C(N, 2) pairs are cheap: the counts come from bit planes of the
// answer categories, and the law depends on the two cards' classes and the
// questions both reached alone, so the laws of every class pair are worked
// out once beforehand. Only the pairs worth reporting are kept.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "talcheck/copy_index/copy_index_classes.h"
#include "talcheck/copy_index/copy_index_law.h"
#include "talcheck/copy_index/copy_index_model.h"

namespace tal::talcheck {

// The questions a card reached, in bands: a card that reached them all is
// in the last band; one that stopped early is in the band of its reach
// rounded down to a tenth of the test, so that the laws of a few lengths
// serve every pair. A pair compares the questions of the lower band.
struct ReachBands {
  std::vector<int> questions;  // each band's questions, ascending
  std::vector<int> band_of_card;

  int of_pair(int a, int b) const {
    return std::min(band_of_card[static_cast<std::size_t>(a)], band_of_card[static_cast<std::size_t>(b)]);
  }
};
ReachBands reach_bands(const Responses& responses);

// What one pass over every pair measures against. The p values are read
// against a null of the base's centre and a spread from the base's up, in
// kSpreadSteps steps of kSpreadStep: with `widen`, the deck's tail chooses
// it from the counts of pairs at keep_p and at `tail_level` (chosen_step
// in the pass); else it is the base's.
inline constexpr int kSpreadSteps = 41;
inline constexpr double kSpreadStep = 0.0125;
struct PassLevels {
  DeckNull base{};
  double keep_p = 0.001;
  double tail_level = 1e-5;
  bool widen = false;
  double family_level = 0.05;  // Bonferroni, over all pairs

  double spread(int step) const { return base.spread + kSpreadStep * step; }
};

// The law of the score of every pair of classes over every band.
class PairTables {
 public:
  PairTables(const ClassModel& classes, const ReachBands& bands, SliceWorkers workers = {});

  std::size_t entry(int g, int h, int band_a, int band_b) const {
    return index(g, h) * bands_ + static_cast<std::size_t>(std::min(band_a, band_b));
  }
  // The entry of cards a and b.
  std::size_t entry_of(const ClassModel& classes, const ReachBands& bands, int a, int b) const {
    return index(classes.class_of_card[static_cast<std::size_t>(a)], classes.class_of_card[static_cast<std::size_t>(b)]) *
               bands_ +
           static_cast<std::size_t>(bands.of_pair(a, b));
  }
  const ScoreLaw& law(std::size_t entry) const { return laws_[entry]; }
  std::size_t entries() const { return laws_.size(); }
  // The levels of the next pass: each entry's lowest score whose deviate
  // reaches centre + spread x the deviate of keep_p, and of tail_level,
  // for every spread of the steps (past the top where none does).
  void set_levels(const PassLevels& levels);
  const PassLevels& levels() const { return levels_; }
  const int* keep_reach(std::size_t entry) const { return reach_.data() + entry * 2 * kSpreadSteps; }
  const int* tail_reach(std::size_t entry) const { return keep_reach(entry) + kSpreadSteps; }
  // keep_reach(entry)[0] in a table of its own, small enough to stay near
  // the processor while every pair is looked up in it.
  int lowest_kept(std::size_t entry) const { return lowest_kept_[entry]; }
  const int* lowest_kept_data() const { return lowest_kept_.data(); }
  int halves(std::size_t entry) const { return halves_[entry]; }
  std::size_t bands() const { return bands_; }
  // Class g's row of the square table of class pairs' numbers: the entries
  // of g with class h start at class_pair_row(g)[h] * bands().
  const int* class_pair_row(int g) const { return class_pair_.data() + static_cast<std::size_t>(g * classes_); }

 private:
  std::size_t index(int g, int h) const {
    if (g > h) std::swap(g, h);
    const auto a = static_cast<std::size_t>(g);
    return a * static_cast<std::size_t>(classes_) - a * (a - 1) / 2 - a + static_cast<std::size_t>(h);
  }
  int classes_ = 0;
  std::size_t bands_ = 1;
  std::vector<ScoreLaw> laws_;
  std::vector<int> halves_;
  std::vector<int> class_pair_;
  SliceWorkers workers_{};
  PassLevels levels_{};
  std::vector<int> reach_;
  std::vector<int> lowest_kept_;
};

// Each card's answer categories as three bit planes of 64-question words,
// a fourth of its right answers, and each band's mask of questions: two
// cards answer a question alike exactly when all three planes agree.
class CategoryPlanes {
 public:
  CategoryPlanes(const Responses& responses, const ReachBands& bands, SliceWorkers workers = {});
  struct Counts {
    int matches = 0;
    int right = 0;
  };
  Counts counts(int a, int b, int band) const;
  int cards() const { return cards_; }
  int items() const { return items_; }
  const std::uint64_t* of(int card) const { return bits_.data() + static_cast<std::size_t>(card) * stride_; }
  const std::uint64_t* mask(int band) const { return masks_.data() + static_cast<std::size_t>(band * words_); }
  int words() const { return words_; }

 private:
  int cards_ = 0;
  int items_ = 0;
  int words_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint64_t> bits_;
  std::vector<std::uint64_t> masks_;
};

struct CopyPair {
  int a = 0;  // cards, 0-based, a < b
  int b = 0;
  int questions = 0;  // compared: those both cards reached
  int matches = 0;    // identical answers among them
  int right = 0;      // of which identical right answers
  double expected = 0;  // matches expected of two independent students
  double sd = 0;
  double weight = 1;  // what an identical wrong answer (or blank) counts
  double score = 0;   // right + weight x (matches - right)
  double score_expected = 0;
  double score_sd = 0;  // after the abilities' estimation
  double z = 0;         // the normal deviate of p
  double p = 1;
  double p_bonferroni = 1;
  double q = 1;
  int cluster = 0;  // 1, 2, ... for pairs flagged at the family-wise level
};

struct ScanOptions {
  double keep_p = 0.001;      // the pairs with p at or below this are kept
  int keep_at_least = 100;    // and never fewer than this many smallest p
  int keep_at_most = 100000;  // and never more than this many
  bool wide_counting = true;  // count eight cards a step where the processor can
  SliceWorkers workers{};
};

// Pair a, b with its counts from the planes and its law, score and p read
// against the null.
CopyPair pair_of(const CategoryPlanes& planes, const ReachBands& bands, const ScoreLaw& law, const DeckNull& null,
                 int a, int b);

// One pair computed from its answers directly, without planes or tables.
CopyPair direct_pair(const Responses& responses, const ClassModel& classes, const ReachBands& bands, int a, int b,
                     const DeckNull& null = {});

// Bonferroni over `compared` pairs and the Benjamini-Hochberg step-up q over
// the kept pairs (sorted by p) with m = compared; then the clusters of the
// pairs whose Bonferroni p is at most `family_level`, numbered by their
// smallest p. Returns the clusters' cards, each in increasing order.
std::vector<std::vector<int>> adjust_and_cluster(std::vector<CopyPair>& pairs, double compared, double family_level);

}  // namespace tal::talcheck
