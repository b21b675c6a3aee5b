/*
 * Keeps the lenses a supplier has on promotion and the percentage taken off for them.
 * PromotionLists::fill splits the supplier's lenses into left (not on promotion) and right (on
 * promotion) by the codes stored in the user's settings. add and del take row numbers of those
 * lists, so fill must run first; they store the change through editCodes and move the rows in
 * memory only once that has succeeded. nAktion carries the number of stored codes from one call to
 * the next, so that a shortened list leaves no old keys behind.
 */
#include "pricing/retail/Promotions.h"

#include <algorithm>
#include <cstdio>

#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/RetailParameters.h"
#include "tables/DbfTables.h"

namespace orv::pricing::retail {

namespace {

// At least three digits: 7 gives "TYP007", 1000 gives "TYP1000".
std::string typKey(std::size_t n) {
  char key[16];
  std::snprintf(key, sizeof key, "TYP%03zu", n);
  return key;
}

// Surrounding blanks do not count, so padded table fields match trimmed settings.
bool sameCode(const std::string& a, const std::string& b) {
  return platform::allTrim(a) == platform::allTrim(b);
}

// Stable, so lenses with equal descriptions keep the order they had.
void sortByDescription(std::vector<PromotionLens>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PromotionLens& a, const PromotionLens& b) { return a.descr < b.descr; });
}

// Runs change on the stored codes of the section under the lock of the file
// that takes the writes, then writes the list it leaves from TYP001 on and
// empties the keys behind it that were in use.
bool editCodes(const std::string& supplier, int inUse,
               const std::function<void(std::vector<std::string>&)>& change, int& length) {
  config::TIniFile* target = userTarget();
  if (!target) return false;
  const std::string section = promotionSection(supplier);
  // Reading, changing and writing back happen under one lock, so change works on the codes as
  // stored now and not on those read by fill.
  return config::editFileLocked(platform::hostPath(target->Filename), [&](std::string& bytes) {
    config::IniDocument doc(bytes);
    std::vector<std::string> codes;
    // The list ends at the first missing or blank key: with TYP003 empty, TYP004 is not read.
    for (std::size_t n = 1;; ++n) {
      const auto value = doc.value(section, typKey(n));
      if (!value || platform::allTrim(*value).empty()) break;
      codes.push_back(*value);
    }
    // The larger of the codes found and the count the caller knows, so keys behind a gap are
    // emptied too. With 5 in use and 3 left, TYP004 and TYP005 are set to empty.
    const std::size_t before =
        std::max<std::size_t>(codes.size(), static_cast<std::size_t>(std::max(inUse, 0)));
    change(codes);
    // A key that cannot be set refuses the whole edit; bytes is assigned only after the loop, so
    // no half-written list gets out.
    for (std::size_t n = 1; n <= std::max(before, codes.size()); ++n)
      if (!doc.setValue(section, typKey(n), n <= codes.size() ? codes[n - 1] : std::string()))
        return config::EditResult::Refused;
    length = static_cast<int>(codes.size());
    if (!doc.changed()) return config::EditResult::Unchanged;
    bytes = doc.bytes();
    return config::EditResult::Changed;
  });
}

// Row numbers counted from 1, sorted and without duplicates or numbers outside the list: {3, 1, 3,
// 9} for 5 rows gives {1, 3}. The callers rely on the order for erasing backwards and for the
// binary search.
std::vector<int> validMarks(std::vector<int> marked, std::size_t size) {
  std::sort(marked.begin(), marked.end());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  std::erase_if(marked, [&](int n) { return n < 1 || static_cast<std::size_t>(n) > size; });
  return marked;
}

}  // namespace

std::string promotionSection(const std::string& supplier) { return supplier + "PRICCALCAKTION"; }

void PromotionLists::fill(const std::string& supplier) {
  // Cleared first, so without DBF storage or the table the lens list is empty and nothing from the
  // previous supplier remains.
  lenses.clear();
  cError.clear();
  if (config::storageFor(config::StoragePurpose::Options) == config::StorageMode::Dbf)
    if (data::DBF_Table* table = tables::dbfTable("LENSTYPE"); table && table->aStruc) {
      // A filter still set on the table would hide lenses from the fetch.
      table->clearFilter();
      const data::DbfKeyRange range = supplier.empty() ? data::DbfKeyRange() : data::DbfKeyRange(supplier);
      // Each row's supplier is compared again, so only exact matches, blanks aside, get in. An
      // empty supplier takes all rows.
      for (const data::RecordRow& r : table->fetchArray(range, 1, {"SUPPCODE", "LENSCODE", "DESCR"}))
        if (supplier.empty() || sameCode(r[0].text(), supplier))
          lenses.push_back({r[1].text(), platform::allTrim(r[2].text())});
      cError = table->cWalkError;
    }
  left = lenses;
  right.clear();
  std::vector<std::string> codes;
  if (const config::TIniFile* user = pub().oUserIni.get())
    codes = user->getComponents(promotionSection(supplier), "TYP", 3);
  // Counts every stored code, even one that names no lens and is shown in neither list.
  nAktion = static_cast<int>(codes.size());
  // Positions are collected and erased later, as erasing during the search would shift them. A
  // code stored twice therefore appears twice in right, but its position must be erased from left
  // only once.
  std::vector<std::size_t> taken;
  for (const std::string& code : codes) {
    const auto it = std::find_if(left.begin(), left.end(),
                                 [&](const PromotionLens& l) { return sameCode(l.code, code); });
    if (it == left.end()) continue;
    right.push_back(*it);
    taken.push_back(static_cast<std::size_t>(it - left.begin()));
  }
  std::sort(taken.begin(), taken.end());
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  // From the back, so the positions still to be erased stay valid.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) left.erase(left.begin() + static_cast<long>(*it));
  sortByDescription(left);
  sortByDescription(right);
}

// Appends to the codes stored now, so additions made elsewhere since fill are kept. New rows go to
// the end of right, unsorted until the next fill. Nothing marked counts as success and writes
// nothing.
bool PromotionLists::add(const std::string& supplier, const std::vector<int>& marked) {
  const std::vector<int> rows = validMarks(marked, left.size());
  if (rows.empty()) return true;
  int length = 0;
  const bool stored = editCodes(
      supplier, nAktion,
      [&](std::vector<std::string>& codes) {
        for (int n : rows) codes.push_back(left[n - 1].code);
      },
      length);
  if (!stored) return false;
  // left must still be complete here, because the row numbers refer to it; its rows are erased
  // only afterwards.
  for (int n : rows) right.push_back(left[n - 1]);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) left.erase(left.begin() + (*it - 1));
  nAktion = length;
  return true;
}

// Rebuilds the stored list from the rows that stay plus codes found only in the file. With A, B
// and C shown, D added elsewhere and B marked, the file ends up with A, C, D.
bool PromotionLists::del(const std::string& supplier, const std::vector<int>& marked) {
  const std::vector<int> rows = validMarks(marked, right.size());
  if (rows.empty()) return true;
  std::vector<PromotionLens> kept;
  for (std::size_t i = 0; i < right.size(); ++i)
    if (!std::binary_search(rows.begin(), rows.end(), static_cast<int>(i + 1))) kept.push_back(right[i]);
  int length = 0;
  const bool stored = editCodes(
      supplier, nAktion,
      [&](std::vector<std::string>& codes) {
        // What another workstation stored since this list was read stays,
        // as far as it names a lens; codes of no lens go.
        std::vector<std::string> extra = codes;
        // Each shown row takes out one matching code, so what remains in extra was not on the
        // screen.
        for (const PromotionLens& shown : right) {
          const auto it = std::find_if(extra.begin(), extra.end(),
                                       [&](const std::string& c) { return sameCode(c, shown.code); });
          if (it != extra.end()) extra.erase(it);
        }
        std::erase_if(extra, [&](const std::string& c) {
          return std::none_of(lenses.begin(), lenses.end(),
                              [&](const PromotionLens& l) { return sameCode(l.code, c); });
        });
        codes.clear();
        for (const PromotionLens& l : kept) codes.push_back(l.code);
        codes.insert(codes.end(), extra.begin(), extra.end());
      },
      length);
  if (!stored) return false;
  // The rows are copied to left before right is replaced, since the numbers refer to the old
  // right.
  for (int n : rows) left.push_back(right[n - 1]);
  right = std::move(kept);
  // Includes the codes kept from elsewhere, so it can be larger than the number of rows in right.
  nAktion = length;
  return true;
}

std::string storedDeduction(const std::string& supplier) {
  return config::userSettings().text(parameterSection(supplier), "AKTIONABZUG");
}

// A decimal comma is read as a point for the check only: "12,5" is tested as 12.5 but stored as
// typed. Both 0 and 100 are accepted.
bool saveDeduction(const std::string& supplier, const std::string& typed) {
  config::TIniFile* target = userTarget();
  const double percent = platform::leadingNumber(platform::strTran(platform::allTrim(typed), ",", "."));
  // Beyond 100 the promotion factor 1 - X/100 would turn prices negative.
  if (!target || percent < 0 || percent > 100) return false;
  return target->writeString(parameterSection(supplier), "AKTIONABZUG", typed);
}

}  // namespace orv::pricing::retail
