// Format detection: one generated string per rule, in the order the rules
// are tested, and strings that must give no type.
#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

class TracerAnalyse : public TracerTest {};

std::string repeat(std::string_view piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

TEST_F(TracerAnalyse, EachRuleByItsMarkerOrLength) {
  const std::string nidek = nidekHex({.right = constantRadii(2537)});  // 0x09E9 high byte first
  const std::string swapped = nidekHex({.network = true, .right = constantRadii(2537)});  // 0xE909
  std::string bounds1000 = nidek, bounds4000 = nidek, below = nidek, above = nidek;
  bounds1000.replace(12, 4, "03E8");
  bounds4000.replace(12, 4, "0FA0");
  below.replace(12, 4, "03E7");
  above.replace(12, 4, "0FA1");
  const std::string raw = "ID=1\r\nTRCFMT=1;360;E;R;F\r\nR=2500;2500\r\n";
  const std::string binaire = "JOB 01BINAIRE 0042";
  struct Row {
    const char* rule;
    std::string input;
    const char* type;
    std::string stored;  // the string the rule stores; empty: it stores none
  };
  const Row rows[] = {
      {"1 serial", nidek, "NDKNAT", ""},
      {"1 network", swapped, "NDKLAN", ""},
      {"1 lower case", "4601" + std::string(8, '0') + "09e9", "NDKNAT", ""},
      {"1 bound 1000", bounds1000, "NDKNAT", ""},
      {"1 bound 4000", bounds4000, "NDKNAT", ""},
      // 9.99 mm all round is a frame; read low byte first it would be 591.11 mm.
      {"1 below 1000, a frame high byte first", below, "NDKNAT", ""},
      // 40.01 mm is no frame's, nor is 412.63 mm: the field's order stands.
      {"1 above 4000, no frame either way", above, "NDKLAN", ""},
      {"2 hex of hex", hexOf(nidek), "NDKNAT", nidek},
      {"3", hexOf(oblBytes({})), "OBL", ""},
      {"3 with a tilt of 2.0", hexOf(oblBytes({.tilt = 20})), "OBL", ""},
      {"3 pattern, more bytes than announced", hexOf(oblBytes({.kind = 0x50, .tilt = 1}) + "FIN"), "OBL", ""},
      {"4", binaire, "QAMNAT", hexOf(binaire)},
      {"5", hexOf(binaire), "QAMNAT", ""},
      {"6", raw, "OMAVCA", hexOf(raw)},
      {"7", hexOf(raw), "OMAVCA", ""},
      {"8", hexOf("REM=_GEOSX"), "MEIVCA", ""},
      {"9 text", "[Lens0]\r\nShape=250,", "FRAL", ""},
      {"9 hex", hexOf("[lens0]"), "FRAL", ""},
      {"10", "QAM record FIN", "QAMNAT", hexOf("QAM record FIN")},
      {"11", hexOf("QAM FIN"), "QAMNAT", ""},
      {"12", repeat("00", 925), "WCONAT", ""},
      {"13", repeat("00", 3568), "XIQNAT", ""},
      {"14", repeat("0", 3408), "TKBNAT", ""},
      {"15", repeat("x", 19264), "FJINAT", repeat("78", 19264)},
      {"16", repeat("0", 38528), "FJINAT", ""},
      {"17 512", tableauText(constantRadii(2500, 128)), "TBLNAT", ""},
      {"17 1440", repeat("2", 1440), "TBLNAT", ""},
      {"18", tableauText(constantRadii(2500, 128), 1800), "TBLOLF", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    VQ_TracerConvert t;
    EXPECT_EQ(t.TracerAnalyse(row.input), row.type);
    EXPECT_EQ(t.GetTracerString().text(), row.stored);
  }
}

// A Fuji record begins with its kind and the radius at 90 degrees, low byte
// first: a radius of 17.92 to 18.17 or 20.48 to 20.73 mm puts a frame's or
// a pattern's mark where an OBL record has it, and a length it may announce
// behind. Read as an OBL contour its radii are no frame's, so the record is
// the Fuji record its length says, and decodes as one.
TEST_F(TracerAnalyse, AFujiCircleIsAFujiRecordWhateverItsRadius) {
  for (int micrometres :
       {17900, 17921, 17924, 17930, 17950, 17995, 18100, 20481, 20484, 20500, 20555, 25000}) {
    SCOPED_TRACE(micrometres);
    const std::vector<int> circle = constantRadii(micrometres, 4800);
    const std::string record = hexOf(fujiBytes({.right = circle, .left = circle}));
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(record, ""));
    EXPECT_EQ(t.GetTracerTyp(), "FJINAT");
    EXPECT_EQ(t.nValues, 4800);
    for (const auto& side : {t.aTrcR, t.aTrcL})
      for (const geometry::PolarPoint& p : shapeOf(side)) ASSERT_DOUBLE_EQ(p.radius, micrometres / 1000.0);
  }
}

TEST_F(TracerAnalyse, ShortOrForeignTextHasNoType) {
  for (const std::string& input :
       std::vector<std::string>{"", "4", "46", "4601", "4601000000", "46010000000009E", "46010000000009G9",
                                "ZZ", "\x01\xff", "4601\x80\x80", "00004601",
                                hexOf(oblBytes({.announced = 1011})), hexOf(oblBytes({.kind = 0x47}))}) {
    SCOPED_TRACE(input);
    VQ_TracerConvert t;
    EXPECT_EQ(t.TracerAnalyse(input), "");
    EXPECT_EQ(t.GetTracerString().text(), "");
  }
}

}  // namespace
}  // namespace orv::shape::tracer::test
