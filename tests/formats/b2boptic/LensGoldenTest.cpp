// Lens elements of one side and whole documents: each case's input builds an
// order and calls the side's writer, or the order's document writer; the
// expected file holds the bytes. Every element must also stand as
// well-formed XML in a minimal document, and every document on its own,
// checked by a second parser, by xmllint and against the public schema.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <pugixml.hpp>

#include "LensFixture.h"
#include "platform/ProgramLauncher.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"
#include "support/Golden.h"
#include "support/PublicCheckers.h"

using namespace orv;

namespace {

class LensGolden : public test::LensFixture, public ::testing::WithParamInterface<test::GoldenCase> {};

TEST_P(LensGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  std::string actual;
  ASSERT_NO_THROW(actual = run(c.readInput()));
  EXPECT_TRUE(test::matchesGolden(actual, c.expected));
  if (actual.empty()) return;

  const std::string document = document_ ? actual : test::wrappedDocument(actual, encoding_);
  pugi::xml_document parsed;
  const pugi::xml_parse_result r = parsed.load_buffer(document.data(), document.size());
  EXPECT_TRUE(r) << r.description() << " at " << r.offset;
  if (!document_) {
    EXPECT_STREQ(parsed.child("b2bOptic").first_child().name(), "lens");
  }

  std::ofstream("document.xml", std::ios::binary) << document;
  platform::SystemLauncher launcher;
  const platform::LaunchResult lint = launcher.run("xmllint", {"--noout", "document.xml"}, {.wait = true});
  ASSERT_EQ(lint.status, platform::LaunchStatus::Finished) << lint.error;
  EXPECT_EQ(lint.exitCode, 0);
  // Against the public schema too, a lens element inside the smallest
  // document around it; but for the case whose values are markup on purpose.
  if (c.name == "markup-and-bytes") {
    std::cout
        << "[  NOTE    ] not checked against the b2bOptic schema: its axis and design texts are markup, "
           "no values of their types"
        << std::endl;
    return;
  }
  std::ofstream("schema.xml", std::ios::binary)
      << (document_ ? document : test::b2bDocumentAround(actual, encoding_));
  test::expectB2bSchemaAccepts({"schema.xml"});
}

// The strip takes out the listed elements, empty or with content, and
// nothing else: by name, below a parent, without an attribute or a child,
// holding a text; and reads a renamed one under its name. The schema check
// itself is reported skipped where the schema is not installed.
TEST(B2bSchema, OnlyTheListedElementsAreTakenOut) {
  const std::string document =
      "<b2bOptic><header><cultureId /><customersOrderId>1</customersOrderId></header>"
      "<patient><sensitivity><farVision>1</farVision></sensitivity><name>zu6</name>"
      "<preferences>x</preferences><preference>NEAR</preference></patient>"
      "<lens><rxData><cylinder><power>1</power><base>90</base></cylinder><prism><base>90</base></prism></"
      "rxData>"
      "<centration><backVertexDistance>13</backVertexDistance>"
      "<backVertexDistance rxDataNeedRecalculation=\"false\">13</backVertexDistance></centration>"
      "<geometry><diameter><order>65</order></diameter><decentration><horizontal>1</horizontal></"
      "decentration>"
      "</geometry></lens><edging><bevel><type>NORMAL</type></bevel></edging>"
      "<edging><bevel><type>FLAT</type></bevel></edging></b2bOptic>";
  EXPECT_EQ(
      test::withoutUnknownElements(document),
      "<b2bOptic><header><customersOrderId>1</customersOrderId></header>"
      "<patient><name>zu6</name><preferences>x</preferences></patient>"
      "<lens><rxData><prism><base>90</base></prism></rxData>"
      "<centration><backVertexDistance rxDataNeedRecalculation=\"false\">13</backVertexDistance></centration>"
      "<geometry><diameter><physical>65</physical></diameter></geometry></lens>"
      "<edging><bevel><type>FLAT</type></bevel></edging></b2bOptic>");
  for (const test::UnknownToSchema& u : test::b2bElementsUnknownToTheSchema()) EXPECT_FALSE(u.reason.empty());
  const test::PeerVerdict v = test::checkB2bDocuments({});
  if (!v.installed) GTEST_SKIP() << v.problems;
  EXPECT_EQ(v.problems, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LensGolden, ::testing::ValuesIn(test::goldenCases("formats/b2boptic")),
                         test::goldenCaseName);

}  // namespace
