#pragma once
// XML documents written as text lines, the way the order-format writers build
// them: each line its own fixed run of leading blanks (not derived from the
// nesting), the markup, then CR LF. Every value that goes into a line passes
// through one escape, so program text cannot break the document.
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

// The character set a document's declaration names.
enum class XmlEncoding { Utf8, Ansi };

// "UTF-8" in any letter case (also without the hyphen) is UTF-8; any other
// name, an empty one included, is read as the ANSI code page.
XmlEncoding xmlEncodingOf(std::string_view declared);

// Program text (OEM code page) as XML character data or attribute value:
// & < > " ' escaped, control characters other than the tab written as blanks
// (XML 1.0 has no place for them), then converted into the encoding. ASCII
// text keeps its bytes apart from the escapes.
std::string xmlText(std::string_view text, XmlEncoding encoding = XmlEncoding::Utf8);

struct XmlAttribute {
  std::string_view name;
  std::string_view value;  // program text; escaped on writing
};

class XmlLines {
 public:
  // prefix goes in front of every line, before its own indent (a caller that
  // embeds the lines deeper in its document).
  explicit XmlLines(XmlEncoding encoding = XmlEncoding::Utf8, std::string prefix = {});

  // <name a="v">
  void open(int indent, std::string_view name, const std::vector<XmlAttribute>& attributes = {});
  // </name>; "<name ... />" in place of the opening line when nothing was
  // written since it.
  void close(int indent, std::string_view name);
  // <name>value</name>
  void element(int indent, std::string_view name, std::string_view value,
               const std::vector<XmlAttribute>& attributes = {});
  // <name a="v" />
  void empty(int indent, std::string_view name, const std::vector<XmlAttribute>& attributes = {});
  // Markup the caller has put together itself (no escaping).
  void markup(int indent, std::string_view text);

  XmlEncoding encoding() const { return encoding_; }
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }

 private:
  void begin(int indent);
  void tag(std::string_view name, const std::vector<XmlAttribute>& attributes);

  XmlEncoding encoding_;
  std::string prefix_;
  std::string text_;
  // Where the last opening line ends while it is the last line.
  std::size_t openEnd_ = std::string::npos;
};

}  // namespace orv::util
