// The copy index of every pair of cards: the number M of questions the two
// answered identically (a blank with a blank counts), against the law of M
// for two independent students of their abilities (the omega index of
// Wollack 1997, in the unconditional form of Romero, Riascos and Jara 2015,
// with the exact tail of van der Linden and Sotaridona 2006).
//
// All C(N, 2) pairs are cheap: M comes from bit planes of the answer
// categories, and the law of M depends on the two cards' classes alone, so
// the tails of every class pair are worked out once beforehand. Only the
// pairs worth reporting are kept.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/copy_index/copy_index_classes.h"
#include "talcheck/copy_index/copy_index_model.h"
#include "talcheck/copy_index/copy_index_tail.h"

namespace tal::talcheck {

// The law of M of every pair of classes (pair_law).
class PairTables {
 public:
  PairTables(const ClassModel& classes, SliceWorkers workers = {});

  double expected(int g, int h) const { return expected_[index(g, h)]; }
  double sd(int g, int h) const { return sd_[index(g, h)]; }
  // The p value of m identical answers, m = 0 .. items (see pair_law).
  const double* upper(int g, int h) const { return upper_.data() + index(g, h) * row_; }
  // The same by the number of the pair of classes (0 .. class_pairs() - 1).
  std::size_t pair_of(int g, int h) const { return index(g, h); }
  std::size_t class_pairs() const { return expected_.size(); }
  const double* upper_of_pair(std::size_t pair) const { return upper_.data() + pair * row_; }

 private:
  std::size_t index(int g, int h) const {
    if (g > h) std::swap(g, h);
    const auto a = static_cast<std::size_t>(g);
    return a * static_cast<std::size_t>(classes_) - a * (a - 1) / 2 - a + static_cast<std::size_t>(h);
  }
  int classes_ = 0;
  std::size_t row_ = 0;
  std::vector<double> expected_;
  std::vector<double> sd_;
  std::vector<double> upper_;
};

// Each card's answer categories as three bit planes of 64-question words:
// two cards answer a question alike exactly when all three planes agree.
class CategoryPlanes {
 public:
  explicit CategoryPlanes(const Responses& responses);
  int matches(int a, int b) const;
  int cards() const { return cards_; }
  int items() const { return items_; }
  const std::uint64_t* of(int card) const { return bits_.data() + static_cast<std::size_t>(card) * stride_; }
  int words() const { return words_; }

 private:
  int cards_ = 0;
  int items_ = 0;
  int words_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint64_t> bits_;
};

struct CopyPair {
  int a = 0;  // cards, 0-based, a < b
  int b = 0;
  int matches = 0;
  double expected = 0;
  double sd = 0;
  double z = 0;
  double p = 1;
  double p_bonferroni = 1;
  double q = 1;
  int cluster = 0;  // 1, 2, ... for pairs flagged at the family-wise level
};

struct ScanOptions {
  double keep_p = 0.001;   // every pair with p at or below this is kept
  int keep_at_least = 100;  // and never fewer than this many smallest p
  SliceWorkers workers{};
};

// The kept pairs with their M, expected, sd, z and p, sorted by p (then by
// the cards).
std::vector<CopyPair> scan_pairs(const CategoryPlanes& planes, const ClassModel& classes, const PairTables& tables,
                                 const ScanOptions& options);

// One pair computed from its answers directly, without planes or tables.
CopyPair direct_pair(const Responses& responses, const ClassModel& classes, int a, int b);

// Bonferroni over `compared` pairs and the Benjamini-Hochberg step-up q over
// the kept pairs (sorted by p) with m = compared; then the clusters of the
// pairs whose Bonferroni p is at most `family_level`, numbered by their
// smallest p. Returns the clusters' cards, each in increasing order.
std::vector<std::vector<int>> adjust_and_cluster(std::vector<CopyPair>& pairs, double compared, double family_level);

}  // namespace tal::talcheck
