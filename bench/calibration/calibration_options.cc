#include "bench/calibration/calibration_options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace tal::calibration {

namespace {

template <class Number>
std::optional<Number> number_of(std::string_view text) {
  Number value{};
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> comma_list(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    parts.push_back(text.substr(at, comma - at));
    at = comma + 1;
  }
  return parts;
}

// A comma list of whole numbers, each at least `least`; empty on a fault.
std::vector<int> counts_of(std::string_view text, int least) {
  std::vector<int> counts;
  for (std::string_view part : comma_list(text)) {
    const std::optional<int> count = number_of<int>(part);
    if (!count || *count < least) return {};
    counts.push_back(*count);
  }
  return counts;
}

std::vector<testing::SimulationKind> shapes_of(std::string_view text) {
  if (text == "all") return {std::begin(testing::kSimulationKinds), std::end(testing::kSimulationKinds)};
  std::vector<testing::SimulationKind> shapes;
  for (std::string_view part : comma_list(text)) {
    const auto kind = testing::kind_named(part);
    if (!kind) return {};
    shapes.push_back(*kind);
  }
  return shapes;
}

template <class Number>
bool assign(Number& to, std::optional<Number> value, Number least) {
  if (!value || *value < least) return false;
  to = *value;
  return true;
}

constexpr std::string_view kValued[] = {"--shapes", "--cards", "--items", "--decks",
                                        "--pair-budget", "--seed", "--threads"};

bool takes_value(std::string_view name) {
  return std::find(std::begin(kValued), std::end(kValued), name) != std::end(kValued);
}

// Takes the value of one of kValued; false when it is no good.
bool take(CalibrationOptions& options, std::string_view name, std::string_view value) {
  if (name == "--shapes") {
    options.shapes = shapes_of(value);
    return !options.shapes.empty();
  }
  if (name == "--cards") {
    options.cards = counts_of(value, 2);
    return !options.cards.empty();
  }
  if (name == "--items") {
    options.items = counts_of(value, 1);
    return !options.items.empty();
  }
  if (name == "--decks") return assign(options.decks, number_of<int>(value), 1);
  if (name == "--pair-budget") return assign(options.pair_budget, number_of<double>(value), 0.0);
  if (name == "--seed") return assign(options.seed, number_of<std::uint64_t>(value), std::uint64_t{0});
  return assign(options.threads, number_of<int>(value), 0);
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t a = 0; a < args.size() && line.error.empty(); ++a) {
    const std::string& name = args[a];
    if (name == "--help" || name == "-h") {
      line.help = true;
    } else if (name == "--power") {
      line.options.power = true;
    } else if (!takes_value(name)) {
      line.error = "unknown argument " + name;
    } else if (a + 1 == args.size()) {
      line.error = name + " needs a value";
    } else if (!take(line.options, name, args[++a])) {
      line.error = "bad value for " + name + ": " + args[a];
    }
  }
  return line;
}

std::string usage() {
  return R"(Usage: copy_index_calibration [options]

Draws honest decks of every cell (shape x cards x questions), runs the copy
index on each and prints one line per cell: how often the index raises a
false alarm, and with --power how often it finds planted copiers.

  --shapes LIST      all, or some of nominal,three_pl,two_schools,speeded,
                     very_easy (default all)
  --cards LIST       card counts, e.g. 40,100,300,1000,3000,10000
                     (default 100,300,1000)
  --items LIST       question counts, e.g. 30,60,100 (default 40,100)
  --decks N          the most decks of a cell (default 20)
  --pair-budget P    a cell of C = C(cards, 2) pairs gets
                     min(N, max(3, ceil(P / C))) decks; 0 gives every cell N
                     (default 2e8: 20 decks up to about 4,500 cards, 5 at
                     10,000)
  --power            plant copiers of 30%, 50% and 70% of the questions, 10
                     of each, but no more than a fifth of the deck's cards
                     (cards / 10 pairs, the shares taken in turn); on the
                     nominal family (nominal, speeded, very_easy) only, whose
                     truth is known
  --seed S           the run's seed (default 1); a deck's seed comes from
                     it, the shape's name, the cell's size and the deck's
                     number, so a cell gives the same decks in any run
  --threads T        workers for the index (default 0: every usable core)

Columns: decks; made, the share of decks the index was made for (a deck
too small for it flags nobody); anyB, the share of decks with a
Bonferroni flag (p_bonferroni <= 0.05); maxB, the most flags in one deck;
r.001 and r1e-5, the pairs at p <= 0.001 and at p <= 1e-5 over the number
expected, 0.001 x C and 1e-5 x C (the mean over decks; 1 is calibrated);
ms/deck, the fitted index's wall time per deck in milliseconds. The planted pairs are left
out of all of these. With --power, for each share: n, the copiers planted
in the cell; B..f and B..t, the share found at the Bonferroni level by the
fitted index and by the index with the generating model; B..r, fitted over
truth; P..f, P..t and P..r the same at p <= 0.001.
)";
}

}  // namespace tal::calibration
