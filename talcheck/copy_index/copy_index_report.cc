/*
 * Turns a finished copy index into report lines and CSV records; it works out no p values, only
 * compares the stored ones with the stored levels. Both outputs walk index.pairs in its given
 * order and call pair_evidence to recount each pair's agreement from the answers. The report lays
 * out flagged pairs up to a cap and ends with the clusters, whereas the CSV has a record for every
 * kept pair. Cards count from 0 in the pairs, in the clusters and as an index into places, but
 * id_field and mark take numbers from 1, hence the card + 1.
 */
#include "talcheck/copy_index/copy_index_report.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace tal::talcheck {

namespace {

const std::string kRule(79, '-');

// The pattern must consume exactly one double. Text past 63 characters is cut off by snprintf and
// cannot overrun the buffer.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string fixed2(double value) { return format("%.2f", value); }

std::string card_name(const CardList& cards, const std::vector<int>& places, int card) {
  return std::string(cards.id_field(card + 1)) + " (card " + std::to_string(places[static_cast<std::size_t>(card)]) + ")";
}

// The question ruler over questions first .. last: 1...5...10....5...20
std::string ruler(int first, int last) {
  std::string line(static_cast<std::size_t>(last - first + 1), '.');
  // A number is written so that its last digit stands at its own question: with first = 51,
  // question 60 has end = 9, so "60" fills positions 8 and 9. Digits that would fall left of the
  // line are dropped.
  const auto put_ending_at = [&](int question, const std::string& text) {
    const int end = question - first;  // the text's last character stands here
    for (std::size_t c = 0; c < text.size(); ++c) {
      const int at = end - static_cast<int>(text.size()) + 1 + static_cast<int>(c);
      if (at >= 0) line[static_cast<std::size_t>(at)] = text[c];
    }
  };
  for (int q = first; q <= last; ++q) {
    if (q % 10 == 0) put_ending_at(q, std::to_string(q));
    else if (q % 5 == 0) line[static_cast<std::size_t>(q - first)] = '5';
  }
  const std::string start = std::to_string(first);
  // The starting number is written from the left edge and cut to the line's length, so a last
  // block holding only question 51 shows just "5". A first divisible by 5 already got its mark in
  // the loop.
  if (first % 5 != 0) line.replace(0, std::min(start.size(), line.size()), start.substr(0, line.size()));
  return line;
}

// Only trailing spaces go; leading and inner ones hold the answers and marks in their columns.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string answers_of(const CardList& cards, int card, int first, int last) {
  std::string text;
  for (int q = first; q <= last; ++q) text += cards.mark(card + 1, q);
  return text;
}

std::string pairs_word(int count) { return std::to_string(count) + (count == 1 ? " pair" : " pairs"); }

void model_lines(const CopyIndex& index, std::vector<std::string>& out) {
  if (index.model == AnswerModel::kNominal) {
    out.push_back("Answer model: nominal response model, fitted to this deck by EM");
    out.push_back("  EM cycles " + std::to_string(index.iterations) + ", log-likelihood " +
                  format("%.1f", index.log_likelihood) + ", abilities by EAP");
  } else {
    out.push_back("Answer model: answer shares within groups of like number right");
    if (!index.why_groups.empty()) out.push_back("  (the nominal response model was not fitted: " + index.why_groups + ")");
    out.push_back("  log-likelihood " + format("%.1f", index.log_likelihood));
  }
  out.push_back("  Mean difference between the deck's and the model's answer shares " + format("%.4f", index.misfit));
}

void pair_lines(const CardList& cards, const Responses& r, const std::vector<int>& places,
                int number, const CopyPair& pair, std::vector<std::string>& out) {
  const PairEvidence evidence = pair_evidence(r, pair);
  out.push_back("");
  std::string head = "Pair " + std::to_string(number) + "  " + card_name(cards, places, pair.a) + " and " +
                     card_name(cards, places, pair.b);
  if (pair.cluster > 0) head += "  cluster " + std::to_string(pair.cluster);
  out.push_back(head);
  out.push_back("  Identical answers " + std::to_string(pair.matches) + " of " + std::to_string(r.items) +
                ", expected " + fixed2(pair.expected) + ", sd " + fixed2(pair.sd) + ", z " + fixed2(pair.z));
  out.push_back("  p " + p_text(pair.p) + ", Bonferroni p " + p_text(pair.p_bonferroni) + ", q " + p_text(pair.q));
  out.push_back("  Identical: " + std::to_string(evidence.identical_right) + " right (=), " +
                std::to_string(evidence.identical_wrong) + " wrong (*), " + std::to_string(evidence.both_blank) +
                " both blank (b)");
  // Blocks of 50 questions: 80 items give 1 to 50 and 51 to 80. The ruler and marker lines have 13
  // characters before the first question, so the answer rows line up with them when id_field
  // returns 9 characters.
  for (int first = 1; first <= r.items; first += 50) {
    const int last = std::min(first + 49, r.items);
    out.push_back("  Question   " + ruler(first, last));
    out.push_back("  " + std::string(cards.id_field(pair.a + 1)) + "  " + trimmed(answers_of(cards, pair.a, first, last)));
    out.push_back("  " + std::string(cards.id_field(pair.b + 1)) + "  " + trimmed(answers_of(cards, pair.b, first, last)));
    out.push_back(trimmed("             " + evidence.marker.substr(static_cast<std::size_t>(first - 1),
                                                                    static_cast<std::size_t>(last - first + 1))));
  }
}

void cluster_lines(const CopyIndex& index, const CardList& cards, const std::vector<int>& places,
                   std::vector<std::string>& out) {
  out.push_back(kRule);
  out.push_back("Clusters of cards joined by pairs flagged at the Bonferroni level");
  if (index.clusters.empty()) {
    out.push_back("");
    out.push_back("No pair flagged at the Bonferroni level.");
  }
  for (std::size_t c = 0; c < index.clusters.size(); ++c) {
    out.push_back("");
    out.push_back("Cluster " + std::to_string(c + 1) + ": " + std::to_string(index.clusters[c].size()) + " cards");
    std::string line = " ";
    for (int card : index.clusters[c]) {
      const std::string name = " " + card_name(cards, places, card);
      // The line is put out before a name would take it past 79 characters, the width of kRule.
      // The single space that starts a line and the one in front of each name together make the
      // indent of two.
      if (line.size() + name.size() > 79) {
        out.push_back(line);
        line = " ";
      }
      line += name;
    }
    out.push_back(line);
  }
  out.push_back(kRule);
}

}  // namespace

std::string p_text(double p) { return p <= 0 ? "0" : format("%.3g", p); }

PairEvidence pair_evidence(const Responses& r, const CopyPair& pair) {
  PairEvidence e;
  for (int i = 0; i < r.items; ++i) {
    const int x = r.at(pair.a, i);
    char mark = ' ';
    if (x == r.at(pair.b, i)) {
      // Category 0 is a blank and is tested before the key, so two blanks are not counted as right
      // even if the key entry were 0. The three counts add up to the number of questions on which
      // the cards agree.
      if (x == 0) {
        ++e.both_blank;
        mark = 'b';
      } else if (x == r.key[static_cast<std::size_t>(i)]) {
        ++e.identical_right;
        mark = '=';
      } else {
        ++e.identical_wrong;
        mark = '*';
      }
    }
    // A space is appended for differing answers too, which keeps marker exactly r.items long;
    // pair_lines cuts it by question number and depends on that.
    e.marker += mark;
  }
  return e;
}

std::vector<std::string> copy_index_report(const CopyIndex& index, const CardList& cards, const Responses& r,
                                           const std::vector<int>& places, const DateTime& at) {
  std::vector<std::string> out;
  out.push_back(std::string(22, ' ') + "COPY INDEX OF ANSWER CARDS (TALVERON)");
  out.push_back("");
  out.push_back(std::string(12, ' ') + cards.file_name + "  " + time_text(at) + "  " + date_text(at));
  out.push_back("");
  out.push_back(kRule);
  model_lines(index, out);
  out.push_back("Cards " + std::to_string(index.cards) + ", questions " + std::to_string(index.items) +
                ", pairs compared " + format("%.0f", index.compared));
  // The family level restated for a single p: 0.05 over 1,000,000 pairs gives 5e-08. With no pairs
  // compared the family level is shown as it is, which avoids dividing by zero.
  const double per_pair = index.compared > 0 ? index.family_level / index.compared : index.family_level;
  out.push_back("Levels: Bonferroni " + format("%g", index.family_level * 100) + "% (p <= " + p_text(per_pair) +
                " for one pair),");
  out.push_back("        false discovery rate q <= " + format("%g", index.fdr_level) + " (Benjamini-Hochberg)");
  out.push_back("Flagged: " + pairs_word(index.bonferroni_flagged) + " at the Bonferroni level, " +
                pairs_word(index.fdr_flagged) + " with q <= " + format("%g", index.fdr_level));
  out.push_back("Chance agreement, not proof: a flagged pair calls for a look at the seating");
  out.push_back("and at the answer sheets.");
  out.push_back(kRule);
  int number = 0;
  long not_laid_out = 0;
  for (const CopyPair& pair : index.pairs) {
    // A pair is skipped only when it misses both levels; meeting either one is enough to be laid
    // out.
    if (pair.p_bonferroni > index.family_level && pair.q > index.fdr_level) continue;
    // number stops at the cap while the loop runs on to count the rest: 1003 flagged pairs give
    // 1000 laid out and 3 counted, the latest in the list being the ones left out.
    if (number == kMostPairsLaidOut) {
      ++not_laid_out;
      continue;
    }
    pair_lines(cards, r, places, ++number, pair, out);
  }
  if (not_laid_out > 0) {
    out.push_back("");
    out.push_back("... and " + pairs_word(not_laid_out) + " more flagged, listed in " + kCopyIndexCsv + ".");
  }
  if (number == 0) {
    out.push_back("");
    out.push_back("No pair flagged.");
  }
  out.push_back("");
  cluster_lines(index, cards, places, out);
  return out;
}

TextBlocks copy_index_csv(const CopyIndex& index, const CardList& cards, const Responses& r,
                          const std::vector<int>& places, SliceWorkers workers) {
  TextBlocks table;
  table += csv_record({"rank", "id_a", "id_b", "card_a", "card_b", "matches", "expected", "sd", "z", "p",
                       "p_bonferroni", "q", "identical_right", "identical_wrong", "both_blank", "cluster"});
  // Pairs whose records one worker makes at a time.
  constexpr int kRunOfPairs = 512;
  const int count = static_cast<int>(index.pairs.size());
  // One string per run, rounded up: 1000 pairs need (1000 + 511) / 512 = 2 runs. No pairs need 0
  // runs, and the table is then the heading record alone.
  std::vector<std::string> runs(static_cast<std::size_t>((count + kRunOfPairs - 1) / kRunOfPairs));
  parallel_slices(count, kRunOfPairs, workers, [&](int first, int last) {
    // Each slice writes only the string of its own run, so the workers need no lock. This relies
    // on slices beginning at multiples of kRunOfPairs: first = 512 goes to runs[1].
    std::string& text = runs[static_cast<std::size_t>(first / kRunOfPairs)];
    for (int k = first; k < last; ++k) {
      const CopyPair& pair = index.pairs[static_cast<std::size_t>(k)];
      const PairEvidence e = pair_evidence(r, pair);
      text += csv_record({std::to_string(k + 1), std::string(cards.id_field(pair.a + 1)),
                          std::string(cards.id_field(pair.b + 1)),
                          std::to_string(places[static_cast<std::size_t>(pair.a)]),
                          std::to_string(places[static_cast<std::size_t>(pair.b)]), std::to_string(pair.matches),
                          fixed2(pair.expected), fixed2(pair.sd), fixed2(pair.z), p_text(pair.p),
                          p_text(pair.p_bonferroni), p_text(pair.q), std::to_string(e.identical_right),
                          std::to_string(e.identical_wrong), std::to_string(e.both_blank),
                          pair.cluster > 0 ? std::to_string(pair.cluster) : ""});
    }
  });
  for (const std::string& text : runs) table += text;
  return table;
}

}  // namespace tal::talcheck
