// The page's open and locked states, the drawing of the marked frame, the
// taking of a frame (or only its shape) into the order and its removal, and
// the frame moving between the page and a stored order.
#include "catalogue/LensProduct.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "data/RecordObject.h"
#include "order/Order_Header.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/FrameCls.h"
#include "shape/records/FrameLists.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Frame.h"
#include "windows/shape/FrameShapes.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace {

using platform::Value;

// Looks the button up by its public name on every call, so nothing is cached; when no such control
// is found, the call does nothing.
void button(const char* name, bool on) {
  if (auto* b = ui::publicControl<ui::XG_DesignButton>(name)) on ? b->enable() : b->disable();
}

// A null box is skipped, so callers can pass lComplet and lReplace without testing whether the
// page has them.
void choice(ui::XG_DesignRadioBox* box, bool on) {
  if (box) on ? box->enable() : box->disable();
}

// Guards oB_Form02 in both enable() and deleteFrame(): without a tracer entry in the user settings
// neither of them switches that button on.
bool tracerConfigured() { return !config::userSettings().text("TRACER", "TRACER").empty(); }

// A sport frame needs a sport (ZOR) lens under these lens page checks
// (PRODUCT CHECK) and these editions (CONFIGURATION TYPE).
constexpr std::string_view kSportLensChecks[] = {"JQX", "WUB", "KWE"};
constexpr std::string_view kSportLensEditions[] = {"JQX"};
// One match in either list is enough. The product check comes from the edition passed in, so the
// caller has to build it with the lens page's check.
bool sportFrameNeedsSportLens(const config::Edition& e) {
  return config::editionIn(kSportLensChecks, e.productCheck()) ||
         config::editionIn(kSportLensEditions, e.configuration());
}
// Lens page checks under which a loaded order shows the picture only with
// its frame.
constexpr std::string_view kPictureOnlyWithFrame[] = {"KWE"};

// Row and column both count from 1, as the browser's nPointer does. A row or column out of range,
// a row that is no array and a value that is no text all give an empty string, so callers can pass
// an unchecked pointer: row 0 of a filled list yields "".
std::string textAt(const platform::Array& rows, int row, std::size_t column) {
  if (row < 1 || static_cast<std::size_t>(row) > rows.size()) return {};
  const Value& r = rows[static_cast<std::size_t>(row) - 1];
  if (!r.isArray() || !r.array() || column < 1 || column > r.array()->size()) return {};
  const Value& v = (*r.array())[column - 1];
  return v.isText() ? v.text() : std::string();
}

}  // namespace

// ---- enabling ----------------------------------------------------------------

Frame& Frame::enable() {
  // Editions that keep the choice open skip the whole method, here and in disable(), so lEnabled
  // and the buttons stay unchanged as well. Code that needs a button switched in those editions
  // has to do it itself, as takeFrame() and deleteFrame() do.
  if (editionWith().keepsFrameChoiceOpen()) return *this;
  if (oBrow) oBrow->enable();
  CBSupplier->enable();
  CBMaterial->enable();
  ModelNumber->enable();
  for (ui::XG_DesignRadioBox* box : {lRefraction, lSport, lSun, lOffice, lReader, lMale, lFemale, lChild})
    box->enable();
  FormBrow->setEnabled(true);
  // The tiles are wired only while the frame has alternate shapes. The code blocks get the tile's
  // position counted from 1, so the first tile passes 1.
  if (!aAddForm.empty())
    for (std::size_t i = 0; i < aFramStat.size(); ++i) {
      aFramStat[i]->enable();
      aFramStat[i]->setCodeBlock("lbClick", createCodeBlock("INFO", static_cast<int>(i) + 1));
      aFramStat[i]->setCodeBlock("lbDblClick", createCodeBlock("LOAD", static_cast<int>(i) + 1));
    }
  lEnabled = true;
  lLoadAdd = false;
  if (tracerConfigured()) button("oB_Form02", true);
  button("oB_Form03", true);
  button("oB_Frame03", true);
  // Stays off while replacement is chosen in an edition that orders replacement lenses;
  // deleteFrame() applies the same condition.
  button("oB_Frame04", !(editionWith().ordersReplacementLenses() && replacementChosen()));
  // Runs opposite to the other buttons: off while a frame can be chosen, on once disable() has
  // locked the choice.
  button("oB_Frame05", false);
  return *this;
}

Frame& Frame::disable() {
  if (editionWith().keepsFrameChoiceOpen()) return *this;
  if (oBrow) oBrow->disable();
  CBSupplier->disable();
  CBMaterial->disable();
  ModelNumber->disable();
  for (ui::XG_DesignRadioBox* box : {lRefraction, lSport, lSun, lOffice, lReader, lMale, lFemale, lChild})
    box->disable();
  if (!aAddForm.empty())
    for (ui::XG_DesignThumbnail* tile : aFramStat) tile->disable();
  lEnabled = false;
  // oB_Form04 and oB_Frame02 are switched off here, but enable() does not switch them on again.
  for (const char* name : {"oB_Form02", "oB_Form03", "oB_Form04", "oB_Frame02", "oB_Frame03", "oB_Frame04"})
    button(name, false);
  button("oB_Frame05", true);
  return *this;
}

// ---- the marked frame ----------------------------------------------------------

void Frame::setData() { showMarked(); }

// Returns true only when another frame has been read and drawn. False also covers the case where
// the marked row is already the one shown, so a caller that needs to know what is drawn must
// compare cKey, as takeFrame() does.
bool Frame::showMarked() {
  if (lEmpty || !oBrow) return false;
  const int r = oBrow->nPointer;
  const std::string supplier = textAt(aKeyB, r, 1), number = textAt(aKeyB, r, 2);
  if (supplier.empty() && number.empty()) return false;
  // Supplier and number are joined untrimmed and without a separator. takeFrame() builds its key
  // the same way, and the two must stay alike or its comparison with cKey fails.
  const std::string key = supplier + number;
  // Marking the same row again ends here, which spares the record read and the redraw when
  // setData() is called repeatedly.
  if (cKey == key) return false;
  // A refill while a frame is taken must not put another frame in its place.
  if (lFrame && (platform::allTrim(supplier) != platform::allTrim(oFrame->cSupplier) ||
                 platform::allTrim(number) != platform::allTrim(oFrame->cFrameNo)))
    return false;
  // Read beside the shown frame, so a row that cannot be read leaves the
  // frame drawn and taken as it was.
  auto read = orv::shape::records::FrameCls::create();
  if (!read->read_Frame(supplier, number)) {
    if (!read->cError.empty()) ui::VQ_MSGBOX(read->cError);
    return false;
  }
  // From here on the new frame replaces the old one. cKey changes only after a successful read, so
  // a row that failed is tried again the next time it is marked.
  oFrame = read;
  cKey = key;
  // An alternate shape belongs to the frame it was picked for. Clearing its owner makes
  // alternateInUse() false until one is picked for the new frame.
  cFormFrameOf.clear();
  // A frame without a readable shape still becomes the shown frame; the flag is kept so that
  // takeFrame() can refuse it later.
  lShapeShown = drawFrameShape(*oGraphic, *oTracerConvert, *oFrame);
  ui::onPaint(Form, [this] { oGraphic->repaint(); });
  Form->update();
  if (lShowPicture) showPicture();
  if (alwaysShowsPicture(progType)) showAlternateForm();
  return true;
}

// Empty while a frame is only drawn; the number is given out once the frame has been taken or
// loaded from an order.
std::string Frame::frameNumber() const { return lFrame ? oFrame->cFrameNo : std::string(); }

// ---- taking and removing ---------------------------------------------------------

void Frame::loadFrame(const std::string& kind) { takeFrame(kind); }

// "FORM" takes only the shape, any other kind the whole frame. All refusals come before the first
// change to the order or its shape record, so a false result leaves both as they were, though the
// marked row may have been drawn meanwhile.
bool Frame::takeFrame(const std::string& kind) {
  const bool frame = kind != "FORM";
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  // Read before the record receives new form data further down, because the order's own DBL may
  // have to be put back into the frame's form.
  const double keptDbl = record ? record->nDbl : 0;
  if (lEmpty || !oBrow || !record) return false;
  const int r = oBrow->nPointer;
  // The frame taken is the one drawn: draw the marked row first, and refuse
  // when it cannot be read.
  const std::string key = textAt(aKeyB, r, 1) + textAt(aKeyB, r, 2);
  // The result of showMarked() is not used, since it can be false for several reasons; the
  // comparison of cKey below decides whether the marked row is really the one drawn.
  if (cKey != key) showMarked();
  if (key.empty() || cKey != key || !oFrame->oFrameRec) {
    ui::logLine("Frame page: the marked frame " + platform::allTrim(key) + " cannot be read; not taken");
    return false;
  }

  // A frame whose shape cannot be read would give the order an empty shape.
  if (!lShapeShown) {
    ui::VQ_MSGBOX(config::text(12990));
    return false;
  }
  const bool lensPage = oOrderDlg->shapeLensPage() != nullptr;
  const std::string check = lensPage ? oOrderDlg->lensProductCheck() : std::string();
  const auto productR = oOrderDlg->lensProduct(true), productL = oOrderDlg->lensProduct(false);
  // A product object without a lens code counts as no lens.
  const auto hasLens = [](const std::shared_ptr<catalogue::LensProduct>& p) {
    return p && !p->cLensCode.empty();
  };
  const std::string category = platform::upper(oFrame->cCategorie);
  if (frame && lensPage && sportFrameNeedsSportLens(editionWith(check))) {
    const auto lacksZor = [](const std::shared_ptr<catalogue::LensProduct>& p) {
      return !p || p->cIndType.find("ZOR") == std::string::npos;
    };
    // With no lens on either side the frame is accepted. As soon as one side has a lens, both
    // sides must be ZOR: a ZOR lens on the right with no product on the left is refused, because a
    // missing product counts as lacking it.
    if (category.find("SPORT") != std::string::npos && (hasLens(productR) || hasLens(productL)) &&
        (lacksZor(productR) || lacksZor(productL))) {
      ui::VQ_MSGBOX(config::text(10312));
      return false;
    }
  }
  if (frame && lensPage && editionWith(check).lensPageFollowsFrame()) {
    const auto lowIndex = [&](const std::shared_ptr<catalogue::LensProduct>& p) {
      return hasLens(p) && p->nLIndex < 1.53;
    };
    // The category must be exactly AIR after trimming, whereas SPORT above may stand anywhere in
    // it. One side is enough to refuse: an index of 1.50 blocks the frame, exactly 1.53 passes,
    // and a side without a lens never blocks.
    if (platform::allTrim(category) == "AIR" && (lowIndex(productR) || lowIndex(productL))) {
      // The text holds an ANSI byte for the umlaut, hence the conversion. The hex escape ends
      // after e4 because the following s is not a hexadecimal digit.
      ui::VQ_MSGBOX(platform::ansiToOem("Fassung kann nur mit Gl\xe4sern ab Index 1.53 bestellt werden"));
      return false;
    }
  }

  if (!frame) {
    // Removes a frame taken earlier and the current shape. It has to run before the new form data
    // is set below, since it calls DeleteShape() on the shape page and clears the item number.
    deleteFrame("FORM");
  } else {
    lFrame = true;
    lKeepOrderFrame = false;
    // Switched here as well as in disable(), which does nothing in editions that keep the frame
    // choice open.
    button("oB_Frame05", true);
    setTakenCaptions(r);
    for (const char* name : {"oB_Form02", "oB_Form03", "oB_Form04", "oB_Frame04"}) button(name, false);
  }
  // Starts again from the catalogue value, because an earlier taking of the same drawn frame may
  // have left the order's DBL in this form.
  oFrame->oForm->nDbl = frameNumberField(*oFrame, "DBL");
  const std::string material = r >= 1 && static_cast<std::size_t>(r) <= aMatB.size() ? aMatB[r - 1] : "";
  // The order's DBL wins if it is above 0, unless a whole frame is taken whose material has '1' as
  // its third character. With 18 in the order and 20 in the catalogue, a frame of material "101"
  // gets 20, while "100", a text shorter than three characters or taking the shape alone gives 18.
  if (keptDbl > 0 && (!frame || material.size() < 3 || material[2] != '1')) oFrame->oForm->nDbl = keptDbl;

  const bool alternate = alternateInUse();
  record->setFormData(alternate ? *oFormFrame->oForm : *oFrame->oForm);
  const bool retrace = oOrderDlg->windowType() == "RETRACE";
  if (retrace && oOrderDlg->orderTree() && oOrderDlg->orderTree()->oForm)
    oOrderDlg->orderTree()->oForm->setFormData(*oFrame->oForm);
  record->lForm = true;
  if (PageOperations* form = oOrderDlg->shapePage()) {
    // The property is already in place when LoadData() runs; deleteFrame() keeps the same order
    // before DeleteShape().
    form->widget()->setProperty("lLoadFrame", frame);
    form->LoadData();
  }
  // Must follow deleteFrame() above, which empties both fields. saveData() writes an item row only
  // when the item number is not blank.
  cItemNumb = textAt(aKeyB, r, 5);
  if (editionWith().framesByItem()) cFrType = textAt(aKeyB, r, 7);
  if (!frame || retrace) oOrderDlg->showPage("FORM");
  if (lensPage && editionWith(check).lensPageFollowsFrame()) {
    // Undone by deleteFrame() under the same edition condition. For the shape alone that call has
    // just enabled both boxes, so they are locked again here.
    choice(lComplet, false);
    choice(lReplace, false);
    oOrderDlg->lensShowCompPrice("F");
  }
  if (lensPage && editionWith(check).frameLocksCompleteChoice()) choice(lComplet, false);
  if (frame && editionWith().showsComponentPrices() && lensPage) oOrderDlg->lensShowCompPrice("F");
  if (frame) disable();
  return true;
}

bool Frame::alternateInUse() const {
  // cFormFrameOf must name the frame now drawn, so a shape picked for another frame is never used.
  // It is compared with supplier and number joined untrimmed.
  return !aAddForm.empty() && !cFormFrameOf.empty() && cFormFrameOf == oFrame->cSupplier + oFrame->cFrameNo &&
         oFormFrame->oFrameRec;
}

// Writes the general captions first and then lets the page design overwrite some of them, so the
// later assignments win and their order matters. A row outside the list is replaced by an empty
// one and gives blank captions.
void Frame::setTakenCaptions(int r) {
  const ui::browse::Row empty;
  const ui::browse::Row& row = r >= 1 && static_cast<std::size_t>(r) <= aFrameB.size()
                                   ? aFrameB[static_cast<std::size_t>(r) - 1]
                                   : empty;
  const auto col = [&row](std::size_t k) {
    return k >= 1 && k <= row.size() && row[k - 1].isText() ? row[k - 1].text() : std::string();
  };
  ui::setCaption(Model, col(1) + " " + col(2));
  ui::setCaption(Material, col(5));
  ui::setCaption(Colour, col(6));
  ui::setCaption(FormText, col(4));
  if (alternateInUse()) ui::setCaption(FormText, shapeCaption(*oFormFrame));
  const FramePageDesign& design = framePageDesign(progType);
  if (design.taken == TakenCaptions::CollectionAndReplacement) {
    ui::setCaption(CollectionText, col(1));
    ui::setCaption(Model, col(2));
    ui::setCaption(Material, col(4));
    ui::setCaption(FormText, col(3));
    const bool replacement = replacementChosen();
    // For replacement lenses the sixth column is shown and the heading beside it becomes
    // "Information"; otherwise it is the fifth column under the usual heading.
    ui::setCaption(Colour, replacement ? col(6) : col(5));
    ui::setCaption(cFarbe1, replacement ? std::string("Information") : config::text(12079));
  } else if (design.taken == TakenCaptions::MaterialAndShape) {
    ui::setCaption(Material, col(5));
    ui::setCaption(FormText, col(3) + " - " + col(4));
  } else if (design.taken == TakenCaptions::Collection) {
    ui::setCaption(CollectionText, col(1));
    ui::setCaption(Model, col(2));
    ui::setCaption(Material, col(4));
    ui::setCaption(Colour, col(5));
  }
  if (editionWith().framesByItem()) ui::setCaption(Model, textAt(aKeyB, r, 6));
  // Comes last on purpose of order: a maker layout shows the second column even where the item
  // text has just been set as the model.
  if (design.makerLayout) ui::setCaption(Model, col(2));
}

void Frame::clearTakenCaptions() {
  for (QLabel* c : {Model, Material, Colour, FormText, CollectionText}) ui::setCaption(c, "");
}

// "FORM" is the call from takeFrame(), which drops the frame and shape but does not unlock the
// choice. Any other mode also calls enable(). In both modes the order loses its frame number and
// shape id.
void Frame::deleteFrame(const std::string& mode) {
  const bool frame = mode != "FORM";
  lFrame = false;
  // Dropping the frame ends the protection of a stored frame that could not be read, so saveData()
  // may clear the order's fields again.
  lKeepOrderFrame = false;
  button("oB_Frame05", false);
  // Repeated from enable() because that returns early in editions that keep the frame choice open.
  if (frame) button("oB_Frame04", !(editionWith().ordersReplacementLenses() && replacementChosen()));
  cItemNumb.clear();
  cFrType.clear();
  clearTakenCaptions();
  if (tracerConfigured()) button("oB_Form02", true);
  button("oB_Form03", true);
  const bool lensPage = oOrderDlg && oOrderDlg->shapeLensPage();
  if (oOrderDlg) {
    if (const auto& order = oOrderDlg->orderTree()) {
      // Only these two fields are emptied at once; supplier, reference and model code follow in
      // saveData(), which finds lFrame false.
      order->cFrameNo.clear();
      order->cShapeId.clear();
    }
    if (PageOperations* form = oOrderDlg->shapePage()) {
      form->widget()->setProperty("lLoadFrame", false);
      form->DeleteShape();
    }
  }
  const std::string check = lensPage ? oOrderDlg->lensProductCheck() : std::string();
  if (frame) {
    enable();
    // Where taking showed the frame's price, removing takes it away again.
    if (lensPage && editionWith(check).lensPageFollowsFrame()) oOrderDlg->lensShowCompPrice("F");
  }
  if (lensPage && editionWith(check).lensPageFollowsFrame()) {
    choice(lComplet, true);
    choice(lReplace, true);
  }
  if (lensPage && editionWith(check).frameLocksCompleteChoice()) choice(lComplet, true);
}

void Frame::clear(bool) {
  CBSupplier->setData(1);
  CBMaterial->setData(1);
  lFilter = false;
  // The taken frame goes before the refill, since showMarked() refuses to draw a different frame
  // as long as lFrame is set.
  deleteFrame();
  // The list is refilled the way it is read: page by page or all loaded.
  if (lPaging)
    fillBrowserNew();
  else
    fillBrowser();
  if (oBrow) {
    oBrow->setCursor(1, oBrow->colPos());
    oBrow->refreshAll();
  }
  if (oOrderDlg && oOrderDlg->shapeLensPage()) oOrderDlg->lensSetSpectacle();
  ModelNumber->setData("");
  setData();
  cItemNumb.clear();
  cFrType.clear();
}

// ---- the frame of a stored order --------------------------------------------------

void Frame::loadData() { loadOrderFrame(); }

// False means that the order names a frame which could not be read. An order without a frame
// number gives true and leaves lFrame false.
bool Frame::loadOrderFrame() {
  lFrame = false;
  lKeepOrderFrame = false;
  const std::shared_ptr<orv::order::Order_Header> order = oOrderDlg ? oOrderDlg->orderTree() : nullptr;
  const bool lensPage = oOrderDlg && oOrderDlg->shapeLensPage();
  const std::string check = lensPage ? oOrderDlg->lensProductCheck() : std::string();
  const bool jqxRules = lensPage && editionWith(check).lensPageFollowsFrame();
  const bool choices = editionWith().hasFrameChoicePanel();
  // The previous order's frame is not shown with this one.
  clearTakenCaptions();
  if (order && !platform::allTrim(order->cFrameNo).empty()) {
    auto read = orv::shape::records::FrameCls::create();
    if (!read->read_Frame(order->cSupplier, order->cFrameNo)) {
      // The order keeps its frame fields; only a user's choice changes them.
      lKeepOrderFrame = true;
      ui::VQ_MSGBOX(read->cError.empty() ? config::text(10183) : read->cError);
      return false;
    }
    oFrame = read;
    // Set before the list is refilled and a row marked: from now on showMarked() rejects rows with
    // another supplier or number.
    lFrame = true;
    button("oB_Frame05", true);
    if (lPaging) {
      // createStatement() reads this control for its model filter in mode "C", so the text has to
      // be there before the refill.
      ModelNumber->setData(platform::allTrim(oFrame->cModel));
      fillBrowserNew("INIT", "C");
      // The refill drew its first row, which need not be the order's frame.
      if (!oFrame->oFrameRec || platform::allTrim(oFrame->cFrameNo) != platform::allTrim(order->cFrameNo))
        oFrame->read_Frame(order->cSupplier, order->cFrameNo);
    }
    // Where the page has the choice panel, the category code is looked up instead of the supplier
    // code. A code missing from aSuppName is shown as it is.
    const std::string code = platform::allTrim(choices ? oFrame->cCategorie : oFrame->cFSupplier);
    std::string supplier = code;
    for (const auto& [c, name] : aSuppName)
      if (platform::allTrim(c) == code) {
        supplier = platform::allTrim(name);
        break;
      }
    if (choices) {
      // The list is refilled only when the box has to change, and before the searches below,
      // because the row found there indexes the lists as they stand after the refill.
      if (order->cReplace == "RE" && editionWith().ordersReplacementLenses() && lReplace &&
          !lReplace->getData()) {
        lReplace->setData(true);
        fillBrowser(false);
        lReplace->disable();
      } else if (order->cReplace != "RE" && lComplet && !lComplet->getData()) {
        lComplet->setData(true);
        fillBrowser(false);
      }
      choice(lComplet, false);
    }
    if (editionWith().framesByCollection()) {
      ui::setCaption(CollectionText, supplier);
      ui::setCaption(Model, platform::allTrim(oFrame->cModel));
    } else {
      ui::setCaption(Model, supplier + " " + platform::allTrim(oFrame->cModel));
    }
    platform::Array codes, texts;
    ui::setCaption(Material, orv::shape::records::materialText(frameField(*oFrame, "ETyp"),
                                                               frameField(*oFrame, "FTyp"), codes, texts));
    if (jqxRules && replacementChosen()) {
      ui::setCaption(Colour, platform::allTrim(frameField(*oFrame, "ColorCode")));
      ui::setCaption(cFarbe1, "Information");
    } else {
      ui::setCaption(Colour, platform::allTrim(oFrame->cColor));
      ui::setCaption(cFarbe1, config::text(12079));
    }
    ui::setCaption(FormText, oFrame->cFormCode.empty() ? std::string()
                                                       : platform::allTrim(oFrame->cFormCode) + " - " +
                                                             platform::numberToText(oFrame->nNomDbL, 2, 0));
    if (PageOperations* form = oOrderDlg->shapePage()) form->widget()->setProperty("lLoadFrame", true);

    // 0 means not found yet. The item number is tried first, then supplier and frame number, and
    // if both fail no row is marked.
    int p = 0;
    const auto markRow = [this](int row) {
      oBrow->setCursor(row, oBrow->colPos());
      oBrow->refreshAll();
      setData();
    };
    // An order without items gives an empty array, for which textAt() returns empty text, so the
    // item search is skipped.
    const platform::Array items = order->aItem ? *order->aItem : platform::Array();
    // A store of fixed-width fields gives the codes back padded.
    if (oBrow && platform::allTrim(textAt(items, 1, 3)) == "FRAME") {
      // Reads the columns as saveData() writes them: the item number in the first, "FRAME" in the
      // third.
      cItemNumb = textAt(items, 1, 1);
      cFrType = order->oMemoSpecial ? order->oMemoSpecial->getString("OXUFRAMETYPE") : std::string();
      const std::string item = platform::allTrim(cItemNumb);
      // The first match ends the loop. A blank item number is excluded, otherwise it would match a
      // row whose own item number is blank.
      for (std::size_t i = 0; i < aKeyB.size() && p == 0 && !item.empty(); ++i)
        if (platform::allTrim(textAt(aKeyB, static_cast<int>(i) + 1, 5)) == item) p = static_cast<int>(i) + 1;
      if (p > 0) {
        // The captions set from the frame record are replaced by those of the item row, which can
        // differ within one frame.
        ui::setCaption(Model, textAt(aKeyB, p, 6));
        const ui::browse::Row& row = aFrameB[static_cast<std::size_t>(p) - 1];
        ui::setCaption(Colour, row.size() >= 6 && row[5].isText() ? row[5].text() : std::string());
        markRow(p);
      }
    }
    if (oBrow && p == 0) {
      for (std::size_t i = 0; i < aKeyB.size() && p == 0; ++i)
        if (textAt(aKeyB, static_cast<int>(i) + 1, 1) == order->cSupplier &&
            textAt(aKeyB, static_cast<int>(i) + 1, 2) == order->cFrameNo)
          p = static_cast<int>(i) + 1;
      if (p > 0) markRow(p);
    }
    // Follows the marking of the row, because showMarked() clears cFormFrameOf when it draws a
    // frame and would drop the alternate shape again.
    if (choices && !order->cShapeId.empty() && !aAddForm.empty()) {
      lLoadAdd = true;
      const int at = alternateRow(order->cShapeId);
      if (at > 0 && markFrame(at)) ui::setCaption(FormText, shapeCaption(*oFormFrame));
    }
    // Needed besides disable() for editions in which that method returns at once.
    for (const char* name : {"oB_Form02", "oB_Form03", "oB_Form04"}) button(name, false);
    disable();
  }
  if (lensPage) {
    if (jqxRules) {
      if (lShowPicture) showPicture();
      oOrderDlg->lensShowCompPrice("F");
    } else if (config::editionIn(kPictureOnlyWithFrame, check)) {
      if (lFrame && lShowPicture) showPicture();
    } else if (lShowPicture) {
      showPicture();
    }
  }
  return true;
}

void Frame::saveData(orv::order::Order_Header& order) {
  // A taken frame is written only if the order also has a shape; without one the clearing below
  // applies. The third case is a stored frame that could not be read: lKeepOrderFrame then leaves
  // the fields untouched.
  if (lFrame && order.oForm && order.oForm->lForm) {
    const bool alternate = alternateInUse();
    // With an alternate in use its extended number is stored, otherwise the frame's own in
    // editions with the choice panel. In the remaining case cShapeId keeps its value.
    if (alternate || editionWith().hasFrameChoicePanel())
      order.cShapeId = frameField(alternate ? *oFormFrame : *oFrame, "FrameNoX");
    order.cFrameNo = oFrame->cFrameNo;
    order.cFSupplier = oFrame->cFSupplier;
    order.cFrame = oFrame->cReference;
    order.cModelCode = oFrame->cModel;
    if (oOrderDlg && oOrderDlg->windowType() == "RETRACE") order.cFrameCat = "SC";
    const bool lensPage = oOrderDlg && oOrderDlg->shapeLensPage();
    if (lensPage && editionWith(oOrderDlg->lensProductCheck()).lensPageFollowsFrame() && replacementChosen())
      order.cReplace = "RE";
  } else if (!lKeepOrderFrame) {
    order.cFrameNo.clear();
    order.cFSupplier.clear();
    order.cFrame.clear();
    order.cModelCode.clear();
    PageOperations* form = oOrderDlg ? oOrderDlg->shapePage() : nullptr;
    // The category stays when the shape page holds a shape id of its own, since the order then
    // still has a shape without a frame.
    if (!form || form->cShapeId.empty()) order.cFrameCat.clear();
  }
  // Independent of the branches above. An item number 4711 adds the row {"4711", "FRAM", "FRAME",
  // "99"}, and the item list is created if the order has none.
  if (!platform::allTrim(cItemNumb).empty()) {
    if (!order.aItem) order.aItem = std::make_shared<platform::Array>();
    order.aItem->push_back(Value::newArray({Value(cItemNumb), Value("FRAM"), Value("FRAME"), Value("99")}));
    if (editionWith().framesByItem()) {
      if (!order.oMemoSpecial) order.oMemoSpecial = std::make_shared<config::Memofield>();
      // loadOrderFrame() reads the type back under the same key, so the two must be changed
      // together.
      order.oMemoSpecial->setString("OXUFRAMETYPE", cFrType);
    }
  }
}

}  // namespace orv::windows::shape
