// Orders written by the export and read back, hostile and broken input, and
// the import's own golden cases (a document in, the changed fields out);
// every well-formed input is also checked by xmllint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "ImportFixture.h"
#include "formats/b2boptic/B2bImport.h"
#include "formats/b2boptic/B2bOpticFunctions.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Side.h"
#include "platform/ProgramLauncher.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/Golden.h"
#include "util/XmlTree.h"

using namespace orv;

namespace {

// Writes the document to lint.xml in the working directory and lets xmllint judge it. The
// temporary stream closes at the end of its statement, so the bytes are on disk before the launch,
// and binary mode keeps line ends as given. Each call overwrites the same file, so two calls must
// not overlap.
bool lintClean(const std::string& document) {
  std::ofstream("lint.xml", std::ios::binary) << document;
  platform::LaunchOptions options;
  options.wait = true;
  const platform::LaunchResult lint =
      platform::SystemLauncher().run("xmllint", {"--noout", "--nonet", "lint.xml"}, options);
  // A launch that did not finish counts as not clean, so a machine without xmllint fails these
  // tests instead of passing them unchecked.
  return lint.status == platform::LaunchStatus::Finished && lint.exitCode == 0;
}

class ImportRoundTrip : public test::ImportFixture {
 protected:
  // The fields the document carries, compared trimmed (the import aligns
  // ids and numbers in their fields).
  void same(const std::vector<std::string>& names) {
    // EXPECT rather than ASSERT, so one run lists all differing fields of the list by name.
    for (const std::string& name : names)
      EXPECT_EQ(platform::allTrim(fieldOf(*imported_, name)), platform::allTrim(fieldOf(*order_, name)))
          << name;
  }
};

// The program's own exchange, both lenses with every value it writes.
TEST_F(ImportRoundTrip, InternalOrderComesBackWhole) {
  // The script sets values that need care on the way: & and < must be escaped, and the \x bytes
  // must return as the same bytes. Left and right get different values, which shows a mix-up of
  // the eyes.
  const std::string written = run(
      "document section=EXPORT read=F\n"
      "ini IFACE EXPORT XMLFORMAT=INTERNAL\n"
      "ini LENS CONFIGURATION CONSUMER=YES\n"
      "O cOrdNumb=A1003\nO cCustNumb=4711\nO cCustExt=EXT-9\nO cRemark=Bitte & schnell\nO cRemarkInt=intern\n"
      "O cRemarkKey=K1\nO lSecondPair=T\nO cReference=R-1\nO cReference1=Kommission <7>\n"
      "O cConsumerName=M\\x81ller\nO cConsumerForeName=J\\x94rg\nO cConsumerStreet=Hauptstr. 1\n"
      "O cConsumerCity=Z\\x81rich\nO cConsumerZIPCode=8000\nO cConsumerTitle=Dr.\nO cConsumerPhone=+41 1 "
      "234\n"
      "O cConsumerLang=de\nO cConsumerMail=j@x.ch\nO dConsumerBirthday=19700405\nO lCommercial=T\n"
      "I cType=KI4\n"
      "R lOrder=T\ncode R SV15 01\ncode R HC1 04\ncode R AR2 03\n"
      "R nSphere=-2.25\nR nCylinder=-0.75\nR cAxis=095\nR nAddition=2\nR nPrism1=1.5\nR cBase1=090\n"
      "R nPD=31.5\nR nDH=22\nR nDM1=70\nR nDM2=65\nR nMinEdg=1.2\nR nBasCurv=4.5\nR nDecentX=1.5\nR "
      "lDecentX=T\n"
      "IR nCVD=13\nIR nDERC=27\nIR cNearType=B\nIR nInset=2.5\nIR lInset=T\nIR nProgLen=18\nIR cInitial=JK\n"
      "IR lCap=T\nIR nCap=12\nIR cDomEye=L\nIR nObjectDist=40\nIR nMID=80\nIR nHeadIncl=7\nIR "
      "nDesignType=99\n"
      "L lOrder=T\ncode L SV16 01\nL nSphere=1\nL nDM1=65\nL nDM3=55\nL cForm=O\n"
      "IL nDesignType=99\n");
  ASSERT_TRUE(lintClean(written)) << written;
  // Runs after the document is written, so it cannot influence the text. It only touches the
  // expected side of the comparisons below, which include IR.cString.
  order_->oIndividual->oSideR->setParameter();
  import(written);
  same({"O.cCustNumb",        "O.cCustExt",          "O.cRemark",         "O.cRemarkInt",
        "O.cRemarkKey",       "O.lSecondPair",       "O.cReference",      "O.cReference1",
        "O.cConsumerName",    "O.cConsumerForeName", "O.cConsumerStreet", "O.cConsumerCity",
        "O.cConsumerZIPCode", "O.cConsumerTitle",    "O.cConsumerPhone",  "O.cConsumerLang",
        "O.cConsumerMail",    "O.dConsumerBirthday", "O.lCommercial",     "I.cType"});
  // The order number comes back in another field than it left from: cOrdNumb is written, cOrdNumbH
  // is filled. It therefore cannot go through same().
  EXPECT_EQ(platform::allTrim(field("O.cOrdNumbH")), "A1003");
  for (const char* side : {"R", "L"}) {
    SCOPED_TRACE(side);
    const std::string s = side;
    // Values set on one side only are compared on both. nDM3=55, for instance, exists only on the
    // left, so a value that landed on the wrong eye would show on the right.
    same({s + ".lOrder", s + ".nSphere", s + ".nCylinder", s + ".cAxis", s + ".nAddition", s + ".nPrism1",
          s + ".cBase1", s + ".nPD", s + ".nDH", s + ".nDM1", s + ".nDM2", s + ".nDM3", s + ".nMinEdg",
          s + ".nBasCurv", s + ".nDecentX", s + ".lDecentX"});
    // Codes and types; the import also fills the extended code.
    const auto codes = [&](const order::Order_Header& o) {
      // Joins the first two elements of each entry, giving for example "SV15/01 " for the lens.
      // Entries that are no arrays are skipped, and later elements are left out so that the
      // extended code cannot cause a difference.
      std::string out;
      for (const platform::Value& e : *(s == "R" ? o.oSideR : o.oSideL)->aCode)
        if (e.isArray()) out += (*e.array())[0].text() + "/" + (*e.array())[1].text() + " ";
      return out;
    };
    EXPECT_EQ(codes(*imported_), codes(*order_));
  }
  // Only the right individual side is compared, because the script gives the left one nothing but
  // a design type.
  same({"IR.nCVD", "IR.nDERC", "IR.cNearType", "IR.nInset", "IR.lInset", "IR.nProgLen", "IR.cInitial",
        "IR.nCap", "IR.lCap", "IR.cDomEye", "IR.nObjectDist", "IR.nMID", "IR.nHeadIncl", "IR.cString"});
}

// The horizontal decentration goes out in the convention of the section's
// format (INTL turns the left eye's sign) and comes back by the same one.
TEST_F(ImportRoundTrip, DecentrationComesBackWithItsSignOnBothEyes) {
  // The rows show which setting wins: without settings the left eye's 2 goes out as -2.0, format
  // INTERNAL alone keeps 2.0, and an explicit XMLDECENTTYPE overrides what the format implies, as
  // the last row shows with -2.0.
  const struct {
    const char* settings;
    const char* leftWritten;
  } rows[] = {
      {"", "-2.0"},
      {"ini IFACE EXPORT XMLFORMAT=INTERNAL\n", "2.0"},
      {"ini IFACE EXPORT XMLDECENTTYPE=TABO\n", "2.0"},
      {"ini IFACE EXPORT XMLFORMAT=INTERNAL\nini IFACE EXPORT XMLDECENTTYPE=INTL\n", "-2.0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.settings);
    reset();
    const std::string written =
        run(std::string("document section=EXPORT read=F\n") + r.settings +
            "R lOrder=T\ncode R SV15 01\nR nDecentX=1.5\nR lDecentX=T\nR nDecentY=-1\nR lDecentY=T\n"
            "L lOrder=T\ncode L SV15 01\nL nDecentX=2\nL lDecentX=T\n");
    // The written sign is checked too. If export and import both ignored the settings, the values
    // would still come back unchanged and the comparison below would notice nothing.
    EXPECT_NE(written.find(std::string("<horizontal>") + r.leftWritten + "</horizontal>"), std::string::npos)
        << written;
    // The import has to look in the section that governed the export. Read by the opposite
    // convention, a left value of 2 would come back as -2.
    interface_ = "EXPORT";
    import(written);
    same({"R.nDecentX", "R.nDecentY", "R.lDecentX", "L.nDecentX", "L.lDecentX"});
  }
}

// Preferences in each stored form come back in the form the type keeps.
TEST_F(ImportRoundTrip, PreferencesComeBack) {
  // Three positions stand for N, M and F. KYB keeps them in place, so "N F" has a blank for the
  // missing M, while KI2 closes the gap: 101 marks the first and third position and reads as "NF".
  const struct {
    const char* type;
    const char* stored;
    const char* read;
  } rows[] = {{"KYB", "N F", "N F"},
              {"KYB", " M ", " M "},
              {"KI2", "101", "NF"},
              {"KI2", "NF", "NF"},
              {"KY2", "F", "F"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " " + r.stored);
    reset();
    const std::string written = run(std::string("document section=EXPORT read=F\n"
                                                "ini IFACE EXPORT XMLFORMAT=INTERNAL\n"
                                                "R lOrder=T\ncode R SV15 01\nI cType=") +
                                    r.type + "\nIR cPreference=" + r.stored + "\nIR nDesignType=99\n");
    import(written);
    // Compared without trimming, because in " M " the blanks carry the position.
    EXPECT_EQ(field("IR.cPreference"), r.read) << written;
    // The script sets only the right side, yet the left reads the same: the import fills the
    // preference on both individual sides.
    EXPECT_EQ(field("IL.cPreference"), r.read);
  }
}

// Every whole document of the export's golden cases reads back with the
// ordered lenses and their codes.
TEST_F(ImportRoundTrip, ExportedDocumentsReadBack) {
  // Counts the documents really read back. Without the minimum at the end, renamed cases or
  // exports that all came out empty would let the test pass without comparing anything.
  int documents = 0;
  for (const test::GoldenCase& c : test::goldenCases("formats/b2boptic")) {
    if (c.name.rfind("doc-", 0) != 0) continue;
    SCOPED_TRACE(c.name);
    reset();
    const std::string written = run(c.readInput());
    // A case whose export yields no text has nothing to read back and does not count.
    if (written.empty()) continue;
    ++documents;
    import(written);
    // Takes the lens code from the first entry, which must exist and be an array on both orders.
    const auto code = [](const order::Order_Side& o) {
      return platform::allTrim((*(*o.aCode)[0].array())[0].text());
    };
    for (const bool right : {true, false}) {
      const order::Order_Side& built = right ? *order_->oSideR : *order_->oSideL;
      const order::Order_Side& read = right ? *imported_->oSideR : *imported_->oSideL;
      // A side ordered without a code is expected back as not ordered, since the import goes by
      // the code.
      EXPECT_EQ(read.lOrder, built.lOrder && !code(built).empty()) << (right ? "right" : "left");
      // Receivers that get the external code keep it.
      if (read.lOrder && written.find("<commercialCode>" + code(built) + "<") != std::string::npos) {
        // Reached only if the document carries the built code itself. The "<" after it in the
        // search keeps SV15 from matching a longer code such as SV150.
        EXPECT_EQ(code(read), code(built));
      }
    }
  }
  EXPECT_GE(documents, 5);
}

// An import of nothing gives the baseline, and each refused input must leave exactly that state,
// so nothing read before the refusal may stay in the order.
TEST_F(ImportRoundTrip, HostileInputReadsNothing) {
  import("");
  const std::string cleared = changes();
  // Only the import's fixed start values.
  EXPECT_EQ(cleared,
            "O.cRecType = \"N\"\nO.cConsumerRes = \" \"\nIR.cPreference = \"\"\nIR.cHand = \"\"\n"
            "IL.cPreference = \"\"\nIL.cHand = \"\"\n");
  std::string billion = "<!DOCTYPE b2bOptic [<!ENTITY a \"aaaaaaaaaa\">";
  for (char c = 'b'; c <= 'j'; ++c)
    billion += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
  // A good lens placed in the bad documents. Any reading that carried on despite the error would
  // order the right side with SV15 and show up in changes().
  const std::string lens = "<pair><lens side=\"RIGHT\"><commercialCode>SV15</commercialCode></lens></pair>";
  // The truncated row cuts the lens text after 40 characters, just before the ">" that closes the
  // commercialCode start tag.
  const struct {
    const char* what;
    std::string text;
  } rows[] = {
      {"not XML", "SV15 RIGHT lens"},
      {"wrong root", "<order><items><item>" + lens + "</item></items></order>"},
      {"internal entity",
       "<!DOCTYPE b2bOptic [<!ENTITY x \"SV15\">]><b2bOptic><items><item><remark>&x;</remark>" + lens +
           "</item></items></b2bOptic>"},
      {"external entity",
       "<!DOCTYPE b2bOptic [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><b2bOptic><items><item>"
       "<remark>&x;</remark>" +
           lens + "</item></items></b2bOptic>"},
      {"entity expansion",
       billion + "]><b2bOptic><items><item><remark>&j;</remark>" + lens + "</item></items></b2bOptic>"},
      {"truncated", "<b2bOptic><items><item>" + lens.substr(0, 40)},
      {"two roots", "<b2bOptic/><b2bOptic><items><item>" + lens + "</item></items></b2bOptic>"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    reset();
    EXPECT_NE(import(r.text), "");  // refused, with its reason
    EXPECT_EQ(changes(), cleared);
    // Text from the file named by the external entity would arrive in the remark, the element that
    // refers to it.
    EXPECT_EQ(field("O.cRemark").find("root:"), std::string::npos);
  }
  // Above the size cap, also as the order document beside a good file.
  reset();
  settings("ini LENS XML MAXSIZEMB=1");
  // The remark alone is 1 << 20 = 1048576 characters, so with the surrounding tags the document
  // lies just above the cap of 1 MB.
  const std::string big = test::b2bDocument("", "<remark>" + std::string(1 << 20, 'x') + "</remark>", lens);
  EXPECT_NE(import(big), "");
  EXPECT_EQ(changes(), cleared);
  // The two documents are judged separately: the good file still supplies order number 1, while
  // the oversized order document is refused with its own message and leaves the remark empty.
  EXPECT_NE(import(test::b2bDocument("<customersOrderId>1</customersOrderId>", ""), big).find("order is not"),
            std::string::npos);
  EXPECT_EQ(field("O.cRemark"), "");
  EXPECT_EQ(platform::allTrim(field("O.cOrdNumbH")), "1");
  // Empties the cap again so that the limit of 1 MB does not outlast this test.
  setting("XML", "MAXSIZEMB", "");
}

// Every cut of a whole order is no document: the order stays cleared.
TEST_F(ImportRoundTrip, TruncatedOrdersReadNothing) {
  import("");
  const std::string cleared = changes();
  // Only the input path matters here; the case is built just to use its readInput(). At least one
  // import case must exist.
  const std::string whole =
      test::GoldenCase{"", test::goldenCases("formats/b2boptic/import")[0].input, {}, {}}.readInput();
  // A fixed seed repeats the same cuts on each run with the same standard library, so a failing
  // length can be reproduced.
  std::mt19937 random(4141);
  // Both bounds are inclusive. The longest piece lacks the last two characters, because losing
  // only a final newline would still leave a whole document; 0 gives an empty one.
  std::uniform_int_distribution<std::size_t> cut(0, whole.size() - 2);
  for (int i = 0; i < 60; ++i) {
    const std::size_t n = cut(random);
    // read_XML_B2B is called directly here, so the order is cleared by hand before each cut.
    imported_->clear();
    formats::b2boptic::read_XML_B2B(*imported_, whole.substr(0, n));
    EXPECT_EQ(changes(), cleared) << n;
  }
}

// The document is well formed and therefore accepted; only single values are unusable. Each falls
// back to its field's cleared form: empty for texts and dates, 0 for numbers, "000" for the axis.
TEST_F(ImportRoundTrip, BadValuesGiveClearedValues) {
  import(test::b2bDocument(
      "<customersOrderId><x>1</x></customersOrderId>",
      "<remark>&lt;b&gt; &#252; &amp;unknown; &amp;</remark><requestedDate>soon, very soon</requestedDate>",
      "<patient><dateOfBirth>1970</dateOfBirth><nearObjectDistance>far</nearObjectDistance></patient>"
      "<lens side=\"RIGHT\"><commercialCode><a/></commercialCode><sphere>+-1</sphere>"
      "<cylinder><axis>x</axis></cylinder><diameter>70</diameter></lens>"));
  EXPECT_EQ(field("O.cOrdNumbH"), "");
  // Escaped, an entity is text; an undefined one would refuse the document.
  EXPECT_EQ(field("O.cRemark"), "<b> \x81 &unknown; &");
  EXPECT_EQ(field("O.dReqDelv"), "");
  // A year alone is no date, so 1970 is dropped and not completed.
  EXPECT_EQ(field("O.dConsumerBirthday"), "");
  EXPECT_EQ(field("IR.nObjectDist"), "0");
  EXPECT_EQ(field("R.lOrder"), "F");  // the code held elements, so there is none
  // "+-1" is not read as far as it goes; the double sign makes the whole value 0.
  EXPECT_EQ(field("R.nSphere"), "0");
  EXPECT_EQ(field("R.cAxis"), "000");
  EXPECT_EQ(field("R.cForm"), "R");
  // The 70 stands directly in the diameter element, not in a physical element as the export writes
  // it, and does not reach nDM1.
  EXPECT_EQ(field("R.nDM1"), "0");
}

// A file of several items read as the order-file import reads it: the whole
// file once, then one document per item.
TEST_F(ImportRoundTrip, FileOfSeveralItems) {
  // Ends with the items element still open, so the same head serves the file of two items and each
  // document of one; the caller adds the items and the closing tags.
  const std::string head =
      "<?xml version=\"1.0\"?>\r\n<b2bOptic><header><customersOrderId>F1</customersOrderId>"
      "<orderParties role=\"ORIGINATOR\"><id>77</id></orderParties></header><items>";
  const auto item = [](const char* code, const char* ref) {
    return std::string("<item><referenceNo>") + ref +
           "</referenceNo><pair><lens side=\"LEFT\"><commercialCode>" + code +
           "</commercialCode></lens></pair></item>";
  };
  const std::string file = head + item("A1", "R1") + item("B2", "R2") + "</items></b2bOptic>";
  ASSERT_TRUE(lintClean(file));
  // Parsed once and then passed to each read, so the loop does not parse the file again. An ASSERT
  // follows because the reads below rely on it.
  const formats::b2boptic::WholeDocument whole = formats::b2boptic::WholeDocument::read(file);
  ASSERT_TRUE(whole.parsed) << whole.error;
  const struct {
    const char* code;
    const char* ref;
  } items[] = {{"A1", "R1"}, {"B2", "R2"}};
  for (const auto& i : items) {
    SCOPED_TRACE(i.code);
    // Without clearing, the values of the first item could hide a failure to read the second.
    imported_->clear();
    formats::b2boptic::read_XML_B2B(*imported_, whole, head + item(i.code, i.ref) + "</items></b2bOptic>");
    EXPECT_EQ(field("O.cReference"), i.ref);
    EXPECT_EQ(platform::allTrim(field("O.cOrdNumbH")), "F1");
    EXPECT_EQ(platform::allTrim(field("O.cCustNumb")), "77");
    EXPECT_EQ((*(*imported_->oSideL->aCode)[0].array())[0].text(), i.code);
    EXPECT_EQ(field("R.lOrder"), "F");
  }
  // The file alone: the path lookups reach the first item, the lens search
  // every item, the later lens read over the earlier.
  import(file);
  EXPECT_EQ(field("O.cReference"), "R1");
  // Reference R1 now stands beside code B2, values of two different items. To keep them together,
  // a file of several items has to be given item by item.
  EXPECT_EQ((*(*imported_->oSideL->aCode)[0].array())[0].text(), "B2");
}

// The methods by name, as the order-file and consulting imports call them.
TEST_F(ImportRoundTrip, ByName) {
  // callMethod takes no registry argument, so the methods are registered in the program-wide one.
  formats::b2boptic::registerB2bOpticFunctions(platform::functions());
  // The value shares ownership of imported_, so what the method reads lands in the very order that
  // field() looks at.
  const platform::Value order(std::static_pointer_cast<platform::Object>(imported_));
  platform::ArgList args;
  args.add(
      platform::Value(test::b2bDocument("", "<referenceNo>N1</referenceNo>",
                                        "<lens side=\"RIGHT\"><commercialCode>C</commercialCode></lens>")));
  const platform::EvalResult r = platform::callMethod(order, "read_XML_B2B", args);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(field("O.cReference"), "N1");
  EXPECT_EQ(field("R.lOrder"), "T");

  // All three in their order: the header from the file, the item from the
  // order's document, the interface's QIF rule.
  pubValues->oInterfaceIni->SetString("Q", "FORMATTYPE", "QIF");
  imported_->clear();
  platform::ArgList three;
  three.add(platform::Value(test::b2bDocument("<customersOrderId>H1</customersOrderId>", "")))
      .add(platform::Value(
          test::b2bDocument("<customersOrderId>H2</customersOrderId>", "<referenceText>T</referenceText>")))
      .add(platform::Value("Q"));
  ASSERT_TRUE(platform::callMethod(order, "read_XML_B2B", three).ok());
  // Both documents carry an order number: H1 of the file wins over H2 of the order's document,
  // while the reference text, found only in the latter, is still read.
  EXPECT_EQ(platform::allTrim(field("O.cOrdNumbH")), "H1");
  EXPECT_EQ(field("O.cReference2"), "T");

  // The side's method takes a parsed lens element instead of text; the tree's first node is the
  // lens itself.
  const util::XmlTree lens = util::readXmlTree(
      "<lens side=\"LEFT\" quantity=\"1\"><commercialCode>D</commercialCode>"
      "<sphere>-1</sphere></lens>",
      util::kXmlTextLimit, util::XmlTexts::AsWritten);
  platform::ArgList sideArgs;
  sideArgs.add(lens.nodes[0]).add(platform::Value(""));
  const platform::EvalResult s =
      platform::callMethod(platform::Value(std::static_pointer_cast<platform::Object>(imported_->oSideL)),
                           "read_XML_B2B", sideArgs);
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_TRUE(s.value.isObject());
  EXPECT_EQ(field("L.nSphere"), "-1");
}

class ImportGolden : public test::ImportFixture, public ::testing::WithParamInterface<test::GoldenCase> {};

// Compares only the fields that the import changed, so an unexpected extra field fails a case just
// as a missing one does.
TEST_P(ImportGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  // The cases are collected while the tests are being registered, before any test runs. A problem
  // found there is kept in the case and reported here.
  ASSERT_TRUE(c.error.empty()) << c.error;
  const std::string input = c.readInput();
  EXPECT_TRUE(lintClean(input));
  import(input);
  EXPECT_TRUE(test::matchesGolden(changes(), c.expected));
}

// Each case found in the directory becomes a test of its own, so a new one needs no code here.
INSTANTIATE_TEST_SUITE_P(Cases, ImportGolden,
                         ::testing::ValuesIn(test::goldenCases("formats/b2boptic/import")),
                         test::goldenCaseName);

}  // namespace
