// Lines of the CSV order layout read into orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/exchange/CsvOrder.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "shape/records/FrameCls.h"

namespace orv::test {
namespace {

using formats::exchange::readCsvOrder;
using formats::exchange::splitCsvLine;
using order::Order_Header;
using order::Order_Side;
using platform::Value;

// Fields by number; the rest stay empty.
std::vector<std::string> fields(std::initializer_list<std::pair<int, std::string>> set) {
  std::vector<std::string> f(43);
  for (const auto& [n, v] : set) f[static_cast<std::size_t>(n - 1)] = v;
  return f;
}
std::string quoted(const std::vector<std::string>& f) {
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? ",\"" : "\"") + f[i] + "\"";
  return line;
}
std::string semicolons(const std::vector<std::string>& f) {
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? ";" : "") + f[i];
  return line;
}

class CsvOrder : public ::testing::Test {
 protected:
  std::shared_ptr<Order_Header> read(const std::string& line) {
    auto o = Order_Header::create();
    o->clear();
    readCsvOrder(*o, line, *frame);
    return o;
  }
  static std::vector<std::string> code(const Order_Side& s, std::size_t slot) {
    const Value& e = (*s.aCode)[slot];
    if (!e.isArray()) return {};
    std::vector<std::string> out;
    for (const Value& v : *e.array()) out.push_back(v.text());
    return out;
  }
  ScopedPub pub;
  std::shared_ptr<shape::records::FrameCls> frame = shape::records::FrameCls::create();
};

TEST_F(CsvOrder, QuotedAndSemicolonFormsGiveTheSameOrder) {
  const auto f = fields({{1, " 4711 "},
                         {3, " REF 1 "},
                         {5, "L123"},
                         {6, "C45"},
                         {7, "onshape"},
                         {11, "-1,25"},
                         {13, "-0,50"},
                         {15, "90.4"},
                         {12, "+0,75"},
                         {25, "2"},
                         {26, "2,5"},
                         {21, "31,5"},
                         {22, "32"},
                         {23, "22"},
                         {41, "urgent, please"},
                         {9, "A,B"}});
  for (const std::string& line : {quoted(f), semicolons(f), quoted(f) + "\r\n"}) {
    SCOPED_TRACE(line);
    auto o = read(line);
    EXPECT_EQ(o->cRecType, "E");
    EXPECT_EQ(o->cCustNumb, "4711");
    EXPECT_EQ(o->cReference, "REF 1");
    EXPECT_EQ(o->cRemark, "urgent, please");  // text fields keep their commas
    for (const Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      EXPECT_EQ(code(*s, 0), (std::vector<std::string>{"L123", "01", "L123"}));
      EXPECT_EQ(code(*s, 1), (std::vector<std::string>{"C45", "03", "C45"}));
      EXPECT_TRUE((*s->aCode)[2].isNil());
      EXPECT_TRUE(s->lOrder);
      EXPECT_EQ(s->oIndividSide->cInitial, "A,B");
    }
    const Order_Side& r = *o->oSideR;
    EXPECT_DOUBLE_EQ(r.nSphere, -1.25);
    EXPECT_DOUBLE_EQ(r.nCylinder, -0.5);
    EXPECT_EQ(r.cAxis, "90");
    EXPECT_DOUBLE_EQ(r.nAddition, 2);
    EXPECT_DOUBLE_EQ(r.nPD, 31.5);
    EXPECT_DOUBLE_EQ(r.oIndividSide->nPD, 31.5);
    EXPECT_DOUBLE_EQ(r.nDH, 22);
    EXPECT_DOUBLE_EQ(r.oIndividSide->nHeight, 22);
    const Order_Side& l = *o->oSideL;
    EXPECT_DOUBLE_EQ(l.nSphere, 0.75);
    EXPECT_DOUBLE_EQ(l.nAddition, 2.5);
    EXPECT_EQ(l.cAxis, read("")->oSideL->cAxis);  // no cylinder: the axis stays as cleared
    EXPECT_EQ(o->oIndividual->cType, "ZUW");      // by the initials
  }
}

TEST_F(CsvOrder, FieldRules) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    std::function<void(const Order_Header&)> expect;
  } cases[] = {
      {"kinds", fields({{7, "GivenFrame"}}), [](const Order_Header& o) { EXPECT_EQ(o.cRecType, "G"); }},
      {"ordered frame", fields({{7, "ORDEREDFRAME"}}),
       [](const Order_Header& o) { EXPECT_EQ(o.cRecType, "S"); }},
      {"unknown kind", fields({{7, "OTHER"}}), [](const Order_Header& o) { EXPECT_EQ(o.cRecType, "N"); }},
      {"reference from field 10", fields({{3, "  "}, {10, " ABC "}}),
       [](const Order_Header& o) { EXPECT_EQ(o.cReference, "ABC"); }},
      {"tint without coating takes place 2", fields({{5, "L1"}, {8, "T9"}}),
       [](const Order_Header& o) {
         EXPECT_EQ((*(*o.oSideL->aCode)[1].array())[1].text(), "02");
         EXPECT_TRUE((*o.oSideL->aCode)[2].isNil());
       }},
      {"right lens only", fields({{11, "-2"}, {12, ""}}),
       [](const Order_Header& o) {
         EXPECT_TRUE(o.oSideR->lOrder);
         EXPECT_FALSE(o.oSideL->lOrder);
         EXPECT_DOUBLE_EQ(o.oSideL->nSphere, 0);
         EXPECT_TRUE((*o.oSideL->aCode)[0].isArray());  // the codes go to both sides
       }},
      {"empty axis with cylinder", fields({{11, "1"}, {13, "-1"}}),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cAxis, "0"); }},
      {"prisms and bases", fields({{12, "1"}, {18, "1,5"}, {20, "270,2"}, {38, "0.5"}, {40, "90"}}),
       [](const Order_Header& o) {
         EXPECT_DOUBLE_EQ(o.oSideL->nPrism1, 1.5);
         EXPECT_EQ(o.oSideL->cBase1, "270");
         EXPECT_DOUBLE_EQ(o.oSideL->nPrism2, 0.5);
         EXPECT_EQ(o.oSideL->cBase2, "90");
       }},
      {"progression length 0 and left value", fields({{11, "1"}, {12, "1"}, {33, "0"}, {34, "16"}}),
       [](const Order_Header& o) {
         EXPECT_DOUBLE_EQ(o.oIndividual->oSideR->nProgLen, 0);
         EXPECT_FALSE(o.oIndividual->oSideR->lProgLen);
         EXPECT_DOUBLE_EQ(o.oIndividual->oSideL->nProgLen, 16);
         EXPECT_TRUE(o.oIndividual->oSideL->lProgLen);
         EXPECT_EQ(o.oIndividual->cType, "ZUW");
       }},
      {"fitting values", fields({{11, "1"}, {27, "5"}, {29, "8"}, {31, "12"}}),
       [](const Order_Header& o) {
         const auto& i = *o.oIndividual->oSideR;
         EXPECT_TRUE(i.lFaceForm && i.lPanto);
         EXPECT_DOUBLE_EQ(i.nFaceForm + i.nPanto + i.nCVD, 25);
       }},
      {"object distance and degression", fields({{42, "40"}, {43, "1,25"}}),
       [](const Order_Header& o) {
         EXPECT_DOUBLE_EQ(o.oIndividual->oSideL->nObjectDist, 40);
         EXPECT_DOUBLE_EQ(o.oIndividual->oSideR->nDegression, 1.25);
         EXPECT_EQ(o.oIndividual->cType, "ZUW");
       }},
      {"no individual field", fields({{11, "1"}}),
       [](const Order_Header& o) { EXPECT_EQ(o.oIndividual->cType, ""); }},
      {"unknown frame", fields({{35, "FS"}, {36, "MODEL"}}),
       [](const Order_Header& o) { EXPECT_EQ(o.cFrameNo, ""); }},
      {"no sides at all", fields({{3, "R"}}),
       [](const Order_Header& o) { EXPECT_FALSE(o.oSideR->lOrder || o.oSideL->lOrder); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.expect(*read(semicolons(c.fields)));
    c.expect(*read(quoted(c.fields)));
  }
}

TEST_F(CsvOrder, ShortAndDamagedLines) {
  // Twelve fields: the rest count as not present.
  auto o = read("1;2;REF;4;L1;;;;;;-1;-2");
  EXPECT_EQ(o->cReference, "REF");
  EXPECT_DOUBLE_EQ(o->oSideL->nSphere, -2);
  EXPECT_DOUBLE_EQ(o->oSideR->nCylinder, 0);
  EXPECT_EQ(splitCsvLine("a;b").size(), 43u);
  // Fields after the 43rd are ignored; stray quotes vanish.
  const auto f = splitCsvLine(semicolons(fields({{43, "7"}})) + ";44;45");
  EXPECT_EQ(f.size(), 43u);
  EXPECT_EQ(f[42], "7");
  auto stray = read("\"4711;2;\"R\"EF;;\"L1");
  EXPECT_EQ(stray->cReference, "REF");
  EXPECT_EQ((*(*stray->oSideR->aCode)[0].array())[0].text(), "L1");
  // Text where a number belongs reads 0.
  auto text = read(semicolons(fields({{11, "abc"}, {13, "x"}})));
  EXPECT_TRUE(text->oSideR->lOrder);
  EXPECT_DOUBLE_EQ(text->oSideR->nSphere, 0);
  EXPECT_EQ(text->oSideR->cAxis, "0");
}

}  // namespace
}  // namespace orv::test
