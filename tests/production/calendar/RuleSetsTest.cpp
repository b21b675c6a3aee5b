// The planned shipping date by edition: which rule set an order takes, and
// each set's rules with the lines they write.
#include "PlanFixture.h"

namespace orv::test::plan {
namespace {

Value row(std::initializer_list<Value> items) { return Value::newArray(items); }

void stockLens(Plan& p) { p.code(prodCode("WARE", "LENS", "S")); }

TEST_F(PlanTest, EachEditionReachesItsOwnRuleSet) {
  const std::string simple = "   calcProcTimeH simple : Ship-Date ";
  struct Choice {
    const char* edition;
    Prepare setup;
    std::string base;
  };
  const Choice choices[] = {
      {"XUH", {}, "   calcProcTimeH base : Ship-Date "},
      {"XUH", [](Plan& p) { p.order->dPlanDelv = kMon + 9; }, simple},
      {"KWE", {}, "   calcProcTimeH base : KWE "},
      {"UWA", {}, "   calcProcTimeH base : UWA "},
      {"QAY", {}, "   calcProcTimeH base : QAY "},
      {"QEM", {}, "   calcProcTimeH base : QEM "},
      {"YUQ", [](Plan& p) { p.order->cCustNumb = " 8889 "; }, "   calcProcTimeH base : YUQ Kadu "},
      {"YUQ", [](Plan& p) { p.order->cCustNumb = "1234"; }, simple},
      {"YUQ", {}, simple},  // an empty customer number is in no list
      {"QIZ", {}, "   calcProcTimeH base : QIZ "},
      {"qiz", {}, simple},
      {"", {}, simple},
  };
  for (const Choice& c : choices) {
    const Outcome out = run(c.edition, kMon, c.setup);
    EXPECT_TRUE(out.base.starts_with(c.base)) << c.edition << ": " << out.base;
  }
}

TEST_F(PlanTest, MissingRecordsAndListsTakeTheFallbacks) {
  // No order, production or customer record and no component lists: each
  // set runs on empty values and ends.
  const std::pair<const char*, Date> editions[] = {{"XUH", kMon + 1}, {"KWE", kMon},     {"UWA", kMon},
                                                   {"QAY", kMon},     {"QEM", kMon + 2}, {"YUQ", kMon},
                                                   {"QIZ", kMon}};
  for (const auto& [edition, planned] : editions) {
    const Outcome out = run(edition, kMon, [](Plan& p) { p.records = false; });
    EXPECT_EQ(out.planned.dtos(), planned.dtos()) << edition;
  }
}

TEST_F(PlanTest, XuhRules) {
  auto late = [](const char* entry, const char* memo) {
    return [=](Plan& p) {
      p.order->cEntryTime = entry;
      p.order->oMemoSpecial = Value(memo);
      stockLens(p);
    };
  };
  Value noCount = comp("B", "", "", 0, "GLAZ");
  (*noCount.array())[10] = Value("1");
  expectCases("XUH",
              {
                  {"no stock lens: a surfacing day",
                   kMon,
                   {},
                   kMon + 1,
                   {"add SURF early"},
                   "   calcProcTimeH base : Ship-Date 20240311, Prod-End-Time 10:00:00, Ship-Time 18:00:00"},
                  {"Sunday entry keeps its entry time",
                   kMon - 1,
                   late("19:00:00", ""),
                   kMon + 1,
                   {"add SHIP"},
                   "   calcProcTimeH base : Ship-Date 20240311, Prod-End-Time 19:00:00, Ship-Time 18:00:00"},
                  {"memo hh:mm is the ship time",
                   kMon,
                   late("15:00:00", "APRT_TTIME#SEP# 14:30 "),
                   kMon + 1,
                   {"add SHIP"},
                   "   calcProcTimeH base : Ship-Date 20240311, Prod-End-Time 15:00:00, Ship-Time 14:30:00"},
                  {"malformed memo time keeps the default",
                   kMon,
                   late("15:00:00", "APRT_TTIME#SEP#3pm"),
                   kMon,
                   {},
                   "   calcProcTimeH base : Ship-Date 20240311, Prod-End-Time 15:00:00, Ship-Time 18:00:00"},
                  {"glazing counts once, a zero count not at all",
                   kMon,
                   [](Plan& p) {
                     for (double n : {1, 2, 1}) p.comp(comp("G", "", "", n, "GLAZ"));
                     p.comp(comp("Z", "SURF", "", 0));
                     p.comp(comp("C", "COAT"));
                     stockLens(p);
                   },
                   kMon + 2,
                   {"GLAZ 1D : {G,,,,,,,,,,1,GLAZ}", "add comp : {C,,,COAT,,,,,,,1,}"}},
                  {"short rows and rows without a count number are ignored",
                   kMon,
                   [&](Plan& p) {
                     p.comp(row({Value("A"), Value(""), Value(""), Value("SURF")}));
                     p.comp(noCount);
                     stockLens(p);
                   },
                   kMon,
                   {"ignore comp : {A,,,SURF}", "ignore comp : {B,,,,,,,,,,1,GLAZ}"}},
                  {"stock lens with PER and SHA: a working day back",
                   kMon,
                   [](Plan& p) {
                     stockLens(p);
                     p.code(prodCode("X", "PER"));
                     p.code(prodCode("X", "SHA"));
                   },
                   kMon - 3,
                   {"spec Stock+PER+SHA/MAX"}},
                  {"MAX and hard spin: two days back",
                   kMon,
                   [](Plan& p) {
                     stockLens(p);
                     for (const char* c : {"PER", "MAX", "PES"}) p.code(prodCode("X", c));
                   },
                   kMon - 4,
                   {"spec Stock+PER+SHA/MAX", "spec HARD-SPIN"}},
                  {"a stock mark on another kind is no stock lens",
                   kMon,
                   [](Plan& p) {
                     p.code(prodCode("LENS", "PER", "S"));
                     p.code(prodCode("X", "SHA"));
                   },
                   kMon + 1,
                   {"add SURF early"}},
                  {"external production adds its days unlogged",
                   kMon,
                   [](Plan& p) {
                     p.order->cOrdCat = "E";
                     stockLens(p);
                   },
                   kMon + 7,
                   {}},
              });
}

TEST_F(PlanTest, KweRules) {
  auto entry = [](const char* time, Prepare more = {}) {
    return [=](Plan& p) {
      p.order->cEntryTime = time;
      if (more) more(p);
    };
  };
  auto interfaces = [](const char* ordCat, bool leftOrdered) {
    return [=](Plan& p) {
      p.order->cOrdCat = ordCat;
      p.order->oSideR->lOrder = true;
      p.order->oSideL->lOrder = leftOrdered;
      p.production->oSideR->cExtInterface = "EXTA";
      p.production->oSideL->cExtInterface = "EXTB";
      p.cal->aDaysExternal = {{"EXTA", "1"}, {"EXTB", "3"}, {"EXTB", "7"}};
    };
  };
  auto customerDays = [](const char* number, std::vector<std::vector<std::string>> rules) {
    return [=](Plan& p) {
      p.order->cCustNumb = number;
      p.cal->aDaysCustomer = rules;
    };
  };
  expectCases("KWE",
              {
                  {"stock lens after the ship time",
                   kMon,
                   entry("18:30:00", stockLens),
                   kMon + 1,
                   {"Stocklens not on EntryDate"},
                   "   calcProcTimeH base : KWE 20240311, Prod-End-Time 18:30:00, Ship-Time 18:00:00"},
                  {"stock lens at the ship time", kMon, entry("18:00:00", stockLens), kMon, {}},
                  {"stock lens: the step rows are not looked at",
                   kMon,
                   entry("13:00:00",
                         [](Plan& p) {
                           stockLens(p);
                           p.code(prodCode("X", "WHRX"));
                           p.code(prodCode("X", "TINT"));
                         }),
                   kMon,
                   {}},
                  {"made to order: surfacing after noon, a finishing step, others ignored",
                   kMon,
                   entry("12:30:00",
                         [](Plan& p) {
                           for (const char* c : {"WHRX", "COAT", "PER"}) p.code(prodCode("X", c));
                           p.code(row({Value("X")}));
                         }),
                   kMon + 2,
                   {"RX - SURF not on EntryDate", "add comp : COAT 20240313", "ignore   : {X,PER,,,,}",
                    "ignore   : {X}"}},
                  {"surfacing at noon",
                   kMon,
                   entry("12:00:00", [](Plan& p) { p.code(prodCode("X", "WHRX")); }),
                   kMon,
                   {}},
                  {"edging", kMon, [](Plan& p) { p.order->cRecType = "G"; }, kMon + 1, {"add EDGE"}},
                  {"item job", kMon, [](Plan& p) { p.order->cRecType = "I"; }, kMon + 1, {"add item-job"}},
                  {"external days: the left side's interface wins",
                   kMon,
                   interfaces("ED", true),
                   kMon + 3,
                   {"external days : {EXTB,3} 20240314"}},
                  {"external days: only an ordered side's interface",
                   kMon,
                   interfaces("E", false),
                   kMon + 1,
                   {"external days : {EXTA,1} 20240312"}},
                  {"external days only for external production", kMon, interfaces("", true), kMon, {}},
                  {"customer days: trimmed number, exact field, fraction cut",
                   kMon,
                   customerDays(" 4711 ", {{"4711 ", "9"}, {"4711", "2.9"}}),
                   kMon + 2,
                   {"customer days : {4711,2.9} 20240313"}},
                  {"customer days: a non-number adds none and is logged",
                   kMon - 2,
                   customerDays("4711", {{"4711", "x"}}),
                   kMon,
                   {"customer days : {4711,x} 20240311"}},
                  {"customer days: a rule without days adds none",
                   kMon,
                   customerDays("4711", {{"4711"}}),
                   kMon,
                   {"customer days : {4711} 20240311"}},
              });
}

TEST_F(PlanTest, QayRules) {
  auto mineral = [](bool right, const char* entry) {
    return [=](Plan& p) {
      auto& side = right ? p.production->oSideR : p.production->oSideL;
      side->lOrder = true;
      side->cMaterial = right ? "MIN" : "M";
      p.order->cEntryTime = entry;
      p.order->cRecType = "G";
      p.comp(comp("T", "TINT"));
    };
  };
  auto coating = [](bool ordered) {
    return [=](Plan& p) {
      p.order->oSideR->lOrder = true;
      p.order->oSideL->lOrder = ordered;
      push(p.order->oSideL->aCode, sideCode("700135", "03"));
      p.comp(comp("HM1", "COAT"));
      if (ordered) p.comp(comp("T", "TINT"));
    };
  };
  expectCases(
      "QAY",
      {
          {"mineral after the ship time: five days and nothing more",
           kMon,
           mineral(true, "18:30:00"),
           kMon + 7,
           {"mineral add 5 days"},
           "   calcProcTimeH base : QAY 20240311, Prod-End-Time 18:30:00, Ship-Time 18:00:00, mat MIN;"},
          {"mineral in time: four days", kMon, mineral(false, "10:00:00"), kMon + 4, {"mineral add 4 days"}},
          {"mineral only on a produced side with a material",
           kMon,
           [](Plan& p) {
             p.production->oSideR->cMaterial = "MIN";
             p.production->oSideL->lOrder = true;
             p.order->cEntryTime = "18:30:00";
           },
           kMon + 1,
           {"- uncoated not on EntryDate"}},
          {"a UV filter is no uncoated lens",
           kMon,
           [](Plan& p) {
             p.order->cEntryTime = "18:30:00";
             p.comp(comp("U", "UVUV"));
           },
           kMon + 4,
           {"- mirror add 4 day"}},
          {"special coating of an ordered side replaces the mirror days",
           kMon,
           coating(true),
           kMon + 8,
           {"- coated add 1 day", "- TINT add 1 day"}},
          {"special coating of a side not ordered", kMon, coating(false), kMon + 4, {"- mirror add 4 day"}},
          {"edging", kMon, [](Plan& p) { p.order->cRecType = "S"; }, kMon + 1, {"- EDGE add 1 day"}},
      });

  // The tint line is a settings-level line: a log at level 1 shows it alone.
  const Outcome tint = run("QAY", kMon, coating(true), 1);
  EXPECT_EQ(tint.lines, std::vector<std::string>{"   calcProcTimeH - TINT add 1 day"});
}

TEST_F(PlanTest, QemRules) {
  auto kind = [](const char* k) {
    return [=](Plan& p) {
      p.production->oSideL->cMaterial = "MIN";
      p.comp(comp("X", "SURF"));
      p.comp(comp("X", k));
    };
  };
  expectCases(
      "QEM",
      {
          {"no coating kind",
           kMon,
           kind("WARE"),
           kMon + 2,
           {"- uncoated"},
           "   calcProcTimeH base : QEM 20240311, Prod-End-Time 10:00:00, Ship-Time 18:00:00, mat ;MIN"},
          {"a UV filter alone is uncoated", kMon, kind("UVUV"), kMon + 2, {"- uncoated"}},
          {"coated", kMon, kind("HATH"), kMon + 7, {"- coated"}},
      });
}

TEST_F(PlanTest, YuqRules) {
  auto entry = [](const char* time) {
    return [=](Plan& p) {
      p.order->cCustNumb = "2303";
      p.order->cEntryTime = time;
    };
  };
  expectCases("YUQ",
              {
                  {"entry at nine",
                   kMon,
                   entry("09:00:00"),
                   kMon + 4,
                   {"SHIP 5 days"},
                   "   calcProcTimeH base : YUQ Kadu 20240311, Prod-End-Time 09:00:00",
                   kMon + 7},
                  {"entry after nine", kMon, entry("09:00:01"), kMon + 7, {"SHIP 6 days"}, "", kMon + 8},
                  {"Saturday entry counts from one minute past midnight",
                   kMon - 2,
                   entry("15:00:00"),
                   kMon + 4,
                   {"SHIP 5 days"},
                   "   calcProcTimeH base : YUQ Kadu 20240311, Prod-End-Time 00:01:00",
                   kMon + 7},
              });
  const Outcome out = run("YUQ", kMon, entry("09:00:00"));
  ASSERT_GE(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[out.lines.size() - 2], "   calcProcTimeH ready : 20240315 09:00:00");
  EXPECT_EQ(out.lines.back(), "   calcProcTimeH ArrivalDate: 20240318 09:00:00");
}

TEST_F(PlanTest, QizRules) {
  auto order = [](const char* P, const char* T, const char* time, std::vector<Value> comps = {}) {
    return [=](Plan& p) {
      p.production->cOrdCat = P;
      p.order->cRecType = T;
      p.order->cEntryTime = time;
      for (const Value& c : comps) p.comp(c);
    };
  };
  expectCases(
      "QIZ",
      {
          {"ready stock edged at once after 15:00: rule 1, not the edging day",
           kMon,
           order("S", "E", "16:00:00"),
           kMon + 1,
           {"readystock + ordcat=E after 15pm : +1"},
           "   calcProcTimeH base : QIZ 20240311, Prod-End-Time 16:00:00, Ship-Time 18:00:00, mat ;, "
           "ORecType E, "
           "POrdCat S."},
          {"ready stock edged at once at 15:00", kMon, order("S", "E", "15:00:00"), kMon, {}},
          {"ready stock after 19:00, glazed",
           kMon,
           order("S", "G", "19:30:00"),
           kMon + 2,
           {"readystock after 19pm : +1", "ordcat=E/G/S : +1"}},
          {"stock to finish, hard coat after 16:00",
           kMon,
           order("SP", "", "16:30:00", {comp("H", "HARD")}),
           kMon + 2,
           {"none-readystock : +1", "none-readystock HARD/COAT after 16pm : +1"}},
          {"stock to finish, a hydrophobic coat is no hard coat",
           kMon,
           order("SP", "", "16:30:00", {comp("H", "HATH")}),
           kMon + 1,
           {"none-readystock : +1"}},
          {"RX coated after 19:00",
           kMon,
           order("R", "", "19:30:00", {comp("C", "COAT")}),
           kMon + 4,
           {"RX : +1", "RX after 19pm : +1", "RX HARD/COAT : +1", "RX HARD/COAT after 16pm : +1"}},
          {"RX of category M spin-coated in the morning",
           kMon,
           order("M", "", "10:00:00", {comp("C", "HSPN")}),
           kMon + 2,
           {"RX : +1", "RX HARD/COAT : +1"}},
          {"tint and coded steps",
           kMon,
           order("", "", "10:00:00",
                 {comp("023", "TINT"), comp("024", ""), comp("015", ""), comp("022", "")}),
           kMon + 14,
           {"TINT : +1", "023/024 (blue blocker) : +3", "015 (AR 6) : +1", "022 (flash) : +5"}},
          {"glazing of other categories", kMon, order("", "S", "10:00:00"), kMon + 1, {"ordcat=E/G/S : +1"}},
      });
}

}  // namespace
}  // namespace orv::test::plan
