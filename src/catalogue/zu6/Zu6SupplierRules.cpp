#include <cstdio>
#include <optional>

#include "catalogue/zu6/Zu6ImportEdition.h"
#include "catalogue/zu6/Zu6ImportRules.h"
#include "catalogue/zu6/Zu6RuleSupport.h"
#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/NoCase.h"
#include "platform/Pub.h"

namespace orv::catalogue::zu6 {
using data::DBF_Table;
using data::RecordObject;

namespace {

void show(const Zu6RuleInput& in, const std::string& line) {
  if (in.show) in.show(line);
}

std::string upper(std::string_view t) { return platform::upperAscii(std::string(t)); }

// Characters from..from+count-1 (from 1) of a text; shorter at its end.
std::string chars(const std::string& t, size_t from, size_t count) {
  return t.size() < from ? std::string() : t.substr(from - 1, count);
}

// The first information record of a lens code and type that passes the test.
const Value* infoOf(const platform::Array& infos, const std::string& lenscode, const char* type,
                    const std::function<bool(const Value&)>& test = {}) {
  for (const Value& i : infos)
    if (field(i, 1) == "0" && field(i, 2) == lenscode && field(i, 3) == type && (!test || test(i))) return &i;
  return nullptr;
}

bool firstRow(const Value& i) { return field(i, 4) == "001"; }

std::string formatHundredths(double value) {
  char out[64];
  std::snprintf(out, sizeof out, "%5.2f", value / 100);
  return platform::allTrim(out);
}

// A ";"-list of a flag and values in hundredths as the value-list text of an
// extension row. With defaults, a value with a leading "D" is the default.
std::string valueList(const std::string& t, bool withDefault) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t semi = t.find(';', start);
    parts.push_back(t.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  std::string list = "L", defaultText;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& e = parts[i];
    std::string formatted;
    if (withDefault && !e.empty() && e[0] == 'D') {
      formatted = formatHundredths(platform::leadingNumber(e.substr(1)));
      defaultText = formatted;
    } else {
      formatted = formatHundredths(platform::leadingNumber(e));
    }
    list += formatted + ";";
  }
  if (list.size() > 1) list.pop_back();
  if (parts[0] == "1") list += ";D" + (withDefault ? defaultText : std::string());
  return list;
}

void valueRows(const platform::Array& infos, ExtRows& ext, bool withDefault, bool centring) {
  for (const Value& i : infos) {
    if (field(i, 1) != "0") continue;
    if (field(i, 3) == "85")
      ext.add("VAL", field(i, 2), "", "X001", valueList(field(i, 5), withDefault));
    else if (centring && field(i, 3) == "81" && !trimmed(i, 5).empty())
      ext.add("CTR", field(i, 2), "", "", field(i, 5));
  }
}

void individual(RecordObject& c, const std::string& type, const std::string& pl1 = {}) {
  c.set("TYPE1", "I");
  c.set("INDIVIDUAL", type);
  if (!pl1.empty()) c.set("PL1", pl1);
}

void initials(const std::string& section) {
  if (pub().oIndIni) pub().oIndIni->SetString(section, "INITIALS", "YES");
  if (pub().oUserIni) pub().oUserIni->SetString(section, "INITIALS", "YES");
}

void kiw(const Zu6RuleInput& in, DBF_Table& lenstype, ExtRows& ext, const platform::Array& infos) {
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    auto first = [&](char ch) {
      return infoOf(infos, row.lenscode, "81", [ch](const Value& i) {
        const std::string t = trimmed(i, 5);
        return !t.empty() && t[0] == ch;
      });
    };
    auto prefix = [&](const char* three) {
      return infoOf(infos, row.lenscode, "81",
                    [three](const Value& i) { return upper(chars(field(i, 5), 1, 3)) == three; });
    };
    if (first('1')) {
      individual(c, "KIW");
    } else if (const Value* i = first('2')) {
      individual(c, "KI2");
      if (trimmed(*i, 5) == "2.1") initials("KI2");
    } else if (first('3')) {
      individual(c, "KI3");
      c.set("TYPE5", "S");
    } else if (first('9')) {
      individual(c, "KI3");
      c.set("TYPE5", "4");
    } else if (const Value* i = first('4')) {
      individual(c, "KI4");
      if (trimmed(*i, 5) == "4.1") initials("KI4");
    } else if (const Value* i = first('5')) {
      individual(c, "KI5");
      if (trimmed(*i, 5) == "5.1") initials("KI5");
    } else if (prefix("Y84")) {
      individual(c, "KI6");
    } else if (prefix("YQN")) {
      individual(c, "KI7");
    } else if (contains(upper(row.descr), "ORMAK")) {
      individual(c, "KIW");
    } else if (const Value* i = infoOf(infos, row.lenscode, "81", [](const Value& r) {
                 return firstRow(r) && !platform::allTrim(chars(field(r, 5), 1, 3)).empty();
               })) {
      individual(c, "ZUW", upper(chars(field(*i, 5), 1, 3)));
    }
    if (infoOf(infos, row.lenscode, "86", [](const Value& i) { return trimmed(i, 5) == "1"; }))
      c.set("TYPE1", "X");
  });
  valueRows(infos, ext, false, false);
}

void qez(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& infos) {
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const Value* i = infoOf(infos, row.lenscode, "80", firstRow);
    if (!i) return;
    const std::string design = upper(trimmed(*i, 5));
    if (design != "MOLTA" && design != "MOL") return;
    individual(c, "ZIT");
    c.set("TYPE5", design == "MOLTA" ? "L" : "O");
  });
}

void qo(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& infos) {
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const std::string d = upper(row.descr);
    if (contains(d, "KZ4")) c.set("TYPE1", "G");
    if (contains(d, "LOOP")) c.set("TYPE2", "L");
    if (contains(d, "TELMOR") || contains(d, "PLUS") || contains(d, "KOSTAWING")) c.set("TYPE2", "G");
    if (contains(d, "SPORT")) c.set("TYPE2", "L");
    if (const Value* i = infoOf(infos, row.lenscode, "80", firstRow)) {
      const std::string code = upper(trimmed(*i, 5));
      if (code.empty()) return;
      if (code.size() > 3) c.set("TYPE5", code.substr(3, 1));
      individual(c, code.substr(0, 3));
    }
  });
}

struct DesignWord {
  const char* word;
  const char* also;    // a second word the description must hold, or null
  const char* lgroup;  // the lens group it needs, or null
  const char* type2;
  const char* type4;
  const char* individual;
  const char* pl1;
};

void wuf(const Zu6RuleInput& in, DBF_Table& lenstype, ExtRows& ext, const platform::Array& infos) {
  static const DesignWord kWords[] = {
      {"KORLIN MAVETO", nullptr, nullptr, nullptr, nullptr, "ZUW", "QIV"},
      {"KORLIN POWER", nullptr, nullptr, nullptr, nullptr, "ZUW", "QIV"},
      {"DUNSTYLE", nullptr, nullptr, "S", nullptr, "ZOR", "TAZ"},
      {"KAV 7T", nullptr, nullptr, nullptr, nullptr, "ZUW", "KV7"},
      {"JEXASTYLE", nullptr, "0", "S", nullptr, "ZOR", "VEJ"},
      {"JEXASTYLE", nullptr, "3", "S", nullptr, "ZOR", "VEZ"},
      {"MAVETO W", nullptr, nullptr, nullptr, "P", nullptr, nullptr},
      {"MAVETO POWER", nullptr, nullptr, nullptr, "P", nullptr, nullptr},
      {"MAVETO I", nullptr, nullptr, nullptr, "K", nullptr, nullptr},
      {"MAVETO GO", nullptr, nullptr, nullptr, "K", nullptr, nullptr},
      {"JEXAPLUS", "NUVIK", nullptr, nullptr, "F", nullptr, nullptr},
      {"JEXACOLOR", "NUVIK", nullptr, nullptr, "F", nullptr, nullptr},
      {"JEXAPLUS", "OLMEK4", nullptr, nullptr, "K", nullptr, nullptr},
      {"JEXACOLOR", "OLMEK4", nullptr, nullptr, "K", nullptr, nullptr},
      {"JEXAPLUS", "SAV-DIR", nullptr, nullptr, "K", nullptr, nullptr},
      {"JEXACOLOR", "SAV-DIR", nullptr, nullptr, "K", nullptr, nullptr},
      {"JEXAPLUS", "TOLA-VEK", nullptr, nullptr, "K", nullptr, nullptr},
      {"JEXACOLOR", "TOLA-VEK", nullptr, nullptr, "K", nullptr, nullptr},
  };
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const std::string d = upper(row.descr);
    const char* brand = "M";
    if (contains(d, "TRAVOLK") || contains(d, "JEXAWEB"))
      brand = "W";
    else if (contains(d, "DERAM"))
      brand = "O";
    else if (contains(d, "JEXA"))
      brand = "N";
    c.set("TYPE3", brand);
    if (const Value* i = infoOf(infos, row.lenscode, "80", firstRow)) {
      const std::string t = field(*i, 5);
      const std::string first = upper(chars(t, 1, 1));
      const std::string p = upper(chars(t, 2, 3));
      if (first != "X") c.set("TYPE4", first);
      if (first == "S") {
        individual(c, "ZOR", p);
        c.set("TYPE2", "S");
        c.set("PL1", p);
      } else if (first == "I" || !platform::allTrim(p).empty()) {
        c.set("TYPE1", "I");
        c.set("INDIVIDUAL", "ZUW");
        c.set("PL1", p);
      }
    } else if (in.filterDesc) {
      for (const DesignWord& w : kWords) {
        if (!contains(d, w.word) || (w.also && !contains(d, w.also))) continue;
        if (w.lgroup && row.lgroup != w.lgroup) continue;
        if (w.individual) individual(c, w.individual, w.pl1);
        if (w.type2) c.set("TYPE2", w.type2);
        if (w.type4) c.set("TYPE4", w.type4);
      }
    }
    const Value* brandCode = infoOf(infos, row.lenscode, "83");
    c.set("RES4", brandCode ? field(*brandCode, 5) : std::string("JQX"));
    if (const Value* design = infoOf(infos, row.lenscode, "84")) c.set("TYPE3", field(*design, 5));
  });
  valueRows(infos, ext, true, true);
}

void waq(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& infos) {
  auto startsWith = [](char ch) {
    return [ch](const Value& i) {
      const std::string t = trimmed(i, 5);
      return !t.empty() && t[0] == ch;
    };
  };
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    if (const Value* i = infoOf(infos, row.lenscode, "80", startsWith('I')))
      individual(c, "ZUW", chars(field(*i, 5), 2, 3));
    if (const Value* i = infoOf(infos, row.lenscode, "81")) c.set("TYPE3", field(*i, 5));
    if (const Value* i = infoOf(infos, row.lenscode, "82", startsWith('P')))
      c.set("SORT2", chars(field(*i, 5), 2, 2));
  });
}

void xaj(const Zu6RuleInput& in, DBF_Table& lenstype, ExtRows& ext, const platform::Array& infos) {
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    if (const Value* i = infoOf(infos, row.lenscode, "80")) c.set("TYPE3", field(*i, 5));
  });
  valueRows(infos, ext, true, false);
}

void orderOptions(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& options) {
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const std::string code = platform::allTrim(row.lenscode);
    for (const Value& o : options)
      if (trimmed(o, 2) == code && contains("0010#0031#0040#0065#0212", trimmed(o, 3))) {
        individual(c, "ZUW", "OOP");
        return;
      }
  });
}

// The first lens-code group record of the row, with the group code when given.
const Value* groupOf(const platform::Array& groups, const LensRow& row,
                     const std::optional<std::string>& code) {
  const std::string lens = platform::allTrim(row.lenscode);
  for (const Value& g : groups)
    if (trimmed(g, 1) == "0" && trimmed(g, 2) == lens && (!code || trimmed(g, 4) == *code)) return &g;
  return nullptr;
}

void kwi(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& groups) {
  const bool var = productGroupsInRes4(in.check);
  show(in, config::text(20000));
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    auto in_ = [&](const std::string& g) { return groupOf(groups, row, g) != nullptr; };
    if (in_("WUF")) var ? c.set("RES4", "WUF") : c.set("TYPE3", "N");
    if (in_("KWE")) var ? c.set("RES4", "KWE") : c.set("TYPE3", "R");
    if (in_("D+J")) var ? c.set("RES4", "D+J") : c.set("TYPE3", "H");
    if (in_("PREM")) c.set("TYPE4", "P");
    if (in_(in.dpt100)) c.set("TYPE5", "1");
    if (in_("WORK")) individual(c, "ZUW", "ARW");
    if (in_("OFFICE")) individual(c, "ZUW", "ARO");
    if (in_("BOOK")) individual(c, "ZUW", "ARB");
  });
}

void yob(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& groups) {
  show(in, config::text(20000));
  if (!productGroupsInRes4(in.check)) return;
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const Value* g = groupOf(groups, row, std::nullopt);
    c.set("RES4", g ? platform::padR(trimmed(*g, 4), 3).substr(0, 3) : std::string("YOB"));
  });
}

void wiq(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& groups) {
  show(in, config::text(10351));
  if (!productGroupsInRes4(in.check)) return;
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    c.set("RES4", groupOf(groups, row, std::string("WUF")) ? "WUF" : "WIQ");
  });
}

// The tag list of the lens type's "FIL" extension record, when it has one.
std::optional<std::string> tagsOf(const platform::Array& exts, const LensRow& row) {
  const std::string lens = platform::allTrim(row.lenscode);
  for (const Value& e : exts)
    if (trimmed(e, 1) == "FIL" && trimmed(e, 2) == lens && trimmed(e, 3) == "F") return field(e, 6);
  return std::nullopt;
}

void xok(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& exts) {
  show(in, "Set special types ...");
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    c.set("TYPE3", "S");
    const auto tags = tagsOf(exts, row);
    if (!tags) return;
    if (contains(*tags, "FF")) c.set("TYPE4", "F");
    if (contains(*tags, "JOW")) c.set("TYPE3", "K");
  });
}

void firstTag(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& exts) {
  static const std::pair<const char*, const char*> kTags[] = {
      {"PFF", "F"}, {"PIF", "I"}, {"MUL", "M"}, {"PCO", "C"}, {"PDG", "D"}, {"BIF", "B"}, {"YAX", "S"}};
  show(in, config::text(10351) + " ...");
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const auto tags = tagsOf(exts, row);
    if (!tags) return;
    for (const auto& [tag, letter] : kTags)
      if (contains(*tags, tag)) {
        c.set("TYPE3", letter);
        return;
      }
    c.set("TYPE3", tags->substr(0, 1));
  });
}

void lastTag(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& exts) {
  static const std::pair<const char*, const char*> kTags[] = {
      {"YAX", "S"}, {"SFF", "X"}, {"PCO", "C"}, {"PFF", "F"}, {"BIF", "B"}};
  show(in, config::text(10351) + " ...");
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const auto tags = tagsOf(exts, row);
    if (!tags) return;
    for (const auto& [tag, letter] : kTags)
      if (contains(*tags, tag)) c.set("TYPE3", letter);
  });
}

void extensionTypes(const Zu6RuleInput& in, DBF_Table& lenstype, const platform::Array& exts) {
  show(in, config::text(10352) + " ...");
  if (!in.extension) return;
  auto find = [&](const std::function<bool(const Value&)>& test) -> const Value* {
    for (const Value& e : exts)
      if (test(e)) return &e;
    return nullptr;
  };
  auto head3 = [](const Value& e) { return field(e, 1) + field(e, 2) + field(e, 3); };
  eachLensType(lenstype, in.supplier, [&](const LensRow& row, RecordObject& c) {
    const std::string& k = row.lenscode;
    // The individual type and product line of a kind record's key.
    auto typeOf = [&](const Value& kind) {
      const std::string key = trimmed(kind, 6);
      const Value* igr = find([&](const Value& e) { return field(e, 1) + field(e, 2) == "IGR" + key; });
      if (!igr) return false;
      const std::string t = field(*igr, 6);
      c.set("TYPE1", "I");
      c.set("INDIVIDUAL", platform::allTrim(platform::padL(chars(t, 1, 3), 3)));
      c.set("PL1", platform::allTrim(chars(t, 4, std::string::npos)));
      return true;
    };
    if (const Value* kind = find(
            [&](const Value& e) { return head3(e) + chars(field(e, 6), 1, 4) == "YUZ" + k + "I  SI00"; })) {
      typeOf(*kind);
      if (find([&](const Value& e) { return head3(e) + trimmed(e, 6) == "ISP" + k + "S  SPTYUZ"; }))
        c.set("TYPE2", "S");
    }
    if (const Value* kind = find(
            [&](const Value& e) { return head3(e) + chars(field(e, 6), 1, 4) == "YUZ" + k + "S  SS00"; }))
      if (typeOf(*kind)) c.set("TYPE2", "S");
    if (find([&](const Value& e) { return platform::allTrim(head3(e)) == "FFR" + k + "F"; }))
      c.set("TYPE1", "F");
    const std::string lens = platform::allTrim(k);
    if (const Value* pgl =
            find([&](const Value& e) { return trimmed(e, 1) == "PGL" && trimmed(e, 2) == lens; }))
      c.set("SORT2", field(*pgl, 6));
  });
}

}  // namespace

void applyZu6SupplierRules(const Zu6RuleInput& in, DBF_Table& lenstype, DBF_Table& ext) {
  Zu6Set& set = *in.set;
  const platform::Array& infos = rowsOf(set, Zu6Record::Information);
  const platform::Array& groups = rowsOf(set, Zu6Record::ProductGroup);
  const platform::Array& exts = rowsOf(set, Zu6Record::Extension);
  const std::string& supplier = in.supplier;
  const std::string supp = platform::allTrim(supplier);
  ExtRows rows(ext, in.supplier);
  if (supplier == "KIW") kiw(in, lenstype, rows, infos);
  if (supplier == "QEZ") qez(in, lenstype, infos);
  if (supp == "QO") qo(in, lenstype, infos);
  if (supp == "WUF") wuf(in, lenstype, rows, infos);
  if (supplier == "WAQ") waq(in, lenstype, infos);
  if (supplier == "XAJ") xaj(in, lenstype, rows, infos);
  if (in.zuwOrderOptions) orderOptions(in, lenstype, rowsOf(set, Zu6Record::OrderOptions));
  if (supplier == "KWI") kwi(in, lenstype, groups);
  if (supplier == "YOB") yob(in, lenstype, groups);
  if (supplier == "XOK" && specialTypesFromTags(in.check)) xok(in, lenstype, exts);
  if (!supplier.empty() && contains("UWA#QAY", supplier)) firstTag(in, lenstype, exts);
  if (supplier == "ZOV") lastTag(in, lenstype, exts);
  if (supplier == "WIQ") wiq(in, lenstype, groups);
  extensionTypes(in, lenstype, exts);
}

}  // namespace orv::catalogue::zu6
