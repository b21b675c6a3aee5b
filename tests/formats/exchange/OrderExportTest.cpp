// The export of a saved order to the exchange file of the order interface:
// the writers' golden files written through EXPORTORDER, the choice of the
// writer, the service, the missing interface and a file not written.
#include <gtest/gtest.h>

#include <filesystem>

#include "EdiTestOrder.h"
#include "config/VQ_Language.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/FakeSession.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/OrderExport.h"
#include "formats/fral/FralOrder.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/FailingFs.h"
#include "support/Golden.h"
#include "support/PublicCheckers.h"
#include "support/RecordingMessageSink.h"
#include "tables/ImportFolder.h"
#include "util/SettingsFixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using formats::edifact::test::buildOrder;
using formats::exchange::EXPORTORDER;
using platform::Value;

class OrderExport : public SettingsFixture {
 protected:
  // The fake session takes the place of the program's user and notes the calls made to it. The OUT
  // folder is made here because the export path of the tests points into it.
  OrderExport() {
    session = std::make_shared<FakeSession>();
    pubValues->oPubUser = Value(std::static_pointer_cast<platform::Object>(session));
    formats::edifact::registerEdifactFunctions(platform::functions());
    formats::fral::registerFralMethods();
    fs::create_directories(prog() / "OUT");
  }
  // Writes the interface settings and then makes a new ini object for them. ORDERING is in small
  // letters and its section in capitals on purpose: the two must still find each other. Without a
  // partner the key is left out altogether, and path needs its closing separator.
  void interfaceIni(const std::string& type, const std::string& partner = "",
                    const std::string& path = "OUT\\") {
    std::string text = "[INTERFACE]\r\nORDERING=tarveno\r\n";
    if (!partner.empty()) text += "PARTNERCODE=" + partner + "\r\n";
    text += "[TARVENO]\r\nEXPORTPATH=" + path + "\r\nEXPORTFILE=ORDER.OUT\r\nIMPORTTYPE=" + type + "\r\n";
    dir.write("PROG/INTERFACE.INI", text);
    pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  }
  // A missing file reads as empty text, so tests that need to know that nothing was written ask
  // the file system instead.
  std::string written() { return tables::readWholeFile("OUT\\ORDER.OUT").value_or(""); }

  std::shared_ptr<FakeSession> session;
  MessageRecorder boxes;
};

TEST_F(OrderExport, TheWritersGoldenFilesComeOutOfTheExport) {
  struct Case {
    const char* group;
    const char* name;
    const char* type;
  };
  const Case cases[] = {{"formats/edifact", "both-sides-free-text", "EDIFACT"},
                        {"formats/edifact", "shape-old-tracer-names", ""},
                        {"formats/fral", "left-only-plain", "FRAL"},
                        {"formats/fral", "both-sides-shape", "FRAL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto all = goldenCases(c.group, "writer");
    // Looked up by name; a case no longer in the golden folder stops the test before the iterator
    // is used.
    const auto g =
        std::find_if(all.begin(), all.end(), [&](const GoldenCase& x) { return x.name == c.name; });
    ASSERT_NE(g, all.end());
    formats::edifact::test::EdiFixture f;
    ASSERT_NO_THROW(f = buildOrder(g->readInput()));
    // The partner code comes from the golden case, since it has to match the one in the expected
    // file.
    interfaceIni(c.type, f.call.password);
    // Otherwise an export that wrote nothing would be compared with the file of the case before.
    fs::remove(prog() / "OUT" / "ORDER.OUT");
    // The clock stands at the case's own date and time, so that time stamps in the output equal
    // the golden ones.
    platform::ScopedClock clock(f.clockDate, f.hour, f.minute);
    session->calls.clear();
    EXPECT_TRUE(EXPORTORDER(true, Value(), f.order));
    EXPECT_TRUE(matchesGolden(written(), g->expected));
    // The golden text shows that the output is unchanged; the second check has a separate reader
    // accept it as EDIFACT.
    if (std::string_view(c.group) == "formats/edifact")
      expectEdifactPeerAccepts({prog() / "OUT" / "ORDER.OUT"});
    EXPECT_EQ(session->calls, (std::vector<std::string>{"EXPORT+", "EXPORT-"}));  // single user: no update
  }
  EXPECT_TRUE(boxes->texts().empty());
}

TEST_F(OrderExport, OnlyTheExactTypeFralChoosesTheFralWriter) {
  // The type is compared exactly, so fral in small letters falls to the EDIFACT writer like any
  // other text. The first characters tell the formats apart: a section bracket for FRAL, UNA for
  // EDIFACT. The last case must stay an EDIFACT one, because the check after the loop reads the
  // file it leaves.
  const std::pair<const char*, const char*> cases[] = {
      {"FRAL", "["}, {"fral", "UNA"}, {"", "UNA"}, {"EDIFACT", "UNA"}, {"XML", "UNA"}};
  for (const auto& [type, begins] : cases) {
    SCOPED_TRACE(type);
    interfaceIni(type);
    fs::remove(prog() / "OUT" / "ORDER.OUT");
    ASSERT_TRUE(EXPORTORDER(true, Value(), buildOrder("O cReference=R1\nR lOrder=T\n").order));
    // Finding the text at position 0 with the search limited to 0 means that the file begins with
    // it.
    EXPECT_EQ(written().rfind(begins, 0), 0u) << written().substr(0, 40);
    if (std::string_view(begins) == "UNA") expectEdifactPeerAccepts({prog() / "OUT" / "ORDER.OUT"});
  }
  // Without a partner code of its own the interchange names the default one.
  EXPECT_NE(written().find(std::string("+") + formats::exchange::kDefaultPartnerCode + ":BB"),
            std::string::npos);
}

TEST_F(OrderExport, AServiceHeldElsewhereWritesNothing) {
  interfaceIni("FRAL");
  session->heldElsewhere = "EXPORT";
  // The language must be chosen and its file written before VQ_Language is made. The file holds a
  // single text, so the message's first sentence appears in German and only the second in the
  // file's words, with the holder's name put in for #1#.
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  dir.write("PROG/LANG_en.INI", "[LANG]\r\n0010111=held by #1#\r\n");
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  EXPECT_FALSE(EXPORTORDER(true, Value(), buildOrder("O cReference=R1\n").order));
  EXPECT_EQ(boxes->texts(),
            (std::vector<std::string>{"Das Exportieren von Auftr\x84gen ist zur Zeit nicht m\x94glich.\r\n"
                                      "held by berta."}));
  EXPECT_FALSE(fs::exists(prog() / "OUT" / "ORDER.OUT"));
  // The service was asked for but not obtained, so it must not be given back either.
  EXPECT_EQ(session->calls, (std::vector<std::string>{"EXPORT+"}));
}

TEST_F(OrderExport, NoInterfaceOrAFileNotWrittenIsReportedAndTheServiceGivenBack) {
  // In multi-user mode a successful export also sends an update, so its absence below shows that a
  // failure tells the other workstations nothing.
  user().SetString("USER", "MULTIUSER", "YES");
  const fs::path blocked = unwritablePath(dir);
  struct Case {
    const char* what;
    std::function<void()> set;
    bool useOrdering;
    const char* message;
  };
  // An empty ORDERING and a caller that does not use it end in the same message; the other two
  // give each writer a folder it cannot write to.
  const Case cases[] = {
      {"ORDERING empty", [&] { dir.write("PROG/INTERFACE.INI", "[TARVENO]\r\nIMPORTTYPE=FRAL\r\n"); }, true,
       "ORDERING"},
      {"ordering not used", [&] { interfaceIni("FRAL"); }, false, "ORDERING"},
      {"FRAL not written", [&] { interfaceIni("FRAL", "", blocked.string() + "/"); }, true,
       "could not be written"},
      {"EDIFACT not written", [&] { interfaceIni("EDIFACT", "", blocked.string() + "/"); }, true,
       "could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    // The first case writes its ini file directly, without interfaceIni, so the object is made
    // anew here.
    pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    boxes->clear();
    session->calls.clear();
    EXPECT_FALSE(EXPORTORDER(c.useOrdering, Value(), buildOrder("O cReference=R1\nR lOrder=T\n").order));
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_NE(boxes->texts()[0].find(c.message), std::string::npos) << boxes->texts()[0];
    // Whatever went wrong, the service is released: a failed export must not block the next one.
    EXPECT_EQ(session->calls, (std::vector<std::string>{"EXPORT+", "EXPORT-"}));
    EXPECT_FALSE(fs::exists(prog() / "OUT" / "ORDER.OUT"));
  }
  // A written file in multi-user mode tells the other workstations.
  interfaceIni("FRAL");
  session->calls.clear();
  EXPECT_TRUE(EXPORTORDER(true, Value(), buildOrder("O cReference=R1\n").order));
  // The update goes out while the service is still held.
  EXPECT_EQ(session->calls, (std::vector<std::string>{"EXPORT+", "update", "EXPORT-"}));
}

// With an order number the stored copy is exported.
class OrderExportStored : public ImportFixture {};

TEST_F(OrderExportStored, TheNumberedOrderIsReadFromTheOrderTables) {
  // With an empty EXPORTPATH the file lands in the working folder.
  dir_.write("INTERFACE.INI",
             "[INTERFACE]\r\nORDERING=TARVENO\r\n[TARVENO]\r\nEXPORTPATH=\r\nEXPORTFILE=OUT."
             "INI\r\nIMPORTTYPE=FRAL\r\n");
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  auto o = cleanOrder("STORED REF");
  // The key is ten characters wide with the number set right; the look-up below passes the same
  // form.
  o->cOrdNumb = platform::padL("4242", 10);
  ASSERT_TRUE(o->write_DBF_Order());
  // No order object is passed, so the reference found in the file can have come from the tables
  // alone.
  EXPECT_TRUE(EXPORTORDER(true, Value(o->cOrdNumb), nullptr));
  EXPECT_NE(tables::readWholeFile("OUT.INI").value_or("").find("STORED REF"), std::string::npos);

  boxes->clear();
  // A number that was not stored fails with one message naming it.
  EXPECT_FALSE(EXPORTORDER(true, Value(platform::padL("4243", 10)), nullptr));
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("4243"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
