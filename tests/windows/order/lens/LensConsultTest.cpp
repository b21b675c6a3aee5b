// The lens page's hand-over to a consulting link: the way to the answer and
// where a failing step stops it, the merge by insert type, the sides and
// products of the answer, the addition rule, the shape page, the measuring
// device's base-curve rule, and one run against a real consulting program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LensLoadFixture.h"
#include "LensSidesFixture.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "transfer/ConsultInterface.h"
#include "ui/AppFocus.h"
#include "windows/order/lens/LensControls.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {
namespace {

using orv::order::Order_Header;
using test::CallLog;
using test::LoadPage;

// A consulting link whose outside end is the test: every step is recorded
// and succeeds unless named in failing; a successful read puts the prepared
// answer in place of the link's order.
class StandInLink : public transfer::ConsultInterface {
 public:
  StandInLink(std::shared_ptr<Order_Header> reply, CallLog& log) : reply_(std::move(reply)), log_(log) {}

  bool ExportConsumer() override { return step("ExportConsumer"); }
  bool getRefraction(const transfer::RefractionPage& page) override {
    handed = page;
    return step("getRefraction");
  }
  bool exportOrder() override { return step("exportOrder"); }
  bool startConsult() override { return step("startConsult"); }
  bool selectImportFile() override { return step("selectImportFile"); }
  bool importOrder() override { return answer("importOrder"); }
  bool call_WebService() override { return answer("call_WebService"); }
  void setOrderData(Order_Header& current, bool overwrite) override {
    log_.push_back(overwrite ? "setOrderData overwrite" : "setOrderData fill");
    ConsultInterface::setOrderData(current, overwrite);
  }

  std::set<std::string> failing;
  transfer::RefractionPage handed;

 private:
  bool step(const std::string& name) {
    log_.push_back(name);
    return failing.count(name) == 0;
  }
  bool answer(const std::string& name) {
    if (!step(name)) return false;
    oOrder = reply_;
    return true;
  }
  std::shared_ptr<Order_Header> reply_;
  CallLog& log_;
};

// While alive, the page's hand-over makes the given link.
struct LinkInPlace {
  explicit LinkInPlace(std::shared_ptr<StandInLink> link) : saved(Lens::consultMaker()) {
    Lens::consultMaker() = [link](int mode) {
      link->init(mode);
      return link;
    };
  }
  ~LinkInPlace() { Lens::consultMaker() = saved; }
  Lens::ConsultMaker saved;
};

std::shared_ptr<Order_Header> newOrder() {
  auto o = Order_Header::create();
  o->clear();
  return o;
}

// The lens page of a window holding order 4711 of supplier LUM, with a
// recording shape page beside it.
struct ConsultPage : LoadPage {
  ConsultPage() {
    current = order();
    current->cOrdNumb = "4711";
    window().oIndividual = current->oIndividual;
    shapePage = new test::RecordingPage("FORM", nullptr, ui::Pos{0, 0}, ui::Size{100, 100});
    window().oFormDlg = shapePage;
    page().lRight->setData(true);
    page().lLeft->setData(true);
  }
  ~ConsultPage() { delete shapePage; }

  // The link with the answer; its settings as callInterface reads them.
  StandInLink& link(std::shared_ptr<Order_Header> reply) {
    linked = std::make_shared<StandInLink>(std::move(reply), log);
    inPlace = std::make_unique<LinkInPlace>(linked);
    return *linked;
  }
  // callInterface with the link's flow settings set after its init.
  void run(const std::function<void(StandInLink&)>& settings = {}) {
    if (settings) {
      auto link = linked;
      Lens::consultMaker() = [link, settings](int mode) {
        link->init(mode);
        settings(*link);
        return link;
      };
    }
    page().callInterface(1);
  }

  std::shared_ptr<Order_Header> current;
  test::RecordingPage* shapePage = nullptr;
  CallLog log;
  std::shared_ptr<StandInLink> linked;
  std::unique_ptr<LinkInPlace> inPlace;
};

// An answer with the right eye's refraction and nothing ordered.
std::shared_ptr<Order_Header> refractionAnswer() {
  auto a = newOrder();
  a->oSideR->nSphere = -1.25;
  a->oSideL->nSphere = 0.5;
  a->cReference = "Answer";
  return a;
}

TEST(LensConsult, EachWayToTheAnswerAndWhereAFailingStepStops) {
  struct Case {
    bool exportFirst, fileDialog;
    const char* transfer;
    const char* failing;
    std::vector<std::string> steps;
    bool focusBack;
  };
  const std::vector<std::string> exportSteps = {"ExportConsumer", "getRefraction", "exportOrder",
                                                "startConsult", "importOrder"};
  const Case cases[] = {
      {true, false, "FILE", "", exportSteps, true},
      {true, false, "FILE", "ExportConsumer", {"ExportConsumer"}, false},
      {true, false, "FILE", "exportOrder", {exportSteps.begin(), exportSteps.end() - 2}, true},
      {true, false, "FILE", "startConsult", {exportSteps.begin(), exportSteps.end() - 1}, true},
      {true, false, "FILE", "importOrder", exportSteps, true},
      {false, true, "WEBSERVICE", "", {"selectImportFile", "importOrder"}, false},
      {false, true, "FILE", "selectImportFile", {"selectImportFile"}, false},
      {false, true, "FILE", "importOrder", {"selectImportFile", "importOrder"}, false},
      {false, false, "WEBSERVICE", "", {"call_WebService"}, false},
      {false, false, "WEBSERVICE", "call_WebService", {"call_WebService"}, false},
      {false, false, "FILE", "", {"importOrder"}, false},
      {false, false, "FILE", "importOrder", {"importOrder"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exportFirst ? "export " : "") + (c.fileDialog ? "dialog " : "") + c.transfer +
                 " failing " + c.failing);
    ConsultPage p;
    p.set("CylinderR", "-0.50").set("AxisR", "090").set("Reference", "Mine");
    p.page().lLeft->setData(false);
    const auto reply = refractionAnswer();
    StandInLink& link = p.link(reply);
    if (*c.failing) link.failing.insert(c.failing);
    ui::SETAPPFOCUS(nullptr);
    p.run([&](StandInLink& l) {
      l.lExport = c.exportFirst;
      l.lFileDlg = c.fileDialog;
      l.cTransfer = c.transfer;
    });
    std::vector<std::string> steps = c.steps;
    if (!*c.failing) steps.emplace_back("setOrderData overwrite");
    EXPECT_EQ(p.log, steps);
    EXPECT_EQ(ui::appFocusTarget(), c.focusBack ? &p.page() : nullptr);
    if (c.exportFirst && c.steps.size() > 1) {
      EXPECT_TRUE(link.handed.right.ordered);
      EXPECT_EQ(link.handed.right.cylinder, "-0.50");
      EXPECT_EQ(link.handed.right.axis, "090");
      EXPECT_FALSE(link.handed.left.ordered);
    }
    if (*c.failing) {
      // Window and page as they were.
      EXPECT_EQ(p.window().oOrder, p.current);
      EXPECT_EQ(p.text("SphereR"), "");
      EXPECT_EQ(p.text("Reference"), "Mine");
      EXPECT_TRUE(p.shapePage->aCalls.empty());
      continue;
    }
    ASSERT_EQ(p.window().oOrder, reply);
    EXPECT_EQ(reply->cOrdNumb, "4711");
    EXPECT_EQ(reply->cSupplier, "LUM");
    EXPECT_EQ(p.text("SphereR"), "-1.25");
    EXPECT_EQ(p.text("Reference"), "Answer");
  }
}

TEST(LensConsult, TheInsertTypeDecidesWhatOfTheCurrentOrderLivesOn) {
  struct Case {
    const char* insertType;
    const char* merge;  // the recorded merge, "" for none
    bool answersRecords;
    double cvdR, cvdL;
    bool answersShape;
  };
  const Case cases[] = {
      {"NEW", "", true, 12, 11, true},
      {"OVERWRITE", "setOrderData overwrite", false, 12, 11, true},
      {"ADD", "setOrderData fill", false, 13, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insertType);
    ConsultPage p;
    p.current->oIndividual->oSideR->nCVD = 13;
    p.current->oForm->lForm = true;
    const auto currentRecord = p.current->oIndividual;
    const auto currentShape = p.current->oForm;
    p.window().oForm = currentShape;
    const auto reply = refractionAnswer();
    reply->oSideR->lOrder = true;
    reply->oIndividual->oSideR->nCVD = 12;
    reply->oIndividual->oSideL->nCVD = 11;
    reply->oForm->lForm = true;
    const auto replyRecord = reply->oIndividual;
    const auto replyShape = reply->oForm;
    p.link(reply);
    p.run([&](StandInLink& l) { l.cInsertType = c.insertType; });
    const std::vector<std::string> steps =
        *c.merge ? std::vector<std::string>{"importOrder", c.merge} : std::vector<std::string>{"importOrder"};
    EXPECT_EQ(p.log, steps);
    ASSERT_EQ(p.window().oOrder, reply);
    EXPECT_EQ(reply->cOrdNumb, "4711");
    EXPECT_EQ(p.window().oIndividual, reply->oIndividual);
    EXPECT_EQ(reply->oIndividual, c.answersRecords ? replyRecord : currentRecord);
    EXPECT_DOUBLE_EQ(reply->oIndividual->oSideR->nCVD, c.cvdR);
    EXPECT_DOUBLE_EQ(reply->oIndividual->oSideL->nCVD, c.cvdL);
    EXPECT_EQ(reply->oForm, c.answersShape ? replyShape : currentShape);
    // The window's shape is the order's, shown by the shape page.
    EXPECT_EQ(p.window().oForm, reply->oForm);
    EXPECT_EQ(p.shapePage->aCalls, std::vector<std::string>{"LoadData"});
  }
}

TEST(LensConsult, SidesAndProductsOfTheAnswer) {
  struct Case {
    const char* name;
    bool orderR, orderL;
    const char* codeR;
    bool chosenR, chosenL;
    bool tickedL;
    bool aberlux;
    // The rows then shown: lens types right and left (a forced check that
    // finds no lens for the answer's refraction leaves the empty one), and
    // diameters right and left (a rebuilt list or a reset product has none).
    int typesR, typesL, diamR, diamL;
  };
  const Case cases[] = {
      // Neither side ordered: both are, without products, lists rebuilt.
      {"neither", false, false, "", false, false, true, false, 3, 3, 1, 1},
      // A lens code on the one ordered side: products read, nothing more.
      {"with code", true, false, "LENS02", false, false, false, false, 3, 3, 4, 1},
      // Without code: a chosen lens type is checked again, forced.
      {"chosen right", true, true, "", true, false, true, false, 1, 3, 1, 4},
      {"chosen both", true, true, "", true, true, true, false, 1, 1, 1, 1},
      {"left not ordered", true, false, "", true, true, false, false, 1, 3, 1, 1},
      // The measuring device handles its own products.
      {"aberlux", true, true, "", false, false, true, true, 3, 3, 4, 4},
      {"aberlux chosen", true, true, "", true, true, true, true, 3, 3, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsultPage p;
    p.fillLists();
    if (c.chosenR) p.page().LensTypeR->setData(2);
    if (c.chosenL) p.page().LensTypeL->setData(2);
    const auto reply = refractionAnswer();
    reply->oSideR->lOrder = c.orderR;
    reply->oSideL->lOrder = c.orderL;
    if (*c.codeR) LoadPage::lens(*reply->oSideR, c.codeR);
    p.link(reply);
    p.run([&](StandInLink& l) {
      if (c.aberlux) l.cInterface = "ABERLUX";
    });
    ASSERT_EQ(p.window().oOrder, reply);
    const bool bothOrdered = !c.orderR && !c.orderL;
    EXPECT_EQ(reply->oSideR->lOrder, c.orderR || bothOrdered);
    EXPECT_EQ(reply->oSideL->lOrder, c.orderL || bothOrdered);
    EXPECT_TRUE(p.page().lRight->getData());
    EXPECT_EQ(p.page().lLeft->getData(), c.tickedL);
    if (*c.codeR) {
      EXPECT_EQ(p.key("LensTypeR"), c.codeR);
    }
    EXPECT_EQ(p.page().LensTypeR->count(), c.typesR);
    EXPECT_EQ(p.page().LensTypeL->count(), c.typesL);
    EXPECT_EQ(p.page().DiamR->count(), c.diamR);
    EXPECT_EQ(p.page().DiamL->count(), c.diamL);
  }
}

TEST(LensConsult, AnAdditionOpensADisabledFieldAndSetsTheProgressivePanel) {
  // A panel of boxes: its progressive box.
  for (const bool disabled : {true, false}) {
    SCOPED_TRACE(disabled ? "disabled" : "enabled");
    test::SidesPage s("", "", "QOD", {"lSingle", "lProgressiv"});
    auto current = newOrder();
    s.env.order->oOrder = current;
    const auto reply = refractionAnswer();
    reply->oSideR->lOrder = reply->oSideL->lOrder = true;
    reply->oSideL->nAddition = 2.0;
    CallLog log;
    auto link = std::make_shared<StandInLink>(reply, log);
    LinkInPlace inPlace(link);
    if (disabled) lens::disable(s.p.AdditionL);
    s.p.callInterface(1);
    ASSERT_EQ(s.env.order->oOrder, reply);
    EXPECT_TRUE(lens::isEnabled(s.p.AdditionL));
    EXPECT_EQ(s.box("lProgressiv")->getData(), disabled);
  }
  // The configurable panel: the progressive group.
  test::SidesPage v("");
  selection::SelectionVAR* var = v.useVarPanel(
      "ITEM01=0;SV;Single\r\nITEM02=3;PR;Progressive\r\nSUPPLIER01=LUM;Lumo\r\nMATCODE01=2;Plastic\r\n");
  v.env.order->oOrder = newOrder();
  ASSERT_NE(var->getFilter()[0], "3");
  const auto reply = refractionAnswer();
  reply->oSideR->lOrder = true;
  reply->oSideR->nAddition = 1.5;
  CallLog log;
  LinkInPlace inPlace(std::make_shared<StandInLink>(reply, log));
  lens::disable(v.p.AdditionR);
  v.p.callInterface(1);
  EXPECT_TRUE(lens::isEnabled(v.p.AdditionR));
  EXPECT_EQ(var->getFilter()[0], "3");
}

TEST(LensConsult, TheShapeTakesThePagesCentration) {
  ConsultPage p;
  const auto reply = refractionAnswer();
  reply->oSideR->lOrder = reply->oSideL->lOrder = true;
  reply->oSideR->nPD = 31.5;
  reply->oSideL->nPD = 30;
  reply->oSideR->nDH = 21;
  reply->oSideL->nDH = 19.5;
  p.link(reply);
  p.run();
  ASSERT_EQ(p.window().oOrder, reply);
  EXPECT_EQ(p.window().oForm, reply->oForm);
  EXPECT_DOUBLE_EQ(reply->oForm->oSideR->nPD, 31.5);
  EXPECT_DOUBLE_EQ(reply->oForm->oSideL->nPD, 30);
  EXPECT_DOUBLE_EQ(reply->oForm->oSideR->nHeight, 21);
  EXPECT_DOUBLE_EQ(reply->oForm->oSideL->nHeight, 19.5);
  EXPECT_EQ(p.shapePage->aCalls, std::vector<std::string>{"LoadData"});
}

TEST(LensConsult, TheMeasuringDevicesBaseCurveRule) {
  struct Case {
    const char* reference;
    const char* profile;
    const char* individualType;
    bool chosenProductR;  // the right product has a lens code, no add-on 1
    bool right, left;
    bool keepsBaseCurve;
  };
  const Case cases[] = {
      {"M1#2026-12-01#T#F#", "data", "", false, true, false, false},
      {"M1#2026-12-01#T##", "data", "QO3", false, true, false, true},
      {"M1#2026-12-01#F#T", "data", "QEV", false, false, true, false},
      {"M1#2026-12-01#T", "data", "", false, true, false, false},  // no fourth field
      {"M1#2026-12-01#", "data", "", false, false, false, false},
      {"M1#2026-12-01#T#T#", "", "", false, false, false, false},  // no profile
      {"M1#2026-12-01#T#T#", "data", "QO5", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference + std::string(" ") + c.profile + " " + c.individualType);
    ConsultPage p;
    if (c.chosenProductR) p.product("R").cLensCode = "LENS01";
    const auto reply = refractionAnswer();
    reply->oSideR->lOrder = reply->oSideL->lOrder = true;
    reply->cConsumerRef = c.reference;
    reply->cAberlux = c.profile;
    reply->oIndividual->cType = c.individualType;
    reply->oIndividual->oSideR->nCVD = reply->oIndividual->oSideL->nCVD = 12;
    p.set("BaseCurR", "6.50").set("BaseCurL", "6.50");
    p.link(reply);
    p.run([](StandInLink& l) {
      l.cInterface = "ABERLUX";
      l.cInsertType = "ADD";
    });
    ASSERT_EQ(p.window().oOrder, reply);
    for (const bool right : {true, false}) {
      SCOPED_TRACE(right ? "R" : "L");
      const bool on = right ? c.right : c.left;
      Lens& page = p.page();
      ui::XG_DesignCheckBox* addOn = right ? page.lAddOn1R : page.lAddOn1L;
      ui::XG_DesignSLE* baseCurve = right ? page.BaseCurR : page.BaseCurL;
      const auto& eye = right ? reply->oIndividual->oSideR : reply->oIndividual->oSideL;
      EXPECT_EQ(addOn->getData(), on);
      EXPECT_EQ(lens::isEnabled(addOn), on);
      EXPECT_EQ(lens::isEnabled(baseCurve), on);
      EXPECT_DOUBLE_EQ(eye->nCVD, on || c.keepsBaseCurve ? 12 : 0);
      EXPECT_EQ(baseCurve->getData(), on || c.keepsBaseCurve ? "6.50" : "");
    }
  }
}

// One hand-over through the real link: a consulting program started from
// the export writes its VCA answer, which becomes the window's order.
TEST(LensConsult, TheRealLinkAndAConsultingProgram) {
  ConsultPage p;
  ::orv::test::MessageRecorder boxes;
  auto& dir = p.env.fixture.dir;
  dir.write("ANSWER.VCA",
            "SPH=-1.25;0.50\r\nCYL=-0.50;-0.75\r\nAX=90;180\r\nIPD=32.5;31.0\r\nOCHT=22.0;21.5\r\n"
            "CLIENT=Berger\r\n");
  dir.write("consult.sh", "#!/bin/sh\ncp ANSWER.VCA \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\n");
  ::chmod((dir.path() / "consult.sh").c_str(), 0755);
  dir.write("INTERFACE.INI",
            "[INTERFACE]\r\nCONSULTING=KORV\r\nCONSULTEXP=YES\r\n[KORV]\r\nEXPORTFILE=OUT.VCA\r\n"
            "EXPORTPATH=.\r\nEXPORTTYPE=VCA\r\nIMPORTFILE=IN.VCA\r\nIMPORTPATH=ANS\r\nIMPORTTYPE=VCA\r\n"
            "CMDLINE=\"" +
                (dir.path() / "consult.sh").string() + "\" ANS/IN.VCA\r\nWAITTIME=20\r\n");
  std::filesystem::create_directories(dir.path() / "ANS");
  pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  transfer::consultHooks().consumer = [](Order_Header& o) {
    o.cConsumerName = "Berger";
    return true;
  };
  p.page().callInterface(1);
  transfer::consultHooks() = {};
  const auto o = p.window().oOrder;
  ASSERT_NE(o, p.current) << ::testing::PrintToString(boxes->texts());
  EXPECT_EQ(o->cOrdNumb, "4711");
  EXPECT_EQ(o->cSupplier, "LUM");
  EXPECT_DOUBLE_EQ(o->oSideR->nSphere, -1.25);
  EXPECT_DOUBLE_EQ(o->oSideL->nCylinder, -0.75);
  EXPECT_EQ(p.text("SphereR"), "-1.25");
  EXPECT_EQ(p.text("SphereL"), "+0.50");
  // The answer's centration reaches the order, the page and the shape.
  EXPECT_DOUBLE_EQ(o->oSideR->nPD, 32.5);
  EXPECT_DOUBLE_EQ(o->oSideL->nDH, 21.5);
  EXPECT_EQ(platform::allTrim(p.text("PDR")), "32.5");
  EXPECT_EQ(platform::allTrim(p.text("HeightL")), "21.5");
  ASSERT_TRUE(o->oForm && o->oForm->oSideR && o->oForm->oSideL);
  EXPECT_DOUBLE_EQ(o->oForm->oSideR->nPD, 32.5);
  EXPECT_DOUBLE_EQ(o->oForm->oSideL->nPD, 31.0);
  EXPECT_DOUBLE_EQ(o->oForm->oSideR->nHeight, 22.0);
  EXPECT_DOUBLE_EQ(o->oForm->oSideL->nHeight, 21.5);
  EXPECT_EQ(p.window().oIndividual, p.current->oIndividual);  // "OVERWRITE" merges into the current record
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "OUT.VCA"));

  // A garbled answer file, then a missing one: a message, nothing changed.
  dir.write("INTERFACE.INI",
            "[INTERFACE]\r\nCONSULTING=KORV\r\n[KORV]\r\nIMPORTFILE=IN.XML\r\nIMPORTPATH=ANS\r\nIMPORTTYPE="
            "XMLB2B\r\n");
  pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  dir.write("ANS/IN.XML", "<b2bOptic><items><item");
  const std::string sphere = p.text("SphereR");
  for (const char* expected :
       {"Import file ANS\\IN.XML could not be read", "Import file is missing: ANS\\IN.XML"}) {
    SCOPED_TRACE(expected);
    const size_t before = boxes->texts().size();
    p.page().callInterface(1);
    EXPECT_EQ(p.window().oOrder, o);
    EXPECT_EQ(p.text("SphereR"), sphere);
    ASSERT_EQ(boxes->texts().size(), before + 1);
    EXPECT_EQ(boxes->texts().back().rfind(expected, 0), 0u) << boxes->texts().back();
    std::filesystem::remove(dir.path() / "ANS" / "IN.XML");
  }
}

}  // namespace
}  // namespace orv::windows::order
