#include "talitems/options_csv.h"

#include "common/files/csv.h"

namespace tal::talitems {

namespace {

CsvValue share_text(int count, int of) {
  if (of <= 0) return csv_number("");
  return csv_number(four_decimals(static_cast<double>(count) / of));
}

}  // namespace

std::string options_csv(const TestReview& review) {
  CsvTable table({"item", "option", "is_key", "count", "proportion", "proportion_upper", "proportion_lower",
                  "mean_score", "point_biserial"});
  for (const ItemReview& item : review.items) {
    for (int option = 0; option < kOptions; ++option) {
      const OptionReview& o = item.options[static_cast<std::size_t>(option)];
      table.add_row({item.item, csv_text(option_name(option)), option == item.key_option ? 1 : 0, o.count,
                     share_text(o.count, review.cards), share_text(o.upper, review.upper_size),
                     share_text(o.lower, review.lower_size), csv_number(four_decimals(o.mean_score)),
                     csv_number(four_decimals(o.point_biserial))});
    }
  }
  return table.text();
}

}  // namespace tal::talitems
