#include "talcheck/copy_index/copy_index_classes.h"

#include <algorithm>
#include <cmath>

namespace tal::talcheck {

ClassModel grid_classes(const NominalModel& model, const std::vector<double>& thetas, const std::vector<std::uint8_t>& key,
                        bool estimated) {
  ClassModel c;
  c.items = static_cast<int>(model.size());
  c.key = key;
  const int last = static_cast<int>(std::lround(8.0 / kGridStep));
  std::vector<int> class_of_point(static_cast<std::size_t>(last + 1), -1);
  std::vector<int> points;
  for (double t : thetas) {
    const int point = std::clamp(static_cast<int>(std::lround((t + 4.0) / kGridStep)), 0, last);
    points.push_back(point);
    class_of_point[static_cast<std::size_t>(point)] = 0;
  }
  for (int point = 0; point <= last; ++point) {
    if (class_of_point[static_cast<std::size_t>(point)] < 0) continue;
    class_of_point[static_cast<std::size_t>(point)] = c.classes++;
    const double theta = -4.0 + point * kGridStep;
    double information = 0;
    for (const NominalItem& item : model) {
      double p[kCategories];
      category_probabilities(item, theta, p);
      c.probabilities.insert(c.probabilities.end(), p, p + kCategories);
      if (!estimated) continue;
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
    if (estimated) c.information.push_back(information);
  }
  for (int point : points) c.class_of_card.push_back(class_of_point[static_cast<std::size_t>(point)]);
  return c;
}

AgreementChances agreement_chances(const ClassModel& c, int g, int h) {
  AgreementChances chances;
  for (int i = 0; i < c.items; ++i) {
    const double* a = c.of(g, i);
    const double* b = c.of(h, i);
    const int key = c.key[static_cast<std::size_t>(i)];
    double other = 0;
    for (int k = 0; k < kCategories; ++k) {
      if (k != key) other += a[k] * b[k];
    }
    chances.right.push_back(a[key] * b[key]);
    chances.other.push_back(other);
  }
  return chances;
}

double mean_misfit(const Responses& r, const ClassModel& c) {
  if (r.cards == 0) return 0;
  const std::size_t cells = static_cast<std::size_t>(r.items) * kCategories;
  std::vector<double> observed(cells, 0.0);
  std::vector<double> model(cells, 0.0);
  std::vector<double> reached(static_cast<std::size_t>(r.items), 0.0);
  for (int n = 0; n < r.cards; ++n) {
    const double* p = c.of(c.class_of_card[static_cast<std::size_t>(n)], 0);
    const int last = r.reached[static_cast<std::size_t>(n)];
    for (std::size_t cell = 0; cell < static_cast<std::size_t>(last) * kCategories; ++cell) model[cell] += p[cell];
    for (int i = 0; i < last; ++i) {
      observed[static_cast<std::size_t>(i) * kCategories + r.at(n, i)] += 1;
      reached[static_cast<std::size_t>(i)] += 1;
    }
  }
  double sum = 0;
  int used = 0;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    if (observed[cell] == 0) continue;
    sum += std::abs(observed[cell] - model[cell]) / reached[cell / kCategories];
    ++used;
  }
  return used == 0 ? 0 : sum / used;
}

}  // namespace tal::talcheck
