/*
 * Puts cards into classes that share one set of answer probabilities, so that figures for a pair
 * of cards can be worked out from their two classes. One builder takes the classes from points on
 * an ability grid, the other from groups of similar scores. Both store probabilities by class,
 * then item, then category, and list the class of each card in deck order. Only the grid builder
 * fills the derivatives and information that ability_variance_loss uses. The other functions
 * compute agreement chances and measure how well the classes describe the deck.
 */
#include "talcheck/copy_index/copy_index_classes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tal::talcheck {

ClassModel grid_classes(const NominalModel& model, const std::vector<double>& thetas) {
  ClassModel c;
  c.items = static_cast<int>(model.size());
  // The grid runs from -4 to 4, so a step of 0.1 would make this 80, with 81 points. Rounding
  // guards against a quotient just under the whole number.
  const int last = static_cast<int>(std::lround(8.0 / kGridStep));
  std::vector<int> class_of_point(static_cast<std::size_t>(last + 1), -1);
  std::vector<int> points;
  for (double t : thetas) {
    // An ability beyond either end goes to the end point, which keeps the index within the table.
    const int point = std::clamp(static_cast<int>(std::lround((t + 4.0) / kGridStep)), 0, last);
    points.push_back(point);
    class_of_point[static_cast<std::size_t>(point)] = 0;
  }
  for (int point = 0; point <= last; ++point) {
    if (class_of_point[static_cast<std::size_t>(point)] < 0) continue;
    // Replaces the 0 that only marked the point as used. The rows below are appended in the same
    // order, so the class number is also their index.
    class_of_point[static_cast<std::size_t>(point)] = c.classes++;
    const double theta = -4.0 + point * kGridStep;
    double information = 0;
    for (const NominalItem& item : model) {
      double p[kCategories];
      category_probabilities(item, theta, p);
      c.probabilities.insert(c.probabilities.end(), p, p + kCategories);
      // dP_k/dtheta = P_k (a_k - mean slope); the information is the
      // variance of the slope of the answer given.
      double mean_slope = 0;
      for (int k = 0; k < kCategories; ++k) mean_slope += p[k] * item.slope[static_cast<std::size_t>(k)];
      for (int k = 0; k < kCategories; ++k) {
        const double centred = item.slope[static_cast<std::size_t>(k)] - mean_slope;
        c.derivatives.push_back(p[k] * centred);
        information += p[k] * centred * centred;
      }
    }
    c.information.push_back(information);
  }
  // Needs the finished numbering, hence the second pass over the cards.
  for (int point : points) c.class_of_card.push_back(class_of_point[static_cast<std::size_t>(point)]);
  return c;
}

ClassModel score_group_classes(const Responses& r, int groups) {
  ClassModel c;
  c.items = r.items;
  std::vector<int> right(static_cast<std::size_t>(r.cards), 0);
  std::map<int, int> at_score;
  for (int n = 0; n < r.cards; ++n) {
    for (int i = 0; i < r.items; ++i) right[static_cast<std::size_t>(n)] += r.at(n, i) == r.key[static_cast<std::size_t>(i)];
    ++at_score[right[static_cast<std::size_t>(n)]];
  }
  // A score's group from the middle rank of its cards.
  std::map<int, int> group_of_score;
  int below = 0;
  // At least one group and no more groups than cards; an empty deck gets one, which keeps the
  // table sizes valid.
  groups = std::max(1, std::min(groups, r.cards));
  for (const auto& [score, count] : at_score) {
    // Cards with equal scores stay together. With 10 cards and 5 groups, 4 cards on the lowest
    // score have middle rank 2 and go to group 1; the other 6, on one higher score, have 7 and go
    // to group 3. Renumbering makes these classes 0 and 1.
    const double mid = below + count / 2.0;
    group_of_score[score] = std::min(groups - 1, static_cast<int>(mid * groups / std::max(r.cards, 1)));
    below += count;
  }
  // Groups that no score took are left out.
  std::vector<int> renumber(static_cast<std::size_t>(groups), -1);
  for (auto& [score, group] : group_of_score) {
    if (renumber[static_cast<std::size_t>(group)] < 0) renumber[static_cast<std::size_t>(group)] = c.classes++;
    group = renumber[static_cast<std::size_t>(group)];
  }
  const std::size_t cells = static_cast<std::size_t>(r.items) * kCategories;
  std::vector<double> overall(cells, 0.0);
  std::vector<double> counts(static_cast<std::size_t>(c.classes) * cells, 0.0);
  std::vector<double> sizes(static_cast<std::size_t>(c.classes), 0.0);
  for (int n = 0; n < r.cards; ++n) {
    const int g = group_of_score[right[static_cast<std::size_t>(n)]];
    c.class_of_card.push_back(g);
    sizes[static_cast<std::size_t>(g)] += 1;
    for (int i = 0; i < r.items; ++i) {
      const std::size_t cell = static_cast<std::size_t>(i) * kCategories + r.at(n, i);
      overall[cell] += 1;
      counts[static_cast<std::size_t>(g) * cells + cell] += 1;
    }
  }
  constexpr double kPrior = 2.0;
  c.probabilities.resize(counts.size());
  for (int g = 0; g < c.classes; ++g) {
    for (std::size_t cell = 0; cell < cells; ++cell) {
      const std::size_t at = static_cast<std::size_t>(g) * cells + cell;
      // Each class is blended with two imaginary cards that answer like the whole deck. If none of
      // 8 cards chose an answer that a quarter of the deck chose, its chance is (0 + 0.5) / 10 =
      // 0.05 and not zero. The chances of an item still add up to 1.
      c.probabilities[at] = (counts[at] + kPrior * overall[cell] / r.cards) / (sizes[static_cast<std::size_t>(g)] + kPrior);
    }
  }
  return c;
}

std::vector<double> agreement_chances(const ClassModel& c, int g, int h) {
  std::vector<double> p(static_cast<std::size_t>(c.items), 0.0);
  for (int i = 0; i < c.items; ++i) {
    const double* a = c.of(g, i);
    const double* b = c.of(h, i);
    double s = 0;
    // Chance that both give the same answer when they answer independently: 0.7 and 0.3 against
    // 0.6 and 0.4 give 0.42 + 0.12 = 0.54.
    for (int k = 0; k < kCategories; ++k) s += a[k] * b[k];
    p[static_cast<std::size_t>(i)] = s;
  }
  return p;
}

double ability_variance_loss(const ClassModel& c, int g, int h) {
  // Must come before the pointers below, since score groups have no derivatives to point into.
  if (!c.has_abilities()) return 0;
  double along_g = 0;
  double along_h = 0;
  const std::size_t cells = static_cast<std::size_t>(c.items) * kCategories;
  const double* pg = c.of(g, 0);
  const double* ph = c.of(h, 0);
  const double* dg = c.derivatives.data() + static_cast<std::size_t>(g) * cells;
  const double* dh = c.derivatives.data() + static_cast<std::size_t>(h) * cells;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    // Sums to the slope of the expected number of agreements as g's ability moves and h's stays
    // put. Squared and divided by the precision, it is the variance owed to estimating that
    // ability: slopes 2 and 3 with precisions 4 and 9 give 1 + 1 = 2.
    along_g += dg[cell] * ph[cell];
    along_h += dh[cell] * pg[cell];
  }
  // The EAP ability's precision: the test information plus the N(0, 1)
  // prior's 1.
  const double ig = c.information[static_cast<std::size_t>(g)] + 1;
  const double ih = c.information[static_cast<std::size_t>(h)] + 1;
  return along_g * along_g / ig + along_h * along_h / ih;
}

double mean_misfit(const Responses& r, const ClassModel& c) {
  if (r.cards == 0) return 0;
  const std::size_t cells = static_cast<std::size_t>(r.items) * kCategories;
  std::vector<double> observed(cells, 0.0);
  std::vector<double> model(cells, 0.0);
  for (int n = 0; n < r.cards; ++n) {
    const double* p = c.of(c.class_of_card[static_cast<std::size_t>(n)], 0);
    // Walks all items from the pointer to item 0, which relies on a class's cells lying side by
    // side.
    for (std::size_t cell = 0; cell < cells; ++cell) model[cell] += p[cell];
    for (int i = 0; i < r.items; ++i) observed[static_cast<std::size_t>(i) * kCategories + r.at(n, i)] += 1;
  }
  double sum = 0;
  int used = 0;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    // Answers nobody gave are left out of the mean. A cell with 6 cards observed and 5 expected,
    // out of 10, adds 0.1.
    if (observed[cell] == 0) continue;
    sum += std::abs(observed[cell] - model[cell]) / r.cards;
    ++used;
  }
  return used == 0 ? 0 : sum / used;
}

double class_log_likelihood(const Responses& r, const ClassModel& c) {
  double sum = 0;
  for (int n = 0; n < r.cards; ++n) {
    const int g = c.class_of_card[static_cast<std::size_t>(n)];
    // The floor keeps an answer of probability zero from turning the whole sum into minus
    // infinity; it costs about -691 instead.
    for (int i = 0; i < r.items; ++i) sum += std::log(std::max(c.of(g, i)[r.at(n, i)], 1e-300));
  }
  return sum;
}

}  // namespace tal::talcheck
