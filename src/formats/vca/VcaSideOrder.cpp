// VCA_Side:setOrder: one order side into the side's labels, plus the few
// job-wide values that follow from a side, written into the header.
#include <array>
#include <cmath>

#include "catalogue/ProductCodes.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelNumber.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "optics/Primitives.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

namespace orv::formats::vca {

using platform::allTrim;
using platform::Array;
using platform::isEmptyText;
using platform::leadingNumber;
using platform::Value;

namespace {

// Component types that are options of the lens itself (tint, coatings, cut
// to order ...), never listed as further services. Types are two-digit
// codes, so a type is compared whole, never as a piece of the list.
constexpr std::array<std::string_view, 7> kLensOptionTypes = {"02", "03", "04", "05", "06", "20", "50"};

bool isLensOptionType(std::string_view type) {
  const std::string_view t = platform::allTrimView(type);
  for (std::string_view listed : kLensOptionTypes)
    if (t == listed) return true;
  return false;
}

// Control-flag positions (1-based) of the order side and the header label
// each sets, "1" or "0"; any other character leaves the label.
struct ControlFlag {
  std::size_t position;
  std::string_view label;
};
constexpr std::array<ControlFlag, 3> kSideControlFlags = {{
    {7, "VQ_LENTICULAR"},
    {11, "VQ_SPORT"},
    {12, "VQ_SWIM"},
}};

// The component types the side asks for, by their type numbers: the table
// of product codes names type 67 by its own mnemonic, and the number is
// what an order side stores.
constexpr const char* kLens = "01";
constexpr const char* kTint = "02";
constexpr const char* kCoat = "03";
constexpr const char* kHard = "04";
constexpr const char* kUv = "05";
constexpr const char* kCutToOrder = "20";
constexpr const char* kGlued = "66";
constexpr const char* kNylor = "67";

// Editions whose laboratories take the further components as service
// fields and the glazing codes as the job's option.
constexpr std::string_view kServiceFieldEditions[] = {"ZEQ"};

bool listsServiceFields(const config::Edition& edition) {
  return config::editionIn(kServiceFieldEditions, edition.configuration());
}

char charAt(std::string_view text, std::size_t position) {
  return position >= 1 && position <= text.size() ? text[position - 1] : '\0';
}

std::string memoText(const std::shared_ptr<config::Memofield>& memo, std::string_view tag) {
  return memo ? memo->getString(tag) : std::string();
}

}  // namespace

void VCA_Side::setOrder(const order::Order_Header& oOrder, std::string_view cSide, bool lKeepCyl,
                        std::string_view cCodeMode, const catalogue::LensProduct* oProduct,
                        bool lServiceList) {
  const bool right = cSide == "R";
  if (!right && cSide != "L") return;
  const std::shared_ptr<order::Order_Side>& sidePtr = right ? oOrder.oSideR : oOrder.oSideL;
  if (!sidePtr) return;
  const order::Order_Side& side = *sidePtr;
  const std::string letter(cSide);
  const double sign = right ? 1.0 : -1.0;

  // Job-wide labels go to the header; a side without one keeps them to itself.
  const std::shared_ptr<VCA_Header> header = oVCA.lock();
  VcaLabelValues scratch(headerLabelTable());
  VcaLabelValues& head = header ? header->labels : scratch;

  std::vector<std::string> degraded;
  config::Edition edition;
  if (const auto& ini = pub().oLensIni) {
    degraded = ini->getArray("OPTIONS", "DEGRADED");
    edition = config::edition(config::Settings(ini.get()));
  }

  const Array noCodes;
  const Array& codes = side.aCode ? *side.aCode : noCodes;
  const std::optional<std::string> mode{std::string(cCodeMode)};
  auto code = [&](const char* type) {
    const Value v = catalogue::GETPRODUCTCODE(type, codes, mode);
    return v.isText() ? v.text() : std::string();
  };

  if (side.lOrder) {
    // Job number, lens and tint.
    if (!isEmptyText(side.cOrdnumbS)) labels["VQ_JOB"] = allTrim(side.cOrdnumbS);
    if (const std::string lens = code(kLens); !isEmptyText(lens)) labels["LNAM"] = allTrim(lens);
    if (const std::string tint = code(kTint); !isEmptyText(tint)) {
      labels["TINT"] = allTrim(tint);
      for (const std::string& entry : degraded)
        if (entry == tint) head["GRADIENT"] = "1";
      if (side.nAbsoTop > 0) setNumber(labels, "XMIN", 100 - side.nAbsoTop, 3, 0);
      if (side.nAbsoBottom > 0) setNumber(labels, "XMAX", 100 - side.nAbsoBottom, 3, 0);
      if (side.nAbsoTop != side.nAbsoBottom) head["GRADIENT"] = "1";
    }

    // Coatings: a hard coat replaces the coating as the job's coating code.
    if (const std::string coat = code(kCoat); !isEmptyText(coat)) {
      labels["ACOAT"] = allTrim(coat);
      head["CPID"] = allTrim(coat);
    }
    if (const std::string hard = code(kHard); !isEmptyText(hard)) {
      labels["VQ_HARD"] = allTrim(hard);
      head["CPID"] = allTrim(hard);
    }
    if (const std::string uv = code(kUv); !isEmptyText(uv)) labels["VQ_UV"] = allTrim(uv);

    // Cut to order and the service fields: side;cut-to-order code;service.
    LabelValue& service = labels["VQ_SERVICE"];
    if (const std::string cto = code(kCutToOrder); !isEmptyText(cto)) {
      if (!lServiceList) service = letter + ";" + allTrim(cto);
      labels["VQ_CTO"] = "1";
    } else {
      if (!lServiceList) service.reset();
      if (side.lCTO)
        labels["VQ_CTO"] = "1";
      else
        labels["VQ_CTO"].reset();
    }
    if (!lServiceList && allTrim(oOrder.cRecType) == "E")
      service = labelEmpty(service) ? letter + ";;41" : *service + ";41";

    for (const ControlFlag& flag : kSideControlFlags) {
      const char c = charAt(side.cControl, flag.position);
      if (c == '1' || c == '0') head[flag.label] = std::string(1, c);
    }

    // Further components after the lens.
    if (lServiceList) {
      std::string list;
      for (std::size_t i = 1; i < codes.size(); ++i) {
        if (!codes[i].isArray()) continue;
        const Array& entry = *codes[i].array();
        if (isLensOptionType(textAt(entry, 1))) continue;
        if (!list.empty()) list += ";";
        list += allTrim(textAt(entry, cCodeMode == "EXT" ? 2 : 0));
      }
      service = letter + ";" + list;
    } else if (listsServiceFields(edition)) {
      std::string list;
      for (std::size_t i = 1; i < codes.size(); ++i) {
        if (!codes[i].isArray()) continue;
        const Array& entry = *codes[i].array();
        const std::string first = textAt(entry, 0);
        // Glazing work is the job's option, not a service; the code must be
        // one of the two exactly (an empty or one-letter code is neither).
        if (platform::codeInList(first, "GLS;NYL")) {
          head["VQ_OPTION"] = first;
          continue;
        }
        if (isLensOptionType(textAt(entry, 1))) continue;
        if (!list.empty()) list += ";";
        list += first;
      }
      if (!list.empty()) {
        if (!labelEmpty(service))
          *service += (allTrim(oOrder.cRecType) == "E" ? std::string() : std::string(";")) + ";" + list;
        else
          service = letter + ";;;" + list;
      }
    }

    // Mounting: nylor wins over a glued mounting when both are ordered.
    if (!isEmptyText(code(kGlued))) {
      head["ETYP"] = "2";
      head["FTYP"] = "3";
    }
    if (!isEmptyText(code(kNylor))) {
      head["ETYP"] = "3";
      head["FTYP"] = "3";
    }

    head["PTOK"] = "1";
    labels["UNI"] = "0";
    if (!isEmptyText(side.cControl)) {
      labels["VQ_OCONTROLS"] = side.cControl;
      if (charAt(side.cControl, 1) == '1') labels["UNI"] = "1";
      if (charAt(side.cControl, 3) == '1') head["PTOK"] = "0";
    }

    // Refraction, as entered or in minus-cylinder form.
    double sph = side.nSphere, cyl = side.nCylinder, axis = leadingNumber(side.cAxis);
    if (!lKeepCyl) {
      const std::vector<double> minus = optics::TRANSFORMCYLINDER(sph, cyl, axis, "M");
      sph = minus[0];
      cyl = minus[1];
      axis = minus[2];
    }
    setNumber(labels, "SPH", sph, 6, 2);
    if (cyl != 0) {
      setNumber(labels, "CYL", cyl, 6, 2);
      setCylinderAxis(labels, axis);
    } else {
      labels["CYL"] = "0.00";
      labels["AX"] = "0";
    }
    // A value that is no number goes to its label, which refuses it.
    if (side.nAddition > 0 || !std::isfinite(side.nAddition))
      setNumber(labels, "ADD", side.nAddition, 6, 2);
    else
      labels["ADD"] = "0.00";

    // Prisms: two that count are written combined as well as each alone.
    const bool prism1 = side.nPrism1 != 0, prism2 = side.nPrism2 != 0;
    if (prism1 && prism2) {
      double magnitude = 0, base = 0;
      optics::CALCCOMBPRISM(side.nPrism1, leadingNumber(side.cBase1), side.nPrism2,
                            leadingNumber(side.cBase2), &magnitude, &base);
      setNumber(labels, "PRVM", magnitude, 6, 2);
      setNumber(labels, "PRVA", base, 3, 0);
    } else if (prism1) {
      setNumber(labels, "PRVM", side.nPrism1, 6, 2);
      labels["PRVA"] = allTrim(side.cBase1);
    } else if (prism2) {
      setNumber(labels, "PRVM", side.nPrism2, 6, 2);
      labels["PRVA"] = allTrim(side.cBase2);
    }
    if (prism1) {
      setNumber(labels, "VQ_PRVM1", side.nPrism1, 6, 2);
      labels["VQ_PRVA1"] = allTrim(side.cBase1);
    }
    if (prism2) {
      setNumber(labels, "VQ_PRVM2", side.nPrism2, 6, 2);
      labels["VQ_PRVA2"] = allTrim(side.cBase2);
    }

    // Sizes and thicknesses.
    setNumber(labels, "CRIB", side.nDM1, 2, 0);
    if (side.nDM3 > 0) {
      if (side.cForm == "O") setNumber(labels, "ELLH", side.nDM3, 2, 0);
      if (side.cForm == "F") setNumber(labels, "FLATA", side.nDM3, 2, 0);
    }
    if (side.nDMList1 > 0) {
      std::string sales = labelNumber(side.nDMList1, 2, 0, "VQ_DIASALES");
      if (side.nDMList2 > 0) sales += labelNumber(side.nDMList2, 2, 0, "VQ_DIASALES");
      labels["VQ_DIASALES"] = sales;
    }
    if (side.nMinCtr > 0) setNumber(labels, "MINCTR", side.nMinCtr, 5, 2);
    if (side.nMinEdg > 0) setNumber(labels, "MINEDG", side.nMinEdg, 5, 2);
    if (!isEmptyText(side.cOPC))
      labels["OPC"] = side.cOPC;
    else if (side.nBasCurv > 0)
      setNumber(labels, "MBASE", side.nBasCurv, 5, 2);
  }

  // The side's individual values; a side without its record reads as empty.
  static const individual::Individual_Side kNoIndividual;
  const individual::Individual_Side& ind = side.oIndividSide ? *side.oIndividSide : kNoIndividual;

  if (side.lOrder) {
    const std::string indType = oOrder.oIndividual ? allTrim(oOrder.oIndividual->cType) : std::string();
    if (!indType.empty()) {
      labels["VQ_INDIVIDUAL"] = letter + ";" + indType + ";" + allTrim(ind.cString);
      if (ind.lPanto || ind.nPanto > 0) setNumber(labels, "PANTO", ind.nPanto, 3, 0);
      if (ind.lFaceForm || ind.nFaceForm > 0) {
        setNumber(labels, "VQ_FTILT", ind.nFaceForm, 3, 0);
        setNumber(labels, "ZTILT", ind.nFaceForm, 3, 0);
      }
      if (ind.nCVD > 0) setNumber(labels, "BVD", ind.nCVD, 10, 2);
      if (ind.nObjectDist > 0) {
        setNumber(labels, "NWD", ind.nObjectDist / 100, 10, 4);
        setNumber(labels, "NOD", ind.nObjectDist / 100, 10, 4);
      }
      if (ind.nFWD > 0) setNumber(labels, "FWD", ind.nFWD / 100, 10, 2);
      if (ind.nInset != 0 || ind.lInset) setNumber(labels, "ERNRIN", ind.nInset, 7, 2);
      if (!isEmptyText(ind.cInitial)) head["CLINIT"] = allTrim(ind.cInitial);
      if (ind.nProgLen > 0) {
        setNumber(labels, "CORRLEN", ind.nProgLen, 10, 0);
        setNumber(labels, "VQ_DSGHT", ind.nProgLen, 10, 0);
      }
      if (ind.nDegression > 0) setNumber(labels, "ADD2", ind.nDegression, 10, 2);
      if (!isEmptyText(ind.cDomEye)) head["CLDEYE"] = ind.cDomEye;
      if (!isEmptyText(ind.cCLAGE)) head["CLAGE"] = ind.cCLAGE;
    }

    // A face-form angle given in the remark ("FW:12"). What stands there is
    // read as a number: the label is numeric and never takes the remark's text.
    const std::string& remark = oOrder.cRemark;
    if (remark.find("FW:") != std::string::npos || remark.find("FA:") != std::string::npos) {
      setNumber(labels, "VQ_FTILT", ind.nFaceForm, 3, 0);
      const double given = leadingNumber(allTrim(remark.size() > 3 ? remark.substr(3, 5) : std::string()));
      if (labelValue(labels["VQ_FTILT"]) == 0 && given > 0) setNumber(labels, "VQ_FTILT", given, 3, 0);
    }

    // Fitting values; the frame shape's own replace them below.
    if (side.nPD > 0 || !std::isfinite(side.nPD)) {
      setNumber(labels, "IPD", side.nPD, 5, 2);
      setNumber(labels, "OCHT", side.nDH, 5, 2);
      setNumber(labels, "NPD", side.nPD, 5, 2);
      setNumber(labels, "SEGHT", side.nDH, 5, 2);
    }
    if (side.lDecentX || side.lDecentY) {
      setNumber(labels, "SBOCIN", sign * side.nDecentX, 6, 2);
      setNumber(labels, "SBOCUP", side.nDecentY, 6, 2);
    }

    if (const std::string sgocin = memoText(side.oMemoSpecial, "SGOCIN"); !isEmptyText(sgocin))
      labels["SGOCIN"] = sgocin;
    if (side.nAbsoTop > 0) setNumber(labels, "VQ_ABSMAX", side.nAbsoTop, 3, 0);
    if (side.nAbsoBottom > 0) setNumber(labels, "VQ_ABSMIN", side.nAbsoBottom, 3, 0);
    if (const std::string sbev = memoText(side.oMemoSpecial, "SBEV"); !isEmptyText(sbev))
      labels["SBEV"] = sbev;
  }

  // The frame shape belongs to the job, ordered side or not.
  if (oOrder.oForm && oOrder.oForm->lForm) setOrderShape(oOrder, cSide, oProduct);

  // Engraving, client texts, interface and envelope, in every call.
  if (!isEmptyText(side.cEngMask)) labels["ENGMASK"] = side.cEngMask;
  if (!isEmptyText(side.cInkMask)) labels["INKMASK"] = side.cInkMask;
  // A shorter list leaves the labels of its missing entries as they are.
  auto texts = [&](const platform::ArrayPtr& list, std::string_view flag, std::string_view prefix) {
    if (!list || list->empty()) return;
    labels[flag] = "YES";
    for (std::size_t i = 0; i < 6 && i < list->size(); ++i)
      if ((*list)[i].isText()) labels[std::string(prefix) + std::to_string(i + 1)] = (*list)[i].text();
  };
  texts(side.aEngText, "VQ_ENGFLAG", "VQ_ENGTEXT");
  texts(side.aCliText, "VQ_CLIFLAG", "VQ_CLITEXT");
  if (!isEmptyText(oOrder.cExtInterface)) labels["VQ_EXTINTERFACE"] = oOrder.cExtInterface;
  if (const std::string add = memoText(side.oMemoSpecial, "ENGADD"); !isEmptyText(add))
    labels["VQ_ENGADD"] = add;
  if (!isEmptyText(oOrder.cEnvlID)) {
    labels["VQ_ENVELOPE"] = oOrder.cEnvlID;
    labels["LENVID"] = oOrder.cEnvlID;
  } else {
    labels["VQ_ENVELOPE"] = "";
  }
  if (!isEmptyText(oOrder.cEnvlLayout)) *labels["VQ_ENVELOPE"] += "," + oOrder.cEnvlLayout;
  if (const std::string swing = memoText(side.oMemoSpecial, "_SWING"); !isEmptyText(swing))
    labels["VQ_SWING"] = swing;
}

}  // namespace orv::formats::vca
