// Single header fields of a stored order, and deleting stored orders; a
// writer of a stored order that another workstation deletes or archives
// between its look and its lock.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "config/Memofield.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlTransaction.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/RefusalText.h"
#include "order/flow/ShippedLanguages.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "order/sql/OrderSqlText.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace orv::order {

using data::RecordRows;

using config::Memofield;

namespace {

using platform::Value;

class OrderUpdate : public test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    table().SetString("ORDER_HEADER", "SPECIAL", "YES");
    order = test::sampleOrder();
    order->cHostRef = "H";
    order->cJobtray = "T1";
    order->cProcessFlags = "I;U";
    order->setSQL();
    ASSERT_EQ(order->write_SQL_Order(), 0) << order->cError;
    number = order->cOrdNumb;
    ASSERT_TRUE(db_->exec("INSERT INTO order_status (OrdNumb, Status) VALUES ('" + number + "', 'NEW')"));
  }
  std::string column(const std::string& c) {
    RecordRows rows = db_->query("SELECT " + c + " FROM order_header");
    return rows.empty()            ? "<none>"
           : rows[0][0].isNumber() ? std::to_string(rows[0][0].number())
                                   : rows[0][0].text();
  }
  double count(const std::string& table) {
    return db_->query("SELECT COUNT(*) FROM " + table)[0][0].number();
  }
  // The stored order bound on a connection of its own.
  std::shared_ptr<Order_Header> workstation() {
    auto o = Order_Header::create();
    o->clear();
    o->setSQL(connect());
    o->cOrdNumb = number;
    return o;
  }
  // A writer in a process of its own, as another workstation with its own
  // connection; what it answers goes to the file "writer". Returns once
  // its update of the header waits for the row the caller holds.
  pid_t writerAtTheHeadersLock(const std::function<std::string(Order_Header&)>& write) {
    pub().oSQLConnection->destroy();
    std::remove("writer");
    const pid_t writer = ::fork();
    if (writer == 0) {
      pub().oSQLConnection = connect();
      auto o = Order_Header::create();
      o->clear();
      std::ofstream("writer") << write(*o);
      ::_exit(0);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::string waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" + dbName_ +
                                "' AND INFO LIKE 'UPDATE %order_header%'";
    while (writer > 0 && db_->query(waiting)[0][0].number() < 1 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return writer;
  }
  std::shared_ptr<Order_Header> order;
  std::string number;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 18), 8, 0, 1};
};

TEST_F(OrderUpdate, EachKeyChangesItsFieldAndNothingElse) {
  ASSERT_TRUE(db_->exec("UPDATE order_header SET ProdPlan = 'stamp', Remark = 'theirs'"));
  struct Case {
    const char* key;
    Value value;
    const char* column;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"PRNTFLAG", Value("2"), "PrntFlag", "2"},
      {"PRNTLOCAT", Value("BACK"), "PrntLocat", "BACK      "},
      {"ERRORNUMBER", Value(-5001), "RecStat", "ERR"},
      {"ERRORNUMBER", Value(7), "RecStat", "WARN"},
      {"ERRORNUMBER", Value(0), "RecStat", ""},
      {"ORDCAT", Value("C1"), "OrdCat", "C1"},
      {"HOSTNUMBER", Value("  77"), "OrdNumbH", "  77"},
      {"DELVNUMB", Value("  D9 "), "DelvNumb", "D9                  "},
      {"REQDELV", Value(platform::Date::fromYmd(2027, 1, 5)), "DATE_FORMAT(ReqDelv, '%Y%m%d')", "20270105"},
      {"NOSUCHKEY", Value("x"), "PrntFlag", "2"},
      {"PROCFLAG", Value("A"), "ProcFlag", "A"},
      {"PROCFLAG", Value("A"), "ProdPlan", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(order->set_SQL_HeaderData(c.key, c.value), 0) << order->cError;
    EXPECT_EQ(column(c.column), c.expected);
  }
  EXPECT_EQ(column("Remark"), "theirs");  // never written by these keys
  EXPECT_EQ(order->cOrdCat, "C1");
  EXPECT_EQ(order->set_SQL_HeaderData("ERRORNUMBER", Value(-1), "", std::string("CONT")), 0);
  EXPECT_EQ(column("RecStat"), "CONT");
  EXPECT_EQ(order->set_SQL_HeaderData("PRNTFLAG", Value("1"), "4711"), -2);  // no such order
}

TEST_F(OrderUpdate, TagKeysChangeTheSpecialMemo) {
  auto memo = [&] { return Memofield(column("Special")); };
  EXPECT_EQ(order->set_SQL_HeaderData("SPEC_COLOR", Value("blue")), 0);
  EXPECT_EQ(memo().getString("COLOR"), "blue");
  EXPECT_EQ(order->set_SQL_HeaderData("INTERFACE", Value::newArray({"YES", "EDI"})), 0);
  EXPECT_EQ(memo().getString("INTERFACE_EDI"), "YES");
  EXPECT_EQ(order->set_SQL_HeaderData("PROCFLAG", Value("R")), 0);
  EXPECT_EQ(memo().getString("PROCESSFLAGS"), "");
  EXPECT_EQ(memo().getString("JOBTRAY"), "T1");
  table().SetString("ORDER_HEADER", "SPECIAL", "NO");
  EXPECT_EQ(order->set_SQL_HeaderData("SPEC_COLOR", Value("red")), 0);
  EXPECT_EQ(memo().getString("COLOR"), "blue");
}

// A second workstation holds the row with its own tag uncommitted while this
// one reads the memo and waits to write: its tag must survive this write.
TEST_F(OrderUpdate, ATagWrittenMeanwhileByAnotherWorkstationIsKept) {
  auto mine = workstation();
  auto theirs = workstation();
  theirs->oConnection->BeginTransaction();
  ASSERT_EQ(theirs->set_SQL_HeaderData("SPEC_THEIRS", Value("1")), 0) << theirs->cError;
  int result = 1;
  std::thread writer([&] { result = mine->set_SQL_HeaderData("SPEC_MINE", Value("2")); });
  // Commit only once this workstation has read the memo and waits for the row.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const std::string waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" + dbName_ +
                              "' AND INFO LIKE 'UPDATE order_header%'";
  while (db_->query(waiting)[0][0].number() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(theirs->oConnection->EndTransaction());
  writer.join();
  EXPECT_EQ(result, 0) << mine->cError;
  const Memofield memo(column("Special"));
  EXPECT_EQ(memo.getString("THEIRS"), "1");
  EXPECT_EQ(memo.getString("MINE"), "2");
  EXPECT_EQ(memo.getString("JOBTRAY"), "T1");
}

TEST_F(OrderUpdate, TwoWorkstationsSettingTagsAtOnceLoseNone) {
  std::array<std::shared_ptr<Order_Header>, 2> stations{workstation(), workstation()};
  std::array<int, 2> failures{0, 0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < 15; ++i)
        if (stations[w]->set_SQL_HeaderData("SPEC_W" + std::to_string(w) + "_" + std::to_string(i),
                                            Value("x")) != 0)
          ++failures[w];
    });
  for (auto& t : writers) t.join();
  EXPECT_EQ(failures[0] + failures[1], 0);
  const Memofield memo(column("Special"));
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < 15; ++i)
      EXPECT_EQ(memo.getString("W" + std::to_string(w) + "_" + std::to_string(i)), "x");
}

TEST_F(OrderUpdate, ArchivingKeepsTheMarkedHeaderAndRemovesTheRest) {
  table().SetString("ORDER_INDIVIDUAL", "TABLE", "YES");
  EXPECT_EQ(order->delete_SQL_Order("", true), 0) << order->cError;
  EXPECT_EQ(column("Status"), "XXXX");
  EXPECT_EQ(column("StatUser"), "CONTROL");
  EXPECT_EQ(column("StatTime"), "08:00:01");
  for (const char* t : {"order_lensproperties", "order_shape", "order_component", "order_status"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(count(t), 0);
  }
}

TEST_F(OrderUpdate, DeletingATemporaryCopyLeavesTheStoredOrdersStatusRows) {
  auto temp = test::sampleOrder();
  temp->setSQL();
  temp->switchTemp(true);
  ASSERT_EQ(temp->write_SQL_Order(), 0) << temp->cError;
  ASSERT_EQ(temp->cOrdNumb, number);  // the temporary tables count on their own
  EXPECT_EQ(temp->delete_SQL_Order(), 0) << temp->cError;
  EXPECT_EQ(count("temp_order_header"), 0);
  EXPECT_EQ(count("order_status"), 1);
  EXPECT_EQ(count("order_header"), 1);
}

TEST_F(OrderUpdate, AFailingDeleteRemovesNothing) {
  ASSERT_TRUE(db_->exec("DROP TABLE order_status"));
  EXPECT_NE(order->delete_SQL_Order(), 0);
  EXPECT_EQ(count("order_header"), 1);
  EXPECT_EQ(count("order_lensproperties"), 2);
  EXPECT_EQ(count("order_component"), 23);
}

// Each writer of a stored order in a workstation (a process) of its own:
// it looks at the order while another workstation holds the order's header
// row, and waits for that row at its write; meanwhile the other deletes the
// order, or archives it. The writer then refuses in words that name what
// happened, and nothing of it is written: no side row comes back, an
// archived header keeps its values.
TEST_F(OrderUpdate, AWriterWaitingForARowThatIsDeletedOrArchivedMeanwhileWritesNothing) {
  const auto& storage = sqlOrderStorage();
  struct Unbooked : OrderStatusEvent {
    bool intoDbf(const std::string&, const platform::Date&, const std::string&) override { return true; }
    bool intoSql(const std::string&, const std::shared_ptr<data::SQL_Connection>&) override { return true; }
  };
  // What a writer answers: "stored", or the words the user reads.
  const auto loaded = [&](Order_Header& o) {
    storage.bind(o);
    return storage.load(o, OrderKey::of(number)) == 0;
  };
  const auto answer = [&](Order_Header& o, int rc) {
    return rc == 0 ? std::string("stored") : flow::refusalText(storage.refusalCause(o));
  };
  const struct Writer {
    const char* what;
    std::function<std::string(Order_Header&)> write;
  } writers[] = {
      {"a re-save",
       [&](Order_Header& o) {
         if (!loaded(o)) return std::string("not loaded");
         o.cReference = "resaved";
         return answer(o, storage.save(o, SaveOptions::overStored()));
       }},
      {"a re-save with its status event",
       [&](Order_Header& o) {
         if (!loaded(o)) return std::string("not loaded");
         o.cReference = "resaved";
         Unbooked event;
         return answer(o, storage.saveWithEvent(o, SaveOptions::overStored(), event, {}));
       }},
      {"the internal remark written from the stored copy",
       [&](Order_Header& o) {
         if (!loaded(o)) return std::string("not loaded");
         o.cRemarkInt = "resaved";
         return answer(o, storage.updateFields(o, {"REMARK"}, OrderKey::of(number)));
       }},
      {"the send's stamp",
       [&](Order_Header& o) {
         storage.bind(o);
         StatusChange sent;
         sent.recStat = "ORDR";
         sent.sendDate = platform::Date::fromYmd(2027, 1, 2);
         sent.sendTime = "10:00:00";
         return answer(o, storage.setStatus(o, sent, OrderKey::of(number)));
       }},
  };
  // The words the user reads.
  ASSERT_NO_FATAL_FAILURE(flow::test::writeShippedLanguages(work.path()));
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const std::string shown = platform::allTrim(number);
  for (const bool archived : {false, true}) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.what) + (archived ? ", archived" : ", deleted"));
      ASSERT_TRUE(db_->exec("DELETE FROM order_header"));
      ASSERT_TRUE(db_->exec("DELETE FROM order_lensproperties"));
      ASSERT_TRUE(db_->exec("DELETE FROM order_component"));
      ASSERT_TRUE(db_->exec("DELETE FROM order_shape"));
      order->cReference = "first";
      ASSERT_EQ(order->write_SQL_Order(), 0) << order->cError;
      ASSERT_EQ(order->cOrdNumb, number);
      // The other workstation holds the header row from before the writer's look.
      auto other = connect();
      data::SqlTransaction holding(*other);
      data::SQL_Select hold(other);
      ASSERT_EQ(
          hold.fetchArray(data::lockingSelect("OrdNumb", "order_header", "OrdNumb = ?", hold.cServerType), 0,
                          false, false, {data::RecordValue(number)})
              .size(),
          1u);
      const pid_t writer = writerAtTheHeadersLock(w.write);
      ASSERT_GE(writer, 0);
      auto deleter = Order_Header::create();
      deleter->clear();
      deleter->setSQL(other);
      ASSERT_EQ(deleter->delete_SQL_Order(number, archived), 0) << deleter->cError;
      ASSERT_TRUE(holding.commit());
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      std::ifstream in("writer");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                archived ? "Another workstation moved the order " + shown +
                               " to the archive meanwhile: nothing of this change was stored."
                         : "Another workstation deleted the order " + shown +
                               " meanwhile: nothing of this change was stored.");
      if (archived) {
        EXPECT_EQ(column("Status"), "XXXX");
        EXPECT_EQ(platform::allTrim(column("Reference")), "first");
        EXPECT_EQ(column("RecStat"), order->cRecStat);
        EXPECT_EQ(column("Remark").find("resaved"), std::string::npos);
      } else {
        EXPECT_EQ(count("order_header"), 0);
      }
      for (const char* t : {"order_lensproperties", "order_shape", "order_component"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(count(t), 0);
      }
      pub().oSQLConnection = connect();
      order->setSQL();
    }
  }
}

// An edition that takes the side numbers from the host number writes them
// with the header, in one change: a host number another workstation's
// archive or delete overtakes while the change waits for the header row
// answers in the words of what happened (an archived order as archived),
// and no side row keeps a number the header does not.
TEST_F(OrderUpdate, AHostNumberWaitingForAHeaderArchivedOrDeletedMeanwhileChangesNoSideRow) {
  const auto& storage = sqlOrderStorage();
  lens().SetString("CONFIGURATION", "TYPE", "KWE");
  ASSERT_NO_FATAL_FAILURE(flow::test::writeShippedLanguages(work.path()));
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const std::string shown = platform::allTrim(number);
  const std::string sides = "SELECT RTRIM(LTRIM(OrdNumbS)) FROM order_lensproperties ORDER BY Side";
  for (const bool archived : {true, false}) {
    SCOPED_TRACE(archived ? "archived" : "deleted");
    for (const char* t : {"order_header", "order_lensproperties", "order_component", "order_shape"})
      ASSERT_TRUE(db_->exec(std::string("DELETE FROM ") + t));
    order->cOrdNumbH = "  10";
    ASSERT_EQ(order->write_SQL_Order(), 0) << order->cError;
    ASSERT_TRUE(db_->exec("UPDATE order_lensproperties SET OrdNumbS = 'before'"));
    // The other workstation holds the header row from before the writer's look.
    auto other = connect();
    data::SqlTransaction holding(*other);
    data::SQL_Select hold(other);
    ASSERT_EQ(hold.fetchArray(data::lockingSelect("OrdNumb", "order_header", "OrdNumb = ?", hold.cServerType),
                              0, false, false, {data::RecordValue(number)})
                  .size(),
              1u);
    const pid_t writer = writerAtTheHeadersLock([&](Order_Header& o) {
      storage.bind(o);
      const int rc = storage.setHeaderValue(o, "HOSTNUMBER", Value("  88"), OrderKey::of(number));
      return rc == 0 ? std::string("stored") : flow::refusalText(storage.refusalCause(o)) + "\n" + o.cError;
    });
    ASSERT_GE(writer, 0);
    auto mover = Order_Header::create();
    mover->clear();
    mover->setSQL(other);
    // The archive marks the header alone here, so a side row written
    // before the header's check would stay to be seen.
    ASSERT_EQ(archived ? mover->set_SQL_HeaderData("ARCHIVE", {}, number) : mover->delete_SQL_Order(number),
              0)
        << mover->cError;
    ASSERT_TRUE(holding.commit());
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in("writer");
    const std::string words = archived ? "Another workstation moved the order " + shown +
                                             " to the archive meanwhile: nothing of this change was stored."
                                       : "Another workstation deleted the order " + shown +
                                             " meanwhile: nothing of this change was stored.";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), words + "\n" + words);
    if (archived) {
      EXPECT_EQ(column("Status"), "XXXX");
      EXPECT_EQ(platform::allTrim(column("OrdNumbH")), "10");
      const RecordRows rows = db_->query(sides);
      ASSERT_EQ(rows.size(), 2u);
      for (const auto& row : rows) EXPECT_EQ(row[0].text(), "before");
    } else {
      EXPECT_EQ(count("order_header"), 0);
      EXPECT_EQ(count("order_lensproperties"), 0);
    }
    pub().oSQLConnection = connect();
    order->setSQL();
  }
  // Undisturbed, the header and both sides take the number.
  ASSERT_EQ(order->write_SQL_Order(), 0) << order->cError;
  storage.bind(*order);
  ASSERT_EQ(storage.setHeaderValue(*order, "HOSTNUMBER", Value("  88"), OrderKey::of(number)), 0)
      << order->cError;
  EXPECT_EQ(platform::allTrim(column("OrdNumbH")), "88");
  const RecordRows rows = db_->query(sides);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].text(), "88.0");
  EXPECT_EQ(rows[1][0].text(), "88");
}

}  // namespace
}  // namespace orv::order
