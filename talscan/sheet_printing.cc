// The answer sheet drawn with cairo, in millimetres of the sheet's frame:
// the registration marks, the sheet code, the instructions, the ID field
// and the answer rows, then SHEETS.CSV from the same layout.
#include "talscan/sheet_printing.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "common/files/csv.h"

namespace tal::talscan {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr const char* kFont = "DejaVu Sans";
// The printed bubbles and their letters are grey, so that the student's
// pencil stands out from them and an empty bubble reads nearly white.
constexpr double kRingGrey = 0.45;
constexpr double kLetterGrey = 0.55;

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void set_font(cairo_t* cr, double size_mm, bool bold = false) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_mm);
}

enum class Align { kLeft, kCentre, kRight };

// Text at x (its left end, middle or right end) with its capitals' middle
// at y.
void text_at(cairo_t* cr, double x, double y, const std::string& text, Align align = Align::kLeft) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double left = x - extents.x_bearing;
  if (align == Align::kCentre) left = x - extents.x_bearing - extents.width / 2;
  if (align == Align::kRight) left = x - extents.x_bearing - extents.width;
  cairo_move_to(cr, left, y + font.ascent * 0.36);
  cairo_show_text(cr, text.c_str());
}

void draw_marks(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const Point& mark : mark_centres()) {
    cairo_rectangle(cr, mark.x - kMarkSide / 2, mark.y - kMarkSide / 2, kMarkSide, kMarkSide);
  }
  cairo_fill(cr);
}

void draw_code(cairo_t* cr, const SheetCode& code) {
  const std::uint16_t bits = sheet_code_bits(code);
  const std::vector<Point> cells = code_cell_centres();
  cairo_set_line_width(cr, 0.15);
  for (int bit = 0; bit < kCodeBits; ++bit) {
    const Point& c = cells[static_cast<std::size_t>(bit)];
    cairo_rectangle(cr, c.x - kCodeCellSide / 2, c.y - kCodeCellSide / 2, kCodeCellSide, kCodeCellSide);
    if ((bits >> bit) & 1) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_fill(cr);
    } else {
      // An empty cell is outlined faintly, so that the code reads as a code.
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
      cairo_stroke(cr);
    }
  }
  const Rect area = code_area();
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  set_font(cr, 1.8);
  text_at(cr, area.x + area.width / 2, area.y - 2.0, "SHEET CODE", Align::kCentre);
  text_at(cr, area.x + area.width / 2, area.y + area.height + 2.2, sheet_code_text(code), Align::kCentre);
}

void draw_instructions(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  set_font(cr, 4.6, true);
  text_at(cr, 8, 4, "ANSWER SHEET");
  set_font(cr, 2.6);
  const char* lines[] = {
      "Use a dark pencil (HB or 2B) and fill the bubble completely.",
      "Fill one bubble for each question; to change an answer,",
      "erase the old mark cleanly and completely.",
      "Write your number in the boxes, and fill one bubble below each box.",
      "Make no other marks on the sheet, and do not fold it.",
  };
  double y = 10.5;
  for (const char* line : lines) {
    text_at(cr, 8, y, line);
    y += 3.8;
  }
}

void draw_bubble(cairo_t* cr, Point centre, char choice) {
  cairo_set_source_rgb(cr, kRingGrey, kRingGrey, kRingGrey);
  cairo_set_line_width(cr, 0.22);
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, kBubbleDiameter / 2, 0, 2 * 3.14159265358979323846);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, kLetterGrey, kLetterGrey, kLetterGrey);
  set_font(cr, 2.2);
  text_at(cr, centre.x, centre.y, std::string(1, choice), Align::kCentre);
}

void draw_id_field(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  set_font(cr, 2.2, true);
  const char* groups[] = {"SCHOOL", "FORM", "TEST NO."};
  for (int group = 0; group < 3; ++group) {
    const Rect first = id_box(group * 3 + 1);
    const Rect last = id_box(group * 3 + 3);
    text_at(cr, (first.x + last.x + last.width) / 2, first.y - 2.2, groups[group], Align::kCentre);
  }
  cairo_set_line_width(cr, 0.25);
  for (int column = 1; column <= 9; ++column) {
    const Rect box = id_box(column);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  }
  cairo_stroke(cr);
  for (const SheetColumn& column : id_columns()) {
    for (std::size_t i = 0; i < column.centres.size(); ++i) draw_bubble(cr, column.centres[i], column.choices[i]);
  }
  // Lines for the student's name and school, for the people who sort the
  // sheets; the reader does not read them.
  cairo_set_source_rgb(cr, 0, 0, 0);
  set_font(cr, 2.6);
  const char* fields[] = {"Name", "School", "Date"};
  double y = 50;
  cairo_set_line_width(cr, 0.2);
  for (const char* field : fields) {
    text_at(cr, 80, y, field);
    cairo_move_to(cr, 95, y + 1.2);
    cairo_line_to(cr, 168, y + 1.2);
    cairo_stroke(cr);
    y += 10;
  }
}

void draw_answers(cairo_t* cr, int questions) {
  for (int question = 1; question <= questions; ++question) {
    const SheetColumn column = answer_column(question);
    cairo_set_source_rgb(cr, 0, 0, 0);
    set_font(cr, 2.6, true);
    const Point label = question_label(question);
    text_at(cr, label.x, label.y, std::to_string(question), Align::kRight);
    for (std::size_t i = 0; i < column.centres.size(); ++i) draw_bubble(cr, column.centres[i], column.choices[i]);
  }
}

void draw_key_note(cairo_t* cr, int questions) {
  char count[8];
  std::snprintf(count, sizeof count, "%03d", questions);
  const std::string note = std::string("Answer key: ID 555 ") + count +
                           " 000 and the right answers.   Weights: ID 666 000 000 and A-E for weights 1-5.";
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  set_font(cr, 2.0);
  text_at(cr, kFrameWidth / 2, kFrameHeight - 4.5, note, Align::kCentre);
}

void draw_sheet(cairo_t* cr, const SheetCode& code) {
  cairo_save(cr);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  const Point origin = frame_on_page(code.paper);
  cairo_translate(cr, origin.x, origin.y);
  draw_marks(cr);
  draw_code(cr, code);
  draw_instructions(cr);
  draw_id_field(cr);
  draw_answers(cr, code.questions);
  draw_key_note(cr, code.questions);
  cairo_restore(cr);
}

CsvValue millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return csv_number(text);
}

}  // namespace

std::string sheets_pdf(const SheetCode& code, int copies, const DateTime& printed) {
  std::string bytes;
  const Point page = paper_size(code.paper);
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
      cairo_pdf_surface_create_for_stream(append_bytes, &bytes, page.x * kPointsPerMm, page.y * kPointsPerMm));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Answer sheets");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "talscan");
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", printed.year, printed.month, printed.day,
                printed.hour, printed.minute, printed.second);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, date);
  {
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
    for (int copy = 0; copy < copies; ++copy) {
      draw_sheet(cr.get(), code);
      cairo_show_page(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("the sheets could not be drawn: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("the sheets could not be drawn: ") +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return bytes;
}

std::string sheets_csv(const SheetCode& code) {
  CsvTable table({"kind", "column", "choice", "x_mm", "y_mm", "width_mm", "height_mm"});
  const Point page = paper_size(code.paper);
  table.add_row({"page", csv_number(""), "", csv_number("0.00"), csv_number("0.00"), millimetres(page.x),
                 millimetres(page.y)});
  for (const Point& mark : mark_centres()) {
    const Point at = on_page(mark, code.paper);
    table.add_row({"marker", csv_number(""), "", millimetres(at.x), millimetres(at.y), millimetres(kMarkSide),
                   millimetres(kMarkSide)});
  }
  for (const SheetColumn& column : sheet_columns(code.questions)) {
    for (std::size_t i = 0; i < column.centres.size(); ++i) {
      const Point at = on_page(column.centres[i], code.paper);
      table.add_row({"bubble", column.column, csv_text(std::string(1, column.choices[i])), millimetres(at.x),
                     millimetres(at.y), millimetres(kBubbleDiameter), millimetres(kBubbleDiameter)});
    }
  }
  const Rect area = code_area();
  const Point centre = on_page({area.x + area.width / 2, area.y + area.height / 2}, code.paper);
  table.add_row({"code", csv_number(""), "", millimetres(centre.x), millimetres(centre.y), millimetres(area.width),
                 millimetres(area.height)});
  return table.text();
}

}  // namespace tal::talscan
