// The VCA shape record goes through the VCA record class, found by name.
// A stand-in of that class records what the conversion sets on it and
// writes its shape block from the converter it holds, as the real writer
// does through Convert("ARR", "0", n).
#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "platform/Number.h"
#include "platform/runtime/ClassRegistry.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Array;
using platform::CallArgs;
using platform::Value;

class StandInSide : public platform::Object {
  ORV_OBJECT(StandInSide)
 public:
  std::string HBOX, VBOX, CIRC, FCRV, ZTILT;
};

// The conversion reaches the fields by these names, so they must match the ones it sets. The class
// is not added to the registry here: the header hands out its side objects.
const platform::ClassInfo& StandInSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<StandInSide>("VCA_Side")
                                              .member("HBOX", &StandInSide::HBOX)
                                              .member("VBOX", &StandInSide::VBOX)
                                              .member("CIRC", &StandInSide::CIRC)
                                              .member("FCRV", &StandInSide::FCRV)
                                              .member("ZTILT", &StandInSide::ZTILT)
                                              .build();
  return info;
}

class StandInHeader : public platform::Object {
  ORV_OBJECT(StandInHeader)
 public:
  std::shared_ptr<VQ_TracerConvert> oTracerConvert = std::make_shared<VQ_TracerConvert>();
  // While false it adds "(no form)" to the text; the expected text lacks that, which shows that
  // the conversion sets it.
  bool lForm = false;
  std::string DBL;
  std::shared_ptr<StandInSide> oSideR = std::make_shared<StandInSide>();
  std::shared_ptr<StandInSide> oSideL = std::make_shared<StandInSide>();

  // "TRCFMT=<parameters>", then per side its first radius and its labels.
  Value GenerateVCA(CallArgs& a) {
    // a[1] is the record kind and a[3] the parameter list, whose second element is the point count
    // passed to Convert below.
    const Array& p = *a[3].array();
    std::string text = "KIND=" + a[1].text() + "\r\nTRCFMT=";
    for (const Value& v : p)
      text += (v.isText() ? v.text() : std::to_string(static_cast<long long>(v.number()))) + ";";
    Array r, l;
    oTracerConvert->Convert("ARR", "0", static_cast<int>(p[1].number()), r, l);
    text += "\r\nN=" + std::to_string(r.size()) + ";" + std::to_string(l.size());
    text += "\r\nR0=" + platform::fixedText(shapeOf(r)[0].radius, 2) + ";" +
            platform::fixedText(shapeOf(l)[0].radius, 2);
    text += "\r\nDBL=" + DBL + (lForm ? "" : " (no form)");
    for (const auto& s : {oSideR, oSideL})
      text += "\r\nHBOX=" + s->HBOX + " VBOX=" + s->VBOX + " CIRC=" + s->CIRC + " FCRV=" + s->FCRV +
              " ZTILT=" + s->ZTILT;
    return Value(text + "\r\n");
  }
};

const platform::ClassInfo& StandInHeader::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<StandInHeader>("VCA_Header")
          .property("oTracerConvert", [](const StandInHeader& h) { return Value(h.oTracerConvert); })
          .member("lForm", &StandInHeader::lForm)
          .member("DBL", &StandInHeader::DBL)
          .property("oSideR", [](const StandInHeader& h) { return Value(h.oSideR); })
          .property("oSideL", [](const StandInHeader& h) { return Value(h.oSideL); })
          .method("GenerateVCA", &StandInHeader::GenerateVCA)
          .build();
  return info;
}

class VcaShapeRecord : public TracerTest {
 protected:
  VcaShapeRecord() { platform::classes().add(StandInHeader::staticClassInfo()); }
  // The test without the record class has removed the name already, so remove must accept a name
  // that is gone.
  ~VcaShapeRecord() override { platform::classes().remove("VCA_Header"); }
};

TEST_F(VcaShapeRecord, HeaderGetsTheShapeAndItsValues) {
  VQ_TracerConvert t;
  ASSERT_TRUE(t.SetTracerString(fralText(std::vector<int>(36, 250)), "FRAL"));
  (*(*t.aTrcData)[3].array())[0] = Value(18.456);
  // r goes in with a value to show that the VCA form empties it and returns its text in the result
  // instead.
  Array r{Value(1)}, l;
  const Array result = t.Convert("VCA", "", 0, r, l);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(r.empty());
  // CIRC is the perimeter of the 36 points read, 36 * 50 * sin(5 degrees) = 156.88, and not the
  // circle's 157.08. DBL is 18.456 rounded to two places. 1;360;B;P;E is what a point count of 0
  // without a parameter list leads to.
  EXPECT_EQ(result[0].text(),
            "KIND=SHAPE\r\nTRCFMT=1;360;B;P;E;\r\nN=360;360\r\nR0=25.00;25.00\r\nDBL=18.46\r\n"
            "HBOX=50.00 VBOX=50.00 CIRC=156.88 FCRV=0.00 ZTILT=0.00\r\n"
            "HBOX=50.00 VBOX=50.00 CIRC=156.88 FCRV=0.00 ZTILT=0.00\r\n");

  // Parameters of the caller's choice reach the writer as given.
  const Array mine{Value(1), Value(90), Value("R"), Value("F"), Value("E")};
  // The 90 must show up twice: in the label, and as the count of points the writer got back from
  // the converter.
  EXPECT_NE(t.Convert("VCA", "", 0, r, l, mine)[0].text().find("TRCFMT=1;90;R;F;E;\r\nN=90;90"),
            std::string::npos);
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(VcaShapeRecord, WithoutTheRecordClassTheTextIsEmpty) {
  platform::classes().remove("VCA_Header");
  VQ_TracerConvert t;
  Array r, l;
  // Without the class the result still has one element, an empty text, so at(0) is valid; the
  // reason is in the log.
  EXPECT_EQ(t.Convert("VCA", "", 0, r, l).at(0).text(), "");
  EXPECT_EQ(t2aLog(), t2aLine(": VCA: ERROR: The VCA record is not available"));
}

}  // namespace
}  // namespace orv::shape::tracer::test
