// The retail chain's status document and the three delimited status layouts.
// Peers read the indentation, element names and field positions as they stand.
#include "config/Edition.h"
#include "config/Settings.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/StatusEditionRules.h"
#include "production/status/Status_Multi.h"
#include "util/XmlLines.h"

namespace orv::production {

namespace {

// Turns the events that events() returns into one text, either an XML document or delimited rows
// with one row per event. The helpers trim, convert, quote and join single values. The writers
// choose the fields and their order, and each returns the finished text. Only the XML writer can
// also save its text to a file, and only it skips events. Two row writers hand their field lists
// to joinFields, while write_Status_CSV builds its rows piece by piece because most of its fields
// are quoted regardless of content.
constexpr std::string_view kCrLf = "\r\n";

std::string line(int indent, std::string_view text) {
  return std::string(static_cast<std::size_t>(indent), ' ') + std::string(text) + std::string(kCrLf);
}

// The document declares UTF-8: every text escaped and in UTF-8, trimmed.
std::string element(int indent, std::string_view name, std::string_view oem) {
  // An empty value still gives an opening and a closing tag, so each item carries the same
  // elements.
  const std::string value = platform::allTrim(util::xmlText(platform::allTrim(oem), util::XmlEncoding::Utf8));
  return line(indent, "<" + std::string(name) + ">" + value + "</" + std::string(name) + ">");
}

// Eight digits, as 20240305 for 5 March 2024; an empty date gives an empty field.
std::string digits(const platform::Date& d) { return d.empty() ? std::string() : d.dtos(); }

// hh:mm:ss -> hhmmss (characters 1-2, 4-5, 7-8).
std::string compactTime(const std::string& t) {
  // The length check keeps substr from throwing on a short time: 08:15 gives 0815. Parts are cut
  // by position, so the hour must start at the first character.
  auto part = [&](std::size_t at) { return at < t.size() ? t.substr(at, 2) : std::string(); };
  return part(0) + part(3) + part(6);
}

// An empty code is contained in no text, so it never becomes a status word.
std::string statusWord(const std::string& status, const config::Edition& edition) {
  std::string c = platform::allTrim(status);
  // Other editions send the trimmed code itself.
  if (!writesStatusWords(edition)) return c;
  using platform::EmptyNeedle;
  // The code is searched for inside the list and the first hit wins, so the order of the tests
  // counts: 9 is part of 99 and of 96, and becomes STO.
  if (platform::containsText("99", c, EmptyNeedle::NotContained)) return "STO";
  if (platform::containsText("96", c, EmptyNeedle::NotContained)) return "VER";
  // The # marks keep neighbouring codes apart; without them 12 and 13 side by side would also
  // contain 21.
  if (platform::containsText(
          "11#12#13#14#15#16#18#20#25#26#27#28#30#31#33#34#35#36#37#41#48#90#91#CALC#EXPT#INIT#TRAC", c,
          EmptyNeedle::NotContained))
    return "PRO";
  // A code in none of the lists goes out as it is, as 21 does.
  return c;
}

// A field that would break its line (separator, quote, line break) goes
// out quoted with its quotes doubled; any other keeps its bytes.
std::string field(std::string_view value, std::string_view separator) {
  // An empty separator is found at the start of any text, so without the first test every field
  // would be quoted.
  const bool breaks = (!separator.empty() && value.find(separator) != std::string_view::npos) ||
                      value.find_first_of("\"\r\n") != std::string_view::npos;
  if (!breaks) return std::string(value);
  return "\"" + platform::strTran(value, "\"", "\"\"") + "\"";
}

// Always quoted, quotes inside doubled.
std::string inQuotes(std::string_view value) { return "\"" + platform::strTran(value, "\"", "\"\"") + "\""; }

std::string trimmed(std::string_view v) { return platform::allTrim(v); }
// For text that leaves in the ANSI code page; trimmed() keeps the bytes as stored.
std::string ansi(std::string_view v) { return platform::allTrim(platform::oemToAnsi(v)); }

std::string joinFields(const std::vector<std::string>& fields, std::string_view separator) {
  std::string out;
  // The separator follows the last field too: a, an empty field and b with a semicolon give a;;b;
  // and the line break.
  for (const std::string& f : fields) out += field(f, separator) + std::string(separator);
  return out + std::string(kCrLf);
}

}  // namespace

std::string Status_Multi::write_Status_Lunmark(const std::string& fileName) {
  const auto list = events();
  // Without events nothing is written, so a file already under that name stays untouched.
  if (list.empty()) return {};
  std::string doc;
  doc += line(0, R"(<?xml version="1.0" encoding="UTF-8" ?>)");
  doc += line(0, "<b2bOpticInfo>");
  doc += line(0, "<header/>");
  doc += line(3, "<items>");
  for (const auto& e : list) {
    // An event without a date or time gets no item. If that holds for all of them, the document
    // still goes out with an empty items element.
    if (e->dStatDate.empty() || platform::allTrim(e->cStatTime).empty()) continue;
    doc += line(6, "<item>");
    doc += element(9, "referenceNo", e->cOrdNumbH);
    doc += element(9, "customerRef", e->cReference);
    doc += element(9, "externalReferenceNo", e->cOrdNumbX);
    doc += element(9, "estimatedDelDate", digits(e->dDelvDate));
    doc += line(9, "<estimatedDelTime></estimatedDelTime>");
    doc += element(9, "orderStatus", statusWord(e->cStatus, edition()));
    doc += element(9, "statusDate", digits(e->dStatDate));
    doc += element(9, "statusTime", compactTime(e->cStatTime));
    // The closing tags of item and items stand one column left of their opening tags (5 against 6,
    // 2 against 3); aligning them would change the layout.
    doc += line(5, "</item>");
  }
  doc += line(2, "</items>");
  doc += line(0, "</b2bOpticInfo>");
  if (!fileName.empty()) {
    // A failed write is only logged. The caller gets the document either way and cannot tell from
    // the result.
    if (const std::error_code ec = platform::writeFileAtomically(fileName, doc))
      platform::runtimeLog("Lunmark status export: " + fileName + " not written: " + ec.message());
  }
  return doc;
}

std::string Status_Multi::write_Status_CSV() {
  const bool commas = commaSeparatedStatusCsv(config::edition());
  const std::string sep = commas ? "," : ";";
  std::string out;
  // Only the comma layout has a heading row, and it joins date and time in one column where the
  // semicolon layout has two.
  if (commas) out += "OrdNumbH,CustNumb,Reference,EID,Status,Status date time,Status text,Delivery date\r\n";
  for (const auto& e : events()) {
    // The first two fields are quoted only when their content needs it, those after them always.
    std::string l = field(trimmed(e->cOrdNumbH), sep) + sep + field(trimmed(e->cCustNumb), sep) + sep;
    l += inQuotes(ansi(e->cReference)) + sep;
    l += inQuotes(trimmed(e->cOrdNumbX)) + sep;
    l += inQuotes(trimmed(e->cStatus)) + sep;
    if (commas) {
      // 20240305 and 08:15:30 become 20240305081530.
      l += inQuotes(digits(e->dStatDate) + platform::strTran(e->cStatTime, ":", "")) + sep;
    } else {
      l += inQuotes(digits(e->dStatDate)) + sep;
      l += inQuotes(trimmed(e->cStatTime)) + sep;
    }
    l += inQuotes(trimmed(e->cStatText)) + sep;
    // No separator ends the row, so the optional second reference brings its own in front.
    l += inQuotes(digits(e->dDelvDate));
    if (statusCsvWithSecondReference(edition())) l += sep + inQuotes(ansi(e->cReference1));
    out += l + std::string(kCrLf);
  }
  return out;
}

std::string Status_Multi::write_Status_CSV_new(const std::string& separator, bool swap) {
  std::string out;
  for (const auto& e : events()) {
    const std::string host = trimmed(e->cOrdNumbH), outside = trimmed(e->cOrdNumbX);
    std::string reference = e->cReference;
    // The separator is taken out of the reference rather than quoted: AB;12 becomes AB12. Other
    // fields keep theirs and are quoted by field().
    if (!separator.empty()) reference = platform::strTran(reference, separator, "");
    // Peers count positions, so the empty entries must stay: 21 fields, with the two order numbers
    // in 4 and 12, which swap exchanges.
    out += joinFields({trimmed(e->cStatus),
                       digits(e->dStatDate),
                       platform::strTran(trimmed(e->cStatTime), ":", ""),
                       swap ? outside : host,
                       trimmed(e->cCustNumb),
                       ansi(reference),
                       trimmed(e->cStatUser),
                       trimmed(e->cStatType),
                       trimmed(e->cStatText),
                       {},
                       trimmed(e->cOrdNumb),
                       swap ? host : outside,
                       {},
                       {},
                       trimmed(e->cReference1),
                       {},
                       digits(e->dSendDate),
                       trimmed(e->cSendTime),
                       digits(e->dDelvDate),
                       {},
                       {}},
                      separator);
  }
  return out;
}

// Here swap chooses which order number fills field 4; the other one is not written at all.
std::string Status_Multi::write_ProdStatus_CSV(const std::string& separator, bool swap) {
  std::string out;
  for (const auto& e : events()) {
    // The reason goes to field 12 for type ER and to field 9 for any other; the field not used
    // stays empty, which keeps the row at 17 fields.
    const bool error = e->cStatType == "ER";
    const std::string reason = trimmed(e->cStatReason);
    out += joinFields({trimmed(e->cStatus),
                       digits(e->dStatDate),
                       platform::strTran(trimmed(e->cStatTime), ":", ""),
                       swap ? trimmed(e->cOrdNumbX) : trimmed(e->cOrdNumbH),
                       trimmed(e->cSide),
                       trimmed(e->cStatUser),
                       trimmed(e->cStatType),
                       trimmed(e->cStatText),
                       error ? std::string() : reason,
                       trimmed(e->cDevice),
                       {},
                       error ? reason : std::string(),
                       trimmed(e->cControl),
                       trimmed(e->cInfo1),
                       trimmed(e->cInfo2),
                       {},
                       {}},
                      separator);
  }
  return out;
}

}  // namespace orv::production
