// Lens elements of one side: each case's input builds an order and calls the
// side's writer; the expected file holds the element's bytes. Every element
// must also stand as well-formed XML in a minimal document, checked by a
// second parser and by xmllint.
#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>

#include "LensFixture.h"
#include "platform/ProgramLauncher.h"
#include "support/Golden.h"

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

  const std::string document = test::wrappedDocument(actual, encoding_);
  pugi::xml_document parsed;
  const pugi::xml_parse_result r = parsed.load_buffer(document.data(), document.size());
  EXPECT_TRUE(r) << r.description() << " at " << r.offset;
  EXPECT_STREQ(parsed.child("b2bOptic").first_child().name(), "lens");

  std::ofstream("document.xml", std::ios::binary) << document;
  platform::SystemLauncher launcher;
  const platform::LaunchResult lint = launcher.run("xmllint", {"--noout", "document.xml"}, {.wait = true});
  ASSERT_EQ(lint.status, platform::LaunchStatus::Finished) << lint.error;
  EXPECT_EQ(lint.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LensGolden, ::testing::ValuesIn(test::goldenCases("formats/b2boptic")),
                         test::goldenCaseName);

}  // namespace
