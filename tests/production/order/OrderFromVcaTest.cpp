// An order filled from a VCA record: the header lines, control flags and
// memo tags, both sides' refraction, codes, service list, blank form and
// flags, the shape and centration, the individual parameters and texts, the
// methods by name, and a round trip through the record writer and reader.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "CentredVcaOrder.h"
#include "catalogue/LensProduct.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "data/RecordValue.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelNumber.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "production/order/OrderFromVca.h"
#include "shape/records/Form_Header.h"
#include "support/TempDir.h"

using namespace orv;
using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::padL;
using platform::Value;

namespace {

// A member as the tables compare it: texts as they are, numbers plain,
// logicals .T./.F., dates as digits.
std::string shown(const Value& v) {
  // The isText, isNumber, isLogical, isDate and isNil branches give the spelling the expected
  // values use: the number 32 is "32", a false logical ".F.", a date "20240131" and an empty date
  // eight blanks. A value of another kind, such as an array, becomes "?", so a comparison with a
  // real expectation fails instead of passing unnoticed.
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  if (v.isLogical()) return v.logical() ? ".T." : ".F.";
  if (v.isDate()) return v.date().dtos();
  if (v.isNil()) return "NIL";
  return "?";
}

// An entry that is no array reads "NIL", which differs from an array of empty texts: a slot with
// three empty parts reads "||". The parts keep their padding, so a test also checks the field
// widths, as in "GR1   |02|GR1       ". The form's box is shown the same way, as "52|50".
std::string entryText(const Value& e) {
  if (!e.isArray()) return "NIL";
  std::string out;
  for (std::size_t i = 0; i < e.array()->size(); ++i) out += (i ? "|" : "") + shown((*e.array())[i]);
  return out;
}

// A round frame of 360 points in VCA radius format 1.
std::string circleShape(double radius) {
  // The radius goes out in hundredths as a whole number, so 25 is written as 2500 and digits past
  // the second decimal are cut off. Ten values make an R= line, hence 36 lines a side. Because 360
  // divides by ten, no value is left in the line buffer when the loop ends.
  std::string text;
  for (const char* side : {"R", "L"}) {
    text += std::string("TRCFMT=1;360;E;") + side + ";F\r\n";
    std::string line;
    for (int i = 0; i < 360; ++i) {
      line += (line.empty() ? "" : ";") + std::to_string(static_cast<int>(radius * 100));
      if (i % 10 == 9) {
        text += "R=" + line + "\r\n";
        line.clear();
      }
    }
  }
  return text;
}

// The fixture keeps one order and one record that the tests fill by hand or by the record reader.
// A test sets labels, calls run() and reads the order back by member name or slot. Tests with
// several cases replace the record for each case, because labels set earlier would otherwise still
// be there.
class OrderFromVca : public ::testing::Test {
 protected:
  // The directory change has to come first, because settings() opens MEROVANT.INI by its bare
  // name, and the order is created once the settings are loaded. The log hook comes last, so lines
  // logged while the order and record are created are not collected.
  void SetUp() override {
    cwd = std::make_unique<test::ScopedCwd>(dir.path());
    settings("");
    order = Order_Header::create();
    order->init();
    order->clear();
    vca = VCA_Header::create();
    // With "B" both sides count as ordered after a fill, so a test that sets labels by hand need
    // not choose an eye.
    vca->cSide = "B";
    saved = platform::setRuntimeLogHook([this](std::string_view line) { log.emplace_back(line); });
  }
  // The hook holds a pointer to this fixture. Without putting the earlier hook back, the next log
  // line after the test would be written into a destroyed object.
  void TearDown() override {
    platform::setRuntimeLogHook(saved);
    cwd.reset();
  }
  // The whole file is written anew and a new TIniFile takes the place of the loaded one, so an
  // edition or switch set before is gone. The extra text follows the line TYPE=, so keys of
  // another section must bring their own section line, as "[SHAPE]\r\n..." does.
  void settings(const std::string& extra) {
    dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=\r\n" + extra);
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // Changes the type in the settings already loaded and leaves their other keys alone, so it can
  // be called between cases without calling settings() again.
  void edition(const std::string& e) { pub_->oLensIni->SetString("CONFIGURATION", "TYPE", e); }

  // "H.JOB" a header label, "R.SPH" / "L.SPH" a side label.
  void set(const std::string& which, const std::string& value) {
    // Two characters are cut off, the letter and the dot, so a name has to have both. The letter
    // is checked for H, then for R; any other letter means the left side. An empty value still
    // creates the label, which is how a case tells a label that is present but empty from one that
    // is absent.
    const std::string name = which.substr(2);
    if (which[0] == 'H')
      vca->labels[name] = value;
    else
      (which[0] == 'R' ? vca->oSideR : vca->oSideL)->labels[name] = value;
  }
  // Labels are set in the order listed, so if a name is listed twice the later value stays.
  void setAll(const std::vector<std::pair<std::string, std::string>>& labels) {
    for (const auto& [which, value] : labels) set(which, value);
  }
  // By default the order is emptied before the fill, so cases in a loop do not inherit values from
  // each other. Pass false when the test has prepared something on the order, such as a product, a
  // code length or an earlier value that must survive. The service argument chooses how the
  // VQ_SERVICE list is read.
  bool run(bool clear = true, bool service = false) {
    return production::setOrderFromVca(*order, *vca, clear, service);
  }

 public:
  // "cOrdNumb" an order member, "R.nSphere" a side member.
  std::string member(const std::string& which) {
    // The dot in second place marks a side member: "R.nSphere" is read from the right side as
    // nSphere, and a name without it from the order itself. Access goes through the class
    // information by name, so a test covers the registered member as well as the value. It is
    // public because expectFields is a free function.
    if (which.size() > 2 && which[1] == '.') {
      const Order_Side& s = which[0] == 'R' ? *order->oSideR : *order->oSideL;
      return shown(s.classInfo().getMember(s, which.substr(2)));
    }
    return shown(order->classInfo().getMember(*order, which));
  }

 protected:
  Order_Side& side(char c) { return c == 'R' ? *order->oSideR : *order->oSideL; }
  // The index counts from 0, while comments and flag positions in these tests count from 1.
  std::string slot(char c, std::size_t i) { return entryText((*side(c).aCode)[i]); }
  // Searches the lines collected since SetUp. The list is not emptied between runs, so a match may
  // stem from an earlier run in the same test.
  bool logged(const std::string& part) const {
    for (const std::string& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // Declared first and therefore destroyed last, after the directory change and the settings that
  // use it.
  test::TempDir dir;
  std::unique_ptr<test::ScopedCwd> cwd;
  ScopedPub pub_;
  std::shared_ptr<Order_Header> order;
  std::shared_ptr<VCA_Header> vca;
  std::vector<std::string> log;
  // The hook that was in place before the test, kept so that TearDown can put it back.
  platform::RuntimeLogHook saved;
};

// The labels carry the prefixes set() expects, the field is a name for member(), and the wanted
// text is in the spelling of shown(), so a false logical is ".F." and not "0".
struct FieldCase {
  std::vector<std::pair<std::string, std::string>> labels;
  std::string edition;
  std::string field;
  std::string want;
};

// The helper itself neither builds a record nor runs a fill: prepare has to do both for the case
// it is given, and then the one field is compared. A mismatch does not stop the loop, so one run
// reports all the failing rows, with their labels and edition in the message.
void expectFields(OrderFromVca& t, const std::vector<FieldCase>& cases,
                  const std::function<void(const FieldCase&)>& prepare) {
  for (const FieldCase& c : cases) {
    prepare(c);
    std::string what = c.field + " from";
    for (const auto& [k, v] : c.labels) what += " " + k + "=" + v;
    EXPECT_EQ(t.member(c.field), c.want) << what << " edition " << c.edition;
  }
}

}  // namespace

// A record as a consulting program sends it, read by the record reader.
TEST_F(OrderFromVca, ConsultingRecordFillsHeaderAndBothSides) {
  // The text goes through the record reader, so paired values such as "90;5" are split into the
  // right and left side. The underscore names _EID and _PRIO are read here too, and give the order
  // number and the priority in the memo.
  vca->AnalyseVCA(
      "REQ=FIL\r\nJOB=4711\r\nDO=B\r\nACCN=12345\r\nCLIENT=Miller\r\nTIME=20260304101112\r\n_EID=88\r\n"
      "_PRIO=2\r\nOPERID=ANNA\r\nSPH=-1.25;-1.00\r\nCYL=-0.50;-0.75\r\nAX=90;5\r\nADD=2.00;2.25\r\n"
      "IPD=32.0;31.5\r\nSEGHT=22.0;22.5\r\nLNAM=ABC123;ABC124\r\nTINT=GR1;GR1\r\nXMIN=80;80\r\n"
      "CRIB=65;70\r\nMINCTR=2.0;2.1\r\nPTOK=1\r\n");
  ASSERT_TRUE(run());
  // Numbers are right-justified to the width of their field: "88" becomes 18 blanks and two
  // digits. _EID gives the order number, JOB the host's one, and the two must not be swapped.
  EXPECT_EQ(order->cOrdNumb, padL("88", 20));
  EXPECT_EQ(order->cOrdNumbH, padL("4711", 20));
  EXPECT_EQ(order->cCustNumb, padL("12345", 10));
  EXPECT_EQ(order->cReference, "Miller");
  EXPECT_EQ(order->cConsumerName, "Miller");
  EXPECT_EQ(order->dEntryDate.dtos(), "20260304");
  EXPECT_EQ(order->cEntryTime, "10:11:12");
  EXPECT_EQ(order->cUser, "ANNA");
  EXPECT_EQ(order->oMemoSpecial->getString("PRIORITY"), "2");
  EXPECT_EQ(order->cRecType, "N");
  EXPECT_TRUE(order->oSideR->lOrder);
  EXPECT_TRUE(order->oSideL->lOrder);
  EXPECT_EQ(member("R.nSphere"), "-1.25");
  EXPECT_EQ(member("L.nCylinder"), "-0.75");
  EXPECT_EQ(member("L.cAxis"), "  5");
  EXPECT_EQ(member("L.nAddition"), "2.25");
  EXPECT_EQ(member("R.nPD"), "32");
  EXPECT_EQ(member("L.nDH"), "22.5");
  EXPECT_EQ(member("L.nDM1"), "70");
  EXPECT_EQ(member("L.cForm"), "R");
  EXPECT_EQ(member("L.nMinCtr"), "2.1");
  // A slot holds the code in six places, its type, and the full code in ten places. The lens name
  // has type 01 and the tint 02, and their slots follow in that order.
  EXPECT_EQ(slot('R', 0), "ABC123|01|ABC123    ");
  EXPECT_EQ(slot('L', 1), "GR1   |02|GR1       ");
  // The record gives transmission and the order absorption, so the value is turned round: 100 - 80
  // = 20.
  EXPECT_EQ(member("R.nAbsoTop"), "20");
  // Offset 2 is the third position. PTOK=1 gives '0' there: the flag is the inverse of the label.
  EXPECT_EQ(order->oSideR->cControl.substr(2, 1), "0");
  // The older code fields follow the component list.
  EXPECT_EQ(order->oSideL->cCode1 + "/" + order->oSideL->cCode2 + "/" + order->oSideL->cCode3,
            "ABC/124/GR1   ");
}

TEST_F(OrderFromVca, HeaderLines) {
  const std::string blank20(20, ' ');
  // The rows hold rules of precedence and form. VQ_EID is read as a number and rounded, so 12.6
  // gives 13, while 0, -5 and "abc" leave the field empty. An impossible day such as 20240231
  // gives an empty date, shown as eight blanks. Editions match whole, so ZIT takes CLIENT for
  // cOrdNumbX and ZIT2 takes VQ_JOBX. VQ_EDI is compared as text: "1" forces entry type E, "01"
  // does not.
  const std::vector<FieldCase> cases = {
      {{{"H.VQ_EID", "123"}}, "", "cOrdNumb", padL("123", 20)},
      {{{"H.VQ_EID", "12.6"}}, "", "cOrdNumb", padL("13", 20)},
      {{{"H.VQ_EID", "0"}}, "", "cOrdNumb", ""},
      {{{"H.VQ_EID", "-5"}}, "", "cOrdNumb", ""},
      {{{"H.VQ_EID", "abc"}}, "", "cOrdNumb", ""},
      {{{"H.VQ_SHAPE_BY_EID", "9"}}, "", "cOrdNumbCopy", padL("9", 20)},
      {{{"H.JOB", " 77 "}}, "", "cOrdNumbH", padL("77", 20)},
      {{{"H.ACCN", "4711"}}, "", "cCustNumb", padL("4711", 10)},
      {{{"H.VQ_ACCNX", "X1"}}, "", "cCustExt", padL("X1", 20)},
      {{{"H.VQ_DELVNUMB", "D5"}}, "", "cDelvNumb", padL("D5", 20)},
      {{{"H.VQ_BRANCHID", " B1 "}}, "", "cBranch", "B1"},
      {{{"H.TIME", "20240131154500"}}, "", "dEntryDate", "20240131"},
      {{{"H.TIME", "20240131154500"}}, "", "cEntryTime", "15:45:00"},
      // A stamp with only the date gives no entry time.
      {{{"H.TIME", "20240131"}}, "", "cEntryTime", ""},
      {{{"H.TIME", "20240231"}}, "", "dEntryDate", "        "},
      {{{"H.VQ_REQDELV", "20240205"}}, "", "dReqDelv", "20240205"},
      {{{"H.CLIENT", "Cl"}, {"H.CLNAME", "Name"}}, "", "cConsumerName", "Name"},
      {{{"H.CLIENT", "Cl"}}, "", "cConsumerName", "Cl"},
      {{{"H.CLIENT", " A1"}, {"H.VQ_JOBX", "J9"}}, "ZIT", "cOrdNumbX", padL(" A1", 20)},
      {{{"H.CLIENT", " A1"}, {"H.VQ_JOBX", "J9"}}, "ZIT2", "cOrdNumbX", padL("J9", 20)},
      {{{"H.VQ_ACCNGROUP", " S1 "}}, "", "cStoreNumb", "S1"},
      {{{"H.VQ_REFERENCE", " R1 "}}, "", "cHostRef", "R1"},
      {{{"H.VQ_PRNTLOCAT", " P1 "}}, "", "cPrntLocat", "P1"},
      {{{"H.VQ_COMMENT", ""}, {"H.REM", "rem"}}, "", "cRemark", "rem"},
      {{{"H.VQ_COMMENT", "com"}, {"H.REM", "rem"}}, "", "cRemark", "com"},
      {{{"H.VQ_FNCLIENT", "Eva"}, {"H.VQ_CITY", "Town"}}, "", "cConsumerForeName", "Eva"},
      {{{"H.VQ_ADDRESS", "Road 1"}}, "", "cConsumerStreet", "Road 1"},
      {{{"H.VQ_ZIPCODE", "12345"}}, "", "cConsumerZIPCode", "12345"},
      {{{"H.OPERID", "OP"}, {"H.VQ_USER", "US"}}, "", "cUser", "OP"},
      {{{"H.VQ_USER", "US"}}, "", "cUser", "US"},
      {{{"H.VQ_EDI", "1"}, {"H.VQ_ENTRYTYPE", "M"}}, "", "cEntryType", "E"},
      {{{"H.VQ_EDI", "01"}, {"H.VQ_ENTRYTYPE", "M"}}, "", "cEntryType", "M"},
      {{{"H.VQ_RECTYPE", "X"}}, "", "cRecType", "X"},
      {{}, "", "cRecType", "N"},
  };
  // A fresh record keeps the labels of one row out of the next, and the edition is set before the
  // run because the fill depends on it.
  expectFields(*this, cases, [this](const FieldCase& c) {
    vca = VCA_Header::create();
    setAll(c.labels);
    edition(c.edition);
    run();
  });
}

// A key that does not fit its width is not cut into another key.
TEST_F(OrderFromVca, TooLongKeysKeepTheFieldAndAreLogged) {
  // The customer number has 10 places and the other three have 20. ACCN is given 11 characters,
  // JOB and VQ_EID 21 each. VQ_DELVNUMB fits its width and shows that the fill goes on after the
  // keys it refused.
  setAll({{"H.ACCN", "12345678901"},
          {"H.JOB", std::string(21, '7')},
          {"H.VQ_EID", "123456789012345678901"},
          {"H.VQ_DELVNUMB", "12345"}});
  run();
  EXPECT_EQ(order->cCustNumb, "");
  EXPECT_EQ(order->cOrdNumbH, "");
  EXPECT_EQ(order->cOrdNumb, "");
  EXPECT_EQ(order->cDelvNumb, padL("12345", 20));
  // The log line has to contain the label's name, so that whoever reads it can tell which key was
  // not taken.
  EXPECT_TRUE(logged("ACCN"));
  EXPECT_TRUE(logged("JOB"));
  EXPECT_TRUE(logged("VQ_EID"));
}

TEST_F(OrderFromVca, ControlFlagsAndMemoTags) {
  struct Case {
    const char* value;  // nullptr: label absent
    char want;
  };
  // The flag has three states. A value equal to 1 as a number, also "1.0", gives '1'; any other
  // value in the rows, also the text "x", gives '0'; without the label the position stays blank.
  // Blank and '0' must stay distinct, because blank means the record said nothing.
  for (const Case& c : {Case{"1", '1'}, Case{"1.0", '1'}, Case{"0", '0'}, Case{"2", '0'}, Case{"x", '0'},
                        Case{nullptr, ' '}}) {
    vca = VCA_Header::create();
    if (c.value) set("H.VQ_NOCALC", c.value);
    set("H.VQ_SPORT", "1");
    run();
    EXPECT_EQ(order->cControl[1], c.want) << (c.value ? c.value : "absent");
    // The whole string is compared: ten places, with VQ_NOCALC in the second and VQ_SPORT in the
    // fifth. A flag written to a wrong place would show here.
    EXPECT_EQ(order->cControl, std::string(" ") + c.want + "  1     ");
  }
  // Here too, just the value 1 counts as yes: "2" gives NO, the same as "0".
  const std::pair<const char*, const char*> edgable[] = {{"1", "YES"}, {"0", "NO"}, {"2", "NO"}};
  for (const auto& [value, want] : edgable) {
    vca = VCA_Header::create();
    set("H.VQ_EDGABLE", value);
    run();
    EXPECT_EQ(order->oMemoSpecial->getString("EDGABLE"), want) << value;
  }
  vca = VCA_Header::create();
  setAll(
      {{"H.VQ_PRTR05", "five"}, {"H.VQ_PRTB41", "last"}, {"H.VQ_PROCESS", "P1  "}, {"H.VQ_JOBTRAY", "T7"}});
  run();
  // The second argument of getString is returned when the tag is missing, so "none" and
  // "untouched" prove that nothing was written, which an empty text would not. The label's VQ
  // becomes the leading underscore of the print tags, while PROCESS and JOBTRAY lose the prefix
  // altogether.
  const config::Memofield& m = *order->oMemoSpecial;
  EXPECT_EQ(m.getString("_PRTR05"), "five");
  EXPECT_EQ(m.getString("_PRTR04", "none"), "none");
  EXPECT_EQ(m.getString("_PRTB41"), "last");
  EXPECT_EQ(m.getString("PROCESS"), "P1");
  EXPECT_EQ(m.getString("JOBTRAY"), "T7");
  EXPECT_EQ(m.getString("EDGABLE", "untouched"), "untouched");
}

TEST_F(OrderFromVca, InterfaceCodeAndLayingOverAnOrder) {
  set("L.VQ_EXTINTERFACE", "LEFT");
  // The left side's code is used when the right side has none; once both have one, the right
  // side's is taken.
  run();
  EXPECT_EQ(order->cExtInterface, "LEFT");
  vca = VCA_Header::create();
  setAll({{"R.VQ_EXTINTERFACE", "RIGHT"}, {"L.VQ_EXTINTERFACE", "LEFT"}});
  run();
  EXPECT_EQ(order->cExtInterface, "RIGHT");
  // Without clearing, what the order has stays where the record is silent.
  order->cExtInterface = "OWN";
  order->cRecType = "F";
  order->cRemark = "keep";
  order->oSideR->nSphere = 3;
  vca = VCA_Header::create();
  setAll({{"R.VQ_EXTINTERFACE", "RIGHT"}, {"L.CYL", "-1.00"}});
  run(false);
  // The record does name a code here, yet "OWN" stays: this field is taken from the record just
  // when the order has none. The record type likewise keeps "F" and is not set to the "N" a
  // cleared order gets.
  EXPECT_EQ(order->cExtInterface, "OWN");
  EXPECT_EQ(order->cRecType, "F");
  EXPECT_EQ(order->cRemark, "keep");
  EXPECT_EQ(order->oSideR->nSphere, 3);
  EXPECT_EQ(order->oSideL->nCylinder, -1);
}

TEST_F(OrderFromVca, SideValues) {
  // Many rows pair two labels for one field to fix which of them wins. A zero counts as no value
  // for DBL and SEGHT, so BRGSIZ and OCHT step in. For the sphere, presence is what counts: "0.00"
  // sets lSphere although the value is zero. Inward decentration is positive in the record and
  // turns negative on the left side, so L.SBOCIN 2 gives -2. An OPC keeps MBASE out of the base
  // curve.
  const std::vector<FieldCase> cases = {
      {{{"H.DBL", "0"}, {"H.BRGSIZ", "18"}}, "", "R.nSW", "18"},
      {{{"H.DBL", "17"}, {"H.BRGSIZ", "18"}}, "", "L.nSW", "17"},
      {{}, "", "R.lSphere", ".F."},
      {{{"R.SPH", "0.00"}}, "", "R.lSphere", ".T."},
      {{{"R.AX", "5"}}, "", "R.cAxis", "  5"},
      {{{"R.PRVM", "1"}, {"R.VQ_PRVM1", "2"}, {"R.VQ_PRVA1", "90"}}, "", "R.nPrism1", "2"},
      {{{"R.PRVA", "270"}, {"R.VQ_PRVA2", "0"}}, "", "R.cBase2", "  0"},
      {{{"R.NPD", "31"}, {"R.IPD", "32.5"}}, "", "R.nPD", "32.5"},
      {{{"R.SEGHT", "20"}, {"R.OCHT", "22"}}, "", "R.nDH", "20"},
      {{{"R.SEGHT", "0"}, {"R.OCHT", "22"}}, "", "R.nDH", "22"},
      {{{"R.CSIZ", "219.91"}, {"R.BSIZ", "65"}}, "", "R.nCorr", "65"},
      {{{"R.CTHICK", "1.8"}, {"R.MINCTR", "2.2"}}, "", "R.nMinCtr", "2.2"},
      {{{"R.THNP", "1"}, {"R.MINTHKCD", "1.5"}}, "", "R.nMinEdg", "1.5"},
      {{{"R.THNP", "1"}, {"R.MINEDG", "2"}, {"R.MINTHKCD", "1.5"}}, "", "R.nMinEdg", "2"},
      {{{"R.OPC", "B4"}, {"R.MBASE", "6"}}, "", "R.nBasCurv", "0"},
      {{{"R.MBASE", "6"}}, "", "R.nBasCurv", "6"},
      {{{"R.VQ_JOB", "S-1"}}, "", "R.cOrdnumbS", "S-1"},
      {{{"L.SBOCIN", "2"}}, "", "L.nDecentX", "-2"},
      {{{"R.SBOCIN", "2"}, {"R.SBOCUP", "-1"}}, "", "R.nDecentY", "-1"},
      {{{"R.VQ_SAFETY", "2"}}, "", "R.cSafetyFlag", "2"},
      {{{"R.VQ_CKBEV", "1"}, {"R.PINB", "0.5"}}, "", "R.cPinb", "0.5"},
      {{{"H.VQ_ETYP2", "G"}}, "", "L.cETyp2", "G"},
  };
  // These rows have no edition and none is set, so the empty type from SetUp applies to all of
  // them.
  expectFields(*this, cases, [this](const FieldCase& c) {
    vca = VCA_Header::create();
    setAll(c.labels);
    run();
  });
  vca = VCA_Header::create();
  set("R.CSIZ", "219.91");
  run();
  // Without BSIZ the diameter is worked out from the circumference: 219.91 divided by pi is about
  // 70. With both labels, as in the table above, BSIZ is taken as it stands.
  EXPECT_NEAR(order->oSideR->nCorr, 219.91 / std::numbers::pi, 1e-9);
}

TEST_F(OrderFromVca, EyeSelectorAndPdReference) {
  // The selector decides which sides are marked as ordered, but not which are filled. An empty
  // selector means both eyes, the same as "B".
  const std::tuple<const char*, bool, bool> selectors[] = {
      {"R", true, false}, {"L", false, true}, {"B", true, true}, {"", true, true}};
  for (const auto& [eyes, right, left] : selectors) {
    vca = VCA_Header::create();
    vca->cSide = eyes;
    set("L.SPH", "1.00");
    run();
    EXPECT_EQ(order->oSideR->lOrder, right) << eyes;
    EXPECT_EQ(order->oSideL->lOrder, left) << eyes;
    EXPECT_EQ(order->oSideL->nSphere, 1) << "filled whatever the eyes";
  }
  settings("[SHAPE]\r\nGETCENTERINGFROMPD=YES\r\n");
  vca = VCA_Header::create();
  setAll({{"R.NPD", "31"}, {"R.IPD", "32.5"}, {"L.NPD", "30"}});
  run();
  // The tag records which distance the PD came from. The right side has IPD and NPD and the far
  // value wins, so FAR; the left side has just NPD, so NEAR. The fill does this with
  // GETCENTERINGFROMPD on, which is why the settings are replaced first.
  EXPECT_EQ(order->oSideR->oMemoSpecial->getString("PDREF"), "FAR");
  EXPECT_EQ(order->oSideL->oMemoSpecial->getString("PDREF"), "NEAR");
}

TEST_F(OrderFromVca, BlankForms) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> labels;
    std::string form, dm1, dm2, dm3;
  };
  // FLATA above zero makes the blank flat, and ELLH makes it oval unless it equals the CRIB: 60
  // and 60 is round, 55 and 60 oval. The main diameter then comes from CRIB and the flat or short
  // one goes to the third diameter. For round blanks CRIB or DIA may hold two diameters, so
  // "65/70" gives 65 and 70, and a single value leaves the second at 0.
  const std::vector<Case> cases = {
      {{{"R.ELLH", "60"}, {"R.CRIB", "60"}}, "R", "60", "0", "0"},
      {{{"R.ELLH", "55"}, {"R.CRIB", "60"}}, "O", "60", "0", "55"},
      {{{"R.FLATA", "50"}, {"R.CRIB", "65"}}, "F", "65", "0", "50"},
      // A flat or oval blank without a CRIB gets no diameter, and no failure.
      {{{"R.FLATA", "50"}}, "F", "0", "0", "50"},
      {{{"R.CRIB", "65/70"}}, "R", "65", "70", "0"},
      {{{"R.DIA", "70/75"}}, "R", "70", "75", "0"},
      {{{"R.DIA", "70"}}, "R", "70", "0", "0"},
      {{{"R.FLATA", "0"}, {"R.DIA", "70"}}, "R", "70", "0", "0"},
  };
  for (const Case& c : cases) {
    vca = VCA_Header::create();
    setAll(c.labels);
    run();
    // The four members are compared as one text, so a failure shows the whole blank and not just
    // the member that differs.
    const std::string got =
        member("R.cForm") + " " + member("R.nDM1") + " " + member("R.nDM2") + " " + member("R.nDM3");
    EXPECT_EQ(got, c.form + " " + c.dm1 + " " + c.dm2 + " " + c.dm3) << c.labels.front().first;
  }
}

TEST_F(OrderFromVca, SideControlPositions) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> labels;
    std::size_t position;
    char want;
  };
  // Positions count from 1. PTOK is stored inverted, so 1 gives '0' and 0 gives '1'. VQ_SAFETY
  // sets its flag for the value 2 as well, whereas VQ_LENTICULAR and VQ_CKFRNT accept just 1.
  // Without a label the position stays blank.
  const std::vector<Case> cases = {
      {{{"H.PTOK", "1"}}, 3, '0'},
      {{{"H.PTOK", "0"}}, 3, '1'},
      {{}, 3, ' '},
      {{{"H.VQ_LENTICULAR", "1"}}, 7, '1'},
      {{{"H.VQ_LENTICULAR", "2"}}, 7, '0'},
      {{{"R.VQ_SAFETY", "2"}}, 8, '1'},
      {{{"R.VQ_SAFETY", "0"}}, 8, '0'},
      {{{"R.VQ_CKFRNT", "1"}}, 9, '1'},
      {{{"R.VQ_CKFRNT", "2"}}, 9, '0'},
      {{{"H.VQ_SPORT", "1"}}, 11, '1'},
      {{{"H.VQ_SWIM", "1.0"}}, 12, '1'},
      {{{"H.VQ_SWIM", "0"}}, 12, '0'},
  };
  for (const Case& c : cases) {
    vca = VCA_Header::create();
    setAll(c.labels);
    run();
    const std::string& flags = order->oSideR->cControl;
    // Checked with ASSERT because the next lines index into the string, which a shorter one would
    // not allow.
    ASSERT_EQ(flags.size(), 30u);
    EXPECT_EQ(flags[c.position - 1], c.want) << "position " << c.position;
    // With the tested position blanked out, the remaining 29 must be blank too. That catches a
    // flag that is also written to a neighbouring position.
    std::string others = flags;
    others[c.position - 1] = ' ';
    EXPECT_EQ(others, std::string(30, ' ')) << "position " << c.position;
  }
}

TEST_F(OrderFromVca, ComponentCodes) {
  order->oSideR->nLenCompCodeEx = 13;
  setAll({{"R.LNAM", "ABC1234"},
          {"R.TINT", "GR"},
          {"R.ACOAT", "HMC"},
          {"R.AR", "AR1"},
          {"R.VQ_HARD", "HC"},
          {"R.XMIN", "80"},
          {"R.XMAX", "20"},
          {"L.XMIN", "80"},
          {"R.LMFR", "SUP"}});
  order->clear();
  // The length is set again after the clear, and the fill runs without clearing, so 13 is in force
  // whatever clear() does to it. It is the width of the third part of a slot: "ABC1234" is
  // followed by six blanks there, while the first part stays at six characters.
  order->oSideR->nLenCompCodeEx = 13;
  run(false);
  EXPECT_EQ(slot('R', 0), "ABC123|01|ABC1234      ");
  EXPECT_EQ(slot('R', 1), "GR    |02|GR        ");
  EXPECT_EQ(slot('R', 2), "HMC   |03|HMC       ");
  EXPECT_EQ(slot('R', 3), "AR1   |03|AR1       ");
  EXPECT_EQ(slot('R', 4), "HC    |04|HC        ");
  EXPECT_EQ(slot('R', 5), "NIL");
  // Both limits are turned from transmission into absorption: XMIN 80 gives 100 - 80 = 20 at the
  // top, XMAX 20 gives 80 at the bottom.
  EXPECT_EQ(order->oSideR->nAbsoTop, 20);
  EXPECT_EQ(order->oSideR->nAbsoBottom, 80);
  // Absorption only with a tint.
  EXPECT_EQ(order->oSideL->nAbsoTop, 0);
  EXPECT_EQ(order->cSupplier, "SUP");
  // The third and fourth older codes take the tint and the first coating, each six wide. The
  // second coating, AR1, does not appear in either.
  EXPECT_EQ(order->oSideR->cCode3 + order->oSideR->cCode4, "GR    HMC   ");

  // The edition decides the supplier and the option.
  struct Case {
    std::string edition;
    std::vector<std::pair<std::string, std::string>> labels;
    std::string supplier, slot0;
  };
  // KWE replaces any maker the record names by its own code, but sets no supplier when the record
  // names none. ZEQ turns two known options into types 66 and 67 and leaves the slot empty for
  // others. The edition is compared whole, so ZEQ2 has no part in that rule.
  const std::vector<Case> cases = {
      {"KWE", {{"R.LMFR", "ANY"}}, "KWE", "||"},
      {"KWE", {}, "", "||"},
      {"ZEQ", {{"H.VQ_OPTION", "GLS"}}, "", "GLS   |66|GLS   "},
      {"ZEQ", {{"H.VQ_OPTION", "NYL"}}, "", "NYL   |67|NYL   "},
      {"ZEQ", {{"H.VQ_OPTION", "XYZ"}}, "", "||"},
      {"ZEQ2", {{"H.VQ_OPTION", "GLS"}}, "", "||"},
  };
  for (const Case& c : cases) {
    edition(c.edition);
    vca = VCA_Header::create();
    setAll(c.labels);
    run();
    EXPECT_EQ(order->cSupplier, c.supplier) << c.edition;
    EXPECT_EQ(slot('R', 0), c.slot0) << c.edition;
  }
}

TEST_F(OrderFromVca, ServiceListModes) {
  struct Case {
    std::string list;
    bool serviceCodes;
    std::vector<std::string> slots;  // from slot 2 on
    bool cto;
    std::string recType;
  };
  const std::vector<Case> cases = {
      {"A;X12;41", false, {"X12   |20|X12       "}, true, "E"},
      {"A;;41", false, {}, false, "E"},
      {"A", false, {}, false, "N"},
      {"A;X12", false, {"X12   |20|X12       "}, true, "N"},
      {"A;B;;C", true, {"B     |??|B         ", "C     |??|C         "}, false, "N"},
      {"A;X12;41", true, {"X12   |??|X12       ", "41    |??|41        "}, false, "N"},
  };
  for (const Case& c : cases) {
    vca = VCA_Header::create();
    setAll({{"R.LNAM", "L1"}, {"R.VQ_SERVICE", c.list}});
    run(true, c.serviceCodes);
    std::vector<std::string> got;
    // Slot index 0 holds the lens L1 and is passed over. The loop ends at the first slot without
    // an entry, and the bound of 20 keeps it inside the list when all are filled.
    for (std::size_t i = 1; i < 20 && (*order->oSideR->aCode)[i].isArray(); ++i) got.push_back(slot('R', i));
    EXPECT_EQ(got, c.slots) << c.list;
    EXPECT_EQ(order->oSideR->lCTO, c.cto) << c.list;
    EXPECT_EQ(order->cRecType, c.recType) << c.list;
  }
  // VQ_CTO decides the flag but keeps the entry.
  vca = VCA_Header::create();
  // There is no lens code in this record, so the service entry lands in the first slot rather than
  // the second.
  setAll({{"R.VQ_SERVICE", "A;X12"}, {"R.VQ_CTO", "0"}});
  run();
  EXPECT_FALSE(order->oSideR->lCTO);
  EXPECT_EQ(slot('R', 0), "X12   |20|X12       ");
}

TEST_F(OrderFromVca, SurplusCodesStopAtTheLastSlot) {
  std::string list = "R";
  // The lens takes one of the 20 slots and the list's leading "R" is not a code, so S1 to S19 fill
  // the rest. S20 to S25 find no slot and must be named in the log instead of making the list
  // longer.
  for (int i = 1; i <= 25; ++i) list += ";S" + std::to_string(i);
  setAll({{"R.LNAM", "L1"}, {"R.VQ_SERVICE", list}});
  run(true, true);
  const Array& codes = *order->oSideR->aCode;
  ASSERT_EQ(codes.size(), 20u);
  EXPECT_EQ(slot('R', 19), "S19   |??|S19       ");
  EXPECT_TRUE(logged("S20"));
  EXPECT_TRUE(logged("S25"));
}

TEST_F(OrderFromVca, NearAndFarAdditionOfLensGroupFour) {
  struct Case {
    std::string edition, centering;
    std::vector<std::pair<std::string, std::string>> labels;
    double sphere, addition;
  };
  // QEB with centring py and just ADD2 lowers the sphere by the addition: 1.00 - 2.00 = -1.00. WUZ
  // with qh and just ADD raises it: 1.00 + 1.50 = 2.50. With the other centring the sphere stays
  // and the addition is still taken. ZZZ does not read ADD2 as an addition at all, so it stays 0.
  const std::vector<Case> cases = {
      {"QEB", "py", {{"R.SPH", "1.00"}, {"R.ADD2", "2.00"}}, -1.0, 2.0},
      {"QEB", "qh", {{"R.SPH", "1.00"}, {"R.ADD2", "2.00"}}, 1.0, 2.0},
      {"WUZ", "qh", {{"R.SPH", "1.00"}, {"R.ADD", "1.50"}}, 2.5, 1.5},
      {"WUZ", "py", {{"R.SPH", "1.00"}, {"R.ADD", "1.50"}}, 1.0, 1.5},
      // Both additions: neither rule.
      {"QEB", "py", {{"R.SPH", "1.00"}, {"R.ADD", "1.50"}, {"R.ADD2", "2.00"}}, 1.0, 1.5},
      {"ZZZ", "py", {{"R.SPH", "1.00"}, {"R.ADD2", "2.00"}}, 1.0, 0.0},
      // No sphere in the record: its value is 0.
      {"QEB", "py", {{"R.ADD2", "2.00"}}, -2.0, 2.0},
  };
  for (const Case& c : cases) {
    edition(c.edition);
    order->clear();
    // The group and centring are written to the product after the clear and before a fill that
    // does not clear, since the rule reads them from the order's product and not from the record.
    auto* product = dynamic_cast<catalogue::LensProduct*>(order->oSideR->oFormSide->oProduct.get());
    ASSERT_NE(product, nullptr);
    product->cGroup = "4";
    product->cCentering = c.centering;
    vca = VCA_Header::create();
    setAll(c.labels);
    run(false);
    EXPECT_DOUBLE_EQ(order->oSideR->nSphere, c.sphere) << c.edition << " " << c.centering;
    EXPECT_DOUBLE_EQ(order->oSideR->nAddition, c.addition) << c.edition << " " << c.centering;
  }
}

TEST_F(OrderFromVca, DrillHolesFromTheLabelOrTheReader) {
  vca->AnalyseVCA("DO=B\r\nDRILLE=R;C;21.50;4.00;2.20;;;;1;F;;\r\n");
  run();
  const auto& fs = *order->oForm->oSideR;
  // The pointer is tested before the list is asked for its size, so a missing list ends the test
  // instead of crashing it.
  ASSERT_TRUE(fs.aDrillhole);
  ASSERT_FALSE(fs.aDrillhole->empty());
  // The reader's list is copied, not shared.
  EXPECT_NE(fs.aDrillhole.get(), vca->oSideR->aDrillHole.get());
  vca = VCA_Header::create();
  // A label set by hand carries the whole line, with its own "DRILLE=" in front, and the fill has
  // to make the list from that text because no reader has run.
  setAll({{"R.DRILLE", "DRILLE=R;C;21.50;4.00;2.20;;;;1;F;;"}, {"H.VQ_DRHTHK", "3.5"}});
  run();
  ASSERT_TRUE(order->oForm->oSideR->aDrillhole);
  EXPECT_FALSE(order->oForm->oSideR->aDrillhole->empty());
  EXPECT_EQ(order->oForm->nDrMinThk, 3.5);
}

// ---- shape, centration and edging -----------------------------------------

class OrderFromVcaShape : public OrderFromVca {
 protected:
  void read(const std::string& eyes, const std::string& labels) {
    vca = VCA_Header::create();
    // The eye selector is set after the text has been read, so the one the case asks for holds
    // whatever the reader made of the record.
    vca->AnalyseVCA(circleShape(25) + labels);
    vca->cSide = eyes;
  }
};

TEST_F(OrderFromVcaShape, ShapeSideValuesFromTraceAndRecord) {
  // HBOX and CIRC mix given values with zeros, and a zero means the value is measured on the
  // trace. The circle of radius 25 has a box of 50 by 50 and a circumference of 2 * pi * 25, about
  // 157.08. So the right box is 52 by 50 and the left circumference 160, while the others are
  // measured.
  read("B",
       "DBL=18\r\nIPD=32;31\r\nOCHT=20;21\r\nHBOX=52;0\r\nCIRC=0;160\r\nFTYP=2\r\nETYP=1\r\nPOLISH=1\r\n"
       "BEVP=1;1\r\nBEVM=30;30\r\nFCRV=4;4\r\n");
  ASSERT_TRUE(run());
  EXPECT_TRUE(order->lForm);
  EXPECT_TRUE(order->oForm->lForm);
  EXPECT_EQ(order->cRecType, "F");
  const auto& r = *order->oForm->oSideR;
  const auto& l = *order->oForm->oSideL;
  EXPECT_EQ(r.aTrc->size(), 360u);
  EXPECT_EQ(order->oForm->nDbl, 18);
  EXPECT_EQ(r.nPD, 32);
  EXPECT_EQ(l.nHeight, 21);
  // HBOX only on the right; the left box and both circumferences from the trace
  // unless given.
  EXPECT_EQ(entryText(Value(r.aBox)), "52|50");
  EXPECT_EQ(entryText(Value(l.aBox)), "50|50");
  // The tolerance is needed because the circumference is measured along 360 traced points and
  // falls slightly short of the true circle.
  EXPECT_NEAR(r.nCirc, 2 * std::numbers::pi * 25, 0.1);
  EXPECT_EQ(l.nCirc, 160);
  EXPECT_EQ(order->oForm->nSafetyMargin, 0);
  // Before the decentration: the centred circle.
  EXPECT_DOUBLE_EQ(order->oSideR->nFmaxrad, 25);
  EXPECT_EQ(order->oForm->cFTyp, "2");
  EXPECT_TRUE(order->oForm->lPolish);
  EXPECT_EQ(r.cBevP, "1");
  EXPECT_EQ(r.nBevM, 30);
  EXPECT_EQ(l.nFCrv, 4);
  EXPECT_EQ(order->oSideR->cFormat.size(), 10u);
  EXPECT_EQ(order->oSideR->cFormat[0], 'M');
  EXPECT_EQ(order->oSideR->cFacette.substr(0, 2), "PV");
}

TEST_F(OrderFromVcaShape, EyeSelectorChoosesTheRecordSide) {
  struct Case {
    std::string eyes;
    double rightDecX, leftDecX;
  };
  // "R": the left order side reads the right record side. An empty
  // selector means both eyes: each side reads its own.
  for (const Case& c :
       {Case{"R", 2.5, -2.5}, Case{"B", 2.5, -1.0}, Case{"", 2.5, -1.0}, Case{"L", 1.0, -1.0}}) {
    // FCOCIN is positive towards the nose, so the left side carries it negative. With "L" both
    // sides use the left value 1.0, which gives 1.0 and -1.0; with "B" the right uses 2.5 and the
    // left 1.0.
    read(c.eyes, "DBL=18\r\nFCOCIN=2.5;1.0\r\nHBOX=50;40\r\n");
    run();
    EXPECT_DOUBLE_EQ(order->oForm->oSideR->nDecX, c.rightDecX) << "'" << c.eyes << "'";
    EXPECT_DOUBLE_EQ(order->oForm->oSideL->nDecX, c.leftDecX) << "'" << c.eyes << "'";
    EXPECT_TRUE(order->oForm->oSideL->lDecX);
  }
  read("R", "DBL=18\r\nIPD=31;\r\n");
  run();
  // The two left sides differ on purpose: the order's refraction side reads its own empty label,
  // while the form side follows the selector to the right record side and finds 31.
  EXPECT_EQ(order->oSideL->nPD, 0);
  EXPECT_EQ(order->oForm->oSideL->nPD, 31);
}

TEST_F(OrderFromVcaShape, DecentrationBranches) {
  struct Case {
    std::string labels;
    double decX, decY, dbl;
  };
  // The left side is checked, so inward values come out negative. With FBOCIN 3 and FBOCUP 4 the
  // product's points, set below, shift the box centre's distance: 3 + 0.5 - 1 = 2.5 across and 4 -
  // 2 = 2 up. FCOCUP in the last row replaces the height by 1 but leaves the 2.5 across as it was.
  const std::vector<Case> cases = {
      // Without a product's centring one point: the segment's, the optical
      // centre's only where the record names no segment.
      {"DBL=18\r\nFCOCIN=1;3\r\nFCSGIN=2;2\r\nFCSGUP=3;3\r\n", -2, 3, 18},
      {"DBL=18\r\nFCOCIN=1;3\r\nFCOCUP=4;4\r\n", -3, 4, 18},
      {"DBL=18\r\nFCSGIN=2;2\r\n", -2, 0, 18},
      // Box centre with the product's reference points, no DBL: 20.
      {"FBOCIN=3;3\r\nFBOCUP=4;4\r\n", -2.5, 2, 20},
      {"DBL=16\r\nFBOCIN=3;3\r\nFCOCUP=1;1\r\n", -2.5, 1, 16},
  };
  for (const Case& c : cases) {
    read("B", c.labels);
    order->clear();
    auto* product = dynamic_cast<catalogue::LensProduct*>(order->oForm->oSideL->oProduct.get());
    ASSERT_NE(product, nullptr);
    // The points are put on the form side's product after the clear, and the fill must not clear
    // again, or the rows with a box centre would not be sure to find them.
    product->aBCSG = Value::newArray({Value(1), Value(-2)}).array();
    product->aBCOC = Value::newArray({Value(0.5), Value(0)}).array();
    run(false);
    const auto& l = *order->oForm->oSideL;
    EXPECT_DOUBLE_EQ(l.nDecX, c.decX) << c.labels;
    EXPECT_DOUBLE_EQ(l.nDecY, c.decY) << c.labels;
    EXPECT_EQ(order->oForm->nDbl, c.dbl) << c.labels;
    EXPECT_TRUE(l.lDecX) << c.labels;
  }
  // With a PD the decentration follows from it.
  read("B", "DBL=18\r\nFBOCIN=3;3\r\nIPD=30;30\r\nOCHT=25;25\r\n");
  run();
  const auto& l = *order->oForm->oSideL;
  EXPECT_EQ(l.nPD, 30);
  EXPECT_NE(l.nDecX, -2.5);
}

// Data the steps cannot use give zeros, never a failure.
TEST_F(OrderFromVcaShape, UndecodableShapeAndMissingProductGeometry) {
  // The order already claims a shape and the record brings none, so the fill works on the order's
  // own unreadable trace. It must not clear, or that trace would be gone before it is used.
  order->lForm = order->oForm->lForm = true;
  order->oForm->cTracerHex = "not a shape";
  order->oForm->cTracerTyp = "VCA";
  setAll({{"L.FBOCIN", "3"}, {"L.FBOCUP", "4"}});
  auto* product = dynamic_cast<catalogue::LensProduct*>(order->oForm->oSideL->oProduct.get());
  ASSERT_NE(product, nullptr);
  // One point is missing altogether and the other has just its first coordinate. What is missing
  // counts as 0, so the result is 3 + 1 - 0 = 4 across, negative on the left, and 4 up.
  product->aBCSG = nullptr;
  product->aBCOC = platform::Value::newArray({Value(1)}).array();
  ASSERT_TRUE(run(false));
  const auto& l = *order->oForm->oSideL;
  // The list has to exist, even with nothing in it, so code that walks over the trace needs no
  // test for a null pointer.
  ASSERT_TRUE(l.aTrc);
  EXPECT_TRUE(l.aTrc->empty());
  EXPECT_EQ(entryText(Value(l.aBox)), "0|0");
  EXPECT_EQ(l.nCirc, 0);
  EXPECT_DOUBLE_EQ(l.nDecX, -4);
  EXPECT_DOUBLE_EQ(l.nDecY, 4);
  EXPECT_EQ(order->oForm->nDbl, 20);
}

TEST_F(OrderFromVcaShape, WithoutShapeOnlyTheCodeFieldsFollow) {
  setAll({{"R.LNAM", "XYZ987"}, {"H.FTYP", "2"}, {"R.HBOX", "50"}});
  order->oSideR->cFormat = "KEEP";
  run(false);
  // FTYP and HBOX are in the record but belong to the shape step, which does not run without a
  // shape; cFormat therefore keeps its text. The older codes are still derived from the slots,
  // with XYZ987 split after three characters.
  EXPECT_FALSE(order->lForm);
  EXPECT_EQ(order->oSideR->cFormat, "KEEP");
  EXPECT_EQ(order->oForm->cFTyp, "");
  EXPECT_EQ(order->oSideR->cCode1 + order->oSideR->cCode2, "XYZ987");
}

// ---- individual parameters -----------------------------------------------

TEST_F(OrderFromVca, IndividualParameters) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> labels;
    std::string type;
    std::vector<std::pair<std::string, std::string>> members;  // of the right Individual_Side
  };
  // VQ_INDIVIDUAL wins over the single labels: its second entry is the type and the rest the
  // string, but with no values after the type nothing is taken. Single labels give type ZUW,
  // VQ_NVINC makes it KWV, and LDNAM must be exactly "ZOR" to give that type. Distances come out
  // as metres times 100, so 0.4 gives 40. The inset is IPD less NPD, 32 - 30 = 2, unless ERNRIN
  // names it; equal PDs set nothing and leave the type alone.
  const std::vector<Case> cases = {
      {{{"R.VQ_INDIVIDUAL", "R;KIW;12;13.5;0"}, {"R.PANTO", "8"}}, "KIW", {{"cString", "12;13.5;0"}}},
      {{{"R.VQ_INDIVIDUAL", "R;;8;9"}}, "", {{"cString", "8;9"}}},
      {{{"R.VQ_INDIVIDUAL", "R;KIW"}, {"R.PANTO", "8"}}, "OLD", {{"nPanto", "0"}}},
      {{{"R.PANTO", "8"}}, "ZUW", {{"lPanto", ".T."}, {"nPanto", "8"}}},
      {{{"R.VQ_FTILT", "0"}, {"R.ZTILT", "5"}}, "ZUW", {{"nFaceForm", "5"}, {"lFaceForm", ".T."}}},
      {{{"R.VQ_FTILT", "7"}, {"R.ZTILT", "5"}}, "ZUW", {{"nFaceForm", "7"}}},
      {{{"R.PANTO", "8"}, {"H.VQ_NVINC", "12"}}, "KWV", {{"nHeadIncl", "12"}}},
      {{{"R.PANTO", "8"}, {"H.VQ_NVINC", "12"}, {"R.LDNAM", "ZOR"}, {"L.LDNAM", "ZOR"}}, "ZOR", {}},
      // Both sides read the header: the left side's type is the order's.
      {{{"R.PANTO", "8"}, {"H.VQ_NVINC", "12"}, {"R.LDNAM", "ZOR"}}, "KWV", {}},
      {{{"R.PANTO", "8"}, {"R.LDNAM", "ZOR "}}, "ZUW", {}},
      {{{"R.NWD", "15"}}, "ZUW", {{"nObjectDist", "1500"}}},
      {{{"R.NWD", "400"}, {"R.NOD", "0.1"}}, "ZUW", {{"nObjectDist", "40"}}},
      {{{"R.NOD", "0.4"}}, "ZUW", {{"nObjectDist", "40"}}},
      {{{"R.FWD", "40"}}, "ZUW", {{"nFWD", "4000"}}},
      {{{"R.FWD", "6000"}}, "ZUW", {{"nFWD", "600"}}},
      {{{"R.IPD", "32"}, {"R.NPD", "30"}}, "ZUW", {{"lInset", ".T."}, {"nInset", "2"}}},
      {{{"R.IPD", "32"}, {"R.NPD", "32"}}, "OLD", {{"lInset", ".F."}}},
      {{{"R.IPD", "32"}, {"R.NPD", "30"}, {"R.ERNRIN", "1.5"}}, "ZUW", {{"nInset", "1.5"}}},
      {{{"H.CLDEYE", "R"}, {"H.VQ_DOMINANT_EYE", "L"}}, "ZUW", {{"cDomEye", "R"}}},
      {{{"H.VQ_DOMINANT_EYE", "L"}}, "ZUW", {{"cDomEye", "L"}}},
      {{{"R.VQ_DSGHT", "14"}, {"R.CORRLEN", "16"}}, "ZUW", {{"nProgLen", "14"}, {"lProgLen", ".F."}}},
      {{{"R.CORRLEN", "16"}}, "ZUW", {{"nProgLen", "16"}, {"lProgLen", ".T."}}},
      {{{"R.VQ_LLVAL", "40"}, {"R.VQ_OZD", "42"}, {"R.VQ_LTDIA", "44"}}, "ZUW", {{"nLentiDia", "44"}}},
      {{{"R.VQ_BLEND_TYPE", " A "}, {"R.VQ_LTLVL", " B "}}, "ZUW", {{"cBlendType", "B"}}},
      {{{"R.VQ_ATO", " T1 "}}, "ZUW", {{"cAtoric", "T1"}}},
      {{{"H.VQ_DESIGNCODE", "D1 "}}, "ZUW", {{"cDesignCode", "D1 "}}},
      {{{"H.VQ_DESIGNCODE", "D1"}, {"H.VQ_CALCID", " C9 "}}, "ZUW", {{"cDesignCode", "C9"}}},
      {{{"R.ADJSPH", "0.25"}}, "ZUW", {{"lAdjust", ".T."}, {"nAdjSph", "0.25"}}},
      {{{"H.VQ_HEADCAPE", "3"}, {"R.BVD", "12"}}, "ZUW", {{"nCap", "3"}, {"lCap", ".T."}, {"nCVD", "12"}}},
      {{{"H.CLINIT", "AB"}, {"H.VQ_NVB", " N "}}, "ZUW", {{"cInitial", "AB"}, {"cNVB", "N"}}},
      {{{"R.VQ_FTILT", "-3"}}, "OLD", {{"lFaceForm", ".F."}}},
  };
  for (const Case& c : cases) {
    vca = VCA_Header::create();
    setAll(c.labels);
    order->clear();
    // The marker is set after the clear and shows whether the fill touched the type: "OLD" means
    // it did not, while the row expecting an empty type shows that it was written.
    order->oIndividual->cType = "OLD";
    run(false);
    std::string what;
    for (const auto& [k, v] : c.labels) what += k + "=" + v + " ";
    EXPECT_EQ(order->oIndividual->cType, c.type) << what;
    const individual::Individual_Side& ind = *order->oSideR->oIndividSide;
    for (const auto& [name, want] : c.members)
      EXPECT_EQ(shown(ind.classInfo().getMember(ind, name)), want) << what << name;
  }
  // The distance rule rewrites the record in metres.
  vca = VCA_Header::create();
  // Values too large to be metres are taken as millimetres: 35 becomes 0.035, which gives 3.5
  // after the factor 100, and 6000 becomes 6.000. The left NOD of 15 passes as metres and stays as
  // written.
  setAll({{"R.NWD", "35"}, {"R.FWD", "6000"}, {"L.NOD", "15"}});
  run();
  // The fill changes the labels of the record it is given. A caller that needs the original text
  // has to keep it before the call.
  EXPECT_EQ(vca->oSideR->labels["NWD"], "0.035");
  EXPECT_NEAR(order->oSideR->oIndividSide->nObjectDist, 3.5, 1e-9);
  EXPECT_EQ(vca->oSideR->labels["FWD"], "6.000");
  EXPECT_EQ(vca->oSideL->labels["NOD"], "15");
}

// ---- engraving, texts and end -----------------------------------------------

TEST_F(OrderFromVca, MasksTextsAndSpecialValues) {
  struct Case {
    std::string label, value, tag, want;
  };
  // Each row sets one label on the right side and reads one tag, with "none" standing for a tag
  // that was not written. A text also raises a flag for its group: TEXT_12 sets ENGTEXTFLAG and
  // TEXT_26 sets CLITEXTFLAG. TEXT_17 is not taken over, and FRNT needs a switch in the settings,
  // which is off here.
  const std::vector<Case> memo = {
      {"SGOCIN", "1.5", "SGOCIN", "1.5"},
      {"VQ_TINTNAME", "Brown", "TINTNAME", "Brown"},
      {"SBEV", "2", "SBEV", "2"},
      {"VQ_LCOAT", "LC", "_LCOAT", "LC"},
      {"VQ_ENGADD", "25", "ENGADD", "25"},
      {"LDVEN", "V1", "LDVEN", "V1"},
      {"LDNAM", "DES", "LDNAM", "DES"},
      {"VQ_ADDENGCODE", "A1", "KIW_ADDENGCODE", "A1"},
      {"VQ_FININKCODE", "F1", "KIW_FININKCODE", "F1"},
      {"VQ_SWING", "S ", "_SWING", "S"},
      {"TEXT_12", "Text", "TEXT_12", "Text"},
      {"TEXT_12", "Text", "ENGTEXTFLAG", "YES"},
      {"TEXT_26", "Cli", "CLITEXTFLAG", "YES"},
      {"TEXT_12", "Text", "TEXT_11", "none"},
      {"TEXT_17", "Seven", "TEXT_17", "none"},
      {"SGOCIN", "1", "ENGTEXTFLAG", "none"},
      {"FRNT", "4.25", "FRNT", "none"},
  };
  for (const Case& c : memo) {
    vca = VCA_Header::create();
    set("R." + c.label, c.value);
    run();
    EXPECT_EQ(order->oSideR->oMemoSpecial->getString(c.tag, "none"), c.want) << c.label;
  }
  // The same FRNT label as in the last row is now kept, because the switch is on.
  settings("[IMPORT]\r\nVCA_FRNT=YES\r\n");
  vca = VCA_Header::create();
  setAll({{"R.FRNT", "4.25"}, {"R.ENGMASK", "MR"}, {"L.INKMASK", "IL"}, {"R.LENVID", " E1 "}});
  run();
  EXPECT_EQ(order->oSideR->oMemoSpecial->getString("FRNT"), "4.25");
  // A mask goes to three places that have to agree: the side's field, the side's memo and, under a
  // BRAND_ name, the memo of the order.
  EXPECT_EQ(order->oSideR->cEngMask, "MR");
  EXPECT_EQ(order->oSideR->oMemoSpecial->getString("ENGMASK"), "MR");
  EXPECT_EQ(order->oMemoSpecial->getString("BRAND_ENGMASK"), "MR");
  EXPECT_EQ(order->oSideL->cInkMask, "IL");
  EXPECT_EQ(order->oMemoSpecial->getString("BRAND_INKMASK"), "IL");
  EXPECT_EQ(order->cEnvlID, "E1");
  // Both sides: the left one's mask stays in the header memo.
  vca = VCA_Header::create();
  setAll({{"R.ENGMASK", "MR"}, {"L.ENGMASK", "ML"}});
  run();
  EXPECT_EQ(order->oMemoSpecial->getString("BRAND_ENGMASK"), "ML");
}

// ---- the older code fields ---------------------------------------------------

TEST_F(OrderFromVca, OlderCodeFields) {
  settings("[PRODUCT]\r\nCODE_CTO=CT1;CT2\r\n");
  Order_Side& s = *order->oSideR;
  // Both conversions leave a side alone that is not ordered, and no fill has run here to set the
  // flag.
  s.lOrder = true;
  (*s.aCode)[2] = Value::newArray({Value("OLD"), Value("05"), Value("OLD")});
  s.cCode1 = "ABC";
  s.cCode2 = "123";
  s.cCode3 = "   ";
  s.cCode4 = "HMC";
  s.cCode5 = "XX";
  // The first two codes are joined into one lens code of type 01. The blank third code takes no
  // slot, so HMC moves up to the second with type 03. XX is not in the CODE_CTO list and adds
  // nothing, which is why the third slot keeps OLD.
  EXPECT_TRUE(production::Code_QH2Order(s));
  EXPECT_EQ(slot('R', 0), "ABC123|01|ABC123");
  EXPECT_EQ(slot('R', 1), "HMC|03|HMC");
  EXPECT_EQ(slot('R', 2), "OLD|05|OLD");
  s.cCode5 = "CT2";
  // CT2 is in the list, so it is written as type 20 to the next slot after HMC and replaces what
  // stood there.
  production::Code_QH2Order(s);
  EXPECT_EQ(slot('R', 2), "CT2|20|CT2");

  (*s.aCode)[0] = Value::newArray({Value("ABCD"), Value("01"), Value("ABCD")});
  (*s.aCode)[3] = Value::newArray({Value("T1"), Value("02"), Value("T1")});
  (*s.aCode)[4] = Value::newArray({Value("T2"), Value("02"), Value("T2")});
  // Going back, the lens code is split after three characters, so ABCD gives ABC and D. The other
  // codes are found by type and not by slot: of the two tints the first one, T1, is used.
  EXPECT_TRUE(production::Code_Order2QH(s));
  EXPECT_EQ(s.cCode1 + "|" + s.cCode2 + "|" + s.cCode3 + "|" + s.cCode4 + "|" + s.cCode5, "ABC|D|T1|HMC|CT2");
  (*s.aCode)[0] = Value::newArray({Value("ABCDEFGH"), Value("01"), Value("")});
  // The two lens fields hold three characters each, so GH is dropped from ABCDEFGH.
  production::Code_Order2QH(s);
  EXPECT_EQ(s.cCode1 + "|" + s.cCode2, "ABC|DEF");
  (*s.aCode)[0] = Value();
  // Without a lens entry both lens fields are emptied rather than left with the old code.
  production::Code_Order2QH(s);
  EXPECT_EQ(s.cCode1 + "|" + s.cCode2, "|");

  // Skipped, or a side not ordered: nothing changes.
  s.cCode1 = "ZZZ";
  // The second argument asks for no conversion, and true is still returned, so a caller cannot
  // tell from the result whether anything was converted.
  EXPECT_TRUE(production::Code_Order2QH(s, true));
  EXPECT_TRUE(production::Code_QH2Order(s, true));
  s.lOrder = false;
  EXPECT_TRUE(production::Code_Order2QH(s));
  EXPECT_TRUE(production::Code_QH2Order(s));
  EXPECT_EQ(s.cCode1, "ZZZ");
  EXPECT_EQ(slot('R', 0), "NIL");
}

// ---- by name and the round trip ----------------------------------------------

TEST_F(OrderFromVca, MethodsByName) {
  // The methods have to be registered before they can be called by name. The calls below write the
  // name as setVCA and SETVCA, and both must reach the same method.
  production::registerOrderVcaMethods();
  set("H.JOB", "J1");
  set("L.SPH", "2.00");
  platform::ArgList args{Value(std::static_pointer_cast<platform::Object>(vca))};
  platform::CallArgs view = args.view();
  EXPECT_TRUE(order->classInfo().callMethod(*order, "setVCA", view).logical());
  EXPECT_EQ(order->cOrdNumbH, padL("J1", 20));
  EXPECT_EQ(order->oSideL->nSphere, 2);
  // Laid over without clearing: the header number stays.
  vca = VCA_Header::create();
  set("R.SPH", "1.00");
  // The second argument is the clear switch; left out, as in the first call, the order is emptied
  // first.
  platform::ArgList over{Value(std::static_pointer_cast<platform::Object>(vca)), Value(false)};
  platform::CallArgs overView = over.view();
  order->classInfo().callMethod(*order, "SETVCA", overView);
  EXPECT_EQ(order->cOrdNumbH, padL("J1", 20));
  EXPECT_EQ(order->oSideR->nSphere, 1);
  Order_Side& s = *order->oSideR;
  s.cCode1 = "QQQ";
  platform::ArgList none;
  platform::CallArgs noneView = none.view();
  // The first slot holds no lens, so the conversion empties the field. "QQQ" was put there so that
  // the change proves the method ran.
  s.classInfo().callMethod(s, "Code_Order2QH", noneView);
  EXPECT_EQ(s.cCode1, "");
}

TEST_F(OrderFromVca, RoundTripThroughTheRecordWriterAndReader) {
  Order_Header& o = *order;
  o.cOrdNumb = padL("1234", 20);
  o.cOrdNumbH = padL("H77", 20);
  o.cOrdNumbX = padL("X9", 20);
  o.cCustNumb = padL("4711", 10);
  o.cCustExt = padL("EXT1", 20);
  o.cReference = "Ref";
  o.cConsumerName = "Miller";
  o.cRemark = "a remark";
  o.cUser = "ANNA";
  o.cEntryType = "E";
  o.cRecType = "N";
  o.cControl = " 1010     ";
  o.cEnvlID = "ENV1";
  o.oMemoSpecial->setString("PRIORITY", "3");
  o.oMemoSpecial->setString("_PRTL07", "print seven");
  o.oMemoSpecial->setString("LIMITCOMP", "LC");
  o.oMemoSpecial->setString("_RIMTHK", "2.5");
  o.oIndividual->cType = "KIW";
  for (char c : {'R', 'L'}) {
    Order_Side& s = side(c);
    // The spheres differ in sign, and texts such as the masks end in the side's letter, so sides
    // exchanged on the way out or back would be noticed.
    const double sign = c == 'R' ? 1 : -1;
    s.lOrder = true;
    s.nSphere = -1.25 * sign;
    s.nCylinder = -0.5;
    s.cAxis = " 90";
    s.nAddition = 2;
    s.nPrism1 = 1.5;
    s.cBase1 = "270";
    s.nPrism2 = 0.75;
    s.cBase2 = " 90";
    s.nPD = 32;
    s.nDH = 22;
    s.nDM1 = 65;
    s.nDM3 = 55;
    s.cForm = "O";
    s.nMinCtr = 2.1;
    s.nMinEdg = 1.2;
    s.cOPC = "B4";
    s.cOrdnumbS = std::string("S") + c;
    s.nDecentX = 1.5;
    s.nDecentY = -1;
    s.lDecentX = s.lDecentY = true;
    s.nAbsoTop = 20;
    s.nAbsoBottom = 70;
    s.cEngMask = std::string("EM") + c;
    s.cInkMask = std::string("IM") + c;
    s.oMemoSpecial->setString("SGOCIN", "1.5");
    s.oMemoSpecial->setString("SBEV", "2");
    (*s.aCode)[0] = Value::newArray({Value("LNS001"), Value("01"), Value("LNS001")});
    (*s.aCode)[1] = Value::newArray({Value("GR1"), Value("02"), Value("GR1")});
    (*s.aCode)[2] = Value::newArray({Value("HMC"), Value("03"), Value("HMC")});
    (*s.aCode)[3] = Value::newArray({Value("HC"), Value("04"), Value("HC")});
    (*s.aCode)[4] = Value::newArray({Value("CT1"), Value("20"), Value("CT1")});
    s.lCTO = true;
    s.oIndividSide->cString = std::string("12;13;") + c;
  }
  auto out = VCA_Header::create();
  ASSERT_EQ(out->setOrder(o, true), 0);
  const std::string text = out->GenerateVCA(nullptr, "ALL");
  auto back = VCA_Header::create();
  back->AnalyseVCA(text);
  // A new order is filled, so a value that got lost in the record cannot be hidden by what the
  // first order still holds.
  auto again = Order_Header::create();
  again->init();
  again->clear();
  ASSERT_TRUE(production::setOrderFromVca(*again, *back));

  for (const char* name :
       {"cOrdNumb", "cOrdNumbH", "cOrdNumbX", "cCustNumb", "cCustExt", "cReference", "cConsumerName",
        "cRemark", "cUser", "cEntryType", "cRecType", "cControl", "cEnvlID"})
    EXPECT_EQ(shown(again->classInfo().getMember(*again, name)), shown(o.classInfo().getMember(o, name)))
        << name;
  for (const char* tag : {"PRIORITY", "_PRTL07", "LIMITCOMP", "_RIMTHK"})
    EXPECT_EQ(again->oMemoSpecial->getString(tag), o.oMemoSpecial->getString(tag)) << tag;
  EXPECT_EQ(again->oIndividual->cType, "KIW");
  for (char c : {'R', 'L'}) {
    const Order_Side& a = c == 'R' ? *again->oSideR : *again->oSideL;
    const Order_Side& b = side(c);
    // Members are compared by name in their shown form, which keeps texts exact, including the
    // padding of the axis. The second prism is not in this list; PrismsReadBackAsWritten compares
    // it.
    for (const char* name :
         {"lOrder",      "nSphere",   "nCylinder", "cAxis",    "nAddition", "nPrism1",  "cBase1",
          "nPD",         "nDH",       "nDM1",      "nDM3",     "cForm",     "nMinCtr",  "nMinEdg",
          "cOPC",        "cOrdnumbS", "nDecentX",  "nDecentY", "lDecentX",  "lDecentY", "nAbsoTop",
          "nAbsoBottom", "lCTO",      "cEngMask",  "cInkMask"})
      EXPECT_EQ(shown(a.classInfo().getMember(a, name)), shown(b.classInfo().getMember(b, name)))
          << c << " " << name;
    // The reader pads codes to six places while the order was written with bare ones, so the code
    // is trimmed before comparing. The type must match exactly, and the third part of the slot is
    // left out.
    for (std::size_t i = 0; i < 5; ++i) {
      const Array& got = *(*a.aCode)[i].array();
      const Array& want = *(*b.aCode)[i].array();
      EXPECT_EQ(platform::allTrim(got[0].text()) + "|" + got[1].text(), want[0].text() + "|" + want[1].text())
          << c << " slot " << i;
    }
    for (const char* tag : {"SGOCIN", "SBEV"})
      EXPECT_EQ(a.oMemoSpecial->getString(tag), b.oMemoSpecial->getString(tag)) << c << " " << tag;
    EXPECT_EQ(a.oIndividSide->cString, b.oIndividSide->cString) << c;
  }
}

// The record's PRVM/PRVA is the resultant of the two prisms; an order reads
// back with the prisms it was written with.
TEST_F(OrderFromVca, PrismsReadBackAsWritten) {
  struct Case {
    const char* name;
    double prism1;
    const char* base1;
    double prism2;
    const char* base2;
  };
  // The resultant alone would not be enough to restore these. A prism of 1 at 270 and one of 0.5
  // at 90 add up to 0.5 at 270, which looks like a single prism; 2 at 0 and 1 at 90 add up to
  // about 2.24 at an oblique base.
  const Case cases[] = {
      {"first prism only", 1.5, "270", 0, ""},
      {"second prism only", 0, "", 1.5, "270"},
      {"both, split in and up", 2, "  0", 1, " 90"},
      {"both, oblique", 0.75, " 45", 1.25, "135"},
      {"both, split against each other", 1, "270", 0.5, " 90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Order_Header::create();
    o->init();
    o->clear();
    for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      s->nSphere = -1;
      s->nPrism1 = c.prism1;
      s->cBase1 = c.base1;
      s->nPrism2 = c.prism2;
      s->cBase2 = c.base2;
    }
    auto out = VCA_Header::create();
    ASSERT_EQ(out->setOrder(*o, true), 0);
    auto back = VCA_Header::create();
    back->AnalyseVCA(out->GenerateVCA(nullptr, "ALL"));
    auto again = Order_Header::create();
    again->init();
    again->clear();
    ASSERT_TRUE(production::setOrderFromVca(*again, *back));
    for (const Order_Side* s : {again->oSideR.get(), again->oSideL.get()}) {
      EXPECT_DOUBLE_EQ(s->nPrism1, c.prism1) << s->cRL;
      EXPECT_DOUBLE_EQ(s->nPrism2, c.prism2) << s->cRL;
      // The base is compared only for a prism that is not zero, since a zero prism has no
      // direction. Blanks are trimmed because padding such as " 90" does not belong to the value.
      if (c.prism1 != 0) {
        EXPECT_EQ(platform::allTrim(s->cBase1), platform::allTrim(c.base1)) << s->cRL;
      }
      if (c.prism2 != 0) {
        EXPECT_EQ(platform::allTrim(s->cBase2), platform::allTrim(c.base2)) << s->cRL;
      }
    }
  }
}

// A framed order written with its lens product and read back with the same
// product is the same order for every centring code: the decentration and
// the fitting height belong to the point the product's centring names, and
// the record's segment and optical-centre labels (FCSGIN/FCSGUP and SEGHT,
// FCOCIN/FCOCUP and OCHT) lie the product's offsets from it.
TEST_F(OrderFromVca, FramedOrderReadsBackForEveryCentringCode) {
  struct Case {
    const char* group;
    const char* code;
    const char* sgoc;  // the order's segment-to-centre distance, "" for none
  };
  // The rows pair a product group with a centring code and, in two of them, a segment distance of
  // the order's own. An empty group stands for an order written and read without product data.
  const Case cases[] = {{"1", "qh", ""},    {"1", "qh", "1.2"}, {"1", "xx", ""}, {"2", "qx", ""},
                        {"2", "xh", "0.8"}, {"3", "px", ""},    {"3", "xy", ""}, {"4", "py", ""},
                        {"0", "", ""},      {"", "", ""}};
  // The three points are given different offsets, so a height or decentration taken from the wrong
  // one gives a wrong result. The same function fills the product used for writing and those used
  // for reading, which keeps the two ends in step.
  const auto product = [](const Case& c, catalogue::LensProduct& p) {
    p.cGroup = c.group;
    p.cCentering = c.code;
    p.aBCSG = Value::newArray({Value(1.0), Value(-2.0)}).array();
    p.aBCOC = Value::newArray({Value(0.0), Value(0.0)}).array();
    p.aBCNRP = Value::newArray({Value(-1.5), Value(-4.0)}).array();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " '" + c.code + "' " + c.sgoc);
    // The order names no lens, so the product data comes from this test alone.
    auto o = test::centredVcaOrder("");
    catalogue::LensProduct written;
    product(c, written);
    if (*c.sgoc)
      for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) s->oMemoSpecial->setString("SGOCIN", c.sgoc);
    auto out = VCA_Header::create();
    const bool withProduct = *c.group != '\0';
    ASSERT_EQ(out->setOrder(*o, false, withProduct ? &written : nullptr, withProduct ? &written : nullptr),
              0);
    const std::string text = out->GenerateVCA(nullptr, "ALL");
    // Each height is the point's its label names: the record agrees with itself.
    for (const auto& side : {out->oSideR, out->oSideL}) {
      auto value = [&](const char* label) { return formats::vca::labelValue(side->labels[label]); };
      if (withProduct) {
        // Both differences describe the same vertical distance between optical centre and segment,
        // once from the heights and once from the decentrations. The small tolerance allows for
        // values that were turned into text and back.
        EXPECT_NEAR(value("OCHT") - value("SEGHT"), value("FCOCUP") - value("FCSGUP"), 1e-9) << text;
      }
    }
    auto back = VCA_Header::create();
    back->AnalyseVCA(text);
    auto again = Order_Header::create();
    again->init();
    again->clear();
    // The product of both form sides is prepared after the clear, and the fill below is told not
    // to clear. It needs these offsets to work back from the labels to the point the order was
    // centred on.
    for (const auto& f : {again->oForm->oSideR, again->oForm->oSideL}) {
      auto* read = dynamic_cast<catalogue::LensProduct*>(f->oProduct.get());
      ASSERT_NE(read, nullptr);
      if (withProduct) product(c, *read);
    }
    ASSERT_TRUE(production::setOrderFromVca(*again, *back, false));
    test::expectCentredAsWritten(*again, text);
  }
}
