// Each case's input is one VCA record; the output lists, for every label in
// the order it first appears, its value as a whole and by side, then the CRC
// line the record would be sent with.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/vca/VcaTags.h"
#include "support/Golden.h"

using namespace orv;
using namespace orv::formats::vca;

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

std::vector<std::string> labelsOf(std::string_view record) {
  std::vector<std::string> labels;
  size_t start = 0;
  while (start < record.size()) {
    size_t end = record.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = record.size();
    std::string_view line = record.substr(start, end - start);
    if (!line.empty() && line.front() == '\x1c') line.remove_prefix(1);
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && eq > 0) {
      std::string label(line.substr(0, eq));
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    }
    start = end + 1;
  }
  return labels;
}

std::string tagLines(std::string_view record) {
  std::string out;
  for (const std::string& label : labelsOf(record)) {
    out += label + ": " + shown(VQ_GETVCATAG(record, label)) + " | R " +
           shown(VQ_GETVCATAG(record, label, "R")) + " | L " + shown(VQ_GETVCATAG(record, label, "L")) +
           "\r\n";
  }
  return out + VQ_GETVCACRC(record, true);
}

class VcaTagLines : public ::testing::TestWithParam<test::GoldenCase> {};

}  // namespace

TEST_P(VcaTagLines, Match) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  EXPECT_TRUE(test::matchesGolden(tagLines(c.readInput()), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VcaTagLines, ::testing::ValuesIn(test::goldenCases("formats/vca", "tags")),
                         test::goldenCaseName);
