// The window's save where it needs no tables: settings, kept values, header
// adjustments, the process-flag rules, the reference of mode "OLD", the
// price viewer's command line, the shape file, the saved message.
#include <filesystem>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "data/sql/SqlSettings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/flow/OrderStoreFixture.h"
#include "order/flow/SavePartsStandIn.h"
#include "platform/CodePage.h"
#include "platform/ProgramLauncher.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/WrittenNames.h"

namespace orv::order::flow::test {
namespace {

using platform::MessageAnswer;

// The flag rules are tried from the top and the first match ends the search. Each expected list is
// the full sequence of field and value pairs that processFlagCalls returns, so an extra, missing
// or reordered pair fails the case.
TEST(ProcessFlags, TheFirstRuleThatAppliesGivesTheCalls) {
  using Calls = std::vector<std::pair<std::string, std::string>>;
  // The input braces hold, in order, the edition, the order's type, the kept process flag, how the
  // order was opened, the process flag from the settings, and whether this is a save for control.
  struct Case {
    ProcFlagInput in;
    Calls calls;
  };
  // Rows come in near-identical pairs that differ in one input, so each pins one condition. KWE
  // with kept flag "W" gives "W" on EDIT but "I" on ENTRY, and KVB gives "J" on EDIT but "I" on
  // COPY. Keep both halves of a pair when a rule changes.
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

// The arguments are told apart by position, so the missing kept number of a new order is written
// as '' instead of being left out. The order number is padded again to 20 characters from "  42",
// and the blanks around the user's name are dropped.
TEST(ViewerCall, TheCommandLineIsJoinedByteForByte) {
  ViewerCall base;
  base.mode = "PROD";
  base.cOrdNumb = "  42";
  base.autoSave = true;
  base.user = " anna ";
  base.right = "EDITPRICE";
  const std::string number = platform::padL("42", 20);
  EXPECT_EQ(viewerCommandLine(base), "TMPPROD " + number + " NEWAUTO anna '' EDITPRICE");

  // Loading turns NEW into UPD and puts the kept number where '' stood, at its full width of 20.
  // AUTO belongs to autoSave and goes away with it.
  ViewerCall loaded = base;
  loaded.lLoad = true;
  loaded.keptOrdNumb = platform::padL("7", 20);
  loaded.autoSave = false;
  EXPECT_EQ(viewerCommandLine(loaded),
            "TMPPROD " + number + " UPD anna " + platform::padL("7", 20) + " EDITPRICE");

  // lLoad is still true in this copy, so CMP in place of UPD shows that a complaint outranks a
  // loaded order.
  ViewerCall complaint = loaded;
  complaint.lComplaint = true;
  complaint.mode = "CONTROL";
  complaint.right.clear();  // no price right: the line ends with a blank
  EXPECT_EQ(viewerCommandLine(complaint),
            "TMPCONTROL " + number + " CMP anna " + platform::padL("7", 20) + " ");

  EXPECT_EQ(viewerAnswerFile(" anna "), "TAVRIN_anna.TXT");
}

// The result is the reference in upper case, cut or filled to ten characters, then ">" and the
// number with zeros up to four digits. A longer number such as 12345 is kept whole, and an empty
// one gives 0000. Feeding the first ten characters back must give the same text, because the field
// shows the numbered form at the next save.
TEST(OldReference, CutUpperNumberedAndStableOnSavingAgain) {
  EXPECT_EQ(oldModeReference("ab12", "56"), "AB12      >0056");
  const std::string first = oldModeReference("ab12", "56");
  EXPECT_EQ(oldModeReference(first.substr(0, 10), "56"), first);
  EXPECT_EQ(oldModeReference("ab12", "12345"), "AB12      >12345");
  EXPECT_EQ(oldModeReference("a very long reference", ""), "A VERY LON>0000");
}

// The first file leaves out the [CONFIGURATION] section, so values come from the fallback or the
// built-in default. The second one has both sections and shows which wins.
TEST_F(StoreTest, SettingsTakeTheirDefaults) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\nTYPE=KWE\r\n[STATUS]\r\nINIT=NEW\r\n");
  SaveSettings s = SaveSettings::read();
  EXPECT_EQ(s.edition.configurationOrTypeIfEmpty(), "KWE");
  // configuration() reports only the key of [CONFIGURATION] and stays empty here, while
  // configurationOrTypeIfEmpty() falls back to TYPE of [MEROVANT]. Code that asks for the edition
  // has to pick the right one of the two.
  EXPECT_EQ(s.edition.configuration(), "");
  EXPECT_EQ(s.printFlag, "1");
  EXPECT_EQ(s.entryStatus, "NEW");
  EXPECT_EQ(s.shapeFormat, "1");
  EXPECT_EQ(s.shapeRadii, 800);
  EXPECT_TRUE(s.sql);
  EXPECT_FALSE(s.priceViewer);
  EXPECT_EQ(s.userName, "anna");

  // With TYPE in both sections [CONFIGURATION] wins, so OXU comes out and not KWE. For DATAACCESS
  // the order is the other way round, but [MEROVANT] has no such key here.
  files.lens("[CONFIGURATION]\r\nDATAACCESS=DBASE\r\nTYPE=OXU\r\n[MEROVANT]\r\nTYPE=KWE\r\n");
  s = SaveSettings::read();
  EXPECT_EQ(s.edition.configurationOrTypeIfEmpty(), "OXU");
  EXPECT_TRUE(s.dbase);
  EXPECT_FALSE(s.sql);
}

// [MEROVANT] decides, [CONFIGURATION] only when [MEROVANT] has no value, and
// without either key the orders are in DBF; the words are taken as written,
// so "dbase" is neither store and the save refuses, as it does while the two
// keys name two stores.
TEST_F(StoreTest, StorageComesFromMerovantElseConfiguration) {
  struct Case {
    const char* ini;
    bool sql, dbase;
  };
  // An empty value counts as no value, so the second row falls through to SQL. ODBC is a value,
  // though an unknown one, so the third row does not fall through and ends with neither store.
  for (const Case& c :
       {Case{"[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n", false, false},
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

// Both saves return false, so the result alone does not tell the refusal from the stop at the
// pages. The list of what the window was asked does: it is empty when the save is refused for want
// of a provider, and holds "pages" once one is set.
TEST_F(StoreTest, UserAccessWithoutAProviderRefusesTheSave) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nCHECKUSERACCESS=YES\r\n");
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.pagesPass = false;  // a save that goes on stops at the pages
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_TRUE(window.asked.empty());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));

  // The provider's name replaces the one from USER.INI and is turned to upper case and cut to ten
  // characters: "verylongusername" becomes "VERYLONGUS". Having no EDITPRICE right does not stop
  // the save.
  pub().oUserAccess = std::make_shared<FixedUser>("verylongusername", false);
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_EQ(window.asked, std::vector<std::string>{"pages"});
  EXPECT_EQ(store.settings().userName, "VERYLONGUS");
}

// With ORDERENTRYQT=YES the user's name becomes part of a file name, as in TAVRIN_anna.TXT. A name
// with path characters would point to another folder, so the save is refused before the window is
// asked for its pages.
TEST_F(StoreTest, APriceViewerUserThatMakesNoPlainFileNameIsRefused) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n");
  files.user("[USER]\r\nNAME=../x\r\n");
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.pagesPass = false;
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_TRUE(window.asked.empty());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
  // The same store is used again after the file is rewritten, which shows that a save reads its
  // settings anew and does not stay refused.
  files.user("[USER]\r\nNAME=anna\r\n");
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_EQ(window.asked, std::vector<std::string>{"pages"});
}

// A save of a loaded order first takes what must survive out of the order, clears it, refills it
// from settings and kept values, lets the window enter its fields and then checks. When the check
// fails, the identity goes back into the order.
TEST_F(StoreTest, ALoadedOrderIsRebuiltAndGetsItsIdentityBackAfterAFailedCheck) {
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.window.lLoad = true;
  window.window.cType = "EDIT";
  window.window.cSupp = "ABC";
  window.orderPasses = false;
  // The expectations inside the callback count only if the callback runs, so this flag proves that
  // it did.
  bool collected = false;
  window.entering = [&](Order_Header& into) {
    // Cleared and refilled from settings and kept values.
    collected = true;
    // The customer number comes from NUMBER of [CUSTOMER], filled on the left to ten characters,
    // and not from the loaded order.
    EXPECT_EQ(into.cCustNumb, platform::padL("4711", 10));
    EXPECT_EQ(into.cSupplier, "ABC");
    EXPECT_EQ(into.cUser, "anna");
    EXPECT_EQ(into.cConsumerName, "Doe");
    EXPECT_EQ(into.cFrameNo, "FR1");
    EXPECT_EQ(into.oMemoSpecial->getString("NOTE"), "kept note");
    // The number cOrdNumbH and the status are still empty at this point, although both are back
    // after the save. Code that runs while the window enters its fields cannot rely on them.
    EXPECT_EQ(into.cOrdNumbH, "");
    EXPECT_EQ(into.cStatus, "");
  };
  EXPECT_FALSE(saveOrder(store, *o, window, calculation()));
  EXPECT_TRUE(collected);
  EXPECT_EQ(o->cOrdNumb, platform::padL("77", 20));
  EXPECT_EQ(o->cOrdNumbX, "X77");
  EXPECT_EQ(o->cOrdNumbH, "H77");
  EXPECT_EQ(o->cCustExt, "EXT9");
  EXPECT_EQ(o->cUser, "ENTRYUSER");
  EXPECT_EQ(o->dEntryDate, platform::Date::fromYmd(2026, 12, 1));
  EXPECT_EQ(o->cStatus, "ENT");
  // The status itself returns as "ENT", but its user is the one who is saving now and not the
  // loaded OLDUSER.
  EXPECT_EQ(o->cStatUser, "anna");
  EXPECT_EQ(o->cStoreNumb, "ST1");
  EXPECT_EQ(o->oSideR->cOrdnumbS, "S77R");
  ASSERT_EQ(o->oSideR->aPriceComp->size(), 1u);

  // The next save keeps what the first one held, even where the failed
  // save left other values in the order.
  o->cRefNumb = "changed";
  // The order is spoilt on purpose between the saves. If the store took its kept values again from
  // the order, "changed" and the empty price list would come out, so what it holds from the first
  // save has to win.
  o->oSideR->aPriceComp->clear();
  window.orderPasses = true;
  window.entering = [](Order_Header& into) {
    (*into.oSideR->aCode)[0] = Value::newArray({Value("LENS1"), Value("01"), Value("")});  // the lens page's
  };
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->cRefNumb, "R1");
  EXPECT_EQ(o->cOrdNumbH, "H77");
  // A completed pass leaves the price list at 20 rows, where the failed one left the single loaded
  // row. The kept price 10 of LENS1 is still in the first row.
  ASSERT_EQ(o->oSideR->aPriceComp->size(), 20u);
  EXPECT_EQ((*o->oSideR->aPriceComp)[0].array()->at(1).number(), 10);

  // Another order loaded into the same tree: its own identity is taken.
  auto other = loadedOrder();
  // The store still holds the values of order 77 here. Order 78 has to come out with its own H78,
  // otherwise it would be saved under the identity of the order before it.
  other->cOrdNumb = platform::padL("78", 20);
  other->cOrdNumbH = "H78";
  window.entering = nullptr;
  ASSERT_TRUE(saveOrder(store, *other, window, calculation()));
  EXPECT_EQ(other->cOrdNumbH, "H78");
  EXPECT_EQ(other->cOrdNumb, platform::padL("78", 20));
}

// Without lLoad the window's order counts as new, even though the tree still holds old values. A
// failed check then leaves the number empty as well, whereas a loaded order gets it back.
TEST_F(StoreTest, ANewOrderKeepsOnlyItsNumberAndAFailedCheckPutsNothingBack) {
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.orderPasses = false;
  EXPECT_FALSE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->cOrdNumb, "");
  EXPECT_EQ(o->cOrdNumbX, "");
  EXPECT_EQ(o->cProcFlag, "");
  EXPECT_EQ(o->cRecStat, "");
  EXPECT_TRUE(o->oMemoSpecial->getText().empty());
  // A pass without storing keeps the number at entry.
  auto passed = loadedOrder();
  window.orderPasses = true;
  ASSERT_TRUE(saveOrder(store, *passed, window, calculation()));
  EXPECT_EQ(passed->cOrdNumb, platform::padL("77", 20));
}

// A copy refers to the order it was made from, by that order's number, entry date and entry time.
// These replace the reference R1 of 2026-01-02 that the source itself carried.
TEST_F(StoreTest, ACopyKeepsReferringToItsSourceAfterAFailedWrite) {
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.window.cMode = "C";
  window.window.cType = "COPY";
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->cRefNumb, platform::padL("77", 20));
  EXPECT_EQ(o->dRefDate, platform::Date::fromYmd(2026, 12, 1));
  EXPECT_EQ(o->cRefTime, "09:10:11");
  // The second save finds no number in the order. The reference must therefore come from what the
  // store kept at the first save, or the copy would refer to nothing.
  o->cOrdNumb.clear();  // what a failed insert of a new order leaves
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->cRefNumb, platform::padL("77", 20));
}

// Addresses are merged by key: DELIVERY was entered on the page and wins, INVOICE was not and
// stays as loaded. The send stamp is emptied, while the entry date and the status are kept.
TEST_F(StoreTest, RestoringMergesAddressesKeepsTheSeventhControlFlagAndEmptiesTheSendStamp) {
  files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=UWA\r\n[ORDER]\r\nPRNTFLAG=0\r\n");
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.window.lLoad = true;
  window.entering = [](Order_Header& into) {
    into.oMemoAdress->setString("DELIVERY", "new street");  // what the page entered
    // The seventh flag here is 0, but the loaded control string "000000100 " has 1 at that place.
    // The loaded flag is put over the entered one, so the result is ten ones.
    into.cControl = "1111110111";
  };
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->oMemoAdress->getString("DELIVERY"), "new street");
  EXPECT_EQ(o->oMemoAdress->getString("INVOICE"), "old invoice");
  EXPECT_EQ(o->cControl, "1111111111");
  EXPECT_EQ(o->cPrntFlag, "0");
  EXPECT_EQ(o->cOrdType, "L");  // edition UWA
  EXPECT_TRUE(o->dSendDate.empty());
  EXPECT_EQ(o->cSendTime, "");
  EXPECT_EQ(o->dEntryDate, platform::Date::fromYmd(2026, 12, 1));
  EXPECT_EQ(o->cStatus, "ENT");

  auto fresh = Order_Header::create();
  fresh->clear();
  fresh->cControl = "";
  OrderStore other;
  PartsStandIn page;
  // The rule holds for a new order too: its control string was empty, so the seventh place becomes
  // a blank and the page's own 1 is dropped, giving "000000 000".
  page.entering = [](Order_Header& into) { into.cControl = "0000001000"; };
  ASSERT_TRUE(saveOrder(other, *fresh, page, calculation()));
  EXPECT_EQ(fresh->cControl, "000000 000");
}

// The DBF road keeps the identity as the SQL road does, but the reference to another order is not
// carried over, so R1 is gone after the save.
TEST_F(StoreTest, AnEditedDbfOrderKeepsItsIdentity) {
  files.lens("[MEROVANT]\r\nDATAACCESS=DBASE\r\n");
  OrderStore store;
  auto o = loadedOrder();
  PartsStandIn window;
  window.window.lLoad = true;
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->cOrdNumbX, "X77");
  EXPECT_EQ(o->cOrdNumbH, "H77");
  EXPECT_EQ(o->cCustExt, "EXT9");
  EXPECT_EQ(o->cOrdType, "N");
  EXPECT_EQ(o->cStatus, "ENT");
  EXPECT_EQ(o->oMemoAdress->getString("INVOICE"), "old invoice");
  EXPECT_TRUE(o->dSendDate.empty());
  EXPECT_TRUE(o->cRefNumb.empty());  // SQL bookkeeping only
}

// These changes belong to a save that stores, so the loop needs the order file set up and a job
// number to name it. The complaint gives order type "C", and SECONDPAIR=YES together with record
// type "S" marks the second pair.
TEST_F(StoreTest, HeaderAdjustments) {
  OrderStore store;
  PartsStandIn window;
  window.window.lComplaint = true;
  // Only a job number of exactly 13 characters is taken apart. B123400123457 gives branch B from
  // the first, tray 1234 from the next four and day number 12345 from the seven digits 0012345.
  // The lengths 12 and 14 stand on either side and must leave the branch empty.
  for (const char* job : {"B123400123457", "123456789012", "12345678901234"}) {
    orderFiles("SECONDPAIR=YES\r\n");
    auto o = Order_Header::create();
    o->clear();
    window.entering = [&](Order_Header& into) {
      into.cOrdNumbH = job;
      into.cRecType = "S";
    };
    ASSERT_TRUE(saveOrder(store, *o, window, {})) << job;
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

// The workstation's name reaches the stored order, its print place, its
// contact and the SQL rows as the program's OEM text, in whatever page
// USER.INI holds it.
TEST_F(StoreTest, TheWorkstationsNameGoesIntoTheOrderInOem) {
  OrderStore store;
  PartsStandIn window;
  for (const orv::test::WrittenName& c : orv::test::kWrittenNames) {
    SCOPED_TRACE(c.what);
    // The second argument opens a [PRINTER] section of its own. This works because orderFiles puts
    // that text after the keys of [ORDER] and before [PATH], so no [ORDER] key may follow it.
    orderFiles(std::string("CONTROLERP=YES\r\nHANDLEUTF8=") + c.utf8 + "\r\n",
               "[PRINTER]\r\nPRINT_AT_USER=YES\r\n");
    // USER.INI has to be written and opened first, because MEROVANT.INI is then opened on top of
    // the object that this call creates.
    files.user(std::string("[USER]\r\nNAME=") + c.written + "\r\n");
    // MEROVANT.INI over USER.INI, as the start opens them.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    auto o = Order_Header::create();
    o->clear();
    window.entering = [](Order_Header& into) { into.cOrdNumbH = "123456789012"; };
    ASSERT_TRUE(saveOrder(store, *o, window, {}));
    EXPECT_EQ(o->cUser, c.oem);
    EXPECT_EQ(o->cPrntLocat, c.oem);
    EXPECT_EQ(o->oMemoSpecial->getString("CONTACT"), c.oem);
    EXPECT_EQ(SaveSettings::read().userName, c.oem);
    // The SQL settings read the name by a path of their own, so they are compared separately; both
    // names must agree with the one stored in the order.
    EXPECT_EQ(data::sqlSettings().userName(), c.oem);
    EXPECT_EQ(data::sqlSettings().lensUserName(), c.oem);
  }
}

// An imported reference is neither replaced by the typed one nor numbered, although REFERENCE=OLD
// is set. Only the typed reference of the second order gets its number.
TEST_F(StoreTest, TheImportedReferenceStaysAndModeOldNumbersIt) {
  files.lens("[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nREFERENCE=OLD\r\n");
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  PartsStandIn imported;
  imported.window.lLoad = true;
  imported.window.cEntryType = "I";
  imported.window.cReference = "IMPORTED";
  imported.entering = [](Order_Header& into) { into.cReference = "typed"; };
  ASSERT_TRUE(saveOrder(store, *o, imported, calculation()));
  EXPECT_EQ(o->cEntryType, "I");
  EXPECT_EQ(o->cReference, "IMPORTED");

  auto typed = Order_Header::create();
  typed->clear();
  typed->cOrdNumb = platform::padL("56", 10);
  std::string reference = "ab12";
  PartsStandIn window;
  window.entering = [&](Order_Header& into) { into.cReference = reference; };
  // A separate store keeps the values held for the imported order out of this one.
  OrderStore fresh;
  ASSERT_TRUE(saveOrder(fresh, *typed, window, calculation()));
  EXPECT_EQ(typed->cReference, "AB12      >0056");
  // Saving again starts from the numbered text. Its first ten characters are the old reference, so
  // the number is replaced and not appended a second time.
  reference = typed->cReference;  // the field shows it so at the next save
  ASSERT_TRUE(saveOrder(fresh, *typed, window, calculation()));
  EXPECT_EQ(typed->cReference, "AB12      >0056");
}

// Without RECSTATUS the status is PREP, and REQU sets it directly. CONFIRM asks, and the answer
// decides between PREP and REQU. A status already in the order, such as ERR, is kept without a
// question, and with the price viewer on nothing is asked and the status stays empty.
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
    orderFiles(std::string("ORDERENTRYQT=") + (c.viewer ? "YES" : "NO") + "\r\n");
    boxes->clear();
    // An answer is queued only where a question is expected. The number of boxes is checked as
    // well, so a question in the wrong case fails even if the status happens to be right.
    if (c.asked) boxes->queueAnswer(c.answer);
    OrderStore store;
    auto o = Order_Header::create();
    o->clear();
    PartsStandIn window;
    window.entering = [&](Order_Header& into) {
      into.cOrdNumbH = "4711";
      into.cRecStat = c.stored;
    };
    ASSERT_TRUE(saveOrder(store, *o, window, {})) << c.mode;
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
  PartsStandIn window;
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->cRecStat, "");
  EXPECT_TRUE(boxes->boxes().empty());
}

// The save links the window's shape into the order and passes values both ways between the order
// and the individual values. Saving twice shows that a repeated save adds nothing more.
TEST_F(StoreTest, TheOrderTakesTheWindowsShapeAndDrillThicknessIsSetOnce) {
  // DBF: the control string's seventh flag is SQL bookkeeping.
  files.lens("[MEROVANT]\r\nDATAACCESS=DBASE\r\n");
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  auto form = shape::records::Form_Header::create();
  form->lForm = true;
  form->nDrMinThk = 2.5;
  // The two rows cover both ways of setting the thickness 2.5. The row of six values gets a
  // seventh, and the row of eight has its seventh, 9, overwritten and keeps its length. After the
  // second save the first row must still have seven values.
  form->oSideR->aDrillhole =
      Value::newArray({Value::newArray({1, 2, 3, 4, 5, 6}), Value::newArray({1, 2, 3, 4, 5, 6, 9, 8})})
          .array();
  auto individual = individual::Individual_Header::create();
  individual->oSideR->nBaseCur = 4;
  PartsStandIn window;
  // The last two flags say whether the right and the left product are individual. Only the right
  // one is here, so its values are the ones filled below.
  window.shapeGiven = SaveShape{form, " SH1 ", true, individual, true, false};
  // These are the values the save has to change: record type N becomes F, the old drill text is
  // emptied, and the control string "1234567" gets a 1 in the eighth place and blanks up to ten.
  window.entering = [](Order_Header& into) {
    into.cRecType = "N";
    into.cControl = "1234567";
    into.oSideR->cDrill = "old";
    into.oSideR->nPD = 31;
    into.oSideR->nDH = 20;
  };
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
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
  // Distance and height go from the order to the individual values, while the base curve 4 goes
  // the other way, into the order.
  EXPECT_EQ(individual->oSideR->nPD, 31);
  EXPECT_EQ(individual->oSideR->nHeight, 20);
  EXPECT_EQ(o->oSideR->nBasCurv, 4);  // taken from the individual values

  // Neither product individual: the window's values are emptied.
  window.shapeGiven.individualR = false;
  individual->oSideR->nCVD = 12;
  ASSERT_TRUE(saveOrder(store, *o, window, calculation()));
  EXPECT_EQ(o->oIndividual->oSideR->nCVD, 0);
}

// Each condition is tested with the other one met: first a configured file without a shape, then
// both, then a shape without a file name. The text "before" shows whether the file was touched.
TEST_F(StoreTest, TheShapeFileIsWrittenOnlyForAShapeAndAConfiguredFile) {
  orderFiles();
  OrderStore store;
  PartsStandIn window;
  window.entering = [](Order_Header& into) {
    into.cOrdNumbH = "4711";
    into.oSideR->lOrder = true;
  };
  dir.write("shape.vca", "before");
  files.user("[OUTPUT]\r\nFILE=shape.vca\r\n");
  auto o = Order_Header::create();
  o->clear();
  ASSERT_TRUE(saveOrder(store, *o, window, {}));  // no shape
  EXPECT_EQ(dir.read("shape.vca"), "before");

  auto form = shape::records::Form_Header::create();
  form->lForm = true;
  window.shapeGiven.form = form;
  ASSERT_TRUE(saveOrder(store, *o, window, {}));
  const std::string record = dir.read("shape.vca");
  // A find from the end that is limited to position 0 matches only at the start, so this checks
  // how the record begins.
  EXPECT_EQ(record.rfind("REQ=FIL", 0), 0u) << record;

  files.user("[OUTPUT]\r\nFILE=\r\n");
  dir.write("shape.vca", "before");
  ASSERT_TRUE(saveOrder(store, *o, window, {}));
  EXPECT_EQ(dir.read("shape.vca"), "before");
}

// A frame value too wide for the shape record writes no shape file, never
// the value at its own width: the order is saved (edition KVB's order file
// takes it) and the user is told which value kept the file back. A value
// that is no number refuses the order file itself.
TEST_F(StoreTest, AValueTheShapeFileCannotHoldWritesNoneAndIsNamed) {
  orderFiles();
  // The edition's settings name no language: the German file is read.
  dir.write("LANG_de.INI", std::string(kSaveTexts) + "0098502=No shape file: #REASON#\r\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  OrderStore store;
  PartsStandIn window;
  window.entering = [](Order_Header& into) {
    into.cOrdNumbH = "4711";
    into.oSideR->lOrder = true;
  };
  files.user("[OUTPUT]\r\nFILE=shape.vca\r\n");
  const struct {
    double bridge;
    const char* named;
  } cases[] = {{1000, "the label DBL 1000 does not fit its 5 characters"},
               {123456789, "the label DBL 123456789 does not fit its 5 characters"}};
  // Each case starts with the old content in place and a new form, so an unchanged file proves
  // that the save wrote not even part of a record.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bridge);
    dir.write("shape.vca", "before");
    auto form = shape::records::Form_Header::create();
    form->lForm = true;
    form->nDbl = c.bridge;
    window.shapeGiven.form = form;
    boxes->clear();
    auto o = Order_Header::create();
    o->clear();
    ASSERT_TRUE(saveOrder(store, *o, window, {}));
    EXPECT_EQ(dir.read("shape.vca"), "before");
    // The reason is looked for in all boxes shown, because the test does not fix their number or
    // order. The text has to start with the language file's words and contain the reason put in
    // for #REASON#.
    bool named = false;
    for (const std::string& t : boxes->texts())
      named = named || (t.rfind("No shape file: ", 0) == 0 && t.find(c.named) != std::string::npos);
    EXPECT_TRUE(named) << ::testing::PrintToString(boxes->texts());
  }
}

// The file is named by the job number without its blanks, so " 4711 " gives 4711.xml. Success is
// reported through the window and shows no box, while a failure shows one.
TEST_F(StoreTest, EditionKvbWritesAnOrderFileInsteadOfTables) {
  orderFiles();
  OrderStore store;
  auto o = Order_Header::create();
  o->clear();
  PartsStandIn window;
  window.entering = [](Order_Header& into) { into.cOrdNumbH = " 4711 "; };
  ASSERT_TRUE(saveOrder(store, *o, window, {}));
  EXPECT_NE(dir.read("xml/4711.xml").find("<"), std::string::npos);
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_EQ(window.message, "The order was saved");

  // The file is the order's only copy: a folder that is not there keeps the window's entries.
  files.lens(
      "[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=KVB\r\n[ORDER]\r\nTRANSFER=FILE\r\n"
      "[PATH]\r\nXML=" +
      (dir / "missing").string() + "/\r\n");
  // The list still holds the entries of the successful save. After clearing, it shows that the
  // failed save went through all pages and the check and stopped only when writing.
  window.asked.clear();
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_EQ(window.asked, (std::vector<std::string>{"pages", "lens", "frames", "check"}));
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"The order could not be saved"}));
}

// The shipped settings send by file (TRANSFER=FILE of [ORDER]), so edition
// KVB on them keeps each order as a file named by its order number. A new
// order without one, or with one no file can take, is refused in words that
// say so and what to do, and nothing is written.
TEST_F(StoreTest, EditionKvbOnTheShippedSettingsSaysWhyANewOrderWithoutAFileNameIsNotSaved) {
  // The fixture's own settings and its short language table are removed first, so that the test
  // reads the shipped texts and not the few lines written for the other tests.
  for (const char* own : {"MEROVANT.INI", "LANG_en.INI"}) std::filesystem::remove(dir / own);
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  std::string lens = dir.read("MEROVANT.INI");
  // The line end is taken from the file itself, since the section search and the inserted key both
  // have to match it.
  const std::string eol = lens.find("\r\n") == std::string::npos ? "\n" : "\r\n";
  const size_t section = lens.find("[CONFIGURATION]" + eol);
  ASSERT_NE(section, std::string::npos);
  // 15 is the length of "[CONFIGURATION]". Adding the line end puts the new key on the first line
  // inside that section.
  lens.insert(section + 15 + eol.size(), "TYPE=KVB" + eol);
  files.lens(lens);
  struct Case {
    const char* language;
    const char* number;  // the order number the window hands over
    std::string words;
  };
  // An empty number and one of blanks only both count as no number. The number " .. " is there but
  // gives no file name, so it has a message of its own that quotes it without its blanks.
  const Case cases[] = {
      {"en", "",
       "The order could not be saved.\r\nWith TYPE=KVB of section [CONFIGURATION] and TRANSFER=FILE of "
       "section "
       "[ORDER] in MEROVANT.INI each order is stored as an order file named by its order number, and this "
       "order "
       "has none. Enter its order number (the order window shows the field with ORDNUMB=FREEENTRY of section "
       "[CONFIGURATION]), or set TRANSFER of section [ORDER] to another value than FILE to store the orders "
       "in "
       "the order tables."},
      {"de", "    ",
       "Der Auftrag konnte nicht gespeichert werden.\r\nMit TYPE=KVB im Abschnitt [CONFIGURATION] und "
       "TRANSFER=FILE im Abschnitt [ORDER] von MEROVANT.INI wird jeder Auftrag als Auftragsdatei "
       "gespeichert, die "
       "nach seiner Auftragsnummer benannt ist, und dieser Auftrag hat keine. Geben Sie seine Auftragsnummer "
       "ein "
       "(das Auftragsfenster zeigt das Feld mit ORDNUMB=FREEENTRY im Abschnitt [CONFIGURATION]) oder setzen "
       "Sie "
       "TRANSFER im Abschnitt [ORDER] auf einen anderen Wert als FILE, damit die Aufträge in den "
       "Auftragstabellen gespeichert werden."},
      {"en", " .. ",
       "The order could not be saved.\r\nWith TYPE=KVB of section [CONFIGURATION] and TRANSFER=FILE of "
       "section "
       "[ORDER] in MEROVANT.INI each order is stored as an order file named by its order number, and the "
       "order "
       "number .. gives no file name. Enter an order number of letters and digits, or set TRANSFER of "
       "section "
       "[ORDER] to another value than FILE to store the orders in the order tables."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The language object is made anew for each case and then switched, so the language of the
    // case before does not carry over.
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang(c.language);
    boxes->clear();
    OrderStore store;
    auto o = Order_Header::create();
    o->clear();
    PartsStandIn window;
    window.entering = [&](Order_Header& into) { into.cOrdNumbH = c.number; };
    EXPECT_FALSE(saveOrder(store, *o, window, {}));
    EXPECT_EQ(window.asked, (std::vector<std::string>{"pages", "lens", "frames", "check"}));
    ASSERT_EQ(boxes->texts().size(), 1u);
    // The box receives OEM text, but the expected words are UTF-8 in this source, as the umlaut in
    // the German case shows, so the text is converted before comparing.
    EXPECT_EQ(platform::oemToUtf8(boxes->texts()[0]), c.words);
    // The whole working folder is searched, not just the configured one, so an order file written
    // under an odd name or in another place is found too.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      EXPECT_NE(e.path().extension(), ".xml") << e.path();
  }
}

// SHOWJOB adds the job number and SHOWEID the order number. With both set only the ID is named.
// Each number is held at 20 characters and shown without the fill.
TEST_F(StoreTest, TheSavedMessageNamesTheIdOrTheJob) {
  struct Case {
    const char* keys;
    const char* message;
  };
  for (const Case& c :
       {Case{"", "The order was saved"}, Case{"SHOWJOB=YES\r\n", "The order was saved\r\n\r\nJob: J9"},
        Case{"SHOWJOB=YES\r\nSHOWEID=YES\r\n", "The order was saved\r\n\r\nID: 12"}}) {
    // The keys are passed as the second argument because they belong to [ORDER]; the first
    // argument would put them into [CONFIGURATION].
    orderFiles("", c.keys);
    OrderStore store;
    auto o = Order_Header::create();
    o->clear();
    PartsStandIn window;
    window.entering = [](Order_Header& into) {
      into.cOrdNumb = platform::padL("12", 20);
      into.cOrdNumbH = platform::padL("J9", 20);
    };
    ASSERT_TRUE(saveOrder(store, *o, window, {})) << c.keys;
    EXPECT_EQ(window.message, c.message) << c.keys;
  }
}

}  // namespace
}  // namespace orv::order::flow::test
