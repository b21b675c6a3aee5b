// The base-curve choice of a side with its documentation button, and the
// order-kind switch with the frame and price buttons.
#include <gtest/gtest.h>

#include <QVariant>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "LensSidesFixture.h"
#include "support/RecordingMessageSink.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::SidesPage;

std::string text(long n) { return pub().oLang->getText(n); }

// How often the page's lists were refilled.
long refills(const SidesPage& s) { return s.refreshLog.count(); }

// Public buttons of the bars for one test.
struct Buttons {
  explicit Buttons(QWidget* parent) {
    for (const char* name : {"oB_Lens02", "oB_Lens08", "oB_Frame03", "oB_Frame04"}) {
      auto* b = new QWidget(parent);
      b->setObjectName(name);
      ui::setPublic(name, b);
      made.push_back(b);
    }
  }
  ~Buttons() {
    for (const char* name : {"oB_Lens02", "oB_Lens08", "oB_Frame03", "oB_Frame04"})
      ui::setPublic(name, nullptr);
  }
  bool on(const char* name) const { return ui::publicControl<QWidget>(name)->isEnabled(); }
  void set(const char* name, bool enabled) const { ui::publicControl<QWidget>(name)->setEnabled(enabled); }
  std::vector<QWidget*> made;
};

TEST(LensBaseCurve, ListEntryOrNothing) {
  struct Case {
    const char* what;
    bool flag, stock;
    std::vector<double> values;
    double def;
    std::vector<std::string> items;
    int selected;  // position, 0: list hidden
    const char* entry;
    bool entryShown, entryEnabled;
  };
  const std::vector<std::string> three = {"   4.50", "   6.00", " 10.25"};
  const Case cases[] = {
      {"default 6", true, false, {4.5, 6, 10.25}, 6, three, 2, "", false, false},
      {"default -1: empty entry first",
       true,
       false,
       {4.5, 6, 10.25},
       -1,
       {"", "   4.50", "   6.00", " 10.25"},
       1,
       "",
       false,
       false},
      {"default 7 not offered", true, false, {4.5, 6, 10.25}, 7, three, 1, "", false, false},
      {"free entry with default 5.5", true, false, {}, 5.5, {}, 0, " 5.50", true, true},
      {"free entry for a stock lens", true, true, {}, -1, {}, 0, "", true, false},
      {"no base curve", false, false, {4.5}, 6, {}, -1, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s;
    catalogue::LensProduct& pr = s.product(true);
    pr.lBaseCurve = c.flag;
    pr.lStock = c.stock;
    platform::Array values;
    for (double v : c.values) values.push_back(Value(v));
    pr.aBase = std::make_shared<platform::Array>(values);
    pr.nBaseDefault = c.def;
    s.p.BaseCurR->setData("old");
    s.p.setBaseCurve(&pr, s.p.CBBaseCurveR, s.p.BaseCurR, s.p.cBasiskurve1);
    EXPECT_EQ(s.p.CBBaseCurveR->aItem, c.items);
    if (c.selected > 0) {
      EXPECT_EQ(s.p.CBBaseCurveR->currentIndex() + 1, c.selected);
    }
    EXPECT_EQ(lens::isShown(s.p.CBBaseCurveR), c.selected != 0);
    if (c.selected != 0) {
      EXPECT_EQ(s.p.CBBaseCurveR->isEnabled(), c.selected > 0);
    }
    EXPECT_EQ(s.p.BaseCurR->getData(), c.entry);
    EXPECT_EQ(lens::isShown(s.p.BaseCurR), c.entryShown);
    EXPECT_EQ(s.p.BaseCurR->isEnabled(), c.entryEnabled);
  }
}

TEST(LensBaseCurve, DocumentationButtonOfKiwch) {
  struct Case {
    const char* what;
    const char* ini;
    const char* key;
    bool document, enabled;
  };
  const Case cases[] = {
      {"left product with a document", "[MEROVANT]\r\nTYPE=KIWCH\r\n", "BC1", true, true},
      {"no document", "[MEROVANT]\r\nTYPE=KIWCH\r\n", "BC1", false, false},
      {"a key with a separator", "[MEROVANT]\r\nTYPE=KIWCH\r\n", "..\\BC1", true, false},
      {"a key with a drive", "[MEROVANT]\r\nTYPE=KIWCH\r\n", "C:BC1", true, false},
      {"another installation leaves the button", "[MEROVANT]\r\nTYPE=KIW\r\n", "BC1", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LensEnv env(c.ini);
    auto& p = env.page();
    Buttons buttons(&p);
    buttons.set("oB_Lens08", true);
    const std::filesystem::path folder = env.fixture.dir.path() / "Documentation";
    std::filesystem::create_directories(folder);
    if (c.document) std::ofstream(folder / "bc1.pdf") << "%PDF";
    p.LensTypeL->FillArray(Value::newArray({Value::newArray({Value(std::string(c.key) + " "), Value("x")})}),
                           true);
    p.LensTypeL->setData(2);
    catalogue::LensProduct& left = *env.order->oProductL;
    left.lBaseCurve = true;
    left.aBase = std::make_shared<platform::Array>(platform::Array{Value(6.0)});
    // The call is for the right side, whose product has none.
    p.setBaseCurve(env.order->oProductR.get(), p.CBBaseCurveR, p.BaseCurR, p.cBasiskurve1);
    EXPECT_EQ(buttons.on("oB_Lens08"), c.enabled);
  }
}

TEST(LensOrderKind, SpectacleGlazingAndEdging) {
  {
    // Generated panel: spectacles enable the take-frame button and, with second pairs, lock the price.
    SidesPage s("", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n", "ZEQ", {"lSpect", "lGlazing", "lRemEdge"});
    Buttons b(&s.p);
    s.env.order->lFrame = true;
    s.p.cOldType = "N";
    s.box("lSpect")->setData(true);
    s.p.setSpectacle();
    EXPECT_EQ(s.p.cOldType, "S");
    EXPECT_TRUE(b.on("oB_Frame03"));
    EXPECT_FALSE(b.on("oB_Lens02"));
    EXPECT_EQ(refills(s), 1);
    // Back to a lens order without a frame: refilled, take-frame off, price on.
    s.box("lSpect")->setData(false);
    s.p.setSpectacle();
    EXPECT_EQ(s.p.cOldType, "N");
    EXPECT_FALSE(b.on("oB_Frame03"));
    EXPECT_TRUE(b.on("oB_Lens02"));
    EXPECT_EQ(refills(s), 2);
  }
  {
    // Glazing offered: JIX/KWE take the shape only.
    SidesPage s("KWE", "", "KWE", {"lSpect", "lGlazing"});
    Buttons b(&s.p);
    s.env.order->lFrame = true;
    s.env.order->lGlazing = true;
    s.p.cProgType = "KWE";
    s.box("lGlazing")->setData(true);
    b.set("oB_Frame03", true);
    b.set("oB_Frame04", false);
    s.p.setSpectacle();
    EXPECT_EQ(s.p.cOldType, "G");
    EXPECT_TRUE(b.on("oB_Frame04"));
    EXPECT_FALSE(b.on("oB_Frame03"));
  }
  {
    // XAJ edging.
    SidesPage s("XAJ", "", "XAJ", {"lRemEdge"});
    Buttons b(&s.p);
    b.set("oB_Frame03", false);
    s.box("lRemEdge")->setData(true);
    s.p.setSpectacle();
    EXPECT_EQ(s.p.cOldType, "E");
    EXPECT_TRUE(b.on("oB_Frame03"));
  }
  {
    // The configurable panel's kind key; "G" to "S" does not refill the lists.
    SidesPage s("", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n", "VAR", {"lSingle"});
    Buttons b(&s.p);
    s.p.cOldType = "G";
    s.p.oSelection->setProperty("cOrderType", "S");
    s.p.setSpectacle();
    EXPECT_EQ(refills(s), 0);
    EXPECT_TRUE(s.p.aCalls.empty());  // nor anything of the order window
    EXPECT_EQ(s.p.cOldType, "S");
    s.p.oSelection->setProperty("cOrderType", "R");
    s.p.setSpectacle();
    EXPECT_EQ(refills(s), 1);
    EXPECT_EQ(s.p.cOldType, "S");  // a lens-only key keeps the kind
  }
}

TEST(LensOrderKind, LeavingSpectaclesWithATakenFrame) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "delete" : "keep");
    SidesPage s("", "", "ZEQ", {"lSpect"});
    ::orv::test::MessageRecorder boxes;
    boxes->queueAnswer(yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
    Buttons b(&s.p);
    auto* frame = new QWidget(&s.p);
    frame->setProperty("lFrame", true);
    s.env.order->oFrameDlg = frame;
    s.env.order->lFrame = true;
    b.set("oB_Lens02", false);
    s.p.cOldType = "S";
    s.p.setSpectacle();
    ASSERT_EQ(boxes->boxes().size(), 1u);
    EXPECT_EQ(boxes->boxes()[0].text, text(10187) + "\r\n" + text(10188));
    EXPECT_EQ(boxes->boxes()[0].title, text(7));
    if (yes) {
      EXPECT_EQ(s.p.aCalls, (std::vector<std::string>{"deleteFrame"}));
      EXPECT_EQ(s.p.cOldType, "N");
      EXPECT_TRUE(b.on("oB_Lens02"));
      EXPECT_FALSE(b.on("oB_Frame03"));
    } else {
      // The frame stays: still a spectacle order, the box ticked again.
      EXPECT_TRUE(s.box("lSpect")->getData());
      EXPECT_EQ(s.p.cOldType, "S");
      EXPECT_TRUE(frame->property("lFrame").toBool());
    }
  }
}

// The order kind's switch on the real bar buttons, pressed as a user presses
// them: the take-frame button the frame page made switched off takes a click
// once a spectacle order switches it on; the price button a second pair locks
// and JIX's take-shape button run nothing while the order is one of
// spectacles; leaving the spectacle order turns them round.
TEST(LensOrderKind, BarButtonsPressedAfterTheOrderKindSwitchedThem) {
  struct Case {
    const char* edition;
    const char* extra;
    std::vector<std::pair<const char*, bool>> onForSpectacles;  // button, on in a spectacle order
  };
  const Case cases[] = {
      {"", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n", {{"oB_Frame03", true}, {"oB_Lens02", false}}},
      {"JIX", "", {{"oB_Frame03", true}, {"oB_Frame04", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    SidesPage s(c.edition, c.extra, "ZEQ", {"lSpect", "lGlazing", "lRemEdge"});
    s.env.order->lFrame = true;
    QWidget bar;
    bar.resize(100, 200);
    std::map<std::string, int> runs;
    int y = 10;
    for (const auto& [name, on] : c.onForSpectacles) {
      auto* b = new ui::XG_DesignButton(&bar, {10, y}, {34, 34});
      y += 50;
      b->setObjectName(name);
      b->setCodeBlock([&runs, name = std::string(name)] { ++runs[name]; });
      ui::setPublic(name, b);
    }
    ui::publicControl<ui::XG_DesignButton>("oB_Frame03")->disable();  // as the frame page is made
    ASSERT_TRUE(::orv::test::showActive(&bar));
    const auto press = [&](const char* name) {
      const int before = runs[name];
      ::orv::test::click(ui::publicControl<QWidget>(name));
      ::orv::test::processEvents();
      return runs[name] > before;
    };
    for (const bool spectacle : {true, false}) {
      SCOPED_TRACE(spectacle ? "spectacle order" : "lens order");
      s.box("lSpect")->setData(spectacle);
      s.p.setSpectacle();
      for (const auto& [name, on] : c.onForSpectacles) EXPECT_EQ(press(name), spectacle == on) << name;
    }
    for (const auto& [name, on] : c.onForSpectacles) ui::setPublic(name, nullptr);
  }
}

}  // namespace
}  // namespace orv::windows::order
