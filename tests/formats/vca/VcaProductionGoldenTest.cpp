// Production records written as VCA records: each case's input builds a
// production record in memory, a record is filled from it with the header's
// setProduction and written as the record kind the case names.
//
// Input, one instruction a line ("#" starts a comment):
//   P member=value     production header member; R / L a production side
//   MP tag=value       the header's special memo
//   call kind=LDCS switches=10100
//                      the record kind ("" writes every member) and the
//                      five switches of setProduction, "1" for true
// Values take the member's type: logicals T or F, numbers, pairs "a;b".
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "formats/vca/VCA_Header.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "support/Golden.h"
#include "support/TempDir.h"

using namespace orv;
using platform::Array;
using platform::Value;

namespace {

Value typed(const Value& current, const std::string& text) {
  if (current.isLogical()) return Value(text == "T");
  if (current.isNumber()) return Value(platform::leadingNumber(text));
  if (current.isArray()) {
    Array out;
    std::stringstream in(text);
    for (std::string p; std::getline(in, p, ';');) out.emplace_back(platform::leadingNumber(p));
    return Value::newArray(std::move(out));
  }
  return Value(text);
}

std::string runFixture(const std::string& fixture) {
  auto prod = std::make_shared<production::Production_Header>();
  prod->clear();
  std::string kind, switches = "00000";
  std::stringstream in(fixture);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string what = line.substr(0, blank),
                      rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (what == "call") {
      std::stringstream words(rest);
      for (std::string w; words >> w;) {
        if (w.starts_with("kind=")) kind = w.substr(5);
        if (w.starts_with("switches=")) switches = w.substr(9) + "00000";
      }
      continue;
    }
    const std::size_t eq = rest.find('=');
    if (eq == std::string::npos) throw std::runtime_error("no '=' in: " + line);
    const std::string name = rest.substr(0, eq), value = rest.substr(eq + 1);
    if (what == "MP") {
      prod->oMemoSpecial->setString(name, value);
      continue;
    }
    std::shared_ptr<platform::Object> target;
    if (what == "P") target = prod;
    if (what == "R") target = prod->oSideR;
    if (what == "L") target = prod->oSideL;
    if (!target) throw std::runtime_error("unknown line: " + line);
    const Value object(target);
    const platform::EvalResult current = platform::getMember(object, name);
    if (!current.ok()) throw std::runtime_error(current.error);
    const platform::EvalResult set = platform::setMember(object, name, typed(current.value, value));
    if (!set.ok()) throw std::runtime_error(set.error);
  }
  auto vca = formats::vca::VCA_Header::create();
  auto on = [&](int i) { return switches[i] == '1'; };
  vca->setProduction(Value(prod), on(0), on(1), on(2), on(3), on(4));
  return vca->GenerateVCA(nullptr, kind);
}

class VcaProductionGolden : public ::testing::TestWithParam<test::GoldenCase> {
 protected:
  test::TempDir dir;
  ScopedPub scopedPub;
};

TEST_P(VcaProductionGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  test::ScopedCwd cwd(dir.path());
  std::string actual;
  ASSERT_NO_THROW(actual = runFixture(c.readInput()));
  EXPECT_TRUE(test::matchesGolden(actual, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VcaProductionGolden,
                         ::testing::ValuesIn(test::goldenCases("formats/vca", "production")),
                         test::goldenCaseName);

}  // namespace
