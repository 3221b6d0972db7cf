#include "talreport/svg_inline.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "talreport/html_text.h"

namespace tal::talreport {

namespace {

// What an attribute's value may be.
enum class Value {
  kNumber,     // "12", "-3.5"
  kNumbers,    // the view box: four numbers
  kRotation,   // "rotate(-90 35 240)"
  kColour,     // one of kColours
  kRole,       // one of kRoles: the elements' classes
  kFont,       // "monospace"
  kAnchor,     // "start", "middle", "end"
  kWeight,     // "bold"
  kVersion,    // "1.1"
  kNamespace,  // the SVG namespace
  kSpace,      // "preserve"
};

struct Attribute {
  std::string_view name;
  Value value;
};

struct Element {
  std::string_view name;
  bool holds_text;  // character data inside; other elements hold only blanks between their children
  std::vector<Attribute> attributes;
};

// Every element the writer makes, with the attributes it gives each.
const std::array<Element, 6>& elements() {
  static const std::array<Element, 6> kElements = {{
      {"svg",
       false,
       {{"xmlns", Value::kNamespace},
        {"version", Value::kVersion},
        {"width", Value::kNumber},
        {"height", Value::kNumber},
        {"viewBox", Value::kNumbers}}},
      {"title", true, {}},
      {"rect",
       false,
       {{"class", Value::kRole},
        {"x", Value::kNumber},
        {"y", Value::kNumber},
        {"width", Value::kNumber},
        {"height", Value::kNumber},
        {"fill", Value::kColour}}},
      {"line",
       false,
       {{"class", Value::kRole},
        {"x1", Value::kNumber},
        {"y1", Value::kNumber},
        {"x2", Value::kNumber},
        {"y2", Value::kNumber},
        {"stroke", Value::kColour},
        {"stroke-width", Value::kNumber}}},
      {"circle",
       false,
       {{"class", Value::kRole},
        {"cx", Value::kNumber},
        {"cy", Value::kNumber},
        {"r", Value::kNumber},
        {"fill", Value::kColour}}},
      {"text",
       true,
       {{"class", Value::kRole},
        {"x", Value::kNumber},
        {"y", Value::kNumber},
        {"font-family", Value::kFont},
        {"font-size", Value::kNumber},
        {"text-anchor", Value::kAnchor},
        {"font-weight", Value::kWeight},
        {"xml:space", Value::kSpace},
        {"transform", Value::kRotation}}},
  }};
  return kElements;
}

// The colours of the suite's pictures: the background and the axes, the
// grid, the bars and dots, the mean, the leader lines.
constexpr std::array<std::string_view, 6> kColours = {"white", "black", "#dddddd", "#4a7ab5", "#c0392b", "#888888"};
// The classes the pictures give their elements.
constexpr std::array<std::string_view, 17> kRoles = {
    "background", "grid",  "tick", "tick-label", "axis",   "axis-title",   "title",          "subtitle", "mean",
    "mean-label", "bar",   "dot",  "label",      "leader", "point-number", "legend-heading", "legend"};
constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// An optional "-", digits, and a point with digits after it: a number as
// the writer gives it.
bool number(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  const auto digits = [](std::string_view run) { return !run.empty() && std::all_of(run.begin(), run.end(), digit); };
  return digits(whole) && digits(part);
}

// `count` numbers, each after one blank but the first.
bool numbers(std::string_view text, int count) {
  for (int i = 0; i < count; ++i) {
    const std::size_t blank = i + 1 < count ? text.find(' ') : text.size();
    if (blank == std::string_view::npos || !number(text.substr(0, blank))) return false;
    text.remove_prefix(std::min(text.size(), blank + 1));
  }
  return true;
}

bool allowed(Value kind, std::string_view value) {
  switch (kind) {
    case Value::kNumber:
      return number(value);
    case Value::kNumbers:
      return numbers(value, 4);
    case Value::kRotation:
      return value.starts_with("rotate(") && value.ends_with(")") &&
             numbers(value.substr(7, value.size() - 8), 3);
    case Value::kColour:
      return listed(kColours, value);
    case Value::kRole:
      return listed(kRoles, value);
    case Value::kFont:
      return value == "monospace";
    case Value::kAnchor:
      return value == "start" || value == "middle" || value == "end";
    case Value::kWeight:
      return value == "bold";
    case Value::kVersion:
      return value == "1.1";
    case Value::kNamespace:
      return value == kSvgNamespace;
    case Value::kSpace:
      return value == "preserve";
  }
  return false;
}

const Element* element_named(std::string_view name) {
  for (const Element& element : elements()) {
    if (element.name == name) return &element;
  }
  return nullptr;
}

const Attribute* attribute_named(const Element& element, std::string_view name) {
  for (const Attribute& attribute : element.attributes) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

// The references the writer makes: XML's five entities, and a character
// reference for an apostrophe or a byte of 8-bit text (128-255), which
// becomes that byte again.
std::optional<std::string> decoded(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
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
    if (known) continue;
    // "&#" and three digits of a code from 128 to 255, then ";".
    const std::string_view code = text.substr(at, 6);
    if (code.size() < 6 || code.substr(0, 2) != "&#" || code[5] != ';' ||
        !std::all_of(code.begin() + 2, code.begin() + 5, digit)) {
      return std::nullopt;
    }
    const int value = (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0');
    if (value < 128 || value > 255) return std::nullopt;
    plain += static_cast<char>(value);
    at += code.size();
  }
  return plain;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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
      if (open_.empty() && seen_root_) break;
    }
    if (!seen_root_ || !open_.empty()) return std::nullopt;
    for (; at_ < text_.size(); ++at_) {
      if (!blank(text_[at_])) return std::nullopt;
    }
    return out_;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() && blank(text_[at_])) ++at_;
  }

  void skip_declaration() {
    skip_blanks();
    if (text_.substr(at_, 6) == "<?xml ") {
      const auto end = text_.find("?>", at_);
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
    const std::size_t end = std::min(text_.find('<', at_), text_.size());
    const std::string_view run = text_.substr(at_, end - at_);
    at_ = end;
    if (std::all_of(run.begin(), run.end(), blank)) {
      // The line ends between elements stay as they are.
      if (!open_.empty()) out_ += run;
      return true;
    }
    if (open_.empty() || !open_.back()->holds_text) return false;
    const auto plain = decoded(run);
    if (!plain) return false;
    out_ += html_escaped(*plain);
    return true;
  }

  bool tag() {
    ++at_;
    if (at_ < text_.size() && text_[at_] == '/') {
      ++at_;
      const std::string_view closed = name();
      skip_blanks();
      if (open_.empty() || open_.back()->name != closed || at_ >= text_.size() || text_[at_] != '>') return false;
      ++at_;
      open_.pop_back();
      out_ += "</" + std::string(closed) + ">";
      return true;
    }
    const Element* element = element_named(name());
    if (!element || (open_.empty() != (element->name == "svg")) || (element->name == "svg" && seen_root_)) {
      return false;
    }
    // Text holds character data only, and a title only text.
    if (!open_.empty() && open_.back()->holds_text) return false;
    out_ += "<" + std::string(element->name);
    if (element->name == "svg") {
      seen_root_ = true;
      out_ += " role=\"img\" aria-label=\"" + html_escaped(label_) + "\"";
    }
    std::vector<std::string_view> given;
    for (;;) {
      skip_blanks();
      if (at_ >= text_.size()) return false;
      if (text_.substr(at_, 2) == "/>") {
        at_ += 2;
        out_ += "/>";
        return true;
      }
      if (text_[at_] == '>') {
        ++at_;
        out_ += ">";
        open_.push_back(element);
        return true;
      }
      if (!attribute(*element, given)) return false;
    }
  }

  bool attribute(const Element& element, std::vector<std::string_view>& given) {
    const std::string_view key = name();
    const Attribute* known = attribute_named(element, key);
    if (!known || std::find(given.begin(), given.end(), key) != given.end()) return false;
    given.push_back(key);
    skip_blanks();
    if (at_ + 1 >= text_.size() || text_[at_] != '=') return false;
    ++at_;
    skip_blanks();
    const char quote = at_ < text_.size() ? text_[at_] : '\0';
    if (quote != '"' && quote != '\'') return false;
    const std::size_t end = text_.find(quote, at_ + 1);
    if (end == std::string_view::npos) return false;
    const auto value = decoded(text_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
    if (!value || !allowed(known->value, *value)) return false;
    // The page's own namespace is SVG's, and its style sheet keeps the runs
    // of blanks.
    if (known->value == Value::kNamespace || known->value == Value::kSpace) return true;
    out_ += " " + std::string(key) + "=\"" + html_escaped(*value) + "\"";
    return true;
  }

  std::string_view text_;
  std::string_view label_;
  std::size_t at_ = 0;
  std::vector<const Element*> open_;
  bool seen_root_ = false;
  std::string out_;
};

}  // namespace

// The rebuilt markup is a string of its own, so the document need not be kept after the call.
std::optional<std::string> inline_svg(std::string_view document, std::string_view label) {
  return Rebuild(document, label).run();
}

}  // namespace tal::talreport
