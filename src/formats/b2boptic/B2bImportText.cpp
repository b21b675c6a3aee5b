/*
 * Turns the raw strings of an order document into decoded text, padded codes, dates, numbers and
 * flags. codeText() and partyText() build on text(), threeDigits() on number(). A numeric text
 * that fails its checks goes to refuse(), which logs the reason and notes it. The conversion then
 * still returns 0, so the result alone does not tell a refused text from a real zero.
 */
#include "formats/b2boptic/B2bImportText.h"

#include "config/Settings.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"
#include "util/XmlTree.h"

namespace orv::formats::b2boptic::import {
using platform::allTrim;

namespace {

// Built on the first call and kept until the program ends, so decoding a text does not fetch the
// table again.
const platform::Utf8Table& letters() {
  static const platform::Utf8Table table = platform::GETARRAYUTF8();
  return table;
}

}  // namespace

// An ampersand a reference stands for comes out escaped, so the named-entity
// step does not take what follows it.
std::string text(std::string_view raw) {
  return platform::XML2TEXT(platform::asciiReferences(raw, "&amp;"), true, letters());
}

std::string codeText(std::string_view raw) { return text(raw); }

std::string partyText(std::string_view raw) { return platform::strTran(text(raw), "#", ""); }

std::string rightAligned(std::string_view raw, int width) { return platform::padL(allTrim(raw), width); }

std::string leftAligned(std::string_view raw, int width) { return platform::padR(allTrim(raw), width); }

platform::Date ymdDate(std::string_view raw) {
  if (raw.size() < 10) return {};
  // The separators are skipped unchecked and anything after the tenth character is ignored:
  // "YYYY-MM-DDThh:mm" becomes "YYYYMMDD".
  const std::string ymd =
      std::string(raw.substr(0, 4)) + std::string(raw.substr(5, 2)) + std::string(raw.substr(8, 2));
  return platform::Date::fromDtos(ymd);
}

double number(std::string_view raw, std::string_view element) {
  const std::string decoded = platform::asciiReferences(raw);
  const std::size_t first = decoded.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  const std::string written = decoded.substr(first, decoded.find_last_not_of(" \t\r\n") - first + 1);
  const std::string where = element.empty() ? std::string() : "the element " + std::string(element) + ": ";
  if (!platform::isDecimalText(written, true)) {
    refuse(where + platform::quotedField(written) + " is no number");
    return 0;
  }
  // The comma has to become a point before the text is read: "-1,25" gives -1.25.
  const double value = platform::leadingNumber(platform::strTran(written, ",", "."));
  if (!platform::isFileNumber(value)) {
    refuse(where + platform::quotedField(written) + " is out of range: more than " +
           std::to_string(platform::kMaxFileNumberDigits) + " whole digits");
    return 0;
  }
  return value;
}

std::string threeDigits(std::string_view raw, std::string_view element) {
  // "87.5" rounds to 88 and gives "088"; an empty text gives "000", because number() returns 0 for
  // it.
  return platform::numberToTextZero(platform::roundHalfAway(number(raw, element), 0), 3, 0);
}

bool trueText(std::string_view raw) { return platform::upper(raw) == "TRUE"; }

// The text is not trimmed here, so "1" and "true" set the flag but " 1" does not.
bool flagAttribute(std::string_view raw) { return !raw.empty() && (raw == "1" || trueText(raw)); }

bool blank(std::string_view raw) { return allTrim(raw).empty(); }

std::optional<std::string> leaf(const platform::Value* node) { return util::xmlLeafText(node); }

const platform::Value* below(const platform::Value& node, std::string_view name) {
  return util::xmlFirst(node, name);
}

std::optional<std::string> leafBelow(const platform::Value& node, std::string_view name) {
  return leaf(below(node, name));
}

std::string interfaceSetting(std::string_view section, std::string_view key) {
  const config::Settings ini = config::interfaceSettings();
  // A missing settings file, an empty section and an empty value look the same to the caller: an
  // empty string.
  return ini && !section.empty() ? ini.text(section, key) : std::string();
}

bool interfaceLogical(std::string_view section, std::string_view key, bool dflt) {
  const config::Settings ini = config::interfaceSettings();
  return ini && !section.empty() ? ini.logical(section, key, dflt) : dflt;
}

void log(std::string_view line) { platform::runtimeLog("b2bOptic import: " + std::string(line)); }

void refuse(std::string_view reason) {
  log("order refused: " + std::string(reason));
  platform::noteRefusal(reason);
}

}  // namespace orv::formats::b2boptic::import
