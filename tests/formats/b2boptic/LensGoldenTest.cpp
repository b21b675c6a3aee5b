// Lens elements of one side and whole documents: each case's input builds an
// order and calls the side's writer, or the order's document writer; the
// expected file holds the bytes. Every element must also stand as
// well-formed XML in a minimal document, and every document on its own,
// checked by a second parser and by xmllint.
#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>

#include "LensFixture.h"
#include "platform/ProgramLauncher.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"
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

  std::string document = document_ ? actual : test::wrappedDocument(actual, encoding_);
  // Receivers of the ENTITY conversion read HTML's named entities, which
  // XML itself does not know: the peer sees them as character references.
  for (const platform::Utf8Row& row : platform::GETARRAYUTF8())
    document = platform::strTran(document, row[2], row[1]);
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
}

INSTANTIATE_TEST_SUITE_P(Cases, LensGolden, ::testing::ValuesIn(test::goldenCases("formats/b2boptic")),
                         test::goldenCaseName);

}  // namespace
