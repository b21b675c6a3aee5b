#pragma once
// What the ZU6 import rules share: fields of the in-memory records, the
// appended extension rows and the walk over the imported lens types.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Zu6Set.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue::zu6 {

using platform::Value;

inline const platform::Array& rowsOf(Zu6Set& set, Zu6Record r) {
  static const platform::Array kNone;
  const platform::Array* rows = set.rowsOf(r);
  return rows ? *rows : kNone;
}

// Field n (from 1) of a record as text; "" when the record is shorter.
inline std::string field(const Value& record, size_t n) {
  if (!record.isArray() || record.array()->size() < n) return {};
  const Value& v = (*record.array())[n - 1];
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  return {};
}
inline std::string trimmed(const Value& record, size_t n) { return platform::allTrim(field(record, n)); }

inline void setField(Value& record, size_t n, const std::string& text) {
  platform::Array& a = *record.array();
  if (a.size() < n) a.resize(n);
  a[n - 1] = Value(text);
}

// Groups delivered without codes are numbered: by the code of a "GRP"
// extension of the same name, else by a counter whose code is added as such an
// extension, so that a later group of that name gets the same code.
void numberGroups(platform::Array& groups, platform::Array& exts);

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Whether the range records carry the range value as field 31.
inline bool rangeValues(const platform::Array& ranges) {
  return !ranges.empty() && ranges.front().isArray() && ranges.front().array()->size() >= 31;
}

class ExtRows {
 public:
  ExtRows(data::DBF_Table& ext, const std::string& supplier) : ext_(ext), supplier_(supplier) {}
  void add(const std::string& codetype, const std::string& code, const std::string& codetype2,
           const std::string& code2, const std::string& text) {
    data::RecordPtr r = ext_.Record();
    if (!r) return;
    r->set("SUPPCODE", supplier_);
    r->set("CODETYPE", codetype);
    r->set("CODE", code);
    r->set("CODETYPE2", codetype2);
    r->set("CODE2", code2);
    r->set("TEXT", text);
    if (ext_.lExcl)
      ext_.appendHeld(r);
    else
      ext_.insert(r);
  }
  ~ExtRows() {
    if (ext_.lExcl) ext_.commit();
  }

 private:
  data::DBF_Table& ext_;
  const std::string& supplier_;
};

// The fields of a lens-type row that the rules read.
struct LensRow {
  std::string lenscode;  // as stored, trailing blanks included
  std::string descr;
  std::string lgroup;
};

// Walks the imported supplier's lens-type rows; the visitor sets what
// changes. Another supplier's lens of the same code is left alone.
inline void eachLensType(data::DBF_Table& lenstype, const std::string& supplier,
                         const std::function<void(const LensRow& row, data::RecordObject& changes)>& visit) {
  if (!lenstype.aStruc) return;
  const auto& fields = *lenstype.aStruc;
  int supp = -1, code = -1, descr = -1, lgroup = -1;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == "SUPPCODE") supp = static_cast<int>(i);
    if (fields[i].name == "LENSCODE") code = static_cast<int>(i);
    if (fields[i].name == "DESCR") descr = static_cast<int>(i);
    if (fields[i].name == "LGROUP") lgroup = static_cast<int>(i);
  }
  if (supp < 0 || code < 0) return;
  const data::RecordRows rows = lenstype.fetchArray();
  const std::vector<long> recnos = lenstype.aRecNo;
  const std::string padded = platform::padR(supplier, 3);
  auto textAt = [&](size_t row, int col) {
    return col >= 0 && rows[row][col].isText() ? rows[row][col].text() : std::string();
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i][supp].isText() || rows[i][supp].text() != padded) continue;
    data::RecordPtr changes = lenstype.Record();
    visit(LensRow{textAt(i, code), textAt(i, descr), textAt(i, lgroup)}, *changes);
    for (const data::RecordValue& v : changes->values())
      if (!v.isNil()) {
        lenstype.update(changes, recnos[i]);
        break;
      }
  }
}

}  // namespace orv::catalogue::zu6
