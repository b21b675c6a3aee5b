/*
 * Runs GETTECHPRIVATELABEL on a label record held as a nested array and checks what it changes in
 * the engraving mask and in the memo text. The PRIVATE_LABEL setting picks the source: NO, the
 * order's own text for ORDER and VCA, or TABLE for a look-up through the class registered as
 * LensProduct. The fixture registers a scripted class under that name, which answers from a static
 * switch and records its calls in a static list. One small holder class serves as order header and
 * lens, which are read for their codes, and as the log, which collects lines.
 */
#include <gtest/gtest.h>

#include "catalogue/PrivateLabel.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

using platform::CallArgs;
using platform::Value;

// Stand-ins by name: the lens product's private-label lookup, an order
// header, the side's lens and a log.
class Test_LabelLens : public platform::Object {
  ORV_OBJECT(Test_LabelLens)
 public:
  // Static because the look-up works on an instance the test never holds; the test can steer and
  // observe it only through the class. Both values outlive a test, so SetUp resets them.
  static inline bool found = false;
  static inline std::vector<std::string> calls;
  std::string cPLDescr = "Brand", cPLEngraving, cPLClichee, cPLEnvelope, cPLDelivery;
  bool lPLEngFlag = false, lPLCliFlag = false;
  std::string cPLEngText1 = "E1", cPLEngText6 = "E6", cPLCliText1 = "C1";
};
const platform::ClassInfo& Test_LabelLens::staticClassInfo() {
  static const platform::ClassInfo info = [] {
    using L = Test_LabelLens;
    using Method = std::function<Value(L&, CallArgs&)>;
    // The registered name differs from the C++ name on purpose: code that asks the registry for
    // LensProduct gets this class.
    platform::ClassBuilder<L> b("LensProduct");
    // Only the first element names std::pair. The list's element type is deduced from it, and the
    // braced elements after it convert to that type.
    for (auto [name, m] : {std::pair{"cPLDescr", &L::cPLDescr},
                           {"cPLEngraving", &L::cPLEngraving},
                           {"cPLClichee", &L::cPLClichee},
                           {"cPLEnvelope", &L::cPLEnvelope},
                           {"cPLDelivery", &L::cPLDelivery},
                           {"cPLEngText1", &L::cPLEngText1},
                           {"cPLEngText6", &L::cPLEngText6},
                           {"cPLCliText1", &L::cPLCliText1}})
      b.member(name, m);
    b.member("lPLEngFlag", &L::lPLEngFlag).member("lPLCliFlag", &L::lPLCliFlag);
    b.method("init", Method([](L& o, CallArgs& a) {
               calls.push_back("init " + a[0].text());
               return Value(o.shared_from_this());
             }));
    b.method("clear", Method([](L& o, CallArgs&) { return Value(o.shared_from_this()); }));
    // The four arguments are joined unchanged, so trailing blanks of a code stay visible in the
    // record. A hit sets only the envelope and the engraving flag; lPLCliFlag stays false, which
    // is why the memo gets no cliché tags later.
    b.method(
        "get_PrivateLabel", Method([](L& o, CallArgs& a) {
          calls.push_back("label " + a[0].text() + ";" + a[1].text() + ";" + a[2].text() + ";" + a[3].text());
          if (found) {
            o.cPLEnvelope = "ENV";
            o.lPLEngFlag = true;
          }
          return Value(found);
        }));
    return b.build();
  }();
  return info;
}

class Test_Holder : public platform::Object {
  ORV_OBJECT(Test_Holder)
 public:
  std::string cCustNumb = "C100", cSpecial, cSupplier = "LUM", cLensCode = "SV15  ";
  std::vector<std::string> lines;
};
const platform::ClassInfo& Test_Holder::staticClassInfo() {
  using H = Test_Holder;
  static const platform::ClassInfo info =
      platform::ClassBuilder<H>("Test_Holder")
          .member("cCustNumb", &H::cCustNumb)
          .member("cSpecial", &H::cSpecial)
          .member("cSupplier", &H::cSupplier)
          .member("cLensCode", &H::cLensCode)
          .method("write", std::function<Value(H&, CallArgs&)>([](H& h, CallArgs& a) {
                    // The second argument is cut to an integer and appended after an @, so text
                    // and number are checked in one comparison, as in "...INK7@5".
                    h.lines.push_back(a[0].text() + "@" + std::to_string(static_cast<int>(a[1].number())));
                    return Value();
                  }))
          .build();
  return info;
}

class PrivateLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Looked up before registering, because the scripted class takes over the same name. TearDown
    // puts the former entry back, or removes the name when there was none.
    saved = platform::classes().find("LensProduct");
    platform::registerClass<Test_LabelLens>();
    Test_LabelLens::calls.clear();
    Test_LabelLens::found = false;
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  void TearDown() override {
    if (saved)
      platform::classes().add(*saved);
    else
      platform::classes().remove("LensProduct");
  }
  // {{engraving mask, 2, 3, 4, 5, 6, memo}}
  static Value labelRecord(const std::string& memo) {
    // One row of seven elements inside an outer array. Elements 2 to 6 are nil; only the mask and
    // the memo carry text.
    return Value::newArray({Value::newArray({"MASK0", Value(), Value(), Value(), Value(), Value(), memo})});
  }
  // i counts from 1, so position(label, 7) reads index 6, the memo. The row must exist: this must
  // not be called on an empty record.
  static std::string position(const Value& label, std::size_t i) {
    return (*(*label.array())[0].array())[i - 1].text();
  }
  // The same header object is passed twice, as order header and as lens. The record is changed in
  // place, so callers read the result from the label they passed in.
  void run(const Value& label, bool withLog = true) {
    catalogue::GETTECHPRIVATELABEL(withLog ? Value(log) : Value(), "R01", Value(header), "L", Value(),
                                   Value(header), label);
  }

  const platform::ClassInfo* saved = nullptr;
  TempDir dir;
  // Must follow dir, whose path it needs. Members are destroyed in reverse order, so cwd goes
  // before the folder object.
  ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  std::shared_ptr<Test_Holder> header = std::make_shared<Test_Holder>();
  std::shared_ptr<Test_Holder> log = std::make_shared<Test_Holder>();
};

TEST_F(PrivateLabel, MasksThatCameWithTheOrder) {
  // Entries are name#SEP#value, parted by #CRLF#. From this text only INK7 is taken over, under
  // the tag INKMASK; the entry OTHER must not appear in the result.
  header->cSpecial = "BRAND_INKMASK#SEP#INK7#CRLF#OTHER#SEP#x";
  for (const char* source : {"NO", "ORDER", "VCA"}) {
    SCOPED_TRACE(source);
    pubValues->oLensIni->SetString("CONFIGURATION", "PRIVATE_LABEL", source);
    log->lines.clear();
    const Value label = labelRecord("KEEP#SEP#k");
    run(label);
    const bool on = std::string(source) != "NO";
    // Only the ink mask came: the engraving mask stays, the memo gains it.
    EXPECT_EQ(position(label, 1), "MASK0");
    const config::Memofield memo(position(label, 7));
    EXPECT_EQ(memo.getString("KEEP"), "k");
    EXPECT_EQ(memo.getString("INKMASK"), on ? "INK7" : "");
    ASSERT_EQ(log->lines.size(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(log->lines[0], "R01: VCA private label: ENGMASK: ; INKMASK: INK7@5");
    }
  }
  // None of the three sources may touch the lens product; only TABLE does.
  EXPECT_TRUE(Test_LabelLens::calls.empty());
}

TEST_F(PrivateLabel, CustomersDefinitionFromTheLensProduct) {
  pubValues->oLensIni->SetString("CONFIGURATION", "PRIVATE_LABEL", "TABLE");
  // No definition: the record stays, the search is logged.
  Value label = labelRecord("");
  run(label);
  EXPECT_EQ(position(label, 7), "");
  // The lens code arrives with its two trailing blanks, so the look-up key is not trimmed on the
  // way.
  EXPECT_EQ(Test_LabelLens::calls, (std::vector<std::string>{"init L", "label C100;LUM;SV15  ;L"}));
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0], "R01: search private Label: C100;LUM;SV15  @5");

  // An engraving definition: the always-tags and the engraving texts, no
  // cliché tags.
  Test_LabelLens::found = true;
  log->lines.clear();
  label = labelRecord("");
  run(label);
  EXPECT_EQ(position(label, 1), "MASK0");
  const config::Memofield memo(position(label, 7));
  EXPECT_EQ(memo.getString("ENVL"), "ENV");
  EXPECT_EQ(memo.getString("ENGRAVING"), "YES");
  EXPECT_EQ(memo.getString("ENGTEXT1"), "E1");
  EXPECT_EQ(memo.getString("ENGTEXT6"), "E6");
  // The default tells a missing tag from one that is present but empty.
  EXPECT_EQ(memo.getString("CLICHEFLAG", "none"), "none");
  ASSERT_EQ(log->lines.size(), 2u);
  // Brand, engraving, cliché, envelope and delivery in that order; the empty ones keep their
  // semicolons, and the flags are written as .T. and .F.
  EXPECT_EQ(log->lines[1], "R01: found private Label: Brand;;;ENV;;Eng:.T.;Cli:.F.@5");

  // An empty record stays empty; without a log nothing is written.
  const Value empty = Value::newArray({});
  log->lines.clear();
  run(empty, false);
  EXPECT_TRUE(empty.array()->empty());
  EXPECT_TRUE(log->lines.empty());
}

}  // namespace
}  // namespace orv::test
