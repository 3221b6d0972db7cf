// Picture templates: one text that formats a list of values in one print.
//   "###.##"   numeric field (width = length, decimals after the point)
//   "\   \"    text field of width (blanks + 2), "\\" is 2 wide
//   "!"        text field of width 1
// Every other character is a literal.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace tal {

// A value for a picture field. A single-precision real is first taken to 7
// significant digits; an integer or a double is formatted from its exact value.
class PictureValue {
 public:
  PictureValue(int value) : value_(static_cast<double>(value)) {}
  PictureValue(long value) : value_(static_cast<double>(value)) {}
  PictureValue(float value) : value_(static_cast<double>(value)), single_(true) {}
  PictureValue(double value) : value_(value) {}
  PictureValue(std::string text) : value_(std::move(text)) {}
  PictureValue(std::string_view text) : value_(std::string(text)) {}
  PictureValue(const char* text) : value_(std::string(text)) {}

  bool is_text() const { return std::holds_alternative<std::string>(value_); }
  const std::string& text() const { return std::get<std::string>(value_); }
  double number() const { return std::get<double>(value_); }
  bool single() const { return single_; }

 private:
  std::variant<double, std::string> value_;
  bool single_ = false;
};

// Formats the values through the template. Literals before a field are
// printed just before its value; after the last value the literals up to the
// next field (or the template's end) are printed. A template with fewer
// fields than values starts again from its beginning. A number too wide for
// its field prints a "%" and all its digits, and the rest of the line moves
// right by the columns it takes. A value of the wrong
// kind for its field (a number in a text field or the reverse) prints as an
// empty text or a 0, so a faulty caller can never crash a report.
std::string picture(std::string_view tmpl, std::initializer_list<PictureValue> values);

// The same for a line whose later columns are read back or must line up
// with its heading: the blanks after a number too wide for its field (the
// literal blanks, the filling of a text field, the leading blanks of the next
// number) give its extra columns back, one blank always staying between two
// values, so every later column stays where the template puts it as soon as
// there are blanks enough.
std::string picture_in_columns(std::string_view tmpl, std::initializer_list<PictureValue> values);

}  // namespace tal
