// Filling the shown lists: from the catalogue in memory with the page's
// filters, or one page of the SQL statement in paging mode.
#include <algorithm>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "data/dbf/DBF_Table.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/FrameCatalogue.h"
#include "shape/records/FrameListSql.h"
#include "tables/DbfTables.h"
#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace {

namespace records = orv::shape::records;

// Width of whichever of columns 4 and 5 is in use; the other is set to 0 and so disappears.
constexpr int kSwitchWidth = 118;

// A box that was not made counts as not ticked, so the filters need no null checks of their own.
bool ticked(const ui::XG_DesignRadioBox* box) { return box && box->getData(); }

// Counts from 1, so n must not be 0. A key that is no array, or is too short, gives an empty text.
std::string keyText(const platform::Value& key, std::size_t n) {
  return key.isArray() && key.array()->size() >= n ? key.array()->at(n - 1).text() : std::string();
}

ui::XG_DesignButton* barButton(const char* name) { return ui::publicControl<ui::XG_DesignButton>(name); }

// Writes to the button's own text label where it has one, otherwise to the button. A button that
// is not found is passed over.
void setButtonText(const char* name, const std::string& text) {
  if (ui::XG_DesignButton* b = barButton(name)) ui::setCaption(b->oText ? b->oText : b, text);
}

// The model is the second cell of a row; a shorter row gives an empty text.
std::string modelOf(const ui::browse::Row& row) { return row.size() > 1 ? row[1].text() : std::string(); }

std::string trimmedNumber(double n) { return platform::allTrim(platform::numberToText(n, 6, 0)); }

}  // namespace

// Leaves one blank row, so the browser has a row to stand on and clamping to the list's size stays
// valid. The key, material and supplier lists are empty then and no longer parallel to aFrameB;
// check lEmpty before indexing them.
void Frame::showNoRow() {
  aFrameB = {ui::browse::Row(6, platform::Value(std::string()))};
  aRecNoB = {0};
  aKeyB.clear();
  aMatB.clear();
  aSuppB.clear();
  lEmpty = true;
}

// Rebuilds the shown lists from the full catalogue lists, which stay untouched. With mark false
// the lists are filled but not handed to the browser.
void Frame::fillBrowser(bool mark) {
  const std::string supplierKey = CBSupplier ? CBSupplier->getKey().text() : std::string();
  const std::string materialKey = CBMaterial ? CBMaterial->getKey().text() : std::string();
  // Returns before anything is cleared, so the former list stays until the frame data is loaded.
  if (oOrderDlg && !oOrderDlg->frameDataLoaded()) return;
  // While replacement lenses are chosen, the cursor should stay on the same model across the
  // refill. The model has to be read here, before aFrameB is cleared; nPointer counts from 1.
  const bool keepModel = editionWith().ordersReplacementLenses() && lFrame && ticked(lReplace);
  std::string model;
  bool remembered = false;
  if (keepModel && oBrow && oBrow->nPointer >= 1 &&
      static_cast<std::size_t>(oBrow->nPointer) <= aFrameB.size()) {
    const std::string current = modelOf(aFrameB[static_cast<std::size_t>(oBrow->nPointer) - 1]);
    remembered = std::any_of(aFrame.begin(), aFrame.end(),
                             [&](const ui::browse::Row& row) { return modelOf(row) == current; });
    model = current;
  }
  aFrameB.clear();
  aMatB.clear();
  aRecNoB.clear();
  aKeyB.clear();
  aSuppB.clear();

  std::string group, usage;
  if (lFrameFilter) {
    // Ticked boxes are joined into one text that is later searched for the frame's trimmed type.
    // Male and child give "MA CH ", where "CH" is found and "FE" is not. The blank after each code
    // keeps letters of neighbouring codes from forming a false match.
    const std::pair<ui::XG_DesignRadioBox*, const char*> groups[] = {
        {lMale, "MA "}, {lFemale, "FE "}, {lChild, "CH "}};
    const std::pair<ui::XG_DesignRadioBox*, const char*> usages[] = {
        {lRefraction, "RX "}, {lSun, "SU "}, {lSport, "SP "}, {lOffice, "OF "}, {lReader, "RD "}};
    for (const auto& [box, code] : groups)
      if (ticked(box)) group += code;
    for (const auto& [box, code] : usages)
      if (ticked(box)) usage += code;
  }
  const bool panel = hasSelectionPanel(progType);
  if (panel) {
    // Replaces whatever the group boxes gave. It takes effect only when lFrameFilter is on, since
    // the type test in the loop depends on that.
    group = ticked(lComplet) ? "S" : "R";
    // True just when the ticked box no longer agrees with cSelType, so the column widths are
    // touched on a change of choice and not on each refill.
    if ((cSelType == "C" && editionWith().ordersReplacementLenses() && ticked(lReplace)) ||
        (cSelType == "R" && ticked(lComplet))) {
      if (oBrow) {
        oBrow->setColumnWidth(4, ticked(lComplet) ? kSwitchWidth : 0);
        oBrow->setColumnWidth(5, ticked(lComplet) ? 0 : kSwitchWidth);
      }
      cSelType = ticked(lComplet) ? "C" : "R";
    }
    if (editionWith().ordersReplacementLenses())
      if (ui::XG_DesignButton* shapeOnly = barButton("oB_Frame04")) {
        if (ticked(lReplace))
          shapeOnly->disable();
        else
          shapeOnly->enable();
      }
  }

  // The lens and frame combinations of the right lens.
  data::DBF_Table* package = nullptr;
  // Stays empty when no lens restricts the list; its being filled is what switches the combination
  // test on.
  std::string combination;
  if (lFilter && oOrderDlg) {
    const std::shared_ptr<catalogue::LensProduct>& right = oOrderDlg->lensProduct(true);
    if (right && !right->cLensCode.empty()) {
      package = tables::dbfTable("PACKAGE");
      if (package && !package->aStruc) package = nullptr;
      // Builds the fixed front of the index key: supplier in 3, "F ", lens code in 6, four blanks,
      // supplier in 3. Supplier "AB" with lens "L12" gives 18 characters, and the loop appends the
      // second part of the frame's key. The widths must match the index, or no frame is found.
      const std::string supplier = platform::padR(oOrderDlg->orderSupplier(), 3);
      combination = supplier + "F " + platform::padR(right->cLensCode, 6) + "    " + supplier;
      if (!package)
        ui::logLine("Frame page: the combination table PACKAGE is not open; no frame fits the lens");
    }
  }
  // Depends on the lens, not on the table: if PACKAGE is not open the test stays on, each frame
  // fails it, and the list ends as the single blank row.
  const bool combinationsOn = !combination.empty();

  // A combination the index could not answer is no frame that does not fit.
  std::string cutShort;
  for (std::size_t p = 0; p < aFrame.size(); ++p) {
    // The catalogue lists are parallel by position. An entry missing from the supplier or material
    // list fails a set filter; with no filter set it is simply taken as blank.
    if (!supplierKey.empty() && (p >= aSupp.size() || aSupp[p] != supplierKey)) continue;
    if (!materialKey.empty() && (p >= aMat.size() || aMat[p] != materialKey)) continue;
    const platform::Value key = p < aKey.size() ? aKey[p] : platform::Value();
    if (combinationsOn &&
        !(package && package->seek(data::RecordValue(combination + keyText(key, 2)), data::DbfOrder(1)))) {
      // A failed index read stops the whole filling. Going on would give a list that looks
      // complete but lacks frames.
      if (package && !package->cWalkError.empty()) {
        cutShort = package->cWalkError;
        break;
      }
      continue;
    }
    if (lFrameFilter) {
      // A frame without a type (blank) is in every group and usage.
      const std::string type1 = platform::allTrim(keyText(key, 3)),
                        type2 = platform::allTrim(keyText(key, 4));
      // The two tests look in opposite directions. With the panel, the frame's type must contain
      // the one letter S or R, so a type "SR" passes for both; without it, the frame's type must
      // be among the ticked codes.
      if (panel ? type1.find(group) == std::string::npos : group.find(type1) == std::string::npos) continue;
      if (usage.find(type2) == std::string::npos) continue;
    }
    // The five lists grow together, one entry for each frame kept, so that a row number in the
    // browser fits them all.
    aFrameB.push_back(aFrame[p]);
    aMatB.push_back(p < aMat.size() ? aMat[p] : std::string());
    aRecNoB.push_back(p < aRecNo.size() ? aRecNo[p] : 0);
    aKeyB.push_back(key);
    aSuppB.push_back(p < aSupp.size() ? aSupp[p] : std::string());
  }
  // Rows gathered before the read error are dropped again, and the user sees the message instead
  // of a partial list.
  if (!cutShort.empty()) {
    showNoRow();
    platform::showMessage(cutShort);
  } else if (aFrameB.empty()) {
    showNoRow();
  } else {
    lEmpty = false;
  }

  if (config::lensSettings().logical("PRODUCT", "CHECKFRAMECOMBI", false) && lFilter) {
    ui::setCaption(InfoText, config::text(10195));
    setButtonText("oB_Frame02", config::text(6044));
  } else {
    ui::setCaption(InfoText, "");
    setButtonText("oB_Frame02", config::text(6043));
  }
  ui::setCaption(ModelNumber, "");
  if (!mark || !oBrow) return;

  // Starts at the first row. A remembered model is looked up in the new list, and if the filters
  // removed it the old row number is kept, then limited to the new length.
  int row = 1;
  if (remembered && !lEmpty) {
    const auto at = std::find_if(aFrameB.begin(), aFrameB.end(),
                                 [&](const ui::browse::Row& r) { return modelOf(r) == model; });
    row = at != aFrameB.end() ? static_cast<int>(at - aFrameB.begin()) + 1 : oBrow->nPointer;
  }
  // The current row stays a row of the new list.
  row = std::clamp(row, 1, static_cast<int>(aFrameB.size()));
  // The browser gets its data before the cursor is set, as the row is one of the new list; setData
  // comes last, when the cursor already stands on it.
  oBrow->aData = aFrameB;
  oBrow->refreshAll();
  oBrow->setCursor(row, std::max(1, oBrow->colPos()));
  setData();
}

// The paging counterpart of fillBrowser: the database does the filtering and one page of rows
// comes back. An empty action means INIT.
void Frame::fillBrowserNew(const std::string& actionIn, const std::string& mode) {
  const std::string action = actionIn.empty() ? "INIT" : actionIn;
  // The statement is built for INIT alone. Other actions reuse it, so a changed filter shows only
  // after another INIT.
  if (action == "INIT") createStatement(mode);
  if (!oSelect) return;
  // SORT and ALL start again from the beginning, because the position in the former result means
  // nothing once the order or extent changes. They keep cStmt and pass on the present cStmtSort.
  const bool restart = action == "INIT" || action == "SORT" || action == "ALL";
  records::FrameCatalogue page = oSelect->page(cStmt + cStmtSort, aStmtParams, restart ? "INIT" : action,
                                               nRowPage, editionWith().framesByItem(), aSupplier);
  // An error is only logged here; whatever rows came back are still taken, and none at all gives
  // the blank row.
  if (oSelect->nError > 0)
    ui::logLine("Frame page: the frame list could not be read: " + std::to_string(oSelect->nError) + " " +
                oSelect->cErrorText);

  // Both sets stay index-parallel: only the shown lists are written.
  aFrameB = std::move(page.rows);
  aRecNoB = std::move(page.recNo);
  aKeyB = std::move(page.keys);
  aMatB = std::move(page.mat);
  aSuppB = std::move(page.supp);
  if (aFrameB.empty())
    showNoRow();
  else
    lEmpty = false;

  // The placeholder row must not be counted, hence lEmpty and not the size of the list.
  const long shown = lEmpty ? 0 : static_cast<long>(aFrameB.size());
  // With 50 rows a page, page 3 has 100 rows before it; if it holds 20 rows the caption reads "101
  // - 120" and then the total. A page number of 0 is treated like the first page.
  const long before = std::max(0L, oSelect->nNaviCurrPage - 1) * nRowPage;
  const long first = shown ? before + 1 : 0;
  ui::setCaption(Count, config::text(7322) + " " + trimmedNumber(first) + " - " +
                            trimmedNumber(before + shown) + " / " + trimmedNumber(oSelect->nNaviRowCount));
  // Without a browser the lists and the count are still up to date.
  if (!oBrow) return;
  oBrow->aData = aFrameB;
  oBrow->refreshAll();
  oBrow->setCursor(1, std::max(1, oBrow->colPos()));
  setData();
}

}  // namespace orv::windows::shape
