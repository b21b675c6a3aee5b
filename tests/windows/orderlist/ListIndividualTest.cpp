// The individual window reached by name with the real order list as its
// list: a stored DBF order edited and its new status shown in its own row.
#include <gtest/gtest.h>

#include "OrderListFixture.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "shape/records/Form_Header.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualWindowFunctions.h"

namespace orv::windows::orderlist {
namespace {

// A suite of its own: the fixture is the header's, one class per file.
class ListIndividual : public OrderList {};

TEST_F(ListIndividual, IndividualWindowOfAStoredOrderShowsTheNewStatusInItsRow) {
  lens("[STATUS]\nEDIT=E\n");
  // The type's own checks are not what this shows.
  dir_.write("INDIVIDUAL.INI", "");
  pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  auto o = orv::order::Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL("2001", 10);
  o->cRecStat = "PREP";
  o->cRecType = "N";
  o->cReference = "Individual";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 20);
  o->oForm->lForm = false;
  o->oIndividual->cType = "QEV";
  o->oIndividual->oSideR->nCVD = 12;
  o->oIndividual->oSideR->nPanto = 8;
  o->oIndividual->oSideR->nFaceForm = 5;
  for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->nPD = 31.5;
    s->oIndividSide->setParameter();
  }
  ASSERT_TRUE(o->write_DBF_Order()) << o->nError;

  List& l = open();
  const auto row = [&l] {
    for (size_t i = 0; i < l.rows().size(); ++i)
      if (platform::allTrim(l.rows()[i][3].text()) == "2001") return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(row(), 0);

  test::MessageRecorder messages;
  platform::FunctionRegistry registry;
  individual::registerIndividualWindowFunctions(registry);
  test::whenShown("_INDIVIDUALQEV", [](QWidget* page) {
    ui::findControl<ui::XG_DesignSLE>(page, "PDR")->setData("33.5");
    ui::findControl<ui::XG_DesignSLE>(page, "HSAK")->setData("14");
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
  test::runNamedCalls(registry, {{"EnterIndividualSAL", {l.asValue(), "2001", true}, ".T."}});
  EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data was stored"});
  EXPECT_EQ(l.statuses().at(row()), "E");

  auto back = orv::order::Order_Header::create();
  back->clear();
  ASSERT_TRUE(back->read_DBF_Order("2001"));
  EXPECT_EQ(back->oIndividual->oSideR->nCVD, 14)
      << back->oIndividual->oSideR->cString << "/" << back->oIndividual->cType;
}

}  // namespace
}  // namespace orv::windows::orderlist
