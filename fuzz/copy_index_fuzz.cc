// The copy index of any deck of answers: made, or saying why not, and every
// p, Bonferroni p and q a probability, the pairs in order of p, the count
// at p <= 0.001 no more than the pairs compared.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "talcheck/copy_index/copy_index.h"

namespace tal::fuzz {
namespace {

// The first byte sets the question count (1 to 64), the next ones the key,
// the rest the cards' answers, each byte one of blank, A to E or a reader
// code.
void check(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  static const char kMarks[] = " ABCDE?";
  const std::size_t items = 1 + data[0] % 64;
  if (size < 1 + items) return;
  std::string key;
  for (std::size_t i = 0; i < items; ++i) key += kMarks[data[1 + i] % 7];
  std::vector<std::string> answers;
  for (std::size_t at = 1 + items; at + items <= size && answers.size() < 160; at += items) {
    std::string card;
    for (std::size_t i = 0; i < items; ++i) card += kMarks[data[at + i] % 7];
    answers.push_back(card);
  }
  talcheck::CopyIndexOptions options;
  options.fit.workers = talcheck::SliceWorkers(1);
  options.scan.workers = talcheck::SliceWorkers(1);
  options.fit.max_iterations = 60;
  const talcheck::CopyIndex index = talcheck::copy_index(talcheck::responses_of(answers, key), options);
  require(index.computed != !index.why_not.empty(), "an index is made or says why not");
  require(static_cast<double>(index.pairs_at_count_level) <= index.compared, "no more pairs counted than compared");
  double previous = 0;
  for (const talcheck::CopyPair& pair : index.pairs) {
    require(pair.p >= 0 && pair.p <= 1, "p is a probability");
    require(pair.p_bonferroni >= pair.p && pair.p_bonferroni <= 1, "the Bonferroni p is a probability above p");
    require(pair.q >= 0 && pair.q <= 1, "q is a probability");
    require(pair.p >= previous, "the pairs come in order of p");
    require(pair.a < pair.b && pair.b < static_cast<int>(answers.size()), "a pair is two cards of the deck");
    previous = pair.p;
  }
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tal::fuzz::check(data, size);
  return 0;
}
