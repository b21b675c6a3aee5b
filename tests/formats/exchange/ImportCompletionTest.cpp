// The completion of imported orders: one table of orders against the
// fields the completion leaves, the eye-rotation question answered both ways.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/LensProduct.h"
#include "formats/exchange/ImportCompletion.h"
#include "formats/exchange/ImportFixture.h"
#include "individual/Individual_Side.h"
#include "platform/Text.h"
#include "shape/records/FrameCls.h"

namespace orv::test {
namespace {

using formats::exchange::baseCurveCode;
using formats::exchange::completeImportedOrder;
using platform::MessageAnswer;
using platform::Value;

// The individual types the installation knows.
constexpr const char* kTypes = "[INDIVIDUAL]\r\nTYPE=ZUWIND;ZUWARO;KYB;KY2;KY3;KI3\r\n";

class ImportCompletion : public ImportFixture {
 protected:
  // Gives a catalogue lens an individual type.
  void individualType(const char* lens, const char* type) {
    data::DBF_Table& t = *tables::dbfTable("LENSTYPE");
    const std::string key = platform::padR("LUM", 3) + platform::padR(lens, 6);
    data::RecordPtr rec = t.fetchRecord(data::RecordValue(key), data::DbfOrder(1));
    ASSERT_TRUE(rec) << lens;
    rec->set("INDIVIDUAL", type);
    ASSERT_TRUE(t.update(rec, data::RecordValue(key), data::DbfOrder(1)));
  }
  void complete(Order_Header& o, const std::string& edition = {}, const std::string& type = "EDIFACT") {
    catalogue::LensProduct product;
    auto frame = shape::records::FrameCls::create();
    completeImportedOrder(o, {product, *frame, edition, type, "testif"});
  }
  static std::string code(const Order_Side& s, std::size_t slot) {
    const Value& e = (*s.aCode)[slot];
    return e.isArray() ? (*e.array())[0].text() + "/" + (*e.array())[1].text() : std::string();
  }
};

TEST_F(ImportCompletion, OrdersAgainstTheFieldsTheCompletionLeaves) {
  struct Case {
    const char* name;
    const char* lensType;  // individual type of SV16AS, the lens of the order
    std::vector<std::tuple<const char*, const char*, const char*, const char*>>
        settings;  // file, section, key, value
    std::function<void(Order_Header&)> prepare;
    std::function<void(const Order_Header&)> expect;
    std::string edition = {};
  };
  const auto lens = [](Order_Header& o, const char* code) {
    for (Order_Side* s : {o.oSideR.get(), o.oSideL.get()})
      (*s->aCode)[0] = Value::newArray({Value(code), Value("01"), Value(code)});
  };
  const std::vector<Case> cases = {
      {"default type REMEDGE",
       "",
       {{"USER", "ORDER", "IMPORTDEFAULT", "YES"}, {"USER", "ORDER", "DEFAULTTYPE", "REMEDGE"}},
       [](Order_Header& o) { o.cRecType = "G"; },
       [](const Order_Header& o) { EXPECT_EQ(o.cRecType, "E"); }},
      {"default type without IMPORTDEFAULT",
       "",
       {{"USER", "ORDER", "DEFAULTTYPE", "REMEDGE"}},
       [](Order_Header& o) { o.cRecType = "G"; },
       [](const Order_Header& o) { EXPECT_EQ(o.cRecType, "G"); }},
      {"degression over the addition, capped",
       "ZUWIND",
       {{"IND", "ZUWIND", "ADD2DEG", "0.5"}},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oSideR->nAddition = 2;
       },
       [](const Order_Header& o) {
         EXPECT_EQ(o.oIndividual->cType, "ZUWIND");
         EXPECT_DOUBLE_EQ(o.oSideR->oIndividSide->nDegression, 2.25);
       }},
      {"degression with its own upper bound",
       "ZUWIND",
       {{"IND", "ZUWIND", "ADD2DEG", "0.5"}, {"IND", "ZUWIND", "DEGMAX", "3"}},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oSideR->nAddition = 2;
       },
       [](const Order_Header& o) { EXPECT_DOUBLE_EQ(o.oSideR->oIndividSide->nDegression, 2.5); }},
      {"degression raised to its lower bound",
       "ZUWARO",
       {},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oSideL->nAddition = 0.5;
       },
       [](const Order_Header& o) { EXPECT_DOUBLE_EQ(o.oSideL->oIndividSide->nDegression, 0.75); }},
      {"unknown product changes nothing",
       "",
       {{"LENS", "PRODUCT", "CHECK", "KIW"}},
       [&](Order_Header& o) {
         lens(o, "NOPE");
         o.oIndividual->cType = "OWN";
         o.oSideR->nAddition = 1.5;
         o.oSideR->nBasCurv = 6.25;
       },
       [](const Order_Header& o) {
         EXPECT_EQ(o.oIndividual->cType, "OWN");
         EXPECT_DOUBLE_EQ(o.oSideR->nAddition, 1.5);
         EXPECT_DOUBLE_EQ(o.oSideR->nBasCurv, 6.25);
         EXPECT_EQ(o.cRemark, "");
       }},
      {"base curves equal",
       "",
       {{"LENS", "PRODUCT", "CHECK", "KIW"}},
       [](Order_Header& o) {
         o.cRemark = "urgent";
         o.oSideR->nBasCurv = o.oSideL->nBasCurv = 6.25;
         o.oSideR->oIndividSide->nBaseCur = 6.25;
       },
       [](const Order_Header& o) {
         EXPECT_EQ(o.cRemark, "urgent $B+0625");
         EXPECT_DOUBLE_EQ(o.oSideR->nBasCurv, 0);
         EXPECT_DOUBLE_EQ(o.oSideR->oIndividSide->nBaseCur, 0);
       }},
      {"base curves differ",
       "",
       {{"LENS", "PRODUCT", "CHECK", "KIW"}},
       [](Order_Header& o) {
         o.oSideR->nBasCurv = 6.25;
         o.oSideL->nBasCurv = 5.5;
       },
       [](const Order_Header& o) { EXPECT_EQ(o.cRemark, "$BR+0625 $BL+0550"); }},
      {"left base curve only",
       "",
       {{"LENS", "PRODUCT", "CHECK", "KIW"}},
       [](Order_Header& o) { o.oSideL->nBasCurv = 4; },
       [](const Order_Header& o) { EXPECT_EQ(o.cRemark, "$BL+0400"); }},
      {"base curves without the rule",
       "",
       {},
       [](Order_Header& o) { o.oSideL->nBasCurv = 4; },
       [](const Order_Header& o) {
         EXPECT_EQ(o.cRemark, "");
         EXPECT_DOUBLE_EQ(o.oSideL->nBasCurv, 4);
       }},
      {"KYB preferences",
       "KYB",
       {},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oIndividual->oSideR->cPreference = "N F";
       },
       [](const Order_Header& o) {
         EXPECT_EQ(o.oIndividual->oSideR->cPreference, "1 1");
         EXPECT_EQ(o.oIndividual->oSideL->cPreference, "1 1");
       }},
      {"KYB blank preference",
       "KYB",
       {},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oIndividual->oSideR->cPreference = "   ";
         o.oIndividual->oSideL->cPreference = "L";
       },
       [](const Order_Header& o) { EXPECT_EQ(o.oIndividual->oSideL->cPreference, "L"); }},
      {"KY3 preference letter",
       "KY3",
       {},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oIndividual->oSideR->cPreference = " F ";
       },
       [](const Order_Header& o) {
         EXPECT_EQ(o.oIndividual->oSideR->cPreference, "F  ");
         EXPECT_EQ(o.oIndividual->oSideL->cPreference, "F  ");
       }},
      {"KY2 null heights",
       "KY2",
       {},
       [&](Order_Header& o) {
         lens(o, "SV16AS");
         o.oSideR->nDH = 22;
         o.oSideL->nDH = 20;
         o.oIndividual->oSideL->nHeightNull = 19;
       },
       [](const Order_Header& o) {
         EXPECT_DOUBLE_EQ(o.oIndividual->oSideR->nHeightNull, 24);
         EXPECT_DOUBLE_EQ(o.oIndividual->oSideL->nHeightNull, 19);
       }},
      {"KWE control flag, tenth character only",
       "",
       {},
       [](Order_Header& o) {
         o.oSideR->nSphere = -1.3;
         o.cControl = "0000000000011";
       },
       [](const Order_Header& o) { EXPECT_EQ(o.cControl, "0000000001011"); },
       "KWE"},
      {"KWE short control text",
       "",
       {},
       [](Order_Header& o) {
         o.oSideL->nCylinder = -0.6;
         o.cControl = "11";
       },
       [](const Order_Header& o) { EXPECT_EQ(o.cControl, "11       1"); },
       "KWE"},
      {"KWE quarter steps",
       "",
       {},
       [](Order_Header& o) {
         o.oSideR->nSphere = -1.25;
         o.oSideR->nCylinder = -0.5;
         o.cControl = "0000000000";
       },
       [](const Order_Header& o) { EXPECT_EQ(o.cControl, "0000000000"); },
       "KWE"},
      {"other edition leaves the flag",
       "",
       {},
       [](Order_Header& o) {
         o.oSideR->nSphere = -1.3;
         o.cControl = "0000000000";
       },
       [](const Order_Header& o) { EXPECT_EQ(o.cControl, "0000000000"); }},
      {"unknown frame",
       "",
       {{"LENS", "CONFIGURATION", "SPECTACLE", "YES"}},
       [](Order_Header& o) { o.cFrameNo = "NOFRAME"; },
       [](const Order_Header& o) {
         EXPECT_EQ(o.cFrameNo, "NOFRAME");
         EXPECT_FALSE(o.oForm->lForm);
       }},
      {"second reference",
       "",
       {{"INTERFACE", "TESTIF", "REFERENCEFIELD", "REFERENCETEXT"}},
       [](Order_Header& o) { o.cReference1 = "SECOND"; },
       [](const Order_Header& o) { EXPECT_EQ(o.cReference, "SECOND"); }},
      {"empty second reference",
       "",
       {{"INTERFACE", "TESTIF", "REFERENCEFIELD", "REFERENCETEXT"}},
       [](Order_Header&) {},
       [](const Order_Header& o) { EXPECT_EQ(o.cReference, "FIRST"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    individualType("SV16AS", c.lensType);
    dir_.write("INDIVIDUAL.INI", kTypes);
    pubValues->oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
    dir_.write("INTERFACE.INI", "");
    pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    pubValues->oUserIni->DeleteKey("ORDER", "IMPORTDEFAULT");
    pubValues->oUserIni->DeleteKey("ORDER", "DEFAULTTYPE");
    pubValues->oLensIni->DeleteKey("PRODUCT", "CHECK");
    pubValues->oLensIni->DeleteKey("CONFIGURATION", "SPECTACLE");
    for (const auto& [file, section, key, value] : c.settings) {
      const std::string f = file;
      auto& ini = f == "USER"        ? pubValues->oUserIni
                  : f == "IND"       ? pubValues->oIndIni
                  : f == "INTERFACE" ? pubValues->oInterfaceIni
                                     : pubValues->oLensIni;
      ini->SetString(section, key, value);
    }
    auto o = cleanOrder("FIRST");
    c.prepare(*o);
    complete(*o, c.edition);
    c.expect(*o);
  }
  EXPECT_TRUE(boxes->boxes().empty());
}

TEST_F(ImportCompletion, EyeRotationQuestionAnsweredBothWays) {
  individual(kTypes);
  individualType("SV16AS", "KI3");
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    boxes->clear();
    boxes->queueAnswer(answer);
    auto o = cleanOrder("R");
    for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()})
      (*s->aCode)[0] = Value::newArray({Value("SV16AS"), Value("01"), Value("SV16AS")});
    (*o->oSideL->aCode)[1] = Value::newArray({Value("AR1"), Value("03"), Value("AR1")});
    o->oIndividual->oSideR->lCap = true;
    o->oIndividual->oSideL->nDERC = 27;
    complete(*o);
    const auto asked = boxes->boxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].question);
    EXPECT_EQ(asked[0].title, "Rotmark");
    EXPECT_EQ(asked[0].text, "L_10212\r\nL_10005");
    EXPECT_EQ(asked[0].buttons, platform::MessageButtons::YesNo);
    const auto& r = *o->oIndividual->oSideR;
    const auto& l = *o->oIndividual->oSideL;
    if (answer == MessageAnswer::No) {
      EXPECT_EQ(code(*o->oSideR, 1), "778/61");
      EXPECT_EQ(code(*o->oSideL, 1), "AR1/03");
      EXPECT_EQ(code(*o->oSideL, 2), "778/61");
      EXPECT_TRUE(r.lRotmark && l.lRotmark);
      EXPECT_TRUE(r.lCap);
    } else {
      EXPECT_EQ(code(*o->oSideR, 1), "");
      EXPECT_FALSE(r.lRotmark || l.lRotmark || r.lCap);
      EXPECT_DOUBLE_EQ(l.nDERC, 0);
    }
  }
  // With the measurement component ordered nothing is asked.
  boxes->clear();
  auto o = cleanOrder("R");
  for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    (*s->aCode)[0] = Value::newArray({Value("SV16AS"), Value("01"), Value("SV16AS")});
    (*s->aCode)[1] = Value::newArray({Value("778"), Value("61"), Value("778")});
  }
  o->oIndividual->oSideR->lCap = true;
  complete(*o);
  EXPECT_TRUE(boxes->boxes().empty());
  EXPECT_TRUE(o->oIndividual->oSideR->lRotmark);
}

TEST(BaseCurveCode, FourDigitsOfHundredths) {
  EXPECT_EQ(baseCurveCode(6.25), "0625");
  EXPECT_EQ(baseCurveCode(5.5), "0550");
  EXPECT_EQ(baseCurveCode(10.004), "1000");
}

}  // namespace
}  // namespace orv::test
