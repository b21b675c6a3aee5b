// The supplier strip and logo above the selection panel (one ladder of
// rows, the first that holds decides) and the rows of the option,
// thickness and tint block that some supplier designs re-arrange.
#include <QLabel>
#include <cmath>

#include "config/Settings.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensGroups.h"
#include "windows/order/lens/LensPanelActions.h"
namespace orv::windows::order {

using lens::codeContains;
using lens::codeIs;
using lens::codeIsIn;

namespace {

// Says which code a ladder row compares: the first value takes the edition type, the next three
// the design code, and the last neither.
enum class Test { EditionIs, DesignIs, DesignIn, DesignContains, Always };
enum class Strip { Picture, Plain, None };
// Zero gives the strip the fixed ui::clr::Background, Background the shell's configured colour,
// and Unset leaves its background alone.
enum class Colour { Zero, Background, Unset };

// x is the logo's distance from the left of the strip, w and h its size. c is the height taken off
// the strip before halving to find the top, and it need not equal h: row 17 has 65 and 60.
struct LogoPlace {
  int x, c, w, h;
  Colour colour;
};

// One row of the ladder: its test, the strip, the logo (by graphic type
// where the row names one; "" is every other type).
struct StripRow {
  // logos must hold at least one entry and the "" entry must come last, because setSupplierStrip
  // takes the last one as its default. row is what setSupplierRows switches on, so a new number
  // here needs a look at the cases there.
  int row;
  Test test;
  const char* code;
  Strip strip;
  std::vector<std::pair<const char*, LogoPlace>> logos;
};

// Order decides: row 1 goes by the edition and so comes before any design, and row 20 holds for
// everything, so a row is found for each design. The numbers follow those of the panel table only
// in part: row 1 means something else, row 8 also lists ORV, and rows 18 to 20 exist only here.
// The table is built on the first call and shared afterwards.
const std::vector<StripRow>& ladder() {
  using enum Test;
  using enum Strip;
  using enum Colour;
  static const std::vector<StripRow> kRows = {
      {1, EditionIs, "YAX", Picture, {{"", {5, 60, 120, 60, Zero}}}},
      {2, DesignIs, "KWE", Plain, {{"", {18, 60, 130, 60, Background}}}},
      {3, DesignIs, "QOD", Plain, {{"", {18, 60, 130, 60, Background}}}},
      {4, DesignIs, "XUH", Plain, {{"", {18, 42, 130, 42, Background}}}},
      {5, DesignIs, "YUF", Picture, {{"", {25, 65, 91, 65, Zero}}}},
      {6, DesignIn, "UZU", Picture, {{"", {5, 60, 120, 60, Zero}}}},
      {7, DesignIn, "WUB", Picture, {{"ZUJ", {10, 60, 94, 60, Zero}}, {"", {20, 65, 82, 65, Zero}}}},
      {8,
       DesignIn,
       "VQR KOJ UVO K+W WYK UKX KUY JOQ QEM ORV",
       Picture,
       {{"QOD", {18, 60, 130, 60, Background}},
        {"XUH", {18, 42, 130, 42, Background}},
        {"", {5, 60, 120, 60, Zero}}}},
      {9, DesignIn, "ZOV", Picture, {{"", {5, 60, 120, 60, Unset}}}},
      {10, DesignIn, "UWA", Plain, {{"VQR", {10, 60, 120, 60, Zero}}, {"", {10, 49, 130, 49, Zero}}}},
      {11, DesignIn, "QAY", Plain, {{"VQR", {10, 60, 120, 60, Zero}}, {"", {10, 49, 130, 49, Zero}}}},
      {12, DesignIs, "WOX", Picture, {{"", {5, 60, 120, 60, Zero}}}},
      {13, EditionIs, "ZEQ", Picture, {{"", {5, 60, 120, 60, Zero}}}},
      {14, DesignIs, "XAJ", Picture, {{"", {35, 65, 52, 65, Zero}}}},
      {15, DesignContains, "KIW", Picture, {{"", {25, 60, 83, 60, Zero}}}},
      {16, DesignIs, "XOK", Picture, {{"", {5, 60, 120, 60, Zero}}}},
      {17, DesignIs, "JQX", Picture, {{"", {5, 65, 120, 60, Zero}}}},
      {18, DesignIn, "OFW", None, {{"", {5, 0, 120, 60, Unset}}}},
      {19, DesignIn, "KEJ", Plain, {{"", {18, 60, 130, 60, Zero}}}},
      {20, Always, "", Plain, {{"", {18, 60, 130, 60, Zero}}}},
  };
  return kRows;
}

bool holds(const StripRow& r, const std::string& design, const std::string& edition) {
  switch (r.test) {
    case Test::EditionIs:
      return codeIs(edition, r.code);
    case Test::DesignIs:
      return codeIs(design, r.code);
    case Test::DesignIn:
      return codeIsIn(design, r.code);
    case Test::DesignContains:
      return codeContains(design, r.code);
    case Test::Always:
      return true;
  }
  return false;
}

// The bitmap is stretched to the given size, so the size in the ladder decides how the picture
// looks, not its own dimensions.
QLabel* picture(QWidget* parent, std::string_view name, ui::Pos pos, ui::Size size, int bitmap) {
  auto* s = ui::make<QLabel>(parent, name, pos, size);
  s->setPixmap(ui::bitmap(bitmap));
  s->setScaledContents(true);
  s->show();
  return s;
}

QLabel* text(QWidget* parent, std::string_view name, ui::Pos pos, ui::Size size, const std::string& caption) {
  auto* s = ui::make<QLabel>(parent, name, pos, size);
  s->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ui::setCaption(s, caption);
  s->show();
  return s;
}

// Half pixels go down, everywhere the same.
int half(int n) { return static_cast<int>(std::floor(n / 2.0)); }

}  // namespace

// ---- the strip and the logo -------------------------------------------------------------

void Lens::setSupplierStrip(const std::string& design) {
  lens::hide(Logo);
  // The strip starts at 541 and takes the rest of the page: a page 700 high gives a strip of 159.
  const int stripHeight = aPageSize.h - 541;
  const std::string graphic = config::shellSettings().text("CONFIGURATION", "GRAPHICTYPE");
  for (const StripRow& r : ladder()) {
    if (!holds(r, design, cProgType)) continue;
    nStripRow = r.row;
    // Starts from the default entry and replaces it only if the graphic type is named. In row 7,
    // "ZUJ" gives a logo 94 by 60 at x 10, and any other type one 82 by 65 at x 20.
    LogoPlace logo = r.logos.back().second;
    for (const auto& [type, l] : r.logos)
      if (*type && graphic == type) {
        logo = l;
        break;
      }
    // Without a strip the logo sits directly on the page at a fixed place; the row's own measures
    // are not used and SuppBack is not set.
    if (r.strip == Strip::None) {
      SupplierIcon = picture(this, "SupplierIcon", {5, 550}, {120, 60}, 2);
      return;
    }
    QLabel* strip = r.strip == Strip::Picture
                        ? picture(this, "SuppBack", {1, 541}, {166, stripHeight}, 4)
                        : ui::make<QLabel>(this, "SuppBack", {1, 541}, {166, stripHeight});
    // Needed for the plain label; picture() has already shown its own.
    strip->show();
    SuppBack = strip;
    if (logo.colour == Colour::Zero) ui::setBackground(strip, ui::clr::Background);
    if (logo.colour == Colour::Background) ui::setBackground(strip, ui::shellColor("COLOR", "BACKGROUND"));
    // The logo is a child of the strip, so its place counts from the strip's corner. A strip of
    // 159 and c 60 leave 99, which puts the top at 49. On a strip of 59 the rest is -1 and the top
    // becomes -1, where integer division would give 0.
    SupplierIcon = picture(strip, "SupplierIcon", {logo.x, half(stripHeight - logo.c)}, {logo.w, logo.h}, 2);
    return;
  }
}

// ---- the rows of each design ------------------------------------------------------------

void Lens::applyGroups(std::string_view branch) {
  // Groups name their members by text, so they can list controls that exist only in some modes;
  // each is looked up at the moment the action is applied.
  for (const lens::GroupRow& row : lens::layoutGroups(branch))
    for (const char* name : row.members)
      // A member the page does not have (a tint box of another mode) is passed over.
      lens::applyToGroup({ui::findControl(this, name)}, row.action, row.offset);
}

// Adjusts the option, thickness and tint block to the ladder row found by setSupplierStrip, which
// must have run first. The design argument is not needed for that. Rows without a case, such as 8
// and 20, keep the page's normal layout.
void Lens::setSupplierRows(const std::string&) {
  const auto byName = [this](const char* name) { return ui::findControl(this, name); };
  const auto hideAll = [](std::initializer_list<QWidget*> controls) {
    for (QWidget* c : controls) lens::hide(c);
  };
  const auto editionPicture = [this] {
    oEditionPicture = picture(this, "EditionPicture", {178, 252}, {100, 32}, 6);
  };
  const std::string graphic = config::shellSettings().text("CONFIGURATION", "GRAPHICTYPE");
  switch (nStripRow) {
    case 1:
      hideAll({cSonder, byName("CADDON1L"), byName("LADDON1L")});
      break;
    case 2:
      ui::setCaption(cEllipse1, ui::langText(114));
      ui::setCaption(cEllipse2, ui::langText(114));
      ui::setCaption(cListe1, ui::langText(7017));
      ui::setCaption(cListe2, ui::langText(7017));
      lens::sizeTo(cListe1, {56, 24});
      lens::sizeTo(cListe2, {56, 24});
      break;
    case 5:
      lens::sizeTo(cCTOR, {120, 24});
      lens::sizeTo(cCTOL, {120, 24});
      break;
    case 7:
      if (graphic == "ZUJ") compactCleanHard();
      lens::sizeTo(cCTOR, {174, 24});
      lens::sizeTo(cCTOL, {174, 24});
      break;
    case 9:
      // The three tests build on each other: the value must be an array, have storage, and hold an
      // entry. Only then does the picture take the place of the add-on controls.
      if (aAddOn1.isArray() && aAddOn1.array() && !aAddOn1.array()->empty()) {
        editionPicture();
        hideAll({cSonder, byName("CADDON1R"), byName("CADDON1L"), byName("LADDON1L")});
      }
      break;
    case 10:
      // For the VAR panel setSupplierDesign decides on this by the HIDECLEAN setting, so the row
      // leaves it alone there.
      if (cSelection != "VAR") compactCleanHard();
      break;
    case 11:
      compactCleanHard();
      break;
    case 13:
      // B
      for (ui::XG_DesignCheckBox* b : {lUVR, lUVL}) {
        lens::disable(b);
        lens::hide(b);
      }
      hideAll({cUV1, cUV2});
      applyGroups("ZEQ");
      // Without multiple add-ons the UV clean label goes as well, and the flag is cleared to
      // match.
      if (!lAddOnMulti) {
        lens::hide(cUVClean);
        lUVHardClean = false;
      }
      break;
    case 15:
      // C
      editionPicture();
      hideAll({cSonder, byName("CADDON1R"), byName("CADDON1L"), byName("LADDON1L")});
      applyGroups("KIW");
      // The star opens this note, and the same star is added to both edge thickness captions
      // below, which ties them to it.
      oThickNote = text(this, "ThickNote", {178, 56}, {384, 24}, "* " + ui::langText(10089));
      ui::setForeground(oThickNote, ui::shellColor("COLOR", "CONTROLBAR"));
      text(this, "UnitEdgeR", {338, 84}, {20, 20}, "mm");
      text(this, "UnitEdgeL", {654, 84}, {20, 20}, "mm");
      ui::setCaption(cRanddicke1, ui::langText(24) + " *");
      ui::setCaption(cRanddicke2, ui::langText(24) + " *");
      break;
    case 16: {
      // D
      struct Column {
        QWidget** var;
        const char* name;
        ui::Pos pos;
        ui::Size size;
        int textNumber;
      };
      // Headings for three columns on each side, with the same three texts right and left. var
      // points at the page member that receives the label, so the members can be filled in one
      // loop.
      const Column columns[] = {
          {&oStatXOK1, "oStatXOK1", {282, 300}, {94, 20}, 10293},
          {&oStatXOK2, "oStatXOK2", {380, 300}, {120, 20}, 10294},
          {&oStatXOK3, "oStatXOK3", {504, 300}, {80, 20}, 10295},
          {&oStatXOK4, "oStatXOK4", {598, 300}, {94, 20}, 10293},
          {&oStatXOK5, "oStatXOK5", {696, 300}, {120, 20}, 10294},
          {&oStatXOK6, "oStatXOK6", {820, 300}, {80, 20}, 10295},
      };
      for (const Column& c : columns) *c.var = text(this, c.name, c.pos, c.size, ui::langText(c.textNumber));
      // With a code page set, both filter lists get the small font.
      if (pub().nPubCodePage > 0) lens::applyToGroup({TintFiltR, TintFiltL}, lens::GroupAction::SmallFont);
      // The lists are lined up under their headings: TintR at 380 and TintPercR at 504 share the x
      // of columns two and three, TintL and TintPercL that of five and six. The filter and percent
      // lists are tested because they can be missing; TintR and TintL are not.
      if (TintFiltR) lens::sizeTo(TintFiltR, {94, 208});
      lens::moveTo(TintR, {380, 140});
      if (TintPercR) {
        lens::moveTo(TintPercR, {504, 140});
        lens::sizeTo(TintPercR, {50, 208});
      }
      if (TintFiltL) lens::sizeTo(TintFiltL, {94, 208});
      lens::moveTo(TintL, {696, 140});
      if (TintPercL) {
        lens::moveTo(TintPercL, {820, 140});
        lens::sizeTo(TintPercL, {50, 208});
      }
      applyGroups("XOK");
      lUVHardClean = false;
      break;
    }
    case 17:
      // E
      ui::setCaption(cEllipse1, "Oval");
      ui::setCaption(cEllipse2, "Oval");
      applyGroups("JQX");
      lUVHardClean = false;
      lens::moveTo(Strich3, {576, 264});
      lens::sizeTo(Strich3, {1, 96});
      // Program text is in OEM bytes, where \x81 is the u with two dots. The escape ends before
      // the t, which is not a hex digit.
      ui::setCaption(cEntspiegelung, "Verg\x81tung");
      break;
    default:
      break;
  }
}

}  // namespace orv::windows::order
