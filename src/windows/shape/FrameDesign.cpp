// The edition's dress of the page: the supplier corner above the property
// column, and the relabelled selection column, the choice of complete
// spectacles or replacement lenses and the resized shape view.
#include <QPixmap>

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

bool partOf(std::string_view code, std::string_view text) {
  return platform::containsText(text, code, platform::EmptyNeedle::NotContained);
}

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

SupplierCorner supplierCorner(std::string_view edition, std::string_view graphicType, int height) {
  const double free = height - 541;
  // On the backdrop the picture is centred by the subtracted height.
  const auto onBack = [free](int rule, Backdrop b, double x, double less, int w, int h) {
    return SupplierCorner{rule, b, x, (free - less) / 2, w, h};
  };
  if (edition == "KWE") return onBack(1, Backdrop::Plain, 18, 60, 130, 60);
  if (edition == "QOD") return onBack(2, Backdrop::Plain, 18, 60, 130, 60);
  if (edition == "XUH") return onBack(3, Backdrop::Plain, 18, 42, 130, 42);
  if (edition == "YUF") return onBack(4, Backdrop::Bitmap, 25, 65, 91, 65);
  if (partOf(edition, "WUB"))
    return graphicType == "ZUJ" ? onBack(5, Backdrop::Bitmap, 10, 60, 94, 60)
                                : onBack(5, Backdrop::Bitmap, 20, 65, 82, 65);
  if (partOf(edition, "VQR KOJ K+W WYK WOX UKX ZEQ KUY JOQ ORV UVO"))
    return onBack(6, Backdrop::Bitmap, 5, 60, 120, 60);
  // 65 although the picture is 60 high: it stands 2.5 pixels low.
  if (partOf(edition, "JQX")) return onBack(7, Backdrop::Bitmap, 5, 65, 120, 60);
  if (edition == "XAJ") return onBack(8, Backdrop::Bitmap, 35, 65, 52, 65);
  if (platform::containsText(edition, "KIW", platform::EmptyNeedle::NotContained))
    return onBack(9, Backdrop::Bitmap, 25, 60, 83, 60);
  if (partOf(edition, "OFW")) return {10, Backdrop::None, 25, 550, 120, 60};
  if (partOf(edition, "KEJ")) return {11, Backdrop::None, 25, 550, 130, 60};
  return {};
}

Frame& Frame::setSupplierDesign() {
  const int height = ui::currentSize(this).h;
  const std::string edition = config::lensSettings().text("MEROVANT", "TYPE");
  const config::Settings shell = config::shellSettings();
  if (Logo) Logo->hide();
  const SupplierCorner corner = supplierCorner(edition, shell.text("CONFIGURATION", "GRAPHICTYPE"), height);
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

void Frame::setSpecialDesign() {
  if (lShowPicture) makePictureArea();
  if (hasSelectionPanel(progType)) {
    ui::setCaption(lRefraction, "Komplettbrille");
    ui::setCaption(lReader, "Lesebrille");
    ui::setCaption(lSport, "Sportbrille");
    hideControls({lMale, lFemale, lChild, lSun, lOffice, InfoText});
    shiftControls({lReader}, {0, 28});
    shiftControls({lRefraction, lReader, lSport}, {0, -100});
    ui::setCaption(cHersteller, config::text(11325));
    ui::setCaption(cFassung, config::text(10325));
    ui::setCaption(cFormenAuswahl, config::text(10327));
    ui::setCaption(cForm, config::text(10326));
    cForm->show();
    FormText->show();
    if (progType == "WUB") {
      if (oOrderDlg && oOrderDlg->takesSpectacles())
        ui::setCaption(cForm, "Calibro-Ponte");
      else
        cForm->hide();
    }
    oChoicePanel = ui::make<QLabel>(Selection, "oChoicePanel", {1, 460}, {142, 100});
    oChoicePanel->show();
    lComplet = choiceBox(oChoicePanel, "lComplet", {32, 28});
    ui::setCaption(lComplet, config::text(7));
    lComplet->setData(true);
    ui::onHelpRequest(lComplet, [this] { fillBrowser(); });
    if (progType == "WUB") {
      ui::place(Browser, {144, 0}, {444, 540});
      lComplet->hide();
    }
    if (editionWith().ordersReplacementLenses()) {
      lReplace = choiceBox(oChoicePanel, "lReplace", {32, 4});
      ui::setCaption(lReplace, "Ersatzglas");
      ui::onHelpRequest(lReplace, [this] { fillBrowser(); });
    }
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
    if (progType == "WUB") {
      ui::place(Form, {587, 150}, {320, 256});
    } else {
      ui::place(Form, {587, 0}, {320, progType == "KWE" ? 256 : 156});
      shiftControls({cModell2, cMaterial2, cFarbe1, cForm, cFassung, Model, Material, Colour, FormText},
                    {-12, 0});
    }
  }
  if (progType == "WAQ") ui::setCaption(cHersteller, config::text(11325));
}

}  // namespace orv::windows::shape
