// Diameters, base curves and delivery ranges of a lens product, from the
// store the installation uses.
#include <algorithm>
#include <cmath>

#include "catalogue/LensProduct.h"
#include "catalogue/LensProductEdition.h"
#include "catalogue/LensProductSupport.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::catalogue {

using data::RecordRows;
using data::RecordValue;
using platform::Array;
using platform::ArrayPtr;
using platform::Value;
using namespace lensdetail;

namespace {

// One range as the diameter analysis needs it.
struct DiameterRange {
  double first = 0, second = 0;
  bool elliptic = false, round = false;
  // A stock text of "1" means from stock. The texts stay as stored and are parsed in
  // AnalyzeDiameter, where the additions count in hundredths.
  std::string stock, minDiam, addFrom, addTo;
};

// AnalyzeDiameter fills aDiam with this text and setDiameter compares against it, so both sides
// must keep building it here or no pair would be found again.
std::string pairText(double first, double second) {
  return platform::numberToText(first, 2) + platform::numberToText(second, 2);
}

// Reads the columns by position, so both callers must select them in the order listed below. A
// diameter code "6570" gives 65 and 70, while "65" gives 65 and 0.
std::vector<DiameterRange> zu6Ranges(const RecordRows& rows) {
  // diam, diam_2, elliptic, stock, mindiam, addfr, addto
  std::vector<DiameterRange> out;
  for (const auto& r : rows) {
    const std::string diam = text(r[0]);
    DiameterRange d;
    d.first = number(diam.substr(0, std::min<std::size_t>(2, diam.size())));
    d.second = diam.size() > 2 ? number(diam.substr(2, 2)) : 0;
    // Either a positive second diameter column or the letter "E" makes the range elliptic. Such a
    // range is not round here, whereas the sales branch of AnalyzeDiameter can set both marks.
    d.elliptic = number(text(r[1])) > 0 || text(r[2]) == "E";
    d.round = !d.elliptic;
    d.stock = text(r[3]);
    d.minDiam = text(r[4]);
    d.addFrom = text(r[5]);
    d.addTo = text(r[6]);
    out.push_back(std::move(d));
  }
  return out;
}

data::DBF_Table* rangeTable() { return tables::dbfTable("LensRange"); }

// Catalogue codes keep their stored widths in a DBF key.
std::string dbfKey(const std::string& supplier, const std::string& lensCode) {
  return platform::padR(supplier, 3) + platform::padR(lensCode, 6);
}

}  // namespace

// Resets the diameter members, loads the lens's ranges from the store in use and folds them into
// limits, forms, addition and made-to-order mark. cSupplier, cLensCode and cGroup must be set
// first. The fold depends on ranges arriving by rising diameter.
LensProduct& LensProduct::AnalyzeDiameter() {
  auto inGroups = [this](std::string_view groups) {
    // The length test matters: an empty group would be found in any list, since searching for an
    // empty text succeeds at position 0.
    return cGroup.size() == 1 && groups.find(cGroup) != std::string_view::npos;
  };
  lElliptic = lAddition = lCent = false;
  lRound = Value(false);
  nMinDM = 40;
  nMaxDM = 99;
  nVorDez = 0;
  lDevDM = true;
  nAddition = 0;
  aDiam = newArray();

  const char* limitKey = cGroup == "0"    ? "DMLIMIT_SINGLE"
                         : inGroups("12") ? "DMLIMIT_MULTI"
                         : inGroups("34") ? "DMLIMIT_PROG"
                                          : nullptr;
  if (limitKey) {
    // A missing, zero or negative setting leaves the 40 from above. A minimum found in the ranges
    // replaces either value further down.
    const double limit = config::lensSettings().decimal("PRODUCT", limitKey, 0);
    if (limit > 0) nMinDM = limit;
  }

  std::vector<DiameterRange> ranges;
  if (catalogueInDbf()) {
    // If the table cannot be had, the ranges stay empty and the lens counts as made to order
    // below.
    if (data::DBF_Table* t = rangeTable()) {
      ranges = zu6Ranges(t->fetchArray(RecordValue(dbfKey(cSupplier, cLensCode)), data::DbfOrder(1),
                                       {"DIAM", "DIAM_2", "ELLIPTIC", "STOCK", "MINDIAM", "ADDFR", "ADDTO"}));
      noteWalk(*t);  // which hands no rows then
    }
  } else if (config::lensSettings().text("PRODUCT", "TABLE") == "SALES") {
    // A range's own stock mark (a blank one is no mark; only no value takes
    // the lens type's), that of its elliptic form where the row keeps one,
    // and its minimum diameter, else the lens type's.
    data::SQL_Select s(connection());
    // The fold below takes the last row as the largest diameter, so the two diameter columns must
    // stay first in the ordering.
    const RecordRows rows = s.fetchArray(
        "SELECT a.diam1, a.diam2, b.form, a.cribtype, COALESCE(a.stock, b.stock), "
        "COALESCE(NULLIF(TRIM(a.mindiam), ''), b.mindiam), a.addfr, a.addto, "
        "COALESCE(a.stockoval, a.stock, b.stock) "
        "FROM sales_lensrange a JOIN sales_lenstype b ON a.suppcode = b.suppcode AND a.lenscode = b.lenscode "
        "WHERE a.suppcode = ? AND a.lenscode = ? ORDER BY 1, 2, 3, 4, 5, 6, 7",
        0, false, false, {RecordValue(cSupplier), RecordValue(cLensCode)});
    for (const auto& r : rows) {
      DiameterRange d;
      d.first = number(text(r[0]));
      d.second = number(text(r[1]));
      const std::string form = text(r[2]), crib = text(r[3]);
      // Form and crib type are searched for the letters, so a form "RO" marks one row as both
      // elliptic and round.
      d.elliptic = form.find('O') != std::string::npos || crib.find('O') != std::string::npos;
      d.round = form.find('R') != std::string::npos || crib.find('R') != std::string::npos;
      // A row of both forms is from stock only when both are.
      d.stock = text(r[4]) == "1" ? text(r[8]) : text(r[4]);
      d.minDiam = text(r[5]);
      d.addFrom = text(r[6]);
      d.addTo = text(r[7]);
      ranges.push_back(std::move(d));
    }
  } else {
    // The zu6_ table has no second diameter column: an empty text stands in.
    data::SQL_Select s(connection());
    ranges = zu6Ranges(
        s.fetchArray("SELECT diam, '' AS diam_2, elliptic, stock, mindiam, addfr, addto FROM zu6_lensrange "
                     "WHERE suppcode = ? AND lenscode = ? ORDER BY 1, 2, 3, 4, 5, 6",
                     0, false, false, {RecordValue(cSupplier), RecordValue(cLensCode)}));
  }

  // 100 stands for "no minimum found": the minimum is parsed from two characters below and so
  // stays under it.
  double smallest = 100;
  // A lens without any range starts as made to order, and the loop that could change this does not
  // run.
  bool round = false, madeToOrder = ranges.empty();
  double lastFirst = -1;
  for (const DiameterRange& d : ranges) {
    aDiam->push_back(Value(pairText(d.first, d.second)));
    // 65 with 65 marks a centred blank, 65 with 70 gives a decentration of 5. A second diameter of
    // 0 does neither. With several decentred ranges the last one sets nVorDez.
    if (d.first == d.second)
      lCent = true;
    else if (d.second > d.first)
      nVorDez = d.second - d.first;
    if (d.elliptic) lElliptic = true;
    if (d.round) round = true;
    // Overwritten by each row, so it ends as the largest diameter because the rows come in rising
    // order.
    nMaxDM = d.first;
    // The ranges of the largest diameter decide, any of them made to order:
    // the stores read ranges of one diameter in their own order.
    if (d.first != lastFirst) {
      // A new diameter discards the verdict of the smaller ones. With 65 not from stock, then 70
      // from stock, the result is from stock; a further 70 without the mark "1" turns it to made
      // to order.
      lastFirst = d.first;
      madeToOrder = false;
    }
    if (d.stock != "1") madeToOrder = true;
    const std::string minText = platform::allTrim(d.minDiam);
    // A longer text counts by its first two characters, so "5560" gives a minimum of 55.
    const double minDiam = number(minText.substr(0, std::min<std::size_t>(2, minText.size())));
    if (minDiam > 0) smallest = std::min(smallest, minDiam);
    const double addFrom = number(d.addFrom), addTo = number(d.addTo);
    // Additions are in hundredths. One range from 200 to 200 fixes nAddition at 2.0, and a further
    // range starting at 250 turns it into -1, meaning no single addition. A range from 75 to 350
    // on its own leaves 0. Once -1, neither branch below applies again.
    if (addFrom > 0) {
      lAddition = true;
      if (nAddition > 0 && nAddition != addFrom / 100)
        nAddition = -1.0;
      else if (nAddition == 0 && addFrom == addTo)
        nAddition = addFrom / 100;
    }
  }
  lRound = Value(round);
  lDevDM = madeToOrder;
  const bool minFound = smallest > 0 && smallest < 100;
  // The smallest minimum of the ranges wins over the configured limit, also when it is the lower
  // of the two.
  if (minFound) nMinDM = smallest;
  if (catalogueExtras(edition()).madeToOrderByMinimumDiameter) lDevDM = minFound;
  return *this;
}

// Returns first diameter, second diameter and elliptic size for a wished pair. AnalyzeDiameter
// must have run, since the pair list, nVorDez and the form marks come from it.
std::vector<double> LensProduct::setDiameter(double first, double second, double elliptic,
                                             bool ellipticWish) {
  const double ovalDiff = config::lensSettings().decimal("PRODUCT", "OVALDIFF", 10);
  if (first == 0) return {0, 0, 0};
  // Without a second diameter (the lens page passes none) the pair is the
  // first diameter alone, as a centred blank.
  const double pairSecond = second == 0 ? first : second;
  bool listed = false;
  if (aDiam)
    for (const Value& v : *aDiam)
      if (v.isText() && v.text() == pairText(first, pairSecond)) listed = true;
  // A pair the lens does not list gets the lens's own decentration. With nVorDez 5, a request for
  // 65 alone looks for 65 with 65; if that is not listed, the second diameter becomes 70. If it is
  // listed, the second stays 0 as passed.
  if (!listed) second = nVorDez > 0 ? first + nVorDez : 0;
  // The forms of the lens overrule the wish: elliptic alone forces it on, round alone forces it
  // off. With both forms the caller's wish stands.
  const bool round = lRound.logical();
  if (lElliptic && !round) ellipticWish = true;
  if (round && !lElliptic) ellipticWish = false;
  double outElliptic = 0;
  // The caller's own elliptic size is taken over with ELLIPTICDM switched on. Otherwise the size
  // is the first diameter less OVALDIFF, so 65 gives 55 with the default 10, and a first diameter
  // not above OVALDIFF gives 0.
  if (ellipticWish && lElliptic && config::lensSettings().logical("CONFIGURATION", "ELLIPTICDM", false) &&
      elliptic != 0)
    outElliptic = elliptic;
  else if ((ellipticWish || elliptic > 0) && lElliptic && first > ovalDiff)
    outElliptic = first - ovalDiff;
  return {first, second, outElliptic};
}

namespace {

// The number after position p (0-based) up to the first ";" from p on; with
// no ";" the fallback width, or 0 when there is none.
double numberAfter(const std::string& t, std::size_t p, std::size_t fallback = 0) {
  // Position p holds the marker letter itself, so the number is read from the character after it.
  const std::size_t semi = t.find(';', p);
  if (semi == std::string::npos) return fallback ? number(t.substr(p + 1, fallback)) : 0;
  return number(t.substr(p + 1, semi - p - 1));
}

}  // namespace

// Takes the base curves from the sport settings for type "ZOR", else from the extension entry VAL
// / X001. That entry is either a span with the marks F, L and S or a plain list, each with an
// optional default after "D". For the SQL stores aExt must be loaded before.
LensProduct& LensProduct::getBaseCurve() {
  const std::string sportList = config::individualSettings().text("SPORT", "BASECURVELIST");
  if (!sportList.empty() && cIndType == "ZOR") {
    aBase = newArray();
    for (double d : config::SPLITTEXT_N(sportList, ";")) aBase->push_back(Value(d));
    nBaseDefault = config::individualSettings().decimal("SPORT", "BASECURVEDEFAULT", 0);
    lBaseCurve = true;
    return *this;
  }
  std::string entry;
  bool found = false;
  if (catalogueInDbf()) {
    if (data::DBF_Table* t = tables::dbfTable("Ext")) {
      // The key is built of fixed widths, three for the supplier and six for the lens code, so an
      // unpadded code would shift the rest and miss the record.
      if (data::RecordPtr r = t->fetchRecord(
              RecordValue(platform::padR(cSupplier, 3) + "VAL" + platform::padR(cLensCode, 6) + "   X001"),
              data::DbfOrder(1))) {
        entry = platform::allTrim(text(r, "TEXT"));
        found = true;
      }
      noteWalk(*t);
    }
  } else if (aExt) {
    for (const Value& row : *aExt)
      if (platform::allTrim(at(row, 2)) == "VAL" && platform::allTrim(at(row, 5)) == "X001") {
        entry = platform::allTrim(at(row, 7));
        found = true;
        break;
      }
  }
  if (!found) {
    // The list and the default are left as they were; callers have to look at lBaseCurve.
    lBaseCurve = false;
    return *this;
  }
  lBaseCurve = true;
  if (const std::size_t d = entry.find('D'); d != std::string::npos) {
    // A "D" without a usable number yields -1, which differs from an entry without "D", where the
    // default is not touched.
    nBaseDefault = number(entry.substr(d + 1, 6));
    if (nBaseDefault == 0) nBaseDefault = -1;
  }
  // The search starts after the first character because that one is the kind of the entry.
  // "LF4;L8;S2" gives start 4, stop 8 and step 2, so 4, 6 and 8 are listed.
  if (const std::size_t f = entry.find('F', 1); f != std::string::npos) {
    nBaseStart = numberAfter(entry, f);
    const std::size_t l = entry.find('L', 1);
    nBaseStop = l == std::string::npos ? 0 : numberAfter(entry, l);
    const std::size_t s = entry.find('S', 1);
    // Without a step there is nothing to enumerate; a zero step would never end.
    const double step = s == std::string::npos ? 0 : numberAfter(entry, s, 5);
    if (entry[0] == 'L' && step != 0) {
      if (!aBase) aBase = newArray();
      // Counted in whole steps, so decimal steps do not drift past the stop.
      const double span = (nBaseStop - nBaseStart) / step;
      // From 4 to 6 by 0.25 the span is 8, giving nine values. The small addend keeps a span
      // computed as 7.999999999999 from losing the last one. A stop below the start gives a
      // negative span and no values, and the cap of 1000 bounds a tiny step.
      for (long i = 0; i <= static_cast<long>(std::floor(span + 1e-9)) && i < 1000; ++i)
        aBase->push_back(Value(platform::roundHalfAway(nBaseStart + i * step, 4)));
    }
    return *this;
  }
  // From the second character up to the first "D"; a "D" in front leaves none.
  const std::size_t d = entry.find('D');
  const std::size_t count = d == std::string::npos ? std::string::npos : (d > 0 ? d - 1 : 0);
  // "L4;6;8D6" leaves "4;6;8". The empty test is needed because substr from position 1 throws on
  // an empty text.
  const std::string list = entry.empty() ? std::string() : platform::allTrim(entry.substr(1, count));
  aBase = newArray();
  for (double v : config::SPLITTEXT_N(list, ";")) aBase->push_back(Value(v));
  if (baseCurve99MeansNone(edition()) && aBase->size() == 1 && (*aBase)[0].number() == 99) aBase = newArray();
  return *this;
}

// Brings the three stores to one row layout of 17 elements: 1 to 3 diameters and form, 4 to 12
// powers, cylinders, prism and additions, 13 addition step, 14 second diameter, 15 form, 16 and 17
// sphere and cylinder step. Non-empty codes replace those of the object for later calls too.
LensProduct& LensProduct::get_DeliveryRanges(const std::string& supplier, const std::string& lensCode,
                                             bool raw) {
  if (!supplier.empty()) cSupplier = supplier;
  if (!lensCode.empty()) cLensCode = lensCode;
  aRange = newArray();
  if (catalogueInDbf()) {
    const bool v610 = config::lensSettings().text("PRODUCT", "VERS") == "6.10";
    std::vector<std::string> fields = {"DIAM",  "DIAM_2", "ELLIPTIC", "POWERFR", "POWERTO",
                                       "CYLFR", "CYLTO",  "CYLPFR",   "CYLPTO",  "PRSTO",
                                       "ADDFR", "ADDTO",  "ADDGRAD"};
    if (v610) fields.insert(fields.end(), {"SPHSTEP", "CYLSTEP"});
    if (data::DBF_Table* t = rangeTable()) {
      // Cut short it hands no rows: the caller asks cReadError why.
      for (const auto& r :
           t->fetchArray(RecordValue(dbfKey(cSupplier, cLensCode)), data::DbfOrder(1), fields)) {
        ArrayPtr row = rowToArray(r);
        // The two steps arrive directly behind the 13 common fields. They move to elements 16 and
        // 17, and blanks take the places of second diameter and form.
        if (v610) {
          const Value sph = (*row)[13], cyl = (*row)[14];
          (*row)[13] = Value("");
          (*row)[14] = Value("");
          row->push_back(sph);
          row->push_back(cyl);
        } else {
          for (const char* v : {"", "", "4", "4"}) row->push_back(Value(v));
        }
        aRange->push_back(Value(row));
      }
      noteWalk(*t);
    }
  } else if (config::lensSettings().text("PRODUCT", "TABLE") == "SALES") {
    // Empty columns stand in where the table keeps no steps, so the positions and the ORDER BY
    // numbers still hold.
    const std::string steps = config::tableSettings().logical("SALES_LENSRANGE", "SPHSTEP", false)
                                  ? "a.sphstep, a.cylstep"
                                  : "'' AS SPHSTEP, '' AS CYLSTEP";
    data::SQL_Select s(connection());
    const RecordRows rows = s.fetchArray(
        "SELECT a.diam1, a.diam3, a.cribtype, a.powerfr, a.powerto, a.cylfr, a.cylto, a.cylpfr, a.cylpto, "
        "a.prsto, a.addfr, a.addto, a.addgrad, a.diam2, b.form, " +
            steps +
            " FROM sales_lensrange a JOIN sales_lenstype b ON a.suppcode = b.suppcode AND a.lenscode = "
            "b.lenscode WHERE a.suppcode = ? AND a.lenscode = ? "
            "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17",
        0, false, false, {RecordValue(cSupplier), RecordValue(cLensCode)});
    s.destroy();
    for (const auto& r : rows) {
      ArrayPtr row = rowToArray(r);
      // A raw row keeps the first diameter in element 1 and the second in 14, which is how
      // get_ListDiameter reads them.
      if (raw) {
        aRange->push_back(Value(row));
        continue;
      }
      // Joins the diameters to the four characters of the other catalogue: "65" and "70" become
      // "6570". A second one of 0 or equal to the first becomes two blanks.
      const std::string d1 = at(*row, 1), d2 = at(*row, 14);
      const double second = number(d2);
      (*row)[0] = Value(d1 + ((second == 0 || second == number(d1)) ? std::string("  ") : d2));
      const std::string crib = platform::allTrim(at(*row, 3)), form = at(*row, 15);
      auto withCrib = [&](const char* c) {
        // Each form needs its own row, because setting the form in a shared one would change the
        // rows already stored.
        ArrayPtr copy = copyArray(row);
        (*copy)[2] = Value(c);
        aRange->push_back(Value(copy));
      };
      // Crib type "A" follows the lens type's form, so "RO" yields two rows, one round and one
      // elliptic. A crib type other than A, R and O yields none.
      if (crib == "A") {
        if (form.find('R') != std::string::npos) withCrib(" ");
        if (form.find('O') != std::string::npos) withCrib("E");
      } else if (crib == "R") {
        withCrib(" ");
      } else if (crib == "O") {
        withCrib("E");
      }
    }
  } else {
    data::SQL_Select s(connection());
    const RecordRows rows = s.fetchArray(
        "SELECT diam, '' AS diam_2, elliptic, powerfr, powerto, cylfr, cylto, cylpfr, cylpto, prsto, addfr, "
        "addto, addgrad, '' AS diam2, '' AS form, '' AS sphstep, '' AS cylstep FROM zu6_lensrange "
        "WHERE suppcode = ? AND lenscode = ? ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13",
        0, false, false, {RecordValue(cSupplier), RecordValue(cLensCode)});
    s.destroy();
    for (const auto& r : rows) aRange->push_back(Value(rowToArray(r)));
  }
  if (aRange->empty()) {
    cSphStep = cCylStep = cAddStep = "4";
  } else {
    // The steps come from the first range alone and stand for the whole lens.
    const Value& first = aRange->front();
    cSphStep = at(first, 16);
    cCylStep = at(first, 17);
    cAddStep = at(first, 13);
  }
  return *this;
}

// Finds the first listed range whose diameter reaches dm1, relying on the rising order of the
// ranges. With ranges 60, 65/70 and 75 in the sales store, a wish of 63 gives 65 and 70. If none
// is large enough, dm1 and dm2 come back unchanged. Connection, codes and aRange of the object are
// replaced on the way.
std::vector<double> LensProduct::get_ListDiameter(const std::string& supplier, const std::string& lensCode,
                                                  double dm1, double dm2,
                                                  std::shared_ptr<data::SQL_Connection> connection) {
  if (connection) oConnection = std::move(connection);
  if (!supplier.empty()) cSupplier = supplier;
  if (!lensCode.empty()) cLensCode = lensCode;
  std::vector<double> result{dm1, dm2};
  get_DeliveryRanges("", "", true);
  for (const Value& row : *aRange) {
    // A ZU6 range holds both diameters in its first element ("6570"): the
    // listed diameter is its first two characters, as in every store.
    const double first = number(at(row, 1).substr(0, 2));
    if (first < dm1) continue;
    const double second = number(at(row, 14));
    result = {first, second == 0 ? first : second};
    break;
  }
  return result;
}

void LensProduct::noteWalk(const data::DBF_Table& t) {
  // The first error is kept, so a later complete walk does not hide that an earlier one was cut
  // short.
  if (cReadError.empty()) cReadError = t.cWalkError;
}

}  // namespace orv::catalogue
