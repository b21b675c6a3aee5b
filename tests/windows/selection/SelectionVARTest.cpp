// The configurable panel's layout (its 54 controls at their design places,
// the grouping they come out with) and what it reads of the settings: main
// groups, sub-groups and suppliers of section SELECTION with gaps and short
// entries, and the switches of section PRODUCT.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Geometry.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/selection/PanelClass.h"
#include "windows/selection/SelectionModel.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::windows::selection {
namespace {

std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

ui::XG_DesignRadioBox* box(const SelectionPanel& p, std::string_view name) {
  return qobject_cast<ui::XG_DesignRadioBox*>(p.member(name));
}

TEST(SelectionVARLayout, ControlsInOrderAtTheirDesignPlaces) {
  test::UiFixture f;
  const PanelClass* cls = findPanelClass("_SelectionVAR");
  ASSERT_TRUE(cls);
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 12;
  counts[static_cast<int>(ui::Family::RadioBox)] = 36;
  counts[static_cast<int>(ui::Family::ComboBox)] = 6;
  EXPECT_EQ(ui::checkLayoutTable(cls->table, counts), std::vector<std::string>{});
  std::string expected = "ORDER CORDER TYPE CTYPE MATERIAL CMATERIAL CPHOTO GROUP";
  for (int m = 1; m <= 5; ++m) {
    expected += " LMAIN0" + std::to_string(m);
    for (int s = 1; s <= 5; ++s) expected += " LSUB0" + std::to_string(m) + "0" + std::to_string(s);
    if (m == 4) expected += " CBPROGLEN";
  }
  expected += " DELIVERY LRANGE SUPPLIER";
  for (int s = 1; s <= 5; ++s) expected += " SUPPBOX0" + std::to_string(s) + " LSUPP0" + std::to_string(s);
  expected += " ORDTYPE CORDTYPE";
  std::vector<std::string> names;
  for (const ui::ControlRow& r : cls->table) names.emplace_back(r.member);
  EXPECT_EQ(names, words(expected));
  // Not one of the lens page's generated panels.
  for (const std::string& name : SelectionPanel::classNames()) EXPECT_NE(name, "_SELECTIONVAR");

  std::unique_ptr<SelectionPanel> p(SelectionPanel::make("_SELECTIONVAR"));
  p->create();
  EXPECT_EQ(ui::currentPos(p.get()), (ui::Pos{492, 54}));
  EXPECT_EQ(ui::currentSize(p.get()), (ui::Size{495, 678}));
  EXPECT_TRUE(p->isHidden());
  // Names composed at run time, in any letter case.
  EXPECT_EQ(p->member("lMain03"), p->member("LMAIN03"));
  EXPECT_TRUE(box(*p, "lSub0405"));
  EXPECT_TRUE(p->member("SuppBox02"));
  EXPECT_FALSE(p->member("lSub0106"));
  // The first main box starts alone; the other 29 boxes of GROUP form its
  // group; the range and supplier boxes stand alone.
  EXPECT_TRUE(box(*p, "LMAIN01")->lSingle);
  for (int m = 1; m <= 5; ++m) {
    if (m > 1) {
      EXPECT_FALSE(box(*p, "LMAIN0" + std::to_string(m))->lSingle) << m;
    }
    for (int s = 1; s <= 5; ++s)
      EXPECT_FALSE(box(*p, "LSUB0" + std::to_string(m) + "0" + std::to_string(s))->lSingle) << m << s;
  }
  EXPECT_TRUE(box(*p, "LRANGE")->lSingle);
  for (int s = 1; s <= 5; ++s) EXPECT_TRUE(box(*p, "LSUPP0" + std::to_string(s))->lSingle) << s;
  // Every list a drop-down list, its closed field at the top of its rectangle.
  for (const char* name : {"CORDER", "CTYPE", "CMATERIAL", "CPHOTO", "CBPROGLEN", "CORDTYPE"}) {
    auto* list = qobject_cast<ui::XG_DesignComboBox*>(p->member(name));
    ASSERT_TRUE(list) << name;
    EXPECT_FALSE(list->isEditable()) << name;
    const ui::ControlRow& row = *p->layout().find(name)->row;
    EXPECT_EQ(ui::currentPos(list).y + ui::currentSize(list).h, row.pos.y + row.sz.h) << name;
  }
  EXPECT_EQ(p->layout().find("CORDER")->row->pos.y + 200, 30);
}

// ---- the settings ------------------------------------------------------------------

struct Settings {
  explicit Settings(const std::string& selection, const std::string& product = "") {
    f.dir.write("SHELL.INI", "[SELECTION]\r\n" + selection);
    f.dir.write("MEROVANT.INI", "[PRODUCT]\r\n" + product);
    shell = std::make_unique<config::TIniFile>("SHELL.INI");
    lens = std::make_unique<config::TIniFile>("MEROVANT.INI");
  }
  SelectionModel model() const { return SelectionModel::read(shell.get(), lens.get()); }
  test::UiFixture f;
  std::unique_ptr<config::TIniFile> shell, lens;
};

TEST(SelectionVARSettings, GroupsSubGroupsAndSuppliersUntilTheFirstGap) {
  struct Case {
    const char* name;
    const char* selection;
    std::vector<int> subs;  // sub-groups per main group read
    size_t suppliers;
  };
  const Case cases[] = {
      {"gap after the first main group", "ITEM01=0;A;Single\r\nITEM03=3;B;Progressive\r\n", {0}, 0},
      {"sub-groups of two mains",
       "ITEM01=0\r\nITEM02=3\r\nITEM0101=0;S\r\nITEM0102=0;I\r\nITEM0201=3;P\r\n",
       {2, 1},
       0},
      {"the first sub-group key missing", "ITEM01=0\r\nITEM0102=0;S\r\nITEM0103=0;I\r\n", {2}, 0},
      {"six suppliers, all read",
       "ITEM01=0\r\nSUPPLIER01=A\r\nSUPPLIER02=B\r\nSUPPLIER03=C\r\nSUPPLIER04=D\r\nSUPPLIER05=E\r\n"
       "SUPPLIER06=F\r\n",
       {0},
       6},
      {"no section entries", "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s(c.selection);
    const SelectionModel m = s.model();
    ASSERT_EQ(m.aItemRoot.size(), c.subs.size());
    ASSERT_EQ(m.aGroup.size(), c.subs.size());
    for (size_t i = 0; i < c.subs.size(); ++i)
      EXPECT_EQ(m.aGroup[i].size(), static_cast<size_t>(c.subs[i])) << i;
    EXPECT_EQ(m.aSupplier.size(), c.suppliers);
  }
  // The sub-group of the first key that holds one is sub-group 1.
  Settings later("ITEM01=0\r\nITEM0102=0;S;Sport\r\n");
  EXPECT_EQ(later.model().aGroup[0][0][2], "Sport");
  // Keys stop at 99.
  std::string many = "ITEM01=0\r\n";
  for (int n = 1; n <= 99; ++n)
    many += "SUPPLIER" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "=S\r\n";
  many += "SUPPLIER100=S\r\n";
  EXPECT_EQ(Settings(many).model().aSupplier.size(), 99u);
}

TEST(SelectionVARSettings, EntriesArePaddedAndCaptionsChosen) {
  Settings s(
      "ITEM01=0;A\r\n"
      "ITEM02=3;P;  Progressive  ;18;extra\r\n"
      "ITEM03=4;D;Degressive;0\r\n"
      "ITEM04=12;M;Multi;x\r\n"
      "ITEM05=5;;;999999\r\n"
      "SUPPLIER01=LUM\r\n"
      "SUPPLIER02=ABC;  Abc Optics ;\r\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const SelectionModel m = s.model();
  ASSERT_EQ(m.aItemRoot.size(), 5u);
  EXPECT_EQ(m.aItemRoot[0], (SelectionEntry{"0", "A", "", ""}));
  EXPECT_EQ(m.aItemRoot[1].size(), 5u);  // the fifth field is kept
  EXPECT_EQ(m.aSupplier[0], (SelectionEntry{"LUM", "", ""}));
  const auto mainCaption = [&](size_t i) { return SelectionModel::caption(m.aItemRoot[i], 2, 3); };
  EXPECT_EQ(mainCaption(0), "");
  EXPECT_EQ(mainCaption(1), pub().oLang->getText(18));
  EXPECT_EQ(mainCaption(2), "Degressive");  // 0 is no text number
  EXPECT_EQ(mainCaption(3), "Multi");       // nor is a word
  EXPECT_EQ(mainCaption(4), "L_999999");    // a number without text
  EXPECT_EQ(SelectionModel::caption(m.aSupplier[1], 1, 2), "Abc Optics");
  // The filter starts empty.
  EXPECT_EQ(m.cGroup, "0");
  EXPECT_EQ(m.nMain, 0);
  EXPECT_TRUE(m.cSecondGroup.empty());
}

TEST(SelectionVARSettings, ProductSwitchesAndTheirDefaults) {
  struct Case {
    const char* product;
    bool second, range, setRange, brand;
  };
  const Case cases[] = {
      {"", false, false, false, true},
      {"SECONDGROUP=YES\r\nRANGEFILTER=YES\r\nSETRANGE=YES\r\nBRAND=NO\r\n", true, true, true, false},
      {"SECONDGROUP=maybe\r\nBRAND=\r\n", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    const SelectionModel m = Settings("ITEM01=0\r\n", c.product).model();
    EXPECT_EQ(m.lSecondGroup, c.second);
    EXPECT_EQ(m.lRangeFilter, c.range);
    EXPECT_EQ(m.lSetRange, c.setRange);
    EXPECT_EQ(m.lBrand, c.brand);
  }
  // No files: nothing read, the defaults.
  const SelectionModel none = SelectionModel::read(nullptr, nullptr);
  EXPECT_TRUE(none.aItemRoot.empty());
  EXPECT_TRUE(none.lBrand);
}

}  // namespace
}  // namespace orv::windows::selection

namespace orv::windows::selection {
namespace {

// The two filters as six texts, the progression length only for the main
// group that shows its list.
TEST(SelectionVARFilters, SixElementsAndTheProgressionLengthOfItsMainGroup) {
  using Filter = catalogue::selection::PanelFilter;
  const SelectionModel::ListKeys keys{"216700", "T", "L14", "MNS"};
  SelectionModel m;
  EXPECT_EQ(m.getFilter(keys), (Filter{"0", "", "216700", "T", "", "MNS"}));
  m.nMainProgLen = 2;
  m.setFilter("3", "", 2);
  EXPECT_EQ(m.getFilter(keys), (Filter{"3", "", "216700", "T", "L14", "MNS"}));
  EXPECT_EQ(m.getSecondFilter(keys), (Filter{"", "", "216700", "T", "", "MNS"}));
  // The second group in the main group of the list: only it gets the length.
  m.setFilter("0", "S", 1);
  m.setSecondFilter("3", "P", 2);
  EXPECT_EQ(m.getFilter(keys)[4], "");
  EXPECT_EQ(m.getSecondFilter(keys), (Filter{"3", "P", "216700", "T", "L14", "MNS"}));
  // A first filter empties the second.
  m.setFilter("4", "D", 3);
  EXPECT_EQ(m.getSecondFilter(keys), (Filter{"", "", "216700", "T", "", "MNS"}));
  EXPECT_EQ(m.nSecondMain, 0);
  // No main group shows the list: never a length.
  m.nMainProgLen = 0;
  m.setFilter("3", "", 0);
  EXPECT_EQ(m.getFilter(keys)[4], "");
  // Lists with no entry chosen give empty elements.
  EXPECT_EQ(m.getFilter({}), (Filter{"3", "", "", "", "", ""}));
}

}  // namespace
}  // namespace orv::windows::selection
