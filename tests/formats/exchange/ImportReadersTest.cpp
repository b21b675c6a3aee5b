// The import finds each layout's reader in a typed table and hands it the
// order's pieces by name; a layout without a reader refuses the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/ImportProduction.h"
#include "formats/exchange/ImportReaders.h"
#include "formats/fral/FralOrder.h"
#include "platform/Text.h"

namespace orv::test {
namespace {

using formats::exchange::EdifactCutter;
using formats::exchange::EdifactInterchange;
using formats::exchange::ImportAddData;
using formats::exchange::ImportProduction;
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

// The EDIFACT cutter is put in beside the readers; what it refuses, the
// import refuses whole.
TEST_F(ImportReaders, TheEdifactCutterDecidesTheInterchange) {
  ASSERT_TRUE(static_cast<bool>(formats::exchange::edifactCutter()));
  const EdifactCutter before = formats::exchange::replaceEdifactCutter([](const std::string& text) {
    EdifactInterchange x;
    x.prepared = text;
    x.refusal = "UNZ counts 3 messages";
    return x;
  });
  dir_.write("two.edi", ediFile({cleanOrder("R1"), cleanOrder("R2")}, "two.edi"));
  const ImportFileResult r = import("two.edi", "EDIFACT");
  formats::exchange::replaceEdifactCutter(before);
  EXPECT_EQ(r.stored, 0);
  EXPECT_TRUE(r.keepFile);
  ASSERT_FALSE(lists.aLog.empty());
  EXPECT_NE(lists.aLog.back().text().find("UNZ counts 3 messages"), std::string::npos);
}

// Each imported order gets production's add data, supplier and product
// information through the typed edges production puts in.
TEST_F(ImportReaders, ProductionCompletesEachOrderThroughItsEdges) {
  std::vector<ImportAddData> added;
  std::vector<std::vector<std::string>> suppliers;
  int sides = 0;
  ImportProduction standIn;
  standIn.setAddData = [&](order::Order_Header&, const ImportAddData& d) { added.push_back(d); };
  standIn.getSupplier = [&](order::Order_Header&, const std::vector<std::string>& s) {
    suppliers.push_back(s);
    return std::string();
  };
  standIn.addProductInfo = [&](order::Order_Side&, const std::string&) {
    ++sides;
    return std::string();
  };
  const ImportProduction before = formats::exchange::replaceImportProduction(standIn);
  auto o = cleanOrder("FRAL REF");
  ASSERT_TRUE(formats::fral::writeFralOrder(*o, "order.fral"));
  import("order.fral", "FRAL");
  formats::exchange::replaceImportProduction(before);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].customer, "       815");
  EXPECT_EQ(added[0].user, "anna");
  EXPECT_EQ(added[0].file, "order.fral");
  EXPECT_EQ(suppliers.size(), 1u);
  EXPECT_EQ(sides, 2);
}

}  // namespace
}  // namespace orv::test
