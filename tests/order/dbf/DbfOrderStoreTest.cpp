// Whole orders stored in and loaded from the DBF order tables.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "order/OrderCompare.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/FileLock.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::test {
namespace {

// Members a DBF load derives rather than restores: the right side's comment
// takes the whole stored remark, ConsRef its packed form; the stored sides
// are not loaded back into cSide.
const std::set<std::string> kDerived{"cCom", "cConsumerRef", "cSide", "oTracerConvert"};

class DbfOrderStore : public DbfOrderTest {};

struct RoundTrip {
  const char* name;
  const char* sides;
  bool shape;
  bool drill;
  bool archive;
};

TEST_F(DbfOrderStore, OrdersOfEveryKindComeBackMemberByMember) {
  const RoundTrip cases[] = {
      {"both sides with shape", "B", true, false, false},
      {"right side only", "R", true, false, false},
      {"left side only", "L", true, false, false},
      {"no shape", "B", false, false, false},
      {"drill holes", "B", true, true, false},
      {"archive twins", "B", true, true, true},
  };
  int number = 1000;
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    auto saved = storedOrder(c.sides, std::to_string(++number));
    if (!c.shape) {
      saved->oForm->clear();
      saved->cFrameNo.clear();
      saved->lFrame = false;
      for (Order_Side* s : {saved->oSideR.get(), saved->oSideL.get()}) {
        s->oFormSide->nPD = s->nPD;
        s->oFormSide->nHeight = s->nDH;
        s->nDezx = 0;
      }
    }
    if (c.drill) {
      saved->oForm->nDrMinThk = 1.5;
      saved->oSideR->oFormSide->aDrillhole =
          Value::newArray({Value::newArray({10, 5, 10, 5, 1.2, 0, 1.5, "F", 0, 0}),
                           Value::newArray({-8, 4, -12, 4, 1, 0, 1.5, "F", 0, 0})})
              .array();
      saved->oSideL->oFormSide->aDrillhole =
          Value::newArray({Value::newArray({-10, 5, -10, 5, 1.2, 0, 1.5, "F", 0, 0})}).array();
    }
    ASSERT_TRUE(saved->write_DBF_Order(false, c.archive)) << saved->nError;
    EXPECT_EQ(saved->cSide, c.sides);

    auto loaded = fresh();
    ASSERT_TRUE(loaded->read_DBF_Order(saved->cOrdNumb, std::nullopt, c.archive)) << loaded->nError;
    EXPECT_EQ(differences(Value(saved), Value(loaded), kDerived, true), std::vector<std::string>{});
    EXPECT_EQ(loaded->oSideR->cCom, platform::padR("visible", 50) + "#REMARKINT#internal#REMARKKEY#K1");
    // The other set of tables does not know the order.
    EXPECT_FALSE(fresh()->read_DBF_Order(saved->cOrdNumb, std::nullopt, !c.archive));
  }
  EXPECT_EQ(count("ORDHEAD"), 5);
  EXPECT_EQ(count("ORDHEADARCH"), 1);
  EXPECT_EQ(count("ORDCOMP"), 3 * 23 + 20 + 3);
}

TEST_F(DbfOrderStore, TheRecordsCarryTheLayoutOfTheOrderTables) {
  auto o = storedOrder("B");
  o->oSideL->nDM1 = 8;
  o->oSideL->nAbsoTop = 5;
  o->oSideL->nAbsoBottom = 100;
  (*o->oSideL->aCode)[1] = Value::newArray({"T1", "02", ""});
  (*o->oSideL->aCode)[2] = Value::newArray({"X2", "2 ", ""});
  o->oSideL->nDM = 8;
  ASSERT_TRUE(o->write_DBF_Order());

  data::RecordPtr prop = table("ORDPROP").fetchRecord(o->cOrdNumb + "L", 1);
  ASSERT_TRUE(prop);
  EXPECT_EQ(prop->get("DIAM1").text(), " 8");
  EXPECT_EQ(prop->get("DECENTX").number(), 99.9);
  EXPECT_EQ(prop->get("AXIS").number(), 5);
  EXPECT_EQ(prop->get("CTO").text(), "1");
  EXPECT_EQ(prop->get("CONTROL").text().substr(12, 1), "1");
  EXPECT_EQ(table("ORDHEAD").fetchRecord(o->cOrdNumb, 1)->get("CONSREF").text(),
            "DrDE19800229" + platform::padR("0123", 18));

  const data::RecordRows comps = table("ORDCOMP").fetchArray(
      data::DbfKeyRange(o->cOrdNumb + "L"), 1, {"POSITION", "COMPTYPE", "DIAM1", "PRSPH", "PRTOR"});
  ASSERT_EQ(comps.size(), 3u);
  EXPECT_EQ(comps[0][0].text(), "001");
  EXPECT_EQ(comps[0][2].text(), " 8");  // only slot 1 carries the diameter
  EXPECT_EQ(comps[1][2].text(), "  ");
  EXPECT_EQ(comps[1][3].text() + comps[1][4].text(), "05XX");
  EXPECT_EQ(comps[2][3].text() + comps[2][4].text(), "    ");  // "2 " is no tint

  auto loaded = fresh();
  ASSERT_TRUE(loaded->read_DBF_Order(o->cOrdNumb));
  EXPECT_EQ(loaded->oSideL->nAbsoTop, 5);
  EXPECT_EQ(loaded->oSideL->nAbsoBottom, 100);
}

// The lens component carries the side's ordered diameter, as the server's
// component row does, on a new order and on a re-save, where no AUFS order
// gave one of its own (nDM).
TEST_F(DbfOrderStore, TheLensComponentCarriesTheOrderedDiameter) {
  auto o = storedOrder("B");
  o->oSideR->nDM1 = 70;
  o->oSideL->nDM1 = 65;
  ASSERT_TRUE(o->write_DBF_Order());
  const auto lens = [&](const char* side) {
    const data::RecordPtr rec = table("ORDCOMP").fetchRecord(o->cOrdNumb + side + "001", 1);
    return rec ? rec->get("DIAM1").text() : std::string("no lens");
  };
  EXPECT_EQ(lens("R") + lens("L"), "7065");
  o->oSideR->nDM1 = 75;
  ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
  EXPECT_EQ(lens("R"), "75");
}

// A store, update or delete keeps each order index locked while it writes
// the order's records, and lets go of all of them when it ends.
TEST_F(DbfOrderStore, AStoreLetsGoOfEveryIndexItKeptLocked) {
  auto locked = [&] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(file("")))
      if (e.path().extension() == ".NTX") {
        int fd = ::open(e.path().c_str(), O_RDWR | O_CLOEXEC);
        auto probe =
            platform::FileLock::tryLockDescriptor(fd, platform::LockMode::Exclusive, {1000000000, 1});
        if (!probe.locked()) out.push_back(e.path().filename().string());
        probe.unlock();
        ::close(fd);
      }
    return out;
  };
  auto o = storedOrder("B", "2001");
  ASSERT_TRUE(o->write_DBF_Order());
  EXPECT_EQ(locked(), std::vector<std::string>{});
  o->cReference = "another reference";  // a key of the header changes
  ASSERT_TRUE(o->update_DBF_Order());
  EXPECT_EQ(locked(), std::vector<std::string>{});
  ASSERT_TRUE(o->delete_DBF_Order(o->cOrdNumb));
  EXPECT_EQ(locked(), std::vector<std::string>{});
  EXPECT_FALSE(fresh()->read_DBF_Order(o->cOrdNumb));
}

// An order table that came up without an index of its list (its file
// could be neither opened nor built): a store is refused naming the file,
// the window is told it, and the next store opens the table again.
TEST_F(DbfOrderStore, AStoreRefusedForAMissingIndexNamesTheFileAndTheNextOpensTheTableAgain) {
  namespace fs = std::filesystem;
  useShippedLanguage("en");
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  const fs::path ntx = file("ORDER_LENSPROPERTIES.NTX");
  fs::remove(ntx);
  fs::create_directory(ntx);  // no index can be opened or built there
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  EXPECT_FALSE(tables::dbfTableOpen("OrdProp"));
  EXPECT_EQ(messages_->texts(),
            std::vector<std::string>{"The index file ORDER\\ORDER_LENSPROPERTIES.NTX is missing "
                                     "and cannot be built: The program's log names the reason."});

  auto o = storedOrder("B", "2101");
  EXPECT_FALSE(o->write_DBF_Order());
  EXPECT_EQ(o->nError, Order_Header::kTablesNotOpen);
  EXPECT_NE(o->cError.find("ORDER_LENSPROPERTIES.NTX"), std::string::npos) << o->cError;
  EXPECT_EQ(order::dbfOrderStorage().refusal(*o, static_cast<int>(o->nError), false),
            order::SaveRefusal::Unusable);
  EXPECT_EQ(count("ORDHEAD"), 0) << "nothing is stored";
  EXPECT_EQ(messages_->texts().size(), 1u) << "the store's own open shows no box";

  fs::remove(ntx);
  ASSERT_TRUE(o->write_DBF_Order()) << o->cError;
  EXPECT_TRUE(tables::dbfTableOpen("OrdProp"));
  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order(o->cOrdNumb));
  EXPECT_EQ(back->oSideR->nSphere, o->oSideR->nSphere);
  EXPECT_EQ(back->oSideL->nSphere, o->oSideL->nSphere);
}

}  // namespace
// Another program puts a copy (made before the save) over a table of the
// order or its memo file once the save has written the header: the save
// is refused in words naming the file, never told stored, and every
// workstation then finds the order as it was before the save, whole, or
// (a new one) not at all.
TEST_F(DbfOrderStore, ATableReplacedAfterTheHeaderWriteIsNeverToldStored) {
  namespace fs = std::filesystem;
  useShippedLanguage("en");
  const order::OrderStorage& storage = order::dbfOrderStorage();
  int number = 7000;
  for (const char* replaced :
       {"ORDER_LENSPROPERTIES.DBF", "ORDER_COMPONENT.DBF", "ORDER_SHAPE.DBF", "ORDER_HEADER.DBT"})
    for (const bool resave : {false, true}) {
      SCOPED_TRACE(std::string(replaced) + (resave ? " re-save" : " new"));
      ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
      auto o = storedOrder("B", std::to_string(++number));
      order::SaveOptions options;
      if (resave) {
        ASSERT_EQ(storage.save(*o), 0) << o->cError;
        o->oSideR->nSphere = 3.5;
        o->cReference = "changed";
        options.existing = true;
      }
      ASSERT_TRUE(fs::exists(file(replaced)));
      const fs::path copy = dir_ / "ORDER" / "COPY.TMP";
      fs::copy_file(file(replaced), copy, fs::copy_options::overwrite_existing);
      bool done = false;
      platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([&](std::string_view step) {
        if (done || (step != "records appended" && step.rfind("record written", 0) != 0)) return;
        done = true;
        ASSERT_EQ(::rename(copy.c_str(), file(replaced).c_str()), 0);
      });
      EXPECT_NE(storage.save(*o, options), 0);
      EXPECT_TRUE(done);
      // The words the user reads name the file.
      EXPECT_NE(o->refusalCause.value.find(std::string("replaced the file ") + replaced), std::string::npos)
          << o->refusalCause.value;

      // As every workstation finds the tables now.
      ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
      auto back = fresh();
      const bool found = back->read_DBF_Order(o->cOrdNumb, std::nullopt, false);
      EXPECT_EQ(found, resave) << back->cError;
      if (found) {
        EXPECT_EQ(platform::allTrim(back->cReference), "Ref O'Neil");
        EXPECT_DOUBLE_EQ(back->oSideR->nSphere, 1.25);
        EXPECT_TRUE(back->oSideL->lOrder);
      }
    }
}

}  // namespace orv::test
