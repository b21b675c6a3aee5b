#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Expression.h"
#include "platform/runtime/ProgramVariables.h"

using namespace orv::platform;

namespace {

class Test_Side : public Object {
  ORV_OBJECT(Test_Side)
 public:
  std::string cSide = "R";
  double nSphere = 0;
  int nCount = 0;
  bool lActive = false;
  Date dOrder;
  ArrayPtr aList = std::make_shared<Array>();
  std::shared_ptr<Test_Side> oOther;
  Value xAny;
  std::string cPassword;

  Value describe(CallArgs& a) { return Value(cSide + ":" + a[0].text()); }
};

const ClassInfo& Test_Side::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<Test_Side>("Test_Side")
          .member("cSide", &Test_Side::cSide)
          .member("nSphere", &Test_Side::nSphere)
          .member("nCount", &Test_Side::nCount)
          .member("lActive", &Test_Side::lActive)
          .member("dOrder", &Test_Side::dOrder)
          .member("aList", &Test_Side::aList)
          .member("oOther", &Test_Side::oOther)
          .member("xAny", &Test_Side::xAny)
          .member("cPassword", &Test_Side::cPassword, kSecret)
          .property("cLabel", [](const Test_Side& s) { return Value("Side " + s.cSide); })
          .method("describe", &Test_Side::describe, {{"cSuffix", "-"}})
          .method("self", [](Test_Side& s, CallArgs&) { return Value(s.shared_from_this()); })
          .method("fail", [](Test_Side&, CallArgs&) -> Value { throw EvalError("deliberate failure"); })
          .method("bump",
                  [](Test_Side& s, CallArgs& a) {
                    a.assign(0, a[0].number() + 1);
                    return Value(++s.nCount);
                  })
          .build();
  return info;
}

// A derived class: the base's members first, then its own; a method overridden.
class Test_SpecialSide : public Test_Side {
  ORV_OBJECT(Test_SpecialSide)
 public:
  std::string cSpecial;
};

const ClassInfo& Test_SpecialSide::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<Test_SpecialSide>("Test_SpecialSide")
          .inherits(Test_Side::staticClassInfo())
          .member("cSpecial", &Test_SpecialSide::cSpecial)
          .method("describe", [](Test_SpecialSide& s, CallArgs&) { return Value("special " + s.cSpecial); })
          .build();
  return info;
}

// Collects what the runtime logs.
class LogRecorder {
 public:
  LogRecorder() {
    saved_ = setRuntimeLogHook([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogRecorder() { setRuntimeLogHook(saved_); }
  std::vector<std::string> lines;

 private:
  RuntimeLogHook saved_;
};

class ClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClass<Test_Side>();
    registerClass<Test_SpecialSide>();
  }
  ScopedProgramVariables vars;
};

}  // namespace

TEST_F(ClassesTest, MembersInDeclarationOrderWithTheSecretFlag) {
  std::vector<std::string> names;
  std::vector<std::string> secret;
  for (const MemberInfo& m : Test_SpecialSide::staticClassInfo().members()) {
    names.push_back(m.name);
    if (m.secret) secret.push_back(m.name);
  }
  const std::vector<std::string> expected = {"cSide",  "nSphere", "nCount",    "lActive", "dOrder",  "aList",
                                             "oOther", "xAny",    "cPassword", "cLabel",  "cSpecial"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(secret, std::vector<std::string>{"cPassword"});
  EXPECT_TRUE(Test_SpecialSide::staticClassInfo().isKindOf(Test_Side::staticClassInfo()));
  EXPECT_FALSE(Test_Side::staticClassInfo().isKindOf(Test_SpecialSide::staticClassInfo()));
}

TEST_F(ClassesTest, FindAndCreateByNameWithoutRegardToCase) {
  EXPECT_EQ(classes().find("test_side"), &Test_Side::staticClassInfo());
  EXPECT_EQ(classes().find("TEST_SPECIALSIDE"), &Test_SpecialSide::staticClassInfo());
  EXPECT_EQ(classes().find("Test_Nothing"), nullptr);
  ObjectPtr o = classes().create("Test_SpecialSide");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->className(), "Test_SpecialSide");
  EXPECT_EQ(classes().create("nothing"), nullptr);
}

TEST_F(ClassesTest, MembersByNameWithTypeChecks) {
  auto side = std::make_shared<Test_Side>();
  const Value o(side);
  struct Case {
    const char* name;
    Value value;
    bool ok;
  };
  const Case cases[] = {
      {"CSIDE", "L", true},          {"cside", 5, false},
      {"nSphere", -1.25, true},      {"NSPHERE", "x", false},
      {"nCount", 2.5, true},         {"lActive", true, true},
      {"lActive", 1, false},         {"dOrder", Date::fromYmd(2024, 5, 1), true},
      {"dOrder", "20240501", false}, {"aList", Value::newArray({1}), true},
      {"aList", Value(), true},      {"oOther", Value(std::make_shared<Test_SpecialSide>()), true},
      {"oOther", "x", false},        {"xAny", "anything", true},
      {"cLabel", "x", false},  // read-only
      {"cNoSuch", "x", false},
  };
  for (const Case& c : cases) {
    EvalResult r = setMember(o, c.name, c.value);
    EXPECT_EQ(r.ok(), c.ok) << c.name << " " << r.error;
  }
  EXPECT_EQ(side->cSide, "L");
  EXPECT_EQ(side->nSphere, -1.25);
  EXPECT_EQ(side->nCount, 3);  // whole numbers round half away from zero
  EXPECT_TRUE(side->lActive);
  EXPECT_EQ(side->dOrder, Date::fromYmd(2024, 5, 1));
  EXPECT_EQ(side->aList, nullptr);
  ASSERT_NE(side->oOther, nullptr);
  EXPECT_EQ(side->oOther->className(), "Test_SpecialSide");
  EXPECT_EQ(getMember(o, "clabel").value.text(), "Side L");
  EXPECT_EQ(setMember(o, "cside", 5).error, "Test_Side:cSide takes a text, not a value of type N");
  EXPECT_EQ(getMember(o, "cNoSuch").error, "class Test_Side has no member cNoSuch");
  EXPECT_EQ(setMember(o, "clabel", "x").error, "member Test_Side:cLabel is read-only");
}

TEST_F(ClassesTest, WholeNumberMembersRoundHalfAwayFromZero) {
  auto side = std::make_shared<Test_Side>();
  const Value o(side);
  struct Case {
    double given;
    int stored;
  };
  // The largest double below one half must not round up.
  const Case cases[] = {
      {2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.5, -1}, {0.49999999999999994, 0}, {-0.49999999999999994, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(setMember(o, "nCount", c.given).ok());
    EXPECT_EQ(side->nCount, c.stored) << c.given;
  }
}

TEST_F(ClassesTest, MethodsByName) {
  const Value o(std::make_shared<Test_Side>());
  EXPECT_EQ(callMethod(o, "DESCRIBE", {"x"}).value.text(), "R:x");
  EXPECT_EQ(callMethod(o, "describe").value.text(), "R:-");  // the declared default
  EXPECT_TRUE(callMethod(o, "self").value.identical(o));
  EXPECT_EQ(callMethod(o, "fail").error, "deliberate failure");
  EXPECT_EQ(callMethod(o, "nosuch").error, "class Test_Side has no method nosuch");
  EXPECT_EQ(callMethod(Value(3), "describe").error, "method call describe on a value of type N");

  Value counter = 41;
  ArgList args;
  args.ref(counter);
  EXPECT_EQ(callMethod(o, "bump", args).value.number(), 1);
  EXPECT_EQ(counter.number(), 42);

  // The derived class overrides describe and keeps the base's other methods.
  const Value special(std::make_shared<Test_SpecialSide>());
  EXPECT_EQ(callMethod(special, "describe").value.text(), "special ");
  EXPECT_EQ(callMethod(special, "bump", {0}).value.number(), 1);
}

TEST_F(ClassesTest, CopyMembersIsShallow) {
  auto source = std::make_shared<Test_Side>();
  source->cSide = "L";
  source->aList->push_back(Value(1));
  ObjectPtr made = classes().create("Test_Side");
  ASSERT_TRUE(ClassRegistry::copyMembers(*source, *made));
  auto& clone = static_cast<Test_Side&>(*made);
  EXPECT_EQ(clone.cSide, "L");
  clone.cSide = "R";  // a new value in the clone leaves the source alone
  EXPECT_EQ(source->cSide, "L");
  clone.aList->push_back(Value(2));  // an element added to a shared array shows in both
  EXPECT_EQ(source->aList->size(), 2u);
}

TEST_F(ClassesTest, ExpressionsReachMembersAndMethods) {
  auto side = std::make_shared<Test_Side>();
  programVariables().set("oSide", Value(side));
  EXPECT_EQ(Expression::run("oSide:cSide := 'L', oSide:CSIDE").value.text(), "L");
  EXPECT_EQ(Expression::run("oSide:Describe('a') + oSide:self():cLabel").value.text(), "L:aSide L");
  EXPECT_EQ(Expression::run("oSide:aList := {1, 2}, LEN(oSide:aList)").value.number(), 2);
  EXPECT_EQ(Expression::run("n := 1, oSide:bump(@n), n").value.number(), 2);
  EXPECT_EQ(Expression::run("oSide:oOther := oSide, oSide:oOther:oOther:cSide").value.text(), "L");
  side->oOther.reset();  // no cycle left behind

  EXPECT_EQ(Expression::run("oSide:nosuch()").error, "position 1: class Test_Side has no method nosuch");
  EXPECT_EQ(Expression::run("oSide:nosuch").error, "position 1: class Test_Side has no member nosuch");
  EXPECT_EQ(Expression::run("oSide:cSide := 1").error,
            "position 1: Test_Side:cSide takes a text, not a value of type N");
  EXPECT_EQ(Expression::run("1 + oSide:fail()").error, "position 5: deliberate failure");
}

TEST_F(ClassesTest, CallsOnAMissingObjectAreLoggedNoOps) {
  LogRecorder log;
  EvalResult r = Expression::run("oB_LIST01:disable(1/0), oB_LIST01:cCaption := 'x', oB_LIST01:cCaption");
  ASSERT_TRUE(r.ok()) << r.error;  // the arguments are not even evaluated
  EXPECT_TRUE(r.value.isNil());
  const std::vector<std::string> expected = {
      "method call on NIL ignored: oB_LIST01:disable(1/0)",
      "member assignment on NIL ignored: oB_LIST01:cCaption",
      "member read on NIL ignored: oB_LIST01:cCaption",
  };
  EXPECT_EQ(log.lines, expected);
  EXPECT_FALSE(programVariables().exists("oB_LIST01"));

  log.lines.clear();
  EXPECT_TRUE(callMethod(Value(), "disable").ok());
  EXPECT_TRUE(getMember(Value(), "cCaption").ok());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"method call on NIL ignored: disable",
                                                 "member read on NIL ignored: cCaption"}));

  // Once the window created its button variable, the same entry reaches it.
  programVariables().set("oB_LIST01", Value(std::make_shared<Test_Side>()));
  EXPECT_EQ(Expression::run("oB_LIST01:describe('x')").value.text(), "R:x");
  EXPECT_EQ(programVariables().typeLetter("ob_list01"), 'O');
}

TEST_F(ClassesTest, MethodsBoundLaterByAnotherAreaAreFoundOnTheClassAndItsDerived) {
  // As a format area binds its writer into the order's class table.
  ASSERT_TRUE(extendClass<Test_Side>(
      "write_Later", [](Test_Side& s, CallArgs& a) { return Value("later " + s.cSide + a[0].text()); }));
  const Value o(std::make_shared<Test_Side>());
  EXPECT_EQ(callMethod(o, "WRITE_LATER", {"!"}).value.text(), "later R!");
  const Value special(std::make_shared<Test_SpecialSide>());
  EXPECT_EQ(callMethod(special, "write_later", {"?"}).value.text(), "later R?");

  // Neither an own method nor an earlier binding is replaced.
  EXPECT_FALSE(extendClass<Test_Side>("Describe", [](Test_Side&, CallArgs&) { return Value("x"); }));
  EXPECT_FALSE(extendClass<Test_Side>("write_later", [](Test_Side&, CallArgs&) { return Value("x"); }));
  EXPECT_EQ(callMethod(o, "describe").value.text(), "R:-");
  EXPECT_EQ(callMethod(o, "write_later").value.text(), "later R");
}
