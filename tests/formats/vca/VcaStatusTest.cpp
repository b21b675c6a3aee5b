#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/runtime/ClassInfo.h"

using namespace orv::formats::vca;
using orv::platform::Value;

namespace {

// A source of a status as a production side offers it: side, number and text.
class ErrorSource : public orv::platform::Object {
  ORV_OBJECT(ErrorSource)
 public:
  std::string cRL = "L";
  double nErrorNumb = 1218;
};

const orv::platform::ClassInfo& ErrorSource::staticClassInfo() {
  static const orv::platform::ClassInfo info =
      orv::platform::ClassBuilder<ErrorSource>("ErrorSource")
          .member("cRL", &ErrorSource::cRL)
          .member("nErrorNumb", &ErrorSource::nErrorNumb)
          .method("GetErrorText", std::function<Value(ErrorSource&, orv::platform::CallArgs&)>(
                                      [](ErrorSource&, orv::platform::CallArgs&) { return Value("T"); }))
          .build();
  return info;
}

using Entries = std::vector<std::vector<std::string>>;

}  // namespace

// Each call appends to what the calls before it left.
TEST(VcaStatus, AppendsNumberedLines) {
  struct Call {
    Value source;
    double number;
    const char* text;
    const char* side;
    const char* type;
    const char* added;  // the line appended, "" when nothing changes
  };
  const Call calls[] = {
      {{}, 0, "nothing", "R", "E", ""},
      {{}, -2100, "Unknown/corrupt tracer data", "R", "E", "XSTATUS=R;-2100;Unknown/corrupt tracer data;E"},
      {{}, 5, "Check", "R", "", "XSTATUS=R;5;Check;W"},
      {{}, -7, "Minus", "R", "", "XSTATUS=R;-7;Minus;E"},
      {{}, 12.6, "Rounded", "L", "", "XSTATUS=L;13;Rounded;W"},
      {{}, -2.5, "Half away", "L", "", "XSTATUS=L;-3;Half away;E"},
      {{}, 3, "Given type", "R", "E", "XSTATUS=R;3;Given type;E"},
      {Value(std::make_shared<ErrorSource>()), -5, "ignored", "R", "", "XSTATUS=L;1218;T;W"},
  };
  auto h = VCA_Header::create();
  VCA_Side& side = *h->oSideR;
  std::string expected;
  for (const Call& c : calls) {
    side.setXStatus(c.source, c.number, c.text, c.side, c.type);
    if (*c.added) expected += (expected.empty() ? "" : "\r\n") + std::string(c.added);
    if (expected.empty())
      EXPECT_FALSE(side.labels["XSTATUS"].has_value()) << c.text;  // 0 leaves it unset
    else
      EXPECT_EQ(side.labels["XSTATUS"], expected) << c.text;
  }
  // The header's line end joins the lines.
  h->cCRLF = "|";
  side.setXStatus({}, 1, "Bar", "R", "W");
  EXPECT_EQ(side.labels["XSTATUS"], expected + "|XSTATUS=R;1;Bar;W");
}

TEST(VcaStatus, ReadsLinesBack) {
  struct Case {
    const char* status;
    Entries want;
  };
  const Case cases[] = {
      {"XSTATUS=L;12000;Text;", {{"L", "12000", "Text", "E"}}},
      {"XSTATUS=L;500;Text", {{"L", "500", "Text", "W"}}},
      {"XSTATUS=R;-3;;", {{"R", "-3", "", "E"}}},
      {"XSTATUS=R;9999;x", {{"R", "9999", "x", "W"}}},
      {"XSTATUS=R;10000;x", {{"R", "10000", "x", "E"}}},
      {"XSTATUS=R;0;x", {{"R", "0", "x", "W"}}},
      {"XSTATUS=R;abc;x", {{"R", "abc", "x", "W"}}},
      // A text with ";" gives further elements: the second piece stands where the type would.
      {"XSTATUS=R;5;a;b;E", {{"R", "5", "a", "b", "E"}}},
      {"XSTATUS", {{"", "", "", "W"}}},
      {"", {}},
      // Lines in order, with the side letters the lines name.
      {"XSTATUS=L;1;one;W\r\nXSTATUS=R;-2;two;E\r\n", {{"L", "1", "one", "W"}, {"R", "-2", "two", "E"}}},
  };
  auto h = VCA_Header::create();
  for (const Case& c : cases) {
    h->oSideR->labels["XSTATUS"] = c.status;
    EXPECT_EQ(h->oSideR->getXStatus(), c.want) << c.status;
  }
  h->oSideR->labels["XSTATUS"].reset();
  EXPECT_TRUE(h->oSideR->getXStatus().empty());

  // Written and read back, a ";" in the text splits it.
  h->oSideL->setXStatus({}, 42, "Edge; thin", "L", "");
  EXPECT_EQ(h->oSideL->getXStatus(), (Entries{{"L", "42", "Edge", " thin", "W"}}));
}

TEST(VcaStatus, ByName) {
  auto h = VCA_Header::create();
  const Value side(h->oSideR);
  ASSERT_TRUE(orv::platform::callMethod(side, "setXStatus", {Value(), -9, "Bad", "R"}).ok());
  orv::platform::EvalResult r = orv::platform::callMethod(side, "getXStatus");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.value.isArray());
  ASSERT_EQ(r.value.array()->size(), 1u);
  const Value& entry = (*r.value.array())[0];
  ASSERT_TRUE(entry.isArray());
  std::vector<std::string> texts;
  for (const Value& v : *entry.array()) texts.push_back(v.text());
  EXPECT_EQ(texts, (std::vector<std::string>{"R", "-9", "Bad", "E"}));
  // A source that is no object is refused, not guessed at.
  EXPECT_FALSE(orv::platform::callMethod(side, "setXStatus", {"text", 1, "x", "R"}).ok());
}
