// Status events from VCA records: the private _STATUS labels, extended
// status entries, and breakage and remake entries with their reason codes.
#include <array>
#include <cmath>

#include "config/SplitText.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/Status_Multi.h"
#include "util/sql/StatusCalendar.h"

namespace orv::production {
using platform::Date;
using platform::Value;

namespace {

// One department under its two-digit number, with the two codes departmentNumber accepts for it.
struct Department {
  const char* number;
  const char* code4;
  const char* code2;
};
// The array size must equal the number of rows: a missing row would leave null pointers that
// departmentNumber compares with a string.
constexpr std::array<Department, 10> kDepartments{{{"01", "SERV", "KD"},
                                                   {"02", "WARE", "AV"},
                                                   {"03", "SURF", "RX"},
                                                   {"04", "COPR", "VC"},
                                                   {"05", "TINT", "F-"},
                                                   {"06", "HARD", "HC"},
                                                   {"07", "COAT", "AR"},
                                                   {"08", "QUI2", "QK"},
                                                   {"09", "MONT", "MO"},
                                                   {"10", "DPAT", "VS"}}};

// "hhmmss" as "hh:mm:ss"; missing characters stay missing ("::" for none).
std::string timeText(std::string_view hhmmss) {
  // substr throws when its start lies past the end, hence the test first. "0930" gives "09:30:"
  // and "09305" gives "09:30:5".
  auto part = [&](std::size_t at) { return at < hhmmss.size() ? hhmmss.substr(at, 2) : std::string_view(); };
  return std::string(part(0)) + ":" + std::string(part(2)) + ":" + std::string(part(4));
}

// Trimmed, cut to width; none when nothing is left.
std::optional<std::string> given(std::string_view text, std::size_t width) {
  // Trimmed before the cut, so leading blanks do not use up the width. Having no value lets the
  // caller leave the field as clear() set it.
  std::string t = platform::allTrim(text);
  if (t.empty()) return std::nullopt;
  return t.substr(0, width);
}

// Trims first and cuts second: "  ABCDE" gives "ABCD", and a blank text gives an empty one.
std::string code4(std::string_view text) { return platform::allTrim(text).substr(0, 4); }

// Short entries would be read past their end.
std::vector<std::string> padded(const std::vector<std::string>& entry, std::size_t n) {
  // Entries longer than n keep their surplus; only missing places are added, as empty strings.
  std::vector<std::string> out(entry);
  if (out.size() < n) out.resize(n);
  return out;
}

// The department part and the two-digit reason number.
std::string reasonCode(const std::string& department, std::string_view reason) {
  // "7" becomes "07" and "123" becomes "12". The one-character test sees the untrimmed text, so a
  // blank department must be replaced before the call, as getXStatusBrea_VCA does with "00".
  const std::string dep =
      department.size() == 1 ? "0" + department : platform::allTrim(department).substr(0, 2);
  const double n = platform::leadingNumber(platform::allTrim(reason));
  // Decimals are dropped before the range test, so 99.5 counts as 99 and fits.
  const double whole = std::trunc(n);
  // A wider number would lengthen the code past its two reason digits. With department "07",
  // reason 5 gives "0705", while reason 100 is logged and gives "0700".
  if (whole < 0 || whole > 99) {
    platform::runtimeLog("VCA status: reason number " + platform::allTrim(reason) +
                         " does not fit two digits; reason 00 given");
    return dep + "00";
  }
  return dep + platform::numberToTextZero(whole, 2);
}

}  // namespace

// Compares exactly, with neither trimming nor change of case. The four-letter codes are all tried
// before the two-letter ones; "COAT" and "AR" both give "07".
std::string departmentNumber(const std::string& code) {
  for (const Department& d : kDepartments)
    if (code == d.code4) return d.number;
  for (const Department& d : kDepartments)
    if (code == d.code2) return d.number;
  return "00";
}

std::vector<std::vector<std::string>> xStatusEntriesOfSide(
    const std::vector<std::vector<std::string>>& sideEntries) {
  std::vector<std::vector<std::string>> out;
  out.reserve(sideEntries.size());
  for (const auto& entry : sideEntries) {
    // Only side and number are taken over. The empty third place is neither "B" nor "R", so
    // getXStatusBrea_VCA gives such an entry type "ST", or skips it when only remakes are wanted.
    const std::vector<std::string> e = padded(entry, 2);
    out.push_back({e[0], e[1], std::string()});
  }
  return out;
}

// Picks the labelled lines out of the record and makes one event from each, in the record's order.
// Lines with another label are passed over without a log entry.
platform::ArrayPtr Status_Multi::getStatus_VCA(const std::string& record, const std::string& ordNumb,
                                               const std::string& alias,
                                               const std::vector<std::string>& leaveOut) {
  // The label is the whole name before "=": _STATUSTXT or X_STATUS are other labels.
  static constexpr std::string_view kLabel = "_STATUS=";
  aStatus = std::make_shared<platform::Array>();
  for (const std::string& line : answerLines(record)) {
    // The label has to start in the first column and in capitals; a line with a blank before it is
    // passed over.
    if (std::string_view(line).substr(0, kLabel.size()) != kLabel) continue;
    // The parts are side, status, user, date and time. "_STATUS=R;ABCD;U1;20240305;143000" gives
    // side "R", status "ABCD", user "U1", 5 March 2024 and "14:30:00".
    const std::vector<std::string> parts = config::SPLITTEXT(line.substr(kLabel.size()), ";", true, 5);

    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->lAnswer = true;
    if (!ordNumb.empty()) e->cOrdNumb = ordNumb;
    e->cSide = parts[0];
    // An empty alias keeps the code as the record has it; otherwise the lookup runs on the list's
    // own connection.
    e->cStatus = alias.empty() ? parts[1] : util::sql::CHECKSTATUSALIAS(parts[1], alias, oConnection);
    // The comparison uses the code after translation, so leaveOut must hold translated codes when
    // an alias is given. The half-filled event is simply dropped.
    if (std::find(leaveOut.begin(), leaveOut.end(), e->cStatus) != leaveOut.end()) continue;
    e->cStatUser = parts[2];
    e->dStatDate = Date::fromDtos(parts[3]);
    e->cStatTime = timeText(parts[4]);
    // Comes after order number and status are set, since the refusal text quotes them. A refused
    // event is still put into the list.
    refuseNoDate(*e, parts[3]);
    aStatus->push_back(Value(e));
  }
  return aStatus;
}

// Order numbers, user, info texts, date and time are the same for every event of the call; only
// side and status come from the entry. The kind in a third place is not looked at here, every
// event gets type "ST".
platform::ArrayPtr Status_Multi::getXStatus_VCA(const std::vector<std::vector<std::string>>& entries,
                                                const std::string& ordNumb, const std::string& ordNumbH,
                                                const std::string& user, const std::string& info1,
                                                const std::string& info2, const std::string& date,
                                                const std::string& time) {
  // An existing list is kept and extended, so several calls, for instance one per side, can
  // collect into one list. The caller clears the list when it wants a fresh one.
  if (!aStatus) aStatus = std::make_shared<platform::Array>();
  for (const auto& entry : entries) {
    const std::vector<std::string> x = padded(entry, 2);
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = ordNumb;
    e->cOrdNumbH = ordNumbH;
    e->cSide = x[0];
    // The code is trimmed and cut to four characters before the lookup, which uses alias "2"
    // whatever the entry holds.
    e->cStatus = util::sql::CHECKSTATUSALIAS(code4(x[1]), "2", oConnection);
    e->cStatType = "ST";
    // User and info texts are cut to ten characters; a blank one leaves the field as clear() set
    // it.
    if (auto v = given(user, 10)) e->cStatUser = *v;
    if (auto v = given(info1, 10)) e->cInfo1 = *v;
    if (auto v = given(info2, 10)) e->cInfo2 = *v;
    // Blank date and time are not parsed, and the fields stay as clear() left them.
    if (!platform::allTrim(date).empty()) e->dStatDate = Date::fromDtos(date);
    if (!platform::allTrim(time).empty()) e->cStatTime = timeText(time);
    // As on the _STATUS line: a date field that holds no date refuses the entry.
    refuseNoDate(*e, date);
    aStatus->push_back(Value(e));
  }
  return aStatus;
}

// Turns each entry into a breakage, a remake or an ordinary status by its kind, and adds a reason
// code made of department and reason number. Like getXStatus_VCA it extends the list that is
// there.
platform::ArrayPtr Status_Multi::getXStatusBrea_VCA(bool translate, bool remakesOnly,
                                                    const std::vector<std::vector<std::string>>& entries,
                                                    const std::string& ordNumb, const std::string& ordNumbH,
                                                    const std::string& user, const std::string& department,
                                                    const std::string& info1, const std::string& info2) {
  if (!aStatus) aStatus = std::make_shared<platform::Array>();
  // Settled once before the loop, since all entries of a call share the department. With translate
  // a letter code is looked up ("MONT" gives "09"); without it the text is taken as the number
  // itself.
  std::string dep = translate ? departmentNumber(department) : department;
  // Needed for the untranslated case, where a blank department would otherwise leave the reason
  // code without its first two digits.
  if (platform::allTrim(dep).empty()) dep = "00";
  for (const auto& entry : entries) {
    const std::vector<std::string> x = padded(entry, 3);
    const std::string kind = platform::allTrim(x[2]);
    // Runs before the event is made, so skipped entries leave no trace in the list. Only a capital
    // "R" counts as a remake.
    if (remakesOnly && kind != "R") continue;
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = ordNumb;
    e->cOrdNumbH = ordNumbH;
    e->cSide = x[0];
    // The second place of the entry serves twice: as the reason number here, and as the status
    // code when the kind is neither "B" nor "R".
    e->cStatReason = reasonCode(dep, x[1]);
    if (kind == "B") {
      // The codes for breakage and remake come from the settings init() read, not from the entry,
      // and are not translated.
      e->cStatus = cStatBreak;
      e->cStatType = "BR";
    } else if (kind == "R") {
      e->cStatus = cStatRmak;
      e->cStatType = "RM";
    } else {
      e->cStatus = code4(x[1]);
      e->cStatType = "ST";
    }
    if (auto v = given(user, 10)) e->cStatUser = *v;
    if (auto v = given(info1, 10)) e->cInfo1 = *v;
    if (auto v = given(info2, 10)) e->cInfo2 = *v;
    // These entries bring no date of their own, so the event gets the current day and time and
    // there is no date to refuse.
    e->dStatDate = platform::today();
    e->cStatTime = platform::currentTimeText();
    aStatus->push_back(Value(e));
  }
  return aStatus;
}

}  // namespace orv::production
