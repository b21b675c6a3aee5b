/*
 * Completes the product groups of a loaded catalogue and derives extension rows and lens-type
 * flags from its records in memory. applyZu6RulesI runs the steps: it numbers the groups first,
 * because the group rows it then adds carry those numbers, adds the other extension rows, and at
 * the end sets the flags by product check and supplier. Both flag passes go through eachLensType
 * and record their new values in its changes object.
 */
#include "catalogue/zu6/Zu6ImportRules.h"

#include <cstdio>
#include <optional>

#include "catalogue/zu6/Zu6ImportEdition.h"
#include "catalogue/zu6/Zu6RuleSupport.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue::zu6 {
using data::RecordRows;
using data::RecordValue;

using data::DBF_Table;
using data::RecordObject;
using data::RecordPtr;

using platform::Value;

// Does nothing when the first group already has a code in field 4; otherwise all groups get one,
// even those that had their own. Groups of the same name share a code: names A, B, A without
// delivered GRP rows become 000001, 000002, 000001.
void numberGroups(platform::Array& groups, platform::Array& exts) {
  if (groups.empty() || !trimmed(groups.front(), 4).empty()) return;
  int counter = 0;
  for (Value& group : groups) {
    const std::string name = trimmed(group, 3);
    std::optional<std::string> code;
    for (const Value& e : exts)
      if (trimmed(e, 1) == "GRP" && trimmed(e, 6) == name) {
        code = field(e, 2);
        break;
      }
    if (!code) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%06d", ++counter);
      code = digits;
      // This row is what a later group of the same name finds. It is appended after the search has
      // ended, because growing the array may invalidate the iterators of that loop.
      exts.push_back(Value::newArray(
          {Value("GRP"), Value(*code), Value(""), Value(""), Value(""), Value(field(group, 3))}));
    }
    setField(group, 4, *code);
  }
}

namespace {

// Takes TYPE3 from the first FIL extension row of the lens whose third field is F, and TYPE5 from
// its product groups or, failing those, from its range values.
void varFlags(const Zu6RuleInput& in, DBF_Table& lenstype) {
  Zu6Set& set = *in.set;
  const platform::Array& exts = rowsOf(set, Zu6Record::Extension);
  const platform::Array& groups = rowsOf(set, Zu6Record::ProductGroup);
  const platform::Array& ranges = rowsOf(set, Zu6Record::LensRange);
  const bool values = rangeValues(ranges);
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& changes) {
    const std::string code = platform::allTrim(row.lenscode);
    for (const Value& e : exts)
      if (trimmed(e, 1) == "FIL" && trimmed(e, 2) == code && trimmed(e, 3) == "F") {
        changes.set("TYPE3", field(e, 6).substr(0, 1));
        break;
      }
    auto inGroup = [&](const std::string& group) {
      for (const Value& g : groups)
        if (trimmed(g, 1) == "0" && trimmed(g, 2) == code && trimmed(g, 4) == group) return true;
      return false;
    };
    // The order decides: a lens in both groups gets "1", and range values count only when it is in
    // neither.
    if (inGroup(in.dpt100)) {
      changes.set("TYPE5", "1");
    } else if (inGroup(in.dpt125)) {
      changes.set("TYPE5", "8");
    } else if (values) {
      for (const Value& r : ranges) {
        if (trimmed(r, 1) != code) continue;
        const double v = platform::leadingNumber(trimmed(r, 31));
        // 0 and 4 pass on to the next range row; the first other value ends the search, even if it
        // sets nothing. Values 0, 8, 9 give "8", while 0, 5, 9 leave TYPE5 as it was.
        if (v == 0 || v == 4) continue;
        if (v == 9) changes.set("TYPE5", "1");
        if (v == 8) changes.set("TYPE5", "8");
        break;
      }
    }
  });
}

// A null type4 or pl1 leaves that field of the lens type unchanged.
struct XuhCase {
  const char* part;
  const char* type2;
  const char* type4;
  const char* individual;  // "" : the first three characters of the value
  const char* pl1;
};

// Reads the text of information record 80/001 of a lens; a lens without one keeps its flags. The
// tests run from special to general, and the first that holds sets the individual type.
void xuhMapping(const Zu6RuleInput& in, DBF_Table& lenstype, ExtRows& ext) {
  Zu6Set& set = *in.set;
  const platform::Array& infos = rowsOf(set, Zu6Record::Information);
  const platform::Array& ranges = rowsOf(set, Zu6Record::LensRange);
  const bool values = rangeValues(ranges);
  // Searched from the top for a part found anywhere in the upper-case value, and the first hit
  // wins, so the order of the entries matters.
  static const XuhCase kContains[] = {
      {"XHD", nullptr, nullptr, "XHD", nullptr}, {"JEB", nullptr, nullptr, "QOD", nullptr},
      {"JLW", nullptr, nullptr, "QOS", nullptr}, {"DU0", nullptr, nullptr, "DU0", nullptr},
      {"ZU1", nullptr, nullptr, "ZU1", nullptr}, {"YR0", nullptr, nullptr, "YR0", nullptr},
      {"YR1", nullptr, nullptr, "YR1", nullptr}, {"ZKC", nullptr, nullptr, "ZKC", nullptr},
      {"ZKE", nullptr, nullptr, "ZKE", nullptr}, {"DO5", nullptr, nullptr, "DO5", nullptr},
      {"YZO", nullptr, nullptr, "ZUW", "YZO"},   {"YUZ", nullptr, nullptr, "ZUW", "YUZ"},
      {"YZF", nullptr, nullptr, "ZUW", "YZF"},   {"YZR", nullptr, nullptr, "ZUW", "YZR"},
      {"ZHD", nullptr, "R", "XHD", nullptr},
  };
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& changes) {
    const std::string& lenscode = row.lenscode;
    const Value* info = nullptr;
    for (const Value& i : infos)
      if (field(i, 1) == "0" && field(i, 2) == lenscode && field(i, 3) == "80" && field(i, 4) == "001") {
        info = &i;
        break;
      }
    if (!info) return;
    const std::string r = field(*info, 5);
    const std::string t = platform::allTrim(r);
    const std::string v = platform::upperAscii(t);
    bool valueRow = false;
    // An empty value occurs in no list.
    if (!v.empty() && contains("SP", v.substr(0, 2))) {
      changes.set("TYPE1", "I");
      changes.set("TYPE2", "S");
      changes.set("INDIVIDUAL", "ZOR");
      valueRow = true;
    } else if (contains(v, "XU6") || contains(v, "XU8")) {
      changes.set("TYPE1", "I");
      changes.set("TYPE2", "S");
      changes.set("INDIVIDUAL", t.substr(0, 3));
      valueRow = true;
    } else if (!v.empty() && contains("KT6#KT7#KT8", v)) {
      // Here the value is sought in the list, not the list in the value: "KT7" matches, but "KT7X"
      // falls through to the last case and gets ZUW with PL1 "KT7".
      changes.set("TYPE1", "I");
      changes.set("TYPE2", "S");
      changes.set("INDIVIDUAL", "KT0");
    } else {
      bool matched = false;
      for (const XuhCase& c : kContains) {
        if (!contains(v, c.part)) continue;
        changes.set("TYPE1", "I");
        if (c.type4) changes.set("TYPE4", c.type4);
        changes.set("INDIVIDUAL", c.individual);
        if (c.pl1) changes.set("PL1", c.pl1);
        matched = true;
        break;
      }
      if (!matched) {
        // The parts are cut from the untrimmed text, as their positions are fixed. "2PAABC" skips
        // its first part and stores "ABC" in PL1; the 2PA itself is handled below.
        const std::string first = platform::upperAscii(r.substr(0, 3));
        const std::string second = r.size() > 3 ? platform::upperAscii(r.substr(3, 3)) : std::string();
        for (const std::string& part : {first, second}) {
          if (platform::allTrim(part).empty() || platform::allTrim(part) == "2PA") continue;
          changes.set("TYPE1", "I");
          changes.set("INDIVIDUAL", "ZUW");
          changes.set("PL1", part);
          break;
        }
      }
    }
    if (valueRow) {
      // The third character becomes both numbers: "XU8" gives "L8.00;D8.00".
      const std::string d = t.size() > 2 ? t.substr(2, 1) : std::string();
      ext.add("VAL", lenscode, "", "X001", "L" + d + ".00;D" + d + ".00");
    }
    if (contains(v, "2PA")) changes.set("TYPE3", "2");
    if (values)
      for (const Value& range : ranges)
        if (trimmed(range, 1) == platform::allTrim(lenscode)) {
          if (field(range, 31) == "9") changes.set("TYPE5", "1");
          // Only the first range row of the lens counts, whereas varFlags reads on past 0 and 4.
          break;
        }
  });
}

}  // namespace

void applyZu6RulesI(const Zu6RuleInput& in, DBF_Table& lenstype, DBF_Table& ext) {
  Zu6Set& set = *in.set;
  platform::Array* groups = set.rowsOf(Zu6Record::ProductGroup);
  platform::Array* exts = set.rowsOf(Zu6Record::Extension);
  // Takes the rows numberGroups adds when the catalogue has no extension records, so equal names
  // still share a code; it is dropped afterwards.
  platform::Array noExt;
  if (groups) numberGroups(*groups, exts ? *exts : noExt);

  ExtRows rows(ext, in.supplier);
  for (const Value& o : rowsOf(set, Zu6Record::OrderOptions))
    rows.add("OOP", field(o, 2), field(o, 1), field(o, 3), field(o, 4));
  for (const Value& c : rowsOf(set, Zu6Record::CodeSubstitution))
    rows.add("CDS", field(c, 2), field(c, 3), field(c, 4), field(c, 5) + field(c, 6));
  for (const Value& g : rowsOf(set, Zu6Record::ProductGroup))
    rows.add("GRZ", field(g, 4), field(g, 1), field(g, 2), field(g, 3));
  const platform::Array& ranges = rowsOf(set, Zu6Record::LensRange);
  if (rangeValues(ranges)) {
    std::string last;
    for (const Value& r : ranges) {
      // Only a change of lens code starts a new lens, so the rows of one lens must stand together.
      // The first row of the run decides: values 0 then 9 add no DPT row.
      if (trimmed(r, 1) == platform::allTrim(last)) continue;
      last = field(r, 1);
      const double v = platform::leadingNumber(trimmed(r, 31));
      if (v != 0 && v != 4) rows.add("DPT", field(r, 1), "", "", field(r, 31));
    }
  }
  if (in.status) in.status(10350);
  if (productGroupsInRes4(in.check)) {
    if (in.status) in.status(10351);
    varFlags(in, lenstype);
  }
  if (in.supplier == "XUH") xuhMapping(in, lenstype, rows);
}

}  // namespace orv::catalogue::zu6
