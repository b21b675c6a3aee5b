// The local order sheet with the program's drawing object installed: the
// lens outlines, their design details, edge markers and drill holes are on
// the printed page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "print/GraphicSheet.h"
#include "print/PdfReadBack.h"
#include "print/PrintOrderZox.h"
#include "print/SheetGraphic.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Prints the same calculation sheet twice into one PDF, first with no drawing factory and then
// with the one that installGraphicSheets sets, and compares spots on the page. SetUp clears the
// factory and keeps the earlier one for TearDown to put back, since the setting outlives a single
// test. The marked spots must be white in the first run and inked in the second, so the ink has to
// come from the drawing.
Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

class ZoxOutlines : public testing::Test {
 protected:
  void SetUp() override {
    pub().nPubCodePage = 0;
    pub().oLang = std::make_shared<config::VQ_Language>();
    const std::string text = "[PRINTER]\r\nDEVNAME=PDF:" + file.string() + "\r\n";
    std::FILE* f = std::fopen((dir.path() / "MEROVANT.INI").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    order->oSideR = std::make_shared<order::Order_Side>();
    order->oSideL = std::make_shared<order::Order_Side>();
    order->oForm = std::make_shared<shape::records::Form_Header>();
    order->oForm->oSideR = std::make_shared<shape::records::Form_Side>();
    order->oForm->oSideL = std::make_shared<shape::records::Form_Side>();
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
    saved = setSheetGraphicFactory({});
  }
  void TearDown() override { setSheetGraphicFactory(saved); }
  bool print() {
    Value job;
    // The thickest edge of the right lens 20 mm above its centre, the thinnest of the left one below.
    const Value markers =
        arr({arr({arr({"MAX", "ORG", 90.0, 20.0, 4.5})}), arr({arr({"MIN", "ORG", 270.0, 20.0, 1.0})})});
    // Kind C takes the order as the first of a pair. First and last are both true, so one call
    // makes the complete document and the job value can be local.
    return PrintOrder_ZOX(arr({Value(order), Value()}), "C", products, job, true, true, Value(), Value(),
                          markers);
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  fs::path file = dir.path() / "sheet.pdf";
  ScopedPub values;
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  std::shared_ptr<order::Order_Header> order = std::make_shared<order::Order_Header>();
  Value products;
  SheetGraphicFactory saved;
};

TEST_F(ZoxOutlines, TheInstalledDrawingPutsOutlinesDetailsMarkersAndHolesOnThePage) {
  order->oSideR->lOrder = true;
  order->oSideR->nDM1 = 60;
  order->oSideL->lOrder = true;
  order->oSideL->nDM1 = 70;
  order->oForm->oSideR->aDrillhole = arr({arr({-20.0, 0.0, 0.0, 0.0})}).array();
  // The drawing area: 1600 x 800 page units around (980, 1640), 10 units a
  // mm; the right lens 400 left of the middle, the left 400 right of it.
  const double border = 50, cy = 1640, right = 980 - 400, left = 980 + 400;
  struct Mark {
    const char* what;
    double x, y;
  };
  const Mark marks[] = {{"right outline, 30 mm right", right + 300, cy},
                        {"right outline, 30 mm up", right, cy + 300},
                        {"left outline, 35 mm left", left - 350, cy},
                        {"right hole 20 mm left", right - 200, cy},
                        {"right centre cross of the details", right + 20, cy},
                        {"left centre cross of the details", left, cy - 20},
                        {"right edge marker, 12 units across", right + 9, cy + 200},
                        {"left edge marker, 6 units across", left + 4, cy - 200}};

  ASSERT_TRUE(print());
  {
    // The inner block ends this raster before the same file is printed again.
    const test::PdfRaster page(file);
    for (const Mark& m : marks) EXPECT_TRUE(page.isWhite(int(border + m.x), int(border + m.y))) << m.what;
  }
  installGraphicSheets();
  ASSERT_TRUE(print());
  const test::PdfRaster page(file);
  for (const Mark& m : marks) {
    bool inked = false;
    // A mark counts as found if its spot or a direct neighbour left, right, above or below carries
    // ink, which leaves one pixel for rounding.
    for (int d = -1; d <= 1 && !inked; ++d)
      inked = !page.isWhite(int(border + m.x) + d, int(border + m.y)) ||
              !page.isWhite(int(border + m.x), int(border + m.y) + d);
    EXPECT_TRUE(inked) << m.what;
  }
  // Inside the outline, away from holes and details, the paper stays white.
  EXPECT_TRUE(page.isWhite(int(border + right + 100), int(border + cy - 100)));
}

}  // namespace
}  // namespace orv::print
