// The save's stages that need neither a window nor tables: settings, kept
// values, header adjustments, the process-flag rules, the reference of
// mode "OLD", the price viewer's command line and answer, the shape file.
#include <filesystem>

#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/flow/OrderStoreFixture.h"
#include "platform/ProgramLauncher.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"

namespace orv::order::flow::test {
namespace {

using platform::MessageAnswer;

TEST(ProcessFlags, TheFirstRuleThatAppliesGivesTheCalls) {
  using Calls = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    ProcFlagInput in;
    Calls calls;
  };
  const Case cases[] = {
      // OXU and type "W" wins over a save for control.
      {{"OXU", "W", "", "ENTRY", "", true}, {{"PROCFLAG", "0"}}},
      {{"OXU", "N", "", "ENTRY", "", false}, {{"PROCFLAG", "I"}}},
      {{"OXU", "N", "S", "EDIT", "", false}, {{"PROCFLAG", "I"}, {"PROCESSFLAGS", "I;U;M;S;X;R"}}},
      {{"OXU", "N", "R", "COPY", "", false}, {{"PROCFLAG", "I"}}},
      // OXU with another kept flag goes on to the later rules.
      {{"OXU", "N", "A", "EDIT", "", true}, {{"RECSTAT", "CONT"}, {"PROCFLAG", "A"}}},
      {{"", "N", "", "ENTRY", "Q", true}, {{"RECSTAT", "CONT"}, {"PROCFLAG", "A"}}},
      // The setting wins over rules 5 to 7.
      {{"KWE", "N", "W", "EDIT", "Q", false}, {{"PROCFLAG", "Q"}}},
      {{"KVB", "N", "", "EDIT", "Q", false}, {{"PROCFLAG", "Q"}}},
      {{"KWE", "N", "W", "EDIT", "", false}, {{"PROCFLAG", "W"}}},
      {{"KWE", "N", "W", "ENTRY", "", false}, {{"PROCFLAG", "I"}}},
      {{"KVB", "N", "", "EDIT", "", false}, {{"PROCFLAG", "J"}}},
      {{"KVB", "N", "", "COPY", "", false}, {{"PROCFLAG", "I"}}},
      {{"", "N", "", "ENTRY", "", false}, {{"PROCFLAG", "I"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(processFlagCalls(c.in), c.calls)
        << c.in.edition << " " << c.in.cType << " " << c.in.keptProcFlag;
}

TEST(ViewerCall, TheCommandLineIsJoinedByteForByte) {
  ViewerCall base;
  base.mode = "PROD";
  base.cOrdNumb = "  42";
  base.autoSave = true;
  base.user = " anna ";
  base.right = "EDITPRICE";
  const std::string number = platform::padL("42", 20);
  EXPECT_EQ(viewerCommandLine(base), "TMPPROD " + number + " NEWAUTO anna '' EDITPRICE");

  ViewerCall loaded = base;
  loaded.lLoad = true;
  loaded.keptOrdNumb = platform::padL("7", 20);
  loaded.autoSave = false;
  EXPECT_EQ(viewerCommandLine(loaded),
            "TMPPROD " + number + " UPD anna " + platform::padL("7", 20) + " EDITPRICE");

  ViewerCall complaint = loaded;
  complaint.lComplaint = true;
  complaint.mode = "CONTROL";
  complaint.right.clear();  // no price right: the line ends with a blank
  EXPECT_EQ(viewerCommandLine(complaint),
            "TMPCONTROL " + number + " CMP anna " + platform::padL("7", 20) + " ");

  EXPECT_EQ(viewerAnswerFile(" anna "), "TAVRIN_anna.TXT");
}

TEST(OldReference, CutUpperNumberedAndStableOnSavingAgain) {
  EXPECT_EQ(oldModeReference("ab12", "56"), "AB12      >0056");
  const std::string first = oldModeReference("ab12", "56");
  EXPECT_EQ(oldModeReference(first.substr(0, 10), "56"), first);
  EXPECT_EQ(oldModeReference("ab12", "12345"), "AB12      >12345");
  EXPECT_EQ(oldModeReference("a very long reference", ""), "A VERY LON>0000");
}

TEST_F(StoreTest, SettingsTakeTheirDefaults) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\nTYPE=KWE\r\n[STATUS]\r\nINIT=NEW\r\n");
  SaveSettings s = SaveSettings::read();
  EXPECT_EQ(s.edition.configurationOrTypeIfEmpty(), "KWE");
  EXPECT_EQ(s.edition.configuration(), "");
  EXPECT_EQ(s.printFlag, "1");
  EXPECT_EQ(s.entryStatus, "NEW");
  EXPECT_EQ(s.shapeFormat, "1");
  EXPECT_EQ(s.shapeRadii, 800);
  EXPECT_TRUE(s.sql);
  EXPECT_FALSE(s.priceViewer);
  EXPECT_EQ(s.userName, "anna");

  files.lens("[CONFIGURATION]\r\nDATAACCESS=DBASE\r\nTYPE=OXU\r\n[MEROVANT]\r\nTYPE=KWE\r\n");
  s = SaveSettings::read();
  EXPECT_EQ(s.edition.configurationOrTypeIfEmpty(), "OXU");
  EXPECT_TRUE(s.dbase);
  EXPECT_FALSE(s.sql);
}

// [MEROVANT] decides, [CONFIGURATION] only when [MEROVANT] has no value, and
// without either key the orders are in DBF; the words are taken as written,
// so "dbase" is neither store and the save refuses.
TEST_F(StoreTest, StorageComesFromMerovantElseConfiguration) {
  struct Case {
    const char* ini;
    bool sql, dbase;
  };
  for (const Case& c :
       {Case{"[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n", false, true},
        Case{"[MEROVANT]\r\nDATAACCESS=\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n", true, false},
        Case{"[MEROVANT]\r\nDATAACCESS=ODBC\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n", false, false},
        Case{"[MEROVANT]\r\nDATAACCESS=dbase\r\n", false, false},
        Case{"[MEROVANT]\r\nDATAACCESS=sql\r\n", false, false},
        Case{"[MEROVANT]\r\nTYPE=KWE\r\n", false, true}}) {
    SCOPED_TRACE(c.ini);
    files.lens(c.ini);
    const SaveSettings s = SaveSettings::read();
    EXPECT_EQ(s.sql, c.sql);
    EXPECT_EQ(s.dbase, c.dbase);
  }
}

TEST_F(StoreTest, UserAccessWithoutAProviderRefusesTheSave) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nCHECKUSERACCESS=YES\r\n");
  OrderStore store;
  auto o = loadedOrder();
  store.begin(*o);
  EXPECT_FALSE(store.mayStore());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));

  pub().oUserAccess = std::make_shared<FixedUser>("verylongusername", false);
  store.begin(*o);
  EXPECT_TRUE(store.mayStore());
  EXPECT_EQ(store.settings().userName, "VERYLONGUS");
}

TEST_F(StoreTest, APriceViewerUserThatMakesNoPlainFileNameIsRefused) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n");
  files.user("[USER]\r\nNAME=../x\r\n");
  OrderStore store;
  auto o = loadedOrder();
  store.begin(*o);
  EXPECT_FALSE(store.mayStore());
  files.user("[USER]\r\nNAME=anna\r\n");
  store.begin(*o);
  EXPECT_TRUE(store.mayStore());
}

TEST_F(StoreTest, ALoadedOrderIsRebuiltAndGetsItsIdentityBackAfterAFailedCheck) {
  OrderStore store;
  auto o = loadedOrder();
  SaveWindow w;
  w.lLoad = true;
  w.cType = "EDIT";
  w.cSupp = "ABC";
  store.begin(*o);
  store.collect(*o, w, false);
  // Cleared and refilled from settings and kept values.
  EXPECT_EQ(o->cCustNumb, platform::padL("4711", 10));
  EXPECT_EQ(o->cSupplier, "ABC");
  EXPECT_EQ(o->cUser, "anna");
  EXPECT_EQ(o->cConsumerName, "Doe");
  EXPECT_EQ(o->cFrameNo, "FR1");
  EXPECT_EQ(o->oMemoSpecial->getString("NOTE"), "kept note");
  EXPECT_EQ(o->cOrdNumbH, "");
  EXPECT_EQ(o->cStatus, "");

  store.checkFailed(*o, w);
  EXPECT_EQ(o->cOrdNumb, platform::padL("77", 20));
  EXPECT_EQ(o->cOrdNumbX, "X77");
  EXPECT_EQ(o->cOrdNumbH, "H77");
  EXPECT_EQ(o->cCustExt, "EXT9");
  EXPECT_EQ(o->cUser, "ENTRYUSER");
  EXPECT_EQ(o->dEntryDate, platform::Date::fromYmd(2026, 12, 1));
  EXPECT_EQ(o->cStatus, "ENT");
  EXPECT_EQ(o->cStatUser, "anna");
  EXPECT_EQ(o->cStoreNumb, "ST1");
  EXPECT_EQ(o->oSideR->cOrdnumbS, "S77R");
  ASSERT_EQ(o->oSideR->aPriceComp->size(), 1u);

  // The next save keeps what the first one held, even where the failed
  // stages left other values in the order.
  o->cRefNumb = "changed";
  o->oSideR->aPriceComp->clear();
  store.begin(*o);
  store.collect(*o, w, false);
  (*o->oSideR->aCode)[0] = Value::newArray({Value("LENS1"), Value("01"), Value("")});  // the lens page's
  store.restore(*o, w);
  EXPECT_EQ(o->cRefNumb, "R1");
  EXPECT_EQ(o->cOrdNumbH, "H77");
  ASSERT_EQ(o->oSideR->aPriceComp->size(), 20u);
  EXPECT_EQ((*o->oSideR->aPriceComp)[0].array()->at(1).number(), 10);

  // Another order loaded into the same tree: its own identity is taken.
  auto other = loadedOrder();
  other->cOrdNumb = platform::padL("78", 20);
  other->cOrdNumbH = "H78";
  store.begin(*other);
  store.collect(*other, w, false);
  store.restore(*other, w);
  EXPECT_EQ(other->cOrdNumbH, "H78");
  EXPECT_TRUE(store.number(*other, w, true));
  EXPECT_EQ(other->cOrdNumb, platform::padL("78", 20));
}

TEST_F(StoreTest, ANewOrderKeepsOnlyItsNumberAndAFailedCheckPutsNothingBack) {
  OrderStore store;
  auto o = loadedOrder();
  SaveWindow w;
  store.begin(*o);
  store.collect(*o, w, false);
  store.checkFailed(*o, w);
  EXPECT_EQ(o->cOrdNumb, "");
  EXPECT_EQ(o->cOrdNumbX, "");
  EXPECT_EQ(o->cProcFlag, "");
  EXPECT_EQ(o->cRecStat, "");
  EXPECT_TRUE(o->oMemoSpecial->getText().empty());
  EXPECT_TRUE(store.number(*o, w, false));
  EXPECT_EQ(o->cOrdNumb, platform::padL("77", 20));  // the number at entry, for a pass without storing
}

TEST_F(StoreTest, ACopyKeepsReferringToItsSourceAfterAFailedWrite) {
  OrderStore store;
  auto o = loadedOrder();
  SaveWindow w;
  w.cMode = "C";
  w.cType = "COPY";
  store.begin(*o);
  store.collect(*o, w, false);
  store.restore(*o, w);
  EXPECT_EQ(o->cRefNumb, platform::padL("77", 20));
  EXPECT_EQ(o->dRefDate, platform::Date::fromYmd(2026, 12, 1));
  EXPECT_EQ(o->cRefTime, "09:10:11");
  o->cOrdNumb.clear();  // what a failed insert of a new order leaves
  store.begin(*o);
  store.collect(*o, w, false);
  store.restore(*o, w);
  EXPECT_EQ(o->cRefNumb, platform::padL("77", 20));
}

TEST_F(StoreTest, RestoringMergesAddressesKeepsTheSeventhControlFlagAndEmptiesTheSendStamp) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=UWA\r\n[ORDER]\r\nPRNTFLAG=0\r\n");
  OrderStore store;
  auto o = loadedOrder();
  SaveWindow w;
  w.lLoad = true;
  store.begin(*o);
  store.collect(*o, w, false);
  o->oMemoAdress->setString("DELIVERY", "new street");  // what the page entered
  o->cControl = "1111110111";
  store.restore(*o, w);
  EXPECT_EQ(o->oMemoAdress->getString("DELIVERY"), "new street");
  EXPECT_EQ(o->oMemoAdress->getString("INVOICE"), "old invoice");
  EXPECT_EQ(o->cControl, "1111111111");
  EXPECT_EQ(o->cPrntFlag, "0");
  EXPECT_EQ(o->cOrdType, "L");  // edition UWA
  EXPECT_TRUE(o->dSendDate.empty());
  EXPECT_EQ(o->cSendTime, "");
  EXPECT_EQ(o->dEntryDate, platform::Date::fromYmd(2026, 12, 1));
  EXPECT_EQ(o->cStatus, "ENT");

  o->cControl = "0000001000";
  auto fresh = Order_Header::create();
  fresh->clear();
  fresh->cControl = "";
  OrderStore other;
  other.begin(*fresh);
  other.collect(*fresh, {}, false);
  fresh->cControl = "0000001000";
  other.restore(*fresh, {});
  EXPECT_EQ(fresh->cControl, "000000 000");
}

TEST_F(StoreTest, AnEditedDbfOrderKeepsItsIdentity) {
  files.lens("[MEROVANT]\r\nDATAACCESS=DBASE\r\n");
  OrderStore store;
  auto o = loadedOrder();
  SaveWindow w;
  w.lLoad = true;
  store.begin(*o);
  store.collect(*o, w, false);
  store.restore(*o, w);
  EXPECT_EQ(o->cOrdNumbX, "X77");
  EXPECT_EQ(o->cOrdNumbH, "H77");
  EXPECT_EQ(o->cCustExt, "EXT9");
  EXPECT_EQ(o->cOrdType, "N");
  EXPECT_EQ(o->cStatus, "ENT");
  EXPECT_EQ(o->oMemoAdress->getString("INVOICE"), "old invoice");
  EXPECT_TRUE(o->dSendDate.empty());
  EXPECT_TRUE(o->cRefNumb.empty());  // SQL bookkeeping only
}

TEST_F(StoreTest, HeaderAdjustments) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=KVB\r\nSECONDPAIR=YES\r\n");
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  SaveWindow w;
  w.lComplaint = true;
  for (const char* job : {"B123400123457", "123456789012", "12345678901234"}) {
    o->cOrdNumbH = job;
    o->cBranch.clear();
    o->cRecType = "S";
    store.begin(*o);
    store.adjust(*o, w, true);
    EXPECT_EQ(o->cOrdType, "C");
    EXPECT_TRUE(o->lSecondPair);
    EXPECT_EQ(o->cRecStat, "PREP");
    if (std::string(job).size() == 13) {
      EXPECT_EQ(o->cBranch, "B");
      EXPECT_EQ(o->cTrayCode, "1234");
      EXPECT_EQ(o->nDayNoReceived, 12345);  // the 13th character is not used
    } else {
      EXPECT_EQ(o->cBranch, "") << job;
    }
  }
}

TEST_F(StoreTest, TheImportedReferenceStaysAndModeOldNumbersIt) {
  files.lens("[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nREFERENCE=OLD\r\n");
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  o->cReference = "typed";
  SaveWindow imported;
  imported.lLoad = true;
  imported.cEntryType = "I";
  imported.cReference = "IMPORTED";
  store.begin(*o);
  store.adjust(*o, imported, false);
  EXPECT_EQ(o->cEntryType, "I");
  EXPECT_EQ(o->cReference, "IMPORTED");

  o->cEntryType.clear();
  o->cReference = "ab12";
  o->cOrdNumb = platform::padL("56", 10);
  store.adjust(*o, {}, false);
  EXPECT_EQ(o->cReference, "AB12      >0056");
  store.adjust(*o, {}, false);
  EXPECT_EQ(o->cReference, "AB12      >0056");
}

TEST_F(StoreTest, RecordStatusByMode) {
  struct Case {
    std::string mode;
    std::string stored;
    bool viewer;
    MessageAnswer answer;
    std::string expected;
    bool asked;
  };
  const Case cases[] = {
      {"", "", false, MessageAnswer::None, "PREP", false},
      {"REQU", "", false, MessageAnswer::None, "REQU", false},
      {"CONFIRM", "", false, MessageAnswer::Yes, "PREP", true},
      {"CONFIRM", "", false, MessageAnswer::No, "REQU", true},
      {"CONFIRM", "ERR", false, MessageAnswer::No, "ERR", false},
      {"CONFIRM", "", true, MessageAnswer::No, "", false},
  };
  for (const Case& c : cases) {
    files.user("[ORDER]\r\nRECSTATUS=" + c.mode + "\r\n");
    files.lens(std::string("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nORDERENTRYQT=") +
               (c.viewer ? "YES" : "NO") + "\r\n");
    boxes->clear();
    if (c.asked) boxes->queueAnswer(c.answer);
    OrderStore store;
    auto o = Order_Header::create();
    o->clear();
    o->cRecStat = c.stored;
    store.begin(*o);
    store.adjust(*o, {}, true);
    EXPECT_EQ(o->cRecStat, c.expected) << c.mode << " " << c.stored;
    EXPECT_EQ(boxes->boxes().size(), c.asked ? 1u : 0u) << c.mode;
    if (c.asked) {
      EXPECT_EQ(boxes->boxes()[0].text, "Prepare the order?");
    }
  }
  // Without storing nothing is asked or set.
  files.user("[ORDER]\r\nRECSTATUS=CONFIRM\r\n");
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  boxes->clear();
  store.begin(*o);
  store.adjust(*o, {}, false);
  EXPECT_EQ(o->cRecStat, "");
  EXPECT_TRUE(boxes->boxes().empty());
}

TEST_F(StoreTest, TheOrderTakesTheWindowsShapeAndDrillThicknessIsSetOnce) {
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  o->cRecType = "N";
  o->cControl = "1234567";
  o->oSideR->cDrill = "old";
  auto form = shape::records::Form_Header::create();
  form->lForm = true;
  form->nDrMinThk = 2.5;
  form->oSideR->aDrillhole =
      Value::newArray({Value::newArray({1, 2, 3, 4, 5, 6}), Value::newArray({1, 2, 3, 4, 5, 6, 9, 8})})
          .array();
  auto individual = individual::Individual_Header::create();
  individual->oSideR->nBaseCur = 4;
  o->oSideR->nPD = 31;
  o->oSideR->nDH = 20;
  SaveShape shape{form, " SH1 ", true, individual, true, false};
  store.begin(*o);
  store.collectShape(*o, shape);
  store.collectShape(*o, shape);
  EXPECT_EQ(o->oForm, form);
  EXPECT_EQ(o->oSideR->oFormSide, form->oSideR);
  EXPECT_EQ(o->cRecType, "F");
  EXPECT_EQ(o->cShapeId, "SH1");
  EXPECT_EQ(o->cFrameCat, "FC");
  EXPECT_EQ(o->cControl, "12345671  ");
  EXPECT_EQ(o->oSideR->cDrill, "");
  ASSERT_EQ((*form->oSideR->aDrillhole)[0].array()->size(), 7u);
  EXPECT_EQ((*form->oSideR->aDrillhole)[0].array()->at(6).number(), 2.5);
  ASSERT_EQ((*form->oSideR->aDrillhole)[1].array()->size(), 8u);
  EXPECT_EQ((*form->oSideR->aDrillhole)[1].array()->at(6).number(), 2.5);
  EXPECT_EQ(o->oIndividual, individual);
  EXPECT_EQ(individual->oSideR->nPD, 31);
  EXPECT_EQ(individual->oSideR->nHeight, 20);
  EXPECT_EQ(o->oSideR->nBasCurv, 4);  // taken from the individual values

  // Neither product individual: the window's values are emptied.
  shape.individualR = false;
  individual->oSideR->nCVD = 12;
  store.collectShape(*o, shape);
  EXPECT_EQ(o->oIndividual->oSideR->nCVD, 0);
}

TEST_F(StoreTest, TheShapeFileIsWrittenOnlyForAShapeAndAConfiguredFile) {
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  dir.write("shape.vca", "before");
  files.user("[OUTPUT]\r\nFILE=shape.vca\r\n");
  store.begin(*o);
  EXPECT_FALSE(store.writeShapeFile(*o));  // no shape
  EXPECT_EQ(dir.read("shape.vca"), "before");

  o->oForm->lForm = true;
  o->oSideR->lOrder = true;
  ASSERT_TRUE(store.writeShapeFile(*o));
  const std::string record = dir.read("shape.vca");
  EXPECT_EQ(record.rfind("REQ=FIL", 0), 0u) << record;

  files.user("[OUTPUT]\r\nFILE=\r\n");
  dir.write("shape.vca", "before");
  store.begin(*o);
  EXPECT_FALSE(store.writeShapeFile(*o));
  EXPECT_EQ(dir.read("shape.vca"), "before");
}

TEST_F(StoreTest, EditionKvbWritesAnOrderFileInsteadOfTables) {
  std::filesystem::create_directories(dir / "xml");
  files.lens(
      "[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=KVB\r\n[ORDER]\r\nTRANSFER=FILE\r\n"
      "[PATH]\r\nXML=" +
      (dir / "xml").string() + "/\r\n");
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumbH = " 4711 ";
  store.begin(*o);
  EXPECT_EQ(store.write(*o, {}), SaveWrite::StoredFile);
  EXPECT_NE(dir.read("xml/4711.xml").find("<"), std::string::npos);
  EXPECT_TRUE(boxes->texts().empty());

  // The file is the order's only copy: a folder that is not there keeps the window's entries.
  files.lens(
      "[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=KVB\r\n[ORDER]\r\nTRANSFER=FILE\r\n"
      "[PATH]\r\nXML=" +
      (dir / "missing").string() + "/\r\n");
  store.begin(*o);
  EXPECT_EQ(store.write(*o, {}), SaveWrite::Failed);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
}

TEST_F(StoreTest, TheSavedMessageNamesTheIdOrTheJob) {
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL("12", 20);
  o->cOrdNumbH = platform::padL("J9", 20);
  OrderStore store;
  EXPECT_EQ(store.savedMessage(*o), "The order was saved");
  files.lens("[ORDER]\r\nSHOWJOB=YES\r\n");
  EXPECT_EQ(store.savedMessage(*o), "The order was saved\r\n\r\nJob: J9");
  files.lens("[ORDER]\r\nSHOWJOB=YES\r\nSHOWEID=YES\r\n");
  EXPECT_EQ(store.savedMessage(*o), "The order was saved\r\n\r\nID: 12");
}

// The price viewer as a script: it writes its command line and the answer
// the test gives it.
class Viewer : public StoreTest {
 protected:
  Viewer() : launcher(std::make_shared<platform::SystemLauncher>()) {
    files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n");
    files.user("[USER]\r\nNAME= anna \r\n");
    platform::mapProgram("Tavrosse.exe", {"/bin/sh", (dir / "viewer.sh").string()});
  }
  ~Viewer() override { platform::clearProgramMappings(); }
  // answer: the bytes of the answer file, or none for a viewer that writes none.
  void viewer(const std::optional<std::string>& answer, bool crash = false,
              const std::string& user = "anna") {
    std::string script = "printf '%s' \"$1\" > cmdline.txt\n";
    if (answer) script += "printf '%s' '" + *answer + "' > TAVRIN_" + user + ".TXT\n";
    if (crash) script += "kill -9 $$\n";
    dir.write("viewer.sh", script);
  }
  ViewerAnswer run(Order_Header& o, bool load = false) {
    SaveWindow w;
    w.lLoad = load;
    store.begin(o);
    o.cOrdNumb = platform::padL("501", 20);  // the temporary copy's number
    return store.handOff(o, w, false, true, false);
  }
  platform::ScopedLauncher launcher;
  OrderStore store;
};

TEST_F(Viewer, AnswersDecideAndPutTheNumbersBack) {
  struct Case {
    std::optional<std::string> answer;
    ViewerAnswer expected;
    std::string job;
    bool message;
  };
  const Case cases[] = {
      {"SAVE;J123", ViewerAnswer::Save, "J123", false}, {"SAVE", ViewerAnswer::Save, "H1", false},
      {"SAVE;", ViewerAnswer::Save, "H1", false},       {"EXIT", ViewerAnswer::Exit, "H1", false},
      {"garbage", ViewerAnswer::Failed, "H1", true},    {"", ViewerAnswer::Failed, "H1", true},
      {std::nullopt, ViewerAnswer::Failed, "H1", true},
  };
  for (const Case& c : cases) {
    viewer(c.answer);
    boxes->clear();
    dir.write("COMPLAINTENTRY_anna.TXT", "x");
    auto o = Order_Header::create();
    o->clear();
    o->cOrdNumb = "ENTRYNUMB";
    o->cRefNumb = "ENTRYREF";
    o->cOrdNumbH = "H1";
    const ViewerAnswer got = run(*o);
    const std::string label = c.answer.value_or("<none>");
    EXPECT_EQ(got, c.expected) << label;
    EXPECT_EQ(o->cOrdNumbH, c.job) << label;
    EXPECT_EQ(boxes->texts().size(), c.message ? 1u : 0u) << label;
    EXPECT_FALSE(std::filesystem::exists(dir / "TAVRIN_anna.TXT")) << label;
    EXPECT_EQ(std::filesystem::exists(dir / "COMPLAINTENTRY_anna.TXT"), got != ViewerAnswer::Save) << label;
    if (got == ViewerAnswer::Save) {
      EXPECT_EQ(o->cOrdNumb, platform::padL("501", 20));
    } else {
      EXPECT_EQ(o->cOrdNumb, "ENTRYNUMB") << label;
      EXPECT_EQ(o->cRefNumb, "ENTRYREF") << label;
    }
  }
  EXPECT_EQ(dir.read("cmdline.txt"), "TMPPROD " + platform::padL("501", 20) + " NEWAUTO anna '' EDITPRICE");
}

TEST_F(Viewer, AStaleAnswerOrACrashingViewerIsNoAnswer) {
  viewer(std::nullopt, true);
  dir.write("TAVRIN_anna.TXT", "SAVE;OLD");  // left by an earlier run
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumbH = "H1";
  EXPECT_EQ(run(*o), ViewerAnswer::Failed);
  EXPECT_EQ(o->cOrdNumbH, "H1");
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
  platform::clearProgramMappings();  // not installed at all
  boxes->clear();
  EXPECT_EQ(run(*o), ViewerAnswer::Failed);
  EXPECT_EQ(boxes->texts().size(), 1u);
}

TEST_F(Viewer, UserAccessGivesTheNameAndTheRight) {
  files.lens(
      "[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nORDERENTRYQT=YES\r\nCHECKUSERACCESS=YES\r\n"
      "[ORDER]\r\nAUTOSAVE=NO\r\n");
  files.user("[USER]\r\nNAME=other\r\n");
  pub().oUserAccess = std::make_shared<FixedUser>("anna", false);
  viewer("EXIT", false, "ANNA");
  auto o = Order_Header::create();
  o->clear();
  EXPECT_EQ(run(*o, true), ViewerAnswer::Exit);
  EXPECT_EQ(dir.read("cmdline.txt"), "TMPPROD " + platform::padL("501", 20) + " UPD ANNA  ");
}

}  // namespace
}  // namespace orv::order::flow::test
