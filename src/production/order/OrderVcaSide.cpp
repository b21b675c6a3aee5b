// One order side from its VCA record side: the ordered flag, bridge,
// refraction, PD and heights, sizes, component codes, drill holes, service
// list, process flags, pins, blank form and decentration; then the shape,
// individual and text steps of their own files.
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductInfo.h"
#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "formats/vca/VcaCentring.h"
#include "order/ComponentCodeWidth.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/RuntimeLog.h"
#include "production/order/OrderFromVca.h"
#include "production/order/OrderVcaSteps.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"

namespace orv::production {

using platform::Array;
using platform::Value;

namespace vcaorder {

namespace {

catalogue::LensProduct* productOf(const order::Order_Side& side) {
  return side.oFormSide ? dynamic_cast<catalogue::LensProduct*>(side.oFormSide->oProduct.get()) : nullptr;
}

std::string slotText(const order::Order_Side& side, std::size_t slot, std::size_t element) {
  if (!side.aCode || side.aCode->size() <= slot) return {};
  const Value& entry = (*side.aCode)[slot];
  if (!entry.isArray() || entry.array()->size() <= element) return {};
  const Value& v = (*entry.array())[element];
  return v.isText() ? v.text() : std::string();
}

// What an edition changes in the component steps; other editions none of it.
struct EditionRule {
  std::string_view edition;
  bool supplierIsEdition;  // the record's LMFR names the edition itself
  bool catalogueTypes;     // tint and coating types from the catalogue (CHECKVCA, SQL)
  bool glazingOption;      // VQ_OPTION gives the glass or nylor mounting
  bool additionRule;       // lens group 4: sphere from the near or far addition
};
constexpr EditionRule kEditionRules[] = {
    {"KWE", true, true, false, false},
    {"ZEQ", false, false, true, false},
    {"QEB", false, false, false, true},
    {"WUZ", false, false, false, true},
};

EditionRule editionRule(std::string_view edition) {
  for (const EditionRule& rule : kEditionRules)
    if (rule.edition == edition) return rule;
  return {edition, false, false, false, false};
}

// A copy that shares no array with the record.
Value deepCopy(const Value& v) {
  if (!v.isArray()) return v;
  Array out;
  out.reserve(v.array()->size());
  for (const Value& e : *v.array()) out.push_back(deepCopy(e));
  return Value(std::make_shared<Array>(std::move(out)));
}

}  // namespace

void writeEntry(SideRun& run, std::string_view text, std::string_view type,
                std::optional<std::size_t> longLength) {
  order::Order_Side& s = run.side;
  if (run.counter > order::Order_Side::kSlots) {
    platform::runtimeLog("VCA import of order " + platform::allTrim(run.order.cOrdNumb) + " side " + s.cRL +
                         ": no component slot left for " + platform::allTrim(text) + ", dropped");
    return;
  }
  if (!s.aCode) s.aCode = std::make_shared<Array>(order::Order_Side::kSlots);
  if (s.aCode->size() < static_cast<std::size_t>(order::Order_Side::kSlots))
    s.aCode->resize(order::Order_Side::kSlots);
  const std::string code = platform::allTrim(text);
  (*s.aCode)[static_cast<std::size_t>(run.counter - 1)] =
      Value::newArray({Value(platform::padR(code, 6)), Value(std::string(type)),
                       Value(longLength ? platform::padR(code, static_cast<int>(*longLength)) : code)});
  ++run.counter;
}

void sideRefraction(SideRun& run) {
  order::Order_Side& s = run.side;
  order::Order_Header& o = run.order;
  const Labels& h = run.head;
  const Labels& r = run.lab;
  // Ordered flag: the record's eye selector, both eyes when it has none.
  const std::string eyes = run.vca.cSide;
  s.lOrder = platform::isEmptyText(eyes) || eyes == "B" || eyes == s.cRL;
  // Bridge.
  for (const char* label : {"DBL", "BRGSIZ"})
    if (h.positive(label)) {
      s.nSW = h.val(label);
      if (o.oForm) o.oForm->nDbl = h.val(label);
      break;
    }
  // Refraction and prisms; a later label overwrites an earlier one.
  if (r.present("SPH"))
    s.nSphere = r.val("SPH");
  else
    s.lSphere = false;
  if (r.present("CYL")) s.nCylinder = r.val("CYL");
  if (r.present("AX")) s.cAxis = platform::padL(r.text("AX"), 3);
  if (r.present("ADD")) s.nAddition = r.val("ADD");
  // PRVM/PRVA is the resultant; it stands for the first prism only in a
  // record that carries neither prism of its own.
  if (!r.present("VQ_PRVM1") && !r.present("VQ_PRVM2")) {
    if (r.present("PRVM")) s.nPrism1 = r.val("PRVM");
    if (r.present("PRVA")) s.cBase1 = platform::padL(r.text("PRVA"), 3);
  }
  if (r.present("VQ_PRVM1")) s.nPrism1 = r.val("VQ_PRVM1");
  if (r.present("VQ_PRVA1")) s.cBase1 = platform::padL(r.text("VQ_PRVA1"), 3);
  if (r.present("VQ_PRVM2")) s.nPrism2 = r.val("VQ_PRVM2");
  if (r.present("VQ_PRVA2")) s.cBase2 = platform::padL(r.text("VQ_PRVA2"), 3);
  // Pupillary distance: the far value wins over the near one.
  if (r.positive("NPD")) {
    s.nPD = r.val("NPD");
    if (run.pdReference) s.oMemoSpecial->setString("PDREF", "NEAR");
  }
  if (r.positive("IPD")) {
    s.nPD = r.val("IPD");
    if (run.pdReference) s.oMemoSpecial->setString("PDREF", "FAR");
  }
  // Heights: the first positive label wins.
  auto* fs = s.oFormSide.get();
  if (r.positive("SEGHT")) {
    s.nDH = r.val("SEGHT");
    if (fs) {
      fs->nPD = s.nPD;
      fs->nHeight = s.nDH;
      fs->CalcSegDHT();
    }
  } else if (r.positive("OCHT")) {
    s.nDH = r.val("OCHT");
  } else if (r.positive("SEGDHT") && fs) {
    fs->nPD = s.nPD;
    fs->nSegDHT = r.val("SEGDHT");
    s.nDH = fs->CalcHeight(r.val("SEGDHT"));
  }
  // Size, thickness and base.
  if (r.present("CSIZ")) s.nCorr = r.val("CSIZ") / std::numbers::pi;
  if (r.present("BSIZ")) s.nCorr = r.val("BSIZ");
  if (r.present("CTHICK")) s.nMinCtr = r.val("CTHICK");
  if (r.present("MINCTR")) s.nMinCtr = r.val("MINCTR");
  if (r.present("THNP")) s.nMinEdg = r.val("THNP");
  if (r.present("MINEDG"))
    s.nMinEdg = r.val("MINEDG");
  else if (r.present("MINTHKCD"))
    s.nMinEdg = r.val("MINTHKCD");
  if (r.present("OPC"))
    s.cOPC = r.text("OPC");
  else if (r.present("MBASE"))
    s.nBasCurv = r.val("MBASE");

  sideCodes(run);

  // Drill holes: the reader's list, else the drill label's text.
  if (run.rec.aDrillHole && !run.rec.aDrillHole->empty()) {
    if (fs) fs->aDrillhole = deepCopy(Value(run.rec.aDrillHole)).array();
    const Value& first = (*run.rec.aDrillHole)[0];
    if (o.oForm && first.isArray() && first.array()->size() >= 7 && (*first.array())[6].isNumber())
      o.oForm->nDrMinThk = (*first.array())[6].number();
  } else {
    for (const char* label : {"DRILLE", "DRILL"}) {
      if (!r.present(label)) continue;
      if (fs)
        fs->aDrillhole = shape::geometry::drillListValue(
                             shape::geometry::DECODEDRILLHOLE(r.text(label), s.cRL, "VCA").list)
                             .array();
      if (o.oForm && h.present("VQ_DRHTHK")) o.oForm->nDrMinThk = h.val("VQ_DRHTHK");
      break;
    }
  }
  if (r.present("VQ_JOB")) s.cOrdnumbS = r.text("VQ_JOB");
}

void sideCodes(SideRun& run) {
  order::Order_Side& s = run.side;
  order::Order_Header& o = run.order;
  const Labels& r = run.lab;
  const std::optional<std::size_t> longCode = order::compCodeExWidth(s);
  const EditionRule rule = editionRule(run.edition);
  if (r.present("LMFR")) o.cSupplier = rule.supplierIsEdition ? run.edition : r.text("LMFR");
  if (r.present("LNAM")) writeEntry(run, r.text("LNAM"), "01", longCode);
  const bool catalogueTypes = rule.catalogueTypes &&
                              config::lensSettings().logical("PRODUCT", "CHECKVCA", true) &&
                              run.dataAccess == "SQL";
  auto optionType = [&](std::string_view label, std::string type) {
    if (!catalogueTypes || !run.cut.empty()) return type;
    Array info;
    catalogue::GETPRODUCTINFO(o.cSupplier, r.trimmed(label), "O", info, o.oConnection, &run.cut);
    if (info.size() >= 3 && info[2].isText() && !platform::isEmptyText(info[2].text())) type = info[2].text();
    return type;
  };
  if (r.present("TINT")) {
    writeEntry(run, r.text("TINT"), optionType("TINT", "02"), 10);
    if (r.present("XMIN")) s.nAbsoTop = 100 - r.val("XMIN");
    if (r.present("XMAX")) s.nAbsoBottom = 100 - r.val("XMAX");
  }
  if (r.present("ACOAT")) writeEntry(run, r.text("ACOAT"), optionType("ACOAT", "03"), 10);
  if (r.present("AR")) writeEntry(run, r.text("AR"), "03", 10);
  if (r.present("VQ_HARD")) writeEntry(run, r.text("VQ_HARD"), "04", 10);
  if (run.head.present("VQ_OPTION") && rule.glazingOption) {
    const std::string option = run.head.text("VQ_OPTION");
    if (option == run.glassCode)
      writeEntry(run, option, "66", 6);
    else if (option == run.nylorCode)
      writeEntry(run, option, "67", 6);
  }
  catalogue::LensProduct* product = productOf(s);
  // The lens's product names the point the record's centring labels belong
  // to (sideShape), looked up as the record's writer looks it up, on every
  // store. Only a lens is looked up as a lens: a tint or coating in the
  // first slot would bring a lens group of its own into the addition rule
  // below.
  if (product && slotText(s, 0, 1) == "01") formats::vca::readSideLens(*product, o, s);
  if (product && product->cGroup == "4" && rule.additionRule) {
    const char centering = product->cCentering.empty() ? ' ' : product->cCentering[0];
    if (r.present("ADD2") && !r.present("ADD")) {
      if (centering == 'p') s.nSphere = r.val("SPH") - r.val("ADD2");
      s.nAddition = r.val("ADD2");
    } else if (!r.present("ADD2") && r.present("ADD")) {
      if (centering == 'q') s.nSphere = r.val("SPH") + r.val("ADD");
      s.nAddition = r.val("ADD");
    }
  }
}

void sideServices(SideRun& run) {
  order::Order_Side& s = run.side;
  const Labels& r = run.lab;
  if (r.present("VQ_SERVICE")) {
    const std::vector<std::string> list = config::SPLITTEXT(r.text("VQ_SERVICE"), ";", true);
    if (run.serviceCodes) {
      for (std::size_t i = 1; i < list.size(); ++i)
        if (!platform::isEmptyText(list[i])) writeEntry(run, list[i], "??", 10);
    } else {
      if (list.size() >= 2 && !platform::isEmptyText(list[1])) {
        s.lCTO = true;
        writeEntry(run, list[1], "20", 10);
      }
      if (list.size() >= 3 && list[2] == "41") run.order.cRecType = "E";
    }
  }
  if (r.present("VQ_CTO")) s.lCTO = r.val("VQ_CTO") == 1;
}

void sideFlagsAndBlank(SideRun& run) {
  order::Order_Side& s = run.side;
  const Labels& h = run.head;
  const Labels& r = run.lab;
  auto flag = [&](const Labels& from, const char* label, std::size_t pos) {
    if (from.present(label)) setFlag(s.cControl, 30, pos, from.val(label) == 1 ? '1' : '0');
  };
  flag(h, "VQ_LENTICULAR", 7);
  flag(h, "VQ_SPORT", 11);
  flag(h, "VQ_SWIM", 12);
  if (r.present("VQ_CKBEV")) s.cCheckBevel = r.text("VQ_CKBEV");
  if (r.present("VQ_PINONOF")) s.cPinonof = r.text("VQ_PINONOF");
  if (r.present("VQ_FPINONF")) s.cFPinonf = r.text("VQ_FPINONF");
  if (r.present("PINB")) s.cPinb = r.text("PINB");
  if (r.present("FPINB")) s.cFPinb = r.text("FPINB");
  if (h.present("VQ_ETYP2")) s.cETyp2 = h.text("VQ_ETYP2");
  // Blank form and diameters; an absent CRIB reads as 0.
  if (r.positive("FLATA")) {
    s.cForm = "F";
    s.nDM1 = r.val("CRIB");
    s.nDM3 = r.val("FLATA");
  } else if (r.positive("ELLH")) {
    s.cForm = "O";
    s.nDM1 = r.val("CRIB");
    s.nDM3 = r.val("ELLH");
  } else if (r.present("CRIB")) {
    const std::string crib = r.text("CRIB");
    s.cForm = "R";
    s.nDM1 = r.val("CRIB");
    if (const auto slash = crib.find('/'); slash != std::string::npos)
      s.nDM2 = platform::leadingNumber(std::string_view(crib).substr(slash + 1));
  } else if (r.present("DIA")) {
    const std::string dia = r.text("DIA");
    s.cForm = "R";
    s.nDM1 = r.val("DIA");
    if (dia.size() > 3) s.nDM2 = platform::leadingNumber(std::string_view(dia).substr(3, 2));
  }
  if (s.cForm == "O" && s.nDM1 == s.nDM3) {
    s.cForm = "R";
    s.nDM3 = 0;
  }
  if (r.present("SBOCIN")) {
    s.nDecentX = s.cRL == "R" ? r.val("SBOCIN") : -r.val("SBOCIN");
    s.lDecentX = true;
  }
  if (r.present("SBOCUP")) {
    s.nDecentY = r.val("SBOCUP");
    s.lDecentY = true;
  }
  // Position 3 holds the opposite of PTOK.
  if (h.present("PTOK")) setFlag(s.cControl, 30, 3, h.text("PTOK") == "1" ? '0' : '1');
  if (r.present("VQ_SAFETY")) {
    s.cSafetyFlag = r.text("VQ_SAFETY");
    setFlag(s.cControl, 30, 8, r.text("VQ_SAFETY") == "0" ? '0' : '1');
  }
  if (r.present("VQ_CKFRNT")) setFlag(s.cControl, 30, 9, r.text("VQ_CKFRNT") == "1" ? '1' : '0');
}

}  // namespace vcaorder

bool setOrderSideFromVca(order::Order_Side& side, formats::vca::VCA_Header& vca, formats::vca::VCA_Side& rec,
                         bool serviceCodes) {
  const std::shared_ptr<order::Order_Header> owner = side.order();
  if (!owner) return true;
  if (!side.oMemoSpecial) side.oMemoSpecial = std::make_shared<config::Memofield>();
  vcaorder::SideRun run{
      side,
      *owner,
      vca,
      rec,
      vcaorder::Labels(vca.labels),
      vcaorder::Labels(rec.labels),
      serviceCodes,
      config::lensSettings().text("PRODUCT", "GLASANT", "GLS"),
      config::lensSettings().text("PRODUCT", "NYLOR", "NYL"),
      std::string(config::storageWord(config::storageFor(config::StoragePurpose::Installation))),
      config::edition().configuration(),
      config::lensSettings().logical("SHAPE", "GETCENTERINGFROMPD", false),
      config::lensSettings().logical("IMPORT", "VCA_FRNT", false),
      1,
      {}};
  vcaorder::sideRefraction(run);
  // A type the catalogue's index hid is not the record's own.
  if (!run.cut.empty()) {
    owner->cError = run.cut;
    platform::runtimeLog("VCA import: side " + side.cRL + " not read: " + run.cut);
    return false;
  }
  vcaorder::sideServices(run);
  vcaorder::sideFlagsAndBlank(run);
  vcaorder::sideShape(run);
  Code_Order2QH(side, false);
  vcaorder::sideIndividual(run);
  vcaorder::sideTexts(run);
  return true;
}

}  // namespace orv::production
