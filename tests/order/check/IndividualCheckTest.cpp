// The individual parameter checks as the individual parameter window runs
// them (CheckIndividual on the individual record alone), each row with its
// "INDIVIDUAL.INI" and the first failure it expects.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CheckFixture.h"
#include "catalogue/LensProduct.h"

namespace orv::test {
namespace {

using individual::Individual_Header;
using individual::Individual_Side;

// The type selects which tests run and which INI sections they read; set then fills in the values.
// Fields left alone keep what a new record holds, and several rows depend on that to test a value
// that was not entered.
struct Row {
  const char* name;
  const char* type;
  // Appended below an [INDIVIDUAL] heading, so the text has to open with a heading of its own for
  // its keys to land in another section.
  const char* ini;
  std::function<void(Individual_Side& right, Individual_Side& left, Order_Check&)> set;
  // With 0 the side and message are not compared, so passing rows can leave them out.
  double code = 0;  // 0: passes
  // Tests of the record as a whole report B, even where the row changed just the right eye; tests
  // of a single eye report R or L.
  const char* side = "B";
  // Compared byte for byte, limits and decimals included. Umlauts are single bytes of the DOS code
  // page, not UTF-8. A hex escape swallows all hex digits after it, so the letter behind one must
  // not be a to f.
  std::string message;
};

class IndividualCheck : public CheckFixture {
 protected:
  // Runs the rows one by one, each on a new record and a new checker, so that neither values nor
  // an earlier error reach the next row. Settings made by the test before the call stay in force
  // for all its rows.
  void run(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      // Writes the file and also replaces the loaded INI object; without the second step the check
      // would go on using the sections of the row before.
      individual(std::string("[INDIVIDUAL]\n") + row.ini);
      auto record = Individual_Header::create();
      record->cType = row.type;
      auto check = Order_Check::create();
      // The record is handed over without an order or its companion object, so the rows cover what
      // the check can do with the individual data alone.
      check->setObject(nullptr, nullptr, record);
      // Runs after setObject because some rows change the checker's own product through type5 as
      // well as the record.
      row.set(*record->oSideR, *record->oSideL, *check);
      const bool passed = check->CheckIndividual();
      // A passing row prints the error it got instead, then moves on to the next row, as there is
      // no failure to compare.
      if (row.code == 0) {
        EXPECT_TRUE(passed) << check->nError << " " << check->cErrSide << " " << check->cError;
        continue;
      }
      // EXPECT and not ASSERT, so that a wrong result in one row does not hide the rows behind it.
      EXPECT_FALSE(passed);
      EXPECT_EQ(check->nError, row.code);
      EXPECT_EQ(check->cErrSide, row.side);
      EXPECT_EQ(check->cError, row.message);
    }
  }
  // Sets the type5 code on the product of the right side alone. It needs no catalogue lookup,
  // which is why a row can switch on a product-dependent test without an order.
  static void type5(Order_Check& c, const char* code) { c.oCheckSideR->oProduct->cType5 = code; }
};

using R = Individual_Side;
using C = Order_Check;

// Limits include their ends: with 0.5;1.5 a head-eye value of 0.4 fails and 1.5 passes. Whether 0
// counts as a value depends on the type: a reading distance of 0 fails for KI6 and passes for KI3.
// Some types borrow a section: QE3 with a CVD of 20 fails on the 12;16 of QE2 although its own
// section allows 0;100.
TEST_F(IndividualCheck, TypeGroupsAndTheirLimits) {
  run({
      {"KI3 head-eye below its limits", "KI3", "[KI3]\nHEADEYE=0.5;1.5\n",
       [](R& r, R&, C&) { r.nHeadEye = 0.4; }, -1701, "B", "L_10128 [0.50;1.50]"},
      {"a value on its limit passes", "KI3", "[KI3]\nHEADEYE=0.5;1.5\n",
       [](R& r, R&, C&) { r.nHeadEye = 1.5; }},
      {"KI3 dominant eye in lower case", "KI3", "",
       [](R& r, R&, C& c) {
         // Type5 4 is what turns the dominant eye into a tested value; the next row leaves it out
         // and even "x" passes.
         type5(c, "4");
         // Lower case does not count as an eye, so the message says that the value is needed.
         r.cDomEye = "r";
       },
       -1722, "B", "L_213 needed"},
      {"KI3 dominant eye not tested without type5 4", "KI3", "", [](R& r, R&, C&) { r.cDomEye = "x"; }},
      {"KI6 reading distance 0 is tested", "KI6", "[KI6]\nREADDIST=30;50\n", [](R&, R&, C&) {}, -1708, "B",
       "L_94 [30;50] L_7196"},
      {"KI3 reading distance 0 passes", "KI3", "[KI3]\nREADDIST=30;50\n", [](R&, R&, C&) {}},
      {"KI2 cap 0 passes with the eye-code flag", "KI2", "[KI2]\nCAP=1;5\n",
       [](R& r, R&, C&) { r.dAravore = true; }},
      {"QE3 reads the limits of QE2", "QE3", "[QE2]\nCVD=12;16\n[QE3]\nCVD=0;100\n",
       [](R& r, R&, C&) { r.nCVD = 20; }, -1704, "B", "L_93 [12.0;16.0] L_7022"},
      {"QE2 angle outside passes while not entered", "QE2", "[QE2]\nPANTOSCOPIC=0;10\n",
       [](R& r, R&, C&) { r.nPanto = 12; }},
      {"QEV pantoscopic angle", "QEV", "[QEV]\nPANTOSCOPIC=0;10\n", [](R& r, R&, C&) { r.nPanto = 12; },
       -1706, "B", "L_92 [0.0;10.0] L_7110"},
      {"DO5 object distance in its own section", "DO5", "[DO5]\nOBJECTDISTANCE=30;50\n",
       [](R& r, R&, C&) { r.nObjectDist = 60; }, -1707, "B", "L_94 [30.0;50.0] L_7196"},
      {"QOD progression length 0 fails", "QOD", "[QOD]\nPROGRESSIONLENGTH=14;16\n", [](R&, R&, C&) {}, -1710,
       "B", "L_77 R n/a"},
      {"QOD listed progression length", "QOD", "[QOD]\nPROGRESSIONLENGTH=14;16\n",
       [](R& r, R&, C&) { r.nProgLen = 16; }},
      {"XAJ belongs to no group but has its list", "XAJ", "[XAJ]\nPROGRESSIONLENGTH=14\n",
       [](R& r, R&, C&) { r.nProgLen = 15; }, -1710, "B", "L_77 R n/a"},
      {"KWV4 progression length 0 passes", "KWV4", "[KWV4]\nPROGLENLIST=14\n", [](R&, R&, C&) {}},
      {"KWV4 unlisted progression length", "KWV4", "[KWV4]\nPROGLENLIST=14\n",
       [](R& r, R&, C&) { r.nProgLen = 15; }, -1710, "B", "L_77  n/a"},
      {"QO4 unmarked face form 0 is tested", "QO4", "[QO4]\nFACEFORMANGLE=2;10\n", [](R&, R&, C&) {}, -1703,
       "B", "L_91 [2.0;10.0] L_7110"},
      {"QO4 marked face form 0 passes", "QO4", "[QO4]\nFACEFORMANGLE=2;10\n",
       [](R& r, R&, C&) { r.lFaceForm = true; }},
      {"QO5 frame fit not marked", "QO5", "[QO5]\nFRAMEFIT=0;4\n", [](R& r, R&, C&) { r.nFrameFit = 2; },
       -1712, "B", "Frame Fit [0.0;4.0] L_7022"},
      {"QO5 near-range type blank", "QO5", "[QO5]\nNEARTYPEKEY=AB;CD\n",
       [](R& r, R&, C& c) {
         // Type5 P brings in the near-range type. Two blanks count as no entry, and the error is a
         // fixed German text that does not come from the language file.
         type5(c, "P");
         // QO5 wants its frame fit marked: the row before fails with 2 inside 0;4 while this flag
         // is off. Setting it lets the near-range type be the first failure.
         r.lFrameFit = true;
         r.cNearType = "  ";
       },
       -1503, "B", "Nahbereichstyp nicht vorhanden oder nicht korrekt"},
      {"QO5 near-range type that begins a listed key", "QO5", "[QO5]\nNEARTYPEKEY=AB;CD\n",
       [](R& r, R&, C& c) {
         type5(c, "P");
         r.lFrameFit = true;
         // A listed key is matched by its beginning, so C is accepted on account of CD.
         r.cNearType = "C";
       }},
      {"QO5 with type5 S takes the face form of QO5S", "QO5",
       "[QO5]\nFACEFORMANGLE=0;20\nNEARTYPEKEY=AB\n[QO5S]\nFACEFORMANGLE=0;5\n",
       [](R& r, R&, C& c) {
         // Type5 S moves the face form limits to section QO5S: 10 lies within the 0;20 of QO5 but
         // beyond the 0;5 that the message shows. The near-range keys are still given in QO5.
         type5(c, "S");
         r.lFrameFit = true;
         r.nFaceForm = 10;
         r.cNearType = "AB";
       },
       -1703, "B", "L_91 [0.0;5.0] L_7110"},
      {"QO7 face form after its frame fit", "QO7", "[QO7]\nFRAMEFIT=0;4\nFACEFORMANGLE=0;10\n",
       [](R& r, R&, C&) {
         // The marked frame fit of 0 lies within 0;4 and passes, so the face form of 12 against
         // 0;10 is the first failure.
         r.lFrameFit = true;
         r.nFaceForm = 12;
       },
       -1703, "B", "L_91 [0.0;10.0] L_7110"},
      {"QO6 does not test the face form", "QO6", "[QO6]\nFRAMEFIT=0;4\nFACEFORMANGLE=0;10\n",
       [](R& r, R&, C&) {
         // The same limits and values as in the row for QO7, so the different result comes from
         // the type alone.
         r.lFrameFit = true;
         r.nFaceForm = 12;
       }},
      {"KY3 names the reading distance first", "KY3", "[KY3]\nREADDIST=30;50\nCVD=12;16\n",
       [](R& r, R&, C&) { r.nCVD = 30; }, -1708, "B", "L_143 [30.0;50.0] L_7196"},
      {"KYB head tilt without decimals", "KYB", "[KYB]\nHEADTILT=-5;5\n",
       [](R& r, R&, C&) { r.nHeadIncl = 8; }, -1705, "B", "L_95 [-5;5] L_7110"},
      {"ZOR face form from section SPORT", "ZOR", "[SPORT]\nFACEFORMANGLE=0;5\n",
       [](R& r, R&, C&) { r.nFaceForm = 6; }, -1703, "B", "L_91 [0.0;5.0] L_7110"},
      {"ZOR pantoscopic angle only with PANTO", "ZOR", "[ZOR]\nPANTOSCOPIC=0;5\n",
       [](R& r, R&, C&) { r.nPanto = 9; }},
      {"ZOR pantoscopic angle with PANTO", "ZOR", "[ZOR]\nPANTO=YES\nPANTOSCOPIC=0;5\n",
       [](R& r, R&, C&) { r.nPanto = 9; }, -1706, "B", "L_92 [0.0;5.0] L_7110"},
      {"ZIT without lifestyle for a lifestyle product", "ZIT", "", [](R&, R&, C& c) { type5(c, "L"); }, -1718,
       "B", "Bitte Lifestyle ausw\x84hlen"},
      {"a type without its section passes", "QEV", "", [](R& r, R&, C&) { r.nCVD = 99; }},
      {"a limit key of one number configures no limit", "QEV", "[QEV]\nCVD=12\n",
       [](R& r, R&, C&) { r.nCVD = 99; }},
  });
}

// The check writes to the record: a longer entry is cut to its first character before it is
// judged. "RL" becomes "R", which is a valid eye, so the check passes and the record keeps the
// short form.
TEST_F(IndividualCheck, DominantEyeIsKeptAsOneCharacter) {
  auto record = Individual_Header::create();
  record->cType = "KI3";
  auto check = Order_Check::create();
  check->setObject(nullptr, nullptr, record);
  // Without this code the dominant eye would not be tested for KI3, and the entry would stay as
  // typed.
  check->oCheckSideR->oProduct->cType5 = "4";
  record->oSideR->cDomEye = "RL";
  EXPECT_TRUE(check->CheckIndividual());
  EXPECT_EQ(record->oSideR->cDomEye, "R");
}

TEST_F(IndividualCheck, EachEye) {
  // These limits come from the general settings and not from INDIVIDUAL.INI, so they hold for all
  // rows below, whatever section a row brings.
  setting("PLAUSIBILITY", "PD", "20;40");
  // The first two rows give both eyes a PD of 50, outside 20;40, and still pass: a type found in
  // no list gets no PD test.
  run({
      {"an empty type occurs in no list", "", "", [](R& r, R& l, C&) { r.nPD = l.nPD = 50; }},
      {"a code across two listed ones is none of them", "B Q", "",
       [](R& r, R& l, C&) { r.nPD = l.nPD = 50; }},
      {"QEV PD of the left eye", "QEV", "",
       [](R& r, R& l, C&) {
         // The right eye is within 20;40, so the failure has to come from the left one and name
         // it.
         r.nPD = 30;
         l.nPD = 50;
       },
       -1401, "L", "L_27 left [20.0;40.0] L_7022"},
      {"KI2 DERC in place of the CVD", "KI2", "[KI2]\nDERC=10;20\n",
       [](R& r, R& l, C&) {
         // A PD of 30 for both eyes passes 20;40 and lets the check get as far as the value the
         // row is about. The following rows use it in the same way.
         r.nPD = l.nPD = 30;
         r.dAravore = true;
         // Above the upper limit of 20. The CVD stays at 0 here, which leaves the DERC to be
         // tested in its place.
         r.nDERC = 25;
       },
       -1715, "R", "L_202 right [10;20] L_7022"},
      {"KI2 DERC not tested when a CVD is given", "KI2", "[KI2]\nDERC=10;20\n",
       [](R& r, R& l, C&) {
         r.nPD = l.nPD = 30;
         r.dAravore = true;
         r.nDERC = 25;
         // The one difference from the row before: with a CVD of 12 the DERC of 25 is no longer
         // held against 10;20.
         r.nCVD = 12;
       }},
      {"KY2 height of the zero point", "KY2", "[KY2]\nHEIGHTNULL=0;5\n",
       [](R& r, R& l, C&) {
         r.nPD = l.nPD = 30;
         r.nHeightNull = 6;
       },
       -1709, "R", "L_20 L_144 right [0.0;5.0] L_7022"},
      {"QOD CVD of 0 is tested", "QOD", "[QOD]\nPROGRESSIONLENGTH=14\nCVD=12;16\n",
       [](R& r, R& l, C&) {
         r.nPD = l.nPD = 30;
         // A listed length is needed first, since QOD refuses 0. Then the untouched CVD of 0 fails
         // against 12;16.
         r.nProgLen = 14;
       },
       -1704, "R", "L_93 [12.0;16.0] L_7022"},
      {"KWV height below the progression length", "KWV4", "[KWV4]\nPROGLENLIST=14\n",
       [](R& r, R&, C&) {
         // 14 is in the list, so the list test passes and the height of 10, being less than 14,
         // fails. Both failures share the code -1710; the side and the message tell them apart.
         r.nProgLen = 14;
         r.nHeight = 10;
       },
       -1710, "R", "Progressionl\x84nge ist f\x81r H\x94he nicht verf\x81gbar"},
      {"ZUW listed PD uses the plausibility limits", "ZUW", "[ZUW]\nPARAMETER=PD\nPD=1;2\n",
       [](R& r, R& l, C&) { r.nPD = l.nPD = 30; }},
      {"ZUW listed PD outside the plausibility limits", "ZUW", "[ZUW]\nPARAMETER=PD\nPD=1;2\n",
       [](R& r, R& l, C&) {
         // 30 passes and 50 fails by the general limits 20;40, which the message shows too. The
         // 1;2 in the section would have refused both; its entry just makes the PD a required
         // value.
         r.nPD = 30;
         l.nPD = 50;
       },
       -1401, "L", "L_27 left [20.0;40.0] L_7022"},
      {"ZUW optional PD is not tested", "ZUW", "[ZUW]\nPARAMETER=PD\nPD=1;2;OPT\n", [](R&, R&, C&) {}},
      {"configured degression with two decimals", "ZUW", "[ZUW]\nPARAMETER=DEGRESSION\nDEGRESSION=0.5;1.5\n",
       [](R& r, R&, C&) { r.nDegression = 2; }, -1727, "R", "L_139 [0.50;1.50] L_7022"},
      {"configured inset missing names the eye", "ZUW", "[ZUW]\nPARAMETER=INSET\nINSET=1;3\n",
       [](R&, R&, C&) {}, -1713, "R", "L_155 R:"},
      {"configured adjustment in dioptres", "ZUW", "[ZUW]\nPARAMETER=ADJSPH\nADJSPH=-1;1\n",
       [](R&, R& l, C&) { l.nAdjSph = 2; }, -1739, "L", "L_32 [-1.0;1.0] L_161"},
  });
}

// PARAMETER lists names parted by semicolons, and each name has a key of the form low;up, with OPT
// as third piece if the value may be missing. A listed name without a key is not tested. A key
// with one piece makes the value required without limits: HEADTILT=5 lets 99 pass but refuses 0.
// Names are not trimmed, so " FWD" is not FWD.
TEST_F(IndividualCheck, ConfiguredParameterList) {
  // A missing and an out-of-range value can have different codes: FWD gives -1707 when missing and
  // -1729 when 250 exceeds 20;200. The name shown comes from FWDDESCLANG if given, then FWDDESC,
  // then the default text. With OBJECTDISTMM the 30;80 is shown as 300;800, while the entered 90
  // is still compared with 80.
  run({
      {"required and missing", "ZUW", "[ZUW]\nPARAMETER=FWD\nFWD=20;200\n", [](R&, R&, C&) {}, -1707, "B",
       "L_224 needed"},
      {"optional and missing", "ZUW", "[ZUW]\nPARAMETER=FWD\nFWD=20;200;OPT\n", [](R&, R&, C&) {}},
      {"outside its limits", "ZUW", "[ZUW]\nPARAMETER=FWD\nFWD=20;200\n", [](R& r, R&, C&) { r.nFWD = 250; },
       -1729, "B", "L_224 [20.0;200.0] L_7196"},
      {"listed without entry", "ZUW", "[ZUW]\nPARAMETER=FWD\n", [](R&, R&, C&) {}},
      {"a name with a blank in front matches no case", "ZUW",
       "[ZUW]\nPARAMETER=HEADTILT; FWD\nHEADTILT=-1;2;OPT\n FWD=1;2\n", [](R&, R&, C&) {}},
      {"object distance shown in millimetres", "KWV",
       "[KWV]\nPARAMETER=OBJECTDIST\nOBJECTDIST=30;80\nOBJECTDISTMM=YES\n",
       [](R& r, R&, C&) { r.nObjectDist = 90; }, -1707, "B", "L_94 [300.0;800.0] L_7022"},
      {"head tilt 0 within optional limits", "ZUW", "[ZUW]\nPARAMETER=HEADTILT\nHEADTILT=-10;10;OPT\n",
       [](R&, R&, C&) {}},
      {"head tilt 0 outside optional limits", "ZUW", "[ZUW]\nPARAMETER=HEADTILT\nHEADTILT=2;10;OPT\n",
       [](R&, R&, C&) {}, -1705, "B", "L_95 [2;10] L_7110"},
      {"an entry of one piece: required, no limits", "ZUW", "[ZUW]\nPARAMETER=HEADTILT\nHEADTILT=5\n",
       [](R& r, R&, C&) { r.nHeadIncl = 99; }},
      {"the first failing parameter is named", "ZUW", "[ZUW]\nPARAMETER=HEADTILT;FWD\nHEADTILT=5\nFWD=1;2\n",
       [](R&, R&, C&) {}, -1705, "B", "L_95 needed"},
      {"display name from the section", "ZUW", "[ZUW]\nPARAMETER=FWD\nFWD=20;200\nFWDDESC=Distance\n",
       [](R&, R&, C&) {}, -1707, "B", "Distance needed"},
      {"display name from the language table wins", "ZUW",
       "[ZUW]\nPARAMETER=FWD\nFWD=20;200\nFWDDESC=Distance\nFWDDESCLANG=300\n", [](R&, R&, C&) {}, -1707, "B",
       "L_300 needed"},
      {"initials outside the allowed letters", "ZUW",
       "[ZUW]\nPARAMETER=INITIAL\nINITIAL=ABCDEFGHIJKLMNOPQRSTUVWXYZ;x\n",
       [](R& r, R&, C&) { r.cInitial = "AB1"; }, -1716, "B", "L_10247"},
      {"initials not tested without a second piece", "ZUW", "[ZUW]\nPARAMETER=INITIAL\nINITIAL=ABC\n",
       [](R& r, R&, C&) { r.cInitial = "AB1"; }},
      {"design code blank", "ZUW", "[ZUW]\nPARAMETER=DESIGNCODE\nDESIGNCODE=x\n",
       [](R& r, R&, C&) { r.cDesignCode = " "; }, -1720, "B", "L_212 needed"},
      {"lenticular zone outside its limits", "ZUW", "[ZUW]\nPARAMETER=LENTIADIA\nLENTIADIA=20;40\n",
       [](R& r, R&, C&) { r.cBlendDA = "40.5"; }, -1723, "B", "L_217 [20;40] L_7022"},
      {"lenticular zone missing", "ZUW", "[ZUW]\nPARAMETER=LENTIADIA\nLENTIADIA=20;40\n", [](R&, R&, C&) {},
       -1723, "B", "L_217 missing"},
      {"vario parts that do not sum to 100", "ZUW", "[ZUW]\nPARAMETER=VARIO\nVARIO=x\n",
       [](R& r, R&, C&) { r.cVarioD = r.cVarioI = r.cVarioN = "30"; }, -1731, "B",
       "Sum of vario parameters must be 100"},
      {"vario parts of 100", "ZUW", "[ZUW]\nPARAMETER=VARIO\nVARIO=x\n",
       [](R& r, R&, C&) {
         // 30 + 30 + 40 gives exactly 100; the row before has three times 30, which is 90, and
         // fails.
         r.cVarioD = r.cVarioI = "30";
         r.cVarioN = "40";
       }},
      {"NVB code with the letter O", "ZUW", "[ZUW]\nPARAMETER=NVB\nNVB=x;OPT\n",
       [](R& r, R&, C&) { r.cNVB = "12345O7"; }, -1736, "B", "L_10247"},
      {"phoria of both eyes", "ZUW", "[ZUW]\nPARAMETER=PHORIA\nPHORIA=0;5;OPT\n",
       [](R& r, R& l, C&) { r.cPhoria = l.cPhoria = "1"; }, -1737, "B", "Phoria once"},
      {"phoria of the left eye outside its limits", "ZUW", "[ZUW]\nPARAMETER=PHORIA\nPHORIA=0;5\n",
       [](R&, R& l, C&) { l.cPhoria = "7"; }, -1737, "L", "Phoria [0.00;5.00] L_161"},
      {"stability names its default text", "ZUW",
       "[ZUW]\nPARAMETER=STABLE\nSTABLE=0.5;1.5\nSTABLEDESC=Stab\n", [](R& r, R&, C&) { r.nStable = 2; },
       -1702, "B", "L_79 [0.50;1.50]"},
      {"fine edge without an order", "ZUW", "[ZUW]\nPARAMETER=FINEEDGE\nFINEEDGE=1;4\n",
       [](R& r, R&, C&) { r.cFineEdge = "1"; }},
      {"inset or object distance", "ZUW", "[ZUW]\nINSETOROBJECTDIST=YES\n",
       [](R& r, R&, C&) { r.lInset = true; }, -1707, "B", "L_10298"},
  });
}

// With a [COLOR] background in SHELL.INI the PARAMETER list is left aside: the missing FWD that
// fails with -1707 in the list test above passes here. INSETOROBJECTDIST is a rule of its own and
// goes on failing when neither value is given.
TEST_F(IndividualCheck, ColourSchemeSwitchesTheConfiguredListOff) {
  dir_.write("SHELL.INI", "[COLOR]\nBACKGROUND=218;223;229\n");
  // Loaded before run, which replaces the INDIVIDUAL.INI object for each row but leaves this one
  // alone, so both rows see the colour scheme.
  pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  run({{"nothing configured is tested", "ZUW", "[ZUW]\nPARAMETER=FWD\nFWD=20;200\n", [](R&, R&, C&) {}},
       {"the inset rule still applies", "ZUW", "[ZUW]\nINSETOROBJECTDIST=YES\n", [](R&, R&, C&) {}, -1707,
        "B", "L_10298"}});
}

}  // namespace
}  // namespace orv::test
