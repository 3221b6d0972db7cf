/*
 * Turns points ordered by score into screen rows.
 */
#include "talgraph/point_listing.h"

#include "common/text/picture.h"

namespace tal::talgraph {

std::vector<std::string> point_listing(const std::vector<TeamPoint>& ordered) {
  std::vector<std::string> lines;
  lines.reserve(ordered.size());
  // Walked backwards because the points arrive lowest score first and the listing starts with the
  // highest.
  for (auto point = ordered.rbegin(); point != ordered.rend(); ++point) {
    lines.push_back(picture("              ###           ###", {point->x, point->y}));
  }
  return lines;
}

}  // namespace tal::talgraph
