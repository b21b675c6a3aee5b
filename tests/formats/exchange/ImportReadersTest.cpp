// The import finds each layout's reader in a typed table and hands it the
// order's pieces by name; a layout without a reader refuses the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/ImportReaders.h"
#include "formats/fral/FralOrder.h"
#include "platform/Text.h"

namespace orv::test {
namespace {

using formats::exchange::ImportReadCall;
using formats::exchange::ImportReader;
using formats::exchange::importReader;
using formats::exchange::replaceImportReader;

class ImportReaders : public ImportFixture {
 protected:
  // Puts a stand-in in the layout's place for the test's length.
  void standIn(const std::string& layout, ImportReader reader) {
    replaced_.emplace_back(layout, replaceImportReader(layout, std::move(reader)));
  }
  void TearDown() override {
    for (auto& [layout, reader] : replaced_) replaceImportReader(layout, std::move(reader));
    ImportFixture::TearDown();
  }

 private:
  std::vector<std::pair<std::string, ImportReader>> replaced_;
};

TEST_F(ImportReaders, EachLayoutHasAReaderAndOtherNamesNone) {
  const struct {
    const char* layout;
    bool reader;
  } cases[] = {{"EDIFACT", true}, {"XML", true},     {"XMLB2B", true}, {"CSVGLO", true}, {"FRAL", true},
               {"csvglo", false}, {"TRFMO1", false}, {"VCA", false},   {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(static_cast<bool>(importReader(c.layout)), c.reader);
  }
}

// A layout whose area put no reader in: the file is refused whole, kept,
// and the log says why.
TEST_F(ImportReaders, ALayoutWithoutItsReaderRefusesTheFile) {
  auto o = cleanOrder("FRAL REF");
  ASSERT_TRUE(formats::fral::writeFralOrder(*o, "order.fral"));
  standIn("FRAL", ImportReader());
  const ImportFileResult r = import("order.fral", "FRAL");
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.refused, 1);
  EXPECT_TRUE(r.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 0);
  ASSERT_EQ(lists.aLog.size(), 1u);
  EXPECT_EQ(lists.aLog[0].text().substr(43),
            "File order.fral, order 1 refused: the layout \"FRAL\" is not known");
}

// The reader sees each order's own pieces; its refusal refuses the file.
TEST_F(ImportReaders, TheReaderGetsTheOrdersPiecesAndItsRefusalCounts) {
  std::vector<ImportReadCall> calls;
  standIn("EDIFACT", [&calls](order::Order_Header&, const ImportReadCall& call) {
    calls.push_back(call);
    return calls.size() == 2 ? std::string("no lens code in LIN") : std::string();
  });
  dir_.write("two.edi", ediFile({cleanOrder("R1"), cleanOrder("R2")}, "two.edi"));
  const ImportFileResult r = import("two.edi", "EDIFACT");
  ASSERT_EQ(calls.size(), 2u);
  for (std::size_t n = 0; n < calls.size(); ++n) {
    SCOPED_TRACE(n);
    const ImportReadCall& c = calls[n];
    EXPECT_EQ(c.file, "two.edi");
    EXPECT_EQ(c.interface, "TESTIF");
    EXPECT_EQ(platform::allTrim(c.reference), n == 0 ? "R1" : "R2");
    ASSERT_FALSE(c.segments.empty());
    EXPECT_EQ(c.segments.front().substr(0, 3), "UNH");
    EXPECT_TRUE(std::any_of(c.head.begin(), c.head.end(),
                            [](const std::string& segment) { return segment.rfind("UNB", 0) == 0; }));
    EXPECT_EQ(c.component + c.element + c.release, ":+?");
  }
  EXPECT_EQ(r.stored, 0);
  EXPECT_TRUE(r.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 0);
  ASSERT_FALSE(lists.aLog.empty());
  EXPECT_NE(lists.aLog.back().text().find("no lens code in LIN"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
