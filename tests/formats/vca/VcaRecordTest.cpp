/*
 * Pins down the header and side classes that the VCA reader and writer fill: their initial state,
 * their member lists, and how labels behave when reached directly or by name. A header creates and
 * owns both sides and two converters, and each side links back to its header. The tests go through
 * two routes to the same storage, the labels container and the platform's getMember and setMember,
 * and expect them to agree. Unset and empty are separate states throughout. Member order and
 * counts are fixed expectations, so adding or moving a declared member means changing this file as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaFunctions.h"
#include "formats/vca/VcaLabelTable.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/VQ_TracerConvert.h"

using namespace orv::formats::vca;
using orv::platform::ClassInfo;
using orv::platform::EvalError;
using orv::platform::Value;

namespace {

// Keeps the declared spelling and order, which the join checks compare exactly, unlike lookups by
// name.
std::vector<std::string> memberNames(const ClassInfo& info) {
  std::vector<std::string> names;
  for (const auto& m : info.members()) names.push_back(m.name);
  return names;
}

// Counts labels that hold a value; one set to an empty text counts as well, so 0 proves that all
// are unset.
std::size_t setLabels(const VcaLabelValues& v) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < v.size(); ++i) n += v.at(i).has_value();
  return n;
}

}  // namespace

TEST(VcaRecord, NewRecordHasEveryLabelUnset) {
  // The empty string here stands for calling create() without an argument, which gives "B". It is
  // not passed on, unlike the explicit create("") at the end of the test.
  for (const char* side : {"", "R"}) {
    auto h = *side ? VCA_Header::create(side) : VCA_Header::create();
    EXPECT_EQ(h->cSide, *side ? side : "B");
    EXPECT_EQ(h->getVersion(), "03.10");
    EXPECT_FALSE(h->lForm);
    EXPECT_EQ(h->cCRLF, "\r\n");
    EXPECT_EQ(h->cAddParam, "");
    EXPECT_EQ(setLabels(h->labels), 0u);
    // Both sides exist whatever the eyes, each linked back to this header.
    for (const auto& s : {h->oSideR, h->oSideL}) {
      // A missing side must stop the test here, because the following lines dereference it.
      ASSERT_TRUE(s);
      EXPECT_EQ(s->header(), h);
      EXPECT_EQ(setLabels(s->labels), 0u);
      EXPECT_FALSE(s->lCrib);
      EXPECT_FALSE(s->aDrillHole);
      ASSERT_TRUE(s->aSThk);
      EXPECT_TRUE(s->aSThk->empty());
    }
    EXPECT_NE(h->oSideR, h->oSideL);
    ASSERT_TRUE(h->oTracerConvert && h->oCribConvert);
    EXPECT_TRUE(h->oTracerConvert->aTrcR->empty() && h->oTracerConvert->aTrcL->empty());
  }
  // A given side text is kept without a check, the empty one too.
  EXPECT_EQ(VCA_Header::create("")->cSide, "");
}

TEST(VcaRecord, RecordsNeverShareSidesOrConverters) {
  auto a = VCA_Header::create();
  auto b = VCA_Header::create();
  EXPECT_NE(a->oSideR, b->oSideR);
  EXPECT_NE(a->oTracerConvert, b->oTracerConvert);
  EXPECT_NE(a->oTracerConvert, a->oCribConvert);

  // Copying every member by name copies values, never the owned parts.
  a->labels["JOB"] = "4711";
  a->cSide = "L";
  // Holding the pointers from before the copy lets the test tell whether b still has its own parts
  // afterwards.
  auto keepSide = b->oSideR;
  auto keepConvert = b->oCribConvert;
  // Copies from a to b.
  ASSERT_TRUE(orv::platform::ClassRegistry::copyMembers(*a, *b));
  EXPECT_EQ(b->labels["JOB"], "4711");
  EXPECT_EQ(b->cSide, "L");
  EXPECT_EQ(b->oSideR, keepSide);
  EXPECT_EQ(b->oCribConvert, keepConvert);
  // Had the copy replaced the side, this link would lead to a instead of b.
  EXPECT_EQ(b->oSideR->header(), b);

  // The version is read, never assigned, from outside.
  EXPECT_EQ(orv::platform::getMember(Value(a), "omav").value.text(), "03.10");
  // The name lookup finds OMAV in any case, but the assignment must report failure and leave the
  // version unchanged.
  EXPECT_FALSE(orv::platform::setMember(Value(a), "OMAV", "99.99").ok());
  EXPECT_EQ(a->getVersion(), "03.10");
}

// The joins between the declared groups, and the ends of each member list.
TEST(VcaRecord, MembersEnumerateInDefinitionOrder) {
  // Two names that must stand directly next to each other in the member list.
  struct Join {
    const char* before;
    const char* after;
  };
  const std::vector<std::string> header = memberNames(VCA_Header::staticClassInfo());
  // The count is asserted first because the next check takes the first ten names by iterator. It
  // also catches a member added inside a group, which the join checks alone would miss.
  ASSERT_EQ(header.size(), 409u);
  const std::vector<std::string> headStart = {"OMAV",  "oSideR",       "oSideL", "oTracerConvert",
                                              "lForm", "oCribConvert", "cCRLF",  "cAddParam",
                                              "cSide", "CANDO"};
  EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 10), headStart);
  EXPECT_EQ(header.back(), "VQ_VISIT_D");
  const Join headerJoins[] = {
      {"SURFMT", "TXTENC"},          {"TXTENC", "TIMEOUT"},      {"ZFMT", "ACCN"},
      {"WDFPATH", "DOPRINT"},        {"DOSDL", "VQ_ACCNX"},      {"VQ_EDGABLE", "VQ_PRTR01"},
      {"VQ_PRTR41", "VQ_PRTL01"},    {"VQ_PRTL41", "VQ_PRTB01"}, {"VQ_PRTB41", "VQ_SALESNAME"},
      {"VQ_DIGIT", "IDCLIENT"},      {"VQ_NVB", "CLSPEAK"},      {"CLMAIL", "DATE"},
      {"VQ_RIMTHK", "VQ_ACCNGROUP"}, {"VQ_MNS", "VQ_NOVAHSC"},
  };

  const std::vector<std::string> side = memberNames(VCA_Side::staticClassInfo());
  ASSERT_EQ(side.size(), 818u);
  EXPECT_EQ(side.front(), "ABBE");
  const std::vector<std::string> working = {"VQ_LDSECTION", "oVCA", "lCrib", "aDrillHole", "aSThk"};
  // These five follow all labels; the list size asserted above makes the step back from the end
  // valid.
  EXPECT_EQ(std::vector<std::string>(side.end() - 5, side.end()), working);
  const Join sideJoins[] = {
      {"AX", "BACK"},
      {"ZTILT", "SHLFFMT"},
      {"ZA", "XSTATUS"},
      {"XSTATUS", "CKADD"},
      {"DOFBLK", "BCNRPIN"},
      {"FCCGUP", "TEXT_11"},
      {"TEXT_19", "TEXT_21"},
      {"TEXT_26", "VQ_MATTYPE"},
      {"VQ_FRNTPROD", "VQ_THKA"},
      {"VQ_REQUEST_ADJSPH", "XWARNING"},
      {"XWARNING", "VQ_LSITEM"},
      {"VQ_SVTYPE", "VQ_DRILL1_X"},
      {"VQ_DRILL6_THICK", "VQ_ISFREEFORM"},
      {"VQ_ENGFLAG", "VQ_ENGTEXT1"},
      {"VQ_CLITEXT6", "VQ_PLRES1"},
  };

  // Takes the joins as auto because the two arrays differ in length. A name used in two pairs is
  // pinned on both sides: ZA, XSTATUS, CKADD must follow one another in exactly that order.
  auto checkJoins = [](const std::vector<std::string>& names, const auto& joins) {
    for (const Join& j : joins) {
      auto it = std::find(names.begin(), names.end(), j.before);
      ASSERT_NE(it, names.end()) << j.before;
      // A name at the very end has no successor, and reading one would go past the list.
      ASSERT_NE(it + 1, names.end()) << j.before;
      EXPECT_EQ(*(it + 1), j.after) << "after " << j.before;
    }
  };
  checkJoins(header, headerJoins);
  checkJoins(side, sideJoins);
}

TEST(VcaRecord, NamesMatchWithoutRegardToCaseAndComposedAtRunTime) {
  auto h = VCA_Header::create();
  // 41 numbers in three families make 123 names.
  for (int n = 1; n <= 41; ++n)
    for (const char* family : {"VQ_PRTR", "VQ_PRTL", "VQ_PRTB"}) {
      // Numbers below 10 get a leading zero: 7 gives "VQ_PRTR07", 41 gives "VQ_PRTR41".
      const std::string name = family + std::string(n < 10 ? "0" : "") + std::to_string(n);
      EXPECT_TRUE(h->labels.has(name)) << name;
    }
  h->labels[std::string("vq_prtr") + "07"] = "line seven";
  EXPECT_EQ(h->labels["VQ_PRTR07"], "line seven");
  // Only case is ignored; the zero belongs to the name, so the unpadded form is a different,
  // unknown one.
  EXPECT_FALSE(h->labels.has("VQ_PRTR7"));
  EXPECT_FALSE(h->labels.has("VQ_PRTR42"));

  auto& s = *h->oSideR;
  s.labels["vq_foto"] = "1";
  EXPECT_EQ(s.labels["VQ_Foto"], "1");
  // The lookup by name must reach the value just written through the labels container.
  EXPECT_EQ(orv::platform::getMember(Value(h->oSideR), "VQ_FOTO").value.text(), "1");
  s.labels["Vq_SeGmEnT"] = "FT28";
  EXPECT_EQ(s.labels["VQ_SEGMENT"], "FT28");
  s.labels["xstatus"] = "";
  EXPECT_EQ(s.labels["XSTATUS"], "");
}

TEST(VcaRecord, NonMembersAreReportedNotCrashed) {
  auto h = VCA_Header::create();
  // The two flags say which class must know the name; all false means neither does.
  struct Probe {
    const char* name;
    bool header;
    bool side;
  };
  // Labels as they appear in a record, such as "_FOTO", are not member names; the member is
  // VQ_FOTO. The last two rows show that isMember also answers for working members that are no
  // labels.
  const Probe probes[] = {
      {"TEXT_20", false, false},     {"DO", false, false},        {"ANS", false, false},
      {"LAPGAX", false, false},      {"_SALENAME", false, false}, {"_FOTO", false, false},
      {"VQ_SALESNAME", true, false}, {"SPH", false, true},        {"JOB", true, false},
      {"oVCA", false, true},         {"cSide", true, false},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(VCA_Header::isMember(p.name), p.header) << p.name;
    EXPECT_EQ(VCA_Side::isMember(p.name), p.side) << p.name;
  }
  // An unknown name throws instead of adding an entry, both on reading and on assigning.
  EXPECT_THROW((void)h->labels["TEXT_20"], EvalError);
  EXPECT_THROW(h->oSideL->labels["DO"] = "B", EvalError);
  // By name the same mistake comes back as a failed result whose error text contains the name,
  // without an exception.
  orv::platform::EvalResult r = orv::platform::getMember(Value(h->oSideL), "TEXT_20");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("TEXT_20"), std::string::npos) << r.error;
}

TEST(VcaRecord, UnsetDiffersFromEmptyByName) {
  auto h = VCA_Header::create();
  const Value side(h->oSideR);
  using orv::platform::getMember;
  using orv::platform::setMember;
  EXPECT_TRUE(getMember(side, "SPH").value.isNil());
  // An empty text is a value: the label turns from nil to text.
  ASSERT_TRUE(setMember(side, "SPH", "").ok());
  EXPECT_TRUE(getMember(side, "SPH").value.isText());
  EXPECT_EQ(h->oSideR->labels["SPH"], "");
  // Assigning a nil value is the way back to unset.
  ASSERT_TRUE(setMember(side, "SPH", Value()).ok());
  EXPECT_FALSE(h->oSideR->labels["SPH"].has_value());
  // Labels hold texts: numbers are written as label text by the fillers.
  EXPECT_FALSE(setMember(side, "SPH", 1.25).ok());
  // Byte strings stay as they are.
  const std::string bytes("a\0b\xff", 4);
  // The text holds a NUL and the byte 0xFF. Its length of 4 is given explicitly above, since a
  // plain C string would end after the first letter.
  h->labels["REM"] = bytes;
  EXPECT_EQ(getMember(Value(h), "REM").value.text(), bytes);
}

TEST(VcaRecord, NamesOfBothClassesStayInBoth) {
  auto h = VCA_Header::create();
  for (const char* name : {"TRCFMT", "STHKFMT", "LDCRYPT", "CLZTILT", "INSMOD", "SHLFFMT", "TOLSET",
                           "TOLXMITB", "TPSIZ", "TPTYP"}) {
    // Stops at a name missing from either class, because indexing the labels with it would throw.
    ASSERT_TRUE(h->labels.has(name) && h->oSideR->labels.has(name)) << name;
    h->labels[name] = "header";
    // Header and side store the name separately, so filling the header must leave the side unset.
    EXPECT_FALSE(h->oSideR->labels[name].has_value()) << name;
  }
}

TEST(VcaRecord, PrivateLabelsAndMembers) {
  struct Pair {
    const char* member;
    const char* label;
  };
  const Pair pairs[] = {{"VQ_MATTYPE", "_MATTYPE"}, {"VQ_Foto", "_FOTO"},     {"vq_segment", "_SEGMENT"},
                        {"XSTATUS", "XSTATUS"},     {"VQ_PRTR07", "_PRTR07"}, {"TEXT_11", "TEXT_11"}};
  // A leading VQ_ becomes "_" and the result is upper case, so "VQ_Foto" gives "_FOTO". Names
  // without that prefix stay as they are, even with an underscore inside, like TEXT_11.
  for (const Pair& p : pairs) EXPECT_EQ(vcaLabelOfMember(p.member), p.label) << p.member;
  // The opposite direction: the member name derived from a record label must exist in the side's
  // table.
  const VcaLabelTable& side = sideLabelTable();
  for (const char* label : {"_FOTO", "_SEGMENT", "_MATTYPE", "SPH"})
    EXPECT_TRUE(side.contains(vcaMemberOfLabel(label))) << label;
  EXPECT_EQ(vcaMemberOfLabel("_EID"), "VQ_EID");
  EXPECT_EQ(vcaMemberOfLabel("JOB"), "JOB");
}

TEST(VcaRecord, ClassesAnswerByName) {
  // A local registry keeps this registration out of the process-wide one.
  orv::platform::FunctionRegistry registry;
  registerVcaFunctions(registry);
  // The class is found although the name is given in lower case.
  const orv::platform::ObjectPtr made = orv::platform::classes().create("vca_header");
  ASSERT_TRUE(made);
  const Value h(made);
  EXPECT_EQ(orv::platform::callMethod(h, "getVersion").value.text(), "03.10");
  EXPECT_EQ(orv::platform::getMember(h, "cSide").value.text(), "B");
  // Calling init on a finished object replaces its side text, here "B" by "L".
  ASSERT_TRUE(orv::platform::callMethod(h, "init", {"L"}).ok());
  EXPECT_EQ(orv::platform::getMember(h, "cSide").value.text(), "L");
  const Value side = orv::platform::getMember(h, "oSideL").value;
  ASSERT_TRUE(side.isObject());
  // Compares object identity: the side leads back to the very header that was created, not to an
  // equal one.
  EXPECT_EQ(orv::platform::getMember(side, "oVCA").value.object(), made);
  // A side is made only by its header.
  EXPECT_FALSE(orv::platform::classes().find("VCA_Side")->canCreate());
}
