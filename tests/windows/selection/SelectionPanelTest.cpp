// The generated selection panels by their object names: each table against
// the layout it stands for (counts, member order, screen rows), defaults,
// the shared member vocabulary, zero-size members, names in any letter
// case, presentation parameters and fonts, and the grouping of the boxes as
// clicks and calls change them.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "uisupport/UiHarness.h"
#include "windows/selection/PanelClass.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::windows::selection {
namespace {

using ui::Family;

// Settings and both language files as the program writes them on a fresh
// folder; the shell settings may be replaced.
struct Env {
  // The order matters: the defaults must be in the fixture's folder before SHELL.INI can be read
  // back from there and handed to writeShell. With language false no language object is set here,
  // and a caption given by text number then shows as "L_" and the number, which the test on
  // missing texts relies on.
  explicit Env(bool language = true) {
    config::writeDefaultSettings(f.dir.path());
    f.writeShell(f.dir.read("SHELL.INI"));
    if (language) pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // Gives back null for a name that no panel class has, so a test that is not sure of the name
  // must check the result first. create() is called here, so the members can be asked for at once.
  // The panel has no parent, so the returned pointer alone owns it; a test keeps its Env in an
  // outer or earlier declaration so that the panel goes first.
  std::unique_ptr<SelectionPanel> make(std::string_view cls) {
    std::unique_ptr<SelectionPanel> p(SelectionPanel::make(cls));
    if (p) p->create();
    return p;
  }
  // Open to the tests, which replace the shell settings through it. A panel made after such a call
  // is the one that shows the new settings, so writeShell has to come before make.
  test::UiFixture f;
};

// Null comes back both when the panel lacks the name and when the member is another kind of
// control. LCONVSI shows the second case: a box on the WUB panel, a static on the UZU panel, where
// this gives null although member() finds it.
ui::XG_DesignRadioBox* box(const SelectionPanel& p, std::string_view name) {
  return qobject_cast<ui::XG_DesignRadioBox*>(p.member(name));
}

// Splits at white space, so several blanks count as one and an empty text gives an empty list. The
// tables rely on both: a list continued on a second literal needs the blank at the end of the
// first, or two names would run into one, and "" stands for no names at all.
std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// ---- the tables -------------------------------------------------------------------

struct Shape {
  // One expected panel. The class name finds the table, and the rest of the row is what that table
  // and the panel made from it must show.
  const char* cls;
  // Where the panel stands, and below how large it is, when make() gets neither; a caller's own
  // values replace both.
  ui::Pos pos;
  ui::Size size;
  // Together with radios these add up to the number of names in members. For _SELECTIONUZU that is
  // 8 + 20 + 0 + 0 = 28. A control that changes its kind moves from one count to another while the
  // names stay the same, which the name list alone would not show.
  int statics, boxes, lists;
  // The members in declaration order, as the layout lists them.
  const char* members;
  // Last and with a default, so that a row without radio buttons can leave it out. _SELECTIONQOD
  // writes 1 for RADIOBUTTON1, and its sum is 8 + 21 + 0 + 1 = 30.
  int radios = 0;
};

// clang-format off
const Shape kShapes[] = {
    {"_SELECTIONUZU", {306, 91}, {221, 589}, 8, 20, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT STATIC1 MATERIAL LPLASTIC LGLASS LPOLYCARB "
     "LTRIVEX GROUP LSINGLE LPROGRESSIV LSPORT LOTHER LDEGRESSIV LMULTI LCONVSI LINDIVIDUAL LINDSI LSPORTSI "
     "LSPORTPR TYPE LMARKE LNETTO"},
    {"_SELECTIONVQR", {280, 36}, {166, 592}, 7, 15, 1,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS LPOLYCARB GROUP "
     "LSINGLE LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTI TYPE LMARKE LNETTO CBSUPPLIER CCHOOSESUPPL"},
    {"_SELECTIONKWE", {557, 175}, {222, 580}, 10, 25, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS LPOLYCARB WUFBOX "
     "LTALVEK KWIBOX LMORDIX KYBBOX LKYB TYPE LSINGLE LSPORT LOTHERSV LDEGRESSIV LPROGRESSIV LINDIVIDUAL "
     "LOTHER LMULTI LECOSV LECOPR LECODEG LINDIVIDDEG LOTHERDEG MARKEBOX LMARKE NETTOBOX LNETTO"},
    {"_SELECTIONZOV", {317, 110}, {163, 589}, 5, 23, 0,
     "TYPE LMARKE LNETTO LSTANDARDPL MATERIAL LPLASTIC L15TO156 LPOLYCARB LHIINDEX LGLASS GROUP LSINGLE LSVSTD "
     "LSVSPEC LPROGRESSIV LPRSTD LPRSPEC LMULTI LINDIVIDUAL LDEGRESSIV LOTHER ORDER LSTANDARD LREMEDGE LGLAZING "
     "LSPECT CMATERIAL2 LPHOTO"},
    {"_SELECTIONQOD", {532, 114}, {221, 589}, 8, 21, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS LPOLYCARB LTRIVEX GROUP "
     "LSINGLE LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTI LOTHERSV LINDIVIDSV MARKEBOX LMARKE NETTOBOX LNETTO "
     "RADIOBUTTON1 STATIC1 LYV LMORLET LKEMBRA", 1},
    {"_SELECTIONWUB", {740, 57}, {221, 579}, 7, 21, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT STATIC1 MATERIAL LPLASTIC LGLASS LPOLYCARB LTRIVEX "
     "GROUP LSINGLE LPROGRESSIV LSPORT LOTHER LDEGRESSIV LMULTI LCONVSI LINDIVIDUAL LINDSI LSPORTSI LSPORTPR TYPE "
     "LMARKE LNETTO"},
    {"_SELECTIONZEQ", {347, 156}, {221, 589}, 6, 25, 0,
     "TYPE LMARKE LNETTO LSTANDARDPL MATERIAL LPLASTIC LGLASS LPOLYCARB LCR39 LTRIVEX LHIINDEX GROUP LSINGLE "
     "LPROGRESSIV LSPORT LOTHER LDEGRESSIV LMULTI LCONVSI LINDIVIDUAL LINDSI LSPECIFIC ORDER LSTANDARD LREMEDGE "
     "LGLAZING LSPECT CMATERIAL2 LPHOTO DELIVERY LRANGE"},
    {"_SELECTIONJQX", {330, 89}, {222, 579}, 11, 27, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS LTRIVEX LPOLYCARB JQXBOX "
     "LVALDRIN JEXBOX LJEXA CORBOX LCORBANE TYPE LSINGLE LSPORT LOTHERSV LSPORTSV LPROGRESSIV LINDIVIDUAL LOTHER "
     "LMULTI LINDIVIDSV LDEGRESSIV LKOMFORT LINDIVIDDEG LOTHERDEG MARKEBOX LMARKE NETTOBOX LNETTO MADEBOX LMADE"},
    {"_SELECTIONWOX", {498, 136}, {221, 589}, 4, 22, 0,
     "TYPE LMARKE LNETTO LSTANDARDPL MATERIAL LPLASTIC LGLASS LPOLYCARB LCR39 LTRIVEX GROUP LSINGLE LPROGRESSIV "
     "LSPORT LOTHER LDEGRESSIV LMULTI LCONVSI LINDIVIDUAL LINDSI LSPECIFIC ORDER LSTANDARD LREMEDGE LGLAZING LSPECT"},
    {"_SELECTIONUWA", {434, 67}, {183, 678}, 4, 12, 5,
     "GROUP LSINGLE LINDSI LCONVSI LVELQUA LPROGRESSIV LBIVEX LINDPR LINDIVIDUAL LOTHER CBPROGLEN LDEGRESSIV LMULTI "
     "ORDER CORDER LSPECT TYPE CTYPE MATERIAL CMATERIAL CPHOTO"},
    {"_SELECTIONXUH", {979, 100}, {221, 589}, 8, 23, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT STATIC1 MATERIAL LPLASTIC LGLASS LPOLYCARB LTRIVEX "
     "GROUP LSINGLE LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTI LSPORT LSPORTPR LDEGRCONV LDEGRHD LDEGRHDFF "
     "LSPORTHD LARVON MARKEBOX LMARKE NETTOBOX LNETTO"},
    {"_SELECTIONQAY", {353, 136}, {160, 565}, 6, 21, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS LPOLYCARB LTRIVEX GROUP "
     "LSINGLE LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTIFOCAL LFREEFORM LMULTI LDESIGN LSPHERICAL LASPHERICAL "
     "TYPE LMARKE LNETTO"},
    {"_SELECTIONXOK", {289, 69}, {221, 589}, 9, 25, 0,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT STATIC1 MATERIAL LPLASTIC LGLASS LPOLYCARB LTRIVEX "
     "GROUP LSINGLE LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTI LSPORT LSPORTPR LDEGRCONV LDEGRFF LDEGRHDFF "
     "LSPORTHD LARVON TYPE LMARKE LNETTO JOWBOX LJOW XOKBOX LXOK"},
    {"_SELECTIONXAJ", {317, 62}, {899, 683}, 8, 15, 1,
     "ORDERINFO DUMMY ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS LPOLYCARB GROUP LSINGLE "
     "LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTI TYPE LMARKE LNETTO SUPPLIERGRP CBSUPPLIER CCHOOSESUPPL"},
    // The panels of SQL installations, made for the lens page's frame.
    {"_SELECTIONVQR_SQL", {280, 36}, {166, 540}, 6, 19, 0,
     "ORDERTYPE LREGULAR LCOMPLAINT LSPECIAL ORDER LSTANDARD LREMEDGE LGLAZING LSPECT MATERIAL LPLASTIC LGLASS "
     "LPOLYCARB GROUP LSINGLE LPROGRESSIV LINDIVIDUAL LOTHER LDEGRESSIV LMULTI TYPE LMARKE LNETTO DELIVERY LRANGE"},
    {"_SELECTIONVQI_SQL", {280, 36}, {166, 540}, 7, 19, 3,
     "ORDERTYPE CORDERTYPE ORDER CORDER LSPECT TYPE CTYPE CMATERIAL2 LPHOTO MATERIAL LPLASTIC LCR39 LHIINDEX "
     "LPOLYCARB LTRIVEX LGLASS GROUP LSINGLE LCONVSI LINDSI LPROGRESSIV LOTHER LINDIVIDUAL LMULTI LSPECIFIC "
     "LDEGRESSIV LSPORT DELIVERY LRANGE"},
};
// clang-format on

TEST(SelectionTables, CountsOrderAndDefaultsOfEachPanel) {
  // One environment serves all rows, as no row changes the settings; each row makes its own
  // panels.
  Env env;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.cls);
    const PanelClass* cls = findPanelClass(s.cls);
    ASSERT_TRUE(cls);
    // The braces set every family to 0 first, so a family not filled in below is expected to have
    // no control at all.
    ui::FamilyCounts counts{};
    counts[static_cast<int>(Family::Static)] = s.statics;
    counts[static_cast<int>(Family::RadioBox)] = s.boxes;
    counts[static_cast<int>(Family::ComboBox)] = s.lists;
    counts[static_cast<int>(Family::Radio)] = s.radios;
    // The check answers with a list of messages. Comparing it with an empty list, rather than
    // asking whether it is empty, prints the messages when the test fails.
    EXPECT_EQ(ui::checkLayoutTable(cls->table, counts), std::vector<std::string>{});
    std::vector<std::string> names;
    for (const ui::ControlRow& r : cls->table) names.emplace_back(r.member);
    // Compared as a sequence, not as a set: two members that change places fail here even if
    // nothing is missing.
    EXPECT_EQ(names, words(s.members));

    // Made without position and size: the defaults, hidden, every member
    // made in table order.
    auto p = env.make(s.cls);
    // An ASSERT leaves the whole test function, not just this row, so the panels after a failing
    // one are not looked at in that run.
    ASSERT_TRUE(p);
    EXPECT_EQ(ui::currentPos(p.get()), s.pos);
    EXPECT_EQ(ui::currentSize(p.get()), s.size);
    EXPECT_TRUE(p->isHidden());
    // The sizes must agree before the loop, which uses the positions of names as indexes into the
    // controls.
    ASSERT_EQ(p->layout().controls().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(p->layout().controls()[i].control->objectName().toStdString(), names[i]);
    // The lens page's own place and size.
    std::unique_ptr<SelectionPanel> placed(SelectionPanel::make(s.cls, nullptr, nullptr, {1, 1}, {166, 540}));
    // This panel comes straight from make(), without create(): position and size have to hold
    // already at that point.
    EXPECT_EQ(ui::currentPos(placed.get()), (ui::Pos{1, 1}));
    EXPECT_EQ(ui::currentSize(placed.get()), (ui::Size{166, 540}));
  }
}

// Where the boxes show, from the bottom of the drawing area, as the layouts
// describe their screen: the parent's y plus the box's own.
TEST(SelectionTables, BoxesShowAtTheirRowsOnTheDrawingArea) {
  // One box and the height at which its lower edge is expected; y grows upwards.
  struct Row {
    const char* cls;
    const char* box;
    int y;
  };
  const Row rows[] = {
      {"_SELECTIONUZU", "LSTANDARD", 482},
      {"_SELECTIONUZU", "LREMEDGE", 458},
      {"_SELECTIONUZU", "LPLASTIC", 419},
      {"_SELECTIONUZU", "LGLASS", 399},
      {"_SELECTIONUZU", "LPOLYCARB", 379},
      {"_SELECTIONUZU", "LTRIVEX", 359},
      {"_SELECTIONUZU", "LSINGLE", 317},
      {"_SELECTIONUZU", "LSPORT", 297},
      {"_SELECTIONUZU", "LPROGRESSIV", 271},
      {"_SELECTIONUZU", "LSPORTPR", 251},
      {"_SELECTIONUZU", "LMULTI", 225},
      {"_SELECTIONUZU", "LDEGRESSIV", 195},
      {"_SELECTIONUZU", "LMARKE", 44},
      {"_SELECTIONUZU", "LNETTO", 20},
      // The supplier line of the standard panel lies above the lens page's 540:
      // the list's closed field at the top of its 180 high rectangle
      // (380 to 560), 24 high.
      {"_SELECTIONVQR", "CCHOOSESUPPL", 564},
      {"_SELECTIONVQR", "CBSUPPLIER", 536},
      {"_SELECTIONVQR", "LMULTI", 204},
      {"_SELECTIONKWE", "LMORDIX", 490},
      {"_SELECTIONKWE", "LTALVEK", 470},
      {"_SELECTIONKWE", "LKYB", 450},
      {"_SELECTIONKWE", "LECOSV", 178},
  };
  Env env;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.cls) + " " + r.box);
    auto p = env.make(r.cls);
    QWidget* w = p->member(r.box);
    ASSERT_TRUE(w);
    // A box may sit in another control or directly in the panel. In the second case nothing may be
    // added: the panel's own position says where the panel stands in its surroundings, for
    // _SELECTIONUZU y = 91, and would lift each such box by that amount. Otherwise the parent's y
    // is added, so the sum counts from the panel's lower edge.
    const QWidget* parent = w->parentWidget();
    const int parentY = parent == p.get() ? 0 : ui::currentPos(parent).y;
    EXPECT_EQ(parentY + ui::currentPos(w).y, r.y);
  }
}

// The right and upper edges on the drawing area of controls that reach
// past the lens page's 166 x 540, or just fit.
TEST(SelectionTables, WhatReachesPastTheLensPagesFrame) {
  // right is x plus width, top is y plus height, because y names the lower edge. The UZU row
  // ORDER, with 165 and 542, fits the width of 166 but stands 2 above the height of 540;
  // RADIOBUTTON1 on the QOD panel ends 453 - 166 = 287 too far right.
  struct Edge {
    const char* cls;
    const char* member;
    int right, top;
  };
  const Edge edges[] = {
      {"_SELECTIONUZU", "ORDER", 165, 542},        {"_SELECTIONVQR", "GROUP", 156, 340},
      {"_SELECTIONZEQ", "DELIVERY", 153, 28},      {"_SELECTIONZEQ", "ORDER", 143, 510},
      {"_SELECTIONKWE", "TYPE", 184, 270},         {"_SELECTIONXAJ", "SUPPLIERGRP", 152, 596},
      {"_SELECTIONQOD", "RADIOBUTTON1", 453, 157},
  };
  Env env;
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::string(e.cls) + " " + e.member);
    auto p = env.make(e.cls);
    // The numbers come from the layout row, not from the widget, so this pins what the table says.
    // The result of find() is used unchecked: a member named in edges must exist on its panel.
    const ui::ControlRow& row = p->layout().find(e.member)->row[0];
    EXPECT_EQ(row.pos.x + row.sz.w, e.right);
    EXPECT_EQ(row.pos.y + row.sz.h, e.top);
  }
}

// ---- members by name --------------------------------------------------------------

// The member names of the first group's panels and the panels that have
// them ("*": all eight; "-JQX": all but that one).
struct Word {
  // A name that is on the list of a panel counts there whatever kind of control it is. LCONVSI is
  // listed for UZU, where it is a static, just as for WUB, where it is a box.
  const char* name;
  // The third form is a list of panel codes with blanks between them. The codes are those that
  // code() gives, without the common start of the class names.
  const char* panels;
};
// Each row is checked in both directions: a panel that gains a name it is not listed for fails
// just like one that loses a listed name. Whoever adds or drops a shared member on a panel of the
// first group has to change the row here and the member list in kShapes.
const Word kVocabulary[] = {
    {"ORDERINFO", "UZU QOD WUB VQR JQX"},
    {"DUMMY", "UZU QOD WUB VQR JQX"},
    {"ORDER", "*"},
    {"LSTANDARD", "*"},
    {"LREMEDGE", "*"},
    {"LGLAZING", "*"},
    {"LSPECT", "*"},
    {"STATIC1", "UZU QOD WUB"},
    {"MATERIAL", "*"},
    {"LPLASTIC", "*"},
    {"LGLASS", "*"},
    {"LPOLYCARB", "*"},
    {"LTRIVEX", "UZU QOD WUB ZEQ JQX WOX"},
    {"LCR39", "ZEQ WOX"},
    {"LHIINDEX", "ZOV ZEQ"},
    {"L15TO156", "ZOV"},
    {"CMATERIAL2", "ZOV ZEQ"},
    {"LPHOTO", "ZOV ZEQ"},
    {"GROUP", "-JQX"},
    {"LSINGLE", "*"},
    {"LPROGRESSIV", "*"},
    {"LDEGRESSIV", "*"},
    {"LMULTI", "*"},
    {"LSPORT", "UZU WUB ZEQ JQX WOX"},
    {"LOTHER", "*"},
    {"LINDIVIDUAL", "*"},
    {"LCONVSI", "UZU WUB ZEQ WOX"},
    {"LINDSI", "UZU WUB ZEQ WOX"},
    {"LSPORTSI", "UZU WUB"},
    {"LSPORTPR", "UZU WUB"},
    {"LSPECIFIC", "ZEQ WOX"},
    {"LSVSTD", "ZOV"},
    {"LSVSPEC", "ZOV"},
    {"LPRSTD", "ZOV"},
    {"LPRSPEC", "ZOV"},
    {"LOTHERSV", "QOD JQX"},
    {"LINDIVIDSV", "QOD JQX"},
    {"LSPORTSV", "JQX"},
    {"LKOMFORT", "JQX"},
    {"LINDIVIDDEG", "JQX"},
    {"LOTHERDEG", "JQX"},
    {"TYPE", "-QOD"},
    {"LMARKE", "*"},
    {"LNETTO", "*"},
    {"LSTANDARDPL", "ZOV ZEQ WOX"},
    {"MARKEBOX", "QOD JQX"},
    {"NETTOBOX", "QOD JQX"},
    {"LYV", "QOD"},
    {"LMORLET", "QOD"},
    {"LKEMBRA", "QOD"},
    {"JQXBOX", "JQX"},
    {"JEXBOX", "JQX"},
    {"CORBOX", "JQX"},
    {"LVALDRIN", "JQX"},
    {"LJEXA", "JQX"},
    {"LCORBANE", "JQX"},
    {"MADEBOX", "JQX"},
    {"LMADE", "JQX"},
    {"DELIVERY", "ZEQ"},
    {"LRANGE", "ZEQ"},
    {"CBSUPPLIER", "VQR"},
    {"CCHOOSESUPPL", "VQR"},
    {"RADIOBUTTON1", "QOD"},
};

// Tells whether the row w expects its name on the panel with this code. For "-JQX" the part after
// the minus is JQX, so code JQX gives false and UZU gives true. That part is compared whole, so
// the minus can take out just one panel; "-JQX QOD" would match no code and so let both in.
bool listed(const Word& w, const std::string& code) {
  const std::string_view panels = w.panels;
  if (panels == "*") return true;
  if (panels.starts_with("-")) return panels.substr(1) != code;
  const std::vector<std::string> codes = words(panels);
  // Whole codes are compared, not parts of the text, so a code that is contained in a longer one
  // does not count as listed.
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The panels of the first group.
const char* const kFirstGroup[] = {"_SELECTIONUZU", "_SELECTIONZOV", "_SELECTIONQOD", "_SELECTIONWUB",
                                   "_SELECTIONZEQ", "_SELECTIONVQR", "_SELECTIONJQX", "_SELECTIONWOX"};

// Compares two truth values, present and listed, which covers both the missing and the surplus
// name. The failing name is printed behind the check, the panel comes from the trace.
TEST(SelectionNames, EachPanelHasExactlyTheSharedNamesItIsListedFor) {
  Env env;
  for (const char* cls : kFirstGroup) {
    SCOPED_TRACE(cls);
    auto p = env.make(cls);
    for (const Word& w : kVocabulary) EXPECT_EQ(p->member(w.name) != nullptr, listed(w, p->code())) << w.name;
  }
}

// A name is found in any case, while className() answers in the spelling of the class table. Names
// the panel does not have, the empty name among them, give null and not some nearby member.
TEST(SelectionNames, AnyLetterCaseAndNamesAPanelLacks) {
  Env env;
  auto uzu = env.make("_selectionUzu");
  ASSERT_TRUE(uzu);
  EXPECT_EQ(uzu->className(), "_SELECTIONUZU");
  // Two null pointers would be equal as well, so this line alone proves little; the next ones ask
  // that the name really leads to a box.
  EXPECT_EQ(uzu->member("lNetto"), uzu->member("LNETTO"));
  EXPECT_TRUE(box(*uzu, "lNetto"));
  EXPECT_TRUE(box(*uzu, "lSportPR"));
  EXPECT_EQ(uzu->member("lCR39"), nullptr);
  EXPECT_EQ(uzu->member(""), nullptr);
  auto vqr = env.make("_SELECTIONVQR");
  auto* supplier = qobject_cast<ui::XG_DesignComboBox*>(vqr->member("CBSupplier"));
  ASSERT_TRUE(supplier);
  // A list comes out of create() without entries, so its content has to be put in by whoever uses
  // the panel.
  EXPECT_EQ(supplier->count(), 0);
  EXPECT_FALSE(supplier->isEditable());
  EXPECT_EQ(SelectionPanel::make("_SELECTIONNONE"), nullptr);
  // The SQL panels are made by name like the others, but are not chosen by a code.
  for (const char* sql : {"_SELECTIONVQR_SQL", "_selectionVqi_Sql"}) {
    auto p = env.make(sql);
    ASSERT_TRUE(p) << sql;
    EXPECT_EQ(p->member("lRange"), p->member("LRANGE")) << sql;
    EXPECT_TRUE(box(*p, "lRange")) << sql;
    // The search uses className() and not the name from the loop. "_selectionVqi_Sql" might be
    // missing from the list merely for its letter case, and the check would then pass without
    // saying anything.
    const std::vector<std::string>& names = SelectionPanel::classNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), p->className()), names.end()) << sql;
  }
}

// What the lens page asks of the SQL panels, by name.
TEST(SelectionNames, TheSqlPanelsCarryWhatTheLensPageAsksOfThem) {
  Env env;
  // The names are written in mixed case on purpose of the lookup: they go through member() as they
  // stand, so this test also depends on names being found in any case.
  struct Need {
    const char* cls;
    const char* boxes;
    const char* lists;
  };
  // The two panels ask for the order type in different ways: three boxes on the first, lRegular,
  // lComplaint and lSpecial, and one list, cOrderType, on the second. That is why boxes and lists
  // are kept apart here.
  const Need needs[] = {
      {"_SELECTIONVQR_SQL",
       "lRange lRegular lComplaint lSpecial lStandard lRemEdge lGlazing lSpect lPlastic lGlass lPolycarb "
       "lMarke "
       "lNetto lSingle lMulti lProgressiv lDegressiv lIndividual lOther",
       ""},
      {"_SELECTIONVQI_SQL",
       "lRange lSport lIndSI lConvSI lSpecific lPlastic lCR39 lHiIndex lPolycarb lTrivex lGlass lPhoto "
       "lSpect "
       "lSingle lMulti lProgressiv lDegressiv lIndividual lOther",
       "cOrderType cType cOrder"},
  };
  for (const Need& n : needs) {
    SCOPED_TRACE(n.cls);
    auto p = env.make(n.cls);
    for (const std::string& b : words(n.boxes)) EXPECT_TRUE(box(*p, b)) << b;
    // With the empty text of the first panel this loop has no round, so no list is demanded of it.
    // The ASSERT inside is needed because the next line reads from the list.
    for (const std::string& l : words(n.lists)) {
      auto* list = qobject_cast<ui::XG_DesignComboBox*>(p->member(l));
      ASSERT_TRUE(list) << l;
      EXPECT_EQ(list->count(), 0) << l;
    }
    // Only the presence of these members is asked for, not their kind.
    for (const char* frame : {"OrderType", "Order", "Type", "Group", "Material", "Delivery"})
      EXPECT_TRUE(p->member(frame)) << frame;
  }
  // The VQR SQL panel has no supplier list: the range box takes its part.
  EXPECT_FALSE(env.make("_SELECTIONVQR_SQL")->member("CBSupplier"));
}

// A member of size 0 x 0 is still a full member: it has its caption, and a box also keeps its
// state. Code that asks a panel for such a name therefore gets an answer though nothing shows on
// the screen.
TEST(SelectionNames, ZeroSizeMembersExistKeepTheirCaptionsAndAreOff) {
  Env env;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.cls);
    auto p = env.make(s.cls);
    // Needed for the second loop: in Qt a hidden widget has an empty visible region anyway, so
    // without this the checks there would hold for a member of any size.
    p->show();
    int zero = 0;
    for (const ui::ControlRow& r : findPanelClass(s.cls)->table) {
      // Both measures must be 0; a row with just one of them at 0 is passed over here and in the
      // loop further down.
      if (r.sz.w != 0 || r.sz.h != 0) continue;
      ++zero;
      QWidget* w = p->member(r.member);
      ASSERT_TRUE(w) << r.member;
      EXPECT_EQ(ui::currentSize(w), (ui::Size{0, 0})) << r.member;
      if (!r.caption.empty()) {
        EXPECT_EQ(ui::caption(w), r.caption.resolve()) << r.member;
      }
      if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(w)) {
        EXPECT_FALSE(b->getData()) << r.member;
        // Read back at once, before the next round: turning on a later box of the same container
        // may clear this one again.
        b->setData(true);
        EXPECT_TRUE(b->getData()) << r.member;
      }
    }
    // Guards the loop above: if a panel had no such row, its checks would all be skipped and the
    // test would pass without having looked at anything.
    EXPECT_GT(zero, 0);
    // Never seen, the mark of a box included.
    test::processEvents();
    // A second pass, after the waiting events have been handled and the boxes have been switched
    // on, so that a mark that appears late would be caught too.
    for (const ui::ControlRow& r : findPanelClass(s.cls)->table) {
      if (r.sz.w != 0 || r.sz.h != 0) continue;
      QWidget* w = p->member(r.member);
      if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(w)) {
        // Shown by an explicit call, so that an empty region comes from the size and not from the
        // box being hidden.
        b->show();
        EXPECT_TRUE(b->oStat->visibleRegion().isEmpty()) << r.member;
      }
      EXPECT_TRUE(w->visibleRegion().isEmpty()) << r.member;
    }
  }
  // On the UZU panel LCONVSI is a static without a check state.
  auto uzu = env.make("_SELECTIONUZU");
  EXPECT_FALSE(box(*uzu, "LCONVSI"));
  EXPECT_EQ(ui::caption(uzu->member("LCONVSI")), "Convenzionale");
}

// ---- presentation -------------------------------------------------------------------

TEST(SelectionPresentation, TheCallersListGetsTheFontEveryControlTheBackground) {
  Env env;
  // Written before the panel is made, as the colour is taken up from the settings on the way.
  env.f.writeShell("[COLOR]\r\nBACKGROUND=10;20;30\r\n");
  PresParams mine = {{3, "x"}};
  // The address of mine is passed, and make() adds to that very list: one entry goes in, {3, "x"}
  // and {15, "8.Arial"} come out. The caller's entry stays, and the panel reports the same two.
  std::unique_ptr<SelectionPanel> p(
      SelectionPanel::make("_SELECTIONVQR", nullptr, nullptr, {1, 1}, {166, 540}, &mine));
  const PresParams expected = {{3, "x"}, {15, "8.Arial"}};
  EXPECT_EQ(mine, expected);
  EXPECT_EQ(p->presParams(), expected);
  const long colour = ui::rgbColor(10, 20, 30);
  // The colour travels as the decimal text of its number, not as "10;20;30", hence the conversion.
  // The controls have a list of their own, without the caller's entries.
  EXPECT_EQ(p->controlPresParams(), (PresParams{{12, std::to_string(colour)}}));
  for (const auto& m : p->layout().controls())
    EXPECT_EQ(m.control->palette().color(QPalette::Disabled, QPalette::Window), ui::toQColor(colour))
        << m.control->objectName().toStdString();

  // No BACKGROUND key: the grey of the layouts.
  env.f.writeShell("");
  // Has to be a new panel: the empty shell settings have no BACKGROUND key, and the fallback 220,
  // 220, 220 is then expected both in the list and in the palette of a member.
  auto grey = env.make("_SELECTIONUZU");
  EXPECT_EQ(grey->controlPresParams(), (PresParams{{12, std::to_string(ui::rgbColor(220, 220, 220))}}));
  EXPECT_EQ(grey->member("LMARKE")->palette().color(QPalette::Disabled, QPalette::Window),
            ui::toQColor(ui::rgbColor(220, 220, 220)));
}

TEST(SelectionPresentation, TheProgramFontOnlyWithACodePage) {
  Env env;
  // A condition for the rest: if both fonts had the same key, the loop could not tell which one
  // the panel had taken.
  ASSERT_NE(test::fontKey(ui::fontFromCompoundName("8.Arial")),
            test::fontKey(ui::pubFont(ui::PubFont::Arial8)));
  for (int codePage : {0, 1252}) {
    SCOPED_TRACE(codePage);
    // Set before make(), which is where the choice is expected to show: 0 gives the font by its
    // name, 1252 the program's own.
    pub().nPubCodePage = codePage;
    auto p = env.make("_SELECTIONKWE");
    const QFont expected =
        codePage > 0 ? ui::pubFont(ui::PubFont::Arial8) : ui::fontFromCompoundName("8.Arial");
    EXPECT_EQ(test::fontKey(p->drawingArea()->font()), test::fontKey(expected));
  }
  // pub() is shared beyond this test, so the value goes back to 0 and later panels do not pick up
  // 1252. The checks in the loop are EXPECTs, which do not leave the function, so a failure there
  // still gets to this line.
  pub().nPubCodePage = 0;
}

TEST(SelectionPresentation, MissingTextsShowTheirNumberAndLongCaptionsAreCut) {
  // Without a language the number shows through: text 23 becomes "L_23". That makes this the place
  // where the numbers behind the captions are pinned, while "Netto" is a literal and needs no
  // lookup.
  Env env(false);
  auto p = env.make("_SELECTIONUZU");
  EXPECT_EQ(ui::caption(p->member("LMULTI")), "L_23");
  EXPECT_EQ(ui::caption(p->member("LMARKE")), "L_7010");
  EXPECT_EQ(ui::caption(p->member("LNETTO")), "Netto");
  // Literals stay as the table writes them, in the program's OEM bytes.
  auto qod = env.make("_SELECTIONQOD");
  // The escape ends before the r because r is no hexadecimal digit. A letter from a to f in that
  // place would be read as part of the number, and the literal would have to be split.
  EXPECT_EQ(ui::caption(qod->member("LSINGLE")), "Einst\x84rken");
  auto vqr = env.make("_SELECTIONVQR");
  EXPECT_EQ(ui::caption(vqr->member("CCHOOSESUPPL")), "L_7068");
  // A caption longer than its box keeps the box's size.
  ui::setCaption(p->member("LNETTO"), std::string(300, 'N'));
  EXPECT_EQ(ui::currentSize(p->member("LNETTO")), (ui::Size{100, 20}));
}

TEST(SelectionPresentation, ShippedLanguagesHoldEveryTextOfThePanels) {
  for (const char* language : {"de", "en"}) {
    SCOPED_TRACE(language);
    // Inside the loop, so each language starts with freshly written files and a new language
    // object.
    Env env;
    pub().oLang->setLang(language);
    // Both lists are needed, as the SQL panels are kept apart from those chosen by a code. A
    // caption may name several text numbers, and each one is looked up; an answer starting with
    // "L_" is the sign of a text that the language lacks.
    for (std::span<const PanelClass> classes : {panelClasses(), sqlPanelClasses()})
      for (const PanelClass& cls : classes)
        for (const ui::ControlRow& r : cls.table)
          for (int n : r.caption.numbers())
            EXPECT_FALSE(ui::langText(n).starts_with("L_")) << cls.name << " " << r.member << " text " << n;
  }
}

// ---- grouping -------------------------------------------------------------------------

// A user's click (the box's own handler runs once the event queue is
// handled) or a call from code.
struct Step {
  // Click goes through the widget and the event queue, Set calls setData(true) directly. There is
  // no step for switching off by call; a box goes off by a click or because another one clears it.
  enum Kind { Click, Set } kind;
  const char* box;
};
// Builds an entry for the table and does nothing to a box; the click itself is made by
// test::click, which is why that call is written with its namespace.
Step click(const char* b) { return {Step::Click, b}; }
Step set(const char* b) { return {Step::Set, b}; }

// One case: a new panel, the steps in their order, and the state at the end.
struct Clicks {
  const char* cls;
  std::vector<Step> steps;
  // In alphabetical order, because the names found are sorted before the comparison. "LNETTO
  // LMARKE" would fail where "LMARKE LNETTO" passes. An empty text means that no box may be on.
  const char* checked;  // every box on afterwards
};

TEST(SelectionGrouping, ClicksAndCallsFollowTheContainersAndTheFirstBox) {
  // The order of the steps decides the result. On the UZU panel LMARKE comes before LNETTO in one
  // container: LNETTO then LMARKE leaves both on, LMARKE then LNETTO leaves just LNETTO. On the
  // KWE panel the same two have separate containers, and both stay. A second click also differs:
  // LSINGLE, the first box, goes off, while LSPORT, a later one, stays on. A call by Set clears
  // its neighbours as a click does.
  const Clicks cases[] = {
      // The first box of a container stands alone; any later one clears them all.
      {"_SELECTIONUZU", {click("LPROGRESSIV"), click("LSINGLE")}, "LPROGRESSIV LSINGLE"},
      {"_SELECTIONUZU", {click("LPROGRESSIV"), click("LSINGLE"), click("LSPORT")}, "LSPORT"},
      {"_SELECTIONUZU", {click("LSINGLE"), click("LSINGLE")}, ""},
      {"_SELECTIONUZU", {click("LSPORT"), click("LSPORT")}, "LSPORT"},
      {"_SELECTIONUZU", {click("LNETTO"), click("LMARKE")}, "LMARKE LNETTO"},
      {"_SELECTIONUZU", {click("LMARKE"), click("LNETTO")}, "LNETTO"},
      {"_SELECTIONUZU", {click("LPLASTIC"), click("LPOLYCARB")}, "LPOLYCARB"},
      {"_SELECTIONUZU", {set("LTRIVEX"), click("LPOLYCARB")}, "LPOLYCARB"},
      {"_SELECTIONUZU", {set("LINDSI"), click("LSPORTPR")}, "LSPORTPR"},
      // Containers do not meet.
      {"_SELECTIONUZU",
       {click("LREMEDGE"), click("LGLASS"), click("LPROGRESSIV"), click("LNETTO")},
       "LGLASS LNETTO LPROGRESSIV LREMEDGE"},
      {"_SELECTIONVQR", {click("LSTANDARD"), click("LREMEDGE"), set("LGLAZING")}, "LGLAZING"},
      {"_SELECTIONVQR", {click("LREMEDGE"), click("LSTANDARD")}, "LREMEDGE LSTANDARD"},
      {"_SELECTIONVQR", {click("LSTANDARD"), set("LSPECT")}, "LSPECT"},
      {"_SELECTIONVQR", {click("LSINGLE"), click("LOTHER")}, "LOTHER"},
      // Each brand box is alone; the thirteen lens groups are one group.
      {"_SELECTIONKWE",
       {click("LMORDIX"), click("LTALVEK"), click("LKYB"), click("LTALVEK")},
       "LKYB LMORDIX"},
      {"_SELECTIONKWE", {click("LPROGRESSIV"), click("LECOPR")}, "LECOPR"},
      {"_SELECTIONKWE", {click("LECOSV"), set("LOTHERDEG")}, "LOTHERDEG"},
      {"_SELECTIONKWE", {click("LMARKE"), click("LNETTO")}, "LMARKE LNETTO"},
      {"_SELECTIONQOD", {click("LYV"), click("LMORLET")}, "LMORLET"},
      {"_SELECTIONQOD", {click("LYV"), click("LKEMBRA")}, "LKEMBRA"},
      {"_SELECTIONQOD", {click("LMORLET"), click("LKEMBRA")}, "LKEMBRA"},
      {"_SELECTIONQOD", {click("LMARKE"), click("LNETTO"), click("LMARKE")}, "LNETTO"},
      {"_SELECTIONWUB", {click("LPROGRESSIV"), click("LSINGLE"), click("LCONVSI")}, "LCONVSI"},
      {"_SELECTIONWUB", {click("LSPORTSI"), click("LSPORT")}, "LSPORT"},
      {"_SELECTIONWUB", {click("LSPORTPR"), click("LSPORT")}, "LSPORT"},
      {"_SELECTIONZEQ", {click("LPLASTIC"), click("LCR39")}, "LCR39"},
      {"_SELECTIONZEQ", {click("LHIINDEX"), click("LCR39")}, "LCR39"},
      {"_SELECTIONZEQ", {click("LPHOTO"), click("LRANGE"), click("LPHOTO")}, "LRANGE"},
      {"_SELECTIONZEQ", {set("LMARKE"), set("LSTANDARDPL"), set("LNETTO")}, "LNETTO"},
      {"_SELECTIONZEQ", {set("LNETTO"), set("LMARKE")}, "LMARKE LNETTO"},
      {"_SELECTIONZOV", {click("LPROGRESSIV"), click("LPRSPEC")}, "LPRSPEC"},
      {"_SELECTIONJQX",
       {click("LJEXA"), click("LVALDRIN"), click("LCORBANE"), click("LMADE"), click("LJEXA")},
       "LCORBANE LMADE LVALDRIN"},
      {"_SELECTIONJQX", {set("LOTHERDEG"), click("LKOMFORT")}, "LKOMFORT"},
      {"_SELECTIONWOX", {click("LNETTO"), click("LMARKE"), click("LSTANDARDPL")}, "LSTANDARDPL"},
      {"_SELECTIONUWA", {click("LPROGRESSIV"), click("LSINGLE"), click("LBIVEX")}, "LBIVEX"},
      {"_SELECTIONXUH", {click("LPROGRESSIV"), click("LSINGLE"), click("LSPORT")}, "LSPORT"},
      {"_SELECTIONXUH", {click("LMARKE"), click("LNETTO")}, "LMARKE LNETTO"},
      {"_SELECTIONQAY", {click("LPROGRESSIV"), click("LFREEFORM")}, "LFREEFORM"},
      {"_SELECTIONXOK", {click("LMARKE"), click("LNETTO")}, "LNETTO"},
      {"_SELECTIONXOK", {click("LNETTO"), click("LMARKE")}, "LMARKE LNETTO"},
      {"_SELECTIONXAJ", {click("LPLASTIC"), click("LGLASS")}, "LGLASS"},
      {"_SELECTIONXAJ", {click("LPOLYCARB"), click("LGLASS")}, "LGLASS"},
      // The order types are one group; the range box stands alone.
      {"_SELECTIONVQR_SQL", {click("LCOMPLAINT"), click("LSPECIAL")}, "LSPECIAL"},
      {"_SELECTIONVQR_SQL", {set("LREGULAR"), click("LCOMPLAINT"), click("LRANGE")}, "LCOMPLAINT LRANGE"},
      {"_SELECTIONVQR_SQL",
       {click("LSTANDARD"), click("LREMEDGE"), click("LSINGLE"), click("LMULTI")},
       "LMULTI LREMEDGE"},
      {"_SELECTIONVQI_SQL", {click("LPLASTIC"), click("LCR39"), click("LHIINDEX")}, "LHIINDEX"},
      {"_SELECTIONVQI_SQL", {click("LPHOTO"), click("LRANGE"), click("LSPORT")}, "LPHOTO LRANGE LSPORT"},
      {"_SELECTIONVQI_SQL", {click("LSPORT"), click("LINDSI")}, "LINDSI"},
  };
  Env env;
  for (const Clicks& c : cases) {
    // The class name alone would not do, as many cases share a panel. The trace spells out the
    // steps, as in "_SELECTIONUZU click LSPORT click LSPORT".
    std::string trace = c.cls;
    for (const Step& s : c.steps) trace += std::string(s.kind == Step::Click ? " click " : " set ") + s.box;
    SCOPED_TRACE(trace);
    // A new panel for each case, so no box is still on from the case before.
    auto p = env.make(c.cls);
    p->show();
    // Each click's help request reaches its box after the state changed.
    std::vector<std::string> requests;
    // Every box gets a listener, not just those that are clicked: a request from a neighbour that
    // was merely cleared would add an entry and fail the comparison below.
    for (const auto& m : p->layout().controls())
      if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(m.control))
        ui::onHelpRequest(b, [&requests, b] {
          // The state is read at the moment the request arrives and kept as a sign, so the entry
          // records whether the change had already happened.
          requests.push_back(b->objectName().toStdString() + (b->getData() ? "+" : "-"));
        });
    std::vector<std::string> expectedRequests;
    for (const Step& s : c.steps) {
      ui::XG_DesignRadioBox* b = box(*p, s.box);
      ASSERT_TRUE(b) << s.box;
      if (s.kind == Step::Set) {
        // Nothing is added to the expected requests here, so a call that sent a help request would
        // show up as a surplus entry.
        b->setData(true);
        continue;
      }
      test::click(b);
      // Must come before the state is read: the click only puts work into the queue, and getData()
      // would still give the old state.
      test::processEvents();
      // Two clicks on LSINGLE of the UZU panel give "LSINGLE+" and "LSINGLE-". A request sent too
      // early would carry the opposite sign and not match.
      expectedRequests.push_back(std::string(s.box) + (b->getData() ? "+" : "-"));
    }
    EXPECT_EQ(requests, expectedRequests);
    std::vector<std::string> on;
    // Walks all members and not just the boxes of the steps, so a box that came on unasked is
    // found as well. The names arrive in table order and are sorted for the comparison.
    for (const auto& m : p->layout().controls())
      if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(m.control); b && b->getData())
        on.push_back(b->objectName().toStdString());
    std::sort(on.begin(), on.end());
    EXPECT_EQ(on, words(c.checked));
  }
}

}  // namespace
}  // namespace orv::windows::selection
