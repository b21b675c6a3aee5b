// The shape page's entry checks against the plausibility limits and the
// focus after a failed order check, against a fake order window.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "config/LanguageText.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Header;

// Ranges are written as lowest;highest, and the lowest value itself passes: a PD of 55 is
// accepted, 54.9 is not. CORRSIZ has no entry, so the correction is limited only in the case that
// adds one. The text must end inside [PLAUSIBILITY], because lensWith appends its line at the end.
const std::string kLimits =
    "[PLAUSIBILITY]\r\nPD=55;75\r\nHEIGHT=10;40\r\nDBL=10;30\r\nBEVM1=0.5;2.5\r\nBEVM2=10;90\r\n"
    "GWIDTH=0.4;1.0\r\nGDEPTH=0.3;0.9\r\nFPINB=0;1\r\nPINB=0;1\r\nFTILT=0;20\r\n";
// Lists the edge and bevel keys that the cases select with setKey, including the odd ones: -1;1
// and 2;-1 have one half not chosen, and 2 has no second part.
const std::string kCheckFrame =
    "[MATERIAL]\r\nCONTROL01=2;1\r\nCONTROL02=3;3\r\nCONTROL03=-1;1\r\nCONTROL04=2;-1\r\nCONTROL05=2\r\n"
    "[BEVEL]\r\nCONTROL01=7;0\r\nCONTROL02=4;1\r\nCONTROL03=4;2\r\n";

// lForm is set here because CheckEntryData refuses an order without it even when the entries are
// all valid.
struct CheckEnv : PageEnv {
  explicit CheckEnv(const std::string& lens, const std::string& user = "")
      : PageEnv(lens, user, kSixButtons, kCheckFrame) {
    host.record = Form_Header::create();
    host.record->lForm = true;
  }
  // A page whose entries all pass the limits above.
  Form& page() {
    Form& f = make();
    f.show();
    // Qt reports a focus widget only for the active window, so the page has to be shown and
    // activated before a test compares QApplication::focusWidget().
    QApplication::setActiveWindow(&f);
    // Each value lies inside its range, such as 62 in 55 to 75 or 0.6 in 0.4 to 1.0. A case then
    // spoils one entry and can put the message down to it.
    for (auto [name, value] :
         {std::pair{"oPDR", "62"}, std::pair{"oPDL", "61"}, std::pair{"oHeightR", "22"},
          std::pair{"oHeightL", "22"}, std::pair{"oDBL", "18"}, std::pair{"oBevM", "1.5"},
          std::pair{"oGWidth", "0.6"}, std::pair{"oGDepth", "0.5"}})
      ui::findControl<ui::XG_DesignSLE>(&f, name)->setData(value);
    // With edge 2;1 the groove is not checked and with bevel 7;0 the bevel size is not, so a case
    // has to choose other keys to bring those checks in.
    f.oEFTyp->setKey(platform::Value("2;1"));
    f.oBevP->setKey(platform::Value("7;0"));
    return f;
  }
};

// The settings with one limit replaced or added ("KEY=value").
std::string lensWith(const std::string& edition, const std::string& limit) {
  std::string limits = kLimits;
  if (!limit.empty()) {
    const std::string key = limit.substr(0, limit.find('=') + 1);
    // The line break in front ties the key to the start of a line; a bare PINB= would also be
    // found inside FPINB=.
    const size_t at = limits.find("\n" + key);
    // Cuts the old line together with its CRLF and keeps the break before it. For DBL=10 the line
    // DBL=10;30 goes and DBL=10 is added last; a key that is not there, such as CORRSIZ, is only
    // added.
    if (at != std::string::npos) limits.erase(at + 1, limits.find("\r\n", at) + 2 - (at + 1));
    limits += limit + "\r\n";
  }
  // The configuration section goes first, otherwise the limit added at the end would be read as
  // part of it.
  return "[CONFIGURATION]\r\nTYPE=" + edition + "\r\n" + limits;
}

TEST(ShapePageChecks, TheFirstFailingEntryIsShownWithItsRangeAndFocused) {
  struct Case {
    const char* name;
    const char* edition;
    const char* limit;
    const char* field;
    const char* value;
    const char* edgeKey;
    const char* bevelKey;
    const char* focus;  // "" passes
    const char* message;
  };
  // An empty PD counts as out of range, KAZ and ZYP drop the PD check but keep DBL, and a limit
  // applies only when both of its numbers are given: with 10, nothing or ;30 a DBL of 99 passes.
  const Case cases[] = {
      {"PD below", "", "", "oPDR", "54.9", "2;1", "7;0", "oPDR", "range"},
      {"PD at the limit", "", "", "oPDR", "55", "2;1", "7;0", "", ""},
      {"PD empty", "", "", "oPDR", "", "2;1", "7;0", "oPDR", "range"},
      {"left PD", "", "", "oPDL", "80", "2;1", "7;0", "oPDL", "range"},
      {"KAZ skips PD", "KAZ", "", "oPDR", "10", "2;1", "7;0", "", ""},
      {"KAZ checks DBL", "KAZ", "", "oDBL", "40", "2;1", "7;0", "oDBL", "any"},
      {"KAZ needs the edge", "KAZ", "", "oPDR", "10", "2;-1", "7;0", "oEFTyp", "7171"},
      {"ZYP skips PD", "ZYP", "", "oPDR", "10", "2;1", "7;0", "", ""},
      {"ZYP checks DBL", "ZYP", "", "oDBL", "9", "2;1", "7;0", "oDBL", "any"},
      {"frame not chosen", "", "", "oPDR", "62", "-1;1", "7;0", "oEFTyp", "7171"},
      {"edge not chosen", "", "", "oPDR", "62", "2;-1", "7;0", "oEFTyp", "7171"},
      {"key of one part", "", "", "oPDR", "62", "2", "7;0", "", ""},
      {"bevel length", "", "", "oBevM", "3", "2;1", "4;1", "oBevM", "2.5"},
      {"bevel percent", "", "", "oBevM", "5", "2;1", "4;2", "oBevM", "90"},
      {"bevel not checked", "", "", "oBevM", "5", "2;1", "7;0", "", ""},
      {"groove on a grooved edge", "", "", "oGWidth", "2", "3;3", "7;0", "oGWidth", "any"},
      {"groove elsewhere", "", "", "oGWidth", "2", "2;1", "7;0", "", ""},
      {"correction when set", "", "CORRSIZ=-1;1", "oCorrL", "2", "2;1", "7;0", "oCorrL", "any"},
      {"one number skipped", "", "DBL=10", "oDBL", "99", "2;1", "7;0", "", ""},
      {"empty limits skipped", "", "DBL=", "oDBL", "99", "2;1", "7;0", "", ""},
      {"half a pair skipped", "", "DBL=;30", "oDBL", "99", "2;1", "7;0", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckEnv env(lensWith(c.edition, c.limit));
    test::MessageRecorder messages;
    Form& f = env.page();
    f.oEFTyp->setKey(platform::Value(c.edgeKey));
    f.oBevP->setKey(platform::Value(c.bevelKey));
    // Runs once both keys are set and before the tested field is filled, so the case's value is
    // the last one written.
    f.HandleEFTyp(false);
    ui::findControl<ui::XG_DesignSLE>(&f, c.field)->setData(c.value);
    // No case expects oFTilt, so a match further down proves that the check itself moved the
    // focus.
    f.oFTilt->setFocus();
    const bool passes = !*c.focus;
    EXPECT_EQ(f.CheckEntryData(), passes);
    const std::vector<test::RecordedBox> boxes = messages->boxes();
    // Has to be an ASSERT, because boxes[0] is read below and exists only if a message was shown.
    ASSERT_EQ(boxes.size(), passes ? 0u : 1u) << (boxes.empty() ? "" : boxes[0].text);
    if (passes) continue;
    EXPECT_EQ(boxes[0].title, config::text(7045));
    EXPECT_EQ(QApplication::focusWidget(), ui::findControl(&f, c.focus));
    // The message column is either 7171 for that exact text, range for the full PD text, any for
    // no test of the wording, or a piece the text must contain, such as 2.5 for a bevel length and
    // 90 for a bevel percentage.
    const std::string kind(c.message);
    if (kind == "7171") {
      EXPECT_EQ(boxes[0].text, config::text(7171));
    } else if (kind == "range") {
      const bool right = std::string(c.field).back() == 'R';
      EXPECT_EQ(boxes[0].text,
                pub().oLang->getPlausiText(config::text(27), std::string_view(right ? "R" : "L"),
                                           " " + config::text(7022), {55, 75}, 1));
      // The expected text comes from getPlausiText too, so the limits are also looked for as plain
      // numbers.
      EXPECT_NE(boxes[0].text.find("55.0"), std::string::npos) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find("75.0"), std::string::npos) << boxes[0].text;
    } else if (kind != "any") {
      EXPECT_NE(boxes[0].text.find(kind), std::string::npos) << boxes[0].text;
    }
  }
}

TEST(ShapePageChecks, AnOrderWithoutShapeFailsAtOnce) {
  CheckEnv env(kLimits);
  test::MessageRecorder messages;
  Form& f = env.page();
  // Cleared only after page() has filled in valid entries, so the missing shape is the one reason
  // left to fail.
  env.host.record->lForm = false;
  f.oDBL->setFocus();
  EXPECT_FALSE(f.CheckEntryData());
  EXPECT_EQ(messages->texts(), std::vector<std::string>{config::text(7170)});
  EXPECT_EQ(QApplication::focusWidget(), f.oPDR);
}

TEST(ShapePageChecks, TheCheckIsReachedByName) {
  CheckEnv env(kLimits);
  test::MessageRecorder messages;
  Form& f = env.page();
  // Starts as false, so true can only come from the invoked method; invokeMethod itself returns
  // false when no invokable method has this name and signature.
  bool result = false;
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "CheckEntryData", Q_RETURN_ARG(bool, result)));
  EXPECT_TRUE(result);
}

TEST(ShapePageChecks, TheOrderChecksCodeChoosesTheField) {
  struct Case {
    int error;
    const char* side;
    const char* focus;  // "" keeps it
  };
  // Only some codes look at the side: -1401 goes to oPDR or oPDL, while -1402 with an empty side
  // goes to the left height. The last four codes have no field here and must leave the focus
  // alone.
  const Case cases[] = {
      {-1401, "R", "oPDR"}, {-1401, "L", "oPDL"},    {-1402, "L", "oHeightL"}, {-1402, "", "oHeightL"},
      {-1403, "R", "oDBL"}, {-1406, "R", "oGWidth"}, {-1407, "", "oGDepth"},   {-1409, "R", "oCorrR"},
      {-1411, "", "oBevM"}, {-1412, "", "oFPinB"},   {-1413, "", "oPinB"},     {-1414, "", "oFTilt"},
      {-1404, "R", ""},     {-1405, "R", ""},        {-1408, "L", ""},         {-1410, "L", ""}};
  CheckEnv env("[CONFIGURATION]\r\nFORM=COMPLEX\r\n");
  Form& f = env.page();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // A disabled field takes no focus.
    for (ui::XG_DesignSLE* field : {f.oGWidth, f.oGDepth, f.oBevM, f.oCorrR, f.oCorrL}) field->enable();
    // One page serves all cases, so the focus is put back before each call; otherwise a code that
    // moves nothing would show the previous case's field.
    f.oDBL->setFocus();
    f.HandleFocus(c.error, c.side);
    EXPECT_EQ(QApplication::focusWidget(), ui::findControl(&f, *c.focus ? c.focus : "oDBL"));
  }
}

}  // namespace
}  // namespace orv::windows::shape
