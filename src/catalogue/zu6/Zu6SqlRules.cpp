/*
 * Completes the stored lens types of one supplier from catalogue rows held in memory, writing type
 * letters and an individual code to zu6_lenstype and value lists to zu6_extension. The entry
 * function runs one Rules object, which first applies the rules tied to the supplier code and
 * then, if an extension file was delivered, the pass over its rows. The rules read the in-memory
 * set to decide, then fetch, alter and write back the stored record, so the catalogue tables must
 * be filled beforehand. The first failing statement ends the run with false, leaving earlier
 * changes for the caller's transaction to undo.
 */
#include "catalogue/zu6/Zu6SqlRules.h"

#include <cstdio>
#include <vector>

#include "config/SplitText.h"
#include "data/sql/SQL_Update.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue::zu6 {
using config::SPLITTEXT;

using data::RecordObject;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Update;
using data::SqlWhere;

namespace {

using platform::Value;

// Positions count from 1. A record that is too short gives an empty text, so the rules can compare
// fields without checking lengths; text keeps its blanks, numbers lose theirs.
std::string field(const Value& record, size_t n) {
  if (!record.isArray() || record.array()->size() < n) return {};
  const Value& v = (*record.array())[n - 1];
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  return {};
}
std::string trimmed(const Value& record, size_t n) { return platform::allTrim(field(record, n)); }
bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A file that is absent from the set yields the shared empty array, so loops over it simply do
// nothing.
const platform::Array& rowsOf(Zu6Set& set, Zu6Record r) {
  static const platform::Array kNone;
  const platform::Array* rows = set.rowsOf(r);
  return rows ? *rows : kNone;
}

class Rules {
 public:
  explicit Rules(const Zu6SqlRuleInput& in)
      : in_(in), type_("zu6_lenstype", in.connection), ext_("zu6_extension", in.connection) {}

  bool run() {
    if (in_.supplier == "XUH" && !forEachType([&](const Value& t) { return xuh(t); })) return false;
    if (in_.supplier == "KIW" && !kiw()) return false;
    if (in_.supplier == "KWI") {
      say("Lens types of KWI by product group ...");
      if (!forEachType([&](const Value& t) {
            say("Lens type by group: " + field(t, 2) + "...");
            return kwi(t);
          }))
        return false;
    }
    say("Transform Individual  ...");
    // Runs after the supplier rules on purpose: where both match a lens type, the values set here
    // are the ones that stay.
    if (in_.extensionDelivered && !forEachType([&](const Value& t) { return extensionPass(t); }))
      return false;
    return true;
  }

 private:
  void say(const std::string& text) {
    if (in_.status) in_.status(text);
  }
  template <class Fn>
  bool forEachType(Fn fn) {
    for (const Value& t : rowsOf(*in_.set, Zu6Record::LensType))
      if (!fn(t)) return false;
    return true;
  }
  SqlWhere keyOf(const Value& t) const {
    return SqlWhere::keys({RecordValue(in_.supplier), RecordValue(field(t, 1))});
  }
  // Fetches the stored lens type, lets set change it and writes it back.
  template <class Fn>
  bool change(const Value& t, Fn set) {
    // Fetched afresh on each call, so a later rule sees what an earlier one wrote and keeps the
    // columns it does not set.
    RecordPtr rec = type_.fetchRecord(keyOf(t));
    if (!rec) return true;  // not stored: nothing to complete
    // A false from the callback skips the update and counts as failure of the whole run.
    if (!set(*rec)) return false;
    return type_.update(rec, keyOf(t));
  }
  // The value list of a lens code; a list already stored (an earlier import
  // of the same catalogue) is replaced, not doubled.
  bool valueRow(const std::string& code, const std::string& text) {
    const SqlWhere key = SqlWhere::keys({RecordValue(in_.supplier), RecordValue("VAL"), RecordValue(code),
                                         RecordValue(""), RecordValue("X001")});
    RecordPtr rec = ext_.fetchRecord(key);
    // Noted before rec is replaced by a blank record, since it decides between update and insert
    // below.
    const bool stored = static_cast<bool>(rec);
    if (!rec) rec = ext_.Record();
    rec->set("suppcode", in_.supplier);
    rec->set("codetype", "VAL");
    rec->set("code", code);
    rec->set("codetype2", "");
    rec->set("code2", "X001");
    rec->set("text", text);
    return stored ? ext_.update(rec, key) : ext_.insert(rec);
  }
  // Finds the first information row for the lens type with the given kind that also passes the
  // extra test. The result points into the set's own rows and is valid only while these stay
  // unchanged.
  const Value* info(const Value& t, const std::string& type, const std::function<bool(const Value&)>& more) {
    for (const Value& r : rowsOf(*in_.set, Zu6Record::Information))
      if (field(r, 1) == "0" && trimmed(r, 2) == trimmed(t, 1) && field(r, 3) == type && more(r)) return &r;
    return nullptr;
  }
  bool inGroup(const Value& t, const char* kind, const char* code) {
    for (const Value& g : rowsOf(*in_.set, Zu6Record::ProductGroup))
      if (trimmed(g, 1) == kind && trimmed(g, 2) == trimmed(t, 1) && trimmed(g, 4) == code) return true;
    return false;
  }

  bool xuh(const Value& t) {
    const Value* row = info(t, "80", [](const Value& r) { return field(r, 4) == "001"; });
    if (!row) return true;
    const std::string r = field(*row, 5);
    const std::string tr = platform::allTrim(r);
    const std::string v = platform::upper(tr);
    return change(t, [&](RecordObject& rec) {
      // A null t2 leaves the stored type2 as it is.
      auto set = [&](const char* t1, const char* t2, const std::string& individual) {
        rec.set("type1", t1);
        if (t2) rec.set("type2", t2);
        rec.set("individual", individual);
      };
      bool valueList = false;
      auto part = [&](size_t from) { return r.size() > from ? r.substr(from, 3) : std::string(); };
      // Searched from the top, and the first hit ends the search: a text holding both JEB and YZO
      // gets QOD.
      static const std::pair<const char*, const char*> kContains[] = {
          {"JEB", "QOD"},    {"JLW", "QOS"},    {"DU0", "DU0"},   {"ZU1", "ZU1"}, {"YR0", "YR0"},
          {"YR1", "YR1"},    {"ZKC", "ZKC"},    {"ZKE", "ZKE"},   {"DO5", "DO5"}, {"YZO", "ZUWYZO"},
          {"YUZ", "ZUWYUZ"}, {"YZF", "ZUWYZF"}, {"YZR", "ZUWYZR"}};
      const std::string firstTwo = v.substr(0, 2);
      // The first two letters are looked up inside "SP", while XU6 and XU8 may stand anywhere in
      // the text.
      if (contains("SP", firstTwo) || contains(v, "XU6") || contains(v, "XU8")) {
        set("I", "S", "ZOR");
        valueList = true;
      } else if (contains("KT6#KT7#KT8", v)) {
        set("I", "S", "KT0");
      } else {
        bool done = false;
        for (const auto& [needle, individual] : kContains)
          if (contains(v, needle)) {
            set("I", nullptr, individual);
            done = true;
            break;
          }
        if (!done && contains(v, "ZHD")) {
          set("I", nullptr, "XHD");
          rec.set("type4", "R");
          done = true;
        }
        // Fallback when no known code was found: the first usable three-character part, at offset
        // 0 or 3 of the untrimmed text, forms the code. "2PAABC" skips 2PA, takes ABC and gives
        // ZUWABC; the test further down then sets type3 to 2.
        for (size_t from : {size_t{0}, size_t{3}}) {
          if (done) break;
          const std::string p = platform::upper(part(from));
          if (!platform::allTrim(p).empty() && p != "2PA") {
            set("I", nullptr, "ZUW" + p);
            done = true;
          }
        }
      }
      if (valueList) {
        // The third character becomes the value in both entries: "SP2" gives "L2.00;D2.00".
        const std::string d = tr.size() >= 3 ? tr.substr(2, 1) : std::string();
        if (!valueRow(field(t, 1), "L" + d + ".00;D" + d + ".00")) return false;
      }
      if (contains(v, "2PA")) rec.set("type3", "2");
      return true;
    });
  }

  bool kiw() {
    const bool typesOk = forEachType([&](const Value& t) {
      return change(t, [&](RecordObject& rec) {
        auto isOne = [](const Value& r) { return trimmed(r, 5) == "1"; };
        if (info(t, "81", isOne) || contains(platform::upper(field(t, 2)), "ORMAK")) {
          rec.set("type1", "I");
          rec.set("individual", "KIW");
        }
        if (info(t, "86", isOne)) rec.set("type1", "X");
        return true;
      });
    });
    if (!typesOk) return false;
    for (const Value& r : rowsOf(*in_.set, Zu6Record::Information)) {
      if (field(r, 1) != "0" || field(r, 3) != "85") continue;
      std::string text = "L";
      for (const std::string& element : SPLITTEXT(field(r, 5), ";", false)) {
        if (platform::allTrim(element).empty()) continue;
        char number[32];
        // Elements are given in hundredths: "650;700" becomes "L6.50;7.00" once the last semicolon
        // is dropped.
        std::snprintf(number, sizeof number, "%5.2f", platform::leadingNumber(element) / 100.0);
        text += platform::allTrim(number) + ";";
      }
      // The length test keeps the leading L when no element was added.
      if (text.size() > 1) text.pop_back();
      if (!valueRow(field(r, 2), text)) return false;
    }
    return true;
  }

  bool kwi(const Value& t) {
    return change(t, [&](RecordObject& rec) {
      // A lens type may be in several groups; the last match wins, so H beats R and R beats N.
      if (inGroup(t, "0", "WUF")) rec.set("type3", "N");
      if (inGroup(t, "0", "KWE")) rec.set("type3", "R");
      if (inGroup(t, "0", "D+J")) rec.set("type3", "H");
      if (inGroup(t, "0", "PREM")) rec.set("type4", "P");
      if (inGroup(t, "1", "DPT100")) rec.set("type5", "P");
      // No break here either: BOOK overrides OFFICE, which overrides WORK.
      for (const auto& [group, individual] :
           {std::pair{"WORK", "ZUWARW"}, std::pair{"OFFICE", "ZUWARO"}, std::pair{"BOOK", "ZUWARB"}})
        if (inGroup(t, "0", group)) {
          rec.set("type1", "I");
          rec.set("individual", individual);
        }
      return true;
    });
  }

  bool extensionPass(const Value& t) {
    // Padded or cut to six characters because the comparisons below join fields without
    // separators; code "AB1" is sought as "YUZAB1   I  SI00".
    const std::string k = platform::padR(field(t, 1), 6).substr(0, 6);
    const platform::Array& exts = rowsOf(*in_.set, Zu6Record::Extension);
    auto head = [](const Value& e) { return field(e, 1) + field(e, 2) + field(e, 3); };
    for (const Value& e : exts) {
      if (head(e) + field(e, 6).substr(0, 4) != "YUZ" + k + "I  SI00") continue;
      const std::string key = trimmed(e, 6);
      for (const Value& g : exts)
        if (field(g, 1) + field(g, 2) == "IGR" + key) {
          const std::string individual = trimmed(g, 6);
          if (!change(t, [&](RecordObject& rec) {
                rec.set("type1", "I");
                rec.set("individual", individual);
                return true;
              }))
            return false;
          break;
        }
      // Only the first matching YUZ row counts, even if no IGR row belongs to its key.
      break;
    }
    // Checked after the individual code above, so an SS0001 row replaces that code with ZOR.
    for (const Value& e : exts)
      if (head(e) + trimmed(e, 6) == "YUZ" + k + "S  SS0001")
        return change(t, [&](RecordObject& rec) {
          rec.set("type1", "I");
          rec.set("type2", "S");
          rec.set("individual", "ZOR");
          return true;
        });
    return true;
  }

  // Held by reference, so the input must outlive this object.
  const Zu6SqlRuleInput& in_;
  SQL_Update type_;
  SQL_Update ext_;
};

}  // namespace

// Without a set there is nothing to apply, which counts as success.
bool applyZu6SqlRules(const Zu6SqlRuleInput& in) { return in.set ? Rules(in).run() : true; }

}  // namespace orv::catalogue::zu6
