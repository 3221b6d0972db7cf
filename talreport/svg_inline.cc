/*
 * Rewrites a picture's SVG markup so that it can stand inside the page, letting through only the
 * elements and attributes of two fixed lists. One pass moves a shared position through the text:
 * the readers for tags, attributes and character data each step past what they accept and add it
 * to the output. The first thing that a reader does not accept ends the pass, and the caller gets
 * nothing instead of half a picture. A stack of open element names checks the nesting.
 */
#include "talreport/svg_inline.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "talreport/html_text.h"

namespace tal::talreport {

namespace {

// The comparison is exact, including case. A name that is not listed refuses the whole picture; it
// is not skipped.
constexpr std::array<std::string_view, 13> kElements = {
    "svg", "title", "desc", "g", "rect", "line", "circle", "ellipse", "polyline", "polygon", "path", "text", "tspan"};
constexpr std::array<std::string_view, 31> kAttributes = {
    "class", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "rx", "ry", "width", "height", "viewBox", "version",
    "fill", "stroke", "stroke-width", "stroke-dasharray", "font-family", "font-size", "font-weight", "text-anchor",
    "transform", "xml:space", "points", "d", "opacity", "fill-opacity", "xmlns"};
constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

// The character entities of XML, the only ones the suite's pictures hold.
std::optional<std::string> decoded(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
  // Each entity is decoded once, so &amp;lt; becomes the text &lt; and not a bracket. A bare
  // ampersand or another reference, such as &#160;, gives nothing.
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '&') {
      plain += text[at++];
      continue;
    }
    bool known = false;
    for (const auto& [entity, c] : kEntities) {
      if (text.substr(at, entity.size()) == entity) {
        plain += c;
        at += entity.size();
        known = true;
        break;
      }
    }
    if (!known) return std::nullopt;
  }
  return plain;
}

// Reads the pictures' markup and writes it again, element by element.
class Rebuild {
 public:
  // Text and label are kept as views, so both must outlive the object.
  Rebuild(std::string_view text, std::string_view label) : text_(text), label_(label) {}

  std::optional<std::string> run() {
    skip_declaration();
    while (at_ < text_.size()) {
      if (text_[at_] == '<') {
        if (!tag()) return std::nullopt;
      } else if (!content()) {
        return std::nullopt;
      }
      // The root has been closed, or closed itself with />. Only blanks may follow, which the loop
      // below checks.
      if (open_.empty() && seen_root_) break;
    }
    // Catches a text without a root element and one that ends while elements are still open.
    if (!seen_root_ || !open_.empty()) return std::nullopt;
    for (; at_ < text_.size(); ++at_) {
      if (!std::isspace(static_cast<unsigned char>(text_[at_]))) return std::nullopt;
    }
    return out_;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  void skip_declaration() {
    skip_blanks();
    if (text_.substr(at_, 5) == "<?xml") {
      const auto end = text_.find("?>", at_);
      // A declaration without its end uses up the text, and run then finds no root.
      at_ = end == std::string_view::npos ? text_.size() : end + 2;
    }
    skip_blanks();
  }

  // Returns an empty view when no name character stands here; the callers refuse that. A comment
  // or a DOCTYPE fails this way, since its exclamation mark is no name character.
  std::string_view name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && name_char(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  bool content() {
    // Without a further tag, find returns npos, and the minimum turns that into the end of the
    // text.
    const std::size_t end = std::min(text_.find('<', at_), text_.size());
    const std::string_view run = text_.substr(at_, end - at_);
    at_ = end;
    // Outside the root only blanks are accepted, and they are not copied.
    if (open_.empty()) return run.find_first_not_of(" \t\r\n") == std::string_view::npos;
    const auto plain = decoded(run);
    if (!plain) return false;
    // Decoding first and escaping afterwards keeps an entity from being escaped twice.
    out_ += html_escaped(*plain);
    return true;
  }

  bool tag() {
    ++at_;
    if (at_ < text_.size() && text_[at_] == '/') {
      ++at_;
      const std::string_view closed = name();
      skip_blanks();
      // A closing tag must name the innermost open element: </g> is refused while a text element
      // is open inside the g.
      if (open_.empty() || open_.back() != closed || at_ >= text_.size() || text_[at_] != '>') return false;
      ++at_;
      open_.pop_back();
      out_ += "</" + std::string(closed) + ">";
      return true;
    }
    const std::string_view element = name();
    // An svg element is taken only when nothing is open and other elements only when something is,
    // so the root must be svg and cannot hold another svg.
    if (!listed(kElements, element) || (open_.empty() != (element == "svg")) || (element == "svg" && seen_root_)) {
      return false;
    }
    out_ += "<" + std::string(element);
    if (element == "svg") {
      seen_root_ = true;
      // The picture is announced as one image under the caller's label.
      out_ += " role=\"img\" aria-label=\"" + html_escaped(label_) + "\"";
    }
    for (;;) {
      skip_blanks();
      if (at_ >= text_.size()) return false;
      // An element that closes itself is not put on the stack, as no closing tag will come for it.
      if (text_.substr(at_, 2) == "/>") {
        at_ += 2;
        out_ += "/>";
        return true;
      }
      if (text_[at_] == '>') {
        ++at_;
        out_ += ">";
        open_.emplace_back(element);
        return true;
      }
      if (!attribute(element)) return false;
    }
  }

  bool attribute(std::string_view element) {
    const std::string_view key = name();
    skip_blanks();
    if (key.empty() || !listed(kAttributes, key) || at_ + 1 >= text_.size() || text_[at_] != '=') return false;
    ++at_;
    skip_blanks();
    const char quote = at_ < text_.size() ? text_[at_] : '\0';
    if (quote != '"' && quote != '\'') return false;
    // The value runs to the next quote of the kind that opened it, so the other kind may stand
    // inside. The output uses double quotes throughout, with any in the value escaped.
    const std::size_t end = text_.find(quote, at_ + 1);
    if (end == std::string_view::npos) return false;
    const auto value = decoded(text_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
    // The test runs on the decoded value, so &lt; is refused just like a plain bracket. A url(
    // reference is refused too.
    if (!value || value->find('<') != std::string::npos || value->find("url(") != std::string::npos) return false;
    // The namespace is checked but not copied, because svg inside an HTML page needs no
    // declaration. On another element, or with another value, it refuses the picture.
    if (key == "xmlns") return element == "svg" && *value == kSvgNamespace;
    if (key == "xml:space") return true;  // a page keeps the runs of blanks by the style sheet
    out_ += " " + std::string(key) + "=\"" + html_escaped(*value) + "\"";
    return true;
  }

  std::string_view text_;
  std::string_view label_;
  std::size_t at_ = 0;
  // The names are views into text_, innermost last.
  std::vector<std::string_view> open_;
  bool seen_root_ = false;
  std::string out_;
};

}  // namespace

// The rebuilt markup is a string of its own, so the document need not be kept after the call.
std::optional<std::string> inline_svg(std::string_view document, std::string_view label) {
  return Rebuild(document, label).run();
}

}  // namespace tal::talreport
