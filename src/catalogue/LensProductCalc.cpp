// The lens product read from the calculation tables: identity, material,
// lens group, reference points in millimetres and the calculation members.
// These tables hold no options, ranges or rules; those keep their cleared
// values.
#include "catalogue/LensProduct.h"
#include "catalogue/LensProductSupport.h"
#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "data/sql/SQL_Select.h"
#include "platform/Text.h"

namespace orv::catalogue {

using data::RecordRows;
using data::RecordValue;
using platform::ArrayPtr;
using platform::Value;
using namespace lensdetail;

// Looks up one row by supplier and lens code and turns its columns into the product's members; the
// mode and price list arguments are ignored. Lens group and surface codes are settled first,
// because they decide the centring and which reference points are filled. X values are mirrored
// last, once all the points are in place.
bool LensProduct::read_SQL_Calc_Product(const std::string& supplierCode, const std::string& lensCode,
                                        const std::string&, const std::string&) {
  const std::string supplier = supplierCode.empty() ? config::edition().type() : supplierCode;
  const std::vector<std::string> centering = lensIniArray("SHAPE", "CENTERING", "py;qh;py");
  // Without SPECIAL the query selects an empty literal instead, so the column count stays the same
  // and col(32) still lines up with the memo.
  const bool special = config::tableSettings().logical("CALCULATION_LENS", "SPECIAL", false);
  data::SQL_Select s(connection());
  const RecordRows rows = s.fetchArray(
      "SELECT a.stockrx, a.descr, b.material, a.lensgroup, a.surface1, a.surface2, a.prp_x, a.prp_y, "
      "a.lrp_x, "
      "a.lrp_y, a.stype, a.sdiam, a.segheight, a.segupprad, a.seglowrad, a.nrp_x1, a.nrp_y1, a.controls, "
      "a.XBDCode, a.drp_x, a.drp_y, a.erp_x, a.erp_y, a.XCalc, a.Property1, a.nrp_x2, a.nrp_y2, b.LMatCode, "
      "a.Alias1, a.Alias2, a.Alias3, " +
          std::string(special ? "a.Special" : "''") +
          " FROM calculation_lens a LEFT JOIN calculation_material b ON a.Matcode = b.MatCode "
          "WHERE a.supplier = ? AND a.lenscode = ?",
      1, false, false, {RecordValue(supplier), RecordValue(lensCode)});
  // Returning before clear() leaves the product's previous contents untouched when no row matches.
  if (rows.empty()) return false;
  clear();
  const data::RecordRow& r = rows.front();
  // Positions count from 1 in SELECT order, so a column inserted mid-list shifts every later
  // number.
  auto col = [&r](std::size_t i) { return i <= r.size() ? text(r[i - 1]) : std::string(); };
  auto num = [&col](std::size_t i) { return number(col(i)); };
  const config::Memofield memo(col(32));

  lStock = col(1) == "S";
  cSupplier = supplier;
  cLensCode = lensCode;
  cDescr = col(2);
  if (lShowCodeLens) cDescr = cLensCode + "  " + cDescr;
  const std::string material = col(3);
  // Codes starting with M give "1", exactly Y "3", exactly X "4", and anything else "2".
  cMaterial = material.starts_with("M") ? "1" : material == "Y" ? "3" : material == "X" ? "4" : "2";
  cLMatCode = col(28);
  const std::string group = col(4), surface1 = col(5), surface2 = col(6);
  std::size_t entry = 3;
  if (group == "SV") {
    cGroup = "0";
    entry = 1;
  } else if (group == "BI" || group == "TR") {
    cGroup = group == "BI" ? "1" : "2";
    entry = 2;
  } else {
    // Any group code other than SV, BI or TR lands here.
    cGroup = surface1 == "DG" || surface2 == "FD" ? "4" : "3";
  }
  // A short list keeps the cleared code.
  if (entry <= centering.size()) cCentering = centering[entry - 1];
  // The first two characters of Property1, unless blank, override the centring chosen by group.
  const std::string property = col(25).substr(0, std::min<std::size_t>(2, col(25).size()));
  if (!platform::allTrim(property).empty()) cCentering = property;
  cAsphere = surface1 == "AS" || surface2 == "FA" ? "1" : "0";
  cXCalc = col(24);
  cXBDCode = col(19);
  cCalcMod = memo.getString("CALCMOD");
  cLDSSection = memo.getString("LDS_SECTION");
  cAlias1 = col(29);
  cAlias2 = col(30);
  cAlias3 = col(31);
  lIndividual = lFreeForm = surface2.starts_with("F");
  lAtoric = memo.getLogical("FORCEDBATORIC", false);
  aBCOC = pair(num(7), num(8));
  aBCSG = pair(num(9), num(10));
  aBCSB = pair(num(22), num(23));
  if (cGroup == "1" || cGroup == "2") {
    static const std::string kSegTypes = "CSPRE";
    const std::string st = col(11);
    // The position in "CSPRE" is the type, so P gives "2". The length test keeps an empty or
    // longer text from matching as a substring; those and unknown letters give "0", the same as C.
    const std::size_t at = st.size() == 1 ? kSegTypes.find(st) : std::string::npos;
    cSegType = std::to_string(at == std::string::npos ? 0 : at);
    aSegBox = pair(num(12), num(13));
    aSegRad = pair(num(14), num(15));
  } else if (cGroup == "3" || cGroup == "4") {
    // Same columns as aBCNRPMax, but the arrays must stay separate, or the left-side loop would
    // negate their shared x twice.
    aBCNRP = pair(num(26), num(27));
    aBCNRPMin = pair(num(16), num(17));
    aBCNRPMax = pair(num(26), num(27));
    aBCDRP = pair(num(20), num(21));
  }
  nDiaNRP = config::lensSettings().decimal("SHAPE", "DIANRP", 8);
  nDiaFRP = config::lensSettings().decimal("SHAPE", "DIADRP", 12);
  cControls = col(18);
  // A left lens with x 2.5 ends up with -2.5; y is unchanged. Element 0 is read even in arrays
  // this lens group did not fill, so clear() must leave them with one.
  if (cSide == "L")
    for (ArrayPtr* a : {&aBCOC, &aBCSG, &aBCSB, &aBCNRP, &aBCNRPMin, &aBCNRPMax, &aBCDRP})
      (**a)[0] = Value(-(**a)[0].number());
  return true;
}

}  // namespace orv::catalogue
