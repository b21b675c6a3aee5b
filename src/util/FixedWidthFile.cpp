#include "util/FixedWidthFile.h"

#include <algorithm>

#include "platform/Text.h"

namespace orv::util {

std::vector<std::string> SPLIT(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  if (separator.empty()) {
    if (!text.empty()) out.emplace_back(text);
    return out;
  }
  size_t first = text.find(separator);
  if (first == std::string_view::npos) {
    if (!text.empty()) out.emplace_back(text);
    return out;
  }
  // Files of many thousand lines: reserve once from the spacing of the first
  // and last separator.
  size_t last = text.rfind(separator);
  out.reserve(std::max<size_t>(1, (last + 1) / (first + 1)) + 1);
  size_t start = 0;
  for (size_t p = first; p != std::string_view::npos; p = text.find(separator, start)) {
    out.emplace_back(text.substr(start, p - start));
    start = p + separator.size();
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

}  // namespace orv::util

#include <cstdio>

#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/UtilLog.h"
#include "util/ValueDump.h"

namespace orv::util {

using platform::Array;
using platform::Value;

namespace {

struct Field {
  char type;
  size_t width;
};

// The field descriptions. A width that is no number, or wider than a line
// can hold, is refused (error set, no fields): it would build gigabyte lines.
std::vector<Field> fieldsOf(const Array& desc, std::string* error) {
  std::vector<Field> out;
  for (const Value& d : desc) {
    Field f{' ', 0};
    if (d.isArray()) {
      const Array& a = *d.array();
      if (a.size() > 1 && a[1].isText() && !a[1].text().empty()) f.type = a[1].text()[0];
      if (a.size() > 2 && a[2].isNumber()) {
        const std::optional<long long> width =
            platform::toWholeNumber(a[2].number(), 0, platform::kMaxTextWidth + 1);
        if (!width || *width > platform::kMaxTextWidth) {
          *error = "field " + std::to_string(out.size() + 1) + ": width " +
                   (width ? platform::numberForMessage(a[2].number()) + " is more than " +
                                std::to_string(platform::kMaxTextWidth)
                          : std::string("is not a number (NaN)"));
          return {};
        }
        f.width = static_cast<size_t>(*width);
      }
    }
    out.push_back(f);
  }
  return out;
}

}  // namespace

Array& FILETOARRAY(Array& table, std::string_view file, const Array& desc) {
  const platform::PlainRead read = platform::readPlainFile(platform::hostPath(file));
  if (!read.bytes) {
    utilLog("fixed-width file cannot be read: " + std::string(file));
    return table;
  }
  std::string error;
  const std::vector<Field> fields = fieldsOf(desc, &error);
  if (!error.empty()) {
    utilLog("fixed-width file " + std::string(file) + " not read: " + error);
    return table;
  }
  const std::string text = platform::ansiToOem(*read.bytes);
  const std::vector<std::string_view> lines = textLines(text);
  table.reserve(table.size() + lines.size());
  for (const std::string_view line : lines) {
    Array row;
    row.reserve(fields.size());
    size_t pos = 0;
    auto take = [&](size_t n) {
      std::string piece = pos < line.size() ? std::string(line.substr(pos, n)) : std::string();
      pos += n;
      return piece;
    };
    for (const Field& f : fields) {
      if (f.type == 'M') {
        size_t tilde = pos < line.size() ? line.find('~', pos) : std::string_view::npos;
        std::string memo;
        if (tilde != std::string_view::npos) {
          memo = std::string(line.substr(pos, tilde - pos));
          pos = tilde + 1;
        } else {
          memo = take(f.width);
        }
        memo = platform::strTran(memo, "#CRLF#", "\r\n");
        memo = platform::strTran(memo, "-CRLF-", "#CRLF#");
        row.emplace_back(std::move(memo));
      } else if (f.type == 'N') {
        row.emplace_back(platform::leadingNumber(take(f.width)));
      } else {
        std::string piece = take(f.width);
        if (f.type == 'D' && piece == "00000000") piece = "        ";
        row.emplace_back(std::move(piece));
      }
    }
    table.push_back(Value::newArray(std::move(row)));
  }
  return table;
}

bool ARRAYTOFILE(const Array& table, std::string_view file, const Array& desc, bool append) {
  std::string error;
  const std::vector<Field> fields = fieldsOf(desc, &error);
  if (!error.empty()) {
    utilLog("fixed-width file " + std::string(file) + " not written: " + error);
    return false;
  }
  size_t columns = table.empty() || !table[0].isArray() ? 0 : table[0].array()->size();
  std::string text;
  for (const Value& r : table) {
    const Array* row = r.isArray() ? r.array().get() : nullptr;
    for (size_t c = 0; c < columns; ++c) {
      size_t width = c < fields.size() ? fields[c].width : 0;
      std::string v;
      if (row && c < row->size()) v = (*row)[c].isText() ? (*row)[c].text() : dumpText((*row)[c]);
      v.resize(width, ' ');
      text += v;
    }
    text += "\r\n";
  }
  text = platform::oemToAnsi(text);
  std::filesystem::path host = platform::hostPath(file);
  if (!append) {
    if (std::error_code ec = platform::writeFileAtomically(host, text)) {
      utilLog("fixed-width file cannot be written: " + std::string(file) + ": " + ec.message());
      return false;
    }
    return true;
  }
  const bool ok = platform::writePlainFile(host, text).error == 0;
  if (!ok) utilLog("fixed-width file cannot be appended to: " + std::string(file));
  return ok;
}

namespace {

// By name a refused width is an evaluation error, not only a log line.
void refuseBadWidths(const char* function, const Array& fields) {
  std::string error;
  fieldsOf(fields, &error);
  if (!error.empty()) throw platform::EvalError(std::string(function) + ": aFields " + error);
}

}  // namespace

void registerFixedWidthFileFunctions(platform::FunctionRegistry& r) {
  r.bind("SPLIT", &SPLIT, {"cText", "cSep"});
  // The caller's table grows; a variable without one gets a new table.
  r.bind("FILETOARRAY",
         [](Value& table, std::string_view file, const Array& fields) {
           refuseBadWidths("FILETOARRAY", fields);
           if (!table.isArray()) table = Value::newArray();
           FILETOARRAY(*table.array(), file, fields);
           return table;
         },
         {"aTable", "cFile", "aFields"});
  r.bind("ARRAYTOFILE",
         [](const Value& table, std::string_view file, const Array& fields, bool append) {
           refuseBadWidths("ARRAYTOFILE", fields);
           static const Array kNone;
           ARRAYTOFILE(table.isArray() ? *table.array() : kNone, file, fields, append);
           return table;
         },
         {"aTable", "cFile", "aFields", {"lAppend", false}});
}

}  // namespace orv::util
