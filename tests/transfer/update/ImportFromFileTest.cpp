// A catalogue and frame data from a file the user picks, through the real
// DBF import, with the file choice recorded.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DbfPause.h"
#include "platform/FileChoice.h"
#include "platform/Pub.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/update/OnlineUpdate.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

// The user session of the import as it is asked by name.
class Test_ImportSession : public platform::Object {
  // Gives the class its runtime type information, through which the import finds the method and
  // properties by name.
  ORV_OBJECT(Test_ImportSession)
 public:
  // Whether a request for exclusive use succeeds; giving it back does not depend on it.
  bool grant = true;
  bool multi = false;
  std::string type = "SERVER";
  std::string survey;  // why the sessions could not be surveyed
  std::vector<std::string> calls;
};

// The names registered here are the ones the import asks for, so they must stay as they are. The
// table is built once, at the first call, and shared by all sessions.
const platform::ClassInfo& Test_ImportSession::staticClassInfo() {
  using S = Test_ImportSession;
  using Fn = std::function<platform::Value(S&, platform::CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Test_ImportSession")
          .method("setExclusiv", Fn([](S& s, platform::CallArgs& a) {
                    // The call is noted before it is answered, so a refused request shows up as
                    // "on" too.
                    s.calls.push_back(a[0].logical() ? "on" : "off");
                    return platform::Value(!a[0].logical() || s.grant);
                  }))
          .property("lMulti", [](const S& s) { return platform::Value(s.multi); })
          .property("cType", [](const S& s) { return platform::Value(s.type); })
          .property("cSurveyError", [](const S& s) { return platform::Value(s.survey); })
          .property("aUser",
                    [](const S&) {
                      // The refusal message lists these two users, one to a line.
                      return platform::Value::newArray({platform::Value("BERT"), platform::Value("CARLA")});
                    })
          .build();
  return info;
}

namespace {

namespace fs = std::filesystem;
using platform::Value;

const fs::path kSample = ORV_ZU6_SAMPLE;
constexpr const char* kTables =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS;PRODFRAME;PACKAGE";

// Imports the sample catalogue into real DBF tables, with the user session, the file choice and
// the price calculation replaced by recorders. Each test starts with empty tables and LUM.ZIP in
// the working folder, sets what the session and the chooser answer, then calls the import.
class ImportFromFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::dbf::setHideDeleted(true);
    values->oLang = std::make_shared<config::VQ_Language>();
    lens("[MEROVANT]\r\nDATAACCESS=DBASE\r\n");
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // A supplier that is out of date on purpose: the import has to read the list anew and arrive
    // at LUM.
    values->aPubSupp = {"OLD"};
    session = std::make_shared<Test_ImportSession>();
    values->oPubUser = Value(std::static_pointer_cast<platform::Object>(session));
    // The settings must be loaded by now, as the path and kind of the tables come from them.
    // Creating comes before opening, since the new folder holds no tables yet.
    tables::createMissingTables(*values->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *values->oLensIni));
    std::vector<std::string> files;
    fs::create_directories(dir / "src");
    for (const auto& e : fs::directory_iterator(kSample)) {
      fs::copy_file(e.path(), dir / "src" / e.path().filename());
      files.push_back("src\\" + e.path().filename().string());
    }
    // The samples are packed under names relative to the working folder, which is the temporary
    // one, so the archive lands there as the chooser's default answer expects.
    ASSERT_TRUE(util::ZIPFILE(files, "LUM.ZIP"));
    // Takes the place of the real price calculation and notes just the prefix it was called with,
    // so a test sees whether and for which supplier it ran.
    platform::functions().add("CALCPRICECH", [this](platform::CallArgs& a) {
      priced.push_back(a[0].text());
      return Value(true);
    });
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
  }
  // Writes the file and then loads it into a new object, since a changed file alone would not
  // reach settings already read. The text given follows the fixed sections and so has to open with
  // a section of its own.
  void lens(const std::string& extra) {
    dir.write("MEROVANT.INI", "[PATH]\r\nPRODUCT=PRODUCT\\\r\n[PRODUCT]\r\nSUPPLIER=LUM\r\n" + extra);
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  size_t rows(const char* alias) { return tables::dbfTable(alias)->fetchArray().size(); }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  test::MessageRecorder messages;
  data::ScopedDbfPause pause{[](int) {}};
  std::shared_ptr<Test_ImportSession> session;
  std::vector<platform::FileChoiceRequest> asked;
  std::string chosen = "LUM.ZIP";
  // The request is noted before the answer, so a cancelled choice counts as asked. An empty name
  // stands for the user's cancel.
  platform::ScopedFileChooser chooser{[this](const platform::FileChoiceRequest& r) {
    asked.push_back(r);
    return chosen.empty() ? std::nullopt : std::optional<std::string>(chosen);
  }};
  std::vector<std::string> priced;
};

TEST_F(ImportFromFileTest, TheChosenCatalogueIsImportedWhileExclusive) {
  platform::FunctionRegistry registry;
  registerUpdateFunctions(registry);
  test::runNamedCalls(registry, {{"IMPORTPRICELIST", {}, ".T."}});
  EXPECT_GT(rows("LENSTYPE"), 0u);
  // The supplier list was read anew before the import's check.
  EXPECT_EQ(values->aPubSupp, (std::vector<std::string>{"LUM"}));
  // Exclusive use was asked for once and given back once, in that order.
  EXPECT_EQ(session->calls, (std::vector<std::string>{"on", "off"}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "L_7026 L_10119");
  EXPECT_FALSE(asked[0].save);
  EXPECT_EQ(
      asked[0].filters,
      (std::vector<std::pair<std::string, std::string>>{
          {"Extended Files (*.EXT)", "*.EXT"}, {"Zip-Files (*.ZIP)", "*.ZIP"}, {"L_7161 (*.*)", "*.*"}}));
  EXPECT_EQ(messages->texts().back(), "L_7151");
  // No calculation type is set in USER.INI here, so the import must leave the retail prices alone.
  EXPECT_TRUE(priced.empty());
}

TEST_F(ImportFromFileTest, RefusalAndCancel) {
  struct Case {
    const char* name;
    bool grant, multi;
    std::string type, chosen;
    std::vector<std::string> calls;
    size_t asked;
  };
  // A refusal ends the import before the file choice, and as nothing was granted nothing is given
  // back: "on" alone and no request. A cancel comes after the grant, so "off" must follow. The
  // LOCAL station gets as far as the file choice although grant is false, because it never asks.
  const std::vector<Case> cases = {
      {"refused on a single workstation", false, false, "SERVER", "LUM.ZIP", {"on"}, 0},
      {"refused on the server station", false, true, "SERVER", "LUM.ZIP", {"on"}, 0},
      {"cancelled", true, false, "SERVER", "", {"on", "off"}, 1},
      // A LOCAL station asks for nothing but gives back all the same.
      {"cancelled on a LOCAL station", false, true, "LOCAL", "", {"off"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->calls.clear();
    session->grant = c.grant;
    session->multi = c.multi;
    session->type = c.type;
    chosen = c.chosen;
    asked.clear();
    messages->clear();
    EXPECT_FALSE(IMPORTPRICELIST(Value(), Value()));
    EXPECT_EQ(session->calls, c.calls);
    EXPECT_EQ(asked.size(), c.asked);
    EXPECT_EQ(rows("LENSTYPE"), 0u);
    // The LOCAL case has grant false too but is not refused, so the type is checked as well.
    if (!c.grant && c.type == "SERVER") {
      EXPECT_EQ(messages->texts(),
                (std::vector<std::string>{"L_10117.\r\nL_10118.\r\n\r\nL_10107:\r\nBERT\r\nCARLA\r\n"}));
    }
  }
  // Refused because the sessions could not be surveyed: the refusal says why.
  session->grant = false;
  session->multi = false;
  session->survey = "The session table SYSTEM_USER.DBF cannot be used";
  messages->clear();
  EXPECT_FALSE(IMPORTPRICELIST(Value(), Value()));
  ASSERT_EQ(messages->texts().size(), 1u);
  // The reason has to stand on a line of its own within the message, whatever surrounds it.
  EXPECT_NE(messages->texts()[0].find(session->survey + "\r\n"), std::string::npos) << messages->texts()[0];
}

// The retail prices of calculation type "CH" follow, with the supplier as
// prefix on the QOD edition only.
TEST_F(ImportFromFileTest, RetailPricesOfTypeChAreRecomputed) {
  struct Case {
    std::string edition, section;
    std::vector<std::string> priced;
  };
  // QOD looks in the section named after the supplier, LUM + PRICCALC, and passes LUM on. XUH
  // looks in plain PRICCALC and passes an empty prefix. QOD with just the plain section finds no
  // type, so nothing is computed.
  const std::vector<Case> cases = {
      {"QOD", "LUMPRICCALC", {"LUM"}},
      {"XUH", "PRICCALC", {""}},
      {"QOD", "PRICCALC", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition + " " + c.section);
    lens("[MEROVANT]\r\nDATAACCESS=\r\n[CONFIGURATION]\r\nDATAACCESS=DBASE\r\nTYPE=" + c.edition + "\r\n");
    // All cases share one USER.INI. Were LUMPRICCALC left from the first case, the third would
    // still find its type there and compute prices.
    values->oUserIni->EraseSection("PRICCALC");
    values->oUserIni->EraseSection("LUMPRICCALC");
    values->oUserIni->SetString(c.section, "TYPE", "CH");
    priced.clear();
    EXPECT_TRUE(IMPORTPRICELIST(Value(), Value(false)));
    EXPECT_EQ(priced, c.priced);
  }
}

TEST_F(ImportFromFileTest, FramesComeThroughTheDbfImportAlsoOnSql) {
  lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n");
  values->aPubSupp = {"LUM"};
  EXPECT_TRUE(IMPORTFRAME(Value(), Value()));
  EXPECT_GT(rows("PRODFRAME"), 0u);
  // The same archive fills LENSTYPE in the catalogue import, so an empty table here shows that the
  // frame import took the frames alone.
  EXPECT_EQ(rows("LENSTYPE"), 0u);
}

}  // namespace
}  // namespace orv::transfer::update
