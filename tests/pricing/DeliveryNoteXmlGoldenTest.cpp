// Each case's input describes a priced order, one "name=value" per line:
// header members (cOrdNumb ...), address tags (DELV.NAME1, INV.CITY ...),
// settings of the export (SET.SWAPORDNUMB ...), frame-model lines
// ("B=description;list;net;commercial") and side lines
// ("R=slot;code;type;description;list;net", "L=..."). The output is the
// delivery-note document; the creation time is masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/PriceComponent.h"
#include "pricing/Price_Header.h"
#include "pricing/PricingFixture.h"
#include "support/Golden.h"

namespace orv::pricing {
namespace {

// Splits at semicolons and pads with empty strings up to six fields, so callers can read f[0] to
// f[5] without a length check: "a;b" gives "a", "b" and four empty strings. Longer input keeps its
// extra fields.
std::vector<std::string> fields(const std::string& v) {
  std::vector<std::string> out;
  std::stringstream ss(v);
  std::string f;
  while (std::getline(ss, f, ';')) out.push_back(f);
  while (out.size() < 6) out.emplace_back();
  return out;
}

// Fills the header and the export settings from one case. The prefixes and special keys are tested
// first, and whatever is left over is taken as a header member's name. The header must already be
// held by a shared_ptr, because the last branch calls shared_from_this(). Lines without "=" are
// passed over.
void load(Price_Header& h, config::TIniFile& settings, const std::string& input) {
  std::stringstream in(input);
  std::string line;
  while (std::getline(in, line)) {
    // Input with CRLF line ends leaves a carriage return behind getline, which would otherwise
    // become part of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first "=" separates, so a value may itself contain "=".
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key.starts_with("DELV.")) {
      h.oMemoDelv.setString(key.substr(5), value);
    } else if (key.starts_with("INV.")) {
      h.oMemoInv.setString(key.substr(4), value);
    } else if (key.starts_with("SET.")) {
      settings.SetString("XML", key.substr(4), value);
    } else if (key == "B") {
      const auto f = fields(value);
      // Frame-model lines are appended to the right side in input order. Unlike an "R" line, they
      // do not mark that side as ordered.
      PriceLine& l = h.oSideR->oPriceComp->aRowsH.emplace_back();
      l.prod = f[0];
      l.price[kListPrice] = platform::leadingNumber(f[1]);
      l.price[kNetPrice] = platform::leadingNumber(f[2]);
      if (!f[3].empty()) l.memo.setString("COMMERCIAL", f[3]);
    } else if (key == "R" || key == "L") {
      Price_Side& s = key == "R" ? *h.oSideR : *h.oSideL;
      // One side line is enough to mark its side as ordered; a side without lines keeps the state
      // it had.
      s.lOrder = true;
      const auto f = fields(value);
      PriceLine& l = s.oPriceComp->slot(static_cast<std::size_t>(platform::leadingNumber(f[0])));
      l.code = {f[1], f[2]};
      l.prod = f[3];
      l.price[kListPrice] = platform::leadingNumber(f[4]);
      l.price[kNetPrice] = platform::leadingNumber(f[5]);
    } else if (key == "dDelvDate") {
      // The date and the shipping cost are converted here because the general branch below hands
      // every value over as text.
      h.dDelvDate = platform::Date::fromDtos(value);
    } else if (key == "nShipCost") {
      h.nShipCost = platform::leadingNumber(value);
    } else {
      platform::setMember(platform::Value(h.shared_from_this()), key, platform::Value(value));
    }
  }
}

class DeliveryNoteXml : public test::PricingFixture,
                        public ::testing::WithParamInterface<test::GoldenCase> {};

// Writes the document, then checks it three ways: against the golden text, against the bytes on
// disk and with a separate XML parser.
TEST_P(DeliveryNoteXml, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  auto h = header();
  config::TIniFile settings("EXPORT.INI");
  load(*h, settings, c.readInput());
  // The target folder is made beforehand. The name is passed with a backslash, yet the file is
  // expected in OUT below the temporary folder, so the writer has to translate the separator.
  std::filesystem::create_directories(dir.path() / "OUT");
  const std::string doc = h->write_XML_Delnote("OUT\\note.xml", &settings, "XML");
  EXPECT_EQ(h->nError, 0) << h->cErrorText;
  EXPECT_TRUE(
      test::matchesGolden(doc, c.expected, {{"creationDate", "<creationDate>([^<]*)</creationDate>"}}));

  // The file holds the same bytes, and another parser takes it.
  const auto file = dir.path() / "OUT" / "note.xml";
  std::ifstream in(file, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), doc);
  // Needs xmllint on the machine. The launch status is asserted first, since an exit code means
  // something only when the program ran to its end.
  const auto lint = platform::SystemLauncher().run("xmllint", {"--noout", file.string()}, {.wait = true});
  ASSERT_EQ(lint.status, platform::LaunchStatus::Finished) << lint.error;
  EXPECT_EQ(lint.exitCode, 0);
}

// The header values the document carries come back through the reader.
TEST_P(DeliveryNoteXml, ReadBackGivesTheHeaderValues) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  auto h = header();
  config::TIniFile settings("EXPORT.INI");
  load(*h, settings, c.readInput());
  const std::string doc = h->write_XML_Delnote("note.xml", &settings, "XML");
  // With the swap on, the reader's cOrdNumbH receives the written cOrdNumbX, its cOrdNumb receives
  // the written cOrdNumbH, and cDelvNumb comes back as 20 blanks.
  const bool swapped = settings.getLogical("XML", "SWAPORDNUMB", false);
  auto back = header();
  ASSERT_EQ(back->read_XML_Delnote(doc), 0) << back->cErrorText;
  // Mirrors the reader's right alignment, so the comparison does not depend on how the case padded
  // its numbers: "A-1" at width 20 becomes 17 blanks and "A-1".
  auto aligned = [](const std::string& v, int n) { return platform::padL(platform::allTrim(v), n); };
  EXPECT_EQ(back->cCustNumb, aligned(h->cCustNumb, 10));
  EXPECT_EQ(back->cOrdNumbH, aligned(swapped ? h->cOrdNumbX : h->cOrdNumbH, 20));
  EXPECT_EQ(back->cOrdNumb, aligned(swapped ? h->cOrdNumbH : h->cOrdNumb, 20));
  EXPECT_EQ(back->cDelvNumb, aligned(swapped ? std::string() : h->cDelvNumb, 20));
  EXPECT_EQ(back->cCurrency, h->cCurrency);
  EXPECT_EQ(back->cCarrier, h->cCarrier);
  // The document shows the cost with two decimals while the field counts hundredths, so a fraction
  // of a hundredth is lost on the way and half a unit is allowed.
  EXPECT_NEAR(back->nShipCost, h->nShipCost, 0.5);
  EXPECT_EQ(back->cRemark, platform::allTrim(h->cRemark));
  // Letters outside ASCII come back as the parser decodes them, not as the record held them.
  if (std::all_of(h->cReference.begin(), h->cReference.end(), [](char ch) { return ch >= 0; })) {
    EXPECT_EQ(back->cReference, platform::allTrim(h->cReference));
  }
  EXPECT_FALSE(back->oSideR->lOrder);  // the export's items name no side
}

// Both parameterized tests run once for each case, so a new case has to survive the read back as
// well as match its golden text.
INSTANTIATE_TEST_SUITE_P(Cases, DeliveryNoteXml, ::testing::ValuesIn(test::goldenCases("pricing")),
                         test::goldenCaseName);

TEST(DeliveryNoteXmlFile, AFailedWriteIsReported) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  ScopedPub values;
  auto h = std::make_shared<Price_Header>();
  h->clear();
  std::filesystem::create_directories(dir.path() / "taken.xml");  // a folder where the file should go
  // Settings and section are left to their defaults. The relative name resolves inside the
  // temporary folder, where the directory of that name blocks the file.
  h->write_XML_Delnote("taken.xml");
  // A failed write is reported through the header's error fields, and the text has to name the
  // file concerned.
  EXPECT_EQ(h->nError, -1);
  EXPECT_NE(h->cErrorText.find("taken.xml"), std::string::npos);

  // By name, as the settings reach it.
  auto r = platform::callMethod(platform::Value(h), "write_XML_Delnote", {platform::Value("named.xml")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.text().starts_with("<?xml"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "named.xml"));
}

}  // namespace
}  // namespace orv::pricing
