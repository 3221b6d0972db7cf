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

// One form of the report, appended straight to a text: every line ended
// as the output wants it (CR LF for the file, "\n" for the screen), so
// that a report goes to its file and the screen without being copied
// line by line.
class ReportForm {
 public:
  // narrow: the screen's form above 50 questions.
  ReportForm(const UniquenessFindings& findings, const PairedRequest& request, bool narrow, std::string& out,
             std::string_view line_end)
      : findings_(findings), request_(request), narrow_(narrow), out_(out), line_end_(line_end) {}

  void write(const PairFindings& pair, std::string_view heading) {
    if (!request_.collation) {
      for (int i = 0; i < 3; ++i) end_line();
    }
    end_line();
    out_.append(24, ' ');
    line("PAIRED ANSWER SHEET UNIQUENESS");
    end_line();
    line(heading);
    line(findings_.statistics_line);
    end_line();
    ruler();
    answers(request_.card);
    if (request_.value) append_plain_integer(out_, *request_.value);
    end_line();
    partner_line();
    rare_marks(pair.codes);
    sets_text(pair.sets);
    related_to_pair(pair.related);
    related_to_one();
  }

 private:
  void end_line() { out_ += line_end_; }
  void line(std::string_view text) {
    out_ += text;
    end_line();
  }

  void ruler() {
    if (narrow_) {
      out_ += kShortRuler;
      line(" +");
      return;
    }
    line(findings_.cards.item_count() <= kScreenQuestions ? kShortRuler : kLongRuler);
  }

  std::string_view converted(int card) const {
    const std::size_t slot = static_cast<std::size_t>(card);
    return slot < findings_.converted.size() ? std::string_view(findings_.converted[slot]) : std::string_view();
  }

  // The ID field, a blank and the converted answers, ready for a number:
  // a blank follows in the file, " +" on the narrow screen.
  void answers(int card) {
    const std::string_view marks = narrow_ ? converted(card).substr(0, kScreenAnswers) : converted(card);
    out_ += findings_.cards.id_field(card);
    out_ += ' ';
    out_ += marks;
    out_ += narrow_ ? " +" : " ";
  }

  void partner_line() {
    answers(request_.partner);
    if (!narrow_) out_.pop_back();  // no number follows in the file
    end_line();
  }

  void rare_marks(const std::string& codes) {
    constexpr std::string_view kOpening = "Rare Marks:  (";
    if (!narrow_) {
      out_ += kOpening;
      out_ += codes;
      line(")");
      return;
    }
    // The screen's line is cut at its 64th character.
    const std::string_view shown = std::string_view(codes).substr(0, kScreenRareMarks - kOpening.size());
    out_ += kOpening;
    out_ += shown;
    if (kOpening.size() + shown.size() < kScreenRareMarks) out_ += ')';
    line(" +)");
  }

  // Each set's length and sharer count under its first question's ruler
  // column, on the next line when the last text has passed that column.
  void sets_text(const std::vector<PairedSet>& sets) {
    std::string text = "Length/Count:";
    for (const PairedSet& set : sets) {
      if (narrow_ && set.start > kScreenQuestions) continue;
      move_to_column(text, set.start + 14);
      text += std::to_string(set.length) + "/" + std::to_string(set.sharers);
    }
    for (std::string_view rest = text;;) {
      const std::size_t end = rest.find('\n');
      line(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }

  void related_to_pair(const std::vector<RelatedCard>& related) {
    end_line();
    out_.append(22, ' ');
    line("Cards related to the pair of cards.");
    end_line();
    for (std::size_t i = 0; i < related.size() && i < 5; ++i) {
      answers(related[i].card);
      append_plain_integer(out_, related[i].value);
      end_line();
    }
  }

  // The ranking rows that name one card of the pair but not both.
  void related_to_one() {
    end_line();
    out_.append(21, ' ');
    line("Cards related to --> one of the pair.");
    end_line();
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
    answers(card);
    append_plain_integer(out_, value);
    out_ += "-->";
    append_plain_integer(out_, to);
    end_line();
  }

  const UniquenessFindings& findings_;
  const PairedRequest& request_;
  bool narrow_;
  std::string& out_;
  std::string_view line_end_;
};

std::string heading_line(const UniquenessFindings& f, const PairedRequest& request, const DateTime& at) {
  return std::string(6, ' ') + f.cards.file_name + "   LENGTH>" + plain_integer(f.limits.min_set_length - 1) +
         "  COUNT<" + plain_integer(f.limits.max_set_count + 1) + "  " + time_text(at) + "  " + date_text(at) +
         "  #" + plain_integer(request.report_number);
}

// The lines of a text whose every line ends with `line_end`.
std::vector<std::string> ended_lines(std::string_view text, std::string_view line_end) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(line_end);
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + line_end.size());
  }
  return lines;
}

}  // namespace

void append_paired_report(const UniquenessFindings& findings, const PairedRequest& request, const DateTime& at,
                          PairedReportText& out) {
  PairFindings pair;
  pair.codes = rare_mark_codes(findings.cards, findings.marks, request.card, request.partner);
  pair.sets = paired_sets(pair.codes, findings.index, findings.limits, request.card);
  pair.related = related_cards(pair.sets, findings.index, request.card);
  const std::string heading = heading_line(findings, request, at);
  ReportForm(findings, request, false, out.file, "\r\n").write(pair, heading);
  // Up to 50 questions the screen shows the file's lines as they stand.
  const bool narrow = findings.cards.item_count() > kScreenQuestions;
  ReportForm(findings, request, narrow, out.screen, "\n").write(pair, heading);
}

PairedReportLines paired_report(const UniquenessFindings& findings, const PairedRequest& request,
                                const DateTime& at) {
  PairedReportText text;
  append_paired_report(findings, request, at, text);
  return {.file = ended_lines(text.file, "\r\n"), .screen = ended_lines(text.screen, "\n")};
}

}  // namespace tal::talcheck
