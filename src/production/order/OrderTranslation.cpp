// Component codes of a side translated to or from another system through
// system_translation, with the individual values some records carry and the
// order's error fields for what could not be translated.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/ComponentCodeWidth.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
#include "production/order/OrderEditionRules.h"

namespace orv::production {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::Array;
using platform::containsText;
using platform::EmptyNeedle;
using platform::equalsExact;
using platform::Value;

namespace {

// What a failed translation of each component type writes; the last row
// stands for every other option type.
struct TranslationError {
  std::string_view type;
  int number;
  std::string_view text;
  // True lets this error overwrite a number already in the order; false writes it only when the
  // number is still 0.
  bool replacesEarlier;
};
// The row with the empty type matches everything and the search stops at the first match, so it
// has to stay last.
constexpr TranslationError kTranslationErrors[] = {
    {"01", -2201, "Translation lens failed", true},  {"02", -2202, "Translation tint failed", false},
    {"03", -2203, "Translation AR failed", false},   {"04", -2204, "Translation Hard failed", false},
    {"05", -2205, "Translation UV failed", false},   {"20", -2220, "Translation CTO failed", false},
    {"", -2250, "Translation option failed", false},
};

std::string text(const Value& v) { return v.isText() ? v.text() : std::string(); }
std::string element(const Array& entry, std::size_t i) {
  return i < entry.size() ? text(entry[i]) : std::string();
}

// A database NULL reads as the empty text or as 0.
std::string column(const RecordRow& row, std::size_t i) {
  if (i >= row.size()) return {};
  const RecordValue& v = row[i];
  if (v.isText()) return v.text();
  // A numeric column comes back with two decimals: 3 reads as "3.00".
  if (v.isNumber()) return platform::fixedText(v.number(), 2);
  return {};
}
double columnNumber(const RecordRow& row, std::size_t i) {
  if (i >= row.size()) return 0;
  const RecordValue& v = row[i];
  if (v.isNumber()) return v.number();
  return v.isText() ? platform::leadingNumber(v.text()) : 0.0;
}

// A diameter as the table holds it: whole millimetres right-aligned in two.
std::string diameterText(double d) { return platform::numberToText(d, 2, 0); }

// Forward directions fill element 2 of an entry from a code of the order, backward ones fill
// element 0 from element 2. An empty direction is neither.
bool isForward(std::string_view direction) {
  return containsText("S2H#L2E#S2C", direction, EmptyNeedle::NotContained);
}
bool isBackward(std::string_view direction) {
  return containsText("H2S#E2L#C2S", direction, EmptyNeedle::NotContained);
}

// The settings of one translation system.
struct SystemSettings {
  bool diameter, optionOnly, lensOnly, stock, deg2add, extended;
};

// DIAMETER and OPTIONONLY replace the caller's arguments only when the section has a text for
// them; the other switches come from the settings alone and are off by default. Without interface
// settings the arguments stand.
SystemSettings systemSettings(const std::string& system, bool diameter, bool optionOnly) {
  SystemSettings s{diameter, optionOnly, false, false, false, false};
  const config::Settings ini = config::interfaceSettings();
  if (!ini) return s;
  const std::string section = "TRANSLATION_" + system;
  if (!ini.text(section, "DIAMETER").empty()) s.diameter = ini.logical(section, "DIAMETER", true);
  if (!ini.text(section, "OPTIONONLY").empty()) s.optionOnly = ini.logical(section, "OPTIONONLY", true);
  s.lensOnly = ini.logical(section, "LENSONLY", false);
  s.stock = ini.logical(section, "STOCK", false);
  s.deg2add = ini.logical(section, "DEG2ADD", false);
  s.extended = ini.logical(section, "EX_EXTENDED", false);
  return s;
}

// One lookup: the statement with its "?" markers and their values.
struct Lookup {
  std::string sql;
  std::vector<RecordValue> params;
  // Condition and value are added together, which keeps the "?" markers and params in the same
  // order. The statement must already have its WHERE, and columnName goes into the SQL as it is,
  // so only column names belong there.
  void is(const std::string& columnName, const std::string& value, std::string_view op = "=") {
    sql += " AND " + columnName + " " + std::string(op) + " ?";
    params.emplace_back(value);
  }
};

}  // namespace

// Returns false each time, so that callers can assign it as their result. If a tint fails first
// the order gets -2202; a failed lens then replaces it with -2201, and a later failed AR leaves
// that in place.
bool checkTranslationError(Order_Side& side, const Array& entry) {
  auto order = side.order();
  if (!order) return false;
  const std::string type = allTrim(element(entry, 1));
  for (const TranslationError& e : kTranslationErrors) {
    if (!e.type.empty() && e.type != type) continue;
    if (e.replacesEarlier || order->nErrorNumb == 0) {
      order->nErrorNumb = e.number;
      order->cErrorText = std::string(e.text);
    }
    break;
  }
  order->cErrorSide = side.cRL;
  return false;
}

// Returns the 1-based row to use, or 0 for none. For "O" rows the length in CylFr is compared with
// the side's progressive length: with rows of 0, 14 and 17, a length of 17 gives row 3 and 15
// gives row 1, the one with 0. Without that row, 15 gives 0.
int checkTranslationValue(Order_Side& side, const RecordRows& rows) {
  if (rows.empty()) return 0;
  if (allTrim(column(rows[0], 2)) != "O") return 1;
  const double progLen = side.oIndividSide ? side.oIndividSide->nProgLen : 0;
  int remembered = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A row whose SphTo is not 3 ends the search with row 1, whatever was remembered before it.
    if (columnNumber(rows[i], 5) != 3) return 1;
    const double length = columnNumber(rows[i], 6);
    if (length == progLen) return static_cast<int>(i) + 1;
    if (length == 0) remembered = static_cast<int>(i) + 1;
  }
  return remembered;
}

// For an "I" row, diam3 names the kind of value and SphFr holds it. Only values that are still 0
// are filled, so entered ones win. True means the row was of this type, not that something was
// stored.
bool addTranslationValue(Order_Side& side, const RecordRow& row, bool deg2add) {
  if (allTrim(column(row, 2)) != "I") return false;
  const std::string kind = allTrim(column(row, 3));
  const double value = columnNumber(row, 4);
  auto order = side.order();
  auto* ind = side.oIndividSide.get();
  auto markIndividual = [&] {
    if (order && order->oIndividual) order->oIndividual->cType = "ZUW";
  };
  if (kind == "AD" && side.nAddition == 0) {
    side.nAddition = value;
  } else if (kind == "DG" && ind && ind->nDegression == 0) {
    markIndividual();
    ind->nDegression = value;
    if (side.nAddition == 0) {
      // With deg2add, a sphere of 2.00 and a degression of 0.75 become sphere 1.25 and addition
      // 0.75. A side that already has an addition keeps both its sphere and its addition.
      if (deg2add) side.nSphere -= value;
      side.nAddition = value;
    }
    ind->setParameter();
  } else if (kind == "CO" && ind && ind->nProgLen == 0) {
    markIndividual();
    ind->nProgLen = value;
    ind->setParameter();
  }
  return true;
}

// Translates the entries in place: a list passed in is changed for its caller too, and a null or
// empty one stands for the side's own. No direction means "L2E", while an empty one is refused
// with false.
bool TranslateComponents(Order_Side& side, const std::optional<std::string>& directionArg,
                         platform::ArrayPtr codes, const std::string& systemArg, bool diameterArg,
                         bool optionOnlyArg) {
  const std::string direction = directionArg.value_or("L2E");
  if (direction.empty()) return false;
  auto order = side.order();
  if (!order) return false;
  data::SQL_Select select(order->oConnection);
  const std::string installSupplier = config::firstSupplierCode(config::lensSettings(), "ORDER", "SUPPLIER");
  const bool recordErrors = config::lensSettings().logical("CONFIGURATION", "TRANSLATIONERRORS", true);
  if (!codes || codes->empty()) codes = side.aCode;
  if (!codes) return true;
  const std::string& system = systemArg;
  const SystemSettings set = systemSettings(system, diameterArg, optionOnlyArg);
  const bool forward = isForward(direction), backward = isBackward(direction);

  // Cleared before the first entry because checkTranslationError keeps most numbers it finds. With
  // TRANSLATIONERRORS off the order's error fields stay untouched and failed entries do not make
  // the result false.
  if (recordErrors) order->nErrorNumb = 0;
  // Once an entry has failed, a later one that succeeds does not set this back to true.
  bool result = true;
  const std::string systemColumn = data::ESCAPEFIELDLIST_SQL("System", select.cServerType);
  const std::string dm1 = diameterText(side.nDM1);
  const std::string dm2 = allTrim(diameterText(side.nDM2));
  const std::string stock = allTrim(side.cStock);
  const std::string supplier = allTrim(order->cSupplier);

  for (std::size_t pos = 0; pos < codes->size(); ++pos) {
    Value& slot = (*codes)[pos];
    if (slot.isEmpty() || !slot.isArray()) continue;
    if (set.optionOnly && pos == 0) continue;
    if (set.lensOnly && pos > 0) continue;
    if (!forward && !backward) {
      platform::runtimeLog("Code translation: direction \"" + direction + "\" unknown, entry " +
                           std::to_string(pos + 1) + " of side " + side.cRL + " left as it is");
      continue;
    }
    Array& entry = *slot.array();
    // An entry is code, type and the other system's code; short ones are filled up so that element
    // 2 can be written below.
    if (entry.size() < 3) entry.resize(3, Value(""));
    const std::string type = allTrim(element(entry, 1));
    const bool lens = type == "01";

    auto diameterTerms = [&](Lookup& q) {
      if (installSupplier == "YOB") {
        q.is("Diam1", dm1);
        q.is("Diam2", dm2);
      } else {
        // Together with ORDER BY Diam1 this puts the smallest sufficient diameter first: for 65,
        // rows of 70 and 75 give 70. "YOB" instead asks for both diameters exactly.
        q.is("Diam1", dm1, ">=");
      }
    };
    Lookup q;
    if (forward) {
      // In this case the code to translate is the one in element 2, and the result overwrites it
      // there.
      const bool fromExtended = direction == "L2E" && installSupplier == "XUH" && system != "XUH";
      q.sql =
          "SELECT Supplier, CompCodeEx, CribType, diam3, SphFr, SphTo, CylFr FROM system_translation"
          " WHERE SuppCode = ?";
      q.params.emplace_back(supplier);
      q.is("CompCode", allTrim(element(entry, fromExtended ? 2 : 0)));
    } else {
      // The first two columns change places against the forward statement, so that column 1 holds
      // the wanted code in both directions and the rest can be read alike.
      q.sql =
          "SELECT SuppCode, CompCode, CribType, diam3, SphFr, SphTo, CylFr FROM system_translation"
          " WHERE Supplier = ?";
      q.params.emplace_back(installSupplier);
      const std::string ex = allTrim(element(entry, 2));
      // The code is cut to the width compCodeExWidth gives; with no width the whole text is
      // compared.
      q.is("CompCodeEx", ex.substr(0, order::compCodeExWidth(side).value_or(std::string::npos)));
    }
    q.sql += " AND Active > '0'";
    q.is(systemColumn, system);
    q.is("CompType", type);
    if (lens) {
      // "YOB" looks at the diameters in every forward translation and backward only when
      // set.diameter is on; other installations follow set.diameter both ways.
      if (installSupplier == "YOB" ? (forward || set.diameter) : set.diameter) diameterTerms(q);
      if (set.stock && !stock.empty()) q.is("StockRX", stock);
      q.sql += " ORDER BY Diam1";
    }
    RecordRows rows = select.fetchArray(q.sql, 0, false, false, q.params);

    // A lens not found is first looked for among the codes in CompCodeEx. If it is there, no
    // further search is made and the code is copied below. If not, and diameters count, the first
    // three characters padded to six are tried: "ABCDEF" is searched as "ABC" and three blanks.
    if (rows.empty() && installSupplier == "XUH" && lens) {
      Lookup any;
      any.sql = "SELECT SuppCode FROM system_translation WHERE SuppCode = ?";
      any.params.emplace_back(supplier);
      any.is("CompCodeEx", allTrim(element(entry, 0)));
      any.sql += " AND Active > '0'";
      any.is(systemColumn, system);
      any.is("CompType", type);
      if (!select.checkExistence(any.sql, false, any.params) && set.diameter) {
        const std::string code = element(entry, 0);
        Lookup f;
        f.sql =
            "SELECT Supplier, CompCode, CribType, diam3, SphFr, SphTo, CylFr FROM system_translation"
            " WHERE SuppCode = ?";
        f.params.emplace_back(supplier);
        f.is("CompCodeEx", platform::padR(code.substr(0, std::min<std::size_t>(3, code.size())), 6));
        f.sql += " AND Active > '0'";
        f.is(systemColumn, system);
        f.is("CompType", type);
        f.is("Diam1", dm1, ">=");
        f.sql += " ORDER BY Diam1";
        rows = select.fetchArray(f.sql, 0, false, false, f.params);
      }
    }

    // fill is the element written, keep the one whose text is copied there when no translation is
    // found.
    const std::size_t fill = forward ? 2 : 0, keep = forward ? 0 : 2;
    // Plain forward translation takes the first row unchecked; backward, or with EX_EXTENDED, the
    // row is chosen by its values.
    if (!rows.empty() && forward && !set.extended) {
      entry[fill] = Value(column(rows[0], 1));
    } else if (!rows.empty()) {
      const int n = checkTranslationValue(side, rows);
      // Rows were found but none fits the progressive length, which counts as a failed
      // translation.
      if (n == 0) {
        entry[fill] = Value(element(entry, keep));
        if (recordErrors) result = checkTranslationError(side, entry);
      } else {
        entry[fill] = Value(column(rows[static_cast<std::size_t>(n) - 1], 1));
        // The first row is enough here: if it is an "I" row, checkTranslationValue has chosen it,
        // and for an "O" row the call does nothing.
        addTranslationValue(side, rows[0], set.deg2add);
      }
    } else {
      entry[fill] = Value(element(entry, keep));
      if (recordErrors) {
        result = checkTranslationError(side, entry);
        // -2250 can only be there if no numbered error came before it. After a failed tint the
        // number is still -2202, so the result stays false.
        if (untranslatedComponentIsNoError(config::edition()) && order->nErrorNumb == -2250) {
          order->nErrorNumb = 0;
          result = true;
        }
      }
    }
  }
  select.destroy();
  return result;
}

}  // namespace orv::production
