/*
 * Collects form field names by searching the raw bytes of a PDF, without following its object tree
 * or unpacking streams. Both entry points read the file through readPdf and differ in the scanner:
 * pdfFieldNames goes object by object and decodes the name, while pdfFieldNamesOld looks for one
 * fixed marker and copies the name undecoded. Names come in file order, repeats included, and a
 * file that yields no bytes gives an empty list.
 */
#include "pricing/retail/PdfFields.h"

#include <cctype>
#include <optional>

#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::pricing::retail {

namespace {

constexpr std::uintmax_t kMaxPdf = 64 << 20;

std::string readPdf(const std::string& name) {
  return platform::readPlainFile(platform::hostPath(name + ".pdf"), kMaxPdf).bytes.value_or(std::string());
}

bool isPdfSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }

// A literal string from its "(" at open: balanced parentheses, the escapes
// \n \r \t \b \f \( \) \\, octal \ddd and the escaped line end. None when
// it does not end inside text.
std::optional<std::string> literalString(std::string_view text, std::size_t open) {
  std::string out;
  int depth = 1;
  // Unescaped parentheses count towards depth and stay in the text, so "(a(b)c)" gives "a(b)c".
  // Escaped ones skip the count through the continue below.
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (++i >= text.size()) return std::nullopt;
      const char e = text[i];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case '\r':
          if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
          break;
        case '\n':
          break;
        default:
          if (e >= '0' && e <= '7') {
            int value = 0;
            std::size_t n = 0;
            for (; n < 3 && i + n < text.size() && text[i + n] >= '0' && text[i + n] <= '7'; ++n)
              value = value * 8 + (text[i + n] - '0');
            // The loop's own step takes the last digit, so only n - 1 are skipped here. For \101
            // the value is 64 + 0 + 1 = 65, the letter A, and i moves on by 2.
            i += n - 1;
            out += static_cast<char>(value & 0xFF);
          } else {
            out += e;  // \( \) \\ and an unknown escape stand for the character
          }
      }
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return out;
    out += c;
  }
  return std::nullopt;
}

// The first "/T" key from `from` on: followed by white space or "(", not
// the start of a longer name.
std::size_t nameKey(std::string_view object, std::size_t from) {
  // The check on the next character passes over names such as /Type and /Tx.
  for (std::size_t at = object.find("/T", from); at != std::string_view::npos;
       at = object.find("/T", at + 2)) {
    const std::size_t next = at + 2;
    if (next < object.size() && (object[next] == '(' || isPdfSpace(object[next]))) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> pdfFieldNames(const std::string& pdf) {
  std::vector<std::string> names;
  const std::string_view text(pdf);
  std::size_t pos = 0;
  while (true) {
    const std::size_t start = text.find("obj", pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = text.find("endobj", start);
    if (end == std::string_view::npos) break;
    const std::string_view object = text.substr(start, end + 1 - start);
    // Continues behind "endobj", whose last three letters would otherwise be taken for the start
    // of the next object.
    pos = end + 6;
    std::size_t kind = object.find("/Widget");
    if (kind == std::string_view::npos) kind = object.find("/Kids");
    if (kind == std::string_view::npos) continue;
    // The search begins at the marker, so only a /T that follows it in the object is considered.
    const std::size_t key = nameKey(object, kind);
    if (key == std::string_view::npos) continue;
    std::size_t open = key + 2;
    while (open < object.size() && isPdfSpace(object[open])) ++open;
    if (open >= object.size() || object[open] != '(') continue;
    if (auto name = literalString(object, open)) names.push_back(std::move(*name));
  }
  return names;
}

std::vector<std::string> pdfFieldNamesOld(const std::string& pdf) {
  static constexpr std::string_view kMarker = "<</Type/Annot/Subtype/Widget/";
  std::vector<std::string> names;
  std::string_view rest(pdf);
  while (true) {
    const std::size_t at = rest.find(kMarker);
    if (at == std::string_view::npos) break;
    // Skips one character beyond the marker; the limit keeps substr from throwing when the marker
    // ends the file.
    rest = rest.substr(std::min(rest.size(), at + kMarker.size() + 1));
    const std::size_t key = rest.find("/T(");
    // rest has already moved past the marker, so each further pass searches a shorter text and the
    // loop ends.
    if (key == std::string_view::npos) continue;
    rest = rest.substr(key + 3);
    // The name stops at the first ")", even an escaped one, and escapes stay as written.
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos) continue;
    names.emplace_back(rest.substr(0, close));
  }
  return names;
}

std::vector<std::string> GETPDFFIELDS(const std::string& name) { return pdfFieldNames(readPdf(name)); }

std::vector<std::string> GETPDFFIELDSOLD(const std::string& name) { return pdfFieldNamesOld(readPdf(name)); }

}  // namespace orv::pricing::retail
