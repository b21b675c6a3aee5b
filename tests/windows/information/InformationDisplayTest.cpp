// What the view shows of one order: the diameter text, refraction and
// lens values, product lines, remark and references, the profiler line,
// the PD and height labels and the end-customer page.
#include <gtest/gtest.h>

#include <map>

#include "InfoPageFixture.h"
#include "catalogue/LensProduct.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/information/InformationDisplay.h"
#include "windows/information/layouts/_INFOFORM.h"

namespace orv::windows::information {
namespace {

using order::Order_Header;
using order::Order_Side;
using platform::Value;

// The tests start from a cleared order and set just the fields they look at, so an expected blank
// or zero further down comes from clear().
std::shared_ptr<Order_Header> clearedOrder() {
  auto o = Order_Header::create();
  o->clear();
  return o;
}

// Writes the pairs from slot 0 upwards, each as code, type and an empty third element. Slots past
// the end of the list are not touched, so a shorter list after a longer one leaves old codes
// behind unless the caller blanks them.
void setCodes(Order_Side& side, std::initializer_list<std::pair<const char*, const char*>> codes) {
  int i = 0;
  for (const auto& [code, type] : codes) (*side.aCode)[i++] = Value::newArray({Value(code), Value(type), ""});
}

TEST(InformationDisplay, DiameterText) {
  MainSettings plain;
  MainSettings elliptic;
  elliptic.elliptic = true;
  elliptic.separator = "x";
  MainSettings kwe;
  kwe.check = "KWE";
  kwe.elliptic = true;
  // The settings under test are built by hand above; this view is there for read(), which has to
  // find separator and elliptic flag in MEROVANT.INI. The file names no decentration kind, so
  // "INTL" is what read() gives without one.
  View v("[PRODUCT]\nSEPARATORDM=x\n[CONFIGURATION]\nELLIPTICDM=YES\n");
  const MainSettings read = MainSettings::read();
  EXPECT_EQ(read.separator, "x");
  EXPECT_TRUE(read.elliptic);
  EXPECT_EQ(read.decentType, "INTL");
  struct Case {
    // Held by reference, so the three settings objects must outlive the table.
    const MainSettings& s;
    double dm1, dm2, dm3;
    // Each diameter has two places: 8 becomes " 8" and 100 becomes "**". Plain settings mark a
    // third diameter with " E" only. Elliptic ones write it after a slash and skip a zero second
    // one, so 70, 0, 55 reads "70/55". KWE adds text 114 while the third is zero and nothing once
    // it is set, even with the elliptic flag on.
    std::string text;
  } cases[] = {
      {plain, 70, 0, 0, "70"},        {plain, 70, 65, 0, "70/65"},
      {plain, 70, 65, 55, "70/65 E"}, {plain, 8, 0, 0, " 8"},
      {plain, 100, 0, 0, "**"},       {elliptic, 70, 65, 55, "70x65/55"},
      {elliptic, 70, 0, 55, "70/55"}, {kwe, 70, 65, 0, "70/65 " + ui::langText(114)},
      {kwe, 70, 65, 55, "70/65"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(diameterText(c.dm1, c.dm2, c.dm3, c.s), c.text) << c.dm1 << " " << c.dm2 << " " << c.dm3;
}

TEST(InformationDisplay, RefractionAndLensValues) {
  // The page reference taken next points into this view, so the view has to live until the end of
  // the test.
  View v;
  _INFOMAIN& m = *v.make().oMain;
  auto o = clearedOrder();
  Order_Side& r = *o->oSideR;
  Order_Side& l = *o->oSideL;
  r.lOrder = l.lOrder = true;
  r.nSphere = 0;
  r.nCylinder = 0;
  r.cAxis = "090";  // no cylinder: the axis is not shown
  r.nAddition = 2.5;
  r.nPrism1 = 1.5;
  r.cBase1 = "270";
  // With a decentration of 2 and the kind "INTL", the PD fields show the decentration in place of
  // the stored PD of 32 and 31.5. The left side changes sign: "  2.0" on the right, " -2.0" on the
  // left.
  r.nPD = 32;
  r.nDH = 22;
  r.nDecentX = 2;
  r.nMinEdg = 1.2;
  r.nBasCurv = 4;
  l.nSphere = -2.25;
  l.nCylinder = 10.5;
  l.cAxis = "005";
  l.nAddition = 2.5;
  l.oIndividSide->nDegression = 1.75;
  l.nPrism2 = -1;  // not a prism
  l.cBase2 = "90";
  l.nPD = 31.5;
  l.nDecentX = 2;
  // The flag makes the left height show a vertical decentration even when it is zero, hence "
  // 0.0". The right side has no flag and shows its stored height of 22.
  l.lDecentY = true;
  l.nMinCtr = 1.8;
  catalogue::LensProduct right("R"), left("L");
  left.cType4 = "R";  // degressive: the addition field shows the degression
  MainSettings s;
  EXPECT_TRUE(showRefraction(m, *o, right, left, s));
  // Leading blanks are part of the expected text, since the numbers are padded to a fixed width. A
  // zero sphere is still written as "+0.00", whereas a zero cylinder leaves its field and the axis
  // empty.
  const std::map<QLabel*, std::string> shown = {
      {m.SPHERER, "+0.00"},    {m.CYLINDERR, ""}, {m.AXISR, ""},         {m.ADDITIONR, "2.50"},
      {m.PRISM1R, " 1.50"},    {m.BASE1R, "270"}, {m.PDR, "  2.0"},      {m.HEIGHTR, " 22.0"},
      {m.RDR, " 1.20"},        {m.MDR, ""},       {m.BASECURR, " 4.00"}, {m.SPHEREL, "-2.25"},
      {m.CYLINDERL, "+10.50"}, {m.AXISL, "005"},  {m.ADDITIONL, "1.75"}, {m.PRISM2L, ""},
      {m.BASE2L, ""},          {m.PDL, " -2.0"},  {m.HEIGHTL, "  0.0"},  {m.MDL, " 1.80"},
  };
  for (const auto& [field, text] : shown)
    EXPECT_EQ(ui::caption(field), text) << field->objectName().toStdString();

  // Another decentration kind shows the left side as stored; no
  // decentration keeps PD and height; BASECURVE=NO and QOD show the CVD.
  for (QLabel* w : {m.PDL, m.PDR, m.BASECURL}) ui::setCaption(w, "");
  // The three fields were blanked first, so that a text left by the first run cannot pass for a
  // new one. BASECURR was not blanked on purpose: the right side has no CVD, so nothing is written
  // and " 4.00" has to remain.
  s.decentType = "DIN";
  s.baseCurve = "NO";
  s.check = "QOD";
  r.nDecentX = 0;
  l.nBasCurv = 5;
  l.oIndividSide->nCVD = 12;
  l.lDecentY = false;
  EXPECT_TRUE(showRefraction(m, *o, right, left, s));
  EXPECT_EQ(ui::caption(m.PDL), "  2.0");
  EXPECT_EQ(ui::caption(m.PDR), " 32.0");
  EXPECT_EQ(ui::caption(m.BASECURL), " 12.0");
  EXPECT_EQ(ui::caption(m.BASECURR), " 4.00") << "set by the run before";

  // A side that is not ordered keeps its fields.
  l.lOrder = r.lOrder = false;
  // The stored sphere is still -2.25. Without this blanking the field would read the same whether
  // the side was skipped or written again.
  ui::setCaption(m.SPHEREL, "");
  r.nDecentX = 0;
  // The result is true while a side is ordered, as in the two runs above, and false here, where
  // neither is.
  EXPECT_FALSE(showRefraction(m, *o, right, left, s));
  EXPECT_EQ(ui::caption(m.SPHEREL), "");
}

// A small catalogue for productLine, keyed by kind and code, as in "L:LA". A code it does not hold
// gives an empty text, which is how the unknown tint further down is made.
struct Catalogue {
  std::map<std::string, std::string> texts;
  Describe describe() const {
    // The lambda keeps a pointer to this Catalogue, so the object must outlive the Describe made
    // from it.
    return [this](const std::string& code, const std::string& kind) {
      const auto it = texts.find(kind + ":" + code);
      return it == texts.end() ? std::string() : it->second;
    };
  }
};

TEST(InformationDisplay, ProductLines) {
  View v;
  const Catalogue cat{{{"L:LA", "Lens A "},
                       {"C:T1", " Grey"},
                       {"O:AR", "AR"},
                       {"O:HC", "Hard"},
                       {"O:CT", "Cut"},
                       {"O:EX", "Express"},
                       {"O:KN", "Knife"}}};
  auto o = clearedOrder();
  Order_Side& side = *o->oSideR;
  side.nDM1 = 70;
  side.nDM2 = 65;
  // The type decides under which kind a code is looked up: "01" finds the lens under L, "02" the
  // tint under C and "03" the coating under O. The parts are joined by "  /  ", with the diameters
  // after the lens.
  setCodes(side, {{"LA", "01"}, {"T1", "02"}, {"AR", "03"}});
  side.nAbsoTop = 85;
  // The edge figure is followed by what is missing to ten, so "3" reads 3:7. For "0" that would be
  // ten, which does not fit the single place and reads 0:* in the table below.
  side.cAbsoEdge = "3";
  const DisplayLists none;
  MainSettings s;
  const Describe d = cat.describe();
  EXPECT_EQ(productLine(side, none, s, d), "Lens A  /  70/65  /  Grey 85% 3:7  /  AR");

  MainSettings kiw;
  kiw.check = "KIW";
  EXPECT_EQ(productLine(side, none, kiw, d), "Lens A  /  70/65  /  AR  /  Grey 85% 3:7");
  // The edition must match exactly: KIW puts the coating before the tint, while KIWCH, which only
  // begins with the same letters, keeps the usual order.
  kiw.check = "KIWCH";
  EXPECT_EQ(productLine(side, none, kiw, d), "Lens A  /  70/65  /  Grey 85% 3:7  /  AR");

  struct Absorption {
    double top, bottom;
    const char* edge;
    // Equal values at top and bottom are written once, a zero top leaves just the bottom value,
    // two different values appear both, and with two zeros only the tint's name remains.
    const char* tint;
  } absorption[] = {{85, 85, "", "Grey 85%"},
                    {0, 20, "", "Grey 20%"},
                    {10, 20, "0", "Grey 10% 20% 0:*"},
                    {0, 0, "", "Grey"}};
  for (const Absorption& a : absorption) {
    side.nAbsoTop = a.top;
    side.nAbsoBottom = a.bottom;
    side.cAbsoEdge = a.edge;
    EXPECT_EQ(productLine(side, none, s, d), std::string("Lens A  /  70/65  /  ") + a.tint + "  /  AR");
  }

  // Only a tint: the line starts with the separator and no diameter; an
  // empty tint takes no absorption values.
  side.nAbsoTop = 50;
  // This list fills slot 0 only, so the next two slots, which still hold T1 and AR from before,
  // are emptied by hand. Bottom value and edge are already zero and empty from the last row of the
  // table, which is why 50 stands alone.
  setCodes(side, {{"T1", "02"}});
  (*side.aCode)[1] = Value();
  (*side.aCode)[2] = Value();
  side.nDM1 = 8;
  EXPECT_EQ(productLine(side, none, s, d), "  /  Grey 50%");
  setCodes(side, {{"LA", "01"}, {"XX", "02"}});
  // XX has no catalogue text, so its whole part goes, separator and absorption of 50 included. The
  // first diameter of 8 is padded, which puts three blanks after the slash.
  EXPECT_EQ(productLine(side, none, s, d), "Lens A  /   8/65");

  // Fictive marks of the side and its individual record, control text,
  // CTO (hidden by HIDECTO), knife edge, express and configured add-ons.
  setCodes(side, {{"LA", "01"}, {"HC", "04"}, {"CT", "20"}, {"KN", "21"}, {"EX", "71"}});
  side.lFictiv = true;
  side.oIndividSide->cFictiv = "1";
  side.cControl = "1000";
  const std::string fictive = " (" + ui::langText(10252) + ")";
  // The marks follow the catalogue text as it is, its blank included.
  const std::string lens = "Lens A " + fictive + fictive + "  /   8/65";
  const std::string line = productLine(side, none, s, d);
  // The line is searched for its parts instead of being compared as a whole, so these checks say
  // nothing about where the control text and the express option stand.
  EXPECT_NE(line.find(lens), std::string::npos) << line;
  EXPECT_NE(line.find("  /  " + ui::langText(4)), std::string::npos) << line;
  EXPECT_NE(line.find("Express"), std::string::npos) << line;
  MainSettings hide;
  hide.hideCto = true;
  EXPECT_EQ(productLine(side, none, hide, d).find("Cut"), std::string::npos);
  DisplayLists addOns;
  addOns.aAddOn1 = {"1"};  // no component type: the express option stays
  addOns.aAddOn2 = {"2", "KNED"};
  // Add-ons may only lengthen the line. Cutting off as many characters as the line has without
  // them must leave exactly the configured knife edge.
  EXPECT_EQ(productLine(side, addOns, s, d).substr(line.size()), "  /  Knife");
  // The left side never got any codes, so it gives an empty line without separators.
  EXPECT_EQ(productLine(*o->oSideL, none, s, d), "");
}

TEST(InformationDisplay, RemarkReferencesAndProfilerLine) {
  View v;
  // Each row is a key followed by its text. K0 has no text, so that a row lacking its second
  // element is covered too.
  const std::vector<std::vector<std::string>> remarks = {{"K0"}, {"K1", "Rush"}};
  MainSettings s, jqx;
  jqx.configuration = "JQX";
  auto o = clearedOrder();
  o->cRemark = "abc";
  o->cRemarkKey = "K1";
  EXPECT_EQ(remarkText(*o, remarks, s), "abc / Rush");
  // JQX turns the order round: the text of the key comes first, then a fixed phrase with the
  // order's own remark behind it. The phrase stays even when that remark is empty, as the check
  // after the next shows.
  EXPECT_EQ(remarkText(*o, remarks, jqx), "Rush / Lieferscheinnr. Erstbestellung abc");
  o->cRemark = "";
  EXPECT_EQ(remarkText(*o, remarks, s), "Rush");
  EXPECT_EQ(remarkText(*o, remarks, jqx), "Rush / Lieferscheinnr. Erstbestellung ");
  // The remark is cut to 50 characters before it is trimmed: one blank and 49 letters remain, and
  // the trim takes the blank. Trimming first would leave 50 letters.
  o->cRemark = " " + std::string(60, 'x');
  o->cRemarkKey = "K9";
  // K9 is not in the list and adds nothing, not even the separator. K0 below is found, so its
  // missing text still leaves "abc / ".
  EXPECT_EQ(remarkText(*o, remarks, s), std::string(49, 'x'));
  o->cRemark = "abc";
  o->cRemarkKey = "K0";  // a line with a key only
  EXPECT_EQ(remarkText(*o, remarks, s), "abc / ");
  EXPECT_EQ(remarkText(*o, {}, s), "abc");

  o->cReference = " R-1 ";
  EXPECT_EQ(referenceText(*o), "R-1");
  o->cReference1 = "X ";
  // The outer blanks of each reference go before the two are joined by a backslash. With only one
  // reference no backslash is written.
  EXPECT_EQ(referenceText(*o), "R-1 \\ X");

  // The blank behind the name is deliberate: it survives in front of the comma in every expected
  // line.
  o->cConsumerName = "Doe ";
  o->cConsumerForeName = " Jane";
  const std::string date = platform::dateToText(platform::Date::fromYmd(2026, 3, 4));
  // The reference is split at "#" into a mark, date with time, and one flag each for right and
  // left. T and F give "R / " with the slash, F and T give "L" alone. If the reference is empty or
  // breaks off within the date, the gaps of four, two and four blanks remain, ten in a row.
  struct Case {
    const char* ref;
    std::string line;
  } cases[] = {
      {"P#2026-03-04 09:15#T#T", "Doe , Jane    " + date + "  09:15    R / L"},
      {"P#2026-03-04 09:15#T#F", "Doe , Jane    " + date + "  09:15    R / "},
      {"P#2026-03-04 09:15#F#T", "Doe , Jane    " + date + "  09:15    L"},
      {"P#2026-03", "Doe , Jane          "},
      {"", "Doe , Jane          "},
  };
  for (const Case& c : cases) {
    o->cConsumerRef = c.ref;
    EXPECT_EQ(profilerLine(*o), c.line) << c.ref;
  }
}

TEST(InformationDisplay, NotesOnTheMainPage) {
  // make() really shows the host and the view, which is why isVisible() can be used on the fields
  // below.
  View v;
  _INFOMAIN& m = *v.make().oMain;
  auto o = clearedOrder();
  o->cRemark = "abc";
  o->lSecondPair = true;
  o->cRefFirst = "A1";
  catalogue::LensProduct p;
  p.lDegressiv = true;
  MainSettings s;
  showNotes(m, *o, p, {}, s);
  EXPECT_EQ(ui::caption(m.CADD), ui::langText(140));
  EXPECT_EQ(ui::caption(m.SECONDPAIR), "Second pair of A1");
  EXPECT_EQ(ui::caption(m.REMARK), "abc");
  // The individual type outranks the degressive flag, which is still set: the caption changes from
  // text 140 to text 51.
  p.cIndType = "ZUWARB";
  o->lSecondPair = false;
  showNotes(m, *o, p, {}, s);
  EXPECT_EQ(ui::caption(m.CADD), ui::langText(51));
  // The field is emptied when the flag is off, although cRefFirst still holds A1; otherwise the
  // note of the order shown before would remain.
  EXPECT_EQ(ui::caption(m.SECONDPAIR), "");

  // QOD: without profiler data no remark at all, with it the profiler line.
  s.check = "QOD";
  showNotes(m, *o, p, {}, s);
  // The order still has the remark "abc", but QOD does not show it. Text, field and caption stay
  // away until cAberlux is filled.
  EXPECT_EQ(ui::caption(m.REMARK), "");
  EXPECT_FALSE(m.REMARK->isVisible());
  EXPECT_FALSE(m.CBEMERKUNG->isVisible());
  o->cAberlux = "1";
  o->cConsumerName = "Doe";
  showNotes(m, *o, p, {}, s);
  EXPECT_EQ(ui::caption(m.REMARK).substr(0, 3), "Doe");
  EXPECT_EQ(ui::caption(m.CBEMERKUNG), "Aberlux");
  EXPECT_TRUE(m.REMARK->isVisible());
  s.configuration = "JQX";
  showNotes(m, *o, p, {}, s);
  // Both settings apply at once here: the check QOD still selects the profiler line, but the
  // configuration JQX decides the caption.
  EXPECT_EQ(ui::caption(m.CBEMERKUNG), "Rabatt (%)");
}

TEST(InformationDisplay, CentringCaptions) {
  View v;
  _INFOMAIN& m = *v.make().oMain;
  // The shape page is made here by hand and given to the function next to the main page, since
  // both carry a PD and a height label.
  _INFOFORM form(&v.host);
  form.create();
  struct Case {
    bool decent;
    const char* centering;
    const char* edition;
    // The first letter chooses the PD label and the second the height label: "q" gives text 64 and
    // "h" text 63, anything else 27 and 20. Capitals do not count, so "QH" falls back on both. KWE
    // replaces 27 by 88, KWEX does not.
    std::string mainPD, mainHeight, formPD, formHeight;
  } cases[] = {
      {false, "qh", "", ui::langText(64), ui::langText(63), ui::langText(64), ui::langText(63)},
      {false, "py", "KWE", ui::langText(88), ui::langText(20), ui::langText(88), ui::langText(20)},
      {false, "py", "KWEX", ui::langText(27), ui::langText(20), ui::langText(27), ui::langText(20)},
      {false, "ph", "", ui::langText(27), ui::langText(63), ui::langText(27), ui::langText(63)},
      {false, "QH", "", ui::langText(27), ui::langText(20), ui::langText(27), ui::langText(20)},
      {false, "q", "", ui::langText(64), ui::langText(20), ui::langText(64), ui::langText(20)},
      // A decentration leaves the shape page's labels as they were.
      {true, "qh", "KWE", ui::langText(40) + " X", ui::langText(40) + " Y", ui::langText(64),
       ui::langText(20)},
  };
  // The order of the rows matters. The last one expects 64 and 20 on the shape page because the
  // row before it, "q", put them there; moving or adding rows changes that expectation.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.centering) + " " + c.edition);
    showCentringCaptions(m, &form, c.decent, c.centering, c.edition);
    EXPECT_EQ(ui::caption(m.CPD), c.mainPD);
    EXPECT_EQ(ui::caption(m.CHOEHE), c.mainHeight);
    EXPECT_EQ(ui::caption(form.CPD), c.formPD);
    EXPECT_EQ(ui::caption(form.CHOEHE), c.formHeight);
  }
}

TEST(InformationDisplay, DatesAndStatusLine) {
  View v;
  Information& i = v.make();
  auto o = clearedOrder();
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 17);
  o->cEntryTime = "10:11:12";
  o->dSendDate = platform::Date::fromYmd(2026, 12, 18);
  o->cSendTime = "9:05";
  o->cStatText = " Sent ";
  o->cStatus = "####";
  showDatesAndStatus(i, *o, true);
  // The time is cut to its first five characters, so "10:11:12" loses the seconds while "9:05" is
  // shorter and stays whole.
  EXPECT_EQ(ui::caption(i.ENTRYDATE), platform::dateToText(o->dEntryDate) + "    10:11");
  EXPECT_EQ(ui::caption(i.SENDDATE), platform::dateToText(o->dSendDate) + "    9:05");
  EXPECT_TRUE(i.SENDDATE->isVisible() && i.UEBERTRAGEN->isVisible());
  // A field without a date is hidden together with its caption. The order has no delivery date
  // yet, so this pair is away while the send date's pair shows.
  EXPECT_FALSE(i.DELIVERDATE->isVisible() || i.CLIEFERDATUM->isVisible());
  EXPECT_EQ(ui::caption(i.STATUSTEXT), "Sent");
  EXPECT_EQ(i.STATUSTEXT->palette().color(QPalette::WindowText), ui::toQColor(10));
  // The blank at the end is part of the comparison: "####" gives colour 10, "#### " gives colour
  // 1.
  o->cStatus = "#### ";
  showDatesAndStatus(i, *o, true);
  EXPECT_EQ(i.STATUSTEXT->palette().color(QPalette::WindowText), ui::toQColor(1));

  // Not sent, delivered, no status text; with the status line off the
  // status fields keep what they showed.
  o->dSendDate = {};
  o->dDelvDate = platform::Date::fromYmd(2027, 1, 4);
  o->cStatText = "Other";
  showDatesAndStatus(i, *o, false);
  EXPECT_FALSE(i.SENDDATE->isVisible() || i.UEBERTRAGEN->isVisible());
  EXPECT_EQ(ui::caption(i.DELIVERDATE), platform::dateToText(o->dDelvDate));
  EXPECT_TRUE(i.DELIVERDATE->isVisible());
  // With the last argument false the status is not written at all, so the earlier "Sent" stays
  // although the order now says "Other".
  EXPECT_EQ(ui::caption(i.STATUSTEXT), "Sent");
  // A text of blanks only counts as empty, and both the text and its caption are hidden.
  o->cStatText = "  ";
  showDatesAndStatus(i, *o, true);
  EXPECT_FALSE(i.STATUSTEXT->isVisible() || i.CSTATUS->isVisible());
}

TEST(InformationDisplay, EndCustomerPage) {
  View v(
      "[CONFIGURATION]\nCONSUMER=YES\n[CONSUMER_TITLE]\nITEM01=1;Herr\nITEM02=2;Frau \n"
      "[CONSUMER_LANGUAGE]\nITEM01=DE;Deutsch\n");
  _INFOCONSUMER& c = *v.make().oCons;
  const DisplayLists lists = readDisplayLists();
  auto o = clearedOrder();
  // The key is trimmed before the lookup and the text found is trimmed too, giving "Frau". The
  // language "FR " is not in the list, so its trimmed code is shown instead.
  o->cConsumerTitle = "2  ";
  o->cConsumerLang = "FR ";
  o->cConsumerName = " Doe";
  o->cConsumerCity = "Town ";
  o->cConsumerStreet = " Main St 1";
  o->dConsumerBirthday = platform::Date::fromYmd(1980, 2, 29);
  o->lCommercial = true;
  showConsumer(c, *o, lists);
  // Name and city are two trimmed parts joined by a blank, so an empty first name or ZIP code
  // leaves that blank in front. The city is stored as "Town " and still appears as " Town". The
  // street is a single field and loses its blank.
  const std::map<QLabel*, std::string> full = {{c.TITLE, "Frau"},
                                               {c.LANGUAGE, "FR"},
                                               {c.NAME, " Doe"},
                                               {c.CITY, " Town"},
                                               {c.STREET, "Main St 1"},
                                               {c.PHONE, ""},
                                               {c.BIRTHDAY, platform::dateToText(o->dConsumerBirthday)},
                                               {c.MAIL, ""},
                                               {c.COMMERCIAL, "JA"}};
  for (const auto& [w, text] : full) EXPECT_EQ(ui::caption(w), text) << w->objectName().toStdString();

  // A first name without a name, a ZIP code without a city: empty fields.
  auto other = clearedOrder();
  other->cConsumerForeName = "Jane";
  other->cConsumerZIPCode = "12345";
  // The same page is filled a second time, so the empty fields below also show that nothing of the
  // first customer is left.
  showConsumer(c, *other, lists);
  for (QLabel* w : {c.TITLE, c.LANGUAGE, c.NAME, c.CITY, c.STREET, c.BIRTHDAY})
    EXPECT_EQ(ui::caption(w), "") << w->objectName().toStdString();
  EXPECT_EQ(ui::caption(c.COMMERCIAL), "NEIN");
}

}  // namespace
}  // namespace orv::windows::information

namespace orv::windows::information {
namespace {

TEST(InformationDisplay, DisplayListsWithLanguageTexts) {
  // The lists cover four situations: texts alone, a text key of another length than its list,
  // references with language numbers, and a language key that is present but empty.
  const char* ind =
      "[JOW]\nDESIGN=Soft;Hard\nDESIGNKEY=S;H\n[XIQ]\nADDMEAS=a;b;c\nADDMEASLANG=27;20\nADDMEASKEY=1\n"
      "[QE2]\nREFCVD=10;12\nLANGCVD=27;20\n[KI3]\nDOMINATEEYE=R;L\nDOMINATEEYELANG=\n";
  struct Case {
    const char* lens;
    bool lower;
  } cases[] = {{"", false}, {"[CONFIGURATION]\nTYPE=KWE\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    View v(std::string(c.lens) + "[PRODUCT]\nADDON_1=1;EXPR\nSEPARATORDM=x\n");
    v.env.fixture.dir.write("INDIVIDUAL.INI", ind);
    // View sets up the lens and frame settings but not this file, so it is written and opened
    // here, before readDisplayLists() looks at pub().
    pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
    const DisplayLists l = readDisplayLists();
    EXPECT_EQ(l.aDesignJow, (std::vector<std::string>{"Soft", "Hard"}));
    EXPECT_EQ(l.aDesignKeyJow, (std::vector<std::string>{"S", "H"}));
    // The text key replaces the list, whatever the length of the others.
    EXPECT_EQ(l.aAddMeasXiq, (std::vector<std::string>{ui::langText(27), ui::langText(20)}));
    EXPECT_EQ(l.aAddMeasKeyXiq, (std::vector<std::string>{"1"}));
    // An empty language key does not replace anything: the plain texts R and L remain.
    EXPECT_EQ(l.aDomEye, (std::vector<std::string>{"R", "L"}));
    // The language texts for the references are optional. LANGCVD is given and makes a list;
    // LANGPANTO is missing, and its list must be absent rather than empty.
    ASSERT_TRUE(l.aLangCvdQe2);
    const auto cased = [&c](const std::string& t) { return c.lower ? platform::lower(t) : t; };
    EXPECT_EQ(*l.aLangCvdQe2, (std::vector<std::string>{cased(ui::langText(27)), cased(ui::langText(20))}));
    // Makes sure the two cases really differ. If text 27 had no capitals, the comparison above
    // would pass without any lower-casing.
    EXPECT_NE((*l.aLangCvdQe2)[0], c.lower ? "PD" : "pd");
    EXPECT_FALSE(l.aLangPantoQe2);
    EXPECT_EQ(l.aRefCVD, (std::vector<std::string>{"10", "12"}));
    EXPECT_EQ(l.aAddOn1, (std::vector<std::string>{"1", "EXPR"}));
    EXPECT_TRUE(l.aAddOn2.empty());
    EXPECT_EQ(l.cSepDM, "x");
    // The three height classes are there although no setting in either file names them.
    EXPECT_EQ(l.aBodyHeight.size(), 3u);
    // pub() outlives the view, so the pointer is dropped before the next round opens its own file.
    pub().oIndIni.reset();
  }
}

}  // namespace
}  // namespace orv::windows::information
