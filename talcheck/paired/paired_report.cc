#include "talcheck/paired/paired_report.h"

#include <string_view>

#include "common/text/plain_number.h"
#include "talcheck/cards/column_text.h"
#include "talcheck/paired/paired_sets.h"

namespace tal::talcheck {

namespace {

constexpr std::string_view kShortRuler = "Questions:    1...5...10....5...20....5...30....5...40....5...50";
constexpr std::string_view kLongRuler =
    "Questions:    1...5...10....5...20....5...30....5...40....5...50....5...60....5...70....5...80....5...90....5..100";
// The screen holds questions 1 to 50: a converted string's card number,
// blank and first 50 marks, and the rare-marks line up to question 50.
constexpr std::size_t kScreenAnswers = 54;
constexpr std::size_t kScreenRareMarks = 64;
constexpr int kScreenQuestions = 50;

// What one report shows, worked out once for both of its forms.
struct PairFindings {
  std::string codes;
  std::vector<PairedSet> sets;
  std::vector<RelatedCard> related;
};

class ReportForm {
 public:
  // narrow: the screen's form above 50 questions.
  ReportForm(const UniquenessFindings& findings, const PairedRequest& request, bool narrow)
      : findings_(findings), request_(request), narrow_(narrow) {}

  std::vector<std::string> lines(const PairFindings& pair, const std::string& heading) {
    if (!request_.collation) out_.insert(out_.end(), 3, "");
    out_.push_back("");
    out_.push_back(std::string(24, ' ') + "PAIRED ANSWER SHEET UNIQUENESS");
    out_.push_back("");
    out_.push_back(heading);
    out_.push_back(findings_.statistics_line);
    out_.push_back("");
    out_.push_back(ruler());
    std::string card_line = answers(request_.card);
    if (request_.value) append_plain_integer(card_line, *request_.value);
    out_.push_back(std::move(card_line));
    out_.push_back(partner_line());
    out_.push_back(rare_marks(pair.codes));
    for (std::string& line : text_lines(sets_text(pair.sets))) out_.push_back(std::move(line));
    related_to_pair(pair.related);
    related_to_one();
    return std::move(out_);
  }

 private:
  std::string ruler() const {
    if (narrow_) return std::string(kShortRuler) + " +";
    return std::string(findings_.cards.item_count() <= kScreenQuestions ? kShortRuler : kLongRuler);
  }

  std::string_view converted(int card) const {
    const std::size_t slot = static_cast<std::size_t>(card);
    return slot < findings_.converted.size() ? std::string_view(findings_.converted[slot]) : std::string_view();
  }

  // The ID field, a blank and the converted answers, ready for a number:
  // a blank follows in the file, " +" on the narrow screen. Room is kept
  // for the numbers that follow.
  std::string answers(int card) const {
    const std::string_view id = findings_.cards.id_field(card);
    const std::string_view marks = narrow_ ? converted(card).substr(0, kScreenAnswers) : converted(card);
    std::string line;
    line.reserve(id.size() + marks.size() + 32);
    line += id;
    line += ' ';
    line += marks;
    line += narrow_ ? " +" : " ";
    return line;
  }

  std::string partner_line() const {
    if (narrow_) return answers(request_.partner);
    std::string line = answers(request_.partner);
    line.pop_back();  // no number follows in the file
    return line;
  }

  std::string rare_marks(const std::string& codes) const {
    const std::string line = "Rare Marks:  (" + codes + ")";
    return narrow_ ? line.substr(0, kScreenRareMarks) + " +)" : line;
  }

  // Each set's length and sharer count under its first question's ruler
  // column, on the next line when the last text has passed that column.
  std::string sets_text(const std::vector<PairedSet>& sets) const {
    std::string text = "Length/Count:";
    for (const PairedSet& set : sets) {
      if (narrow_ && set.start > kScreenQuestions) continue;
      move_to_column(text, set.start + 14);
      text += std::to_string(set.length) + "/" + std::to_string(set.sharers);
    }
    return text;
  }

  void related_to_pair(const std::vector<RelatedCard>& related) {
    out_.push_back("");
    out_.push_back(std::string(22, ' ') + "Cards related to the pair of cards.");
    out_.push_back("");
    for (std::size_t i = 0; i < related.size() && i < 5; ++i) {
      std::string line = answers(related[i].card);
      append_plain_integer(line, related[i].value);
      out_.push_back(std::move(line));
    }
  }

  // The ranking rows that name one card of the pair but not both.
  void related_to_one() {
    out_.push_back("");
    out_.push_back(std::string(21, ' ') + "Cards related to --> one of the pair.");
    out_.push_back("");
    const int c = request_.card, p = request_.partner;
    // Only the rows that name C or P can point to either.
    for (const int r : findings_.mentions.rows_naming(c, p)) {
      const RankingRow& row = findings_.ranking[static_cast<std::size_t>(r)];
      const int c1 = row.card, c2 = row.partner;
      // A row without a partner names no second card: card 0 stands for
      // the key, which is related to nothing.
      if (c2 == 0 || (c1 == c && c2 == p) || (c1 == p && c2 == c)) continue;
      if (c2 == c) pointing(c1, c, row.value);
      else if (c1 == c) pointing(c2, c, row.value);
      else if (c1 == p) pointing(c2, p, row.value);
      else if (c2 == p) pointing(c1, p, row.value);
    }
  }

  void pointing(int card, int to, std::int32_t value) {
    std::string line = answers(card);
    append_plain_integer(line, value);
    line += "-->";
    append_plain_integer(line, to);
    out_.push_back(std::move(line));
  }

  const UniquenessFindings& findings_;
  const PairedRequest& request_;
  bool narrow_;
  std::vector<std::string> out_;
};

std::string heading_line(const UniquenessFindings& f, const PairedRequest& request, const DateTime& at) {
  return std::string(6, ' ') + f.cards.file_name + "   LENGTH>" + plain_integer(f.limits.min_set_length - 1) +
         "  COUNT<" + plain_integer(f.limits.max_set_count + 1) + "  " + time_text(at) + "  " + date_text(at) +
         "  #" + plain_integer(request.report_number);
}

}  // namespace

PairedReportLines paired_report(const UniquenessFindings& findings, const PairedRequest& request,
                                const DateTime& at) {
  PairFindings pair;
  pair.codes = rare_mark_codes(findings.cards, findings.marks, request.card, request.partner);
  pair.sets = paired_sets(pair.codes, findings.index, findings.limits, request.card);
  pair.related = related_cards(pair.sets, findings.index, request.card);
  const std::string heading = heading_line(findings, request, at);
  PairedReportLines lines;
  lines.file = ReportForm(findings, request, false).lines(pair, heading);
  // Up to 50 questions the screen shows the file's lines as they stand.
  const bool narrow = findings.cards.item_count() > kScreenQuestions;
  lines.screen = narrow ? ReportForm(findings, request, true).lines(pair, heading) : lines.file;
  return lines;
}

}  // namespace tal::talcheck
