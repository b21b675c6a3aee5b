// The lens selection filter: panel choices to filter values per edition, the
// sides' prescription, the storage choice and the sort decision.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/selection/FakeLensPage.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

using catalogue::selection::LensEntry;
using catalogue::selection::Order_Info;
using catalogue::selection::Order_Info_Side;
using catalogue::selection::Storage;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each test runs in its own temporary folder with its own program globals. Members are built in
// the order declared and destroyed in reverse, so dir_ must stay first: cwd_ takes its path from
// it, and the folder has to outlive the change of directory.
class OrderInfoTest : public ::testing::Test {
 protected:
  // Tests read the settings through pub_->oLensIni, so even a test that names no settings starts
  // with an empty file behind that pointer.
  void SetUp() override { useSettings(""); }

  // A fresh MEROVANT.INI of these lines ("SECTION/KEY=value" each).
  void useSettings(const std::string& lines) {
    // Keys are gathered per section, so lines of one section may stand apart and still come out
    // under a single header. Sections are written in alphabetical order, keys in the order given.
    std::map<std::string, std::string> sections;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
      // Only the first slash splits: "PRODUCT/CHECK=KWE" puts "CHECK=KWE" under PRODUCT, and a
      // later slash stays in the value. A line without a slash, such as an empty one, is dropped.
      const auto slash = line.find('/');
      if (slash != std::string::npos) sections[line.substr(0, slash)] += line.substr(slash + 1) + "\n";
    }
    std::string text;
    for (const auto& [section, keys] : sections) text += "[" + section + "]\n" + keys;
    // The whole file is replaced, so nothing from an earlier call remains. It has to be written
    // before the TIniFile is made, whose bare file name resolves through the current directory set
    // by cwd_.
    dir_.write("MEROVANT.INI", text);
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }

  // Reads a member through the same lookup by name that the runtime offers, so the tables can hold
  // names as text. The object must already be owned by a shared_ptr, as shared_from_this requires.
  // A failed lookup comes back as text beginning with "error: ", which then shows up in the
  // comparison instead of ending the test.
  static std::string member(const platform::Object& o, const std::string& name) {
    auto p = const_cast<platform::Object&>(o).shared_from_this();
    const platform::EvalResult r = platform::getMember(platform::Value(p), name);
    return r.ok() ? shown(r.value) : "error: " + r.error;
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
  ScopedPub pub_;
};

// ---- Panel choices to filter values ------------------------------------------

struct PanelCase {
  // Printed with a failure, as all rows run inside one test.
  const char* why;
  // Written as PRODUCT/CHECK. It is separate from the panel code: one row leaves it empty while
  // the panel is "VQR SQL".
  const char* check;  // the installation's product-check code
  const char* panel;  // the panel code of the lens page
  std::vector<std::string> ticked;
  // Empty for none. A box named here need not be ticked as well, and it also turns lSecondType on.
  std::string second;  // the box marked as the additional group choice
  Pairs combos;
  // Boxes of the page itself, such as lAchtel, which the fake keeps apart from the boxes of the
  // panel.
  std::vector<std::string> pageTicked;
  // Further settings in the form useSettings takes, joined by line breaks; empty for none.
  std::string settings;
  Pairs expected;  // filter members by name and their values
};

// Each row is a full pass: settings file, new page, new filter, one call of getTypeGroupMat, then
// the named members read back. Members that a row does not name are not checked.
TEST_F(OrderInfoTest, PanelChoicesBecomeTheFilterValuesOfEachEdition) {
  // Several filter values are strings of one-character keys that the rules append to. The order
  // follows the rules and not the ticks: lMulti gives "12" and lProgressiv adds "34", so XAJ with
  // lProgressiv listed first still expects "1234". Other rules set the value outright, as ZEQ's
  // progressive does with "3". The additional choice counts like a tick for lIndividual, but for
  // lDegressiv under KIW it leaves group and type empty and only sets lSecondType.
  const std::vector<PanelCase> cases = {
      // General rules and material boxes.
      {"first material box ticked wins",
       "ABC",
       "ABC",
       {"lGlass", "lPlastic"},
       "",
       {},
       {},
       "",
       {{"cMaterial", "1"}}},
      {"empty code takes no edition rule", "", "XAJ", {"lPlastic"}, "", {}, {}, "", {{"cMaterial", "2"}}},
      {"plastic for KWE-like codes", "QOD", "QOD", {"lPlastic"}, "", {}, {}, "", {{"cMaterial", "23"}}},
      {"trivex list", "UZU", "UZU", {"lTrivex"}, "", {}, {}, "", {{"cMaterial", "4"}}},
      {"WUB polycarbonate sets its own material code",
       "WUB",
       "WUB",
       {"lPolycarb"},
       "",
       {},
       {},
       "",
       {{"cMaterial", "34"}}},
      {"WOX CR39", "WOX", "WOX", {"lCR39", "lTrivex"}, "", {}, {}, "", {{"cMaterial", "2"}}},
      {"JQX polycarbonate sets colour",
       "JQX",
       "JQX",
       {"lPolycarb"},
       "",
       {},
       {},
       "",
       {{"cMaterial", "1234"}, {"cColor", "12"}}},
      {"JQX without polycarbonate", "JQX", "JQX", {}, "", {}, {}, "", {{"cColor", "0"}}},
      {"VQI CR39 is standard index, photo box read",
       "VQI",
       "VQI",
       {"lCR39", "lPhoto"},
       "",
       {},
       {},
       "",
       {{"cMaterial", "2"}, {"cHiIndex", "F"}, {"lPhoto", ".T."}}},
      {"ZEQ high index", "ZEQ", "ZEQ", {"lHiIndex"}, "", {}, {}, "", {{"cMaterial", "2"}, {"cHiIndex", "T"}}},
      {"ZOV 1.5 to 1.56",
       "ZOV",
       "ZOV",
       {"l15to156"},
       "",
       {},
       {},
       "",
       {{"cMaterial", "24"}, {"cHiIndex", "F"}, {"lPhoto", ".F."}}},
      {"SQL panel: range box and plastic",
       "",
       "VQR SQL",
       {"lPlastic"},
       "",
       {},
       {},
       "PRODUCT/REFCHECK=YES",
       {{"cMaterial", "24"}}},
      {"single vision for WOX adds A",
       "WOX",
       "WOX",
       {"lSingle"},
       "",
       {},
       {},
       "",
       {{"cGroup", "0"}, {"cTypeProg", "A"}}},
      {"chosen as additional choice counts",
       "QOD",
       "QOD",
       {"lSingle"},
       "lIndividual",
       {},
       {},
       "",
       {{"cGroup", "0034"}, {"cTypeProg", "I"}, {"lSecondType", ".T."}}},
      {"KIW degressive ticked",
       "KIW",
       "KIW",
       {"lDegressiv"},
       "",
       {},
       {},
       "",
       {{"cGroup", "34"}, {"cTypeProg", "X"}}},
      {"degressive only as additional choice adds nothing",
       "KIW",
       "KIW",
       {},
       "lDegressiv",
       {},
       {},
       "",
       {{"cGroup", ""}, {"cTypeProg", ""}, {"lSecondType", ".T."}}},
      {"QOD degressive",
       "QOD",
       "QOD",
       {"lDegressiv"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeProg", "G"}, {"cType", "MN"}}},
      {"ZEQ progressive sets group 3",
       "ZEQ",
       "ZEQ",
       {"lProgressiv"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeProg", "P"}}},
      {"ZEQ other sets group 3",
       "ZEQ",
       "ZEQ",
       {"lOther", "lMulti"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeProg", "BO"}}},
      {"progressive elsewhere appends 34",
       "XAJ",
       "XAJ",
       {"lProgressiv", "lMulti"},
       "",
       {},
       {},
       "",
       {{"cGroup", "1234"}}},
      // Edition blocks.
      {"KWE progressive gets MN",
       "KWE",
       "KWE",
       {"lProgressiv"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cType", "MN"}}},
      {"KWE other single vision",
       "KWE",
       "KWE",
       {"lOtherSV"},
       "",
       {},
       {},
       "",
       {{"cGroup", "0"}, {"cTypeSingle", "O"}, {"cType", "M"}}},
      {"KWE first economy box only",
       "KWE",
       "KWE",
       {"lEcoSV", "lEcoPr"},
       "",
       {},
       {"lAchtel"},
       "",
       {{"cGroup", "0"}, {"cType", "N"}, {"cTypeRefr", "1"}}},
      {"KWE brand boxes", "KWE", "KWE", {"lBrenvik", "lKYB"}, "", {}, {}, "", {{"cProdGroup", "RH"}}},
      {"KWE brand boxes ignored with sales table",
       "KWE",
       "KWE",
       {"lBrenvik"},
       "",
       {},
       {},
       "PRODUCT/TABLE=SALES",
       {{"cProdGroup", ""}}},
      {"WUB first of: sport wins",
       "WUB",
       "WUB",
       {"lSport", "lIndSI"},
       "",
       {},
       {},
       "",
       {{"cGroup", "03"}, {"cTypeSport", "S"}, {"cTypeSingle", ""}}},
      {"UZU sport progressive",
       "UZU",
       "UZU",
       {"lSportPR"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeSport", "S"}}},
      {"QOD individual single vision",
       "QOD",
       "QOD",
       {"lIndividSV", "lOtherSV"},
       "",
       {},
       {},
       "",
       {{"cGroup", "403"}, {"cTypeSingle", "OIQOD1"}}},
      {"ZEQ block: single, sport and brand letters",
       "ZEQ",
       "ZEQ",
       {"lIndSI", "lSpecific", "lMarke", "lNetto"},
       "",
       {},
       {},
       "",
       {{"cGroup", "034"}, {"cTypeSingle", "I"}, {"cTypeSport", "S"}, {"cType", "MN"}}},
      {"XOK conventional degressive",
       "XOK",
       "XOK",
       {"lDegrConv", "lSport"},
       "",
       {},
       {},
       "",
       {{"cGroup", "4"}, {"cTypeNear", "C"}, {"cTypeSport", ""}}},
      {"JQX comfort and brands",
       "JQX",
       "JQX",
       {"lKomfort", "lJexa", "lMade"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeProg", "K"}, {"cProdGroup", "NM"}}},
      {"XOK panel brands", "XOK", "XOK", {"lXok", "lJow"}, "", {}, {}, "", {{"cProdGroup", "SK"}}},
      {"UWA: later set wins, key kept",
       "UWA",
       "UWA",
       {"zEza", "lMulti"},
       "",
       {{"CBProgLen", "14"}},
       {},
       "",
       {{"cGroup", "12"}, {"cTypeProg", "B"}, {"cProgLen", "14"}}},
      {"UWA progressive leaves the type letter empty",
       "UWA",
       "UWA",
       {"lProgressiv"},
       "",
       {{"CBProgLen", "16"}},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeProg", ""}, {"cProgLen", "16"}}},
      {"UWA material and photo combos",
       "UWA",
       "UWA",
       {},
       "",
       {{"cMaterial", "2160"}, {"cPhoto", "TP"}},
       {},
       "",
       {{"cMaterial", "2"}, {"cIndex", "160"}, {"lPhoto", ".T."}, {"lPolar", ".T."}}},
      {"QAY individual keeps group",
       "QAY",
       "QAY",
       {"lIndividual"},
       "",
       {},
       {},
       "",
       {{"cGroup", "34"}, {"cTypeProg", "I"}}},
      {"QAY multifocal then free form",
       "QAY",
       "QAY",
       {"lMultiFocal", "lFreeForm"},
       "",
       {},
       {},
       "",
       {{"cGroup", "3"}, {"cTypeProg", "F"}}},
      {"ZOV progressive special and standard list",
       "ZOV",
       "ZOV",
       {"lPRspec", "lStandardPL"},
       "",
       {},
       {},
       "CONFIGURATION/SECONDPAIR=YES",
       {{"cGroup", "34"}, {"cTypeProg", "F"}, {"cType", "S"}, {"cProdGroup", ""}}},
      {"VQI sport with type key",
       "VQI",
       "VQI SQL",
       {"lSport", "lRange"},
       "",
       {{"cType", "K"}},
       {},
       "",
       {{"cGroup", "01234"}, {"cTypeProg", "T"}, {"cType", "K"}}},
      {"XUH sport, brands and eighth steps",
       "XUH",
       "XUH",
       {"lSport", "lMarke", "lNetto"},
       "",
       {},
       {"lAchtel"},
       "",
       {{"cGroup", "0"}, {"cTypeSingle", "S"}, {"cType", "MN"}, {"l100Dpt", ".T."}}},
      {"XUH degressive HD free form",
       "XUH",
       "XUH",
       {"lDegrHDFF"},
       "",
       {},
       {},
       "",
       {{"cGroup", "4"}, {"cTypeNear", "I"}}},
      {"sport rule is XUH's only",
       "XAJ",
       "XAJ",
       {"lSport"},
       "",
       {},
       {"lAchtel"},
       "",
       {{"cGroup", ""}, {"cTypeSingle", ""}, {"l100Dpt", ".F."}}},
      {"second pair without spectacle box",
       "XAJ",
       "XAJ",
       {},
       "",
       {},
       {},
       "CONFIGURATION/SECONDPAIR=YES",
       {{"cProdGroup", " "}}},
      {"second pair with spectacle box",
       "XAJ",
       "XAJ",
       {"lSpect"},
       "",
       {},
       {},
       "CONFIGURATION/SECONDPAIR=YES",
       {{"cProdGroup", "2"}}},
      {"default block clears type",
       "XAJ",
       "XAJ",
       {"lDegressiv"},
       "",
       {},
       {},
       "",
       {{"cGroup", "4"}, {"cType", ""}}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The check code always gets a line, even when it is empty. With "KWE" and
    // "PRODUCT/TABLE=SALES" the file has one PRODUCT section holding both keys. The first literal
    // is made a std::string because two character pointers cannot be added.
    useSettings(std::string("PRODUCT/CHECK=") + c.check + (c.settings.empty() ? "" : "\n" + c.settings));
    // Page and filter are made anew for each row, since a filter keeps values that a later call
    // does not set.
    FakeLensPage page;
    page.selection = c.panel;
    page.panel.insert(c.ticked.begin(), c.ticked.end());
    page.second = c.second;
    for (const auto& [k, v] : c.combos) page.combos[k] = v;
    page.page.insert(c.pageTicked.begin(), c.pageTicked.end());
    // Must come after useSettings: the filter takes the product check code when it is created and
    // does not look again, not even in Clear.
    auto info = Order_Info::create();
    info->getTypeGroupMat(page);
    // EXPECT lets the loop go on, so one run reports every wrong member of every row, each with
    // its name.
    for (const auto& [name, value] : c.expected) EXPECT_EQ(member(*info, name), value) << name;
  }
}

// The panel code "VAR" takes its values from two groups of combo choices, main and other, instead
// of from ticked boxes.
TEST_F(OrderInfoTest, ConfigurablePanelGivesItsFilterArrays) {
  struct Case {
    const char* why;
    // The material key carries the index behind its first character: "216" becomes material "2"
    // and index "16", while "2" leaves the index empty.
    std::string material, photo;
    // The group of the additional choice. Empty leaves lSecondType off; "0" turns it on and is
    // appended to the main group "3", giving "30".
    std::string secondGroup;
    Pairs expected;
  };
  const std::vector<Case> cases = {
      {"three-character key splits",
       "216",
       "TP",
       "",
       {{"cMaterial", "2"},
        {"cIndex", "16"},
        {"lPhoto", ".T."},
        {"lPolar", ".T."},
        {"lTinted", ".F."},
        {"lSecondType", ".F."},
        {"cGroup", "3"},
        {"cTypeProg", "IF"}}},
      {"one-character key",
       "2",
       "F",
       "0",
       {{"cMaterial", "2"},
        {"cIndex", ""},
        {"lPhoto", ".F."},
        {"lTinted", ".T."},
        {"lSecondType", ".T."},
        {"cGroup", "30"},
        {"cType", "K"},
        {"cProgLen", "14"},
        {"cProdGroup", "LUM#"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The configurable panel skips the edition rules but not the material ones.
    useSettings("PRODUCT/CHECK=XUH");
    FakeLensPage page;
    page.selection = "VAR";
    // Main and additional choice are joined value by value: "I" here and "F" below give cTypeProg
    // "IF", even in the row where the additional group is empty. The type "K" stands in both but
    // is expected only once.
    page.main = {"3", "I", c.material, c.photo, "14", "K"};
    page.other = {c.secondGroup, "F", c.material, c.photo, "", "K"};
    // This panel has its own range flag, apart from the lRange box of the other panels; lRefCheck
    // is expected to be on for both rows.
    page.range = true;
    page.suppliers = "LUM#";
    // With a fixed XUH panel these boxes would put "S" into cTypeSingle and "M" into cType.
    // Ticking them here shows that the edition rules are passed over.
    page.panel = {"lSport", "lMarke"};
    auto info = Order_Info::create();
    // A marker value: any rule that wrote or cleared this member during the call would be noticed
    // below.
    info->cTypeSingle = "kept";
    info->getTypeGroupMat(page);
    for (const auto& [name, value] : c.expected) EXPECT_EQ(member(*info, name), value) << name;
    EXPECT_EQ(info->cTypeSingle, "kept");
    EXPECT_TRUE(info->oSideR->lRefCheck);
  }
}

// Both sides must end up with the same lRefCheck, whichever source decides it.
TEST_F(OrderInfoTest, RangeCheckFollowsThePanelOrTheSetting) {
  struct Case {
    const char* panel;
    bool rangeBox;
    const char* setting;
    bool expected;
  };
  // On the plain panel a ticked box is overruled by REFCHECK=NO. On the SQL panel the box alone
  // decides: unticked stays off despite YES, ticked stays on despite NO. For "VAR" the setting YES
  // does not help either, as the page's own range flag is not set here.
  const std::vector<Case> cases = {
      {"XAJ", true, "", true},       {"XAJ", true, "NO", false},   {"VQR SQL", false, "YES", false},
      {"VQR SQL", true, "NO", true}, {"VAR", false, "YES", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.setting);
    useSettings(std::string("PRODUCT/REFCHECK=") + c.setting);
    FakeLensPage page;
    page.selection = c.panel;
    if (c.rangeBox) page.panel.insert("lRange");
    auto info = Order_Info::create();
    info->getTypeGroupMat(page);
    EXPECT_EQ(info->oSideR->lRefCheck, c.expected);
    EXPECT_EQ(info->oSideL->lRefCheck, c.expected);
  }
}

// The filter values are worked out once and copied to both sides, while stock, prescription and
// balance boxes are read per eye.
TEST_F(OrderInfoTest, SidesGetTheSameFilterAndTheirOwnEyesBoxes) {
  useSettings("PRODUCT/CHECK=ZEQ");
  FakeLensPage page;
  page.selection = "ZEQ";
  page.panel = {"lCR39", "lPhoto", "lProgressiv", "lMarke"};
  // Counts next to the ticked lProgressiv, so cTypeProg collects a letter from each: "A" for
  // single vision, then "P" for progressive.
  page.second = "lSingle";
  // The last letter of a box name is the eye. Right gets stock and RX, left gets stock RX and
  // balance, so a mix-up of the sides would show in every flag.
  page.page = {"lStockR", "lRXR", "lBalanceL", "lStockRXL"};
  page.cust = "C17";
  auto info = Order_Info::create();
  // A leftover value that this run has to replace with an empty one, because the ZEQ panel gives
  // no progression length.
  info->cProgLen = "old";
  info->getTypeGroupMat(page);

  const Order_Info_Side& r = *info->oSideR;
  const Order_Info_Side& l = *info->oSideL;
  // Flattens the shared filter members of a side into one list, with flags as words, so that both
  // sides compare in one step and a difference prints readably. A new shared member has to be
  // added here or it goes uncompared.
  const auto filterOf = [](const Order_Info_Side& s) {
    return std::vector<std::string>{s.cMaterial,
                                    s.cGroup,
                                    s.cTypeProg,
                                    s.cTypeSingle,
                                    s.cTypeSport,
                                    s.cTypeNear,
                                    s.cTypeRefr,
                                    s.cType,
                                    s.cProdGroup,
                                    s.cHiIndex,
                                    s.cIndex,
                                    s.cColor,
                                    s.cProgLen,
                                    s.lPhoto ? "photo" : "",
                                    s.lPolar ? "polar" : "",
                                    s.lTinted ? "tinted" : "",
                                    s.l100Dpt ? "100" : "",
                                    s.lSecondType ? "second" : ""};
  };
  EXPECT_EQ(filterOf(r), filterOf(l));
  EXPECT_EQ(r.cMaterial, "2");
  EXPECT_EQ(r.cGroup, "3");  // ZEQ's progressive rule sets the group over the single vision 0
  EXPECT_EQ(r.cTypeProg, "AP");
  // lMarke alone gives "M"; the "MN" of the ZEQ row in the panel table needs lNetto too.
  EXPECT_EQ(r.cType, "M");
  EXPECT_EQ(r.cProgLen, "");
  EXPECT_TRUE(r.lSecondType);
  EXPECT_TRUE(r.lPhoto);
  EXPECT_EQ(info->cCustList, "C17");
  EXPECT_EQ(std::vector<bool>({r.lStock, r.lStockRX, r.lRX, r.lBalance}),
            std::vector<bool>({true, false, true, false}));
  EXPECT_EQ(std::vector<bool>({l.lStock, l.lStockRX, l.lRX, l.lBalance}),
            std::vector<bool>({false, true, false, true}));
}

// Two calls on one filter. The second page has no material box ticked, so the material "2" of the
// first call must survive, as must the values set by hand between the calls.
TEST_F(OrderInfoTest, FixedPanelKeepsValuesItDoesNotSet) {
  useSettings("PRODUCT/CHECK=ABC");
  FakeLensPage page;
  page.selection = "ABC";
  page.panel = {"lPlastic"};
  auto info = Order_Info::create();
  info->getTypeGroupMat(page);
  info->cIndex = "160";
  info->cProdGroup = "Q";
  page.panel = {"lMulti"};
  info->getTypeGroupMat(page);
  EXPECT_EQ(info->cMaterial, "2");
  EXPECT_EQ(info->cIndex, "160");
  EXPECT_EQ(info->cProdGroup, "Q");
  EXPECT_EQ(info->cGroup, "12");
  // Kept values reach the sides too, not only those the last call has set.
  EXPECT_EQ(info->oSideL->cIndex, "160");
}

// ---- Creation, reset and prescription ---------------------------------------

TEST_F(OrderInfoTest, InitAndClearKeepWhatTheyShould) {
  useSettings("PRODUCT/CHECK=QOD\nPRODUCT/CUSTOMERLIST=YES\nPRODUCT/SHOWCODELENS=YES");
  // The file is empty, so its presence in the current directory is what switches lDiag on. It must
  // exist before the filter is created.
  dir_.write("Diag.yes", "");
  auto info = Order_Info::create();
  EXPECT_TRUE(info->lDiag);
  EXPECT_TRUE(info->lCustList);
  EXPECT_EQ(info->oSideR->cProductCheck, "QOD");
  EXPECT_TRUE(info->oSideR->lShowCode);
  // Each side can reach the filter that owns it, and it must be this very object.
  EXPECT_EQ(info->oSideR->info(), info);

  // The first three values are to survive Clear; the ones after them, including those on the right
  // side, are to go back to their defaults.
  info->cSupplier = "LUM";
  info->cCustList = "C1";
  info->cProgLen = "14";
  info->cGroup = "3";
  info->cInfoType = "CALC";
  info->lPhoto = true;
  info->oSideR->cGroup = "3";
  info->oSideR->nSphere = 2;
  // Holding the old side keeps its memory in use, so the new side cannot get the same address and
  // the inequality below is meaningful.
  const auto oldRight = info->oSideR;
  // File and settings change before Clear to tell apart what is read again from what stays: the
  // customer list flag follows the new settings, while the product check and lDiag keep their
  // first values.
  std::filesystem::remove(dir_ / "Diag.yes");
  useSettings("PRODUCT/CHECK=ZEQ\nPRODUCT/CUSTOMERLIST=NO");
  info->Clear();

  EXPECT_EQ(info->cSupplier, "LUM");
  EXPECT_EQ(info->cCustList, "C1");
  EXPECT_EQ(info->cProgLen, "14");
  EXPECT_EQ(info->cProductCheck, "QOD");
  EXPECT_TRUE(info->lDiag);  // read once, when the filter was made
  EXPECT_FALSE(info->lCustList);
  EXPECT_EQ(info->cGroup, "");
  // The default is a word and not an empty string, unlike cGroup above.
  EXPECT_EQ(info->cInfoType, "LENS");
  EXPECT_FALSE(info->lPhoto);
  EXPECT_NE(info->oSideR, oldRight);
  EXPECT_EQ(info->oSideR->cRL, "R");
  EXPECT_EQ(info->oSideL->cRL, "L");
  EXPECT_EQ(info->oSideR->cGroup, "");
  EXPECT_EQ(info->oSideR->nSphere, 0);
  // A cleared side starts with its range checks switched on.
  EXPECT_TRUE(info->oSideR->lRefCheck && info->oSideR->lCheckCyl && info->oSideR->lCheckSph);
  // Clear replaces the sides, so the new ones must be tied to the same owner again.
  EXPECT_EQ(info->oSideL->info(), info);
}

TEST_F(OrderInfoTest, InitTakesTheProgramConnectionUnlessGivenOne) {
  auto programs = std::make_shared<data::SQL_Connection>();
  // Set before the first create, which picks the connection up at that moment.
  pub_->oSQLConnection = programs;
  EXPECT_EQ(Order_Info::create()->oConnection, programs);
  auto own = std::make_shared<data::SQL_Connection>();
  // The program's connection is still set here, so this shows that the argument takes precedence
  // over it.
  EXPECT_EQ(Order_Info::create(own)->oConnection, own);
}

TEST_F(OrderInfoTest, RefractionFromTheLensPage) {
  FakeLensPage page;
  // Only the left eye is ordered.
  page.page = {"lLeft"};
  // Entries are text and are read up to the first character that does not fit: " -2.25" gives
  // -2.25, "270x" gives 270, and "abc" and the empty text give 0. SphereR is filled on purpose
  // although the right eye is not ordered.
  page.entries = {{"SphereL", " -2.25"}, {"CylinderL", "-0.75"}, {"AxisL", "90"},
                  {"AdditionL", "abc"},  {"Prism1L", "1.5"},     {"Base1L", "270x"},
                  {"Prism2L", ""},       {"Base2L", " 0"},       {"SphereR", "4"}};
  auto info = Order_Info::create();
  // Neither this old value nor the 4 on the page may remain for a side that is not ordered.
  info->oSideR->nSphere = 9;
  auto order = std::make_shared<order::Order_Header>();  // its flags do not count with a page
  info->getRefraction(&page, order.get());
  const Order_Info_Side& l = *info->oSideL;
  // Exact comparison of doubles works here because values such as -2.25 and 1.5 have an exact
  // binary form.
  EXPECT_EQ(std::vector<double>(
                {l.nSphere, l.nCylinder, l.nAxis, l.nAddition, l.nPrism1, l.nBase1, l.nPrism2, l.nBase2}),
            std::vector<double>({-2.25, -0.75, 90, 0, 1.5, 270, 0, 0}));
  EXPECT_EQ(info->oSideR->nSphere, 0);  // not ordered: cleared
  EXPECT_EQ(info->oSideR->cRL, "R");
}

TEST_F(OrderInfoTest, RefractionFromAnOrderFollowsItsOrderedSides) {
  auto order = std::make_shared<order::Order_Header>();
  order->oSideR = std::make_shared<order::Order_Side>();
  order->oSideL = std::make_shared<order::Order_Side>();
  order::Order_Side& left = *order->oSideL;
  // Without a page, this flag on the order's side decides whether its values are taken.
  left.lOrder = true;
  left.nSphere = 1.25;
  left.nCylinder = -0.5;
  // Axis and bases are text on the order and numbers in the filter, so they are converted: "90"
  // becomes 90 and the empty first base becomes 0.
  left.cAxis = "90";
  left.nAddition = 2;
  left.nPrism1 = 1;
  left.cBase1 = "";
  left.nPrism2 = 2;
  left.cBase2 = "180";
  // Present but not ordered: the first call has to give 0, not this 3 and not the 7 set below.
  order->oSideR->nSphere = 3;

  auto info = Order_Info::create();
  info->oSideR->nSphere = 7;
  info->getRefraction(nullptr, order.get());
  const Order_Info_Side& l = *info->oSideL;
  EXPECT_EQ(std::vector<double>(
                {l.nSphere, l.nCylinder, l.nAxis, l.nAddition, l.nPrism1, l.nBase1, l.nPrism2, l.nBase2}),
            std::vector<double>({1.25, -0.5, 90, 2, 1, 0, 2, 180}));
  EXPECT_EQ(info->oSideR->nSphere, 0);
  EXPECT_EQ(info->oSideR->cRL, "R");

  // Turning the flag on and calling again is enough to bring the right side in; no new filter is
  // needed.
  order->oSideR->lOrder = true;
  info->getRefraction(nullptr, order.get());
  EXPECT_EQ(info->oSideR->nSphere, 3);

  // No page and no order: nothing is ordered, both sides are cleared.
  info->getRefraction(nullptr, nullptr);
  EXPECT_EQ(info->oSideR->nSphere, 0);
  EXPECT_EQ(info->oSideL->nCylinder, 0);
}

// The side is asked directly, and neither eye is ticked as ordered on the page, yet the value is
// read. Whoever calls the side's own getRefraction must therefore have decided already that the
// eye is ordered.
TEST_F(OrderInfoTest, SideWithoutLetterReadsTheLeftEye) {
  FakeLensPage page;
  page.entries = {{"SphereL", "-1"}, {"SphereR", "1"}};
  auto info = Order_Info::create();
  // Clears the side with no eye letter; the entry names ending in L then serve as the fallback,
  // giving -1 and not 1.
  info->oSideR->Clear("");
  info->oSideR->getRefraction(&page, nullptr);
  EXPECT_EQ(info->oSideR->nSphere, -1);
}

// ---- Storage choice and sorting ---------------------------------------------

TEST_F(OrderInfoTest, StorageChoiceComparesExactly) {
  struct Case {
    std::string settings;
    Storage expected;
  };
  // DBASE in either section selects the DBF files, and under MEROVANT it holds even against SQL
  // under CONFIGURATION. Lower-case "dbase" does not match, so that row goes on to the table name.
  // There "SALES" must match in case as well; any other text tried here, or none, ends at SqlZu6.
  const std::vector<Case> cases = {
      {"MEROVANT/DATAACCESS=DBASE\nCONFIGURATION/DATAACCESS=SQL", Storage::Dbf},
      {"CONFIGURATION/DATAACCESS=DBASE", Storage::Dbf},
      {"MEROVANT/DATAACCESS=dbase\nPRODUCT/TABLE=SALES", Storage::SqlSales},
      {"PRODUCT/TABLE=SALES", Storage::SqlSales},
      {"PRODUCT/TABLE=sales", Storage::SqlZu6},
      {"PRODUCT/TABLE=CALCULATION", Storage::SqlZu6},
      {"", Storage::SqlZu6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    useSettings(c.settings);
    // The choice depends on the settings alone, so no filter is created.
    EXPECT_EQ(catalogue::selection::chooseStorage(*pub_->oLensIni), c.expected);
  }
}

TEST_F(OrderInfoTest, SortDecision) {
  struct Case {
    std::string settings;
    std::size_t count;
    bool sorts;
  };
  // A list of one entry is not sorted, whatever the settings. Fast order entry and diameter
  // filling each switch sorting off for longer lists, and SORTLENSTYPE=YES switches it back on,
  // but the last row shows that it does not lift the rule about the count.
  const std::vector<Case> cases = {
      {"", 2, true},
      {"", 1, false},
      {"CONFIGURATION/FASTORDERENTRY=YES", 5, false},
      {"PRODUCT/FILLDIAMETER=YES", 5, false},
      {"CONFIGURATION/FASTORDERENTRY=YES\nCONFIGURATION/SORTLENSTYPE=YES", 2, true},
      {"PRODUCT/FILLDIAMETER=YES\nCONFIGURATION/SORTLENSTYPE=YES", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    useSettings(c.settings);
    EXPECT_EQ(catalogue::selection::sortsLensList(*pub_->oLensIni, c.count), c.sorts);
  }
}

TEST_F(OrderInfoTest, LensListSortsAsConfigured) {
  struct Case {
    std::string settings;
    std::vector<std::string> order;
  };
  // TEXT gives ascending codes and SORTTYPE=D turns them round. NUMBER goes by the third field of
  // the entries, where C3 has "001", B2 "002" and A1 "003". Without a setting the result is the
  // same as for TEXT. With fast order entry the list keeps the order in which it was filled.
  const std::vector<Case> cases = {
      {"PRODUCT/SORT=TEXT", {"A1", "B2", "C3"}},
      {"PRODUCT/SORT=TEXT\nPRODUCT/SORTTYPE=D", {"C3", "B2", "A1"}},
      {"PRODUCT/SORT=NUMBER", {"C3", "B2", "A1"}},
      {"", {"A1", "B2", "C3"}},
      {"CONFIGURATION/FASTORDERENTRY=YES\nPRODUCT/SORT=TEXT", {"B2", "C3", "A1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    useSettings(c.settings);
    // The starting order B2, C3, A1 differs from each sorted result, so an untouched list cannot
    // pass for a sorted one.
    catalogue::selection::LensList list = {
        std::make_shared<LensEntry>(LensEntry{"B2", "b", "002", "", "", {}}),
        std::make_shared<LensEntry>(LensEntry{"C3", "c", "001", "", "", {}}),
        std::make_shared<LensEntry>(LensEntry{"A1", "a", "003", "", "", {}})};
    // Sorts in place and applies the sort decision itself, as the fast order entry row shows.
    catalogue::selection::sortLensList(list, *pub_->oLensIni);
    std::vector<std::string> codes;
    for (const auto& e : list) codes.push_back(e->cCode);
    EXPECT_EQ(codes, c.order);
  }
}

}  // namespace
}  // namespace orv::test
