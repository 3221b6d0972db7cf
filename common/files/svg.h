// A small writer of SVG 1.1 pictures: lines, rectangles, circles and text
// drawn in the order they are added, on a white background, with the
// picture's title as its first element. Texts are set in a monospace font,
// so that their room follows from their length. Nothing it writes runs:
// there is no script and no event attribute, and every text a caller
// passes, card text included, is escaped.
#pragma once

#include <string>
#include <string_view>

namespace tal {

// Text made safe for XML character data and attribute values
// (markup_text): a byte above 127 becomes the character reference of its
// code, the decks' 8-bit text being read as Latin-1.
std::string xml_text(std::string_view text);

// A coordinate or length: at most two decimals, trailing zeros dropped.
std::string svg_number(double value);

struct TextStyle {
  enum class Anchor { kStart, kMiddle, kEnd };
  Anchor anchor = Anchor::kStart;
  double size = 12;
  bool bold = false;
  double rotate = 0;  // degrees, clockwise about the text's point
};

class SvgPicture {
 public:
  SvgPicture(double width, double height, std::string_view title);

  // `role` becomes the element's class, by which style sheets and tests find
  // it; `tooltip` a title child that a browser shows over the element.
  void line(double x1, double y1, double x2, double y2, std::string_view stroke, double stroke_width,
            std::string_view role = {});
  void rect(double x, double y, double width, double height, std::string_view fill, std::string_view role = {},
            std::string_view tooltip = {});
  void circle(double cx, double cy, double r, std::string_view fill, std::string_view role = {},
              std::string_view tooltip = {});
  void text(double x, double y, std::string_view content, const TextStyle& style = {}, std::string_view role = {});

  // The whole file, '\n' line ends.
  std::string document() const;

 private:
  void element(std::string_view name, std::string attributes, std::string_view role, std::string_view tooltip);

  double width_;
  double height_;
  std::string title_;
  std::string body_;
};

}  // namespace tal
