// The edition's dress of the page: the supplier corner above the property
// column, and the relabelled selection column, the choice of complete
// spectacles or replacement lenses and the resized shape view.
#include <QPixmap>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Resources.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace {

using config::EditionMatch;

// A corner rule finds its edition (MEROVANT TYPE): the code is the row's, is
// a part of the row's list, or holds the row's text.
struct CornerRule {
  // How codes is compared with the edition: equal to it, a list that contains it, or a text that
  // the edition contains.
  EditionMatch match;
  std::string_view codes;
  std::string_view graphicType;  // the shell's GRAPHICTYPE; empty: any
  // Handed on in the SupplierCorner and not used in choosing. Two rows may carry the same number,
  // as both WUB rows do with 5.
  int rule;
  Backdrop backdrop;
  // Counted from the backdrop's left edge when there is one, otherwise from the page's.
  double x;
  // On a backdrop the height taken from the free height before halving it;
  // without one the place itself.
  double yOrLess;
  // Size of the picture's label. The height can differ from yOrLess, so changing one does not move
  // or resize the other.
  int w, h;
};
// The editions sharing the logo corner of rule 6.
constexpr std::string_view kLogoEditions = "VQR KOJ K+W WYK WOX UKX ZEQ KUY JOQ ORV UVO";
// The first matching rule places the picture.
constexpr CornerRule kCornerRules[] = {
    {EditionMatch::Is, "KWE", {}, 1, Backdrop::Plain, 18, 60, 130, 60},
    {EditionMatch::Is, "QOD", {}, 2, Backdrop::Plain, 18, 60, 130, 60},
    {EditionMatch::Is, "XUH", {}, 3, Backdrop::Plain, 18, 42, 130, 42},
    {EditionMatch::Is, "YUF", {}, 4, Backdrop::Bitmap, 25, 65, 91, 65},
    {EditionMatch::Within, "WUB", "ZUJ", 5, Backdrop::Bitmap, 10, 60, 94, 60},
    {EditionMatch::Within, "WUB", {}, 5, Backdrop::Bitmap, 20, 65, 82, 65},
    {EditionMatch::Within, kLogoEditions, {}, 6, Backdrop::Bitmap, 5, 60, 120, 60},
    // 65 although the picture is 60 high: it stands 2.5 pixels low.
    {EditionMatch::Within, "JQX", {}, 7, Backdrop::Bitmap, 5, 65, 120, 60},
    {EditionMatch::Is, "XAJ", {}, 8, Backdrop::Bitmap, 35, 65, 52, 65},
    {EditionMatch::Holds, "KIW", {}, 9, Backdrop::Bitmap, 25, 60, 83, 60},
    {EditionMatch::Within, "OFW", {}, 10, Backdrop::None, 25, 550, 120, 60},
    {EditionMatch::Within, "KEJ", {}, 11, Backdrop::None, 25, 550, 130, 60},
};

// Settings a row leaves out keep the defaults of FramePageDesign, so a row lists just what departs
// from the plain page. An edition without a row gets the plain page as a whole.
constexpr FramePageDesign kFramePageDesigns[] = {
    {.edition = "JQX", .shapeScale = 0.7, .taken = TakenCaptions::CollectionAndReplacement},
    {.edition = "WUB",
     .makerLayout = true,
     .quietWithoutPicture = true,
     .taken = TakenCaptions::MaterialAndShape},
    {.edition = "KWE",
     .shapeHeight = 256,
     .quietWithoutPicture = true,
     .taken = TakenCaptions::MaterialAndShape},
    {.edition = "WAQ", .collectionCaption = true, .taken = TakenCaptions::Collection},
    {.edition = "KVB", .catalogueCategories = true},
};

// A missing bitmap is logged and the label is still returned, empty but in its place, so callers
// can show it or use it as a parent without a check.
QLabel* bitmapStatic(QWidget* parent, const char* name, ui::Pos pos, ui::Size size, int resource) {
  auto* s = ui::make<QLabel>(parent, name, pos, size);
  const QPixmap picture = ui::bitmap(resource);
  if (picture.isNull())
    ui::logLine("Frame page: bitmap resource " + std::to_string(resource) + " is missing");
  else
    s->setPixmap(picture);
  return s;
}

// One of the exclusive boxes of the choice panel.
ui::XG_DesignRadioBox* choiceBox(QWidget* panel, const char* name, ui::Pos pos) {
  auto* box = new ui::XG_DesignRadioBox(panel, pos, {80, 20});
  box->setObjectName(name);
  box->lSingle = false;
  box->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  return box;
}

}  // namespace

// The reference points into the constant table or to the static plain row. Both live as long as
// the program, so the caller may keep it.
const FramePageDesign& framePageDesign(std::string_view edition) {
  static constexpr FramePageDesign plain{};
  const FramePageDesign* row = config::editionRow<FramePageDesign>(kFramePageDesigns, edition);
  return row ? *row : plain;
}

// Uses no widgets; height is the page's height in pixels. Order in the table decides: WUB with
// GRAPHICTYPE ZUJ takes the narrower row at x 10, and with another type falls through to the row
// at x 20.
SupplierCorner supplierCorner(std::string_view edition, std::string_view graphicType, int height) {
  // The supplier corner begins at y 541, below the property column. At a height of 741 the free
  // height is 200, and rule 1 puts its picture at (200 - 60) / 2 = 70 on the backdrop.
  const double free = height - 541;
  for (const CornerRule& r : kCornerRules) {
    if (!r.graphicType.empty() && r.graphicType != graphicType) continue;
    if (!config::editionMatches(r.match, r.codes, edition)) continue;
    // On the backdrop the picture is centred by the subtracted height.
    const double y = r.backdrop == Backdrop::None ? r.yOrLess : (free - r.yOrLess) / 2;
    return {r.rule, r.backdrop, r.x, y, r.w, r.h};
  }
  return {};
}

// Works in a fixed order: hide the logo, choose the corner, make the backdrop, put the picture on
// it, then dress the rest of the page through setSpecialDesign.
Frame& Frame::setSupplierDesign() {
  const int height = ui::currentSize(this).h;
  const std::string edition = config::edition().type();
  const config::Settings shell = config::shellSettings();
  if (Logo) Logo->hide();
  const SupplierCorner corner = supplierCorner(edition, shell.text("CONFIGURATION", "GRAPHICTYPE"), height);
  // Plain fills the corner with the shell's background colour, while Bitmap lays a picture there.
  // With Backdrop::None no label is made here, the icon becomes a child of the page itself, and
  // that is why rules 10 and 11 carry a y of 550 in page coordinates.
  if (corner.backdrop == Backdrop::Plain) {
    SuppBack = ui::make<QLabel>(this, "SuppBack", {1, 541}, {166, height - 541});
    ui::setBackground(SuppBack, ui::rgbColor(shell.colour("COLOR", "BACKGROUND")));
  } else if (corner.backdrop == Backdrop::Bitmap) {
    SuppBack = bitmapStatic(this, "SuppBack", {1, 541}, {166, height - 541}, 4);
    ui::setBackground(SuppBack, 0);
  }
  if (SuppBack) SuppBack->show();
  // Qt places whole pixels; the half pixel of rule 7 rounds down.
  SupplierIcon =
      bitmapStatic(SuppBack ? static_cast<QWidget*>(SuppBack) : this, "SupplierIcon",
                   {static_cast<int>(corner.x), static_cast<int>(corner.y)}, {corner.w, corner.h}, 2);
  SupplierIcon->show();
  setSpecialDesign();
  return *this;
}

// Looks its design up by progType, whereas the supplier corner above goes by the type of
// config::edition().
void Frame::setSpecialDesign() {
  const FramePageDesign& design = framePageDesign(progType);
  // Comes first because it moves the browser down to make room; the maker layout below sets the
  // browser's place again and so has the last word.
  if (lShowPicture) makePictureArea();
  if (hasSelectionPanel(progType)) {
    ui::setCaption(lRefraction, "Komplettbrille");
    ui::setCaption(lReader, "Lesebrille");
    ui::setCaption(lSport, "Sportbrille");
    // With the group boxes out of sight, fillBrowser takes the group from the choice panel and no
    // longer from these boxes.
    hideControls({lMale, lFemale, lChild, lSun, lOffice, InfoText});
    // lReader is moved twice: 28 down here and 100 up with its neighbours in the next step, 72 up
    // in all.
    shiftControls({lReader}, {0, 28});
    shiftControls({lRefraction, lReader, lSport}, {0, -100});
    ui::setCaption(cHersteller, config::text(11325));
    ui::setCaption(cFassung, config::text(10325));
    ui::setCaption(cFormenAuswahl, config::text(10327));
    ui::setCaption(cForm, config::text(10326));
    cForm->show();
    FormText->show();
    // In the maker layout the caption cForm stays just for an order that takes spectacles.
    // FormText remains shown in both cases.
    if (design.makerLayout) {
      if (oOrderDlg && oOrderDlg->takesSpectacles())
        ui::setCaption(cForm, "Calibro-Ponte");
      else
        cForm->hide();
    }
    // Must exist before the two boxes, which are made as its children and placed relative to it.
    oChoicePanel = ui::make<QLabel>(Selection, "oChoicePanel", {1, 460}, {142, 100});
    oChoicePanel->show();
    lComplet = choiceBox(oChoicePanel, "lComplet", {32, 28});
    ui::setCaption(lComplet, config::text(7));
    // Complete spectacles are the starting choice, so the first filling with a selection panel
    // uses group S.
    lComplet->setData(true);
    ui::onHelpRequest(lComplet, [this] { fillBrowser(); });
    // The list takes the full 540 pixels of height here, and the only choice left to show would be
    // the replacement box.
    if (design.makerLayout) {
      ui::place(Browser, {144, 0}, {444, 540});
      lComplet->hide();
    }
    // In other editions lReplace is not made here. Code that reads it has to allow for a null box,
    // as ticked() in FrameFill.cpp does.
    if (editionWith().ordersReplacementLenses()) {
      lReplace = choiceBox(oChoicePanel, "lReplace", {32, 4});
      ui::setCaption(lReplace, "Ersatzglas");
      ui::onHelpRequest(lReplace, [this] { fillBrowser(); });
    }
    // Has to run before the shape choice is shown, because makeTiles hides both FormBrow and
    // cFormenAuswahl.
    makeTiles();
    if (editionWith().offersShapeChoice()) {
      cFormenAuswahl->show();
      FormBrow->show();
      shiftControls({cFormenAuswahl}, {-14, 148});
      shiftControls({FormBrow}, {-24, 148});
      shiftControls({cModell2, Model, cMaterial2, Material, cFarbe1, Colour, cForm, FormText}, {0, -28});
      shiftControls({cCollection, CollectionText}, {-12, 112});
      cCollection->show();
      CollectionText->show();
    }
    // The maker layout starts the shape view 150 lower and fixes its height at 256; otherwise the
    // height comes from the design row, 256 for KWE for example.
    if (design.makerLayout) {
      ui::place(Form, {587, 150}, {320, 256});
    } else {
      ui::place(Form, {587, 0}, {320, design.shapeHeight});
      // Runs after the shifts of the shape choice and adds to them: with both, Model ends 12 to
      // the left and 28 up.
      shiftControls({cModell2, cMaterial2, cFarbe1, cForm, cFassung, Model, Material, Colour, FormText},
                    {-12, 0});
    }
  }
  // Stands outside the panel branch so that an edition without the selection panel gets the
  // caption too.
  if (design.collectionCaption) ui::setCaption(cHersteller, config::text(11325));
}

}  // namespace orv::windows::shape
