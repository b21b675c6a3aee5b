// What the fields of a received order may hold, through the real import:
// a number field is a number only when the whole field is one, the texts a
// remark may hold its copies may hold too, the memo texts are held to the
// same byte rule as every other text, CDATA is text as written, and a pin
// bevel not given goes out as none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "formats/edifact/EdiSegments.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/ImportRun.h"
#include "formats/fral/FralOrder.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/PublicCheckers.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

using platform::Value;

// The text with field n (the tag is field 1) of the first group tag behind
// `after` replaced by value.
std::string withField(const std::string& text, const std::string& tag, std::size_t n,
                      const std::string& value, const std::string& after = {}) {
  const std::size_t at = text.find(tag + "*", text.find(after));
  if (at == std::string::npos) {
    ADD_FAILURE() << "no group " << tag;
    return text;
  }
  const std::size_t end = text.find_first_of("<'", at);
  std::size_t from = at;
  for (std::size_t i = 1; i < n; ++i) {
    from = text.find('*', from);
    if (from == std::string::npos || from > end) {
      ADD_FAILURE() << "group " << tag << " has no field " << n;
      return text;
    }
    ++from;
  }
  const std::size_t to = text.find_first_of("*<'", from);
  return text.substr(0, from) + value + text.substr(to);
}

class ImportFields : public ImportFixture {
 protected:
  // The file imported alone: refused with reason, nothing stored.
  void expectRefused(const std::string& text, const std::string& layout, const std::string& reason) {
    lists = ImportLists();
    tables::removeFile("IMPORT\\IMPORTanna.LOG");
    dir_.write("in.dat", text);
    const long rows = orderRows();
    const ImportFileResult result = import("in.dat", layout);
    EXPECT_EQ(result.stored, 0);
    EXPECT_EQ(result.refused, 1);
    EXPECT_TRUE(result.keepFile);
    EXPECT_EQ(orderRows(), rows);
    const std::string log = logText();
    EXPECT_NE(log.find("File in.dat, " + reason), std::string::npos) << log;
    // The refusal names the bytes without them: the lines keep their fields.
    ASSERT_FALSE(lists.aLog.empty());
    for (const Value& line : lists.aLog) {
      EXPECT_EQ(std::count(line.text().begin(), line.text().end(), '\t'), 3) << line.text();
      for (char c : line.text())
        EXPECT_TRUE(c == '\t' || static_cast<unsigned char>(c) >= 0x20) << line.text();
    }
  }
};

// Each number field of the EDIFACT groups, with a byte the number stops at:
// read up to that byte, the field would be stored as another value (-1.00
// as -0.01, a diameter 6 5 as 6, a cylinder -0.50 as 0) and a lens of a side
// letter with a byte behind it would drop out of the order.
TEST_F(ImportFields, AnEdifactNumberFieldThatIsNotWhollyANumberRefusesItsOrder) {
  const std::string edi = ediFile({cleanOrder("E1")}, "good.edi");
  // Groups a bare order does not send, as other programs write them.
  const std::string groups =
      replaced(edi, "<:DEZ*",
               "<:RED*N*315*10*INN*5*OBN*180*0000*380*505*220<:ILT*315*  0*135*G*  85*  55***7"
               "<:FAS*S 30 P    *M    0403B*X*16025*284*fr<:DEZ*");
  const std::string nul(1, '\0');
  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } rows[] = {
      {"sphere with a NUL", withField(edi, "GLA", 5, "-1" + nul + "00"),
       "the right lens's GLA group, field 5: \"-1<byte 0>00\" is no number"},
      {"sphere with a letter", withField(edi, "GLA", 5, "-1A00"),
       "the right lens's GLA group, field 5: \"-1A00\" is no number"},
      {"diameter with a NUL", withField(edi, "GLA", 4, "6" + nul + "5"),
       "the right lens's GLA group, field 4: \"6<byte 0>\" is no number"},
      {"diameters and more", withField(edi, "GLA", 4, "65701"),
       "the right lens's GLA group, field 4: \"65701\" is more than two diameters"},
      {"cylinder with a NUL", withField(edi, "GLA", 6, "-" + nul + "50"),
       "the right lens's GLA group, field 6: \"-<byte 0>50\" is no number"},
      {"axis with a blank inside", withField(edi, "GLA", 7, "9 0"),
       "the right lens's GLA group, field 7: \"9 0\" is no number"},
      {"left addition with a tab", withField(edi, "GLA", 8, "2\t00", "LIN+2"),
       "the left lens's GLA group, field 8: \"2<byte 9>00\" is no number"},
      {"right side letter with a NUL", withField(edi, "GLA", 3, "R" + nul),
       "lens item 1, GLA field 3: the side \"R<byte 0>\" is none of R, L and B"},
      {"left side letter with an escape", withField(edi, "GLA", 3, "L\x1b", "LIN+2"),
       "lens item 2, GLA field 3: the side \"L<byte 27>\" is none of R, L and B"},
      {"unknown side letter", withField(edi, "GLA", 3, "X", "LIN+2"),
       "lens item 2, GLA field 3: the side \"X\" is none of R, L and B"},
      {"prism with a letter", withField(edi, "DEZ", 2, "1x"),
       "the right lens's DEZ group, field 2: \"1x\" is no number"},
      {"base curve with a blank inside", withField(edi, "DEZ", 11, "4 50"),
       "the right lens's DEZ group, field 11: \"4 50\" is no number"},
      {"thickness with a DEL", withField(edi, "DIV", 4, "12\x7f"),
       "the right lens's DIV group, field 4: \"12<byte 127>\" is no number"},
      {"third diameter with a letter", withField(edi, "DIV", 3, "E65/7xAGLX"),
       "the right lens's DIV group, field 3 characters 5-6: \"7x\" is no number"},
      {"shape PD with a control byte",
       withField(groups, "RED", 3,
                 "31\x01"
                 "5"),
       "the right lens's RED group, field 3: \"31<byte 1>5\" is no number"},
      {"box width with a blank inside", withField(groups, "RED", 11, "50 5"),
       "the right lens's RED group, field 11: \"50 5\" is no number"},
      {"individual PD with a tab", withField(groups, "ILT", 2, "3\t15"),
       "the right lens's ILT group, field 2: \"3<byte 9>15\" is no number"},
      {"individual type with a letter", withField(groups, "ILT", 10, "7x"),
       "the right lens's ILT group, field 10 characters 1-3: \"7x\" is no number"},
      {"circumference with a control byte",
       withField(groups, "FAS", 5,
                 "160\x01"
                 "25"),
       "the right lens's FAS group, field 5: \"160<byte 1>25\" is no number"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    expectRefused(r.text, "EDIFACT", "order 1 refused: " + r.reason);
  }
  // Blanks around a number are no part of it; the groups above read when
  // their numbers are whole.
  dir_.write("padded.edi", withField(groups, "GLA", 5, " -100 "));
  const ImportFileResult padded = import("padded.edi", "EDIFACT");
  ASSERT_EQ(padded.stored, 1) << logText();
  const auto o = stored(lists.cLastOrder);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->oSideR->nSphere, -1);
  EXPECT_EQ(o->oSideR->nCylinder, 0);
  EXPECT_EQ(o->oSideR->nDM1, 65);
}

// What the project's writer writes of an order's customer comes back as the
// same customer of the store, letters, hyphens and leading zeros with it:
// the store's number type says whether "000815" is customer 815. Of an id
// that names neither a customer of the store nor the workstation, the
// order's line says that the workstation's number stands in its place.
TEST_F(ImportFields, OurOwnEdifactCustomerComesBackAsTheSameCustomer) {
  // The customer table of the program's first start.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *pubValues->oLensIni));
  for (const char* number : {"      4712", "    K-4711", "    000816"}) {
    data::DBF_Table& t = *tables::dbfTable("CUSTOMER");
    auto r = t.Record();
    r->set("CUSTNUMB", data::RecordValue(number));
    r->set("CUSTTYPE", data::RecordValue("A"));
    ASSERT_TRUE(t.insert(r));
  }
  tables::CLOSE_DBF_TABLE("CUSTOMER");
  auto written = [&](const std::string& customer) {
    auto o = cleanOrder("E1");
    o->cCustNumb = platform::padL(customer, 10);
    return ediFile({o}, "own.edi");
  };
  const struct {
    const char* what;
    const char* numberType;
    std::string text;
    const char* stored;  // the order's customer number, or the id its line names
    bool named = false;
  } rows[] = {
      {"the workstation's own number", "NUM", written("815"), "       815"},
      {"the workstation's with leading zeros", "NUM", written("000815"), "       815"},
      {"a customer of the store", "NUM", written("4712"), "      4712"},
      {"a number of no customer", "NUM", written("4711"), "4711", true},
      {"letters in a store of numbers", "NUM", written("K-4711"), "K-4711", true},
      {"letters and a hyphen", "CHAR", written("K-4711"), "    K-4711"},
      {"leading zeros kept", "CHAR", written("000816"), "    000816"},
      {"leading zeros are another customer", "CHAR", written("816"), "816", true},
      {"a hyphen of no customer", "CHAR", written("4711-01"), "4711-01", true},
      {"another program's id longer than the order keeps", "NUM",
       replaced(written("815"), "NAD+BY+815::91", "NAD+BY+12345678901::91"), "12345678901", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    setting("CONFIGURATION", "CUSTOMERNUMTYPE", r.numberType);
    std::filesystem::remove(dir_.path() / "IMPORT" / "IMPORTanna.LOG");
    dir_.write("in.edi", r.text);
    const ImportFileResult result = import("in.edi", "EDIFACT");
    EXPECT_EQ(result.stored, 1) << logText();
    const auto o = stored(lists.cLastOrder);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cCustNumb, r.named ? "       815" : r.stored);
    const std::string named = "the customer \"" + std::string(r.stored) +
                              "\" of its NAD segment is no customer of this installation: the workstation's "
                              "number 815 stands in its place";
    EXPECT_EQ(logText().find(named) != std::string::npos, r.named) << logText();
    EXPECT_EQ(window.lines.back().ends_with(named), r.named) << window.lines.back();
  }
}

// The text of an INI-like file with the value of key replaced.
std::string withKey(const std::string& text, const std::string& key, const std::string& value) {
  const std::size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no key " << key;
    return text;
  }
  const std::size_t from = at + key.size() + 2;
  return text.substr(0, from) + value + text.substr(text.find_first_of("\r\n", from));
}

// A number of 309 digits, beyond what a double holds.
const std::string kHuge(309, '9');

// A FRAL number refuses its order as an EDIFACT one does, naming its key;
// axis and base, kept as texts, are numbers too.
TEST_F(ImportFields, AFralNumberThatIsNotWhollyANumberNamesItsKey) {
  ASSERT_TRUE(formats::fral::writeFralOrder(*cleanOrder("F1"), "good.fral"));
  const std::string fral = *tables::readWholeFile("good.fral");
  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } rows[] = {
      {"sphere with a blank inside", withKey(fral, "RSphere", "-1 00"),
       "the key RSphere: \"-1 00\" is no number"},
      {"left cylinder with a tab", withKey(fral, "LCylinder", "-0\t50"),
       "the key LCylinder: \"-0<byte 9>50\" is no number"},
      {"axis with a letter", withKey(fral, "RAxis", "9O"), "the key RAxis: \"9O\" is no number"},
      {"diameter with a control byte",
       withKey(fral, "RGlassDiameterText",
               "6\x01"
               "5"),
       "the key RGlassDiameterText: \"6<byte 1>\" is no number"},
      {"sphere beyond a double's range", withKey(fral, "RSphere", kHuge),
       "the key RSphere: \"" + kHuge + "\" is out of range"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    expectRefused(r.text, "FRAL", "order 1 refused: " + r.reason);
  }
  ASSERT_EQ(import("good.fral", "FRAL").stored, 1) << logText();
}

// The b2bOptic number elements refuse such a number too, naming the element.
TEST_F(ImportFields, AB2bOpticNumberThatIsNotWhollyANumberNamesItsElement) {
  const std::string doc = b2bDocument(*cleanOrder("X1"));
  const auto element = [&](const std::string& name, const std::string& value) {
    const std::size_t from = doc.find("<" + name + ">") + name.size() + 2;
    return doc.substr(0, from) + value + doc.substr(doc.find("</" + name + ">", from));
  };
  expectRefused(element("sphere", "-1 00"), "XMLB2B",
                "order 1 refused: the element sphere: \"-1 00\" is no number");
  expectRefused(element("sphere", "-1\t00"), "XML",
                "order 1 refused: the element sphere: \"-1<byte 9>00\" is no number");
  expectRefused(element("sphere", "-" + kHuge), "XMLB2B",
                "order 1 refused: the element sphere: \"-" + kHuge + "\" is out of range");
}

// The folder import keeps such a file where it is and names the field in
// its log.
TEST_F(ImportFields, TheRunKeepsAnEdifactFileWithAStrayByteInANumber) {
  dir_.write("INTERFACE.INI",
             "[EDI]\r\nIMPORTPATH=IN\\\r\nIMPORTFILE=*.edi\r\nIMPORTTYPE=EDIFACT\r\nARCHPATH=ARCH\\\r\n");
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  std::filesystem::create_directories(dir_ / "IN");
  std::filesystem::create_directories(dir_ / "ARCH");
  const std::string edi = ediFile({cleanOrder("E1")}, "good.edi");
  dir_.write("IN/a.edi", withField(edi, "GLA", 5,
                                   std::string("-1\0"
                                               "00",
                                               5)));
  formats::exchange::ImportRunCall call;
  call.interface = "edi";
  Value last;
  const formats::exchange::ImportRunResult result = formats::exchange::runOrderImport(call, last);
  EXPECT_EQ(result.imported, 0);
  EXPECT_EQ(count("ORDHEAD"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "IN/a.edi"));
  const std::string log = logText();
  EXPECT_NE(
      log.find("File IN\\a.edi, order 1 refused: the right lens's GLA group, field 5: \"-1<byte 0>00\" is "
               "no number\r\n"),
      std::string::npos)
      << log;
  EXPECT_NE(log.find("File IN\\a.edi is kept in the import folder"), std::string::npos) << log;
}

// A remark of another program's EDIFACT file may hold a line end; the
// side's remark groups, which hold it too, keep it as the remark does.
TEST_F(ImportFields, AForeignEdifactRemarkOfTwoLinesIsStored) {
  auto o = cleanOrder("E1");
  o->cRemark = "REMARK";
  const std::string edi = ediFile({o}, "good.edi");
  dir_.write("ctrl-lf.edi", platform::strTran(edi, "KOM*REMARK", "KOM*one\ntwo"));
  const ImportFileResult r = import("ctrl-lf.edi", "EDIFACT");
  ASSERT_EQ(r.stored, 1) << logText();
  const auto s = stored(lists.cLastOrder);
  ASSERT_TRUE(s);
  EXPECT_EQ(platform::trimRight(s->cRemark), "one\ntwo");
  // The other texts of the file are held to the rule still.
  expectRefused(platform::strTran(edi, "*SV15*", "*SV\n15*"), "EDIFACT",
                "order 1 refused: the field oSideR:aCode[1][1] holds a line feed (byte 10)");
}

// The ship-to party goes into the order's address memo, which the order is
// stored with: its texts are held to the rule as the order's fields are.
TEST_F(ImportFields, MemoTextsAreHeldToTheByteRule) {
  const std::string doc = b2bDocument(*cleanOrder("X1"));
  const auto shipTo = [&](const std::string& name) {
    return replaced(doc, "<item>",
                    "<item><parties role=\"SHIPTO\"><id>77</id><name>" + name + "</name></parties>");
  };
  expectRefused(shipTo("Shop\tTwo"), "XMLB2B",
                "order 1 refused: the field oMemoAdress:SHIPTO_NAME holds a tab (byte 9)");
  expectRefused(shipTo("Shop&#10;Two"), "XML",
                "order 1 refused: the field oMemoAdress:SHIPTO_NAME holds a line feed (byte 10)");
  dir_.write("good.xml", shipTo("Shop Two"));
  ASSERT_EQ(import("good.xml", "XMLB2B").stored, 1) << logText();
}

// CDATA is text as written: nothing in it is a reference, in the b2bOptic
// document of either layout.
TEST_F(ImportFields, CdataIsTakenAsWritten) {
  const std::string doc = b2bDocument(*cleanOrder("X1"));
  const struct {
    const char* layout;
    const char* cdata;
    const char* reference;
  } rows[] = {
      {"XMLB2B", "JOB &lt;7&gt;", "JOB &lt;7&gt;"},
      {"XML", "JOB&#65;1", "JOB&#65;1"},
      {"XMLB2B", "A&amp;uuml;", "A&amp;uuml;"},
      {"XML", "<b> & 'c'", "<b> & 'c'"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cdata);
    dir_.write("cdata.xml", replaced(doc, "<referenceNo>X1</referenceNo>",
                                     std::string("<referenceNo><![CDATA[") + r.cdata + "]]></referenceNo>"));
    ASSERT_EQ(import("cdata.xml", r.layout).stored, 1) << logText();
    const auto s = stored(lists.cLastOrder);
    ASSERT_TRUE(s);
    EXPECT_EQ(platform::trimRight(s->cReference), r.reference);
  }
  // An escaped reference outside CDATA is the text of the reference too.
  dir_.write("escaped.xml", replaced(doc, "<referenceNo>X1</referenceNo>",
                                     "<referenceNo>A&amp;uuml;&amp;#65;</referenceNo>"));
  ASSERT_EQ(import("escaped.xml", "XMLB2B").stored, 1) << logText();
  EXPECT_EQ(platform::trimRight(stored(lists.cLastOrder)->cReference), "A&uuml;&#65;");
}

// A negative pin bevel is the order's "no pin bevel": the EDIFACT frame
// code says none, the public parser takes the file and the import stores
// the order. A pin bevel that is given and does not fit is refused.
TEST_F(ImportFields, APinBevelNotGivenGoesAsNone) {
  auto o = cleanOrder("PIN");
  o->lForm = o->oForm->lForm = true;
  o->oForm->cTracerTyp = "TBLNAT";
  o->oForm->cTracerHex = "0A1B";
  o->oForm->cFTyp = "2";
  o->oForm->cETyp = "1";
  for (auto* s : {o->oForm->oSideR.get(), o->oForm->oSideL.get()}) s->nPinB = s->nFPinB = -1;
  formats::edifact::EdiMessageCall call{"pin.edi", true, true};
  const formats::edifact::EdiWritten w = formats::edifact::writeEdiOrder(*o, call);
  ASSERT_EQ(w.refusal, "");
  ASSERT_TRUE(w.written);
  EXPECT_NE(w.text.find("*M        N*"), std::string::npos) << w.text;
  expectEdifactPeerAccepts({dir_ / "pin.edi"});
  ASSERT_EQ(import("pin.edi", "EDIFACT").stored, 1) << logText();
  const auto s = stored(lists.cLastOrder);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->oForm->oSideR->nPinB, 0);

  o->oForm->oSideR->nPinB = 10;
  formats::edifact::EdiMessageCall again{"pin2.edi", true, true};
  EXPECT_EQ(formats::edifact::writeEdiOrder(*o, again).refusal,
            "the right lens: the pin bevel 10 does not fit its 3 characters");
}

}  // namespace
}  // namespace orv::test
