// reDesignLayout: the lower part of the page re-flowed from top to bottom in
// the dynamic dialog modes, each separator a fixed distance below the block
// above it and each block a fixed distance below its separator.
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"

namespace orv::windows::order {

using lens::moveTo;
using lens::posOf;
using lens::sizeTo;

// Here y grows upwards, so "below" means a smaller y. Each block is moved as a whole by one
// distance, taken from a single reference control, which keeps the spacing inside the block. The
// steps must stay in this order, since each separator is placed from a row that an earlier step
// has already moved. The distances are differences to the present position, so a second run with
// unchanged settings moves nothing further.
Lens& Lens::reDesignLayout() {
  const config::Settings ini = config::lensSettings();
  const bool tintTypeTexts = lens::hasTintTypeTexts(config::edition(ini));
  const bool addOn = !ini.text("PRODUCT", "ADDON_1").empty();
  const bool searchCode = ini.logical("PRODUCT", "SEARCHLENSCODE", false);
  const bool searchLeft = ini.logical("SEARCHLENSCODE", "SEARCHLEFT", false);
  const bool remarkInt = ini.logical("CONFIGURATION", "REMARKINT", false);
  const bool remarkStruct = ini.logical("CONFIGURATION", "REMARKSTRUCT", false);
  const bool reductionPrism = ini.logical("CONFIGURATION", "REDUCTIONPRISM", false);
  const bool structured = lens::remarkListIsExtraAction(edition()) && remarkStruct;

  // A crowded page has less room between the rows.
  const int spacing =
      ((lAddOnMulti || addOn) && searchCode && ((remarkInt && !remarkStruct) || reductionPrism)) ? 10 : 15;
  const auto y = [](const QWidget* c) { return posOf(c).y; };
  using List = std::vector<QWidget*>;
  // A control that was not made is left out; the others still move.
  const auto shiftAll = [](const List& list, int dy) {
    if (dy == 0) return;
    for (QWidget* c : list)
      if (c) lens::shift(c, {0, dy});
  };
  // Unlike shiftAll this sets an absolute height and keeps each control's x, so controls from
  // different rows end up level.
  const auto rowAt = [](const List& list, int rowY) {
    for (QWidget* c : list)
      if (c) moveTo(c, {posOf(c).x, rowY});
  };

  // These two separators have fixed places and take no part in the flow.
  moveTo(Strich7, {737, 438});
  moveTo(Strich8, {470, 438});
  sizeTo(Strich7, {1, 94});
  sizeTo(Strich8, {1, 94});
  moveTo(Strich6, {172, y(SphereL) - spacing});

  // The product block.
  List product = {cProdukt,    cRechts,   cLinks,    cLager1,   cLager2,   lStockR,  lStockL,  cAusgleich1,
                  cAusgleich2, lBalanceR, lBalanceL, LensTypeR, LensTypeL, cGlastyp, TintR,    TintL,
                  cFarbe,      AbsoTopR,  AbsoBotR,  AbsoTopL,  AbsoBotL,  CoatR,    CoatL,    cEntspiegelung,
                  cSonder,     lAddOn1R,  lAddOn1L,  cAddOn1R,  cAddOn1L,  lAddOn2R, lAddOn2L, cAddOn2R,
                  cAddOn2L,    lAddOn3R,  lAddOn3L,  cAddOn3R,  cAddOn3L};
  // Optional controls join the block only when their feature is on; one that is left out keeps its
  // old place while the rows around it move.
  if (lUVHardClean)
    product.insert(product.end(), {lCleanR, cClean1, lHardR, cHart1, lUVR, cUV1, lCleanL, cClean2, lHardL,
                                   cHart2, lUVL, cUV2, cUVClean});
  if (searchCode) {
    product.insert(product.end(), {TextSearch, LensSearch, ErrorSearch});
    if (searchLeft) product.push_back(LensSearchL);
  }
  if (lTintAbso || lTintPerc) product.insert(product.end(), {TintFiltR, TintFiltL});
  if (lTintPerc) product.insert(product.end(), {TintPercR, TintPercL});
  if (lAddOnMulti) {
    product.insert(product.end(), {AddOnMultR, AddOnMultL});
    if (lAddOnMultiButton) product.insert(product.end(), {PBaddOnMultR, PBaddOnMultL});
  }
  if (tintTypeTexts)
    product.insert(product.end(), {oStatXOK1, oStatXOK2, oStatXOK3, oStatXOK4, oStatXOK5, oStatXOK6});
  // Puts cProdukt spacing + 24 below Strich6. With SphereL at 500 and a spacing of 15, Strich6
  // stands at 485 and cProdukt goes to 446; had it been at 460, the whole block would move by -14.
  shiftAll(product, y(Strich6) - spacing - 24 - y(cProdukt));

  // The reference row for the next separators, read after the shift above. The first feature that
  // applies wins: with both addOn and lUVHardClean set, cAddOn1R counts and cUVClean is not looked
  // at.
  const int lowest = addOn          ? y(cAddOn1R)
                     : lUVHardClean ? y(cUVClean)
                     : lAddOnMulti  ? y(cSonder)
                                    : y(cEntspiegelung);
  moveTo(Strich3, {576, lowest});
  sizeTo(Strich3, {1, 148});
  moveTo(Strich9, {172, y(Strich3) - spacing});

  // The geometry block, always 10 + 24 below its separator.
  const List geometry = {cGeometrie, cForm, cDurchmesser, cEllipse1,  cCTOR,  cAndere1,
                         cEllipse2,  cCTOL, cAndere2,     lEllipticR, lCTOR,  lOtherR,
                         lEllipticL, lCTOL, lOtherL,      DiamGrR,    DiamGrL};
  shiftAll(geometry, y(Strich9) - 10 - 24 - y(cGeometrie));

  // The thickness block.
  moveTo(Strich2, {576, y(DiamGrR) + 3});
  sizeTo(Strich2, {1, 72});
  // Strich2 lies 3 above DiamGrR and 3 is added again here. With DiamGrR at 200 and a spacing of
  // 15, Strich2 is at 203, Strich10 at 191 and cRanddicke1 at 157.
  moveTo(Strich10, {280, y(Strich2) - spacing + 3});
  const List thickness = {cRanddicke1,  cMittendicke1, cBasiskurve1, cRanddicke2,  cMittendicke2,
                          cBasiskurve2, EdgeThR,       MidThR,       CBBaseCurveR, BaseCurR,
                          EdgeThL,      MidThL,        CBBaseCurveL, BaseCurL};
  shiftAll(thickness, y(Strich10) - 10 - 24 - y(cRanddicke1));

  // The two remark rows.
  moveTo(Strich1, {576, y(EdgeThR)});
  sizeTo(Strich1, {1, 52});
  moveTo(Strich11, {172, y(EdgeThR) - spacing});
  // Height of the upper remark row. With EdgeThR at 150 and a spacing of 15, Strich11 is at 135,
  // the upper row at 96 and the lower one at 72.
  int nPos = y(Strich11) - spacing - 24;
  // With structured remarks RemStruct is set 100 below the upper row and Remark moves to the lower
  // one; otherwise Remark shares the upper row with Reference and RemarkInt takes the lower one.
  if (structured) {
    if (RemStruct) moveTo(RemStruct, {posOf(RemStruct).x, nPos - 100});
    rowAt({Reference, cReferenz, cBemerkungInt}, nPos);
    nPos -= 24;
    rowAt({Remark, cBemerkung, cReduktionsprisma, lReductionprism}, nPos);
  } else {
    rowAt({Reference, Remark, cBemerkung, cReferenz}, nPos);
    nPos -= 24;
    rowAt({RemarkInt, cBemerkungInt, cReduktionsprisma, lReductionprism}, nPos);
  }
  return *this;
}

}  // namespace orv::windows::order
