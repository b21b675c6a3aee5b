// Loading a tracer string: the dispatch by type code, what a load leaves in
// the object, and the conversion log.
#include <algorithm>

#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/TracerFunctions.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Array;
using platform::Value;

class TracerLoad : public TracerTest {};

TEST_F(TracerLoad, TypeCodeChoosesTheDecoderFirstRowWins) {
  const std::string nidek = nidekHex({});
  const std::string network = nidekHex({.network = true, .right = constantRadii(3000)});
  const std::string xiq = hexOf(xiqBytes({}));
  struct Row {
    const char* type;
    std::string string;
    bool result;
    int nValues;
    const char* log;                  // the line a refusal writes
    const char* typeAfter = nullptr;  // a decoder that re-types the record
  };
  const Row rows[] = {
      {"NDKNAT", nidek, true, 1000, ""},
      {"YUZNAT", nidek, true, 1000, ""},
      {"NAT", nidek, true, 1000, ""},  // a fragment of row 2's list
      {"NDKLAN", network, true, 1000, ""},
      {"TBLNAT", tableauText(constantRadii(2500, 360)), true, 360, ""},
      {"TBL360", tableauText(constantRadii(2500, 360)), true, 360, ""},
      {"TBLOLF", tableauText(constantRadii(2500, 128), 1800), true, 128, ""},
      {"ARRNAT", "{{0,20},{120,21},{240,22}}", true, 3, ""},
      {"FRAL", fralText(std::vector<int>(36, 250)), true, 36, ""},
      // Row 1 is tested before the family rows: a VCA code of any family.
      // VCA records are hexadecimal text; one without a shape stores the
      // 500-point no-shape result and still fails.
      {"QAMVCA", "TRCFMT=1", false, 0, ": VCA: ERROR: Invalid tracer data!"},
      {"OMAVCA", "TRCFMT=1", false, 0, ": VCA: ERROR: Invalid tracer data!"},
      {"XI3NAT", "00", false, 500, ""},
      {"WCONAT", "00", false, 0, ": WCO: ERROR: No contour in the tracer record"},
      {"QAMKAP", "00", false, 0, ": QAM: ERROR: Tracer record too short (1 bytes)"},
      {"QAMVOZ", "00", false, 0, ": QAM: ERROR: Tracer record too short (1 bytes)"},
      // The tracer table spells "XI3" as "XQ3" and "XU3NAT" as "X3UNAT".
      {"X5UXQ3", "00", false, 500, ""},
      {"XGSXQ3", "00", false, 500, ""},
      {"XIQNAT", xiq, true, 1500, ""},
      {"XIQDFT", xiq, true, 1500, ""},
      {"XU3NAT", xiq, true, 1500, ""},
      {"X3UNAT", xiq, true, 1500, ""},
      {"XIQNAT", "00", false, 0, ": XIQ: ERROR: Tracer record too short (1 bytes)"},
      {"OBL", hexOf(oblBytes({})), true, 1000, "", "NDKNAT"},
      {"TKBNAT", hexOf(takuboText(constantRadii(2500, 400))), true, 400, ""},
      {"FJINAT", hexOf(fujiBytes({.right = constantRadii(25000, 4800)})), true, 4800, ""},
      {"XYZ", nidek, false, 0, ": ERROR: Unknown tracer type XYZ"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    VQ_TracerConvert t;
    const size_t logged = t2aLog().size();
    EXPECT_EQ(t.SetTracerString(row.string, row.type), row.result);
    EXPECT_EQ(t.GetTracerTyp(), row.typeAfter ? row.typeAfter : row.type);
    EXPECT_EQ(t.nValues, row.nValues);
    EXPECT_EQ(t.aTrcR->size(), static_cast<size_t>(row.nValues));
    EXPECT_EQ(t2aLog().substr(logged), *row.log ? t2aLine(row.log) : "");
    ASSERT_EQ(t.aTrcData->size(), 6u);
  }
}

TEST_F(TracerLoad, LoadsReplaceAndClearAsDocumented) {
  VQ_TracerConvert t;
  EXPECT_EQ(t.getFrameTyp(), "F");
  ASSERT_TRUE(t.SetTracerString(fralText({100, 110, 120}), "FRAL"));
  EXPECT_EQ(t.getFrameTyp(), "P");
  const platform::ArrayPtr shapeR = t.aTrcR;

  // An unknown type resets the values and keeps the shapes of the last load.
  EXPECT_FALSE(t.SetTracerString("0102", "XYZ"));
  EXPECT_EQ(t.aTrcR, shapeR);
  EXPECT_EQ(dataPair(t, 0), std::make_pair(0.0, 0.0));
  EXPECT_EQ(t.nValues, 3);

  // An array for "ARRNAT" stays an array; the frame type of the FRAL load stays.
  const Value points = Value::newArray({Value::newArray({0, 20}), Value::newArray({180, 20})});
  ASSERT_TRUE(t.SetTracerString(points, "ARRNAT"));
  EXPECT_TRUE(t.GetTracerString().identical(points));
  EXPECT_EQ(t.getFrameTyp(), "P");

  // An empty string drops the given type and empties both shapes.
  EXPECT_FALSE(t.SetTracerString("", "NDKNAT"));
  EXPECT_EQ(t.GetTracerTyp(), "");
  EXPECT_TRUE(t.aTrcR->empty() && t.aTrcL->empty());
  EXPECT_EQ(t.aTrcData->size(), 6u);

  // Text that detection does not recognise: no type, shapes emptied.
  ASSERT_TRUE(t.SetTracerString(fralText({100, 110, 120}), "FRAL"));
  EXPECT_FALSE(t.SetTracerString("nothing a tracer sends", ""));
  EXPECT_EQ(t.GetTracerTyp(), "");
  EXPECT_TRUE(t.aTrcR->empty() && t.aTrcL->empty());
}

// A record under another family's type code (a stored or configured code
// that is wrong) is refused: no decoder makes a frame of it.
TEST_F(TracerLoad, ARecordOfAnotherFamilyIsNoShape) {
  const std::vector<double> circle(128, 25.0);
  const struct {
    const char* family;
    std::string record;
  } records[] = {
      {"NDK", nidekHex({})},
      {"NDKLAN", nidekHex({.network = true})},
      {"XIQ", hexOf(xiqBytes({}))},
      {"FJI", hexOf(fujiBytes({.right = constantRadii(25000, 4800)}))},
      {"TBL", tableauText(constantRadii(2500, 360))},
      {"WCO", hexOf(wecoBytes({.first = {.radii = circle}}))},
      {"QAM",
       hexOf(qamFixed("185", qamBlock(qamPoints([](double) { return 25.0; })), std::string(1604, '\0')))},
      {"TKB", hexOf(takuboText(constantRadii(2500, 400)))},
      {"OBL", hexOf(oblBytes({}))},
  };
  // The Fuji decoder reads a short record as far as it goes, and the text
  // of a Weco or Takubo record reads as radii of 12 to 14 mm: within a
  // frame's, those two are not told from a cut Fuji record. The Weco
  // decoder takes the Nidek record its converter makes.
  const struct {
    const char* type;
    std::vector<const char*> own;  // the families the decoder reads, or cannot tell
  } decoders[] = {
      {"NDKNAT", {"NDK"}},
      {"NDKLAN", {"NDKLAN"}},
      {"XIQNAT", {"XIQ"}},
      {"TBLNAT", {"TBL"}},
      {"FJINAT", {"FJI", "WCO", "TKB"}},
      {"OBL", {"OBL"}},
      {"WCONAT", {"WCO", "NDK"}},  // a record the converter made a Nidek record of
      {"QAMKAP", {"QAM"}},
      {"TKBNAT", {"TKB"}},
  };
  for (const auto& d : decoders)
    for (const auto& r : records) {
      if (std::find(d.own.begin(), d.own.end(), std::string_view(r.family)) != d.own.end()) continue;
      SCOPED_TRACE(std::string(d.type) + " reading " + r.family);
      VQ_TracerConvert t;
      ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
      const size_t logged = t2aLog().size();
      EXPECT_FALSE(t.SetTracerString(r.record, d.type));
      EXPECT_EQ(t.nValues, 1000);  // the shape before stays
      EXPECT_NE(t2aLog().find("ERROR", logged), std::string::npos);
    }
}

TEST_F(TracerLoad, EmptyTypeIsDetectedAndTheStringKeptInItsHexForm) {
  VQ_TracerConvert t;
  const std::string hex = nidekHex({.right = constantRadii(2537)});
  ASSERT_TRUE(t.SetTracerString(hexOf(hex), ""));
  EXPECT_EQ(t.GetTracerTyp(), "NDKNAT");
  EXPECT_EQ(t.GetTracerString().text(), hex);
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 25.37);

  // A serial record of a frame 9.5 mm out at 0 degrees and 30 mm at 180: by
  // the radius field alone the network framing, which reads no frame.
  std::vector<int> narrow;
  for (int k = 0; k < 1000; ++k) narrow.push_back(950 + 4 * (k < 500 ? k : 1000 - k));
  ASSERT_TRUE(t.SetTracerString(nidekHex({.right = narrow}), ""));
  EXPECT_EQ(t.GetTracerTyp(), "NDKNAT");
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 9.5);
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[500].radius, 29.5);
}

TEST_F(TracerLoad, LogLinesAreAppendedWithDateAndTime) {
  VQ_TracerConvert t;
  EXPECT_FALSE(t.SetTracerString(std::string(1441, '1'), "TBLNAT"));
  EXPECT_FALSE(t.SetTracerString("4601ZZ", "NDKNAT"));
  EXPECT_EQ(t2aLog(),
            t2aLine(": TBL: ERROR: Invalid tracer data!") + t2aLine(": NDK: ERROR: Invalid tracer data!"));
}

TEST_F(TracerLoad, MethodsByNameTakeTheirArgumentsInOrder) {
  platform::FunctionRegistry registry;
  registerTracerFunctions(registry);
  const Value t(platform::classes().create("VQ_TracerConvert"));
  ASSERT_TRUE(t.isObject());
  auto call = [&](std::string_view name, std::initializer_list<Value> args) {
    platform::EvalResult r = platform::callMethod(t, name, args);
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
    return r.value;
  };
  // The side as a one-element array, as the FRAL order files pass it.
  EXPECT_TRUE(call("SetTracerString", {fralText({100, 110, 120}), "FRAL", Value::newArray({"L"})}).logical());
  EXPECT_EQ(call("GetTracerTyp", {}).text(), "FRAL");
  EXPECT_EQ(call("getFrameTyp", {}).text(), "P");
  EXPECT_EQ(platform::getMember(t, "nValues").value.number(), 3);
  // The given side is the left one: its first point is 12.0 mm at 0 degrees.
  const Value left = platform::getMember(t, "aTrcL").value;
  EXPECT_DOUBLE_EQ(shapeOf(left.array())[0].radius, 12.0);

  Value right = Value::newArray({1, 2}), leftOut;
  const platform::ArrayPtr callersArray = right.array();
  platform::ArgList args;
  args.add("ARR").add("0").add(4).ref(right).ref(leftOut);
  platform::EvalResult r = platform::callMethod(t, "Convert", args);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.identical(platform::getMember(t, "aTrcData").value));  // the object's own values
  EXPECT_EQ(right.array(), callersArray);                                    // filled in place
  EXPECT_EQ(right.array()->size(), 4u);
  EXPECT_EQ(leftOut.array()->size(), 4u);

  EXPECT_EQ(call("CreateFral", {Value::newArray({"L"})}).text().size(), 144u);
  EXPECT_TRUE(call("AddCorrection", {"L", 2, "R"}).logical());
  EXPECT_DOUBLE_EQ(shapeOf(platform::getMember(t, "aTrcL").value.array())[0].radius, 14.0);
  EXPECT_FALSE(call("AddCorrection", {"L", 2, "X"}).logical());
  EXPECT_EQ(call("TracerAnalyse", {std::string(1440, '2')}).text(), "TBLNAT");
  EXPECT_TRUE(call("init", {}).isObject());
  EXPECT_EQ(call("GetTracerString", {}).text(), "");
}

}  // namespace
}  // namespace orv::shape::tracer::test
