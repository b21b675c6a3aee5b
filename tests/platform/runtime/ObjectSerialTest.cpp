// Objects stored as bytes and restored through their class tables.
#include <gtest/gtest.h>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/ObjectSerial.h"

using namespace orv::platform;

namespace {

// A link in a chain. Pointing to its own type lets the tests build both a shared object and a
// cycle.
class Ser_Part : public Object {
  ORV_OBJECT(Ser_Part)
 public:
  std::string cName;
  std::shared_ptr<Ser_Part> oNext;  // may point back: a cycle
  // Left out of the class table, so it is not stored: a restored object starts at 0, and the count
  // shows how often notifyLoaded ran on it.
  int nLoaded = 0;
};

const ClassInfo& Ser_Part::staticClassInfo() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const ClassInfo info = ClassBuilder<Ser_Part>("Ser_Part")
                                    .member("cName", &Ser_Part::cName)
                                    .member("oNext", &Ser_Part::oNext)
                                    .method("notifyLoaded",
                                            [](Ser_Part& p, CallArgs&) {
                                              ++p.nLoaded;
                                              return Value();
                                            })
                                    .build();
  return info;
}

// Holds one member of each stored kind. The two object pointers allow the same part to be reached
// by two routes.
class Ser_Whole : public Object {
  ORV_OBJECT(Ser_Whole)
 public:
  bool lFlag = false;
  double nNumber = 0;
  Date dDate;
  ArrayPtr aList;
  Value xAny;
  std::shared_ptr<Ser_Part> oA, oB;
};

const ClassInfo& Ser_Whole::staticClassInfo() {
  // cComputed has a getter only and derives from lFlag, so there is nothing to set when an object
  // is restored.
  static const ClassInfo info =
      ClassBuilder<Ser_Whole>("Ser_Whole")
          .member("lFlag", &Ser_Whole::lFlag)
          .member("nNumber", &Ser_Whole::nNumber)
          .member("dDate", &Ser_Whole::dDate)
          .member("aList", &Ser_Whole::aList)
          .member("xAny", &Ser_Whole::xAny)
          .member("oA", &Ser_Whole::oA)
          .member("oB", &Ser_Whole::oB)
          .property("cComputed", [](const Ser_Whole& w) { return Value(w.lFlag ? "yes" : "no"); })
          .build();
  return info;
}

class ObjectSerial : public ::testing::Test {
 protected:
  // Restoring finds a class by the name in the bytes, so both must be registered first. This runs
  // before every test of the fixture, so registering a class again has to be harmless.
  void SetUp() override {
    registerClass<Ser_Part>();
    registerClass<Ser_Whole>();
  }
  // Builds a whole with two parts, "first" and "second", that point at each other. Their reference
  // counts never reach zero by themselves, so a caller has to reset one oNext to free them.
  static std::shared_ptr<Ser_Whole> sample() {
    auto w = std::make_shared<Ser_Whole>();
    w->lFlag = true;
    w->nNumber = -12.375;
    w->dDate = Date::fromYmd(2026, 12, 18);
    // The explicit length 3 keeps the zero byte and the b; built from the bare literal, the string
    // would end after the a.
    w->aList = Value::newArray({Value(std::string("a\0b", 3)), Value(), Value::newArray({1, 2})}).array();
    w->xAny = Value(std::string("bytes\0\xff", 7));
    w->oA = std::make_shared<Ser_Part>();
    w->oA->cName = "first";
    w->oA->oNext = std::make_shared<Ser_Part>();
    w->oA->oNext->cName = "second";
    w->oA->oNext->oNext = w->oA;  // cycle
    w->oB = w->oA->oNext;         // shared
    return w;
  }
};

TEST_F(ObjectSerial, RestoresValuesSharingAndCyclesAndNotifiesEachObject) {
  auto w = sample();
  SerialResult s = serializeObject(*w);
  ASSERT_TRUE(s.error.empty()) << s.error;
  RestoreResult r = restoreObject(s.bytes);
  ASSERT_TRUE(r.error.empty()) << r.error;
  auto back = std::dynamic_pointer_cast<Ser_Whole>(r.object);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->lFlag);
  EXPECT_EQ(back->nNumber, -12.375);
  EXPECT_EQ(back->dDate, w->dDate);
  ASSERT_EQ(back->aList->size(), 3u);
  EXPECT_EQ((*back->aList)[0].text(), std::string("a\0b", 3));
  EXPECT_TRUE((*back->aList)[1].isNil());
  EXPECT_EQ((*(*back->aList)[2].array())[1].number(), 2);
  EXPECT_EQ(back->xAny.text(), w->xAny.text());
  EXPECT_EQ(back->oA->cName, "first");
  // These compare pointers, not contents: a restore that made a copy for each reference would have
  // equal names but fail here.
  EXPECT_EQ(back->oA->oNext->oNext, back->oA);
  EXPECT_EQ(back->oB, back->oA->oNext);
  // Both parts are reachable by two routes, "second" through oA->oNext and through oB, yet each is
  // notified once.
  EXPECT_EQ(back->oA->nLoaded, 1);
  EXPECT_EQ(back->oB->nLoaded, 1);
  w->oA->oNext.reset();  // let the cycles go
  back->oA->oNext.reset();
}

TEST_F(ObjectSerial, DamagedOrForeignBytesGiveAClearErrorAndNoObject) {
  auto w = sample();
  const std::string good = serializeObject(*w).bytes;
  // The cycle may be cut only after the bytes are taken, or the stream would no longer contain it.
  w->oA->oNext.reset();
  std::string wrongVersion = good;
  // Byte 6 holds the format version, right after the six bytes that mark a stored object. A stream
  // of just these seven bytes is therefore reported as having no object.
  wrongVersion[6] = 9;
  std::string unknownClass = good;
  // The new name also has nine characters, so the rest of the stream keeps its place and only the
  // class lookup fails.
  unknownClass.replace(unknownClass.find("Ser_Whole"), 9, "Ser_Hole_");
  std::string badType = good;
  badType.replace(badType.find("lFlag"), 5, "dDate");  // a logical for the date member
  std::string badTag = good;
  // The value's type tag directly follows the member's name, which is seven characters long.
  badTag[badTag.find("nNumber") + 7] = 'Q';
  struct Case {
    std::string bytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"", "not a stored object"},
      {"hello world", "not a stored object"},
      {wrongVersion, "format version 9"},
      {good.substr(0, good.size() / 2), "cut short"},
      {good.substr(0, 7), "no object"},
      {good + "x", "bytes left"},
      {unknownClass, "unknown class Ser_Hole_"},
      {badType, "Ser_Whole:dDate takes a date"},
      {badTag, "unknown value tag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    RestoreResult r = restoreObject(c.bytes);
    EXPECT_FALSE(r.object);
    // Only part of the message is compared, so its remaining wording may change freely.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  // Every cut of a good stream fails cleanly.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(restoreObject(good.substr(0, n)).object) << n;
}

TEST_F(ObjectSerial, ACodeBlockCannotBeStored) {
  auto w = std::make_shared<Ser_Whole>();
  w->xAny = Value(CodeBlock::native([](CallArgs&) { return Value(1); }));
  SerialResult s = serializeObject(*w);
  // On failure there are no bytes at all, not the part written before the code block was met.
  EXPECT_TRUE(s.bytes.empty());
  EXPECT_NE(s.error.find("code block"), std::string::npos);
}

}  // namespace
