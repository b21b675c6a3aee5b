// Form_Header:create_MO1: the header rows of the MO1 shape record from the
// shape record; the conversion writes the record around them.
#include <array>
#include <cmath>

#include "config/CipherKey.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::shape::records {

using platform::Array;
using platform::Value;

namespace {

// Rows are stored 0-based, but the helper in MO1Header counts them from 1.
constexpr std::size_t kRows = 16;

// x rounded and written with n digits, zeros in front. A value wider than
// its field is clipped to the field's largest (or smallest) number, so the
// record's layout never shifts.
std::string digits(double x, int n) {
  // The sign takes one place of a negative number: with n = 4 the range is -999 to 9999, so 12345
  // is written as 9999. A non-finite value counts as 0.
  const double most = std::pow(10.0, n) - 1;
  const double least = -(std::pow(10.0, n - 1) - 1);
  double v = std::isfinite(x) ? platform::roundHalfAway(x, 0) : 0.0;
  v = std::min(most, std::max(least, v));
  return platform::numberToTextZero(v, n);
}

// One bevel position and its two cells. The code is compared with the side's trimmed cBevP, and
// `value` says whether row 6 comes from nBevM in tenths, from nBevM in whole units, or from the
// fixed text.
struct BevelCells {
  const char* code;
  const char* kind;  // row 5
  enum { Tenths, Whole, Fixed } value;
  const char* fixed;  // row 6 when Fixed
};
constexpr std::array<BevelCells, 6> kBevels = {{{"1", "2", BevelCells::Tenths, ""},
                                                {"2", "3", BevelCells::Whole, ""},
                                                {"4", "3", BevelCells::Fixed, "50"},
                                                {"7", "3", BevelCells::Fixed, "00"},
                                                {"5", "4", BevelCells::Tenths, ""},
                                                {"3", "6", BevelCells::Fixed, "00"}}};

// The frame must arrive trimmed, since it is compared whole; the edge is searched for a 3 instead.
// Any frame other than 1 to 4 gives "07".
std::string frameTypeCode(const std::string& frame, const std::string& edge) {
  if (frame == "2") return "00";
  if (frame == "1") return "01";
  if (frame == "4") return "02";
  if (frame == "3") return edge.find('3') != std::string::npos ? "06" : "03";
  return "07";
}

}  // namespace

// Builds 16 rows of two cells, right then left. Values common to both sides are set first, and the
// side loops then replace cells where a side has its own.
Value Form_Header::MO1Header(std::string_view lensCode) const {
  std::array<std::array<Value, 2>, kRows> t;
  // The row is 1-based here and 0-based in direct access, so both(5, ...) and t[4] address the
  // same row.
  auto both = [&](std::size_t row, const Value& v) { t[row - 1] = {v, v}; };
  const std::string frame = platform::allTrim(cFTyp);
  const bool grooved = frame == "3" && cETyp.find('3') != std::string::npos;
  const Form_Side* sides[2] = {oSideR.get(), oSideL.get()};

  both(1, Value(digits(nDbl * 100, 4)));
  both(2, Value(frameTypeCode(frame, cETyp)));
  both(3, Value(lensCode.empty() ? std::string("0") : std::string(lensCode.substr(0, 1))));
  both(4, Value("0"));
  const bool drilledRimless = frame == "3" && platform::allTrim(cETyp) == "2";
  // Rows 5 and 6 get their defaults before the loop, which overwrites them for a known bevel code;
  // after it, these lines would wipe the bevels out.
  both(5, Value(drilledRimless ? "1" : "0"));
  both(6, Value("00"));
  for (std::size_t c = 0; c < 2; ++c) {
    const Form_Side* s = sides[c];
    if (!s) continue;
    const std::string code = platform::allTrim(s->cBevP);
    for (const BevelCells& b : kBevels) {
      if (code != b.code) continue;
      t[4][c] = Value(b.kind);
      // A bevel code "1" with nBevM 3.5 gives kind "2" and value "35"; code "2" with 50 gives "3"
      // and "50".
      t[5][c] = Value(b.value == BevelCells::Tenths  ? digits(s->nBevM * 10, 2)
                      : b.value == BevelCells::Whole ? digits(s->nBevM, 2)
                                                     : std::string(b.fixed));
    }
    t[7][c] = Value(s->nFPinB > 0 || s->nPinB > 0 ? "1" : "0");
  }
  both(7, Value(lPolish ? "1" : "0"));
  both(9, Value("1"));
  both(10, Value("+000"));
  both(11, Value("+000"));
  both(12, Value("000"));
  for (std::size_t c = 0; c < 2; ++c) {
    const Form_Side* s = sides[c];
    // Lengths go out in tenths, so an nPD of 31.5 becomes "0315". An absent side gives "0000".
    t[12][c] = Value(digits(s ? s->nPD * 10 : 0, 4));
    t[13][c] = Value(digits(s ? s->nHeight * 10 : 0, 4));
    t[14][c] = Value(!grooved               ? std::string("xx")
                     : s && s->cBevP == "4" ? digits(s->nBevM * 10, 2)
                                            : std::string("00"));
    // Row 16 carries a list instead of text, and an empty list stands in when there are no holes.
    t[15][c] = Value(s && s->aDrillhole ? s->aDrillhole : std::make_shared<Array>());
  }
  auto rows = std::make_shared<Array>();
  for (const auto& row : t) rows->push_back(Value::newArray({row[0], row[1]}));
  return Value(rows);
}

// The tracer string has to be loaded before either conversion. The header rows go into the second
// one, whose first result is hex text that is decoded to the record's bytes. No result, a result
// that is not text, or undecodable hex gives an empty string.
std::string Form_Header::create_MO1(std::string_view lensCode) const {
  const Value header = MO1Header(lensCode);
  tracer::VQ_TracerConvert convert;
  convert.SetTracerString(Value(cTracerHex), cTracerTyp);
  Array right, left;
  convert.Convert("ARR", "0", 360, right, left);
  Array none1, none2;
  const Array result = convert.Convert("KIW", "MO1", 0, none1, none2, *header.array());
  if (result.empty() || !result[0].isText()) return {};
  std::string bytes;
  return config::hexToBytes(result[0].text(), bytes) ? bytes : std::string();
}

}  // namespace orv::shape::records
