/*
 * Turns catalogue lines into rows of values and back, driven by the field list the caller passes.
 * The file functions convert the code page and hand the whole text to the text functions, which
 * call the line functions for each record. No state is kept between calls. Reading and writing
 * need the same field list, since fixed-width fields carry no marks that would reveal a shift.
 */
#include "catalogue/Zu6Line.h"

#include <algorithm>

#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/PlainFile.h"
#include "platform/Text.h"
#include "util/FixedWidthFile.h"

namespace orv::catalogue {

using platform::Array;
using platform::Value;

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kEmptyDate = "00000000";

std::string valueText(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isDate()) return v.date().dtos();  // the empty date as blanks, never "00000000"
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  return {};
}

// Keeps blank apart from zero: NIL or blank text gives f.width blanks, other text is reduced to
// its leading number. Decimals of -1 (not set) count as 0.
std::string numberField(const Value& v, const Zu6Field& f) {
  if (v.isNil() || (v.isText() && platform::allTrim(v.text()).empty())) return std::string(f.width, ' ');
  const double n = v.isNumber() ? v.number() : platform::leadingNumber(valueText(v));
  return platform::numberToText(n, f.width, std::max(0, f.decimals));
}

}  // namespace

// The order matters: "a#CRLF#b-CRLF-c" first gets its line break after a, then -CRLF- becomes the
// literal #CRLF#. Swapped, that literal would end up as a line break too.
std::string zu6MemoFromFile(std::string_view stored) {
  return platform::strTran(platform::strTran(stored, "#CRLF#", kCrLf), "-CRLF-", "#CRLF#");
}

std::string zu6MemoToFile(std::string_view text) {
  return platform::strTran(platform::strTran(text, "#CRLF#", "-CRLF-"), kCrLf, "#CRLF#");
}

Array readZu6Line(std::string_view line, const Zu6Fields& fields) {
  Array row;
  row.reserve(fields.size());
  std::size_t pos = 0;
  // pos advances by the full width even past the end of the line, so later fields come out empty
  // instead of shifted: widths 3, 5 and 2 over "ABCDE" give "ABC", "DE" and "".
  auto take = [&](std::size_t n) {
    std::string_view piece = pos < line.size() ? line.substr(pos, n) : std::string_view();
    pos += n;
    return piece;
  };
  for (const Zu6Field& f : fields) {
    const auto width = static_cast<std::size_t>(std::max(0, f.width));
    switch (f.type) {
      case 'M': {
        const std::size_t tilde = pos < line.size() ? line.find('~', pos) : std::string_view::npos;
        std::string_view stored;
        if (tilde != std::string_view::npos) {
          stored = line.substr(pos, tilde - pos);
          // Steps over the tilde, so the next field starts right behind it; the memo's width is
          // not used here.
          pos = tilde + 1;
        } else {
          stored = take(width);
        }
        row.emplace_back(zu6MemoFromFile(stored));
        break;
      }
      case 'N':
        row.emplace_back(platform::leadingNumber(take(width)));
        break;
      case 'D': {
        std::string_view piece = take(width);
        row.emplace_back(piece == kEmptyDate ? std::string(width, ' ') : std::string(piece));
        break;
      }
      default:
        row.emplace_back(std::string(take(width)));
    }
  }
  return row;
}

std::string writeZu6Line(const Array& row, const Zu6Fields& fields) {
  std::string line;
  line.reserve(zu6FixedWidth(fields) + 16);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Zu6Field& f = fields[i];
    const Value none;
    // A row shorter than the field list counts as NIL from there on; surplus values are ignored.
    const Value& v = i < row.size() ? row[i] : none;
    switch (f.type) {
      case 'M':
        line += zu6MemoToFile(platform::allTrim(valueText(v)));
        line += '~';
        break;
      case 'N':
        line += numberField(v, f);
        break;
      default:
        line += platform::padR(valueText(v), f.width);
    }
  }
  return line;
}

Array readZu6Text(std::string_view text, const Zu6Fields& fields) {
  Array rows;
  for (const std::string_view line : util::textLines(text))
    rows.push_back(Value::newArray(readZu6Line(line, fields)));
  return rows;
}

std::string writeZu6Text(const Array& rows, const Zu6Fields& fields) {
  std::string text;
  for (const Value& r : rows) {
    // An entry that is not an array still yields a line of empty fields, so the line count matches
    // the row count.
    if (r.isArray())
      text += writeZu6Line(*r.array(), fields);
    else
      text += writeZu6Line({}, fields);
    text += kCrLf;
  }
  return text;
}

Array readZu6File(const std::filesystem::path& file, const Zu6Fields& fields) {
  const platform::PlainRead read = platform::readPlainFile(file);
  if (!read.bytes) return {};
  return readZu6Text(platform::ansiToOem(*read.bytes), fields);
}

bool writeZu6File(const std::filesystem::path& file, const Array& rows, const Zu6Fields& fields) {
  // The result of the write tests true on failure, hence the negation.
  return !platform::writeFileAtomically(file, platform::oemToAnsi(writeZu6Text(rows, fields)));
}

}  // namespace orv::catalogue
