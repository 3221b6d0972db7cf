/*
 * Builds a picture as text: each drawing call appends one finished element to body_, and
 * document() wraps what has gathered there in the XML header, the root element and the title.
 * Lines, rectangles and circles share element(), while text() writes its own tags because it
 * carries character data. Numbers pass through svg_number() and strings through xml_text() on
 * their way into attributes.
 */
#include "common/files/svg.h"

#include "common/text/markup_text.h"

#include <cmath>
#include <cstdio>

namespace tal {

namespace {

// The leading blank lets calls be joined with + and set straight after an element name.
std::string attribute(std::string_view name, std::string_view value) {
  std::string text = " ";
  text += name;
  text += "=\"";
  text += xml_text(value);
  text += '"';
  return text;
}

std::string attribute(std::string_view name, double value) { return attribute(name, svg_number(value)); }

const char* anchor_name(TextStyle::Anchor anchor) {
  switch (anchor) {
    case TextStyle::Anchor::kMiddle:
      return "middle";
    case TextStyle::Anchor::kEnd:
      return "end";
    case TextStyle::Anchor::kStart:
      break;
  }
  return "start";
}

}  // namespace

std::string xml_text(std::string_view text) { return markup_text(text, HighBytes::kLatin1Reference); }

std::string svg_number(double value) {
  // An infinity or a NaN would print as a word, which is no SVG number.
  if (!std::isfinite(value)) return "0";
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  // Two decimals are always printed, so the point shields the zeros of the whole part: 100 goes
  // from "100.00" to "100." to "100", and 2.5 from "2.50" to "2.5".
  std::string text(buffer);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A small negative value rounds to a signed zero: -0.001 prints as "-0.00" and is trimmed to
  // "-0".
  return text == "-0" ? "0" : text;
}

SvgPicture::SvgPicture(double width, double height, std::string_view title)
    : width_(width), height_(height), title_(title) {
  // Drawn first because later elements paint over earlier ones.
  rect(0, 0, width, height, "white", "background");
}

// `attributes` must come already escaped and with its leading blank, as attribute() gives it; it
// is added unchanged.
void SvgPicture::element(std::string_view name, std::string attributes, std::string_view role,
                         std::string_view tooltip) {
  body_ += '<';
  body_ += name;
  if (!role.empty()) body_ += attribute("class", role);
  body_ += attributes;
  if (tooltip.empty()) {
    body_ += "/>\n";
  } else {
    // The title must be a child, so the element is closed by an end tag here.
    body_ += "><title>" + xml_text(tooltip) + "</title></" + std::string(name) + ">\n";
  }
}

void SvgPicture::line(double x1, double y1, double x2, double y2, std::string_view stroke, double stroke_width,
                      std::string_view role) {
  element("line",
          attribute("x1", x1) + attribute("y1", y1) + attribute("x2", x2) + attribute("y2", y2) +
              attribute("stroke", stroke) + attribute("stroke-width", stroke_width),
          role, {});
}

void SvgPicture::rect(double x, double y, double width, double height, std::string_view fill, std::string_view role,
                      std::string_view tooltip) {
  element("rect",
          attribute("x", x) + attribute("y", y) + attribute("width", width) + attribute("height", height) +
              attribute("fill", fill),
          role, tooltip);
}

void SvgPicture::circle(double cx, double cy, double r, std::string_view fill, std::string_view role,
                        std::string_view tooltip) {
  element("circle", attribute("cx", cx) + attribute("cy", cy) + attribute("r", r) + attribute("fill", fill), role,
          tooltip);
}

void SvgPicture::text(double x, double y, std::string_view content, const TextStyle& style, std::string_view role) {
  body_ += "<text";
  if (!role.empty()) body_ += attribute("class", role);
  body_ += attribute("x", x) + attribute("y", y) + attribute("font-family", "monospace") +
           attribute("font-size", style.size) + attribute("text-anchor", anchor_name(style.anchor));
  if (style.bold) body_ += attribute("font-weight", "bold");
  // Runs of blanks line up columns of a monospace text: a viewer keeps them.
  if (content.find("  ") != std::string_view::npos) body_ += attribute("xml:space", "preserve");
  // The text's own point is passed as the centre, since SVG otherwise turns about the origin: -90
  // at (10, 20.5) gives "rotate(-90 10 20.5)".
  if (style.rotate != 0) {
    body_ +=
        attribute("transform", "rotate(" + svg_number(style.rotate) + " " + svg_number(x) + " " + svg_number(y) + ")");
  }
  body_ += '>';
  body_ += xml_text(content);
  body_ += "</text>\n";
}

// Leaves body_ unchanged, so more can be drawn afterwards and the document asked for again.
std::string SvgPicture::document() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" +
         attribute("width", width_) + attribute("height", height_) +
         attribute("viewBox", "0 0 " + svg_number(width_) + " " + svg_number(height_)) + ">\n" + "<title>" +
         xml_text(title_) + "</title>\n" + body_ + "</svg>\n";
}

}  // namespace tal
