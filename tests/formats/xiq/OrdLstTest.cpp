// The ordLst XML import without the catalogue: header, end customer, fitting
// data, attribute values with blanks and quotes, and the shape file (found
// by bare name in the shape folder, size capped, hexadecimal TBLNAT).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/xiq/XiqOrder.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/Text.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "util/SettingsFixture.h"

namespace orv::formats::xiq {
namespace {

using order::Order_Header;
using platform::Date;
using platform::Value;

// Gives an order in the state clear() leaves it in, which the tests also use as the baseline for
// fields that a read must not touch.
std::shared_ptr<Order_Header> cleared() {
  auto order = Order_Header::create();
  order->clear();
  return order;
}

// The peer: libxml2 finds every test document well-formed.
std::string ordLst(const std::string& ordAttributes, const std::string& children = "") {
  // Attributes and children go in verbatim, so a caller has to write quotes and other special
  // characters as XML entities itself.
  const std::string text = "<ordLst><ord " + ordAttributes + ">" + children + "</ord></ordLst>";
  orv::test::TempDir dir;
  dir.write("doc.xml", text);
  const orv::test::ToolOutput out =
      orv::test::runTool("/usr/bin/xmllint", {"--noout", (dir / "doc.xml").string()});
  EXPECT_TRUE(out.ok()) << "xmllint refused " << text << ": " << out.err;
  return text;
}

class OrdLst : public orv::test::SettingsFixture {};

TEST_F(OrdLst, HeaderAttributesByName) {
  // An empty ordNumbH or custNumb means that the field keeps what clear() left there, while an
  // empty reference, remark or date is expected literally. Numbers are padded on the left: 4711
  // gets 16 blanks to reach 20 characters, and customer 12 gets 8 to reach 10.
  struct Case {
    std::string attributes;
    std::string ordNumbH, custNumb, reference, remark;
    Date reqDelv;
  } cases[] = {
      {R"(EID="4711" CUSKEY="12" REF1="Ref one" REM1="a &quot;b&quot;" CUSTERM="2024-05-17")",
       std::string(16, ' ') + "4711", "        12", "Ref one", "a b", Date::fromYmd(2024, 5, 17)},
      // Names in any case, the last one wins; ECUSKEY writes the same field.
      {R"(eid="1" EId="2 3" ecuskey="7" CusKey="8" custerm="2024/05/17")", std::string(17, ' ') + "2 3",
       "         8", "", "", Date::fromYmd(2024, 5, 17)},
      // A value with a blank cannot set another field.
      {R"(REF1="x REM1=y" CUSTERM="2024-02-30")", "", "", "x REM1=y", "", Date()},
      {R"(CUSTERM="17.05.2024")", "", "", "", "", Date()},
      // Quotes inside the value do not hide the date.
      {R"(CUSTERM='"2024-05-17"')", "", "", "", "", Date::fromYmd(2024, 5, 17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    auto o = cleared();
    const std::string before = o->cOrdNumbH, customer = o->cCustNumb;
    // None of these documents has a lens item, so the answer would be a refusal and is not
    // checked. The header fields are filled all the same.
    readOrdLst(*o, ordLst(c.attributes));
    EXPECT_EQ(o->cOrdNumbH, c.ordNumbH.empty() ? before : c.ordNumbH);
    EXPECT_EQ(o->cCustNumb, c.custNumb.empty() ? customer : c.custNumb);
    EXPECT_EQ(o->cReference, c.reference);
    // The quotes inside the value are dropped, so a "b" arrives as a b.
    EXPECT_EQ(o->cRemark, c.remark);
    // Year-first dates are taken with dashes or slashes. A day that does not exist, such as 30
    // February, and a day-first date both leave the date empty.
    EXPECT_EQ(o->dReqDelv, c.reqDelv);
    EXPECT_EQ(o->cConsumerRes, " ");
    EXPECT_EQ(o->cRecType, "N");
    // Without a lens item the order stands at side N.
    EXPECT_EQ(o->cSide, "N");
  }
}

TEST_F(OrdLst, OrderNumberCopiedForWubAndStatusNew) {
  // WUB copies the number whatever STATUSNEW says; KVB does so only when STATUSNEW is YES.
  for (const auto& [type, statusNew, copied] :
       {std::tuple{"WUB", "", true}, std::tuple{"KVB", "YES", true}, std::tuple{"KVB", "", false}}) {
    lens().SetString("CONFIGURATION", "TYPE", type);
    lens().SetString("CONFIGURATION", "STATUSNEW", statusNew);
    auto o = cleared();
    // The marker shows whether the field was written: it must survive when no copy is due.
    o->cOrdNumbX = "old";
    readOrdLst(*o, ordLst(R"(EID="99")"));
    EXPECT_EQ(o->cOrdNumbX, copied ? o->cOrdNumbH : "old") << type << statusNew;
  }
}

TEST_F(OrdLst, EndCustomerAndFittingData) {
  // BIRTH is written day first, so the format has to be set before the read for 03.04.1980 to
  // become 3 April.
  platform::setDateFormat("dd.mm.yyyy");
  auto o = cleared();
  readOrdLst(*o, ordLst("EID=\"1\"", R"(<pat NAME="Anna Maria" name2="B" BIRTH="03.04.1980" STREET="Main St 1"
      POSTC="123" CITY="Town" LANG="de" TEL="0 1" SEX="F" MAIL="a@b"/>
      <glasing DISTBLE="18.5" PANTOANG="8" FRBOWANG="5" NOBJDIST="400" PROGLEN="14"/>)"));
  EXPECT_EQ(o->cConsumerName, "Anna Maria");
  EXPECT_EQ(o->cConsumerForeName, "B");
  EXPECT_EQ(o->dConsumerBirthday, Date::fromYmd(1980, 4, 3));
  EXPECT_EQ(o->cConsumerStreet, "Main St 1");
  EXPECT_EQ(o->cConsumerZIPCode, "123");
  EXPECT_EQ(o->cConsumerCity, "Town");
  EXPECT_EQ(o->cConsumerLang, "de");
  EXPECT_EQ(o->cConsumerPhone, "0 1");
  EXPECT_EQ(o->cConsumerTitle, "F");
  EXPECT_EQ(o->cConsumerMail, "a@b");
  // The bridge belongs to the form, while the other fitting values go to the individual data.
  EXPECT_DOUBLE_EQ(o->oForm->nDbl, 18.5);
  EXPECT_EQ(o->oIndividual->cType, "ZUW");
  // A glasing element directly below ord has no side of its own, so both sides must receive its
  // values.
  for (const auto& s : {o->oIndividual->oSideR, o->oIndividual->oSideL}) {
    EXPECT_DOUBLE_EQ(s->nPanto, 8);
    EXPECT_TRUE(s->lPanto);
    EXPECT_DOUBLE_EQ(s->nFaceForm, 5);
    EXPECT_TRUE(s->lFaceForm);
    // The object distance is stored as a tenth of the attribute: 400 becomes 40.
    EXPECT_DOUBLE_EQ(s->nObjectDist, 40);
    EXPECT_DOUBLE_EQ(s->nProgLen, 14);
  }
  // The bridge alone sets no individual type.
  auto b = cleared();
  readOrdLst(*b, ordLst("", R"(<glasing DISTBLE="17"/>)"));
  // Compared with a fresh order rather than a fixed text, so the test holds whatever type clear()
  // sets.
  EXPECT_EQ(b->oIndividual->cType, cleared()->oIndividual->cType);
}

// Only the attributes that hold a value of the order are read as numbers:
// the diameters "a/b", a flag, a code or a text of another attribute refuse
// nothing, while a value with a stray byte still does.
TEST_F(OrdLst, OnlyValuesAreReadAsNumbers) {
  // The element is left open so that each row can add its children and close it. A lens item is
  // needed in every row, since a document without one is refused for that reason and could never
  // give an empty answer.
  const std::string lens = R"(<ordp TYPE="10" EKEY="PRG1" SIDE="0">)";
  const struct {
    const char* what;
    std::string children;
    const char* refusal;  // its start; empty: read
  } rows[] = {
      {"diameters, a code and a flag",
       lens +
           R"(<PRELE DIA="70/65" SPH="-2.25" PSM1BA="90" COL="BRN"/><GLASING PDIST="31.5" THCKOPTZ="J" FRAME="full"/></ordp>)",
       ""},
      {"a text beside the fitting values", R"(<glasing DISTBLE="17" FRAMETYPE="metal"/>)" + lens + "</ordp>",
       ""},
      {"a sphere with a blank inside", lens + R"(<PRELE SPH="-2 25"/></ordp>)", "\"-2 25\" is no number"},
      {"a diameter with a letter", lens + R"(<PRELE DIA="7O/65"/></ordp>)", "\"7O\" is no number"},
      {"an axis with a letter", lens + R"(<PRELE AXIS="9O"/></ordp>)", "\"9O\" is no number"},
      {"a bridge with a letter", R"(<glasing DISTBLE="1B"/>)" + lens + "</ordp>", "\"1B\" is no number"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    auto o = cleared();
    const std::string refusal = readOrdLst(*o, ordLst("EID=\"1\"", r.children));
    // A row that must be read demands an exactly empty answer. The others look for the quoted
    // value within the answer; for "7O/65" that is only the part before the slash, with a letter O
    // in place of the zero.
    if (*r.refusal == '\0') {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(r.refusal), std::string::npos) << refusal;
    }
  }
  // The first row is read again to check the stored values. SIDE 0 fills both sides, so the checks
  // can switch between right and left.
  auto o = cleared();
  readOrdLst(*o, ordLst("EID=\"1\"", rows[0].children));
  EXPECT_EQ(o->oSideR->nDM1, 70);
  EXPECT_EQ(o->oSideL->nDM2, 65);
  EXPECT_EQ(o->oSideR->nSphere, -2.25);
  EXPECT_EQ(o->oSideR->cBase1, "90");
  EXPECT_EQ(o->oSideL->nPD, 31.5);
}

// Puts one valid shape file into a SHAPES folder under the program directory. The tests name files
// relative to that folder, which is passed to the reader with a backslash.
class OrdLstShape : public OrdLst {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(prog() / "SHAPES");
    std::ofstream(prog() / "SHAPES" / "f1.hex") << kCircle;
  }
  std::shared_ptr<Order_Header> read(const std::string& name) {
    auto o = cleared();
    readOrdLst(*o, ordLst("", "<file NAME=\"" + name + "\"/>"), "", "SHAPES\\");
    return o;
  }
  // TBLNAT: 128 radii of 25 mm.
  const std::string kCircle = platform::replicate("2500", 128);
};

TEST_F(OrdLstShape, ShapeFileByBareName) {
  auto o = read("f1.hex");
  const auto& f = *o->oForm;
  EXPECT_TRUE(f.lForm);
  EXPECT_EQ(f.cTracerTyp, "TBLNAT");
  EXPECT_EQ(f.cTracerHex, kCircle);
  // A radius of 25 mm gives a box 50 wide and 50 high, and a circumference of 2 x pi x 25 =
  // 157.08. The wider tolerance there leaves room for measuring along 128 straight pieces, which
  // comes to about 157.06.
  EXPECT_NEAR((*f.oSideR->aBox)[0].number(), 50, 0.01);
  EXPECT_NEAR((*f.oSideL->aBox)[1].number(), 50, 0.01);
  EXPECT_NEAR(f.oSideR->nCirc, 157.08, 0.1);
  EXPECT_TRUE(f.oSideR->aDrillhole->empty());
  // The shape follow-up.
  EXPECT_EQ(f.oSideR->cBevP, "7");
  EXPECT_EQ(f.cETyp, "1");
  EXPECT_EQ(f.cFTyp, "2");
}

TEST_F(OrdLstShape, NamesOutsideTheFolderMissingAndHugeFilesAreRefused) {
  // Valid shape files really exist at the forbidden places, so a refusal must come from the name
  // and not from a file that cannot be found.
  std::filesystem::create_directories(prog() / "SHAPES" / "sub");
  std::ofstream(prog() / "SHAPES" / "sub" / "f2.hex") << kCircle;
  std::ofstream(prog() / "outside.hex") << kCircle;
  {
    // The inner block closes the stream, so the data is on disk before the file is resized below.
    std::ofstream big(prog() / "SHAPES" / "big.hex");
    big << kCircle;
  }
  // One byte above the limit is the smallest size to be refused. The file still begins with a
  // valid shape, so only its size can be the reason.
  std::filesystem::resize_file(prog() / "SHAPES" / "big.hex", kShapeFileLimit + 1);
  std::ofstream(prog() / "SHAPES" / "empty.hex");
  // The names cover a parent folder and a subfolder with either slash, a drive prefix, a bare
  // parent reference and an empty name. C:f1.hex would hit the existing file if the prefix were
  // simply cut off.
  for (const char* name : {"..\\outside.hex", "../outside.hex", "sub\\f2.hex", "sub/f2.hex", "C:f1.hex", "..",
                           "missing.hex", "big.hex", "empty.hex", ""}) {
    SCOPED_TRACE(name);
    auto o = read(name);
    EXPECT_FALSE(o->oForm->lForm);
    EXPECT_EQ(o->oForm->cTracerHex, "");
  }
}

// Each attribute is read by its key's rule: the diameter pair as two
// numbers, bases and axis as texts, a key the reader does not use passed
// over whatever it holds; only a number key that holds no number refuses.
TEST_F(OrdLst, ItemAttributesByTheirKeysRule) {
  // The ord text becomes a child of ord placed before the lens item, while prele and glasing are
  // attributes inside that item.
  const struct {
    const char* what;
    std::string ord, prele, glasing;
    // The answer must equal this text as a whole. For a diameter pair it quotes just the faulty
    // part, so "70/6x" gives "6x".
    const char* reason;  // empty: read
    // These are checked only in rows that are read. A single diameter leaves the second at 0.
    double dm1 = 0, dm2 = 0;
  } rows[] = {
      {"a diameter pair", "", R"(DIA="70/65")", "", "", 70, 65},
      {"one diameter", "", R"(DIA="70")", "", "", 70, 0},
      {"text attributes the reader does not use", R"(<glasing FRAMEMAT="metal" DISTBLE="18"/>)",
       R"(DIA="70/65" COLOR="grey" PSM1BA="IN")", R"(FRAMETYPE="full rim" PDIST="31")", "", 70, 65},
      {"a diameter pair with a part that is no number", "", R"(DIA="70/6x")", "", "\"6x\" is no number"},
      {"a sphere that is no number", "", R"(DIA="70" SPH="-1,25")", "", "\"-1,25\" is no number"},
      {"a pupil distance that is no number", "", R"(DIA="70")", R"(PDIST="31mm")", "\"31mm\" is no number"},
      {"a bridge that is no number", R"(<glasing DISTBLE="wide"/>)", "", "", "\"wide\" is no number"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    auto o = cleared();
    // SIDE 1 fills the right side alone, which is why the checks below look only there.
    const std::string item = "<ordp TYPE=\"10\" EKEY=\"PRG1\" SIDE=\"1\"><PRELE " + r.prele + "/><GLASING " +
                             r.glasing + "/></ordp>";
    EXPECT_EQ(readOrdLst(*o, ordLst("EID=\"1\"", r.ord + item)), r.reason);
    if (!*r.reason) {
      EXPECT_DOUBLE_EQ(o->oSideR->nDM1, r.dm1);
      EXPECT_DOUBLE_EQ(o->oSideR->nDM2, r.dm2);
    }
  }
  auto o = cleared();
  readOrdLst(*o, ordLst("EID=\"1\"",
                        R"(<ordp TYPE="10" EKEY="PRG1" SIDE="1"><PRELE PSM1BA="IN" AXIS="5"/></ordp>)"));
  // A base may be a direction instead of an angle, so IN has to arrive unchanged.
  EXPECT_EQ(o->oSideR->cBase1, "IN");
  EXPECT_EQ(o->oSideR->cAxis, "5");
}

TEST_F(OrdLst, BadDocumentsAndMethodByName) {
  // The reader is called by name below, which works only once its methods are registered.
  registerXiqMethods();
  // The texts are written out here instead of going through ordLst(), whose xmllint check would
  // fail on the broken ones. A document that declares an entity counts as not well-formed for this
  // reader, although XML allows it.
  const struct {
    std::string text;
    const char* reason;
  } rows[] = {
      {"<ordLst><ord EID=\"1\">", "the document is not well-formed XML"},
      {"<!DOCTYPE ordLst [<!ENTITY e 'x'>]><ordLst><ord EID=\"&e;\"/></ordLst>",
       "the document is not well-formed XML"},
      {"<ordLst/>", "the document has no ordLst/ord element"},
      {"", "the document is not well-formed XML"},
      {"<ordLst><ord EID=\"1\"/></ordLst>", "no item names a lens"},
  };
  for (const auto& [text, reason] : rows) {
    auto o = cleared();
    const std::string before = o->cOrdNumbH;
    // The value shares the order with o, so what the called method changes is visible in the
    // checks on o.
    const Value order(std::static_pointer_cast<platform::Object>(o));
    platform::EvalResult r = platform::callMethod(order, "read_XML_XUH", {Value(text)});
    // A bad document is no evaluation error: the call succeeds and hands the reason back as its
    // result.
    ASSERT_TRUE(r.ok()) << r.error;
    // Only the last row contains this text. Its document is sound, so the order number is written
    // before the missing lens is noticed; all the others must leave the number alone.
    if (text.find("EID=\"1\"/") == std::string::npos) {
      EXPECT_EQ(o->cOrdNumbH, before) << text;
    }
    EXPECT_EQ(o->cSide, "N");
    // A result that is not text becomes an empty string, which contains no reason and so fails the
    // next check.
    const std::string answer = r.value.isText() ? r.value.text() : std::string();
    // Position 0 means that the answer must start with the reason; more text may follow.
    EXPECT_EQ(answer.find(reason), 0u) << text << ": " << answer;
  }
}

}  // namespace
}  // namespace orv::formats::xiq
