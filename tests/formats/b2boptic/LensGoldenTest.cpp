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
  // A whole document also against the public schema, but for the cases
  // that write what the order holds where 1.6.3 has a narrower type.
  static const std::map<std::string, std::string> kNotValid = {
      {"frame-points-123",
       "version 1.2.3 writes the shape in its own layout: explicit points and drill holes without a side, a "
       "perimeter, edge type NORMAL and the chamfer as a number"},
      {"frame-polar-onshape",
       "the polar points go radius before angle and the tracer adjustment per side, where 1.6.3 has angle "
       "first and one adjustion"},
      {"doc-internal-123",
       "the format INTERNAL is the program's own exchange, with elements of its own (entry user, internal "
       "remark, second pair, the wearer's language)"},
      {"frame-catalogue-jqx",
       "referenceCountNo carries the order's remark key as it stands; the case's key K&1 is no integer"},
  };
  if (!document_) return;
  if (const auto why = kNotValid.find(c.name); why != kNotValid.end()) {
    std::cout << "[  NOTE    ] not checked against the b2bOptic schema: " << why->second << std::endl;
    return;
  }
  test::expectB2bSchemaAccepts({"document.xml"});
}

// The strip takes out the listed elements, empty or with content, and
// nothing else; the schema check itself is reported skipped where the
// schema is not installed.
TEST(B2bSchema, OnlyTheListedElementsAreTakenOut) {
  const std::string document =
      "<b2bOptic><header><cultureId /><customersOrderId>1</customersOrderId></header>"
      "<patient><sensitivity><farVision>1</farVision></sensitivity><name>zu6</name>"
      "<preferences>x</preferences><preference>NEAR</preference></patient></b2bOptic>";
  EXPECT_EQ(test::withoutUnknownElements(document),
            "<b2bOptic><header><customersOrderId>1</customersOrderId></header>"
            "<patient><name>zu6</name><preferences>x</preferences></patient></b2bOptic>");
  for (const test::UnknownToSchema& u : test::b2bElementsUnknownToTheSchema()) EXPECT_FALSE(u.reason.empty());
  const test::PeerVerdict v = test::checkB2bDocuments({});
  if (!v.installed) GTEST_SKIP() << v.problems;
  EXPECT_EQ(v.problems, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LensGolden, ::testing::ValuesIn(test::goldenCases("formats/b2boptic")),
                         test::goldenCaseName);

}  // namespace
