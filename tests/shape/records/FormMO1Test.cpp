// The sixteen header rows of the MO1 shape record, field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/TempDir.h"

using namespace orv;
using platform::Value;
using shape::records::Form_Header;
using shape::records::Form_Side;

namespace {

// Rows count from 1 as in the record's row numbers, while columns count from 0: 0 is right, 1 is
// left. Row 0 would wrap around and index far outside the table. A cell that is no text gives a
// marker, so the comparison fails with a readable message.
std::string cellOf(const Value& table, std::size_t row, std::size_t column) {
  const Value& r = (*table.array())[row - 1];
  const Value& c = (*r.array())[column];
  return c.isText() ? c.text() : std::string("<not a text>");
}

class FormMO1 : public ::testing::Test {
 protected:
  // Members are built in the order declared: the directory must exist before cwd can enter it, and
  // the record is made last, with that directory current.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  std::shared_ptr<Form_Header> f = Form_Header::create();
  Form_Side& r() { return *f->oSideR; }
  Form_Side& l() { return *f->oSideL; }
};

TEST_F(FormMO1, FrameTypeBevelAndGrooveRows) {
  struct Case {
    const char* name;
    std::string fTyp, eTyp, bevR, bevL;
    double bevMR, bevML;
    std::vector<const char*> rows;  // rows 2, 5R, 5L, 6R, 6L, 15R, 15L
  };
  // Traces of the first and third cases: code 4 gives a fixed "50" in row 6 and its 1.2 goes to
  // row 15 in tenths as "12"; code 1 gives 1.5 as "15". Code 2 writes 40 whole, while code 5 turns
  // 0.84 into 8.4 tenths, hence "08". Row 15 holds "xx" where the frame is not grooved.
  const std::vector<Case> cases = {
      {"grooved rimless with a blank in front",
       " 3",
       "23",
       "4",
       "1",
       1.2,
       1.5,
       {"06", "3", "2", "50", "15", "12", "00"}},
      {"drilled rimless: base values, no groove",
       "3",
       "2",
       "",
       "-2",
       0,
       0,
       {"03", "1", "1", "00", "00", "xx", "xx"}},
      {"whole value of code 2, tenths of code 5",
       "1",
       "1",
       "2",
       "5",
       40,
       0.84,
       {"01", "3", "4", "40", "08", "xx", "xx"}},
      {"codes 7 and 3", "2", "1", "7", "3", 9, 9, {"00", "3", "6", "00", "00", "xx", "xx"}},
      {"frame type 4", "4", "", "", "", 0, 0, {"02", "0", "0", "00", "00", "xx", "xx"}},
      {"empty frame type", "", "", "", "", 0, 0, {"07", "0", "0", "00", "00", "xx", "xx"}},
      {"edge type trimmed before the drilled test",
       "3",
       " 2 ",
       "",
       "",
       0,
       0,
       {"03", "1", "1", "00", "00", "xx", "xx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One record serves all cases, so each case sets every input again and nothing is carried over
    // from the one before.
    f->cFTyp = c.fTyp, f->cETyp = c.eTyp;
    r().cBevP = c.bevR, l().cBevP = c.bevL;
    r().nBevM = c.bevMR, l().nBevM = c.bevML;
    const Value t = f->MO1Header("");
    ASSERT_EQ(t.array()->size(), 16u);
    EXPECT_EQ(cellOf(t, 2, 0), c.rows[0]);
    EXPECT_EQ(cellOf(t, 2, 1), c.rows[0]);
    EXPECT_EQ(cellOf(t, 5, 0), c.rows[1]);
    EXPECT_EQ(cellOf(t, 5, 1), c.rows[2]);
    EXPECT_EQ(cellOf(t, 6, 0), c.rows[3]);
    EXPECT_EQ(cellOf(t, 6, 1), c.rows[4]);
    EXPECT_EQ(cellOf(t, 15, 0), c.rows[5]);
    EXPECT_EQ(cellOf(t, 15, 1), c.rows[6]);
  }
}

// Number fields keep their width: a value too wide is clipped, never longer.
TEST_F(FormMO1, NumberRowsRoundAndKeepTheirWidth) {
  struct Case {
    double dbl, pdR, heightL;
    const char *row1, *row13R, *row14L;
  };
  // The bridge is written in hundredths, PD and height in tenths: 18.5 gives "1850", and 31.25
  // gives 312.5, rounded to "0313". A minus sign uses one of the four places, so the range runs
  // from -999 to 9999. -0.004 rounds to zero and must lose its sign, hence "0000".
  const std::vector<Case> cases = {
      {18.5, 31.25, 0, "1850", "0313", "0000"},  {0, 0, 21.04, "0000", "0000", "0210"},
      {100, 1000, 1200, "9999", "9999", "9999"}, {-0.004, -12, 0, "0000", "-120", "0000"},
      {-200, -5000, 0, "-999", "-999", "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dbl);
    f->nDbl = c.dbl;
    r().nPD = c.pdR;
    l().nHeight = c.heightL;
    const Value t = f->MO1Header("5AB");
    EXPECT_EQ(cellOf(t, 1, 0), c.row1);
    EXPECT_EQ(cellOf(t, 1, 1), c.row1);
    EXPECT_EQ(cellOf(t, 13, 0), c.row13R);
    EXPECT_EQ(cellOf(t, 14, 1), c.row14L);
  }
}

// Row 3 takes the first character of the argument, "5" from "5AB", and falls back to "0" when the
// argument is empty.
TEST_F(FormMO1, FixedLensPolishPinAndDrillRows) {
  f->lPolish = true;
  r().nFPinB = 0.2;
  l().nPinB = 0;
  r().aDrillhole = Value::newArray({Value::newArray({Value(20), Value(5)})}).array();
  const Value t = f->MO1Header("5AB");
  const std::vector<std::pair<std::size_t, std::string>> both = {
      {3, "5"}, {4, "0"}, {7, "1"}, {9, "1"}, {10, "+000"}, {11, "+000"}, {12, "000"}};
  for (const auto& [row, text] : both) {
    EXPECT_EQ(cellOf(t, row, 0), text) << row;
    EXPECT_EQ(cellOf(t, row, 1), text) << row;
  }
  EXPECT_EQ(cellOf(t, 8, 0), "1");
  EXPECT_EQ(cellOf(t, 8, 1), "0");
  EXPECT_EQ(cellOf(f->MO1Header(""), 3, 0), "0");
  // Row 16 is the side's drill list itself.
  const Value& drill = (*(*t.array())[15].array())[0];
  // The cell holds the same array as the side, not a copy, so a change made through the table
  // would reach the record. The left side without holes gives an empty array, so readers need no
  // nil test.
  ASSERT_TRUE(drill.isArray());
  EXPECT_EQ(drill.array(), r().aDrillhole);
  EXPECT_TRUE((*(*t.array())[15].array())[1].array()->empty());
}

// Without tracer data the conversion gives no record: an empty byte string.
TEST_F(FormMO1, NoTracerDataGivesAnEmptyRecord) {
  // Called by name, the missing trace is still a successful call with an empty text, so callers
  // must test the text and not ok().
  EXPECT_EQ(f->create_MO1("5AB"), "");
  const platform::EvalResult byName = platform::callMethod(Value(f), "create_MO1", {Value("5AB")});
  ASSERT_TRUE(byName.ok()) << byName.error;
  EXPECT_EQ(byName.value.text(), "");
}

// A traced 25 mm circle (a Nidek record, serial framing) written as the MO1
// record around the header rows; a bridge width and a PD too wide for their
// fields keep every later field in place.
TEST_F(FormMO1, TracedShapeGivesTheRecordAroundTheHeaderRows) {
  std::string nidek(1152, '\0');
  nidek[0] = 0x46;
  nidek[1] = 0x01;
  // The first radius is 25.00 mm in hundredths, 2500, high byte first: 0x09 and 0xC4. The zero
  // bytes after it mean no change from point to point, which makes the circle.
  nidek[6] = static_cast<char>(2500 >> 8);
  nidek[7] = static_cast<char>(2500 & 0xFF);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The byte must be unsigned: 0xC4 as a signed char would be negative, and the shift would index
  // before the digit table.
  for (unsigned char c : nidek) {
    f->cTracerHex += kDigits[c >> 4];
    f->cTracerHex += kDigits[c & 15];
  }
  f->cTracerTyp = "NDKNAT";
  f->cFTyp = "3";
  f->cETyp = "3";
  struct Case {
    double dbl, pd;
    const char *dblField, *pdField;
  };
  // Both cases read the same offsets. If 100.0 were written with five digits, the fields behind
  // it, the total length and the closing "FIN" would all move by one.
  for (const Case& c : {Case{18.5, 31.25, "1850", "0313"}, Case{100.0, 1000.0, "9999", "9999"}}) {
    f->nDbl = c.dbl;
    r().nPD = c.pd;
    const std::string mo1 = f->create_MO1("5AB");
    ASSERT_EQ(mo1.size(), 4627u) << c.dbl;
    EXPECT_EQ(mo1.substr(0, 7), "0000250");
    EXPECT_EQ(mo1.substr(280, 5), std::string("1") + c.dblField);
    EXPECT_EQ(mo1.substr(308, 7), "MD00605");
    EXPECT_EQ(mo1.substr(346, 4), c.dblField);
    EXPECT_EQ(mo1.substr(381, 4), c.pdField);
    EXPECT_EQ(mo1.substr(4624), "FIN");
  }
}

}  // namespace
