// The selection panel set from a lens product (materials, groups, the second
// group, price type, stock) and the second group chosen by a right click.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "LensShown.h"
#include "LensSidesFixture.h"
#include "support/RecordingMessageSink.h"
#include "ui/Resources.h"
#include "ui/controls/XG_DesignRadioBox.h"

namespace orv::windows::order {
namespace {

using test::SidesPage;

// Serves both as the set of boxes handed to the page and as the list to check, so a box ticked by
// mistake is noticed as well as one left out.
const std::vector<std::string> kBoxes = {"lGlass", "lPlastic",    "lPolycarb",  "lTrivex",     "lSingle",
                                         "lMulti", "lProgressiv", "lDegressiv", "lIndividual", "lOther",
                                         "lNetto", "lMarke",      "lRange",     "lPhoto"};

// Compares the pictures as QImage because that compares pixels, whereas QPixmap offers no
// comparison of content. Bitmap 111 is the one a box shows while it is the second group.
bool marked(ui::XG_DesignCheckBox* b) {
  return b->oStat->pixmap(Qt::ReturnByValue).toImage() == ui::bitmap(111).toImage();
}

TEST(LensCategories, MaterialsGroupsAndPriceTypes) {
  struct Case {
    const char* what;
    const char* code;
    const char *material, *group, *type, *type1;
    std::vector<std::string> ticked;
  };
  // The same product value can tick different boxes under another code. Material 3 gives lPolycarb
  // and lPlastic for QOD but just lPlastic for KWE, and group 4 gives lDegressiv for KWE but
  // lProgressiv with an empty code. Type 1 ticks lMarke when cType1 is blank and no price box when
  // it is "X". Group 9 ticks no group box.
  const Case cases[] = {
      {"QOD material 3: both boxes", "QOD", "3", "1", "5", "", {"lPolycarb", "lPlastic", "lMulti"}},
      {"glass single vision, netto", "", "1", "0", "0", "", {"lGlass", "lSingle", "lNetto"}},
      {"brand price type", "", "2", "3", "1", " ", {"lPlastic", "lProgressiv", "lMarke"}},
      {"type 1 with a sub-type: no price box", "", "2", "4", "1", "X", {"lPlastic", "lProgressiv"}},
      {"KWE plastic 3", "KWE", "3", "4", "5", "", {"lPlastic", "lDegressiv"}},
      {"ZEQ trivex", "ZEQ", "4", "9", "5", "", {"lTrivex"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, "", c.code, kBoxes);
    catalogue::LensProduct& pr = s.product(true);
    pr.cMaterial = c.material;
    pr.cGroup = c.group;
    pr.cType = c.type;
    pr.cType1 = c.type1;
    s.p.setCategories(&pr, false, "R");
    for (const std::string& name : kBoxes) {
      const bool expected = std::find(c.ticked.begin(), c.ticked.end(), name) != c.ticked.end();
      EXPECT_EQ(s.box(name)->getData(), expected) << name;
    }
    // Without the second flag a product must not set the second group.
    EXPECT_EQ(s.p.oSecond, nullptr);
  }
}

TEST(LensCategories, TheSecondGroup) {
  SidesPage s("", "", "XUH", kBoxes);
  catalogue::LensProduct& right = s.product(true);
  catalogue::LensProduct& left = s.product(false);
  right.cGroup = "0";
  left.cGroup = "3";
  // Ticks lSingle for group 0 and so sets the main group against which the following calls with
  // the second flag are compared.
  s.p.setCategories(&right, false, "R");
  // The same group: no second group, the box is ticked again.
  s.p.setCategories(&right, true, "L");
  EXPECT_EQ(s.p.oSecond, nullptr);
  EXPECT_TRUE(s.box("lSingle")->getData());
  // Another group on the left: its box becomes the second group, unticked and marked.
  s.p.setCategories(&left, true, "L");
  EXPECT_EQ(s.p.oSecond, s.box("lProgressiv"));
  EXPECT_FALSE(s.box("lProgressiv")->getData());
  EXPECT_TRUE(marked(s.box("lProgressiv")));
  EXPECT_TRUE(s.box("lSingle")->getData());
  // With a second group a product without the flag ticks no group box.
  left.cGroup = "1";
  // oSecond still points to lProgressiv from the call before, and that alone keeps lMulti from
  // being ticked for group 1.
  s.p.setCategories(&left, false, "L");
  EXPECT_FALSE(s.box("lMulti")->getData());
}

TEST(LensCategories, ListsOfTheUwaAndConfigurablePanels) {
  SidesPage s("", "", "UWA", {"lSingle", "lProgressiv"}, {"cMaterial", "cType"});
  const auto keys = [](std::initializer_list<const char*> k) {
    platform::Array rows;
    for (const char* key : k) rows.push_back(platform::Value(key));
    return platform::Value::newArray(std::move(rows));
  };
  s.list("cMaterial")->FillArray(keys({"1", "2", "3"}));
  s.list("cType")->FillArray(keys({"S", "M", "N", "MNS"}));
  catalogue::LensProduct& pr = s.product(true);
  pr.cMaterial = "2";
  // "7" is not a key of the cType list; the page has to translate it to the combined entry "MNS".
  pr.cType = "7";
  pr.cGroup = "0";
  s.p.setCategories(&pr);
  EXPECT_EQ(s.list("cMaterial")->getKey().text(), "2");
  EXPECT_EQ(s.list("cType")->getKey().text(), "MNS");
  EXPECT_TRUE(s.box("lSingle")->getData());

  // The configurable panel takes the product in its own steps.
  SidesPage v("", "RANGEFILTER=YES\r\n[CONFIGURATION]\r\nSTOCK=YES\r\nSTOCKORRX=YES\r\n");
  selection::SelectionVAR* var = v.useVarPanel(
      "ITEM01=1;SV;Single\r\nSUPPLIER01=LUM;Lumo\r\nSUPPLIER02=ZAR;Zaro\r\nTYPE01=M;Brand\r\n"
      "TYPE02=N;Net\r\nMATCODE01=2;Plastic\r\nMATCODE02=1;Glass\r\n");
  // One supplier is unticked beforehand, yet getSupplier() must name both after setCategories().
  var->supplierBox(1)->setData(false);
  catalogue::LensProduct& q = v.product(false);
  q.cMaterial = "1";
  q.cGroup = "0";
  q.cType = "1";
  q.lStock = true;
  v.p.setCategories(&q, true, "L");
  EXPECT_TRUE(v.p.lStockL->getData());
  // The call passed the second flag, so the product's values are expected in the second filter,
  // while the main filter is read separately below.
  const selection::PanelFilter second = var->getSecondFilter();
  EXPECT_EQ(second[0], "0");  // the second flag is handed on
  EXPECT_EQ(second[2], "1");
  // Product type "1" arrives as "M", the key that TYPE01 gives to the brand entry.
  EXPECT_EQ(second[5], "M");
  EXPECT_EQ(var->getFilter()[0], "1");
  EXPECT_TRUE(var->getRangeFilter());
  EXPECT_FALSE(var->member("LRANGE")->isHidden());
  EXPECT_FALSE(qobject_cast<ui::XG_DesignRadioBox*>(var->member("LRANGE"))
                   ->isenabled());  // a stock lens locks the range
  EXPECT_EQ(var->getSupplier(), "LUM#ZAR#");
}

TEST(LensCategories, StockFollowsTheProductOnlyWithBothKeys) {
  for (const bool keys : {false, true}) {
    SidesPage s("", keys ? "[CONFIGURATION]\r\nSTOCK=YES\r\nSTOCKORRX=YES\r\n" : "", "ZEQ SQL", kBoxes);
    // Set directly, since the settings of this test have no RANGEFILTER key.
    s.p.lRangeFilter = true;
    catalogue::LensProduct& pr = s.product(true);
    pr.lStock = true;
    s.p.setCategories(&pr, false, "R");
    // With both keys a stock lens ticks the stock box, ticks the range box and locks it. Without
    // them the same product changes none of the three.
    EXPECT_EQ(s.p.lStockR->getData(), keys);
    EXPECT_EQ(s.box("lRange")->getData(), keys);
    EXPECT_EQ(s.box("lRange")->isenabled(), !keys);
    // The second pass uses the same page, so with both keys it has to undo the first: the stock
    // box is cleared and the range box unlocked.
    pr.lStock = false;
    s.p.setCategories(&pr, false, "R");
    EXPECT_FALSE(s.p.lStockR->getData());
    EXPECT_TRUE(s.box("lRange")->isenabled());
  }
}

TEST(LensCategories, RightClickChoosesTheSecondGroup) {
  SidesPage s("", "", "QAY", kBoxes);
  ::orv::test::MessageRecorder boxes;
  // Has to exist before the first click, as it counts the refreshes. The refused clicks must add
  // none, so the count is 1 after the one accepted choice.
  const test::RefreshLog log;
  s.box("lSingle")->setData(true);
  EXPECT_FALSE(s.p.setSecondType(s.box("lSingle")));  // a ticked box: nothing
  EXPECT_TRUE(boxes->texts().empty());
  // lIndividual is not a main group, so this click is refused with a message, unlike the ticked
  // and the disabled box, which are ignored silently.
  EXPECT_FALSE(s.p.setSecondType(s.box("lIndividual")));
  ASSERT_EQ(boxes->texts().size(), 1u);
  // The escapes are the single-byte DOS code page forms of the umlauts, which keeps the literals
  // independent of the source file's encoding.
  EXPECT_EQ(boxes->texts()[0], "Zus\x84tzliche Gruppenauswahl nur f\x81r Hauptgruppen m\x94glich");
  s.box("lMulti")->disable();
  EXPECT_FALSE(s.p.setSecondType(s.box("lMulti")));  // a disabled box: nothing
  s.box("lMulti")->enable();
  EXPECT_TRUE(s.p.setSecondType(s.box("lMulti")));
  EXPECT_EQ(s.p.oSecond, s.box("lMulti"));
  EXPECT_TRUE(marked(s.box("lMulti")));
  EXPECT_FALSE(s.box("lMulti")->getData());
  EXPECT_EQ(log.count(), 1);
  // The box is unticked and enabled, so neither silent exit applies. The click is refused because
  // a second group is already set, even though it is this very box.
  EXPECT_FALSE(s.p.setSecondType(s.box("lMulti")));
  ASSERT_EQ(boxes->texts().size(), 2u);
  EXPECT_EQ(boxes->texts()[1], "Es ist nur eine zus\x84tzliche Gruppenauswahl m\x94glich");
  // The configurable panel keeps its own second group.
  SidesPage v("", "", "VAR", kBoxes);
  EXPECT_TRUE(v.p.setSecondType(v.box("lMulti")));
  EXPECT_EQ(v.p.oSecond, nullptr);
}

}  // namespace
}  // namespace orv::windows::order
