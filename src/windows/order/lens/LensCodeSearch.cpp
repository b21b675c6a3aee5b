// The lens-code quick search: a row above the right/left header where the
// user types the beginning of a lens code and picks the lens from a drop
// list; the choice is taken over as if made in the lens-type lists.
#include <QLabel>

#include "catalogue/CatalogueSearches.h"
#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSearchSLE.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"

namespace orv::windows::order {

namespace {

// Text numbers, turned into the installation's wording by ui::langText at the moment a caption or
// message is set.
constexpr int kCaption = 10305;
constexpr int kSearchedField = 12083;
constexpr int kNotFound = 8007;
constexpr int kRightEye = 7002;
constexpr int kLeftEye = 7003;

// A list stands on its empty first entry (an empty list counts as such).
bool emptyChoice(const ui::XG_DesignComboBox* list) { return !list || list->currentIndex() <= 0; }

// Selects the entry of the code; the catalogue's keys keep the blanks of
// their field. Without it the list goes back to its empty first entry.
void selectCode(ui::XG_DesignComboBox* list, const std::string& code) {
  // Both sides are trimmed for the comparison, so "AB12" finds the key "AB12   ". The first match
  // in list order wins.
  const std::string wanted = platform::allTrim(code);
  for (const platform::Value& k : list->aKey)
    if (!wanted.empty() && platform::allTrim(k.text()) == wanted) {
      // The list gets its own untrimmed key back, since that is the form its entries are stored
      // under.
      list->setKey(k);
      return;
    }
  // An empty code ends here as well, because the loop refuses to match it. A list without entries
  // has no index 0 to go to and is left alone.
  if (list->count() > 0) list->setCurrentIndex(0);
}

}  // namespace

// Repacks the catalogue's search as the page's own type: a statement and the values that belong to
// its placeholders. The two must stay together, because the values fit that statement alone.
Lens::CustomerSearch Lens::lensCodeSearch(const std::string& supplier, const std::string& value,
                                          bool checkActive, const std::string& serverType) {
  catalogue::CatalogueSearch s = catalogue::lensCodeSearch(supplier, value, checkActive, serverType);
  return {std::move(s.statement), std::move(s.values)};
}

// Builds the row in three steps: shift the controls that are in its way, create caption, right
// field and error text, then add the left field if the settings ask for it. Distances are relative
// to the positions already set, so a second call would shift everything again.
void Lens::createSearchCode() {
  const config::Settings ini = config::lensSettings();
  // 1 making room
  if (ini.logical("SEARCHLENSCODE", "SHIFTFIELD", true)) {
    const bool remarksStay = lens::searchRowLeavesRemarks(edition());
    // A negative dy moves a control down, as y grows upwards on this page: the refraction headings
    // stand at 486, above their fields at 462.
    const auto move = [this](std::initializer_list<const char*> names, int dy) {
      for (const char* name : names) lens::shift(ui::findControl(this, name), {0, dy});
    };
    move({"cGeometrie", "cForm", "cDurchmesser", "Strich9", "Strich2", "cEllipse1", "cCTOR", "cAndere1",
          "cEllipse2", "cCTOL", "cAndere2", "lEllipticR", "lCTOR", "lOtherR", "lEllipticL", "lCTOL",
          "lOtherL", "DiamGrR", "DiamGrL"},
         -20);
    move({"Strich10"}, -16);
    // The thickness and base curve block gives way by 16, or by 6 where the remarks row below
    // keeps its place and leaves less room.
    move({"cRanddicke1", "cMittendicke1", "cBasiskurve1", "cRanddicke2", "cMittendicke2", "cBasiskurve2",
          "EdgeThR", "MidThR", "CBBaseCurveR", "BaseCurR", "EdgeThL", "MidThL", "CBBaseCurveL", "BaseCurL"},
         remarksStay ? -6 : -16);
    if (remarksStay) {
      // The line is cut from 70 to 60 so that its upper end is the same in both cases: 80 - 6 + 60
      // = 134 here, 80 - 16 + 70 = 134 in the other branch.
      lens::sizeTo(ui::findControl(this, "Strich1"), {1, 60});
      move({"Strich1"}, -6);
    } else {
      move({"Strich1"}, -16);
      move({"Reference", "Remark", "cBemerkung", "cReferenz", "Strich11"}, -12);
      move({"RemarkInt", "cBemerkungInt", "cReduktionsprisma", "lReductionprism"}, -10);
    }
    if (lens::hasTintTypeTexts(config::edition(ini)))
      for (QWidget* c : {oStatXOK1, oStatXOK2, oStatXOK3, oStatXOK4, oStatXOK5, oStatXOK6})
        lens::shift(c, {0, -24});
    // One full row height of 24. The right/left header goes from 376 to 352 and ends at 376, which
    // frees the strip from 380 up to the line at 412 for the search row.
    move({"TintR",     "TintL",     "cFarbe",   "lUVR",      "lUVL",      "cUV1",        "cUV2",
          "AbsoTopR",  "AbsoBotR",  "AbsoTopL", "AbsoBotL",  "CoatR",     "CoatL",       "cEntspiegelung",
          "cClean1",   "cClean2",   "lCleanR",  "LensTypeR", "LensTypeL", "cGlastyp",    "lCleanL",
          "cUVClean",  "cLager1",   "cLager2",  "lStockR",   "lStockL",   "cAusgleich1", "cAusgleich2",
          "lBalanceR", "lBalanceL", "cRechts",  "cLinks",    "cHart1",    "cHart2",      "lHardR",
          "lHardL",    "lAddOn1R",  "lAddOn1L", "cAddOn1R",  "cAddOn1L",  "lAddOn2R",    "lAddOn2L",
          "cAddOn2R",  "cAddOn2L",  "lAddOn3R", "lAddOn3L",  "cAddOn3R",  "cAddOn3L"},
         -24);
    if (lAddOnMulti) {
      for (QWidget* c : {ui::findControl(this, "cSonder"), static_cast<QWidget*>(AddOnMultR),
                         static_cast<QWidget*>(AddOnMultL)})
        lens::shift(c, {0, -24});
      if (lAddOnMultiButton)
        for (QWidget* c : {PBaddOnMultR, PBaddOnMultL}) lens::shift(c, {0, -24});
    }
    if (lTintAbso)
      for (QWidget* c : {TintFiltR, TintFiltL}) lens::shift(c, {0, -24});
    if (lTintPerc)
      for (QWidget* c : {TintFiltR, TintFiltL, TintPercR, TintPercL}) lens::shift(c, {0, -24});
    QWidget* line = ui::findControl(this, "Strich3");
    // Set absolutely, unlike the shifts above: the line between the two eyes now runs from 264 to
    // 360 instead of from 280 to 400, so it stays out of the search row.
    lens::moveTo(line, {576, 264});
    lens::sizeTo(line, {1, 96});
  }

  // 2 the row
  auto* caption = new QLabel(this);
  caption->setObjectName("TextSearch");
  // The row is laid out without overlap: caption 280 to 400, right field 404 to 460, error text
  // 470 to 770, left field from 780.
  ui::place(caption, {280, 380}, {120, 22});
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  caption->setFont(ui::fontFromCompoundName("10.Arial Fett Kursiv"));
  ui::setCaption(caption, ui::langText(kCaption));
  caption->show();
  TextSearch = caption;

  const long background = ui::rgbColor(config::Settings(oShellPrivate).colour("COLOR", "BACKGROUND"));
  // The storage the installation uses (read once by the program).
  const bool dbf = !lSqlStorage;
  const std::string supplier = oOrderDlg ? oOrderDlg->supplierCode() : std::string();
  // Captures by reference are fine for this helper, as it runs only inside this function. The
  // fetch function it installs outlives the call and therefore copies what it needs.
  const auto makeField = [&](const char* name, ui::Pos pos, bool checkActive) {
    auto* field = new ui::XG_DesignSearchSLE(this, pos, {56, 22});
    field->setObjectName(name);
    field->nColBG = background;
    if (dbf) {
      field->cType = "DBF";
      field->cAlias = "LENSTYPE";
      field->cPreFix = supplier;
      field->aIndField = {"SUPPCODE", "LENSCODE"};
      field->aField = {"LENSCODE", "DESCR"};
      field->cFieldSel = "LENSCODE";
    } else {
      // The supplier and the typed text go to the server as bound values,
      // the text escaped so that "%" and "_" match only themselves.
      field->cStmt = lensCodeSearch(supplier, "?", checkActive, "").statement;
      // The field's own fetch has to be copied before it is replaced below; the new function
      // changes the statement and values and then passes them on to it.
      auto plain = field->fetch;
      // The window's supplier as it stands when the user types.
      field->fetch = [this, plain, checkActive](const ui::XG_DesignSearchSLE::Bound& b, long maxRows) {
        // The first bound value is taken as the typed text, and a request without values searches
        // for the empty text.
        const std::string value = b.values.empty() ? std::string() : b.values.front().text();
        const std::string current = oOrderDlg ? oOrderDlg->supplierCode() : std::string();
        // Statement and values are built anew for each request, so a supplier changed after the
        // row was created takes effect at the next search.
        const catalogue::CatalogueSearch s = catalogue::lensCodeSearch(current, value, checkActive);
        ui::XG_DesignSearchSLE::Bound bound{s.statement, {}};
        for (const std::string& v : s.values) bound.values.emplace_back(v);
        return plain ? plain(bound, maxRows) : data::RecordRows{};
      };
      field->cField = ui::langText(kSearchedField);
    }
    field->nMaxItem = 12;
    field->nBoxWidth = 300;
    field->aTabStop = {40};
    field->lMessage = false;
    field->show();
    return field;
  };
  // Both fields offer active rows only, so the left one cannot order a lens
  // that the right one hides.
  const bool checkActive = ini.logical("PRODUCT", "CHECKACTIVE", true);
  auto* right = makeField("LensSearch", {404, 380}, checkActive);
  LensSearch = right;

  auto* error = new QLabel(this);
  error->setObjectName("ErrorSearch");
  ui::place(error, {470, 380}, {300, 22});
  error->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  error->setFont(ui::fontFromCompoundName("9.Arial Fett"));
  ui::setForeground(error, ui::clr::DarkRed);
  error->show();
  ErrorSearch = error;

  // A choice in the right field is taken over for both eyes if both are ordered; see fillLensCode.
  ui::onHelpRequest(right, [this] { fillLensCode("R"); });
  lLensSearch = true;

  // 3 the left field
  if (ini.logical("SEARCHLENSCODE", "SEARCHLEFT", false)) {
    auto* left = makeField("LensSearchL", {780, 380}, checkActive);
    LensSearchL = left;
    ui::onHelpRequest(left, [this] { fillLensCode("L"); });
    // This flag makes fillLensCode read the left field for side "L". Without it the left lens
    // follows the right field.
    lLensSearchL = true;
  }
}

// Takes the chosen code over into the lens lists and then reports sides left without a lens. With
// both eyes ordered, "R" sets both lenses from the right field, while "L" with a left field
// changes the left lens alone. An empty side counts as "R".
void Lens::fillLensCode(const std::string& cSide) {
  const std::string side = cSide.empty() ? "R" : cSide;
  const std::string supplier = oOrderDlg ? oOrderDlg->supplierCode() : std::string();
  const auto chosen = [](ui::XG_DesignSearchSLE* field) {
    return field ? platform::allTrim(field->cSelected.text()) : std::string();
  };
  // A read cut short says so once: the other side is not read then, and
  // the code is not called missing.
  bool cut = false;
  // Handles one eye: read the product, set up categories and lens info, select the code's entry,
  // then let setLensType act on that selection. An empty code or a missing product changes
  // nothing.
  const auto takeOver = [&](bool rightSide, const std::string& code, bool second, bool copy) {
    catalogue::LensProduct* p = product(rightSide ? "R" : "L");
    if (cut || !p || code.empty()) return;
    // A failed read leaves this eye's lists as they were. Only a failure that saysListCut reports
    // as cut keeps the other eye from being read.
    if (!p->read_Product(supplier, code, "A", cCustList, lTintPerc)) {
      cut = saysListCut("lens read", p->cReadError);
      return;
    }
    ui::XG_DesignComboBox* list = rightSide ? LensTypeR : LensTypeL;
    const std::string s = rightSide ? "R" : "L";
    setCategories(p, second, s);
    fillLensInfo(s, false);
    selectCode(list, code);
    setLensType(list, s, true, copy, false);
  };
  if (lRight->getData() && side == "R") takeOver(true, chosen(LensSearch), false, false);
  if (lLeft->getData()) {
    if (lLensSearchL && side == "L")
      takeOver(false, chosen(LensSearchL), true, true);
    else
      takeOver(false, chosen(LensSearch), false, true);
  }
  if (!ErrorSearch) return;
  // The old message is cleared too, so no "not found" from an earlier search stays beside the
  // report of the cut list.
  if (cut) {
    ui::setCaption(ErrorSearch, "");
    return;
  }
  // The message depends on what the lists show now, and eyes that are not ordered are ignored. Two
  // empty lists give the bare text; one gives it with the name of its eye in front.
  const bool right = lRight->getData(), left = lLeft->getData();
  std::string message;
  if (right && left && emptyChoice(LensTypeR) && emptyChoice(LensTypeL))
    message = ui::langText(kNotFound);
  else if (right && emptyChoice(LensTypeR))
    message = ui::langText(kRightEye) + ": " + ui::langText(kNotFound);
  else if (left && emptyChoice(LensTypeL))
    message = ui::langText(kLeftEye) + ": " + ui::langText(kNotFound);
  // With a lens in the list of each ordered eye the message is empty, which removes an earlier
  // one.
  ui::setCaption(ErrorSearch, message);
}

}  // namespace orv::windows::order
