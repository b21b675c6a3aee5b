// The window's save on the DBF order tables: numbering from the USER.INI
// range past numbers the table holds, no free number, an edited order, its
// status event, a write the tables refuse, no click-fee question.
#include <gtest/gtest.h>

#include "catalogue/LensProduct.h"
#include "config/StatusSetting.h"
#include "config/VQ_Language.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "order/flow/ShippedLanguages.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/FileWriter.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::order::flow {
namespace {

using orv::order::Order_Header;

class StoreDbf : public orv::test::DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    test::writeShippedLanguages(dir_.path());
    lens("1000;1005");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    dir_.write("USER.INI", "[USER]\r\nNAME=anna\r\n[ORDER]\r\nNUMBER=1000\r\n");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  void lens(const std::string& range) {
    settings("[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[ORDER]\r\nRANGE=" + range +
             "\r\n[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n");
  }
  // The window's save of what the page holds; false when it was stopped.
  bool save(OrderStore& store, Order_Header& o, const SaveWindow& w, const Order_Header& page) {
    auto entered = Order_Header::create();
    entered->clear();
    entered->cReference = page.cReference;
    entered->oSideR->setVar(*page.oSideR);
    entered->oSideL->setVar(*page.oSideL);
    test::PartsStandIn window(entered);
    window.window = w;
    const bool saved = saveOrder(store, o, window, {});
    asked = window.asked;
    return saved;
  }
  std::vector<std::string> asked;  // the window's parts the last save asked for
  orv::test::MessageRecorder messages;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 10, 30, 5};
};

TEST_F(StoreDbf, ANewOrderTakesTheNextFreeNumberOfTheRange) {
  ASSERT_TRUE(orv::test::storedOrder("B", "1001")->write_DBF_Order());
  OrderStore store;
  auto o = fresh();
  ASSERT_TRUE(save(store, *o, {}, *orv::test::storedOrder("B", "0"))) << o->cError;
  EXPECT_EQ(o->cOrdNumb, platform::padL("1002", 10));
  EXPECT_EQ(count("ORDHEAD"), 2);
  EXPECT_EQ(pubValues->oUserIni->GetString("ORDER", "NUMBER"), "1002");
  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order(o->cOrdNumb));
  EXPECT_EQ(back->cRecStat, "PREP");
  EXPECT_EQ(back->dEntryDate, platform::Date::fromYmd(2026, 12, 19));
  EXPECT_EQ(platform::allTrim(back->cUser), "anna");
  EXPECT_TRUE(messages->texts().empty());
}

TEST_F(StoreDbf, WithoutAFreeNumberNothingIsStored) {
  ASSERT_TRUE(orv::test::storedOrder("B", "1001")->write_DBF_Order());
  lens("1001;1001");
  OrderStore store;
  auto o = fresh();
  EXPECT_FALSE(save(store, *o, {}, *orv::test::storedOrder("B", "0")));
  EXPECT_EQ(messages->texts(),
            (std::vector<std::string>{"The order could not be saved.\r\nNo order number is free: the number "
                                      "range of the settings is used up."}));
  EXPECT_EQ(count("ORDHEAD"), 1);
}

// Answers the save's question, looking meanwhile whether a number is drawn
// or the number lock held.
class LookingSink final : public platform::MessageSink {
 public:
  explicit LookingSink(std::filesystem::path head) : head_(std::move(head)) {}
  void showMessage(std::string_view, std::string_view, platform::MessageIcon) override {}
  platform::MessageAnswer confirm(std::string_view, std::string_view, platform::MessageButtons,
                                  platform::MessageIcon, int) override {
    ++asked;
    counter = pub().oUserIni->GetString("ORDER", "NUMBER");
    lockFree = platform::FileLock::tryLock(head_, platform::LockMode::Exclusive, {0x7FFFFFFE, 1}).locked();
    return platform::MessageAnswer::Yes;
  }
  int asked = 0;
  std::string counter;
  bool lockFree = false;

 private:
  std::filesystem::path head_;
};

TEST_F(StoreDbf, TheQuestionComesBeforeTheNumberIsDrawnAndTheReferenceNamesIt) {
  settings(
      "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nREFERENCE=OLD\r\n"
      "[ORDER]\r\nRANGE=1000;1005\r\n[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n"
      "ARCHORD=ARCH\\\r\n");
  dir_.write("USER.INI", "[USER]\r\nNAME=anna\r\n[ORDER]\r\nNUMBER=1000\r\nRECSTATUS=CONFIRM\r\n");
  auto sink = std::make_shared<LookingSink>(file("ORDER_HEADER.DBF"));
  platform::ScopedMessageSink scope(sink);
  OrderStore store;
  auto o = fresh();
  auto page = orv::test::storedOrder("B", "0");
  page->cReference = "smith";
  ASSERT_TRUE(save(store, *o, {}, *page)) << o->cError;
  EXPECT_EQ(sink->asked, 1);
  EXPECT_EQ(sink->counter, "1000");
  EXPECT_TRUE(sink->lockFree);
  EXPECT_EQ(o->cOrdNumb, platform::padL("1001", 10));
  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order(o->cOrdNumb));
  EXPECT_EQ(platform::allTrim(back->cReference), "SMITH     >1001");
  EXPECT_EQ(platform::allTrim(back->cRecStat), "PREP");
}

TEST_F(StoreDbf, AnEditedOrderKeepsItsNumbersAndStateAndGetsItsEvent) {
  auto stored = orv::test::storedOrder("B", "1001");
  stored->cOrdNumbX = "X1001";
  stored->cCustExt = "EXT";
  ASSERT_TRUE(stored->write_DBF_Order());
  auto o = fresh();
  ASSERT_TRUE(o->read_DBF_Order(platform::padL("1001", 10)));
  SaveWindow w;
  w.lLoad = true;
  w.cType = "EDIT";
  OrderStore store;
  auto page = orv::test::storedOrder("B", "0");
  page->cReference = "changed";
  ASSERT_TRUE(save(store, *o, w, *page)) << o->cError;
  EXPECT_EQ(count("ORDHEAD"), 1);
  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order(platform::padL("1001", 10)));
  EXPECT_EQ(platform::allTrim(back->cReference), "changed");
  EXPECT_EQ(platform::allTrim(back->cOrdNumbX), "X1001");
  EXPECT_EQ(platform::allTrim(back->cCustExt), "EXT");
  EXPECT_EQ(platform::allTrim(back->cRecStat), "PREP");
  // The edit's event, by the order's state where no edit status is set.
  EXPECT_EQ(platform::allTrim(back->cStatus), "PREP");
  EXPECT_EQ(platform::allTrim(back->cOrdType), "N");
  EXPECT_EQ(back->dEntryDate, platform::Date::fromYmd(2026, 12, 19));
}

// The state keys as shops write them: the state a new order is stored in
// (RECSTATUS of USER.INI) and its event's status (ENTRY of MEROVANT.INI),
// in any case, with blanks, quotes and comments after ";" or "#". The draft
// box and the settings window read RECSTATUS by the same reading, so what
// they show is what is stored; a state of the shop's own is stored as it is.
// One longer than the table's field stores nothing and names the key, its
// file and the width.
TEST_F(StoreDbf, StateKeysAsShopsWriteThemStoreTheStateTheyNameOrNothing) {
  struct Case {
    const char* recStatus;  // the line's value in USER.INI; nullptr: no line
    const char* entry;      // ENTRY of [STATUS] in MEROVANT.INI; nullptr: no line
    const char* stored;     // the stored order's state and event; nullptr: refused
  };
  const Case cases[] = {
      {"requ", nullptr, "REQU REQU"},
      {" REQU ; drafts for the lab", nullptr, "REQU REQU"},
      {"\"REQU\"", nullptr, "REQU REQU"},
      {"'prep'", " new ; first save", "PREP NEW"},
      {"", "\"new\"", "PREP NEW"},
      {nullptr, nullptr, "PREP PREP"},
      {"CHCK", nullptr, "CHCK CHCK"},
      {"SENT ; as sent", nullptr, "SENT SENT"},
      {"chck # checked first", nullptr, "CHCK CHCK"},
      {"NOSUCH", nullptr, nullptr},
      {"\"toolong\" ; ours", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recStatus ? c.recStatus : "no RECSTATUS");
    settings(
        "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[ORDER]\r\nRANGE=1000;1099\r\n"
        "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n" +
        (c.entry ? "[STATUS]\r\nENTRY=" + std::string(c.entry) + "\r\n" : std::string()));
    dir_.write("USER.INI",
               "[USER]\r\nNAME=anna\r\n[ORDER]\r\nNUMBER=1000\r\n" +
                   (c.recStatus ? "RECSTATUS=" + std::string(c.recStatus) + "\r\n" : std::string()));
    messages->clear();
    const long before = count("ORDHEAD");
    OrderStore store;
    auto o = fresh();
    const bool saved = save(store, *o, {}, *orv::test::storedOrder("B", "0"));
    if (!c.stored) {
      EXPECT_FALSE(saved);
      EXPECT_EQ(count("ORDHEAD"), before);
      ASSERT_EQ(messages->texts().size(), 1u);
      EXPECT_EQ(messages->texts()[0],
                "Key RECSTATUS of section [ORDER] in USER.INI holds \"" + config::settingCode(c.recStatus) +
                    "\", longer than the 4 characters the order tables keep a state in: no order is "
                    "stored in it. Write a state of at most 4 characters there.");
      continue;
    }
    ASSERT_TRUE(saved) << o->cError;
    auto back = fresh();
    ASSERT_TRUE(back->read_DBF_Order(o->cOrdNumb));
    EXPECT_EQ(platform::allTrim(back->cRecStat) + " " + platform::allTrim(back->cStatus), c.stored);
    // The draft box's reading: ticked exactly for a draft.
    EXPECT_EQ(config::statusSetting(config::kNewOrderStatus).code, platform::allTrim(back->cRecStat));
  }
}

// The save's status event: the order's one record in the status table and
// the header's status, by the setting of the window's type or, where the
// settings name none, the order's own state; a later save overwrites it.
TEST_F(StoreDbf, ASavedOrderGetsItsStatusEventInTheStatusTable) {
  auto statusOf = [&](const std::string& number) {
    std::vector<std::string> rows;
    for (const data::RecordRow& r :
         table("ORDSTATUS").fetchArray({}, data::DbfOrder(1), {"ORDNUMB", "STATUS", "STATDATE", "STATTIME"}))
      if (r[0].text() == number)
        rows.push_back(platform::allTrim(r[1].text()) + " " + r[2].date().digits() + " " + r[3].text());
    auto back = fresh();
    EXPECT_TRUE(back->read_DBF_Order(number));
    rows.push_back("header " + platform::allTrim(back->cStatus));
    return rows;
  };
  OrderStore store;
  auto o = fresh();
  ASSERT_TRUE(save(store, *o, {}, *orv::test::storedOrder("B", "0"))) << o->cError;
  EXPECT_EQ(statusOf(o->cOrdNumb), (std::vector<std::string>{"PREP 20261219 10:30:05", "header PREP"}));

  settings(
      "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[STATUS]\r\nEDIT=CHG\r\n"
      "[ORDER]\r\nRANGE=1000;1005\r\n[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n"
      "ARCHORD=ARCH\\\r\n");
  const std::string number = o->cOrdNumb;
  auto edited = fresh();
  ASSERT_TRUE(edited->read_DBF_Order(number));
  SaveWindow w;
  w.lLoad = true;
  w.cType = "EDIT";
  OrderStore edit;
  ASSERT_TRUE(save(edit, *edited, w, *orv::test::storedOrder("B", "0"))) << edited->cError;
  EXPECT_EQ(statusOf(number), (std::vector<std::string>{"CHG 20261219 10:30:05", "header CHG"}));
  EXPECT_EQ(count("ORDSTATUS"), 1);
}

TEST_F(StoreDbf, AWriteTheTablesRefuseShowsTheMessage) {
  OrderStore store;
  auto o = fresh();
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE("ORDHEAD"));
  EXPECT_FALSE(save(store, *o, {}, *orv::test::storedOrder("B", "0")));
  EXPECT_EQ(asked, (std::vector<std::string>{"pages", "lens", "frames", "check"}));
  EXPECT_EQ(messages->texts(),
            (std::vector<std::string>{
                "The order could not be saved.\r\nThe order table ORDHEAD cannot be opened."}));
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", *pubValues->oLensIni));
  EXPECT_EQ(count("ORDHEAD"), 0);
  EXPECT_EQ(count("ORDSTATUS"), 0);
}

// A table whose field is of another kind than the program writes (a date
// kept as text, a number as text), met by a store: the box names the table
// and the field, and nothing of the order is stored.
TEST_F(StoreDbf, AFieldOfAnotherKindIsNamedAndNothingIsStored) {
  struct Case {
    const char* alias;
    const char* file;
    const char* field;
    platform::dbf::FieldInfo kept;
  };
  const Case cases[] = {
      {"ORDHEAD", "ORDER_HEADER.DBF", "ENTRYDATE", {"ENTRYDATE", 'C', 8, 0}},
      {"ORDPROP", "ORDER_LENSPROPERTIES.DBF", "SPHERE", {"SPHERE", 'C', 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::vector<platform::dbf::FieldInfo> fields = *tables::ownTableFields(c.alias);
    for (platform::dbf::FieldInfo& f : fields)
      if (f.name == c.field) f = c.kept;
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(c.alias));
    const std::filesystem::path made = file(c.file);
    const std::filesystem::path kept = dir_.path() / "kept.dbf";
    std::filesystem::copy_file(made, kept, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(made);
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(made, fields, &error)) << error;
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(c.alias, *pubValues->oLensIni));
    OrderStore store;
    auto o = fresh();
    messages->clear();
    EXPECT_FALSE(save(store, *o, {}, *orv::test::storedOrder("B", "0")));
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"The order could not be saved.\r\nThe order table ORDER\\" +
                                        std::string(c.file) + " cannot keep the field " + c.field +
                                        " as the program writes it: the field is of another kind. Nothing "
                                        "of the order was stored. Give the field the kind the program "
                                        "writes, then try again."}));
    EXPECT_EQ(count("ORDHEAD"), 0);
    EXPECT_EQ(count("ORDPROP"), 0);
    EXPECT_EQ(count("ORDSTATUS"), 0);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(c.alias));
    std::filesystem::copy_file(kept, made, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(c.alias, *pubValues->oLensIni));
  }
}

// The click fee is a question of the SQL store's products only.
TEST_F(StoreDbf, NoClickFeeIsAsked) {
  catalogue::LensProduct product;
  product.cSupplier = "ABC";
  product.cLensCode = "CLK";
  product.cRes1 = "R";
  OrderStore store;
  auto o = fresh();
  test::PartsStandIn window(orv::test::storedOrder("B", "0"));
  window.lenses = {&product, &product};
  ASSERT_TRUE(saveOrder(store, *o, window, {})) << o->cError;
  EXPECT_TRUE(messages->texts().empty());
  EXPECT_EQ(count("ORDHEAD"), 1);
}

// A re-save the tables refuse part-way (the reference index misses the
// order's key) tells the user what became of the stored order: as it was,
// or, where even the way back failed, that it must be checked.
TEST_F(StoreDbf, ARefusedResaveSaysWhatBecameOfTheStoredOrder) {
  namespace fs = std::filesystem;
  const fs::path refer = file("ORDER_HEADREF.NTX");
  const fs::path empty = dir_.path() / "empty.ntx";
  fs::copy_file(refer, empty);
  ASSERT_TRUE(orv::test::storedOrder("B", "1001")->write_DBF_Order());
  // The index as it was before the order: without its key.
  auto withoutKey = [&] {
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE("ORDHEAD"));
    fs::copy_file(empty, refer, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", *pubValues->oLensIni));
  };
  auto resave = [&](const std::string& reference) {
    auto o = fresh();
    EXPECT_TRUE(o->read_DBF_Order(platform::padL("1001", 10)));
    SaveWindow w;
    w.lLoad = true;
    w.cType = "EDIT";
    OrderStore store;
    auto page = orv::test::storedOrder("B", "0");
    page->cReference = reference;
    messages->clear();
    return save(store, *o, w, *page);
  };
  auto storedReference = [&] {
    auto back = fresh();
    EXPECT_TRUE(back->read_DBF_Order(platform::padL("1001", 10)));
    return platform::allTrim(back->cReference);
  };
  withoutKey();
  EXPECT_FALSE(resave("changed"));
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"The order could not be saved.\r\nThe order table "
                                                         "ORDER\\ORDER_HEADER.DBF did not take the order.\r\n"
                                                         "The stored order is unchanged."}));
  EXPECT_EQ(storedReference(), "Ref O'Neil");

  // A disk that fills at each write in turn. Where the way back fails as
  // well, the box says so and that the disk is full, and the change stays
  // in its journal: the next opener takes it back, so the stored order
  // reads as it was every time.
  const std::string notSaved =
      "The order could not be saved.\r\nThe order table ORDER\\ORDER_HEADER.DBF did not take the order";
  const std::vector<std::string> unchanged{notSaved + ".\r\nThe stored order is unchanged."};
  const std::vector<std::string> uncertain{
      notSaved +
      ": The disk is full.\r\nWhat reached the stored order could not be taken back for certain: "
      "check the stored order before it is sent."};
  bool wayBackFailed = false;
  for (long writes = 0; writes < 50; ++writes) {
    SCOPED_TRACE(std::to_string(writes) + " writes before the disk is full");
    withoutKey();
    platform::dbf::workAreas().select("ORDHEAD")->setWriteFaults(
        std::make_shared<platform::dbf::WriteFaults>(writes, platform::dbf::WriteFault::DiskFull));
    const bool written = resave("changed " + std::to_string(writes));
    platform::dbf::workAreas().select("ORDHEAD")->setWriteFaults(nullptr);
    ASSERT_FALSE(written);
    const std::vector<std::string> box = messages->texts();
    wayBackFailed = wayBackFailed || box == uncertain;
    EXPECT_TRUE(box == uncertain || box == unchanged) << ::testing::PrintToString(box);
    EXPECT_EQ(storedReference(), "Ref O'Neil");
  }
  EXPECT_TRUE(wayBackFailed);
}

}  // namespace
}  // namespace orv::order::flow
