// The lens page's fields by edition and product check: the stock, RX,
// further-option and thickness fields, the option rows of three editions,
// the order-number, remark, reduction-prism, internal-remark and reference
// fields with the predefined remarks, the fonts, the decentration fields and
// the centration link.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "../StoreWidths.h"
#include "LensPhasesFixture.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "uisupport/UiHarness.h"

namespace orv::windows::order {
namespace {

using test::expectLooks;
using test::LensEnv;
using test::Want;

// MEROVANT.INI of an edition and a product check, with further sections.
std::string ini(const std::string& type, const std::string& check, const std::string& extra = "") {
  // Without a CONFIGURATION TYPE, the type given here also serves as the page's configuration
  // code. PRODUCT is the last section, so the extra text has to open a section of its own;
  // otherwise its keys would be read as part of PRODUCT.
  return "[MEROVANT]\r\nDATAACCESS=DBASE\r\nTYPE=" + type + "\r\n[PRODUCT]\r\nCHECK=" + check + "\r\n" +
         extra;
}

// Captions are compared through the text number, so the tests do not depend on the wording of the
// language in use.
std::string lang(int n) { return ui::langText(n); }

// ---- stock, RX, CTO, further option, thickness --------------------------------

TEST(LensFields, StockRxOptionAndThicknessByEditionAndCheck) {
  // The settings text is kept per case, because the type and the check are varied independently of
  // each other and some rows need a switch as well.
  struct Case {
    const char* what;
    std::string ini;
    // A Want reads by position: name, shown, enabled, position, size, caption as text, caption as
    // text number. An empty pair of braces leaves that property unchecked, so a row names only
    // what the case decides.
    std::vector<Want> wants;
  };
  // The order of the decisions shows in pairs of rows. OXU with KIW keeps the thickness field that
  // KIW alone hides, so the OXU case goes first and ends the choice. In the KIW row the left side
  // is the right side moved by 318: RX 360 to 678, stock 410 to 728, stock RX 470 to 788. QAYX
  // shows that the check is compared as a whole and not by its beginning.
  const std::vector<Case> cases = {
      {"OXU with KIW takes the OXU case only",
       ini("OXU", "KIW"),
       {{"lCTOR", true, false},
        {"Prism1R", {}, false},
        {"Base2L", {}, false},
        {"RBDMDevR", {}, false},
        {"lRXR", false},
        {"cLagerRX2", false},
        {"lOtherL", false},
        {"cAndere1", false},
        {"cCTOR", {}, {}, {}, ui::Size{108, 24}},
        {"lStockR", true, {}, ui::Pos{360, 376}},
        {"cLager1", true, {}, {}, ui::Size{56, 24}},
        {"MidThR", true, true}}},
      {"KIW lays the stock row out anew",
       ini("ABC", "KIW"),
       {{"MidThR", false, false},
        {"MidThL", false, false},
        {"cMittendicke1", false},
        {"cAndere1", true, {}, {}, {}, {}, 61},
        {"cCTOL", {}, {}, {}, ui::Size{68, 24}},
        {"lBalanceR", false},
        {"cAusgleich2", false},
        {"lRXR", true, {}, ui::Pos{360, 376}},
        {"cRX1", true, {}, ui::Pos{380, 376}},
        {"lStockR", true, {}, ui::Pos{410, 376}},
        {"cLager1", true, {}, ui::Pos{430, 376}, ui::Size{40, 24}},
        {"lStockRXR", true, {}, ui::Pos{470, 376}},
        {"cLagerRX1", true, {}, ui::Pos{490, 376}},
        {"lRXL", true, {}, ui::Pos{678, 376}},
        {"cRX2", true, {}, ui::Pos{698, 376}},
        {"lStockL", true, {}, ui::Pos{728, 376}},
        {"cLager2", true, {}, ui::Pos{748, 376}, ui::Size{40, 24}},
        {"lStockRXL", true, {}, ui::Pos{788, 376}},
        {"cLagerRX2", true, {}, ui::Pos{808, 376}},
        {"lOtherR", true}}},
      {"XUH",
       ini("ABC", "XUH"),
       {{"lRXL", false},
        {"lStockRXR", false},
        {"cCTOR", {}, {}, {}, ui::Size{68, 24}},
        {"lOtherR", false},
        {"cAndere2", false},
        {"MidThR", true, true}}},
      {"any other check with KNIFEEDGE",
       ini("ABC", "ABC", "[CONFIGURATION]\r\nKNIFEEDGE=YES\r\n"),
       {{"lRXR", false},
        {"cLagerRX1", false},
        {"lOtherR", true},
        {"cAndere1", true, {}, {}, {}, {}, 61},
        {"cAndere2", true, {}, {}, {}, {}, 61},
        {"cCTOR", {}, {}, {}, ui::Size{88, 24}}}},
      {"any other check without KNIFEEDGE",
       ini("ABC", "ABC"),
       {{"lOtherR", false}, {"cAndere1", false, {}, {}, {}, {}, 7059}, {"lStockR", true}}},
      {"QAY hides the thickness fields",
       ini("ABC", "QAY"),
       {{"MidThR", false, false}, {"cMittendicke2", false}}},
      {"a longer check that begins with QAY does not", ini("ABC", "QAYX"), {{"MidThL", true, true}}},
      {"KWE with KIW: the same as either alone",
       ini("KWE", "KIW"),
       {{"MidThR", false, false}, {"MidThL", false, false}, {"cMittendicke1", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new environment for each case, since the layout follows from the settings the page is
    // built with; a page used twice would carry the moves of the case before.
    LensEnv env(c.ini);
    expectLooks(env.page(), c.wants);
  }
}

// Three editions that change the same rows in different ways, so a shared change to the rows shows
// up here as a difference in one of them.
TEST(LensFields, OptionRowsOfJixWaqAndJqx) {
  // The clean, hard and UV boxes of both eyes with their captions, and the one caption they share.
  // They have to go together, or a caption would be left without its box.
  const std::vector<std::string> uvRow = {"lCleanR", "cClean1", "lHardR",  "cHart1", "lUVR",
                                          "cUV1",    "lCleanL", "cClean2", "lHardL", "cHart2",
                                          "lUVL",    "cUV2",    "cUVClean"};
  {
    SCOPED_TRACE("JIX");
    LensEnv env(ini("JIX", "JIX"));
    auto& p = env.page();
    // Checked one by one and not as a list of Wants, so that the failing name is printed.
    for (const std::string& n : uvRow) EXPECT_FALSE(test::lookOf(p, n).shown) << n;
    // The elliptic controls go too, and the base curve captions and add-on boxes are found at new
    // places.
    expectLooks(p, {{"lEllipticR", false},
                    {"lEllipticL", false},
                    {"cEllipse1", false},
                    {"cEllipse2", false},
                    {"cBasiskurve1", {}, {}, ui::Pos{469, 135}},
                    {"cBasiskurve2", {}, {}, ui::Pos{787, 134}},
                    {"lAddOn2R", {}, {}, ui::Pos{360, 276}},
                    {"cAddOn3L", {}, {}, ui::Pos{782, 276}}});
    // The flag has to follow the controls: it is false when the row is off, so it tells whether
    // the row is in use.
    EXPECT_FALSE(p.lUVHardClean);
    // The two index texts are looked up by their caption, and the expected places fix the order in
    // which they come: the left eye at x 787 first, then the right eye at 469, again 318 apart.
    const std::vector<QLabel*> index = test::staticsCaptioned(p, "dpt in Index 1.53");
    // An assertion that ends the test here, because the lines below index into the list.
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(lens::posOf(index[0]), (ui::Pos{787, 116}));
    EXPECT_EQ(lens::posOf(index[1]), (ui::Pos{469, 116}));
    EXPECT_EQ(lens::sizeOf(index[1]), (ui::Size{90, 20}));
    EXPECT_EQ(index[0]->alignment(), Qt::AlignCenter);
  }
  {
    SCOPED_TRACE("WAQ: the elliptic controls stay");
    LensEnv env(ini("WAQ", "WAQ"));
    auto& p = env.page();
    for (const std::string& n : uvRow) EXPECT_FALSE(test::lookOf(p, n).shown) << n;
    // The base curve caption ends at y 121 and not at 135 as in JIX, since WAQ has no index text
    // to make room for.
    expectLooks(p, {{"lEllipticR", true}, {"cEllipse2", true}, {"cBasiskurve1", {}, {}, ui::Pos{469, 121}}});
    EXPECT_FALSE(p.lUVHardClean);
    EXPECT_TRUE(test::staticsCaptioned(p, "dpt in Index 1.53").empty());
  }
  {
    SCOPED_TRACE("JQX");
    LensEnv env(ini("JQX", "JQX"));
    auto& p = env.page();
    // The JQX supplier row then takes the clean, hard and UV row off.
    expectLooks(p, {{"lCleanR", false},
                    {"cBasiskurve1", {}, {}, ui::Pos{469, 115}},
                    {"cBasiskurve2", {}, {}, ui::Pos{787, 114}}});
    EXPECT_FALSE(p.lUVHardClean);
    // JQX has its own caption for the index, taken from the language texts. The order of the two
    // lines is the reverse of JIX: there the index text has the smaller y, 116 against 135, here
    // the greater, 136 against 115.
    const std::vector<QLabel*> index = test::staticsCaptioned(p, lang(10414));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(lens::posOf(index[0]), (ui::Pos{787, 136}));
    EXPECT_EQ(lens::posOf(index[1]), (ui::Pos{469, 136}));
  }
}

// ---- order number, remark, reduction prism, internal remark --------------------

TEST(LensFields, OrderNumberRemarkReductionPrismAndInternalRemark) {
  struct Case {
    const char* what;
    std::string ini;
    std::vector<Want> wants;
  };
  // Opens the section once for the rows below; switches joined to it in one case, such as
  // REDUCTIONPRISM and REMARKINT, then fall into the same section.
  const std::string conf = "[CONFIGURATION]\r\n";
  // The first row gives the places without any switch, and the others are read against it. Either
  // REDUCTIONPRISM or REMARKINT shifts the remark and reference row by 10, so Remark goes from 27
  // to 37. With both switches it must still be 37 and not 47. Reference1 moves from 1 to 11 with
  // the internal remark alone but stays at 1 when the reduction prism is there as well. Hidden
  // fields are checked for their place too, because the moves do not ask whether a field is shown.
  const std::vector<Case> cases = {
      {"all off: nothing moves",
       ini("ABC", "ABC"),
       {{"OrdNumb", false, false},
        {"cAuftragsnummer", false},
        {"lReductionprism", false},
        {"cReduktionsprisma", false, {}, ui::Pos{178, 2}},
        {"RemarkInt", false, false},
        {"cBemerkungInt", false},
        {"Reference1", false, false, ui::Pos{281, 1}},
        {"Remark", true, true, ui::Pos{576, 27}},
        {"cBemerkung", true, {}, ui::Pos{500, 28}},
        {"Reference", true, true, ui::Pos{281, 28}},
        {"cReferenz", true, {}, ui::Pos{178, 28}}}},
      {"order number typed freely",
       ini("ABC", "ABC", conf + "ORDNUMB=FREEENTRY\r\n"),
       {{"OrdNumb", true, true}, {"cAuftragsnummer", true}}},
      {"order number from the job tray",
       ini("ABC", "ABC", conf + "ORDNUMB=JOBTRAY\r\n"),
       {{"OrdNumb", true, true}, {"cAuftragsnummer", true, {}, {}, {}, "Jobtray"}}},
      {"REMARK NO",
       ini("ABC", "ABC", conf + "REMARK=NO\r\n"),
       {{"Remark", false, false}, {"cBemerkung", false}}},
      {"REDUCTIONPRISM with the internal remark: each moves once",
       ini("ABC", "ABC", conf + "REDUCTIONPRISM=YES\r\nREMARKINT=YES\r\n"),
       {{"Remark", true, {}, ui::Pos{576, 37}},
        {"cBemerkung", {}, {}, ui::Pos{500, 38}},
        {"Reference", {}, {}, ui::Pos{281, 38}},
        {"cReferenz", {}, {}, ui::Pos{178, 38}},
        {"RemarkInt", true, true, ui::Pos{576, 11}},
        {"cBemerkungInt", true, {}, ui::Pos{500, 12}},
        {"cReduktionsprisma", false, {}, ui::Pos{178, 12}},
        {"lReductionprism", false, {}, ui::Pos{281, 10}},
        {"Reference1", false, {}, ui::Pos{281, 1}}}},
      {"internal remark alone",
       ini("ABC", "ABC", conf + "REMARKINT=YES\r\n"),
       {{"RemarkInt", true, true, ui::Pos{576, 11}},
        {"cBemerkungInt", true, {}, ui::Pos{500, 12}},
        {"Remark", {}, {}, ui::Pos{576, 37}},
        {"cBemerkung", {}, {}, ui::Pos{500, 38}},
        {"Reference", {}, {}, ui::Pos{281, 38}},
        {"cReferenz", {}, {}, ui::Pos{178, 38}},
        {"Reference1", false, {}, ui::Pos{281, 11}},
        {"cReduktionsprisma", false, {}, ui::Pos{178, 12}}}},
      {"internal remark in JIX is not in use",
       ini("JIX", "JIX", conf + "REMARKINT=YES\r\n"),
       {{"RemarkInt", false, false, ui::Pos{576, 1}},
        {"cBemerkungInt", false},
        {"Remark", {}, {}, ui::Pos{576, 37}},
        {"Reference1", false, {}, ui::Pos{281, 11}}}},
      {"internal remark in WAQ with the reduction prism",
       ini("WAQ", "WAQ", conf + "REMARKINT=YES\r\nREDUCTIONPRISM=YES\r\n"),
       {{"RemarkInt", false, false},
        {"lReductionprism", false, {}, ui::Pos{281, 10}},
        {"cReduktionsprisma", false, {}, ui::Pos{178, 12}},
        {"Remark", {}, {}, ui::Pos{576, 37}}}},
      {"REMARK NO still lets the hidden field move",
       ini("ABC", "ABC", conf + "REMARK=NO\r\nREDUCTIONPRISM=YES\r\n"),
       {{"Remark", false, false, ui::Pos{576, 37}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LensEnv env(c.ini);
    auto& p = env.page();
    expectLooks(p, c.wants);
    // Without a panel no progressive group is chosen: the lens refresh keeps
    // the reduction prism hidden, and a hidden one is ordered.
    EXPECT_EQ(p.lReductionprism->getData(), c.ini.find("REDUCTIONPRISM=YES") != std::string::npos);
    // The list of predefined remarks exists only with REMARKSTRUCT=YES, so code that uses the
    // pointer has to reckon with null.
    EXPECT_EQ(p.RemStruct, nullptr);
    // The internal remark starts empty in all these cases, also where its field is in use.
    EXPECT_EQ(p.cRemarkInt, "");
  }
}

TEST(LensFields, RemarkListFromTheRemarkFile) {
  LensEnv env(ini("ABC", "ABC", "[CONFIGURATION]\r\nREMARKSTRUCT=YES\r\n"));
  // Another letter case than the program asks for; blank lines, a line of
  // one field, a line of separators only, a byte outside ASCII.
  env.fixture.dir.write("remark_DE.txt",
                        "A1;Bitte eilig\r\n\r\nB2;Kunde wartet\r\n\r\n\r\nSOLO\r\n;;\r\nC3;Gr\xFC\xDF"
                        "e;extra\r\n");
  // The file has to be written before this call, because the page is built here and fills its list
  // from it.
  auto& p = env.page();
  // An assertion, since the rest of the test reads through this pointer.
  ASSERT_NE(p.RemStruct, nullptr);
  // The list is made only on demand, so it also has to be registered under its name; otherwise a
  // lookup by name would miss it.
  EXPECT_EQ(test::named(p, "RemStruct"), p.RemStruct);
  EXPECT_EQ(lens::posOf(p.RemStruct), (ui::Pos{646, -95}));
  EXPECT_EQ(lens::sizeOf(p.RemStruct), (ui::Size{226, 122}));
  std::vector<std::string> keys, items;
  // A key need not be a text. The question mark keeps such a key in the list, so the positions of
  // keys and entries still match.
  for (const platform::Value& k : p.RemStruct->aKey) keys.push_back(k.isText() ? k.text() : "?");
  for (int i = 0; i < p.RemStruct->count(); ++i) items.push_back(ui::fromQString(p.RemStruct->itemText(i)));
  // Nine lines give five entries: the empty one put in front, then A1, B2, SOLO and C3. The three
  // blank lines and the line of separators add nothing.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0], "");
  EXPECT_EQ(items[1], "Bitte eilig");
  EXPECT_EQ(items[2], "Kunde wartet");
  EXPECT_EQ(items[3], "SOLO");  // one field: key and text
  // The third field of the line, "extra", is dropped, and the two bytes outside ASCII arrive
  // unchanged. The literal is split because the "e" would otherwise be read as another digit of
  // the hex escape before it.
  EXPECT_EQ(items[4],
            "Gr\xFC\xDF"
            "e");
  // Keys and entries share one index, with the empty entry at 0 in both, so index 3 is the line
  // that had a single field.
  EXPECT_EQ(keys[3], "SOLO");
  EXPECT_EQ(keys[4], "C3");
  ASSERT_TRUE(p.aRemStruct.isArray());
  // One fewer than the box shows: the empty entry belongs to the control and not to the remarks
  // that were read.
  EXPECT_EQ(p.aRemStruct.array()->size(), 4u);
  // Only the line of separators is reported as lacking both; the three blank lines are passed over
  // without a message.
  EXPECT_EQ(env.logged("without key or text"), 1);
  // The line with SOLO is reported as well, although it is kept with its key as the text.
  EXPECT_EQ(env.logged("has no text"), 1);
  // The internal remark is not in use beside the list; the rows moved once.
  expectLooks(
      p, {{"RemarkInt", false, false}, {"cBemerkungInt", false}, {"Remark", true, {}, ui::Pos{576, 37}}});
  // The chosen entry is found by its key.
  p.RemStruct->setKey(platform::Value("B2"));
  // The key that was set comes back, which shows that the lookup goes by key and not by the shown
  // text "Kunde wartet".
  EXPECT_EQ(p.RemStruct->getKey().text(), "B2");
}

// A file that is not there must not keep the page from opening: the box is still made and can be
// left empty.
TEST(LensFields, MissingRemarkFileGivesTheEmptyEntryOnly) {
  LensEnv env(ini("ABC", "ABC", "[CONFIGURATION]\r\nREMARKSTRUCT=YES\r\n"));
  auto& p = env.page();
  ASSERT_NE(p.RemStruct, nullptr);
  EXPECT_EQ(p.RemStruct->count(), 1);
  // An array without elements and not an empty value, so code that walks through the remarks needs
  // no case of its own.
  EXPECT_TRUE(p.aRemStruct.isArray() && p.aRemStruct.array()->empty());
}

// The caption of the internal remark is used again as the caption of the list, and the edition
// decides its text and place. KWE and QYP put it at y 4 beside a remark row that keeps its place,
// while JQX and WAQ move the list up and the remark down to y 7.
TEST(LensFields, RemarkListAdjustedByEdition) {
  struct Case {
    const char* edition;
    std::vector<Want> wants;
  };
  const std::vector<Case> cases = {
      {"KWE",
       {{"cBemerkungInt", true, {}, ui::Pos{500, 4}, ui::Size{146, 22}, {}, 10290},
        {"RemStruct", true, {}, ui::Pos{646, -95}, ui::Size{226, 122}}}},
      {"JQX",
       {{"cBemerkungInt", true, {}, ui::Pos{554, 34}, ui::Size{140, 22}, "Rabatt (%)"},
        {"cBemerkung", true, {}, ui::Pos{554, 8}, ui::Size{152, 22}, "Lieferscheinnr. Erstbestellung"},
        {"Remark", true, {}, ui::Pos{712, 7}, ui::Size{64, 22}},
        {"RemStruct", true, {}, ui::Pos{712, -61}, ui::Size{160, 122}}}},
      {"WAQ",
       {{"cBemerkungInt", true, {}, ui::Pos{500, 34}, {}, "Zusatzaktion"},
        {"Remark", true, {}, ui::Pos{576, 7}},
        {"cBemerkung", true, {}, ui::Pos{500, 8}},
        {"RemStruct", true, {}, ui::Pos{576, -61}, ui::Size{296, 122}}}},
      {"QYP",
       {{"cBemerkungInt", true, {}, ui::Pos{500, 4}, ui::Size{146, 22}, "Routing Interfaces"},
        {"RemarkInt", false, false}}},
      // Both the QYP#JIX and the JIX adjustment: the internal remark stays in use.
      {"JIX",
       {{"cBemerkungInt", true, {}, ui::Pos{500, 4}, ui::Size{146, 22}, "Routing Interfaces"},
        {"RemarkInt", true, true, ui::Pos{176, 5}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    // The same code goes into type and check, as these adjustments are told apart by the edition
    // code alone.
    LensEnv env(ini(c.edition, c.edition, "[CONFIGURATION]\r\nREMARKSTRUCT=YES\r\n"));
    expectLooks(env.page(), c.wants);
  }
}

// The second reference has no caption of its own. It takes that of the reduction prism, which is
// why cReduktionsprisma is shown here while the box lReductionprism stays hidden.
TEST(LensFields, SecondReference) {
  struct Case {
    // The caption and referenceCaption members are text numbers for the second and the first
    // reference. OXU and UWA use the same two numbers the other way round; ABC has one text for
    // both and tells them apart by the suffix " 1".
    const char* edition;
    int caption;
    const char* suffix;
    int referenceCaption;
    int length;
  };
  // The DBF header keeps 20 characters of the second reference.
  const std::vector<Case> cases = {
      {"ABC", 7016, " 1", 7016, 20},
      {"OXU", 7016, "", 7341, 20},
      {"UWA", 7341, "", 7016, 16},
      {"QAY", 7341, "", 7016, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    LensEnv env(ini(c.edition, c.edition, "[CONFIGURATION]\r\nREFERENCE1=YES\r\n"));
    auto& p = env.page();
    expectLooks(p, {{"Reference1", true, true},
                    {"cReduktionsprisma", true, {}, {}, {}, lang(c.caption) + c.suffix},
                    {"cReferenz", true, {}, {}, {}, {}, c.referenceCaption},
                    {"lReductionprism", false}});
    // The shorter 16 of UWA and QAY is the edition's own limit and lies below the 20 the store
    // would keep, so the smaller of the two applies.
    EXPECT_EQ(p.Reference1->maxLength(), c.length);
    // An over-long reference keeps the field's maximum.
    p.Reference1->setData(std::string(40, 'R'));
    // Text set by the program has to obey the limit as typed text does: of 40 characters at most
    // 20, or 16, may remain.
    EXPECT_LE(p.Reference1->getData().size(), static_cast<size_t>(c.length));
  }
}

// A field takes no more than the store it is saved to keeps, whatever the
// settings give it, so an order the page took is stored whole.
TEST(LensFields, EveryTextFieldTakesNoMoreThanItsStoreKeeps) {
  // Each row ties a field to the place it is saved to, given once for the DBF store and once for
  // SQL, because the names differ: Reference1 is kept as PRODPLAN in one and as Reference1 in the
  // other. A field whose store width matters belongs in this table.
  const struct Row {
    const char* field;
    test::StoredAs stored;
  } rows[] = {
      {"Reference", {"REFERENCE", "Reference"}},
      {"Reference1", {"PRODPLAN", "Reference1"}},
      {"RefFirst", {"CONSRES", "ConsRes"}},
      {"CustNumb", {"CUSTNUMB", "CustNumb"}},
  };
  // The two stores may keep different widths, so the limits are checked for both.
  for (const bool sql : {false, true}) {
    // An empty REFERENCE leaves the width to the page; 40 asks for a wide field. The setting may
    // narrow a field but must not lift it above what the store keeps.
    for (const char* reference : {"", "40"}) {
      SCOPED_TRACE(std::string(sql ? "SQL" : "DBASE") + " REFERENCE=" + reference);
      // The settings are written out here because ini() always gives DBASE as the data access.
      LensEnv env("[MEROVANT]\r\nDATAACCESS=" + std::string(sql ? "SQL" : "DBASE") +
                  "\r\n[CONFIGURATION]\r\nREFERENCE1=YES\r\nSECONDPAIR=YES\r\nREFERENCE=" + reference +
                  "\r\n");
      auto& p = env.page();
      for (const Row& r : rows) {
        auto* f = qobject_cast<ui::XG_DesignSLE*>(test::named(p, r.field));
        // The cast gives null both for a field that is not on the page and for a control of
        // another type, and the assertion stops before it is used.
        ASSERT_TRUE(f) << r.field;
        // Checks the limit for typing, while the text of 60 characters set below checks the way
        // past the keyboard.
        EXPECT_LE(f->maxLength(), test::storeWidth(r.stored, sql)) << r.field;
        // What it took is what it holds: never more than the store keeps.
        f->setData(std::string(60, 'W'));
        EXPECT_LE(static_cast<int>(f->getData().size()), test::storeWidth(r.stored, sql)) << r.field;
      }
    }
  }
}

// ---- fonts, decentration, centration link, knife edge ---------------------------

TEST(LensFonts, CompoundFontsOrTheCodePageFontObjects) {
  // The group captions, the order header and the prices get their fonts by separate rules, so they
  // are kept in three lists.
  const std::vector<std::string> groups = {"cRefraktion", "cProdukt", "cKunde",      "cStatus",
                                           "cGeometrie",  "cPrismen", "cZentrierung"};
  const std::vector<std::string> header = {"cReferenz", "StCustNumb", "StCustName",
                                           "EntryDate", "SendDate",   "NumbStat"};
  const std::vector<std::string> prices = {"cAlsEntwurf", "PriceLens", "PriceOpt", "PriceFrame", "PriceTot"};
  // Fonts are compared by a key made from them, so two fonts that were created separately can
  // still count as equal.
  const auto fontOf = [](Lens& p, const std::string& n) {
    return ::orv::test::fontKey(test::named(p, n)->font());
  };
  {
    SCOPED_TRACE("no code page");
    LensEnv env(ini("ABC", "ABC"));
    // Set before page() is called, because the fonts are chosen while the page is built. A code
    // page of 0 means none, and the fonts then come from their compound names.
    pub().nPubCodePage = 0;
    auto& p = env.page();
    for (const std::string& n : groups)
      EXPECT_EQ(fontOf(p, n), ::orv::test::fontKey(ui::fontFromCompoundName("9.Arial Fett Kursiv"))) << n;
    EXPECT_EQ(fontOf(p, "OrderInfo"), ::orv::test::fontKey(ui::fontFromCompoundName("16.Arial Fett Kursiv")));
    for (const std::string& n : header)
      EXPECT_EQ(fontOf(p, n), ::orv::test::fontKey(ui::fontFromCompoundName("10.Arial Fett"))) << n;
    // The draft caption and the prices keep the layout's font.
    for (const std::string& n : prices)
      EXPECT_EQ(fontOf(p, n), ::orv::test::fontKey(ui::fontFromCompoundName("8.Arial"))) << n;
  }
  {
    SCOPED_TRACE("code page 1250");
    LensEnv env(ini("ABC", "ABC"));
    // With a code page the shared font objects are used in place of the compound names. The face
    // and size of the groups, the header and the order info correspond to those above; only the
    // source changes.
    pub().nPubCodePage = 1250;
    auto& p = env.page();
    for (const std::string& n : groups)
      EXPECT_EQ(fontOf(p, n), ::orv::test::fontKey(ui::pubFont(ui::PubFont::Arial9FettKurs))) << n;
    EXPECT_EQ(fontOf(p, "OrderInfo"), ::orv::test::fontKey(ui::pubFont(ui::PubFont::Arial16FettKurs)));
    for (const std::string& n : header)
      EXPECT_EQ(fontOf(p, n), ::orv::test::fontKey(ui::pubFont(ui::PubFont::Arial10Fett))) << n;
    // The one group whose look really differs: the prices go from the layout's 8 point Arial to
    // the bold 10 point font that the header uses.
    for (const std::string& n : prices)
      EXPECT_EQ(fontOf(p, n), ::orv::test::fontKey(ui::pubFont(ui::PubFont::Arial10Fett))) << n;
  }
}

// Runs the same steps with and without DECENTER, so the second case also shows that a click on a
// plain caption changes nothing.
TEST(LensFonts, DecentrationFieldsOutOfUseAndTheCentrationLink) {
  for (const bool decenter : {false, true}) {
    SCOPED_TRACE(decenter ? "DECENTER" : "no DECENTER");
    LensEnv env(ini("ABC", "ABC", decenter ? "[CONFIGURATION]\r\nDECENTER=YES\r\n" : ""));
    auto& p = env.page();
    // With DECENTER too the fields start out hidden and disabled. They belong to the switched
    // state, which only the click below brings about.
    expectLooks(
        p,
        {{"DecXR", false, false}, {"DecXL", false, false}, {"DecYR", false, false}, {"DecYL", false, false}});
    // With DECENTER the caption is a link button and not a plain text, so the member, the lookup
    // by name and the list of members must all lead to the same control. A pointer left over from
    // a replaced one would be found here.
    ASSERT_EQ(test::named(p, "cZentrierung"), p.cZentrierung);
    for (const auto& [name, control] : p.members())
      if (name == "cZentrierung") {
        EXPECT_EQ(control, p.cZentrierung);
      }
    // The cast tells which kind of control it is: null means a plain caption.
    auto* link = qobject_cast<ui::XG_DesignUnderScoreButton*>(p.cZentrierung);
    EXPECT_EQ(link != nullptr, decenter);
    // Place and size are the same in both cases; only the arrow after the text shows that there is
    // something to click.
    expectLooks(p, {{"cZentrierung",
                     true,
                     {},
                     ui::Pos{748, 508},
                     ui::Size{100, 24},
                     decenter ? lang(34) + " >>" : lang(34)}});
    // The page has to be shown and active before the click, or the mouse event might not reach the
    // control.
    p.show();
    ASSERT_TRUE(::orv::test::showActive(&p));
    ::orv::test::click(p.cZentrierung);
    ::orv::test::processEvents();
    // The link switches the centring to decentration: its fields come, the
    // caption points back.
    EXPECT_EQ(p.lCenterDec, decenter);
    // The visible fields have to agree with lCenterDec, since the flag and the controls are
    // switched in one step.
    EXPECT_EQ(lens::isShown(p.DecXR), decenter);
    // The arrow moves from behind the text to the front of it: "text >>" becomes "<< text", and
    // the plain caption keeps its text.
    EXPECT_EQ(ui::caption(p.cZentrierung), decenter ? "<< " + lang(34) : lang(34));
    // Colour and alignment are asked of the link only, because the plain caption has no nCol to
    // read.
    if (link) {
      EXPECT_EQ(link->nCol, ui::clr::Blue);
      EXPECT_EQ(link->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
}

}  // namespace
}  // namespace orv::windows::order
