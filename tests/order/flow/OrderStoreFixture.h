#pragma once
// The save road without a window and without tables: a working folder with
// MEROVANT.INI, USER.INI, TABLE.INI and an English language table of the
// save's texts, a message recorder, a fixed clock, orders as a load leaves
// them, and edition KVB's order file as the store of a save that stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderStore.h"
#include "order/flow/SaveRoad.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/UserAccess.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"

namespace orv::order::flow::test {

using orv::order::Order_Header;
using platform::Value;

inline const char* kSaveTexts =
    "[LANG]\r\n0010010=Prepare the order?\r\n0011043=The order could not be saved\r\n"
    "0010100=The order was saved\r\n0007014=Status\r\n0007140=Order number\r\n"
    "0008052=#TAG# exists already#SIDE#\r\n0011058=Continue?\r\n0011059=Click fee\r\n0007018=Order\r\n";

// The settings files of one test; each call rewrites the file.
struct SaveFiles {
  explicit SaveFiles(const orv::test::TempDir& d) : dir(d) {}
  void lens(const std::string& text) {
    dir.write("MEROVANT.INI", text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  void user(const std::string& text) {
    dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n" + text);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  void table(const std::string& text) {
    dir.write("TABLE.INI", text);
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  }
  const orv::test::TempDir& dir;
};

class FixedUser : public platform::UserAccess {
 public:
  FixedUser(std::string name, bool editPrice) : name_(std::move(name)), editPrice_(editPrice) {}
  std::string userName() const override { return name_; }
  bool checkPrivilege(std::string_view right) const override { return right == "EDITPRICE" && editPrice_; }

 private:
  std::string name_;
  bool editPrice_;
};

// An order as loading it from the tables leaves it.
inline std::shared_ptr<Order_Header> loadedOrder() {
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL("77", 20);
  o->cOrdNumbX = "X77";
  o->cOrdNumbH = "H77";
  o->cCustExt = "EXT9";
  o->oSideR->cOrdnumbS = "S77R";
  o->oSideL->cOrdnumbS = "S77L";
  o->cProcFlag = "W";
  o->cRecStat = "PREP";
  o->cOrdType = "N";
  o->cControl = "000000100 ";
  o->cRefNumb = "R1";
  o->dRefDate = platform::Date::fromYmd(2026, 1, 2);
  o->cRefTime = "08:00:00";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 1);
  o->cEntryTime = "09:10:11";
  o->cEntryFile = "IMPORT.XML";
  o->cEntryType = "M";
  o->cStatus = "ENT";
  o->dStatDate = platform::Date::fromYmd(2026, 12, 2);
  o->cStatTime = "10:00:00";
  o->cStatUser = "OLDUSER";
  o->cUser = "ENTRYUSER";
  o->cStoreNumb = "ST1";
  o->dSendDate = platform::Date::fromYmd(2026, 12, 3);
  o->cSendTime = "11:00:00";
  o->oMemoAdress->setString("DELIVERY", "old street");
  o->oMemoAdress->setString("INVOICE", "old invoice");
  o->oMemoSpecial->setString("NOTE", "kept note");
  o->cConsumerName = "Doe";
  o->cFrameNo = "FR1";
  (*o->oSideR->aCode)[0] = Value::newArray({Value("LENS1"), Value("01"), Value("")});
  o->oSideR->aPriceComp =
      Value::newArray({Value::newArray({Value("LENS1"), Value(10.0), Value(2.0), Value(0.0), Value(0.0)})})
          .array();
  return o;
}

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() : cwd(dir.path()), files(dir), clock(platform::Date::fromYmd(2026, 12, 19), 10, 30, 5) {
    dir.write("LANG_en.INI", kSaveTexts);
    files.user("[USER]\r\nNAME=anna\r\n[CUSTOMER]\r\nNUMBER=4711\r\n");
    files.lens("[LANGUAGE]\r\nLANG_GUI=en\r\n");
    pub().oLang = std::make_shared<config::VQ_Language>();
    files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n");
    files.table("");
  }

  // A save that stores writes edition KVB's order file (named by the job
  // number) into xml/; configuration and order are more keys of their
  // sections.
  void orderFiles(const std::string& configuration = "", const std::string& order = "") {
    std::filesystem::create_directories(dir / "xml");
    files.lens("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=KVB\r\n" + configuration +
               "[ORDER]\r\nTRANSFER=FILE\r\n" + order + "[PATH]\r\nXML=" + (dir / "xml").string() + "/\r\n");
  }
  // A pass of the road that stores nothing, as the calculation asks for.
  static SaveCall calculation() {
    SaveCall call;
    call.store = false;
    call.calc = true;
    return call;
  }

  orv::ScopedPub scopedPub;
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd;
  SaveFiles files;
  orv::test::MessageRecorder boxes;
  platform::ScopedClock clock;
};

}  // namespace orv::order::flow::test
