// What a shop has entered or stored stays as it was, on the program's roads
// as main() starts it on a data folder of its first start: the order list
// in a smaller main window shows every column, a long remark comes back
// whole after a save and a reopen, the shape page lays no field over
// another, and a size or a length a shop writes with a decimal comma, a
// comment or a fraction is what the page shows, the save checks and the
// store keeps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "acceptance/ShopDatabase.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"

namespace orv::acceptance {
namespace {

using test::Road;

enum class Store { Dbf, Sql };
std::string storeName(Store s) { return s == Store::Dbf ? "DBF" : "SQL"; }

// A fresh shop on that store, whose road needs an X display; the keys a
// test adds are written as a shop writes them.
class Shop : public ShopFolder {
 public:
  Shop(const std::string& name, Store store)
      : ShopFolder(name + "-" + storeName(store), store == Store::Sql) {
    if (why_.empty() && qEnvironmentVariableIsEmpty("DISPLAY"))
      why_ = "the road needs an X display: run it under xvfb-run";
  }
  static void write(const char* file, const char* section, const char* key, const std::string& value) {
    config::TIniFile(file).SetString(section, key, value);
  }
};

#define SHOP_OR_SKIP(shop)                                                                            \
  if (const std::string why = (shop).notThere(); !why.empty()) {                                      \
    if (test::TestDbEnv::required() || why.find("display") != std::string::npos) GTEST_FAIL() << why; \
    GTEST_SKIP() << why;                                                                              \
  }

class KeptHands : public Hands {
 public:
  using Hands::Hands;
  QWidget* main = nullptr;

  void start() {
    road_.step("the first start: the main window");
    std::string said;
    main = startMainWindow(*this, said);
    if (!said.empty()) road_.fail("the first start says \"" + said + "\"");
  }
  QWidget* newOrder() {
    press("oB_LIST01");
    QWidget* order = waitWindow("no order window after New", orderWindow);
    noBox("New");
    return order;
  }
  // Save, the word of it read; the order window closed where it stays.
  void save(const std::string& what) {
    press("oB_Lens01");
    std::string said = answerBox(10000);
    for (std::string more = answerBox(1000); !more.empty(); more = answerBox(1000)) said += " | " + more;
    if (said.find("saved") == std::string::npos) road_.fail(what + ": Save says \"" + said + "\"");
    if (road_.gui([] { return orderWindow() != nullptr; })) {
      press("oB_Lens06");
      answerBox();
      road_.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
    }
  }
  // The stored order of that reference opened by the list's Edit button.
  QWidget* reopen(const std::string& reference) {
    const int row = road_.waitFor("no row of " + reference + " in the list", [&] {
      return test::listRowOf(main, reference) + 1;
    }) - 1;
    road_.gui([&] { test::clickRow(main, row); });
    road_.settle();
    press("oB_LIST02");
    QWidget* order = waitWindow("no order window for the stored order", orderWindow);
    noBox("opening the stored order");
    return order;
  }
};

// ---- The order list in a smaller main window ----

// The columns the browse shuts, the reference's width beside what its
// heading needs, and whether the browse can be scrolled to the columns
// beyond it.
struct ListLook {
  std::vector<std::string> shut;
  int reference = 0, referenceHeading = 0;
  int browseWidth = 0, rowWidth = 0;
  bool scrolls = false;
};

ListLook listLook(QWidget* main) {
  ListLook look;
  auto* browse = qobject_cast<QTableView*>(test::find(main, "oBrow"));
  if (!browse) return look;
  QHeaderView* header = browse->horizontalHeader();
  look.browseWidth = browse->viewport()->width();
  for (int i = 0; i < header->count(); ++i) {
    const int width = browse->columnWidth(i);
    look.rowWidth += width;
    const std::string heading =
        browse->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    if (width <= 0 || header->isSectionHidden(i)) look.shut.push_back(heading);
    if (heading == "Reference") {
      look.reference = width;
      look.referenceHeading = header->sectionSizeHint(i);
    }
  }
  look.scrolls = browse->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                 browse->horizontalScrollBar()->maximum() > 0;
  return look;
}

class ListColumnsRoad : public ::testing::TestWithParam<Store> {};

// A main window made smaller, as a shop's USER.INI sizes it (and as a small
// screen gives it): the browse is narrower than the list's columns.
TEST_P(ListColumnsRoad, ASmallerMainWindowShowsEveryColumnsHeadingAndScrolls) {
  Shop shop("road-kept-list-columns", GetParam());
  SHOP_OR_SKIP(shop);
  Shop::write("USER.INI", "LIST", "SIZE", "800;600");
  ListLook look;
  shop.walk([&](Road& road) {
    KeptHands h(road);
    h.start();
    road.step("the list's columns");
    look = road.gui([&] { return listLook(h.main); });
    h.shoot(h.main, "kept-list-columns-" + storeName(GetParam()));
    h.quit();
  });
  ASSERT_GT(look.browseWidth, 0);
  EXPECT_LT(look.browseWidth, look.rowWidth) << "the window is not narrower than the list's columns";
  EXPECT_EQ(look.shut, std::vector<std::string>{});
  // The reference gives up the difference, down to what shows its heading.
  EXPECT_GE(look.reference, look.referenceHeading);
  EXPECT_GT(look.referenceHeading, 0);
  EXPECT_TRUE(look.scrolls) << "the columns beyond the browse's " << look.browseWidth
                            << " px cannot be reached";
}

INSTANTIATE_TEST_SUITE_P(Shops, ListColumnsRoad, ::testing::Values(Store::Dbf, Store::Sql),
                         [](const auto& info) { return storeName(info.param); });

// ---- The shape page of edition JQX with the frame curve asked for ----

// The entry fields, lists and boxes the page shows whose places overlap,
// by name.
std::vector<std::string> overlappingFields(QWidget* page) {
  struct Field {
    std::string name;
    QRect at;
  };
  std::vector<Field> fields;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    const auto* label = qobject_cast<QLabel*>(w);
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) ||
                       (qobject_cast<QAbstractButton*>(w) && w->inherits("QCheckBox")) ||
                       (label && !label->text().trimmed().isEmpty());
    if (!field || !w->isVisibleTo(page)) continue;
    // A list's or a spin box's own entry line and arrow are part of it.
    bool part = false;
    for (QWidget* up = w->parentWidget(); up && up != page && !part; up = up->parentWidget())
      part = qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up);
    if (part) continue;
    fields.push_back({w->objectName().toStdString(), QRect(w->mapTo(page, QPoint(0, 0)), w->size())});
  }
  std::vector<std::string> overlaps;
  for (std::size_t i = 0; i < fields.size(); ++i)
    for (std::size_t j = i + 1; j < fields.size(); ++j)
      if (fields[i].at.intersects(fields[j].at))
        overlaps.push_back(fields[i].name + " and " + fields[j].name);
  return overlaps;
}

// The shipped FORM left out takes the simple frame block; the frame curve
// asked for is raised into the row the hidden pin bevel leaves (on DBF).
TEST(JqxShapePage, TheFrameCurveLiesOnNoOtherField) {
  Shop shop("road-kept-jqx-shape", Store::Dbf);
  SHOP_OR_SKIP(shop);
  Shop::write("MEROVANT.INI", "CONFIGURATION", "TYPE", "JQX");
  Shop::write("MEROVANT.INI", "SHAPE", "GETFCRV", "YES");
  std::vector<std::string> overlaps;
  bool curveShown = false;
  shop.walk([&](Road& road) {
    KeptHands h(road);
    h.start();
    road.step("the shape page of a new order");
    QWidget* order = h.newOrder();
    h.enterOrder(order, "JQX frame curve");
    h.openTab(order, "FORM");
    if (h.currentTab(order) != "FORM") road.fail("the shape tab does not open");
    QWidget* curve = h.control(order, "oFCrv");
    road.gui([&] {
      QWidget* page = Hands::tabPage(order, "FORM");
      curveShown = curve->isVisibleTo(page);
      overlaps = overlappingFields(page);
    });
    h.shoot(order, "kept-jqx-shape-page");
    h.press("oB_Form07");
    h.answerBox();
    road.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
    h.quit();
  });
  EXPECT_TRUE(curveShown) << "the shape page shows no frame curve field";
  EXPECT_EQ(overlaps, std::vector<std::string>{});
}

// ---- A remark longer than the 50 characters of the shipped settings ----

// What a new order's remark field takes, what the window shows of the
// remark at each of two reopens, and the stored order: the remark typed,
// saved, reopened and saved, twice.
struct RemarkWalk {
  int takes = 0;
  std::vector<std::string> shown;
  std::shared_ptr<order::Order_Header> stored;
};

RemarkWalk walkRemark(const Shop& shop, const std::string& reference, const std::string& remark) {
  RemarkWalk seen;
  shop.walk([&](Road& road) {
    KeptHands h(road);
    h.start();
    road.step("a new order with a remark of " + std::to_string(remark.size()) + " characters");
    QWidget* order = h.newOrder();
    h.enterOrder(order, reference);
    QWidget* field = h.control(order, "Remark");
    seen.takes = road.gui([&] { return qobject_cast<QLineEdit*>(field)->maxLength(); });
    h.type(order, "Remark", remark);
    h.save("the new order");
    for (const char* time : {"first", "second"}) {
      road.step(std::string("the order reopened the ") + time + " time");
      QWidget* again = h.reopen(reference);
      seen.shown.push_back(h.shown(again, "Remark"));
      h.save(std::string("the order reopened the ") + time + " time");
    }
    seen.stored = h.stored(reference);
    h.quit();
  });
  return seen;
}

class LongRemarkRoad : public ::testing::TestWithParam<Store> {};

// With REMARK=200 the field takes 200 characters; 70 typed are saved,
// reopened, saved again and reopened whole, none of them in the internal
// remark.
TEST_P(LongRemarkRoad, SeventyTypedCharactersComeBackWholeAfterTwoSaves) {
  Shop shop("road-kept-long-remark", GetParam());
  SHOP_OR_SKIP(shop);
  Shop::write("MEROVANT.INI", "CONFIGURATION", "REMARK", "200");
  std::string remark;
  for (int i = 0; remark.size() < 70; ++i) remark += "Remark" + std::to_string(i) + " ";
  remark.resize(70);
  remark.back() = 'Z';
  const RemarkWalk seen = walkRemark(shop, "Long remark", remark);
  EXPECT_EQ(seen.takes, 200);
  EXPECT_EQ(seen.shown, (std::vector<std::string>{remark, remark}));
  ASSERT_TRUE(seen.stored);
  EXPECT_EQ(platform::allTrim(seen.stored->cRemark), remark);
  EXPECT_EQ(platform::allTrim(seen.stored->cRemarkInt), "");
}

INSTANTIATE_TEST_SUITE_P(Shops, LongRemarkRoad, ::testing::Values(Store::Dbf, Store::Sql),
                         [](const auto& info) { return storeName(info.param); });

// ---- Remark lengths no field takes ----

class RemarkLengthRoad : public ::testing::TestWithParam<Store> {};

// A REMARK the field cannot take as a length ("0.5", "0.5 ; chars") gives
// the 50 characters of the shipped settings to the field, the save and the
// reopened window alike: a remark of 45 comes back whole after two saves. A
// REFERENCE of "0.5" leaves the reference field its own length.
TEST_P(RemarkLengthRoad, AFractionGivesTheFieldsTheirOwnLengthsOnEveryRoad) {
  Shop shop("road-kept-remark-length", GetParam());
  SHOP_OR_SKIP(shop);
  Shop::write("MEROVANT.INI", "CONFIGURATION", "REMARK", "0.5");
  Shop::write("USER.INI", "CONFIGURATION", "REMARK", "0.5 ; chars");
  Shop::write("MEROVANT.INI", "CONFIGURATION", "REFERENCE", "0.5");
  const std::string reference = "Remark length";
  const std::string remark = "Forty-five characters of a remark, kept. End!";
  const RemarkWalk seen = walkRemark(shop, reference, remark);
  EXPECT_EQ(seen.takes, 50);
  EXPECT_EQ(seen.shown, (std::vector<std::string>{remark, remark}));
  ASSERT_TRUE(seen.stored);
  EXPECT_EQ(platform::allTrim(seen.stored->cRemark), remark);
  EXPECT_EQ(platform::allTrim(seen.stored->cReference), reference);
}

INSTANTIATE_TEST_SUITE_P(Shops, RemarkLengthRoad, ::testing::Values(Store::Dbf, Store::Sql),
                         [](const auto& info) { return storeName(info.param); });

// ---- Frame sizes written with a decimal comma ----

class CommaGrooveRoad : public ::testing::TestWithParam<Store> {};

// Edition JQX, a grooved frame on a shape: the groove width of the
// settings, written "0,8 ; mm", is what the shape page fills and what the
// save's check takes for the standard one, so the order saves without an
// edge thickness and the stored sides keep 0.8.
TEST_P(CommaGrooveRoad, AGrooveOfTheStandardWidthSavesWithoutAnEdgeThickness) {
  Shop shop("road-kept-comma-groove", GetParam());
  SHOP_OR_SKIP(shop);
  Shop::write("MEROVANT.INI", "CONFIGURATION", "TYPE", "JQX");
  Shop::write("MEROVANT.INI", "DEFAULTS", "GWIDTH", "0,8 ; mm");
  Shop::write("MEROVANT.INI", "DEFAULTS", "GDEPTH", "0,5");
  Shop::write("MEROVANT.INI", "SHAPE", "SAFETY_MARGIN_STD", "2,5");
  Shop::write("FRAME.INI", "MATERIAL", "CONTROL06", "3;3");
  Shop::write("FRAME.INI", "MATERIAL", "DESCRIPTION06", "Grooved");
  const std::string reference = "Comma groove";
  std::string width, depth;
  std::shared_ptr<order::Order_Header> stored;
  shop.walk([&](Road& road) {
    KeptHands h(road);
    h.start();
    road.step("a new order on a box shape with a grooved frame");
    QWidget* order = h.newOrder();
    h.enterOrder(order, reference);
    h.generateBox(order);
    const std::vector<std::string> frames = h.entries(order, "oEFTyp");
    const auto grooved = std::find(frames.begin(), frames.end(), "Grooved");
    if (grooved == frames.end()) road.fail("the shape page offers no grooved frame");
    h.choose(order, "oEFTyp", static_cast<int>(grooved - frames.begin()));
    h.noBox("choosing the grooved frame");
    width = platform::allTrim(h.shown(order, "oGWidth"));
    depth = platform::allTrim(h.shown(order, "oGDepth"));
    h.openTab(order, "LENS");
    h.save("the grooved order");
    stored = h.stored(reference);
    h.quit();
  });
  EXPECT_EQ(width, "0.8");
  EXPECT_EQ(depth, "0.5");
  ASSERT_TRUE(stored && stored->oForm && stored->oForm->oSideR && stored->oForm->oSideL);
  EXPECT_DOUBLE_EQ(stored->oForm->oSideR->nGWidth, 0.8);
  EXPECT_DOUBLE_EQ(stored->oForm->oSideL->nGWidth, 0.8);
  EXPECT_DOUBLE_EQ(stored->oForm->oSideR->nGDepth, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Shops, CommaGrooveRoad, ::testing::Values(Store::Dbf, Store::Sql),
                         [](const auto& info) { return storeName(info.param); });

}  // namespace
}  // namespace orv::acceptance
