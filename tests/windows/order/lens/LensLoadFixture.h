#pragma once
// The lens page over a DBF product catalogue of a few lenses (supplier
// "LUM"), the order window holding the order to load. Lists that the
// page's later items fill (lens types, diameters, tints, coatings) are
// filled here.
#include <memory>
#include <string>
#include <vector>

#include "LensRefreshFixture.h"
#include "LensSaveFixture.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/Order_Info.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "windows/order/lens/LensFields.h"

namespace orv::windows::order::test {

inline constexpr const char* kCatalogueTables =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

inline std::string catalogueIni(const std::string& edition, const std::string& check,
                                const std::string& extra = "") {
  return installIni(edition, check, "DBASE",
                    extra + "\r\n[PATH]\r\nPRODUCT=PRODUCT\\\r\n[CONFIGURATION]\r\nSTOCK=NO\r\n");
}

// The lists a loaded order selects in; the page's own fill comes later.
inline void fillLists(Lens& p) {
  using platform::Value;
  const auto fill = [](ui::XG_DesignComboBox* c, std::vector<std::string> keys) {
    platform::Array rows;
    for (const std::string& k : keys) rows.push_back(Value::newArray({Value(k), Value("entry " + k)}));
    c->FillArray(Value::newArray(std::move(rows)), true);
  };
  for (auto* c : {p.LensTypeR, p.LensTypeL}) fill(c, {"LENS01", "LENS02"});
  for (auto* c : {p.DiamR, p.DiamL}) fill(c, {"70    ", "6570  ", "65    "});
  for (auto* c : {p.TintR, p.TintL}) fill(c, {"T1", "T22"});
  for (auto* c : {p.CoatR, p.CoatL}) fill(c, {"C1", "HC"});
}

struct LoadPage : SavePage {
  explicit LoadPage(const std::string& lensIni = catalogueIni("", ""), const std::string& userIni = "",
                    const std::string& indIni = "")
      : SavePage(lensIni, userIni, indIni) {
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    tables::OPEN_DBF_TABLE(kCatalogueTables, *pub().oLensIni);
    for (const char* code : {"LENS01", "LENS02"}) {
      addLens(code);
      for (const char* diam : {"70", "6570", "65"}) addRange(code, diam);
      addRange(code, "65", "E");
    }
    addLens("PROG01", "3");
    addRange("PROG01", "70", "", "50");
    for (const char* code : {"T1", "T22"}) addOption(code, "TINT");
    addOption("C1", "COAT");
    addOption("HC", "COAT", "HARD");  // a coating that includes the hard coat
    // The lens lists of the page come from the window's lens selection.
    window().oInfo->init();
    window().cSupp = window().oInfo->cSupplier = "LUM";
  }
  ~LoadPage() {
    tables::CLOSE_DBF_TABLE(kCatalogueTables);
    platform::dbf::workAreas().closeAll();
  }
  void addLens(const std::string& code, const std::string& group = "0") {
    data::DBF_Table& t = *tables::dbfTable("LENSTYPE");
    data::RecordPtr r = t.Record();
    r->set("SUPPCODE", "LUM");
    r->set("LENSCODE", code);
    r->set("DESCR", "Lens " + code);
    r->set("LGROUP", group);
    r->set("MATERIAL", "2");
    r->set("TYPE", "1");
    t.insert(r);
  }
  // A diameter range ("70", "6570" for 65/70; "E": an elliptic one, 65 gives
  // 65/55) of any sphere and cylinder, from the addition in 1/100 dioptres.
  static void addRange(const std::string& code, const std::string& diam, const std::string& elliptic = "",
                       const std::string& addFrom = "0") {
    data::DBF_Table& t = *tables::dbfTable("LENSRANGE");
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{{"SUPPCODE", "LUM"},
                                                                                      {"LENSCODE", code},
                                                                                      {"DIAM", diam},
                                                                                      {"POWERFR", "-2000"},
                                                                                      {"POWERTO", "2000"},
                                                                                      {"CYLFR", "0"},
                                                                                      {"CYLTO", "600"},
                                                                                      {"CYLPFR", "0"},
                                                                                      {"CYLPTO", "100"},
                                                                                      {"ADDFR", addFrom},
                                                                                      {"ADDTO", "400"},
                                                                                      {"ADDGRAD", "0"},
                                                                                      {"PRSTO", "500"},
                                                                                      {"STOCK", "0"},
                                                                                      {"ONLINE", "1"},
                                                                                      {"ELLIPTIC", elliptic}})
      r->set(name, value);
    t.insert(r);
  }
  // An option of plastic lenses of the kind ("TINT", "COAT", "HARD", "UV"),
  // a coating perhaps including a second kind.
  static void addOption(const std::string& code, const std::string& kind, const std::string& also = "") {
    data::DBF_Table& t = *tables::dbfTable("OPTION");
    data::RecordPtr r = t.Record();
    r->set("SUPPCODE", "LUM");
    r->set("OPTCODE", code);
    r->set("DESCR", "Option " + code);
    r->set("PLASTIC", "1");
    for (const char* flag : {"TINT", "COAT", "HARD", "CLEAN", "UV"})
      r->set(flag, flag == kind || flag == also ? "1" : "0");
    t.insert(r);
  }
  // The lists as above, and a configurable panel choosing the catalogue's
  // group and material, so that the page's own refresh lists its lenses.
  void fillLists() {
    test::fillLists(page());
    auto* panel = new FilterStandIn(&page());
    panel->main = {"03", "", "2", "", "", ""};
    panel->rangeOn = true;
    page().oSelection = panel;
    page().cSelection = "VAR";
  }
  // An order of supplier LUM into the window, as its load leaves it.
  std::shared_ptr<orv::order::Order_Header> order() {
    auto o = orv::order::Order_Header::create();
    o->clear();
    o->cSupplier = "LUM";
    window().oOrder = o;
    return o;
  }
  static void lens(orv::order::Order_Side& s, const std::string& code) {
    s.lOrder = true;
    (*s.aCode)[0] =
        platform::Value::newArray({platform::Value(code), platform::Value("01"), platform::Value(code)});
  }
  static void component(orv::order::Order_Side& s, const std::string& code, const std::string& type) {
    s.appendComponentRow(
        platform::Value::newArray({platform::Value(code), platform::Value(type), platform::Value(code)}));
  }
  std::string key(const std::string& combo) {
    auto* c = control<ui::XG_DesignComboBox>(combo);
    return c ? lens::keyText(c->getKey()) : "<none>";
  }
  bool isTicked(const std::string& name) {
    if (auto* b = ui::findControl<ui::XG_DesignCheckBox>(&page(), name)) return b->getData();
    auto* r = control<ui::XG_DesignRadioButton>(name);
    return r && r->getData();
  }
};

// The members the save writes, as text.
inline std::vector<std::string> saved(const orv::order::Order_Header& o) {
  std::vector<std::string> out = {"ref=" + o.cReference, "remark=" + o.cRemark, "control=" + o.cControl,
                                  "ordnumb=" + o.cOrdNumbH};
  for (const auto& s : {o.oSideR, o.oSideL}) {
    const std::string p = s->cRL + ".";
    const auto n = [](double v) { return platform::numberForMessage(v); };
    out.insert(
        out.end(),
        {p + "order=" + (s->lOrder ? "1" : "0"), p + "sph=" + n(s->nSphere), p + "cyl=" + n(s->nCylinder),
         p + "axis=" + s->cAxis, p + "add=" + n(s->nAddition),
         p + "prism1=" + n(s->nPrism1) + "/" + s->cBase1, p + "prism2=" + n(s->nPrism2) + "/" + s->cBase2,
         p + "edge=" + n(s->nMinEdg), p + "ctr=" + n(s->nMinCtr), p + "bc=" + n(s->nBasCurv) + "/" + s->cOPC,
         p + "form=" + s->cForm, p + "dm=" + n(s->nDM1) + "/" + n(s->nDM2) + "/" + n(s->nDM3),
         p + "pd=" + n(s->nPD) + "/" + n(s->nDH),
         p + "dec=" + n(s->nDecentX) + "/" + n(s->nDecentY) + (s->lDecentX ? "x" : "") +
             (s->lDecentY ? "y" : ""),
         p + "control=" + s->cControl,
         p + "abso=" + n(s->nAbsoTop) + "/" + n(s->nAbsoBottom) + s->cAbsoEdge});
    // Codes without the blanks a fixed-width store pads them with.
    for (size_t i = 0; s->aCode && i < s->aCode->size(); ++i) {
      const platform::Value& e = (*s->aCode)[i];
      if (!e.isArray()) continue;
      std::string line;
      for (const platform::Value& part : *e.array())
        line += (line.empty() ? "" : "|") + platform::trimRight(part.text());
      out.push_back(p + "code=" + line);
    }
  }
  return out;
}

// An order as the save writes it: both sides ordered, the side control
// strings with their balance flag.
inline void baseOrder(orv::order::Order_Header& o) {
  o.cReference = "Ref";
  o.cRemark = platform::padR("remark", 50);
  o.cControl = "";
  for (const auto& s : {o.oSideR, o.oSideL}) {
    LoadPage::lens(*s, s->cRL == "R" ? "LENS01" : "LENS02");
    s->cMat_Ext = "2";
    s->cGroup_Ext = "0";
    s->cStock = "R";
    s->cForm = "R";
    s->nSphere = -1.25;
    s->cAxis = "";
    s->cBase1 = s->cBase2 = "";  // an empty base field saves an empty base
    s->nDM1 = 70;
    s->cControl = "0" + std::string(29, ' ');
  }
}

}  // namespace orv::windows::order::test
