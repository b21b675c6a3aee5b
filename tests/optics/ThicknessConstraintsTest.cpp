// The settled minimum thicknesses: settings, customer rows, order tags,
// frame and edge type, and the minimums entered on the order, in their order
// of precedence; entered minimums raised or refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/TestLens.h"
#include "optics/ThicknessConstraints.h"
#include "platform/RuntimeLog.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::Value;

class Test_Order : public platform::Object {
  ORV_OBJECT(Test_Order)
 public:
  double nFMinEdg = 0;
};

class Test_FormSide : public platform::Object {
  ORV_OBJECT(Test_FormSide)
 public:
  Value aDrillhole = Value::newArray();
};

class Test_OrderSide : public platform::Object {
  ORV_OBJECT(Test_OrderSide)
 public:
  double nMinCtr = 0, nMinEdg = 0;
  std::string cControl, cSafetyFlag;
  bool lCTO = false;
  Value oOrder, oFormSide;
};

class Test_Customer : public platform::Object {
  ORV_OBJECT(Test_Customer)
 public:
  bool lCustomer = false;
  std::string cPassword3, cCustNumb, cCustGroup, cSubGroup;
};

// The evaluation looks members up by name, so a field missing from the builder can't be reached
// that way. The info is a function-local static, built at the first call and shared by all objects
// of the class.
const platform::ClassInfo& Test_Order::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Test_Order>("Test_Order").member("nFMinEdg", &Test_Order::nFMinEdg).build();
  return info;
}
const platform::ClassInfo& Test_FormSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_FormSide>("Test_FormSide")
                                              .member("aDrillhole", &Test_FormSide::aDrillhole)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_OrderSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_OrderSide>("Test_OrderSide")
                                              .member("nMinCtr", &Test_OrderSide::nMinCtr)
                                              .member("nMinEdg", &Test_OrderSide::nMinEdg)
                                              .member("cControl", &Test_OrderSide::cControl)
                                              .member("cSafetyFlag", &Test_OrderSide::cSafetyFlag)
                                              .member("lCTO", &Test_OrderSide::lCTO)
                                              .member("oOrder", &Test_OrderSide::oOrder)
                                              .member("oFormSide", &Test_OrderSide::oFormSide)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_Customer::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Customer>("Test_Customer")
                                              .member("lCustomer", &Test_Customer::lCustomer)
                                              .member("cPassword3", &Test_Customer::cPassword3)
                                              .member("cCustNumb", &Test_Customer::cCustNumb)
                                              .member("cCustGroup", &Test_Customer::cCustGroup)
                                              .member("cSubGroup", &Test_Customer::cSubGroup)
                                              .build();
  return info;
}

constexpr const char* kFlagged = "0000000100";  // eighth control flag on
// Differs from every minimum the cases use, so a slot still at 7 shows that the call returned
// without writing it.
constexpr double kUntouched = 7;                // aMinThk before the call

// Cases use designated initializers, which must follow the declaration order here. A case that
// leaves out result expects 0, and one that leaves out minThk expects the array untouched, so a
// successful case has to list its three values.
struct Case {
  const char* what;
  // Appended after a [PATH] section, so the text has to open with its own section header, or its
  // keys would land in [PATH].
  std::string ini{};  // MARDUVIN.INI
  test::Labels side{};
  bool shape = false;
  const char* ftyp = "";
  const char* etyp = "";
  double minCtr = 0, minEdg = 0, orderMinEdg = 0;
  const char* control = "";
  const char* safetyFlag = "";
  bool cto = false;
  bool drillHoles = false;
  std::string special{};  // the order's tagged memo
  bool customer = false;
  const char* password = "";
  const char* custNumb = "";
  bool keep = false;
  const char* freeForm = "";
  std::string env{};  // MARDUVIN_ENV.INI
  // Expected.
  double result = 0;
  // The slots are centre minimum, edge minimum and coating limit, in that order. Plain kLens gives
  // {1.5, 0, 1.0}, where 0 means that no edge minimum was found.
  std::vector<double> minThk{kUntouched, kUntouched, kUntouched};
  test::Labels labels{};
  double minCtrAfter = 0;
  int refusedTemplates = 0;
};

class ThicknessConstraints : public ::testing::Test {
 protected:
  // The hook collects runtime log lines for the refused-template count. It captures this, so
  // TearDown() has to put the previous hook back before the fixture is destroyed.
  void SetUp() override {
    previous_ = platform::setRuntimeLogHook([this](std::string_view line) { log_.emplace_back(line); });
    std::filesystem::create_directory(dir_ / "TPL");
    // Flag S finds its own section and gets 2.0; flag Q has none and falls back to [THICKNESS]
    // with 2.1.
    dir_.write("TPL/CUST1.INI", "[THICKNESS_S]\r\nPC=2.0\r\n[THICKNESS]\r\nPC=2.1\r\n");
    // What a template name leaving the folder would reach.
    dir_.write("X.INI", "[THICKNESS]\r\nPC=3.0\r\n");
  }
  void TearDown() override { platform::setRuntimeLogHook(previous_); }

  // Builds a fresh job, order side and customer for one case, makes a single call and checks both
  // what it returns and what it changes: the array, the side labels, nMinCtr and the log.
  void run(const Case& c) {
    SCOPED_TRACE(c.what);
    dir_.write("MARDUVIN.INI", "[PATH]\r\nTEMPLATE=TPL\\\r\n" + c.ini);
    // Written even when empty, so that an overlay from an earlier case can't switch errors off in
    // this one.
    dir_.write("MARDUVIN_ENV.INI", c.env);
    const Value calcIni = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
    const Value job = test::jobWith(c.side);
    auto& jobObject = static_cast<test::Test_Job&>(*job.object());
    jobObject.lForm = c.shape;
    jobObject.FTYP = Value(c.ftyp);
    jobObject.ETYP = Value(c.etyp);
    auto order = std::make_shared<Test_Order>();
    order->nFMinEdg = c.orderMinEdg;
    auto form = std::make_shared<Test_FormSide>();
    // Without holes the array stays empty, and the drilled-edge minimum of 1.6 applies; one hole
    // on the shape turns it off.
    if (c.drillHoles)
      form->aDrillhole = Value::newArray({Value::newArray({1.0, 2.0, 0.0, 0.0, 2.0, 0.0, 1.5})});
    auto orderSide = std::make_shared<Test_OrderSide>();
    orderSide->nMinCtr = c.minCtr;
    orderSide->nMinEdg = c.minEdg;
    orderSide->cControl = c.control;
    orderSide->cSafetyFlag = c.safetyFlag;
    orderSide->lCTO = c.cto;
    orderSide->oOrder = Value(order);
    orderSide->oFormSide = Value(form);
    auto customer = std::make_shared<Test_Customer>();
    customer->lCustomer = c.customer;
    customer->cPassword3 = c.password;
    customer->cCustNumb = c.custNumb;
    // Group 12 and subgroup 3 lead to section [000012-000003], six digits each; a number such as "
    // 4711" leads to the ten-digit [0000004711], its leading blank ignored.
    customer->cCustGroup = "12";
    customer->cSubGroup = "3";
    platform::Array minThk{kUntouched, kUntouched, kUntouched};
    // Drops lines logged while the files and objects were set up, so the count below covers the
    // call alone.
    log_.clear();

    // The array is changed in place, while the outcome comes back as the return value: 0 for no
    // message, 1208 for a raised minimum, -1007 or -1008 for a refused centre or edge.
    EXPECT_EQ(CHECKTHICKNESSCONSTRAINTS(calcIni, Value(orderSide), jobObject.oSideR, job, Value(customer),
                                        Value(c.special), c.keep, c.freeForm, minThk),
              c.result);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(minThk[i].number(), c.minThk[i], 1e-9) << "aMinThk " << i + 1;
    // Compared as text, so the number of decimals counts: a label of 1.5 would not match an
    // expected 1.50.
    for (const auto& [name, text] : c.labels)
      EXPECT_EQ(platform::getMember(jobObject.oSideR, name).value.text(), text.text()) << name;
    EXPECT_EQ(orderSide->nMinCtr, c.minCtrAfter ? c.minCtrAfter : c.minCtr);
    EXPECT_EQ(static_cast<int>(log_.size()), c.refusedTemplates);
  }

  orv::test::TempDir dir_;
  orv::test::ScopedCwd cwd_{dir_.path()};
  std::vector<std::string> log_;
  platform::RuntimeLogHook previous_;
};

// MINCTR and MINTHKCD are the lens's own centre minimum and coating limit. PC is the key under
// which the customer, template and safety rows are found.
const test::Labels kLens{{"MINCTR", "1.5"}, {"MINTHKCD", "1.0"}, {"VQ_MATCODE", "PC"}, {"VQ_MATTYPE", "MC"}};

// Extras go after the base labels in a copy, so kLens stays as it is. A case may repeat a base
// label, as MINCTR "abc" does, and counts on the later entry winning.
test::Labels lensWith(test::Labels extra) {
  test::Labels l = kLens;
  for (auto& e : extra) l.push_back(e);
  return l;
}

// An entered 1.2 meets a settled centre of 1.5. Normally it is refused with -1007 and the array
// keeps its 7s. With MINTHKERROR=NO, or for type XUH, the centre is raised to 1.5 in the array and
// in nMinCtr, and 1208 comes back. With keep the 1.2 stands and the result is 0.
TEST_F(ThicknessConstraints, EnteredMinimumsRaisedRefusedOrKept) {
  // Edge and centre follow different rules: type XAF alone refuses a low centre but raises a low
  // edge, here 0.8 to the CTO minimum 1.5. When an edge is refused, label MINCTR already reads
  // 1.50, because the centre is written first. Without a shape the entered edge is compared with
  // the coating limit of 1.0 instead: 1.2 replaces it, 0.8 gives -1008.
  const Case cases[] = {
      {.what = "entered centre minimum below the settled one is refused",
       .ini = "[MARDUVIN]\r\nTYPE=XAF\r\n",
       .side = kLens,
       .minCtr = 1.2,
       .result = -1007},
      {.what = "raised when errors are off",
       .ini = "[MARDUVIN]\r\nTYPE=XAF\r\n[CALCULATION]\r\nMINTHKERROR=NO\r\n",
       .side = kLens,
       .minCtr = 1.2,
       .result = 1208,
       .minThk = {1.5, 0, 1.0},
       .labels = {{"MINCTR", "1.50"}},
       .minCtrAfter = 1.5},
      {.what = "errors switched off by the overlay",
       .ini = "[MARDUVIN]\r\nTYPE=XAF\r\n",
       .side = kLens,
       .minCtr = 1.2,
       .env = "[CALCULATION]\r\nMINTHKERROR=NO\r\n",
       .result = 1208,
       .minThk = {1.5, 0, 1.0},
       .minCtrAfter = 1.5},
      {.what = "always raised for XUH",
       .ini = "[MARDUVIN]\r\nTYPE=XUH\r\n",
       .side = kLens,
       .minCtr = 1.2,
       .result = 1208,
       .minThk = {1.5, 0, 1.0},
       .minCtrAfter = 1.5},
      {.what = "kept as entered", .side = kLens, .minCtr = 1.2, .keep = true, .minThk = {1.2, 0, 1.0}},
      {.what = "entered edge of a CTO lens below the CTO minimum is refused",
       .ini = "[CTO]\r\nMINET=1.5\r\n",
       .side = kLens,
       .shape = true,
       .minEdg = 0.8,
       .cto = true,
       .result = -1008,
       .labels = {{"MINCTR", "1.50"}}},
      {.what = "raised for XAF",
       .ini = "[MARDUVIN]\r\nTYPE=XAF\r\n[CTO]\r\nMINET=1.5\r\n",
       .side = kLens,
       .shape = true,
       .minEdg = 0.8,
       .cto = true,
       .result = 1208,
       .minThk = {1.5, 1.5, 1.0},
       .labels = {{"MINEDG", "1.50"}}},
      {.what = "never raised when the entered edge is master",
       .ini = "[MARDUVIN]\r\nTYPE=XAF\r\n[CALCULATION]\r\nMINEDGMASTER=YES\r\n[CTO]\r\nMINET=1.5\r\n",
       .side = kLens,
       .shape = true,
       .minEdg = 0.8,
       .cto = true,
       .minThk = {1.5, 0.8, 1.0}},
      {.what = "without a shape the entered edge is the coating limit",
       .side = kLens,
       .minEdg = 1.2,
       .minThk = {1.5, 0, 1.2},
       .labels = {{"MINTHKCD", "1.20"}}},
      {.what = "entered edge below the coating limit without a shape is refused",
       .side = kLens,
       .minEdg = 0.8,
       .result = -1008},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(ThicknessConstraints, SourcesInTheirOrderOfPrecedence) {
  // For a sphere of -2.00 the limit -4 is too low and 0 is the first one at or above it, so 2.2
  // applies and the row for 99 is not reached.
  const std::string safety = "[SAFETY]\r\nPC_01=-4;2.0\r\nPC_02=0;2.2\r\nPC_03=99;2.5\r\n";
  // An empty key differs from a missing one: MINET= under [CTO] gives 0 and hides the general 1.7,
  // while a missing key lets 1.7 through. The groove offset is chosen by a letter of VQ_MATTYPE, P
  // for MP and C for MC. For a steep base, 10.5 over the limit 9.0, label MINCTR takes 2.3 from
  // BCTHK although the array keeps 1.5.
  const Case cases[] = {
      {.what = "safety row: the first whose limit reaches the sphere",
       .ini = safety,
       .side = lensWith({{"SPH", "-2.00"}}),
       .shape = true,
       .control = kFlagged,
       .minThk = {1.5, 2.2, 1.0},
       .labels = {{"MINEDG", "2.2"}}},
      {.what = "safety rows need the control flag",
       .ini = safety,
       .side = lensWith({{"SPH", "-2.00"}}),
       .shape = true,
       .minThk = {1.5, 0, 1.0}},
      {.what = "order tags",
       .side = kLens,
       .shape = true,
       .control = kFlagged,
       .special = "SFMINCTR#SEP#1.7#CRLF#SFMINTHKCD#SEP#1.3",
       .minThk = {1.7, 1.3, 1.0},
       .labels = {{"MINCTR", "1.70"}, {"MINEDG", "1.3"}}},
      {.what = "full-edge tag raises the edge over the coating limit",
       .side = kLens,
       .shape = true,
       .special = "MINETHK_FULL#SEP#1.9",
       .minThk = {1.5, 1.9, 1.0},
       .labels = {{"MINEDG", "1.90"}}},
      {.what = "customer-number row; its groove minimum empties the offsets",
       .ini = "[0000004711]\r\nPC=1.8;;0;2.4\r\n[MINEDGNYL]\r\nOFFSET01=C;1.0\r\n",
       .side = lensWith({{"GWIDTH", "0.8"}}),
       .shape = true,
       .ftyp = "3",
       .etyp = "3",
       .customer = true,
       .custNumb = " 4711",
       .minThk = {1.8, 2.4, 1.0},
       .labels = {{"MINCTR", "1.80"}}},
      {.what = "customer-group row",
       .ini = "[000012-000003]\r\nPC=1.9\r\n",
       .side = kLens,
       .customer = true,
       .minThk = {1.9, 0, 1.0}},
      {.what = "a customer without a record has no rows",
       .ini = "[000012-000003]\r\nPC=1.9\r\n",
       .side = kLens,
       .minThk = {1.5, 0, 1.0}},
      {.what = "template section of the safety flag first",
       .ini = "[000012-000003]\r\nPC=1.9\r\n",
       .side = kLens,
       .safetyFlag = "S",
       .customer = true,
       .password = "CUST1",
       .minThk = {2.0, 0, 1.0}},
      {.what = "then the template's own section",
       .side = kLens,
       .safetyFlag = "Q",
       .customer = true,
       .password = " CUST1 ",
       .minThk = {2.1, 0, 1.0}},
      {.what = "grooved edge: groove width and the material's offset",
       .ini = "[MINEDGNYL]\r\nOFFSET01=P;1.0\r\n",
       .side = lensWith({{"GWIDTH", "0.8"}, {"VQ_MATTYPE", "MP"}}),
       .shape = true,
       .ftyp = "3",
       .etyp = "3",
       .minThk = {1.5, 1.8, 1.0}},
      {.what = "grooved edge 35: its own minimum",
       .ini = "[CALCULATION]\r\nMINEDGNYLMTL=2.1\r\n",
       .side = kLens,
       .shape = true,
       .ftyp = "3",
       .etyp = "35",
       .minThk = {1.5, 2.1, 1.0}},
      {.what = "grooved edge 35 without its own minimum",
       .side = kLens,
       .shape = true,
       .ftyp = "3",
       .etyp = "35",
       .minThk = {1.5, 1.8, 1.0}},
      {.what = "drilled edge",
       .side = kLens,
       .shape = true,
       .ftyp = "3",
       .etyp = "2",
       .minThk = {1.5, 1.6, 1.0}},
      {.what = "drilled edge with its holes on the shape",
       .side = kLens,
       .shape = true,
       .ftyp = "3",
       .etyp = "2",
       .drillHoles = true,
       .minThk = {1.5, 0, 1.0}},
      {.what = "the order's own edge minimum before the frame",
       .side = kLens,
       .shape = true,
       .ftyp = "3",
       .etyp = "2",
       .orderMinEdg = 2.6,
       .minThk = {1.5, 2.6, 1.0}},
      {.what = "present but empty CTO edge minimum hides the general one",
       .ini = "[CALCULATION]\r\nMINET=1.7\r\n[CTO]\r\nMINET=\r\n",
       .side = kLens,
       .shape = true,
       .minThk = {1.5, 0, 1.0}},
      {.what = "missing CTO edge minimum takes the general one",
       .ini = "[CALCULATION]\r\nMINET=1.7\r\n",
       .side = kLens,
       .shape = true,
       .minThk = {1.5, 1.7, 1.0}},
      {.what = "CTO coating limit",
       .ini = "[CTO]\r\nMINTHKCD=0.6\r\n",
       .side = kLens,
       .shape = true,
       .minThk = {1.5, 0, 0.6},
       .labels = {{"MINTHKCD", "0.6"}}},
      {.what = "CTO coating limit kept from photochromic lenses",
       .ini = "[CTO]\r\nMINTHKCD=0.6\r\n",
       .side = lensWith({{"VQ_PHOTO", "P"}}),
       .shape = true,
       .minThk = {1.5, 0, 1.0}},
      {.what = "polarised material of the coating editions",
       .ini = "[MARDUVIN]\r\nTYPE=XAJ\r\n",
       .side = lensWith({{"VQ_MATTYPE", "OP"}}),
       .shape = true,
       .minThk = {1.5, 0, 0.5},
       .labels = {{"MINTHKCD", "0.5"}}},
      {.what = "steep base: the carrier thickness",
       .ini = "[CALCULATION]\r\nMAXBASE=9.0\r\n",
       .side = lensWith({{"MBASE", "10.5"}, {"BCTHK", "2.3"}}),
       .minThk = {1.5, 0, 1.0},
       .labels = {{"MINCTR", "2.3"}}},
      {.what = "text where numbers belong reads 0",
       .side = lensWith({{"MINCTR", "abc"}}),
       .minThk = {0, 0, 1.0},
       .labels = {{"MINCTR", "0.00"}}},
  };
  for (const Case& c : cases) run(c);
}

// CUST1 leads to TPL/CUST1.INI, so folder and extension are added to the name. Had a name reached
// X.INI, the centre would be 3.0; 1.5 and one log line show that the name was dropped and the
// lens's own minimum used.
TEST_F(ThicknessConstraints, TemplateNamesLeavingTheFolderAreSkippedAndLogged) {
  // Keeps the string alive for the whole loop, since the list below holds only its c_str()
  // pointer.
  const std::string absolute = (dir_ / "X").string();
  for (const char* name : {"..\\X", "C:X", absolute.c_str(), "CU\x01ST1"}) {
    run({.what = name,
         .side = kLens,
         .customer = true,
         .password = name,
         .minThk = {1.5, 0, 1.0},
         .labels = {{"MINCTR", "1.50"}},
         .refusedTemplates = 1});
  }
}

}  // namespace
}  // namespace orv::optics
