// The document's rules that read best as tables of small orders: what asks
// for the wearer block and what it holds, header and item choices, the
// device block, the file, what writing leaves of the order, bad input, and
// the method and functions by name.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "LensFixture.h"
#include "config/IniObject.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "formats/b2boptic/B2bDateTime.h"
#include "formats/b2boptic/B2bOpticFunctions.h"
#include "individual/Individual_Side.h"
#include "order/Order_Side.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"
#include "support/PublicCheckers.h"

using namespace orv;

namespace {

// Runs small text fixtures against the writer. The default call names section S, which is why the
// rows below put their settings under "ini IFACE S".
class Document : public test::LensFixture {
 protected:
  // The document of an order with a right lens SV15 and the given lines.
  std::string document(const std::string& lines, const std::string& call = "document read=F section=S") {
    // The caller's lines come last, after the call and the right lens, so they can add to or
    // change what was set up before them.
    return run(call + "\nR lOrder=T\ncode R SV15 01\n" + lines);
  }
};

// One row of a table: fixture lines and what the document must and must not hold. An entry of
// present may span several lines, with its inner line breaks written as CRLF.
struct Rule {
  const char* what;
  const char* fixture;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// The two lists are matched differently. A present entry must be followed by CRLF, which pins the
// end of the line, but its start is free: "NONE</dominantEye>" matches whatever stands before it.
// Leading blanks in an entry do count, so they check the indentation.
void check(const std::string& text, const Rule& r) {
  for (const std::string& line : r.present)
    EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << r.what << ": missing " << line << "\n" << text;
  // Matched anywhere and without a line end, so a prefix is enough: "<weighting" rules out both
  // weightingFar and weightingNear.
  for (const std::string& line : r.absent)
    EXPECT_EQ(text.find(line), std::string::npos) << r.what << ": unexpected " << line << "\n" << text;
}

// The parse result converts to true only for status ok. An empty text has no document element and
// so counts as not well formed.
bool wellFormed(const std::string& text) {
  pugi::xml_document parsed;
  return parsed.load_buffer(text.data(), text.size());
}

// The last row is the counter-check. It has a near distance with KI4 instead of QE2 and without
// the setting, a dominant eye without the cape, and a consumer name with CONSUMER=NO. None of
// these may open the block, so <lens> must follow directly on <pair>. The distance rows also fix
// the rounding to one decimal: 35.25 is written as 35.3.
TEST_F(Document, WearerTerms) {
  // Each row makes exactly one term hold; design type 99 keeps the last off.
  const Rule rules[] = {
      {"individual type", "I cType=ZUWZPL\n", {"            <patient>"}, {}},
      {"device block for KEMBRA",
       "ini IFACE S XMLFORMAT=KEMBRA\nO cAberlux=<m />\n",
       {"            <patient>"},
       {}},
      {"consumer name",
       "ini LENS CONFIGURATION CONSUMER=YES\nO cConsumerName=X\n",
       {"            <patient>"},
       {}},
      {"consumer first name",
       "ini LENS CONFIGURATION CONSUMER=YES\nO cConsumerForeName=X\n",
       {"            <patient>"},
       {}},
      {"head cape of KI4", "I cType=KI4\nIR lCap=T\n", {"               <headCape>0.0</headCape>"}, {}},
      {"near distance of QE2",
       "I cType=QE2\nIR nObjectDist=40\n",
       {"               <nearObjectDistance>40.0</nearObjectDistance>"},
       {}},
      {"XMLTULK for UWA", "ini IFACE S XMLFORMAT=UWA\nO cUser=XMLTULK\n", {"               <id></id>"}, {}},
      {"head tilt", "IR nHeadIncl=7\n", {"               <headTilt>7</headTilt>"}, {}},
      {"near distance by setting",
       "ini IFACE S XMLNEAROBJECTDISTANCE=YES\nIR nObjectDist=35.25\n",
       {"               <nearObjectDistance>35.3</nearObjectDistance>"},
       {}},
      {"dominant eye with cape",
       "IR cDomEye=L\nIR lCap=T\n",
       {"               <dominantEye>LEFT</dominantEye>"},
       {}},
      {"nvb", "IR cNVB=N1\n", {"               <nvb>N1</nvb>"}, {}},
      {"far sensitivity", "IR lFVS=T\nIR nFVS=1\n", {"                  <farVision>1.00</farVision>"}, {}},
      {"near sensitivity", "IR lNVS=T\n", {"                  <previousDesign>99</previousDesign>"}, {}},
      {"none holds",
       "I cType=KI4\nIR nObjectDist=40\nIR cDomEye=R\nO cReference1=R1\n"
       "ini LENS CONFIGURATION CONSUMER=NO\nO cConsumerName=X\n",
       {"         <pair>\r\n            <lens quantity=\"1\" side=\"RIGHT\">"},
       {"<patient>"}},
  };
  for (const Rule& r : rules) {
    // Starts the row from a fresh state. Otherwise a setting such as CONSUMER=YES would carry over
    // and make a second term hold.
    reset();
    // Design type 99 is appended to the row's own lines, so a new row gets it without having to
    // name it.
    check(document(std::string(r.fixture) + "IR nDesignType=99\n"), r);
  }
}

// For KI2 the preference is read by position, not by letter: "1" puts 100 on near, "01" gives
// MIDDLE, and "000" prefers nothing, which leaves the weight element without weightings. KWV and
// KY2 take a letter instead, where F means far and an unknown one such as X becomes NONE. KWV1
// still writes an empty weight element for X, while KY2 leaves it out.
TEST_F(Document, WearerContent) {
  const Rule rules[] = {
      {"KWV type with another letter",
       "I cType=KWV1\nIR cPreference=X\nIR nDesignType=99\nIR nHeadIncl=1\n",
       {"               <preference>NONE</preference>",
        "               <applianceWeight applianceWeightUnity=\"PERCENT\">\r\n"
        "               </applianceWeight>"},
       {"<weighting"}},
      {"KY2 type with another letter",
       "I cType=KY2\nIR cPreference=X\nIR nDesignType=99\n",
       {"               <preference>NONE</preference>"},
       {"<applianceWeight"}},
      {"KY2 type, far",
       "I cType=KY2\nIR cPreference=F\nIR nDesignType=99\n",
       {"               <preference>FAR</preference>", "                  <weightingFar>100</weightingFar>"},
       {"weightingNear"}},
      {"three distances, none preferred",
       "I cType=KI2\nIR cPreference=000\nIR nDesignType=99\n",
       {"               <applianceWeight applianceWeightUnity=\"PERCENT\">"},
       {"<preference>", "<weighting"}},
      {"preference only for 1.5.x",
       "ini IFACE S XMLVERSION=1.3.0\nI cType=KI2\nIR cPreference=1\nIR nDesignType=99\n",
       {"                  <weightingNear>100</weightingNear>"},
       {"<preference>"}},
      {"a short preference",
       "I cType=KI2\nIR cPreference=01\nIR nDesignType=99\n",
       {"               <preference>MIDDLE</preference>"},
       {"<preference>FAR", "<preference>NEAR"}},
      {"dominant eye needs the cape",
       "IR cDomEye=R\nIR nHeadIncl=3\nIR nDesignType=99\n",
       {"               <headTilt>3</headTilt>"},
       {"<dominantEye>"}},
      {"dominant eye of another letter",
       "IR cDomEye=X\nIR lCap=T\nIR nDesignType=99\n",
       {"NONE</dominantEye>"},
       {}},
      {"head cape for VARNOLT",
       "ini IFACE S XMLFORMAT=VARNOLT\nIR lCap=T\nIR nCap=-2.25\nIR nHeadIncl=1\nIR nDesignType=99\n",
       {"               <headCape>-2.3</headCape>"},
       {}},
      {"ipseo of KIW",
       "I cType=KIW\nIR nHeadEye=0.5\nIR nStable=1.256\nIR nDesignType=99\n",
       {"                  <he>0.50</he>", "                  <st>1.26</st>"},
       {}},
      {"consumer without fields",
       "ini LENS CONFIGURATION CONSUMER=YES\nO cConsumerName=  \nIR nHeadIncl=1\nIR nDesignType=99\n",
       {"               <address>\r\n               </address>\r\n               <contact>\r\n"
        "               </contact>"},
       {"<dateOfBirth>", "<commercial>"}},
      {"language and commercial only for INTERNAL",
       "ini IFACE S XMLFORMAT=\nini LENS CONFIGURATION CONSUMER=YES\nO cConsumerName=N\nO "
       "cConsumerLang=fr\nO lCommercial=T\n"
       "IR nDesignType=99\n",
       {"                  <lastName>N</lastName>"},
       {"<language>", "<commercial>"}},
  };
  for (const Rule& r : rules) {
    reset();
    // INTERNAL goes in front of the row's lines so that a row can replace it with its own
    // XMLFORMAT, as the VARNOLT row and the one with an empty format do.
    check(document(std::string("ini IFACE S XMLFORMAT=INTERNAL\n") + r.fixture), r);
  }
}

// The order number rows show the precedence: cOrdNumbX goes before cOrdNumb, XMLORDNUMB=YES turns
// that round, XMLORDNUMBH=YES takes cOrdNumbH with its blanks trimmed, and the partner test puts a
// fixed number in place of the order's own. In the XOK row, byte 0x84 is ä in the DOS code page
// and leaves as its Unicode number, 228.
TEST_F(Document, HeaderAndItem) {
  const Rule rules[] = {
      {"settings win over the arguments",
       "ini IFACE S XMLVERSION=1.5.1\n",
       {"         <manufacturer />"},
       {"<cultureId", "<deliveryMethod", "INTERNAL"}},
      {"own order number by setting",
       "ini IFACE S XMLORDNUMB=YES\nO cOrdNumb=OWN\nO cOrdNumbX=EXT\n",
       {"      <customersOrderId>OWN</customersOrderId>"},
       {"EXT"}},
      {"external order number",
       "O cOrdNumb=OWN\nO cOrdNumbX=EXT\n",
       {"      <customersOrderId>EXT</customersOrderId>"},
       {}},
      {"host order number by setting",
       "ini IFACE S XMLORDNUMBH=YES\nO cOrdNumbH= H1 \n",
       {"      <customersOrderId>H1</customersOrderId>"},
       {}},
      {"partner test",
       "ini LENS PROGRAM TAMSELTEST=YES\nO cOrdNumb=OWN\n",
       {"      <customersOrderId>499957</customersOrderId>"},
       {}},
      {"swapped customer number",
       "ini IFACE S SWAPCUSTNUMB=1\nO cCustExt=E<1>\n",
       {"         <idX>E&lt;1&gt;</idX>"},
       {}},
      {"other supplier id",
       "ini IFACE S XMLFORMAT=VARNOLT\nini IFACE S KIWSUPPLIERID=90-2\n",
       {"         <id>90-2</id>"},
       {"<?xml"}},
      {"other encoding: no pass-through",
       "ini IFACE S XMLENCODING=windows-1252\nini LENS CONFIGURATION HANDLEUTF8=YES\nO cRemark=a<b\n",
       {"<?xml version=\"1.0\" encoding=\"windows-1252\" ?>", "         <remark>a&lt;b</remark>"},
       {}},
      {"no encoding name",
       "ini IFACE S XMLENCODING=x\" ?><evil/\n",
       {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
       {"evil"}},
      {"blank remark", "O cRemark=   \n", {}, {"<remark"}},
      {"internal remark switched off",
       "ini IFACE S XMLFORMAT=INTERNAL\nini IFACE S XMLREMINT=NO\nO cRemarkInt=i\nO cRemarkKey=k\nO "
       "lSecondPair=T\n",
       {"         <remarkKey>k</remarkKey>", "         <secondPair>true</secondPair>"},
       {"<remarkInternal>"}},
      {"blank reference", "O cReference= \n", {"         <referenceNo></referenceNo>"}, {"referenceText"}},
      {"XOK second reference",
       "ini IFACE S XMLFORMAT=XOK\nO cReference1=\x84\n",
       {"         <referenceText>&#228;</referenceText>"},
       {}},
      {"second pair by setting",
       "ini LENS CONFIGURATION SECONDPAIR=YES\nO cConsumerRes=R&1\n",
       {"        <multiplePair>\r\n           <referenceNo>R&amp;1</referenceNo>\r\n        </multiplePair>"},
       {"referenceCountNo"}},
      {"creation stamp", "", {"         <dateTime step=\"CREATE\">2026-03-14T09:26:53</dateTime> "}, {}},
      {"creation stamp of QOD with another offset",
       "ini LENS CONFIGURATION TYPE=QOD\nini LENS CONFIGURATION XMLZONEOFFSET=-05:00\n",
       {"         <dateTime step=\"CREATE\">2026-03-14T09:26:53.0000000-05:00</dateTime> "},
       {}},
  };
  for (const Rule& r : rules) {
    reset();
    // The arguments give a version, a format and points, which hold as long as the section does
    // not set them. The first row sets nothing but XMLVERSION, and that already keeps INTERNAL out
    // of the document.
    const std::string text =
        run(std::string("document version=1.2.3 format=INTERNAL points=10 read=F section=S\n") +
            "R lOrder=T\ncode R SV15 01\nIR nDesignType=99\n" + r.fixture);
    check(text, r);
    // Holds for the VARNOLT row too, which has no <?xml line: XML 1.0 allows a document without a
    // declaration.
    EXPECT_TRUE(wellFormed(text)) << r.what;
  }
}

// The block is copied into the document as text, so it has to be checked before that. The rule is
// stricter than well-formedness: a processing instruction or loose text beside an element would be
// legal content, yet both are turned down. The last case would close <patient> and <pair> itself
// and shift everything after it.
TEST_F(Document, DeviceBlockOnlyAsElements) {
  struct Case {
    const char* what;
    const char* block;
    bool embedded;
  };
  const Case cases[] = {
      {"elements", "<z_7_M1><v a=\"1\">2</v></z_7_M1>", true},
      {"with a comment and a reference", "<a><!-- c --><b>&lt;&#65;</b></a>", true},
      {"not closed", "<z_7_M1><v>2</z_7_M1>", false},
      {"doctype", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", false},
      {"processing instruction", "<?php echo 1 ?><a />", false},
      {"unknown entity", "<a>&nbsp;</a>", false},
      {"text beside the elements", "<a /> loose", false},
      {"twice the same attribute", "<a b=\"1\" b=\"2\" />", false},
      {"control character", "<a>\x01</a>", false},
      {"only text", "plain", false},
      {"ends the document early", "</patient></pair><x>", false},
  };
  for (const Case& c : cases) {
    reset();
    // Set after reset(), which would drop it, and before document(), which writes it.
    order_->cAberlux = c.block;
    const std::string text = document("IR nDesignType=99\n", "document format=KEMBRA read=F");
    // The block must appear byte for byte, so the comment stays and &#65; is not resolved to A. A
    // block that is turned down must be missing as a whole.
    EXPECT_EQ(text.find(c.block) != std::string::npos, c.embedded) << c.what << "\n" << text;
    // Asked of both outcomes: leaving a block out must not damage the document around it.
    EXPECT_TRUE(wellFormed(text)) << c.what;
  }
}

TEST_F(Document, WritesTheFileAndReportsFailure) {
  const std::string text = document("", "document read=F file=OUT.XML");
  EXPECT_TRUE(written_.written);
  // Binary mode keeps the CRLF line ends as they are on disk. Text mode on Windows would turn them
  // into LF and the comparison would fail.
  std::ifstream in("OUT.XML", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);
  test::expectB2bSchemaAccepts({"OUT.XML"});

  std::vector<std::string> log;
  // The hook holds a reference to the local log, so the former hook is put back as soon as the
  // call is done, before anything is checked.
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { log.emplace_back(l); });
  const std::string again = document("", "document read=F file=MISSING\\OUT.XML");
  platform::setRuntimeLogHook(saved);
  EXPECT_FALSE(written_.written);
  // A file that cannot be written is reported in error, with the path in it. A document that may
  // not be made at all is reported in refusal, as further down.
  EXPECT_NE(written_.error.find("MISSING"), std::string::npos);
  // Failing to write the file does not cost the caller the text. Since there is no reset in
  // between, this also shows that writing the same order twice gives the same document.
  EXPECT_EQ(again, text);
  EXPECT_FALSE(std::filesystem::exists("MISSING"));
  ASSERT_FALSE(log.empty());

  // A value no file may hold: no document, and where it stood is named.
  std::filesystem::remove("OUT.XML");
  document("R nSphere=1000000000000000000\n", "document read=F file=OUT.XML");
  EXPECT_FALSE(written_.written);
  EXPECT_NE(written_.refusal.find("1e+18 is no number to send"), std::string::npos) << written_.refusal;
  // This proves something because the file of the first call was removed beforehand; an old
  // OUT.XML would otherwise still be there.
  EXPECT_FALSE(std::filesystem::exists("OUT.XML"));
}

// XMLCHECKCOMPTYPE with a DBF catalogue whose option index another program
// is rebuilding: the option's type is not known, so no document goes out
// with it described as one the catalogue lacks; the refusal names the table.
TEST_F(Document, AComponentTypeLookupItsIndexCutShortWritesNoDocument) {
  // Gives the message its text with the places #1# for the table and #2# for the reason. The check
  // on refusal at the end looks for the table's file name in it.
  dir_.write("LANG_en.INI", "[LANG]\r\n0098714=The table #1# could not be read: #2#\r\n");
  setting("LANGUAGE", "LANG_GUI", "en");
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  const std::string order =
      "ini IFACE S XMLCHECKCOMPTYPE=YES\nini LENS CONFIGURATION DATAACCESS=SQL\ncode R AR0001 ?? \n";
  document(order, "document read=F section=S file=OUT.XML");
  ASSERT_TRUE(written_.written) << written_.error;
  ASSERT_NE((*(*order_->oSideR->aCode)[1].array())[1].text(), "??");
  // Clears the way for the last check, which would otherwise find the file of this good run.
  ASSERT_TRUE(std::filesystem::remove("OUT.XML"));

  const data::DBF_Table& options = *tables::dbfTable("OPTION");
  // An index of zero bytes stands for one that is being rebuilt: the file exists but cannot answer
  // a search. The table itself is left whole, so the option is still in it.
  std::filesystem::resize_file(std::filesystem::path("PRODUCT") / options.aIndName.at(0).cFile, 0);
  reset();
  // Lives until the end of the test, so the 500 ms apply to the document call below and an index
  // that stays unreadable does not hold up the run.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  // The same lines as in the good run, so the cut index is the one difference that can lead to the
  // empty text.
  EXPECT_EQ(document(order, "document read=F section=S file=OUT.XML"), "");
  EXPECT_FALSE(written_.written);
  EXPECT_NE(written_.refusal.find(options.cFileName), std::string::npos) << written_.refusal;
  EXPECT_FALSE(std::filesystem::exists("OUT.XML"));
}

TEST_F(Document, WhatWritingLeavesOfTheOrder) {
  // VARNOLT pads the customer number in the document only.
  document("O cCustNumb=4711\nO cAberlux=<z_7_M3>3</z_7_M1><z_7_M5>5</z_7_M5>\n",
           "document version=1.5.1 format=VARNOLT read=F");
  EXPECT_EQ(order_->cCustNumb, "4711");
  // Unlike the padding, the new block order is kept in the order object: the M5 block now stands
  // before the part from <z_7_M3> to </z_7_M1>. The mismatched tags do not stop the move, which
  // goes by the tag texts.
  EXPECT_EQ(order_->cAberlux, "<z_7_M5>5</z_7_M5><z_7_M3>3</z_7_M1>");
}

TEST_F(Document, BadInputStaysWellFormed) {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end. Byte 0 is left out.
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  // The stream is a temporary and closes at the end of the statement, so the table is complete on
  // disk before the first document is written. Its rows are bad on purpose: &#0; is not allowed in
  // XML, &a; is not declared, and the last proper row lacks its semicolons. All the bytes follow
  // as one more piece of noise.
  std::ofstream("UTF8.TXT", std::ios::binary)
      << "\xE4\r\n\xE4 &#0; &a;\r\n& &#38; &amp;\r\n\xE4 &#228 &auml\r\n" + bytes;
  order_->oSideL = nullptr;
  order_->cRemark = order_->cReference = order_->cReference1 = bytes;
  order_->cOrdNumb = order_->cCustNumb = order_->cCustExt = bytes;
  // Puts the difficult bytes behind 5000 plain characters, so that a long value is covered along
  // with them.
  order_->cConsumerName = std::string(5000, 'x') + bytes;
  order_->oSideR->oIndividSide->cNVB = bytes;
  // Three calls with three conversions give nine documents from one order. There is no reset() in
  // the loops, since it would drop the bytes set above.
  for (const char* call : {"document read=F section=S", "document read=F format=INTERNAL section=S",
                           "document read=F format=QAY section=S"}) {
    for (const char* conversion : {"", "ENTITY", "DEZIMAL"}) {
      std::string lines = std::string("ini IFACE S UTF8ENCODING=") + conversion +
                          "\nini LENS CONFIGURATION CONSUMER=YES\nini LENS CONFIGURATION HANDLEUTF8=YES\n";
      const std::string text = document(lines, call);
      // Plays the receiver who knows the conversion table: what was replaced by the text in row[2]
      // is turned back into row[1] before parsing. The table may put in names that XML itself does
      // not declare; it knows just five, such as &amp;.
      std::string peer = text;
      for (const platform::Utf8Row& row : platform::GETARRAYUTF8())
        peer = platform::strTran(peer, row[2], row[1]);
      EXPECT_TRUE(wellFormed(peer)) << call << " " << conversion;
      // The closing tag with its line end shows that the document was written to its end and not
      // cut off at a bad byte.
      EXPECT_NE(text.find("</b2bOptic>\r\n"), std::string::npos);
    }
  }
}

// An empty date takes the day from the clock, but the time stays the one passed in: 11:12:13 on
// 2026-01-09, not 07:08:09. Dots in the time become colons. The offset is +02:00 in January as
// well as in May, so it does not follow daylight saving.
TEST(DateTimeText, Cases) {
  ScopedPub pubValues;
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 9), 7, 8, 9);
  const auto day = platform::Date::fromYmd;
  struct Case {
    platform::Date date;
    const char* time;
    const char* expected;
  };
  const Case cases[] = {
      {day(2024, 5, 17), "14:30:05", "2024-05-17T14:30:05.0000000+02:00"},
      {day(2024, 5, 17), "14.30.05", "2024-05-17T14:30:05.0000000+02:00"},
      {day(2024, 1, 3), "00:00:00", "2024-01-03T00:00:00.0000000+02:00"},
      {platform::Date(), "11:12:13", "2026-01-09T11:12:13.0000000+02:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(formats::b2boptic::CREATEXMLDATETIME(c.date, c.time), c.expected);
}

// An M5 block moves when it stands directly behind </z_7_M1> and a <z_7_M3> comes before that; it
// is put right in front of the M3. With two blocks, x goes first and y is then put in front of the
// same M3, so y lands behind x and their order is kept.
TEST(AberluxBlocks, Cases) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;
  };
  // In the case that brings its own place, the block runs from the first <z_7_M5> to </z_7_M5> and
  // has </z_7_M1><z_7_M5> inside. Once moved, that pair has no M3 before it, so the search must
  // end there instead of moving it again.
  const Case cases[] = {
      {"nothing to move", "<z_7_M5>5</z_7_M5><z_7_M1>1</z_7_M1>", "<z_7_M5>5</z_7_M5><z_7_M1>1</z_7_M1>"},
      {"M5 before M3", "a<z_7_M3>3</z_7_M3><z_7_M1>1</z_7_M1><z_7_M5>5</z_7_M5>b",
       "a<z_7_M5>5</z_7_M5><z_7_M3>3</z_7_M3><z_7_M1>1</z_7_M1>b"},
      {"two M5 blocks keep their order",
       "<z_7_M3>3</z_7_M3><z_7_M1>1</z_7_M1><z_7_M5>x</z_7_M5><z_7_M5>y</z_7_M5>",
       "<z_7_M5>x</z_7_M5><z_7_M5>y</z_7_M5><z_7_M3>3</z_7_M3><z_7_M1>1</z_7_M1>"},
      {"no M3 before", "<z_7_M1>1</z_7_M1><z_7_M5>5</z_7_M5><z_7_M3>3</z_7_M3>",
       "<z_7_M1>1</z_7_M1><z_7_M5>5</z_7_M5><z_7_M3>3</z_7_M3>"},
      {"M5 not closed", "<z_7_M3>3</z_7_M3><z_7_M1>1</z_7_M1><z_7_M5>5",
       "<z_7_M3>3</z_7_M3><z_7_M1>1</z_7_M1><z_7_M5>5"},
      {"at the very start", "</z_7_M1><z_7_M5></z_7_M5>", "</z_7_M1><z_7_M5></z_7_M5>"},
      {"a moved block that brings its own place", "<z_7_M3></z_7_M1><z_7_M5></z_7_M1><z_7_M5></z_7_M5>",
       "<z_7_M5></z_7_M1><z_7_M5></z_7_M5><z_7_M3></z_7_M1>"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formats::b2boptic::CORRECTABERLUX(c.text), c.expected) << c.what;
  }
}

// A refused document is handed on by no road: no text from the writer
// without a file, none by name (the method of the order, nor the lens
// element of a side), with the reason in the log.
TEST_F(Document, ARefusedDocumentLeavesNoTextByAnyRoad) {
  platform::FunctionRegistry registry;
  formats::b2boptic::registerB2bOpticFunctions(registry);
  std::vector<std::string> log;
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { log.emplace_back(l); });
  EXPECT_EQ(document("R nSphere=1000000000000000000\n", "document read=F"), "");
  EXPECT_NE(written_.refusal.find("1e+18 is no number to send"), std::string::npos) << written_.refusal;
  // 1e18 is a finite number but too large to send, while NaN and infinity are no numbers at all.
  // They are set on the side directly, reusing the order that the call above has built.
  for (const double sphere : {1e18, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(sphere);
    // Emptied in each round, so the check at the end cannot be met by a line from an earlier
    // value.
    log.clear();
    order_->oSideR->nSphere = sphere;
    platform::Value written;
    platform::ArgList args;
    args.add(platform::Value("BYNAME.XML"))
        .add(platform::Value())
        .add(platform::Value())
        .add(platform::Value())
        .add(platform::Value())
        .add(platform::Value())
        .add(platform::Value(false))
        .ref(written);
    const platform::EvalResult r = platform::callMethod(platform::Value(order_), "write_XML_B2B", args);
    // The call by name itself succeeds. The refusal shows in the empty text and not as an error of
    // the call, so a caller has to look at the result.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.text(), "");
    // Accepts a flag that was never set as well as one set to false; what it must not be is true.
    EXPECT_FALSE(written.isLogical() && written.logical());
    EXPECT_FALSE(std::filesystem::exists("BYNAME.XML"));
    // The side has a method of the same name that writes just the lens element. It must refuse
    // too, or the bad value could still leave by that way.
    const platform::EvalResult lens =
        platform::callMethod(platform::Value(order_->oSideR), "write_XML_B2B", {platform::Value("1.6.3")});
    ASSERT_TRUE(lens.ok()) << lens.error;
    EXPECT_EQ(lens.value.text(), "");
    EXPECT_FALSE(log.empty());
  }
  platform::setRuntimeLogHook(saved);
}

TEST_F(Document, MethodAndFunctionsByName) {
  platform::FunctionRegistry registry;
  formats::b2boptic::registerB2bOpticFunctions(registry);
  // There is no document line here: this just sets up the order and the INTERFACE.INI that is
  // opened next, so it has to come first.
  run("R lOrder=T\ncode R SV15 01\nIR nDesignType=99\nini IFACE B2B XMLFORMAT=INTERNAL\n");
  auto iface = std::make_shared<config::TIniFile>("INTERFACE.INI");
  // file, settings, section, version, format, points, read-product flag, written
  platform::Value written;
  platform::ArgList args;
  args.add(platform::Value("BYNAME.XML"))
      .add(config::iniValue(iface))
      .add(platform::Value("B2B"))
      .add(platform::Value("1.2.3"))
      .add(platform::Value("KEMBRA"))
      .add(platform::Value(12.0))
      .add(platform::Value(false))
      .ref(written);
  const platform::EvalResult r = platform::callMethod(platform::Value(order_), "write_XML_B2B", args);
  ASSERT_TRUE(r.ok()) << r.error;
  // The section's settings win over version and format of the call.
  check(r.value.text(), {"by name", "", {"            <lens quantity=\"0\" side=\"LEFT\">"}, {"<cultureId"}});
  EXPECT_TRUE(written.isLogical() && written.logical());
  EXPECT_TRUE(std::filesystem::exists("BYNAME.XML"));
  // Trailing arguments may be left out. With no settings given, the version of the call counts:
  // <cultureId /> is back and there is no left lens, the reverse of the call before.
  const platform::EvalResult bare = platform::callMethod(
      platform::Value(order_), "write_XML_B2B",
      {platform::Value(), platform::Value(), platform::Value(), platform::Value("1.2.3")});
  ASSERT_TRUE(bare.ok()) << bare.error;
  check(bare.value.text(), {"without settings", "", {"      <cultureId />"}, {"LEFT"}});

  // The same conversions as in the two tables above, this time looked up in the registry by name,
  // which checks the registration and the passing of arguments.
  test::runNamedCalls(
      registry,
      {{"CREATEXMLDATETIME",
        {platform::Date::fromYmd(2024, 5, 17), "14.30.05"},
        "2024-05-17T14:30:05.0000000+02:00"},
       {"CORRECTABERLUX", {"<z_7_M3>a</z_7_M1><z_7_M5>b</z_7_M5>"}, "<z_7_M5>b</z_7_M5><z_7_M3>a</z_7_M1>"}});
}

}  // namespace
