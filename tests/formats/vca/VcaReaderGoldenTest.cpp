// Each case's input is record text read into one record, the way a tracer,
// a calculation service or a consulting program sends it. A line
// "#read mode=XAF keep=1 side=R" starts a text of its own with those
// arguments (side: the record's eyes before the first read); several such
// texts are read into the same record in turn. A CRC line a peer sent is
// checked here against the text before it; the reader ignores it.
//
// The output lists the label set of each read, the record's sides and trace,
// and every member that holds a value, header first, then right and left.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaFunctions.h"
#include "formats/vca/VcaTags.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/CallByName.h"
#include "support/Golden.h"

using namespace orv;
using namespace orv::formats::vca;
using platform::Array;

namespace {

std::string shown(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

struct Read {
  std::string mode;
  bool keep = false;
  std::string text;
};

// The texts of the input; side takes the first "#read" line's start side.
std::vector<Read> readsOf(const std::string& input, std::string& side) {
  std::vector<Read> reads;
  std::size_t pos = 0;
  do {
    Read r;
    if (input.compare(pos, 5, "#read") == 0) {
      const std::size_t eol = std::min(input.find('\n', pos), input.size());
      std::istringstream args(input.substr(pos + 5, eol - pos - 5));
      for (std::string arg; args >> arg;) {
        const std::size_t eq = std::min(arg.find('='), arg.size());
        const std::string name = arg.substr(0, eq), value = arg.substr(std::min(eq + 1, arg.size()));
        if (name == "mode") r.mode = value;
        if (name == "keep") r.keep = value == "1";
        if (name == "side" && reads.empty()) side = value;
      }
      pos = std::min(eol + 1, input.size());
    }
    const std::size_t next = input.find("\n#read", pos);
    const std::size_t end = next == std::string::npos ? input.size() : next + 1;
    r.text = input.substr(pos, end - pos);
    pos = end;
    reads.push_back(std::move(r));
  } while (pos < input.size());
  return reads;
}

// A CRC line checked against what precedes it.
std::string crcOf(const std::string& text) {
  const std::size_t at = text.starts_with("CRC=") ? 0 : text.find("\nCRC=");
  if (at == std::string::npos) return {};
  const std::size_t start = at == 0 ? 0 : at + 1;
  const std::size_t eol = text.find_first_of("\r\n", start);
  const std::string sent = text.substr(start, eol - start) + "\r\n";
  const std::string computed = VQ_GETVCACRC(text.substr(0, start), true);
  return "crc: " +
         (sent == computed ? std::string("matches")
                           : "sent " + shown(sent) + " computed " + shown(computed)) +
         "\r\n";
}

std::string traceOf(shape::tracer::VQ_TracerConvert& t) {
  Array right, left;
  t.Convert("ARR", "0", 8, right, left);
  std::string out;
  for (const auto& [name, side] : {std::pair{"R", &right}, std::pair{"L", &left}}) {
    out += std::string(" ") + name;
    for (const platform::Value& p : *side) out += " " + platform::fixedText((*p.array())[1].number(), 2);
  }
  return out;
}

std::string membersOf(const char* prefix, const VcaLabelValues& labels) {
  std::string out;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (const LabelValue& v = labels.at(i))
      out += std::string(prefix) + std::string(labels.table().name(i)) + "=" + shown(*v) + "\r\n";
  return out;
}

std::string describe(const std::string& input) {
  std::string side = "B";
  const std::vector<Read> reads = readsOf(input, side);
  auto h = VCA_Header::create(side);
  std::string out;
  for (const Read& r : reads) {
    out += crcOf(r.text);
    out += "read" + (r.mode.empty() ? std::string() : " " + r.mode) + (r.keep ? " keep" : "") + ":";
    for (const VcaTag& t : h->AnalyseVCA(r.text, r.mode, r.keep))
      out += " " + t.label + (t.param.logical() ? "+" : "");
    out += "\r\n";
  }
  out += "side: " + h->cSide + "\r\nform: " + (h->lForm ? "yes" : "no");
  if (h->lForm) out += traceOf(*h->oTracerConvert);
  out += "\r\n";
  if (h->oSideR->lCrib || h->oSideL->lCrib) out += "crib:" + traceOf(*h->oCribConvert) + "\r\n";
  out += membersOf("H ", h->labels);
  for (const auto& [prefix, s] : {std::pair{"R ", h->oSideR}, std::pair{"L ", h->oSideL}}) {
    out += membersOf(prefix, s->labels);
    if (s->lCrib) out += std::string(prefix) + "lCrib\r\n";
    if (s->aSThk && !s->aSThk->empty())
      out += std::string(prefix) + "aSThk=" + test::shown(platform::Value(s->aSThk)) + "\r\n";
    if (s->aDrillHole)
      out += std::string(prefix) + "aDrillHole=" + test::shown(platform::Value(s->aDrillHole)) + "\r\n";
  }
  return out;
}

// The drill reader looks the hole-thickness labels up by name.
class VcaReaderGolden : public ::testing::TestWithParam<test::GoldenCase> {
 protected:
  static void SetUpTestSuite() { registerVcaFunctions(platform::functions()); }
};

}  // namespace

TEST_P(VcaReaderGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  EXPECT_TRUE(test::matchesGolden(describe(c.readInput()), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VcaReaderGolden,
                         ::testing::ValuesIn(test::goldenCases("formats/vca", "reader")),
                         test::goldenCaseName);
