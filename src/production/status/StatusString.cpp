// The status string of the maker's server: one event per CR LF line.
#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "platform/CodePage.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/StatusKeys.h"
#include "production/status/Status_Multi.h"

namespace orv::production {
using platform::Date;
using platform::Value;

namespace {

constexpr std::size_t kFields = 8;

// The separator and the line end cannot stand inside a field: the peer
// would read every later field one place off.
std::string field(std::string_view text) {
  // Works on a copy, so the event keeps its text. Each forbidden character becomes one blank,
  // which leaves the length unchanged: "A;B" goes out as "A B".
  std::string out(text);
  for (char& c : out)
    if (c == ';' || c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

// Cuts the text at each LF and drops one CR before it. "a\r\nb" gives "a" and "b", and an empty
// line in the middle stays as an empty entry. A final line end adds no entry, because the loop
// stops once nothing is left. A CR without LF ends no line.
std::vector<std::string> answerLines(std::string_view text) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // find gives npos for a last line without LF. The empty view then ends the loop, where end + 1
    // would wrap round to 0 and start over.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

void refuseNoDate(Status_Single& event, std::string_view yyyymmdd) {
  // The first refusal stays, so a later bad date does not overwrite the message. The event itself
  // is not removed from any list.
  if (!event.cRefused.empty() || !filled(yyyymmdd) || !Date::fromDtos(yyyymmdd).empty()) return;
  // The message names the status and the order key, so callers fill those fields before they call
  // this.
  event.cRefused = config::text(98804, {event.cStatus, event.orderKey(), platform::allTrim(yyyymmdd)});
}

platform::ArrayPtr Status_Multi::read_Status_String(const std::optional<std::string>& text, bool utf8) {
  aStatus = std::make_shared<platform::Array>();
  // Without a text the string already in cStatus is read, for example the one write_Status_String
  // left there.
  if (text) cStatus = *text;
  std::size_t shortLines = 0, longLines = 0;
  for (const std::string& line : answerLines(cStatus)) {
    // Empty lines and lines of a single character carry no event and are not counted as short.
    if (line.size() <= 1) continue;
    std::vector<std::string> f = config::SPLITTEXT(line, ";", true);
    if (f.size() < kFields) ++shortLines;
    if (f.size() > kFields + 1) ++longLines;
    // Lengthened only after the count above, so that f[0] to f[7] can be read below. A line of
    // five fields gets three empty ones, and its delivery date is then blank, not refused.
    if (f.size() < kFields) f.resize(kFields);
    auto e = std::make_shared<Status_Single>();
    e->clear();
    // The texts are sought and stored in the tables' code page.
    const auto programText = utf8 ? platform::utf8ToOem : platform::ansiToOem;
    e->cReference = programText(f[1]);
    e->cStatText = programText(f[5]);
    e->lAnswer = true;
    e->cOrdNumb = f[0];
    e->cStatus = f[2];
    e->dStatDate = Date::fromDtos(f[3]);
    e->cStatTime = f[4];
    e->cOrdNumbX = f[6];
    // The seventh field fills both numbers; a ninth field replaces cOrdNumbX only.
    e->cOrdNumbH = f[6];
    e->dDelvDate = Date::fromDtos(f[7]);
    if (f.size() > kFields) e->cOrdNumbX = f[8];
    refuseNoDate(*e, f[3]);
    refuseNoDate(*e, f[7]);
    aStatus->push_back(Value(e));
  }
  if (shortLines)
    platform::runtimeLog("Status string: " + std::to_string(shortLines) +
                         " line(s) of fewer than eight fields, the missing fields read as empty");
  if (longLines)
    platform::runtimeLog("Status string: " + std::to_string(longLines) +
                         " line(s) of more than nine fields, the fields after the ninth passed over");
  return aStatus;
}

std::string Status_Multi::write_Status_String(const std::optional<Value>& list) {
  cStatus.clear();
  take(list);
  for (const auto& e : events()) {
    cStatus += field(e->cOrdNumb) + ";";
    cStatus += field(platform::oemToAnsi(e->cReference)) + ";";
    cStatus += field(e->cStatus) + ";";
    cStatus += e->dStatDate.dtos() + ";";
    cStatus += field(e->cStatTime) + ";";
    cStatus += field(e->cStatText) + ";";
    cStatus += field(e->cOrdNumbH) + ";";
    cStatus += e->dDelvDate.dtos();
    // The ninth field is written only when it holds something, so other lines end after the
    // delivery date with eight fields.
    if (!platform::allTrim(e->cOrdNumbX).empty()) cStatus += ";" + field(e->cOrdNumbX);
    cStatus += "\r\n";
  }
  return cStatus;
}

}  // namespace orv::production
