// A strict well-formedness check of the pictures' XML, for the tests: an
// optional declaration, one root element, properly nested and closed tags,
// attributes with quoted values and no name twice, and &, < and > escaped
// everywhere (the writer escapes > too, so a bare one is a fault here).
// Only the five entity references and character references are known;
// bytes above 127, CDATA, processing instructions and DOCTYPE are refused,
// since the writer never produces them. A fault throws XmlFault with its
// byte offset. The parsed tree lets a test count and read elements.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tal::testing {

class XmlFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside, references resolved

  // The value of an attribute, or an empty text when it has none.
  std::string attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes) {
      if (k == key) return v;
    }
    return {};
  }

  // This element and every element below it, in document order, that pass.
  // The pointers lead into this tree: keep it alive while they are read.
  std::vector<const XmlElement*> find(const std::function<bool(const XmlElement&)>& pass) const {
    std::vector<const XmlElement*> found;
    if (pass(*this)) found.push_back(this);
    for (const XmlElement& child : children) {
      for (const XmlElement* e : child.find(pass)) found.push_back(e);
    }
    return found;
  }

  std::vector<const XmlElement*> with_class(std::string_view name_, std::string_view role) const {
    return find([&](const XmlElement& e) { return e.name == name_ && e.attribute("class") == role; });
  }
};

namespace xml_detail {

class Parser {
 public:
  explicit Parser(std::string_view bytes) : bytes_(bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
        at_ = i;
        fail("a byte that is not plain ASCII text");
      }
    }
  }

  XmlElement document() {
    if (take("<?xml")) skip_past("?>");
    misc();
    if (!take("<")) fail("no root element");
    XmlElement root = element();
    misc();
    if (at_ != bytes_.size()) fail("content after the root element");
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw XmlFault("at byte " + std::to_string(at_) + ": " + why);
  }

  bool take(std::string_view text) {
    if (bytes_.substr(at_, text.size()) != text) return false;
    at_ += text.size();
    return true;
  }

  void skip_past(std::string_view end) {
    const std::size_t found = bytes_.find(end, at_);
    if (found == std::string_view::npos) fail("missing " + std::string(end));
    at_ = found + end.size();
  }

  void blanks() {
    while (at_ < bytes_.size() && std::string_view(" \t\r\n").find(bytes_[at_]) != std::string_view::npos) ++at_;
  }

  void comment() {
    const std::size_t end = bytes_.find("--", at_);
    if (end == std::string_view::npos || bytes_.substr(end, 3) != "-->") fail("a comment holding -- or unclosed");
    at_ = end + 3;
  }

  // Blanks and comments around the root element.
  void misc() {
    for (;;) {
      blanks();
      if (!take("<!--")) return;
      comment();
    }
  }

  static bool name_char(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
  }

  std::string name() {
    const std::size_t start = at_;
    while (at_ < bytes_.size() && name_char(bytes_[at_], at_ == start)) ++at_;
    if (at_ == start) fail("a name expected");
    return std::string(bytes_.substr(start, at_ - start));
  }

  static void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // After "&": one of the five entities or a character reference.
  void reference(std::string& out) {
    for (const auto& [entity, c] :
         {std::pair{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}}) {
      if (take(entity)) {
        out += c;
        return;
      }
    }
    if (!take("#")) fail("an unknown entity reference");
    const bool hex = take("x");
    std::uint32_t code = 0;
    std::size_t digits = 0;
    for (; at_ < bytes_.size() && bytes_[at_] != ';' && digits < 7; ++at_, ++digits) {
      const char c = bytes_[at_];
      int v = -1;
      if (c >= '0' && c <= '9') v = c - '0';
      if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
      if (v < 0) fail("a bad character reference");
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
    }
    if (digits == 0 || !take(";")) fail("a bad character reference");
    if (code < 0x20 ? code != 9 && code != 10 && code != 13 : code > 0xFFFD) fail("a character XML cannot hold");
    append_utf8(out, code);
  }

  // Character data up to the next "<" (or the quote that ends a value).
  std::string characters(char end) {
    std::string text;
    while (at_ < bytes_.size() && bytes_[at_] != end) {
      const char c = bytes_[at_++];
      if (c == '&') {
        reference(text);
      } else if (c == '<' || c == '>') {
        --at_;
        fail("an unescaped < or >");
      } else {
        text += c;
      }
    }
    return text;
  }

  void attribute_list(XmlElement& e) {
    for (;;) {
      const std::size_t before = at_;
      blanks();
      if (at_ < bytes_.size() && (bytes_[at_] == '>' || bytes_[at_] == '/')) return;
      if (at_ == before) fail("attributes must be separated by blanks");
      std::string key = name();
      blanks();
      if (!take("=")) fail("an attribute without =");
      blanks();
      if (at_ == bytes_.size() || (bytes_[at_] != '"' && bytes_[at_] != '\'')) fail("an unquoted attribute value");
      const char quote = bytes_[at_++];
      std::string value = characters(quote);
      if (!take(std::string_view(&quote, 1))) fail("an unterminated attribute value");
      const auto same = [&](const auto& a) { return a.first == key; };
      if (std::any_of(e.attributes.begin(), e.attributes.end(), same)) fail("attribute " + key + " twice");
      e.attributes.emplace_back(std::move(key), std::move(value));
    }
  }

  // After "<": the element with its content and end tag.
  XmlElement element() {
    XmlElement e;
    e.name = name();
    attribute_list(e);
    if (take("/>")) return e;
    if (!take(">")) fail("a start tag not closed by >");
    for (;;) {
      e.text += characters('<');
      if (at_ == bytes_.size()) fail("element " + e.name + " is not closed");
      if (take("</")) {
        if (name() != e.name) fail("end tag does not match " + e.name);
        blanks();
        if (!take(">")) fail("an end tag not closed by >");
        return e;
      }
      if (take("<!--")) {
        comment();
        continue;
      }
      take("<");
      if (at_ < bytes_.size() && (bytes_[at_] == '!' || bytes_[at_] == '?')) fail("markup the writer never makes");
      e.children.push_back(element());
    }
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace xml_detail

// The root element of a well-formed document; throws XmlFault otherwise.
inline XmlElement parse_xml(std::string_view document) { return xml_detail::Parser(document).document(); }

}  // namespace tal::testing
