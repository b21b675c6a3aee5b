// Orders written as VCA order records: each case's input builds an order in
// memory, the record is filled from it and written as record kind "ORDER".
//
// Input, one instruction a line ("#" starts a comment):
//   O member=value     order member; R / L an order side, F the shape header,
//                      FR / FL a shape side, I the individual header, IR / IL
//                      an individual side, PR / PL the side's lens product
//   MO tag=value       order special memo; MR / ML a side's
//   code R c type ext  a component after the lens (slot 1 with type "01")
//   call keep=1 mode=EXT list=1
// Values take the member's type: logicals T or F, numbers, dates yyyymmdd,
// lists "a;b" (a number where a piece is one), lists of lists "1;2|3;4".
#include <gtest/gtest.h>

#include <sstream>

#include "catalogue/LensProduct.h"
#include "formats/vca/VCA_Header.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "support/Golden.h"
#include "support/TempDir.h"

using namespace orv;
using platform::Array;
using platform::Value;

namespace {

Value piece(const std::string& text) {
  const bool numeric = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                         text[0] == '-' || text[0] == '.');
  return numeric ? Value(platform::leadingNumber(text)) : Value(text);
}

Value list(const std::string& text, char separator) {
  Array out;
  std::stringstream in(text);
  for (std::string p; std::getline(in, p, separator);) out.push_back(piece(p));
  return Value::newArray(std::move(out));
}

// The text as a value of the member's present type.
Value typed(const Value& current, const std::string& name, const std::string& text) {
  if (current.isLogical()) return Value(text == "T");
  if (current.isNumber()) return Value(platform::leadingNumber(text));
  if (current.isDate()) return Value(platform::Date::fromDtos(text));
  if (current.isArray() || (current.isNil() && !name.empty() && (name[0] == 'a' || name[0] == 'A'))) {
    if (text.find('|') == std::string::npos) return list(text, ';');
    Array rows;
    std::stringstream in(text);
    for (std::string row; std::getline(in, row, '|');) rows.push_back(list(row, ';'));
    return Value::newArray(std::move(rows));
  }
  return Value(text);
}

std::string runFixture(const std::string& fixture) {
  auto order = order::Order_Header::create();
  order->clear();
  std::shared_ptr<catalogue::LensProduct> productR, productL;
  bool keep = false, serviceList = false;
  std::string mode = "EXT";
  std::stringstream in(fixture);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string what = line.substr(0, blank),
                      rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (what == "call") {
      keep = rest.find("keep=1") != std::string::npos;
      serviceList = rest.find("list=1") != std::string::npos;
      if (const std::size_t at = rest.find("mode="); at != std::string::npos) mode = rest.substr(at + 5, 3);
      continue;
    }
    if (what == "code") {
      std::stringstream words(rest);
      std::string letter, code, type, ext;
      words >> letter >> code >> type >> ext;
      Array& codes = *(letter == "R" ? order->oSideR : order->oSideL)->aCode;
      const Value entry = Value::newArray({Value(code), Value(type), Value(ext)});
      if (type == "01") {
        codes[0] = entry;
        continue;
      }
      for (std::size_t i = 1; i < codes.size(); ++i)
        if (codes[i].isNil()) {
          codes[i] = entry;
          break;
        }
      continue;
    }
    const std::size_t eq = rest.find('=');
    if (eq == std::string::npos) throw std::runtime_error("no '=' in: " + line);
    const std::string name = rest.substr(0, eq), value = rest.substr(eq + 1);
    if (what[0] == 'M') {
      auto& memo = what == "MO"   ? order->oMemoSpecial
                   : what == "MR" ? order->oSideR->oMemoSpecial
                                  : order->oSideL->oMemoSpecial;
      memo->setString(name, value);
      continue;
    }
    std::shared_ptr<platform::Object> target;
    if (what == "O") target = order;
    if (what == "R") target = order->oSideR;
    if (what == "L") target = order->oSideL;
    if (what == "F") target = order->oForm;
    if (what == "FR") target = order->oSideR->oFormSide;
    if (what == "FL") target = order->oSideL->oFormSide;
    if (what == "I") target = order->oIndividual;
    if (what == "IR") target = order->oSideR->oIndividSide;
    if (what == "IL") target = order->oSideL->oIndividSide;
    if (what == "PR") target = productR ? productR : (productR = std::make_shared<catalogue::LensProduct>());
    if (what == "PL") target = productL ? productL : (productL = std::make_shared<catalogue::LensProduct>());
    if (!target) throw std::runtime_error("unknown line: " + line);
    const Value object(target);
    const platform::EvalResult current = platform::getMember(object, name);
    if (!current.ok()) throw std::runtime_error(current.error);
    const platform::EvalResult set = platform::setMember(object, name, typed(current.value, name, value));
    if (!set.ok()) throw std::runtime_error(set.error);
  }
  auto vca = formats::vca::VCA_Header::create();
  const int result = vca->setOrder(*order, keep, productR.get(), productL.get(), mode, serviceList);
  return "result=" + std::to_string(result) + "\r\n" + vca->GenerateVCA(nullptr, "ORDER");
}

class VcaOrderGolden : public ::testing::TestWithParam<test::GoldenCase> {
 protected:
  test::TempDir dir;
  ScopedPub scopedPub;
};

TEST_P(VcaOrderGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  test::ScopedCwd cwd(dir.path());
  std::string actual;
  ASSERT_NO_THROW(actual = runFixture(c.readInput()));
  EXPECT_TRUE(test::matchesGolden(actual, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VcaOrderGolden,
                         ::testing::ValuesIn(test::goldenCases("formats/vca", "order")),
                         test::goldenCaseName);

}  // namespace
