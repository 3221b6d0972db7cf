#include "talcheck/copy_index/copy_index_report.h"

#include <string>
#include <string_view>

#include "common/text/plain_number.h"

namespace tal::talcheck {

namespace {

const std::string kRule(79, '-');

// Every figure of the report and its spreadsheet, without a negative zero.
std::string format(const char* pattern, double value) { return printf_number(pattern, value); }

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

// What the index does and how to read it, once, in plain words.
void reading_lines(std::vector<std::string>& out) {
  for (const char* line : {
           "How to read this report",
           "  Every pair of cards is compared on the questions both reached. Students",
           "  who work alone agree on some answers by chance; the index asks how",
           "  unlikely a pair's agreement is for two such students of their abilities.",
           "  Identical wrong answers and blanks weigh more than identical right ones.",
           "  p    the chance that two students who worked alone agree this much or",
           "       more. The p values are calibrated: the model's are read against the",
           "       spread of this deck's own pairs.",
           "  Bonferroni level: a pair is flagged when p times the pairs compared is",
           "       at most 5%. If nobody copied, about one contest in 20 shows a",
           "       flagged pair.",
           "  q    the share of false alarms to expect among the pairs listed down to",
           "       this one (Benjamini-Hochberg). Pairs listed for q <= 0.05 alone are",
           "       marked \"q only\": weaker evidence, worth a look with the rest.",
           "  A flag is evidence that calls for a look at the seating plan and at the",
           "  two answer sheets, not proof of copying.",
       }) {
    out.emplace_back(line);
  }
}

void model_lines(const CopyIndex& index, std::vector<std::string>& out) {
  out.push_back("Answer model: nominal response model, fitted to this deck by EM");
  out.push_back("  EM cycles " + std::to_string(index.iterations) + ", log-likelihood " +
                format("%.1f", index.log_likelihood) + ", abilities by EAP");
  out.push_back("  Mean difference between the deck's and the model's answer shares " + format("%.4f", index.misfit));
  out.push_back("  Cards that stopped early (blanks to the end, not reached) " + std::to_string(index.not_reached_cards));
  out.push_back("  Bulk of this deck's pairs against the model: spread " + format("%.2f", index.measured_spread) +
                ", centre " + format("%.2f", index.measured_centre));
  out.push_back("  p values read with spread " + format("%.3f", index.null_spread) + " and centre " +
                format("%.2f", index.null_centre) + ", as the deck's tail chose");
}

std::string expected_text(double expected) {
  return expected >= 1000 ? format("%.0f", expected) : format("%.3g", expected);
}

void count_lines(const CopyIndex& index, std::vector<std::string>& out) {
  const double expected = index.expected_at_count_level();
  out.push_back("Pairs at p <= " + format("%g", index.count_level) + ": " + std::to_string(index.pairs_at_count_level) +
                " (" + expected_text(expected) + " expected if no card was copied)");
  if (static_cast<double>(index.pairs_at_count_level) > 2 * expected + 10) {
    out.push_back("  Far more than expected: either the model does not fit this deck, or");
    out.push_back("  copying is widespread.");
  } else {
    out.push_back("  Far more than expected would mean that the model does not fit this");
    out.push_back("  deck, or that copying is widespread.");
  }
}

void pair_lines(const CardList& cards, const Responses& r, const std::vector<int>& places,
                int number, const CopyPair& pair, std::vector<std::string>& out) {
  const PairEvidence evidence = pair_evidence(r, pair);
  out.push_back("");
  std::string head = "Pair " + std::to_string(number) + "  " + card_name(cards, places, pair.a) + " and " +
                     card_name(cards, places, pair.b);
  if (pair.cluster > 0) head += "  cluster " + std::to_string(pair.cluster);
  else head += "  q only";
  out.push_back(head);
  out.push_back("  Identical answers " + std::to_string(pair.matches) + " of " + std::to_string(pair.questions) +
                " compared, expected " + fixed2(pair.expected) + ", sd " + fixed2(pair.sd));
  out.push_back("  Identical: " + std::to_string(evidence.identical_right) + " right (=), " +
                std::to_string(evidence.identical_wrong) + " wrong (*), " + std::to_string(evidence.both_blank) +
                " both blank (b)");
  out.push_back("  Score " + format("%.1f", pair.score) + " (a wrong or blank one counts " + format("%.1f", pair.weight) +
                "), expected " + fixed2(pair.score_expected) + ", sd " + fixed2(pair.score_sd));
  out.push_back("  p " + p_text(pair.p) + " (z " + fixed2(pair.z) + "), Bonferroni p " + p_text(pair.p_bonferroni) +
                ", q " + p_text(pair.q));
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

int more_with_q(const CopyIndex& index) {
  int more = 0;
  for (const CopyPair& pair : index.pairs) more += pair.q <= index.fdr_level && pair.p_bonferroni > index.family_level;
  return more;
}

std::string copy_index_line(const CopyIndex& index, const char* report) {
  if (!index.computed) return "Copy index: " + index.why_short + ", see " + report;
  return "Copy index: " + pairs_word(index.bonferroni_flagged) + " flagged (Bonferroni 5%), " +
         std::to_string(more_with_q(index)) + " more with q <= 0.05, see " + report;
}

PairEvidence pair_evidence(const Responses& r, const CopyPair& pair) {
  PairEvidence e;
  for (int i = 0; i < r.items; ++i) {
    const int x = r.at(pair.a, i);
    char mark = ' ';
    if (i < pair.questions && x == r.at(pair.b, i)) {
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
  if (!index.computed) {
    out.push_back(index.why_not);
    out.push_back("No pair is flagged.");
    out.push_back("Cards " + std::to_string(index.cards) + ", questions " + std::to_string(index.items));
    out.push_back(kRule);
    return out;
  }
  reading_lines(out);
  out.push_back(kRule);
  model_lines(index, out);
  out.push_back("Cards " + std::to_string(index.cards) + ", questions " + std::to_string(index.items) +
                ", pairs compared " + format("%.0f", index.compared));
  const double per_pair = index.compared > 0 ? index.family_level / index.compared : index.family_level;
  out.push_back("Levels: Bonferroni " + format("%g", index.family_level * 100) + "% (p <= " + p_text(per_pair) +
                " for one pair),");
  out.push_back("        false discovery rate q <= " + format("%g", index.fdr_level) + " (Benjamini-Hochberg)");
  count_lines(index, out);
  out.push_back("Flagged: " + pairs_word(index.bonferroni_flagged) + " at the Bonferroni level, " +
                std::to_string(more_with_q(index)) + " more with q <= " + format("%g", index.fdr_level));
  out.push_back(kRule);
  int number = 0;
  long not_laid_out = 0;
  for (const CopyPair& pair : index.pairs) {
    if (pair.p_bonferroni > index.family_level && pair.q > index.fdr_level) continue;
    if (number == kMostPairsLaidOut) {
      ++not_laid_out;
      continue;
    }
    pair_lines(cards, r, places, ++number, pair, out);
  }
  if (not_laid_out > 0) {
    out.push_back("");
    out.push_back("... and " + pairs_word(static_cast<int>(not_laid_out)) + " more flagged, listed in " + kCopyIndexCsv + ".");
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
                       "p_bonferroni", "q", "identical_right", "identical_wrong", "both_blank", "cluster", "questions",
                       "weight", "score", "score_expected", "score_sd"});
  // Pairs whose records one worker makes at a time.
  constexpr int kRunOfPairs = 512;
  const int count = static_cast<int>(index.pairs.size());
  std::vector<std::string> runs(static_cast<std::size_t>((count + kRunOfPairs - 1) / kRunOfPairs));
  parallel_slices(count, kRunOfPairs, workers, [&](int first, int last) {
    std::string& text = runs[static_cast<std::size_t>(first / kRunOfPairs)];
    for (int k = first; k < last; ++k) {
      const CopyPair& pair = index.pairs[static_cast<std::size_t>(k)];
      const PairEvidence e = pair_evidence(r, pair);
      text += csv_record({k + 1,
                          csv_text(std::string(cards.id_field(pair.a + 1))),
                          csv_text(std::string(cards.id_field(pair.b + 1))),
                          places[static_cast<std::size_t>(pair.a)],
                          places[static_cast<std::size_t>(pair.b)],
                          pair.matches,
                          csv_number(fixed2(pair.expected)),
                          csv_number(fixed2(pair.sd)),
                          csv_number(fixed2(pair.z)),
                          csv_number(p_text(pair.p)),
                          csv_number(p_text(pair.p_bonferroni)),
                          csv_number(p_text(pair.q)),
                          e.identical_right,
                          e.identical_wrong,
                          e.both_blank,
                          pair.cluster > 0 ? CsvValue(pair.cluster) : csv_number(""),
                          pair.questions,
                          csv_number(format("%.1f", pair.weight)),
                          csv_number(format("%.1f", pair.score)),
                          csv_number(fixed2(pair.score_expected)),
                          csv_number(fixed2(pair.score_sd))});
    }
  });
  for (const std::string& text : runs) table += text;
  return table;
}

}  // namespace tal::talcheck
