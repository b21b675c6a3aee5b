/*
 * Fills the lens and option lists from catalogue tables, sets the stored own prices beside them
 * and writes back a price typed into a row. Each fill reads its tables whole, joins them by
 * supplier and code, filters, and looks up the own price under a key built from the row. lens and
 * lensKeys, like options and optionKeys, run in parallel, so what reorders or clears one must do
 * the same to the other. saveRecord works on the rows the last fill left and finds the key by row
 * number; only the blank row of an empty list has none.
 */
#include "pricing/retail/OwnPrices.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/WalkWatch.h"
#include "order/OrderPrices.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::pricing::retail {

namespace {

using catalogue::OptionKeyParts;
using data::RecordRow;
using data::RecordRows;

constexpr std::size_t kLensColumns = 7;
constexpr std::size_t kOptionColumns = 4;

// The rows of a supplier in the table's first order (every supplier for an
// empty code); none when the table is not open.
RecordRows supplierRows(const char* alias, const std::string& supplier,
                        const std::vector<std::string>& fields) {
  data::DBF_Table* table = tables::dbfTable(alias);
  if (!table || !table->aStruc) return {};
  // The work area is shared, so a filter set elsewhere would hide rows from the lists; it is
  // dropped here and not set again.
  table->clearFilter();
  const data::DbfKeyRange range = supplier.empty() ? data::DbfKeyRange() : data::DbfKeyRange(supplier);
  RecordRows rows = table->fetchArray(range, 1, fields);
  if (supplier.empty()) return rows;
  // The key range takes codes that begin with the supplier's; the code itself must match.
  const std::string wanted = platform::allTrim(supplier);
  // Reads the first column, so each field list passed in must begin with SUPPCODE. With supplier
  // "AB" this drops the rows of "ABC", which the key range also takes.
  std::erase_if(rows, [&](const RecordRow& r) { return platform::allTrim(r[0].text()) != wanted; });
  return rows;
}

// The separator keeps pairs apart that would join to the same text, such as "AB" with "C" and "A"
// with "BC". Trimming lets padded codes from different tables meet.
std::string pairKey(const std::string& a, const std::string& b) {
  return platform::allTrim(a) + '\x1f' + platform::allTrim(b);
}

// The needle must already be in upper case, as only the haystack is converted here; an empty
// needle matches every text.
bool contains(const std::string& haystack, const std::string& upperNeedle) {
  return upperNeedle.empty() || platform::upper(haystack).find(upperNeedle) != std::string::npos;
}

// A pair lets a row through unless exactly one box is on and the row is the other kind.
bool passes(bool first, bool second, bool isFirstKind) {
  // With the mineral box on and the plastic box off, a mineral row passes and any other is held
  // back; with both off, everything passes, just as with both on.
  return first == second || (first ? isFirstKind : !isFirstKind);
}

// The own prices of one section, read once per fill rather than the file
// once per row. Keys compare without regard to letter case, as the INI
// functions compare them.
class StoredPrices {
 public:
  // A null store leaves the map empty, so every row then shows no own price.
  StoredPrices(const config::TIniFile* store, const std::string& section) {
    if (!store) return;
    // The buffer grows fourfold from 32766 to 131064 and so on until the section fits with room to
    // spare. Each pair counts two characters beyond its key and value. The first length above 2^28
    // is accepted as it is, which ends the loop for a section that never seems to fit.
    for (std::size_t length = 32766;; length *= 4) {
      std::size_t used = 0;
      const auto pairs = store->ReadSection(section, length);
      for (const auto& [key, value] : pairs) used += key.size() + value.size() + 2;
      // A section that filled the buffer may have been cut short.
      if (used + 2 < length || length > (std::size_t(1) << 28)) {
        // The first of several equal keys wins, because try_emplace leaves an existing entry
        // alone.
        for (const auto& [key, value] : pairs)
          if (!key.empty())
            values_.try_emplace(platform::upper(platform::allTrim(key)), platform::trimLeft(value));
        return;
      }
    }
  }
  // The shown own price of the key, empty without one.
  std::string text(const std::string& key) const {
    const auto it = values_.find(platform::upper(key));
    if (it == values_.end()) return {};
    const auto price = catalogue::ownPriceOf(it->second);
    return price ? shownPrice(*price * 100) : std::string();
  }

 private:
  std::unordered_map<std::string, std::string> values_;
};

// "6570" with "E" gives "65/70E", and "65" alone stays "65".
std::string diameterText(const std::string& diam, const std::string& elliptic) {
  std::string text = diam.substr(0, 2);
  const std::string rest = diam.size() > 2 ? platform::allTrim(diam.substr(2)) : std::string();
  if (!rest.empty()) text += "/" + rest;
  return text + platform::allTrim(elliptic);
}

// "P1" ... "P5" and "Z1" ... "Z3" name a prism or cylinder group; nothing else does.
std::optional<std::string> groupText(const std::string& text, const platform::Array& prism,
                                     const platform::Array& cylinder) {
  const std::string t = platform::allTrim(text);
  // Ruling out characters below '1' first keeps the subtraction from going negative and wrapping
  // to a huge index. "P3" gives index 2, the third prism limit; a limit missing from the array is
  // shown as 0.
  if (t.size() != 2 || t[1] < '1') return std::nullopt;
  const std::size_t group = static_cast<std::size_t>(t[1] - '1');
  auto limit = [](const platform::Array& limits, std::size_t i) {
    return platform::numberToText(i < limits.size() ? limits[i].number() : 0, 2);
  };
  if (t[0] == 'P' && group < 5) return "Prisma > " + limit(prism, group);
  if (t[0] == 'Z' && group < 3) return "Zylinder > " + limit(cylinder, group);
  return std::nullopt;
}

// The vision group in key[3] goes before the material flags in key[4] and key[5]. A key with none
// of these values gets no suffix, so its text stays equal to its neighbour's.
std::string repeatSuffix(const OptionKeyParts& key) {
  long text = 0;
  if (key[3] == "1")
    text = 10;
  else if (key[3] == "2")
    text = 23;
  else if (key[4] == "1")
    text = 25;
  else if (key[5] == "1")
    text = 22;
  return text ? "   " + config::text(text) : std::string();
}

}  // namespace

std::string shownPrice(double hundredths) {
  const std::string shown = platform::numberToText(hundredths / 100, 7, 2);
  // A price of 10000.00 or more is shown whole rather than as asterisks.
  return shown.find('*') == std::string::npos
             ? shown
             : platform::allTrim(platform::numberToText(hundredths / 100, 12, 2));
}

OwnPriceLists::OwnPriceLists(bool perDiameter_, bool special_)
    : perDiameter(perDiameter_), special(special_) {}

void OwnPriceLists::fillLens(const std::string& supplier, const OwnPriceFilter& filter) {
  lens.clear();
  lensKeys.clear();
  cError.clear();
  // Set up before the first table is read, so that failed() at the end covers all the reads of
  // this fill.
  const data::WalkWatch watch;
  const std::string search = platform::upper(platform::allTrim(filter.search));
  const StoredPrices stored(catalogue::ownPriceStore().get(), catalogue::ownPriceSection(supplier, true));

  // These positions must follow the order of the field list below, as rows are read by index.
  enum { kSupp, kCode, kDiam, kElliptic, kSph, kTor, kPrice1, kPrice2 };
  const RecordRows prices =
      supplierRows("LENSPRICE", supplier,
                   {"SUPPCODE", "LENSCODE", "DIAM", "ELLIPTIC", "PGSPH", "PGTOR", "PRICE1", "PRICE2"});
  // The price rows of each lens, in index order.
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> ranges;
  // Keeps the first index and one past the last for each lens. This needs the rows of a lens to
  // stand together, as the index order has them: rows 4 to 6 give the range 4 to 7, and a foreign
  // row in between would be counted in.
  for (std::size_t i = 0; i < prices.size(); ++i) {
    auto [it, added] =
        ranges.try_emplace(pairKey(prices[i][kSupp].text(), prices[i][kCode].text()), i, i + 1);
    if (!added) it->second.second = i + 1;
  }

  for (const RecordRow& type :
       supplierRows("LENSTYPE", supplier, {"SUPPCODE", "LENSCODE", "DESCR", "MATERIAL", "LGROUP"})) {
    const auto range = ranges.find(pairKey(type[0].text(), type[1].text()));
    // A lens without price rows is not listed at all.
    if (range == ranges.end()) continue;
    const std::string& descr = type[2].text();
    if (!contains(descr, search)) continue;
    if (!passes(filter.mineral, filter.plastic, type[3].text() == "1")) continue;
    // In this table "0" marks single vision, while the option price rows below use "1" and "2".
    if (!passes(filter.singleVision, filter.multifocal, type[4].text() == "0")) continue;
    const std::string code = platform::allTrim(type[1].text());
    std::vector<std::string> groups;
    for (std::size_t i = range->second.first; i < range->second.second; ++i) {
      const RecordRow& p = prices[i];
      if (!perDiameter) {
        // One row per price-group pair: its first, lowest diameter.
        const std::string group = p[kSph].text() + p[kTor].text();
        if (std::find(groups.begin(), groups.end(), group) != groups.end()) continue;
        // The pair is noted before the price filter runs, so when its first row is filtered out no
        // later diameter takes its place.
        groups.push_back(group);
      }
      const std::string own = stored.text(
          catalogue::lensOwnPriceKey(code, p[kDiam].text(), p[kSph].text(), p[kTor].text(), perDiameter));
      if (!passes(filter.withPrice, filter.withoutPrice, !own.empty())) continue;
      lens.push_back({platform::allTrim(descr), diameterText(p[kDiam].text(), p[kElliptic].text()),
                      p[kSph].text(), p[kTor].text(), shownPrice(platform::leadingNumber(p[kPrice1].text())),
                      shownPrice(platform::leadingNumber(p[kPrice2].text())), own});
      lensKeys.push_back(code);
    }
  }
  // Rows gathered before a failed read are thrown away, since a partial list would look like a
  // complete one.
  if (watch.failed()) {
    lens.clear();
    lensKeys.clear();
    cError = watch.error();
  }
  // Must be set before the blank row goes in, after which the list is no longer empty. lensKeys
  // gets no entry for that row, and this is how saveRecord knows to refuse it.
  lensEmpty = lens.empty();
  if (lensEmpty)
    lens.push_back(OwnPriceRow(kLensColumns));
  else
    setSort(std::nullopt, false);
}

void OwnPriceLists::fillOption(const std::string& supplier, const OwnPriceFilter& filter) {
  options.clear();
  optionKeys.clear();
  cError.clear();
  const data::WalkWatch watch;
  const std::string search = platform::upper(platform::allTrim(filter.search));
  const StoredPrices stored(catalogue::ownPriceStore().get(), catalogue::ownPriceSection(supplier, false));
  platform::Array prism, cylinder;
  // The supplier code is brought to exactly three characters, so "AB" is passed as "AB" and a
  // blank.
  order::GETPRISMCYLGROUP(platform::padR(supplier, 3).substr(0, 3), prism, cylinder);

  struct Entry {
    std::string descr, mineral, plastic, polycarb, trivex;
  };
  // The map shares its name with the namespace. Qualified names such as
  // catalogue::optionOwnPriceKey still reach the namespace, because lookup before "::" ignores
  // variables.
  std::unordered_map<std::string, Entry> catalogue;
  for (const RecordRow& r : supplierRows(
           "OPTION", supplier, {"SUPPCODE", "OPTCODE", "DESCR", "MINERAL", "PLASTIC", "POLYCARB", "TRIVEX"}))
    catalogue.try_emplace(pairKey(r[0].text(), r[1].text()),
                          Entry{r[2].text(), r[3].text(), r[4].text(), r[5].text(), r[6].text()});
  std::unordered_map<std::string, std::string> lensTexts;
  if (special)
    for (const RecordRow& r : supplierRows("LENSTYPE", supplier, {"SUPPCODE", "LENSCODE", "DESCR"}))
      lensTexts.try_emplace(pairKey(r[0].text(), r[1].text()), r[2].text());

  std::vector<std::string> texts;
  for (const RecordRow& r : supplierRows("OPTPRICE", supplier,
                                         {"SUPPCODE", "OPTCODE", "LENSCODE", "SPHTOR", "LGROUP", "MINERAL",
                                          "PLASTIC", "POLYCARB", "TRIVEX", "PRICE1", "PRICE2"})) {
    OptionKeyParts key;
    // key[0] is the option code, key[1] the lens code, key[3] the vision group and key[4] to
    // key[7] the material flags; column 0, the supplier, is left out, hence i + 1.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = platform::allTrim(r[i + 1].text());
    const auto entry = catalogue.find(pairKey(r[0].text(), r[1].text()));
    const bool listed = entry != catalogue.end();
    std::string text;
    if (listed) {
      if (!contains(entry->second.descr, search)) continue;
      text = platform::allTrim(entry->second.descr);
    } else {
      // An option the catalogue does not list goes by its code, and only if it has a first price.
      // The search text is not applied to it.
      if (platform::leadingNumber(r[9].text()) == 0) continue;
      text = key[0];
    }
    if (!key[1].empty()) {
      // A price tied to one lens is listed only with special on, and only if that lens is found,
      // since its description becomes part of the text.
      if (!special) continue;
      const auto lensText = lensTexts.find(pairKey(r[0].text(), r[2].text()));
      if (lensText == lensTexts.end()) continue;
      text += " + " + platform::allTrim(lensText->second);
    }
    // For a listed option both the price row and the catalogue entry must allow the material;
    // otherwise the price row decides alone. An option can be both mineral and plastic, so it
    // passes with either box, which the two-way test of passes could not express.
    const bool mineral = key[4] == "1" && (!listed || entry->second.mineral == "1");
    const bool plastic = (key[5] == "1" || key[6] == "1" || key[7] == "1") &&
                         (!listed || entry->second.plastic == "1" || entry->second.polycarb == "1" ||
                          entry->second.trivex == "1");
    if (filter.mineral && !filter.plastic && !mineral) continue;
    if (filter.plastic && !filter.mineral && !plastic) continue;
    // A vision group other than "1" or "2" belongs to neither kind and passes with either box.
    if (filter.singleVision && !filter.multifocal && key[3] == "2") continue;
    if (filter.multifocal && !filter.singleVision && key[3] == "1") continue;
    if (const auto group = groupText(text, prism, cylinder)) text = *group;
    // Tested after the group text is put in: an unlisted "P2" has become a long "Prisma" text by
    // now and stays, while an unlisted "AB" is dropped.
    if (!listed && text.size() < 4) continue;
    const std::string own = stored.text(catalogue::optionOwnPriceKey(key));
    if (!passes(filter.withPrice, filter.withoutPrice, !own.empty())) continue;
    options.push_back({text, shownPrice(platform::leadingNumber(r[9].text())),
                       shownPrice(platform::leadingNumber(r[10].text())), own});
    optionKeys.push_back(key);
    // Keeps the text without a suffix, as the comparison below needs it after options has been
    // changed.
    texts.push_back(text);
  }
  // A run of equal texts is told apart by vision group or material.
  for (std::size_t i = 1; i < texts.size(); ++i) {
    if (texts[i] != texts[i - 1]) continue;
    // The first row of a run gets its suffix only when the second is reached. For three equal
    // texts, i = 1 marks rows 0 and 1 and i = 2 marks row 2 alone; without this test row 1 would
    // get its suffix twice.
    if (i == 1 || texts[i - 2] != texts[i]) options[i - 1][0] += repeatSuffix(optionKeys[i - 1]);
    options[i][0] += repeatSuffix(optionKeys[i]);
  }
  if (watch.failed()) {
    options.clear();
    optionKeys.clear();
    cError = watch.error();
  }
  optionEmpty = options.empty();
  if (optionEmpty) options.push_back(OwnPriceRow(kOptionColumns));
}

// Choosing another column starts it ascending, whatever toggle says, and a column outside 1 to 7
// leaves the current sort in force. With fewer than two rows the choice is not remembered either.
void OwnPriceLists::setSort(std::optional<int> column, bool toggle) {
  if (lens.size() < 2) return;
  if (!column || *column == nSort) {
    if (toggle) descending = !descending;
  } else if (*column >= 1 && *column <= static_cast<int>(kLensColumns)) {
    nSort = *column;
    descending = false;
  }
  // The chosen column first, then the first four in their order.
  std::vector<std::size_t> order{static_cast<std::size_t>(nSort - 1)};
  // With column 3 chosen the order of comparison is 3, 1, 2, 4, counted from 1.
  for (std::size_t c = 0; c < 4; ++c)
    if (c != order.front()) order.push_back(c);
  std::vector<std::size_t> perm(lens.size());
  std::iota(perm.begin(), perm.end(), 0);
  std::stable_sort(perm.begin(), perm.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t c : order) {
      // Cells compare as text, so an empty own price comes first when ascending. The direction
      // applies to the tie-breakers too, and rows equal in all compared columns keep their order.
      const int cmp = lens[a][c].compare(lens[b][c]);
      if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
    }
    return false;
  });
  std::vector<OwnPriceRow> rows;
  std::vector<std::string> keys;
  rows.reserve(perm.size());
  keys.reserve(perm.size());
  for (std::size_t i : perm) {
    // Moving out is sound because perm holds each index exactly once; row and key move together.
    rows.push_back(std::move(lens[i]));
    keys.push_back(std::move(lensKeys[i]));
  }
  lens = std::move(rows);
  lensKeys = std::move(keys);
}

// Changes only the settings; the rows keep their order until the next fillLens or setSort.
void OwnPriceLists::resetSort() {
  nSort = 1;
  descending = false;
}

// The counter starts at 0, so the first text uses 1. It advances even when no text results.
std::optional<std::string> OwnPriceLists::enCryptValue(double price) {
  nCount = nCount >= 255 ? 0 : nCount + 1;
  return catalogue::encipherOwnPrice(price, nCount);
}

// The rows do not carry the supplier, so the caller must pass the one the list was filled with, or
// the price lands in another section.
bool OwnPriceLists::saveRecord(const std::string& supplier, bool lensList, int row, double price) {
  const std::size_t keys = lensList ? lensKeys.size() : optionKeys.size();
  // The blank row of an empty list has no key.
  if (row < 1 || static_cast<std::size_t>(row) > keys) return false;
  const std::shared_ptr<config::TIniFile> store = catalogue::ownPriceStore();
  // NaN is not greater than 0 and would otherwise fall into the branch that deletes the stored
  // price.
  if (!store || !std::isfinite(price)) return false;
  OwnPriceRow& shown = lensList ? lens[row - 1] : options[row - 1];
  const std::string key =
      lensList ? catalogue::lensOwnPriceKey(lensKeys[row - 1], shown[1], shown[2], shown[3], perDiameter)
               : catalogue::optionOwnPriceKey(optionKeys[row - 1]);
  const std::string section = catalogue::ownPriceSection(supplier, lensList);
  if (price > 0) {
    const auto stored = enCryptValue(price);
    if (!stored) return false;
    store->SetString(section, key, *stored);
    // The own price is the last cell in both lists, whatever their width. Only this cell is
    // refreshed; the list is neither sorted nor filtered again.
    shown.back() = shownPrice(catalogue::ownPriceHundredths(price));
  } else {
    if (!store->GetString(section, key).empty()) store->DeleteKey(section, key);
    shown.back().clear();
  }
  return true;
}

}  // namespace orv::pricing::retail
