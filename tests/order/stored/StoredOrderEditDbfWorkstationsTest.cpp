// Two workstations, each a process of its own, editing one stored DBF order
// again and again: an edit either opens and stores, or is told that the
// other workstation has the order; the order ends whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/Order_Side.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/ShippedLanguages.h"
#include "order/stored/StoredOrderEdit.h"
#include "platform/Text.h"
#include "production/status/Status_Single.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

class StoredOrderEditDbfWorkstations : public DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    order::flow::test::writeShippedLanguages(dir_.path());
    settings(
        "[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[PATH]\r\nORDER=ORDER\\\r\n"
        "PRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
  }
};

TEST_F(StoredOrderEditDbfWorkstations, OneWaitsToldTheOtherIsSavingAndTheOthersSaveGoesThrough) {
  constexpr int kRounds = 40;
  const std::string number = "1001";
  ASSERT_TRUE(storedOrder("B", number)->write_DBF_Order());
  // Both begin together, once the parent closes the pipe.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const auto oneLine = [](std::string text) {
    for (char& c : text)
      if (c == '\r' || c == '\n') c = ' ';
    return text;
  };
  const auto workstation = [&](int id) {
    ::close(go[1]);
    tables::CLOSE_DBF_TABLE(kOrderTables);  // its own descriptors, so its own locks
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) ::_exit(2);
    char byte = 0;
    if (::read(go[0], &byte, 1) != 0) ::_exit(3);
    std::ofstream out(dir_ / ("ws" + std::to_string(id)), std::ios::binary);
    for (int round = 0; round < kRounds; ++round) {
      order::stored::StoredOrderEdit edit(order::dbfOrderStorage());
      std::string message;
      if (!edit.open(number, message)) {
        out << "open: " << oneLine(message) << "\n";
        continue;
      }
      edit.order()->cReference = "ws" + std::to_string(id) + " " + std::to_string(round);
      production::Status_Single status;
      status.clear();
      status.cStatus = "E";
      status.cStatText = "edit event";
      status.cStatType = "ST";
      out << (edit.store(status, "I", message) ? std::string("stored") : "store: " + oneLine(message))
          << "\n";
    }
    out.close();
    ::_exit(0);
  };
  pid_t pids[2];
  for (int id = 0; id < 2; ++id) {
    pids[id] = ::fork();
    ASSERT_GE(pids[id], 0);
    if (pids[id] == 0) workstation(id);
  }
  ::close(go[0]);
  ::close(go[1]);
  int stored = 0;
  for (int id = 0; id < 2; ++id) {
    int status = 0;
    ASSERT_EQ(::waitpid(pids[id], &status, 0), pids[id]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(dir_ / ("ws" + std::to_string(id)));
    for (std::string line; std::getline(in, line);) {
      SCOPED_TRACE("workstation " + std::to_string(id));
      if (line == "stored") {
        ++stored;
        continue;
      }
      // Only the open may wait for the other; its words say so.
      EXPECT_EQ(line.rfind("open: ", 0), 0u) << line;
      EXPECT_NE(line.find("another workstation"), std::string::npos) << line;
    }
  }
  EXPECT_GT(stored, 0);
  // The order whole, as one of the edits stored it.
  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order(platform::padL(number, 10))) << back->cError;
  EXPECT_EQ(platform::allTrim(back->cReference).rfind("ws", 0), 0u) << back->cReference;
  EXPECT_EQ(count("ORDPROP"), 2);
  EXPECT_EQ(platform::trimRight((*back->oSideR->aCode)[19].array()->at(0).text()), "C20R");
}

}  // namespace
}  // namespace orv::test
