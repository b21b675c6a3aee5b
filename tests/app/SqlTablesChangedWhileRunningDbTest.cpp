// An order table another hand changes while workstations run: two
// workstation processes pass the program's SQL start, a DBA's ALTER comes
// between their roads, then each saves a new order, lists, loads and
// re-saves the order its window held from before the change, and a third
// starts after it. Every road either keeps the values exactly or is refused
// in words naming the table and the column or key; a refused save keeps
// nothing and no road deletes a row it could not read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/startup/SqlStart.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "order/OrderStorage.h"
#include "order/Order_Side.h"
#include "order/flow/RefusalText.h"
#include "order/flow/ShippedLanguages.h"
#include "order/flow/SqlRoadFixture.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "tables/SqlFirstStart.h"
#include "tables/SqlTableLayout.h"

namespace orv {
namespace {

using order::Order_Header;
using order::sqlOrderStorage;

class TablesChangedWhileRunning : public order::flow::test::SqlRoadTest {
 protected:
  void SetUp() override {
    SqlRoadTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    order::flow::test::writeShippedLanguages(work.path());
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The start imports no sample catalogue into a database that has one.
    ASSERT_TRUE(db_->exec("INSERT INTO zu6_lenstype (suppcode, lenscode) VALUES ('LUM', 'X')"))
        << db_->diag().message;
  }

  std::string text(const std::string& sql) {
    const data::RecordRows rows = db_->query(sql);
    if (rows.empty() || rows[0].empty()) return "<none>";
    const data::RecordValue& v = rows[0][0];
    return platform::allTrim(v.isNumber() ? platform::numberToText(v.number()) : v.text());
  }
};

std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return s;
}

// One workstation: the program's SQL start, the order its window holds,
// then (once told) its roads, each written as "road<TAB>ok|refused<TAB>words".
[[noreturn]] void workstation(const std::string& name, const std::string& held, int ready, int go) {
  std::ofstream out(name + ".out");
  {
    test::MessageRecorder boxes;
    auto connection = order::flow::test::SqlRoadTest::ownConnection();
    const app::SqlStartResult start = app::prepareSqlStorage(connection);
    if (!start.layoutProblems.empty()) {
      out << "start\trefused\t" << oneLine(app::layoutRefusal(start.layoutProblems)) << "\n";
      out.close();
      ::_exit(0);
    }
    out << "start\tok\t\n";
    const order::OrderStorage& storage = sqlOrderStorage();
    auto window = Order_Header::create();
    window->clear();
    storage.bind(*window);
    const bool holds = !held.empty() && storage.load(*window, order::OrderKey::of(held), nullptr) == 0;
    if (ready >= 0) {
      const char r = holds || held.empty() ? 'R' : 'F';
      if (::write(ready, &r, 1) != 1) ::_exit(3);
      char g = 0;
      if (::read(go, &g, 1) != 1) ::_exit(4);
    }
    std::string why;
    const bool saved = order::flow::test::SqlRoadTest::saveNew("new-" + name, boxes, why);
    out << "save\t" << (saved ? "ok" : "refused") << "\t" << oneLine(why) << "\n";

    std::vector<order::ListedOrder> rows;
    std::string error;
    const bool listed = storage.list({"OrdNumb", "Reference"}, false, rows, error);
    out << "list\t" << (listed ? "ok" : "refused") << "\t" << oneLine(error) << "\n";

    if (!held.empty()) {
      auto again = Order_Header::create();
      again->clear();
      storage.bind(*again);
      const bool loaded = storage.load(*again, order::OrderKey::of(held), nullptr) == 0;
      // Read whole: both sides with their components.
      const auto codes = [](const order::Order_Side& side) {
        int n = 0;
        for (std::size_t i = 0; side.aCode && i < side.aCode->size(); ++i)
          if ((*side.aCode)[i].isArray() && !(*side.aCode)[i].array()->empty()) ++n;
        return n;
      };
      const bool whole = loaded && again->oSideR->lOrder && again->oSideL->lOrder &&
                         codes(*again->oSideR) == 20 && codes(*again->oSideL) == 3;
      out << "load\t"
          << (whole    ? "ok"
              : loaded ? "changed"
                       : "refused")
          << "\t" << oneLine(again->cError) << "\n";
    }
    if (holds) {
      // The window's edit: the right side's lens code.
      (*window->oSideR->aCode)[0] =
          platform::Value::newArray({platform::Value("CXR"), platform::Value("01"), platform::Value("EX0")});
      const int rc = storage.save(*window, order::SaveOptions::overStored());
      out << "resave\t" << (rc == 0 ? "ok" : "refused") << "\t"
          << oneLine(order::flow::refusalText(storage.refusalCause(*window)) + " | " + window->cError)
          << "\n";
    }
    connection->destroy();
  }
  out.close();
  ::_exit(0);
}

struct Outcome {
  std::string status, words;
};

std::map<std::string, Outcome> outcomes(const std::string& text) {
  std::map<std::string, Outcome> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    out[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
  }
  return out;
}

// How a workstation that passed the start meets the change.
enum class Meets {
  Exact,    // every road keeps the values
  Refused,  // every save is refused in words, and a workstation started after is refused at its start
  Mended,   // every save is refused in words; the start after it mends the table, and its roads keep the
            // values
  Saves,    // new orders are refused in words (the server's rule), the rest keeps the values
};

struct Case {
  const char* table;
  const char* change;
  Meets meets;
  std::vector<std::string> words;  // what every refusal names
};

TEST_F(TablesChangedWhileRunning, EachRoadKeepsTheValuesOrIsRefusedInWordsNamingTableAndColumn) {
  const Case cases[] = {
      {"order_lensproperties",
       "MODIFY Sphere DECIMAL(5,1)",
       Meets::Refused,
       {"order_lensproperties", "Sphere"}},
      {"order_lensproperties", "MODIFY Sphere INT", Meets::Refused, {"order_lensproperties", "Sphere"}},
      {"order_lensproperties",
       "MODIFY Cylinder VARCHAR(10)",
       Meets::Refused,
       {"order_lensproperties", "Cylinder"}},
      {"order_lensproperties", "DROP COLUMN Axis", Meets::Refused, {"order_lensproperties", "Axis"}},
      {"order_header",
       "CHANGE Reference Referenz VARCHAR(30)",
       Meets::Refused,
       {"order_header", "Reference"}},
      {"order_header", "MODIFY OrdNumb INT NOT NULL", Meets::Refused, {"order_header", "OrdNumb"}},
      {"order_lensproperties", "DROP PRIMARY KEY", Meets::Refused, {"order_lensproperties", "OrdNumb, Side"}},
      {"order_header", "ADD UNIQUE KEY shopref (Reference)", Meets::Refused, {"order_header", "shopref"}},
      {"order_component", "ENGINE=MyISAM", Meets::Mended, {"order_component", "MyISAM"}},
      {"order_header", "MODIFY DelvDate DATE NOT NULL", Meets::Saves, {"order_header", "DelvDate"}},
      {"order_lensproperties", "MODIFY Sphere DECIMAL(8,3)", Meets::Exact, {}},
      {"order_header", "ADD INDEX byref (Reference)", Meets::Exact, {}},
      {"order_header", "DROP PRIMARY KEY, ADD PRIMARY KEY (OrdNumb, Reference)", Meets::Exact, {}},
      {"order_component", "ADD UNIQUE KEY percode (OrdNumb, Side, CompCode)", Meets::Exact, {}},
      {"order_component",
       "MODIFY OrdNumb VARCHAR(20) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL",
       Meets::Exact,
       {}},
      {"order_lensproperties", "CONVERT TO CHARACTER SET utf8mb4", Meets::Exact, {}},
  };
  pub().oSQLConnection->destroy();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.change);
    for (const std::string& t : tables::orderTablesSavedTogether())
      ASSERT_TRUE(db_->exec("DELETE FROM " + t)) << db_->diag().message;
    // The order both windows hold, stored before the change.
    {
      test::MessageRecorder boxes;
      pub().oSQLConnection = connect();
      std::string why;
      ASSERT_TRUE(SqlRoadTest::saveNew("held", boxes, why)) << why;
      pub().oSQLConnection->destroy();
    }
    const std::string held = text("SELECT OrdNumb FROM order_header WHERE Reference LIKE 'held%'");
    const std::string heldRows =
        "SELECT CONCAT(COUNT(*), '/', (SELECT COUNT(*) FROM order_component WHERE "
        "TRIM(OrdNumb) = '" +
        held + "')) FROM order_lensproperties WHERE TRIM(OrdNumb) = '" + held + "'";
    ASSERT_EQ(text(heldRows), "2/23");

    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> started;
    for (const char* name : {"W1", "W2"}) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) workstation(name, held, ready[1], go[0]);
      started.push_back(pid);
    }
    for (std::size_t i = 0; i < started.size(); ++i) {
      char r = 0;
      ASSERT_EQ(::read(ready[0], &r, 1), 1);
      ASSERT_EQ(r, 'R') << "a workstation could not load the held order";
    }
    ASSERT_TRUE(db_->exec("SET SESSION sql_mode = ''"));
    ASSERT_TRUE(db_->exec(std::string("ALTER TABLE ") + c.table + " " + c.change)) << db_->diag().message;
    for (std::size_t i = 0; i < started.size(); ++i) ASSERT_EQ(::write(go[1], "G", 1), 1);
    for (const pid_t pid : started) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    // A refused re-save changed nothing of the held order, in a table without transactions neither.
    EXPECT_EQ(text("SELECT TRIM(CompCode) FROM order_component WHERE TRIM(OrdNumb) = '" + held +
                   "' AND Side = 'R' AND Position = '001'"),
              c.meets == Meets::Refused || c.meets == Meets::Mended ? "C1R" : "CXR");
    const pid_t after = ::fork();
    ASSERT_GE(after, 0);
    if (after == 0) workstation("W3", held, -1, -1);
    int status = 0;
    ASSERT_EQ(::waitpid(after, &status, 0), after);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int savedNew = 0;
    for (const char* name : {"W1", "W2", "W3"}) {
      SCOPED_TRACE(name);
      const std::map<std::string, Outcome> got = outcomes(work.read(std::string(name) + ".out"));
      ASSERT_TRUE(got.count("start"));
      const bool third = std::string(name) == "W3";
      if (third && c.meets == Meets::Refused) {
        EXPECT_EQ(got.at("start").status, "refused");
      } else {
        ASSERT_EQ(got.at("start").status, "ok") << got.at("start").words;
        for (const char* road : {"save", "list", "load", "resave"}) {
          if (!got.count(road)) continue;
          const Outcome& o = got.at(road);
          SCOPED_TRACE(std::string(road) + ": " + o.words);
          const bool writes = std::string(road) == "save" || std::string(road) == "resave";
          const Meets meets = third && c.meets == Meets::Mended ? Meets::Exact : c.meets;
          const bool mustRefuse = ((meets == Meets::Refused || meets == Meets::Mended) && writes) ||
                                  (meets == Meets::Saves && std::string(road) == "save");
          EXPECT_NE(o.status, "changed") << "an order read without its sides or components";
          if (mustRefuse) {
            EXPECT_EQ(o.status, "refused");
          }
          if (meets == Meets::Exact || (meets == Meets::Saves && std::string(road) != "save")) {
            EXPECT_EQ(o.status, "ok");
          }
          if (std::string(road) == "save" && o.status == "ok") ++savedNew;
        }
      }
      for (const auto& [road, o] : got) {
        if (o.status != "refused") continue;
        for (const std::string& w : c.words)
          EXPECT_NE(o.words.find(w), std::string::npos) << road << " names no " << w << ": " << o.words;
      }
    }
    EXPECT_EQ(text("SELECT COUNT(*) - COUNT(DISTINCT TRIM(OrdNumb)) FROM order_header"), "0")
        << "a number twice";
    // Nothing of a refused save is kept; no road deleted the held order's rows.
    EXPECT_EQ(text("SELECT COUNT(*) - 1 FROM order_header"), std::to_string(savedNew));
    EXPECT_EQ(text("SELECT COUNT(*) FROM order_lensproperties p WHERE NOT EXISTS (SELECT 1 FROM order_header "
                   "h WHERE TRIM(h.OrdNumb) = TRIM(p.OrdNumb))"),
              "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM order_component p WHERE NOT EXISTS (SELECT 1 FROM order_header h "
                   "WHERE TRIM(h.OrdNumb) = TRIM(p.OrdNumb))"),
              "0");
    EXPECT_EQ(text(heldRows), "2/23");
    // A saved order keeps its values exactly.
    if (savedNew > 0) {
      EXPECT_EQ(text("SELECT GROUP_CONCAT(DISTINCT CONCAT(Side, CAST(Sphere AS DECIMAL(6,2))) ORDER BY Side) "
                     "FROM order_lensproperties WHERE TRIM(OrdNumb) <> '" +
                     held + "'"),
                "L-1.25,R1.25");
    }

    // The next case on the program's own table again.
    ASSERT_TRUE(db_->exec(std::string("DROP TABLE ") + c.table));
    ASSERT_EQ(tables::createMissingSqlTables(connect()).made, std::vector<std::string>{c.table});
  }
}

// A change that lands between a save's first look at the tables and its
// write into the changed one (the write waits for the DBA's lock, the ALTER
// comes under it): the save is refused in words naming table and column or
// engine, and nothing of the order stays, in a table without transactions
// neither.
TEST_F(TablesChangedWhileRunning, AChangeBetweenTheSavesLookAndItsWriteKeepsNothingOfTheOrder) {
  struct Race {
    const char* table;
    const char* change;
    std::vector<std::string> words;
    int stored = 0;  // orders of other hands in the tables
    const char* language = "en";
  };
  const Race races[] = {
      {"order_lensproperties", "MODIFY Sphere DECIMAL(5,1)", {"order_lensproperties", "Sphere"}},
      {"order_lensproperties", "MODIFY Sphere INT", {"order_lensproperties", "Sphere"}},
      {"order_component", "ENGINE=MyISAM", {"order_component", "MyISAM", "deleted"}},
      {"order_header", "CHANGE Reference Referenz VARCHAR(30)", {"order_header", "Reference"}},
      {"order_header",
       "CHANGE Reference Referenz VARCHAR(30)",
       {"Die Tabelle order_header der Datenbank hat keine Spalte Reference mehr"},
       0,
       "de"},
      // Another order of the same reference.
      {"order_header", "ADD UNIQUE KEY shopref (Reference)", {"order_header", "shopref", "new-W1"}, 1},
  };
  pub().oSQLConnection->destroy();
  for (const Race& r : races) {
    SCOPED_TRACE(std::string(r.table) + " " + r.change);
    for (const std::string& t : tables::orderTablesSavedTogether())
      ASSERT_TRUE(db_->exec("DELETE FROM " + t)) << db_->diag().message;
    if (r.stored > 0) {
      ASSERT_TRUE(
          db_->exec("INSERT INTO order_header (OrdNumb, Reference) VALUES ('                 900', "
                    "'new-W1')"));
    }
    work.write("MEROVANT.INI", std::string("[LANGUAGE]\r\nLANG_GUI=") + r.language +
                                   "\r\n[MEROVANT]\r\nDATAACCESS=SQL\r\n[STATUS]\r\nENTRY=NEW\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) workstation("W1", "", ready[1], go[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_TRUE(db_->exec(std::string("LOCK TABLES ") + r.table + " WRITE")) << db_->diag().message;
    ASSERT_EQ(::write(go[1], "G", 1), 1);
    // The save waits at its first statement on the locked table, after its first look.
    bool waiting = false;
    for (int i = 0; i < 400 && !waiting; ++i) {
      waiting = text(
                    "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE LIKE 'Waiting for table "
                    "metadata lock' AND INFO LIKE '%" +
                    std::string(r.table) + "%' AND INFO NOT LIKE '%information_schema%'") == "1";
      if (!waiting) ::usleep(50000);
    }
    EXPECT_TRUE(waiting) << "the save did not wait for the locked table";
    ASSERT_TRUE(db_->exec(std::string("ALTER TABLE ") + r.table + " " + r.change)) << db_->diag().message;
    ASSERT_TRUE(db_->exec("UNLOCK TABLES"));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

    const std::map<std::string, Outcome> got = outcomes(work.read("W1.out"));
    ASSERT_TRUE(got.count("save"));
    EXPECT_EQ(got.at("save").status, "refused");
    for (const std::string& w : r.words)
      EXPECT_NE(got.at("save").words.find(w), std::string::npos) << w << ": " << got.at("save").words;
    for (const std::string& t : tables::orderTablesSavedTogether())
      EXPECT_EQ(text("SELECT COUNT(*) FROM " + t), t == "order_header" ? std::to_string(r.stored) : "0") << t;

    ASSERT_TRUE(db_->exec(std::string("DROP TABLE ") + r.table));
    ASSERT_EQ(tables::createMissingSqlTables(connect()).made, std::vector<std::string>{r.table});
  }
}

// What the start changes it reads back: a server that answers the change to
// InnoDB but keeps the engine (its sessions are held to MyISAM) leaves the
// table refused in words; a column the start adds where the server refuses
// to add it (the row would be too large) is named missing on a server the
// program asks table by table.
TEST_F(TablesChangedWhileRunning, TheStartReadsBackWhatItChangedAndNamesWhatItCouldNot) {
  pub().oSQLConnection->destroy();
  ASSERT_TRUE(db_->exec("ALTER TABLE order_status ENGINE=MyISAM"));
  settings_->set("SQL", "CONNECT",
                 env_.connectString(dbName_) +
                     ";INITSTMT={SET SESSION sql_mode='', SESSION enforce_storage_engine=MyISAM}");
  {
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    const app::SqlStartResult start = app::prepareSqlStorage(connection);
    EXPECT_TRUE(start.enginesChanged.empty());
    const std::string said = app::layoutRefusal(start.layoutProblems);
    EXPECT_NE(said.find("The table order_status of the database cannot be used"), std::string::npos) << said;
    EXPECT_NE(said.find("the server kept the engine MyISAM"), std::string::npos) << said;
    connection->destroy();
  }
  ASSERT_TRUE(db_->exec("ALTER TABLE order_status ENGINE=InnoDB"));

  ASSERT_TRUE(db_->exec("ALTER TABLE order_import DROP COLUMN Format, ADD pad VARCHAR(65490)"))
      << db_->diag().message;
  // The connection names no driver the program knows: every table is asked by the driver's catalogue.
  settings_->set("SQL", "DRIVER", "");
  settings_->set("SQL", "CONNECT", env_.connectString(dbName_));
  auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
  const app::SqlStartResult start = app::prepareSqlStorage(connection);
  connection->destroy();
  EXPECT_EQ(text("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = 'order_import' AND COLUMN_NAME = 'Format'"),
            "0")
      << "the server added the column after all";
  const std::string said = app::layoutRefusal(start.layoutProblems);
  EXPECT_NE(said.find("The table order_import of the database cannot be used"), std::string::npos) << said;
  EXPECT_NE(said.find("the column Format is missing"), std::string::npos) << said;
}

// A side table made MyISAM while a re-save is under way (it waits at the
// table, the DBA's lock held): the re-save writes nothing into a table that
// cannot take it back, and says one thing: refused, naming table and engine.
TEST_F(TablesChangedWhileRunning, ASideTableMadeMyIsamDuringAResaveTakesNothingOfIt) {
  pub().oSQLConnection->destroy();
  {
    test::MessageRecorder boxes;
    pub().oSQLConnection = connect();
    std::string why;
    ASSERT_TRUE(SqlRoadTest::saveNew("held", boxes, why)) << why;
    pub().oSQLConnection->destroy();
  }
  const std::string held = text("SELECT OrdNumb FROM order_header WHERE Reference LIKE 'held%'");
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::ofstream out("W1.out");
    auto connection = order::flow::test::SqlRoadTest::ownConnection();
    const bool started = app::prepareSqlStorage(connection).layoutProblems.empty();
    const order::OrderStorage& storage = sqlOrderStorage();
    auto window = Order_Header::create();
    window->clear();
    storage.bind(*window);
    const bool loaded = started && storage.load(*window, order::OrderKey::of(held), nullptr) == 0;
    if (::write(ready[1], loaded ? "R" : "F", 1) != 1) ::_exit(3);
    char g = 0;
    if (::read(go[0], &g, 1) != 1) ::_exit(4);
    (*window->oSideR->aCode)[0] =
        platform::Value::newArray({platform::Value("CXR"), platform::Value("01"), platform::Value("EX0")});
    const int rc = storage.save(*window, order::SaveOptions::overStored());
    out << "resave\t" << (rc == 0 ? "ok" : "refused") << "\t"
        << oneLine(order::flow::refusalText(storage.refusalCause(*window)) + " | " + window->cError) << "\n";
    out.close();
    connection->destroy();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'R');
  ASSERT_TRUE(db_->exec("LOCK TABLES order_component WRITE")) << db_->diag().message;
  ASSERT_EQ(::write(go[1], "G", 1), 1);
  bool waiting = false;
  for (int i = 0; i < 400 && !waiting; ++i) {
    waiting = text(
                  "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE LIKE 'Waiting for table "
                  "metadata lock' AND INFO LIKE '%order_component%'") == "1";
    if (!waiting) ::usleep(50000);
  }
  EXPECT_TRUE(waiting) << "the re-save did not wait for the locked table";
  ASSERT_TRUE(db_->exec("ALTER TABLE order_component ENGINE=MyISAM")) << db_->diag().message;
  ASSERT_TRUE(db_->exec("UNLOCK TABLES"));
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

  const std::map<std::string, Outcome> got = outcomes(work.read("W1.out"));
  ASSERT_TRUE(got.count("resave"));
  const Outcome& o = got.at("resave");
  EXPECT_EQ(o.status, "refused");
  for (const char* w : {"order_component", "MyISAM"})
    EXPECT_NE(o.words.find(w), std::string::npos) << o.words;
  EXPECT_EQ(o.words.find("could not take back"), std::string::npos) << o.words;
  EXPECT_EQ(o.words.find("half changed"), std::string::npos) << o.words;
  EXPECT_EQ(text("SELECT TRIM(CompCode) FROM order_component WHERE TRIM(OrdNumb) = '" + held +
                 "' AND Side = 'R' AND Position = '001'"),
            "C1R");
}

// The look a road takes at the tables tells every change whole where the
// server cuts a joined text at 1024 bytes (other MySQL-family servers'
// default).
TEST_F(TablesChangedWhileRunning, EveryChangeIsToldWhereTheServerCutsJoinedTextsShort) {
  struct Change {
    const char* table;
    const char* change;
    const char* named;  // what the words name
  };
  const Change changes[] = {
      {"order_lensproperties", "MODIFY Sphere DECIMAL(5,1)", "Sphere"},
      {"order_header", "MODIFY Reference VARCHAR(10)", "Reference"},
      {"order_lensproperties", "DROP PRIMARY KEY", "OrdNumb, Side"},
      {"order_header", "ADD UNIQUE KEY shopref (Reference)", "shopref"},
      {"order_shape", "ENGINE=MyISAM", "MyISAM"},
      {"order_component", "DROP COLUMN CompCode", "CompCode"},
  };
  pub().oSQLConnection->destroy();
  settings_->set("SQL", "CONNECT",
                 env_.connectString(dbName_) + ";INITSTMT={SET SESSION group_concat_max_len = 1024}");
  // Tables made well before the start, as a lab's are.
  ::sleep(2);
  auto connection = order::flow::test::SqlRoadTest::ownConnection();
  ASSERT_TRUE(app::prepareSqlStorage(connection).layoutProblems.empty());
  const data::RecordRows limit =
      data::SQL_Select(connection).fetchArray("SELECT @@SESSION.group_concat_max_len");
  ASSERT_TRUE(!limit.empty() && !limit[0].empty() && limit[0][0].isNumber());
  ASSERT_EQ(limit[0][0].number(), 1024);
  EXPECT_EQ(tables::sqlLayoutChangedWords(connection, 99310), "");
  for (const Change& c : changes) {
    SCOPED_TRACE(std::string(c.table) + " " + c.change);
    ASSERT_TRUE(db_->exec(std::string("ALTER TABLE ") + c.table + " " + c.change)) << db_->diag().message;
    const std::string words = tables::sqlLayoutChangedWords(connection, 99310);
    EXPECT_NE(words.find(std::string("The table ") + c.table), std::string::npos) << words;
    EXPECT_NE(words.find(c.named), std::string::npos) << words;
  }
  connection->destroy();
}

// Where nothing changed, a save looks at its tables once, outside the order
// number lock, and asks the server for no notes of the rows it writes: a new
// order through the window's road, then a re-save of it.
TEST_F(TablesChangedWhileRunning, ASaveWhereNothingChangedLooksOnceOutsideTheNumberLock) {
  pub().oSQLConnection->destroy();
  // Tables made well before the start, as a lab's are.
  ::sleep(2);
  auto connection = order::flow::test::SqlRoadTest::ownConnection();
  ASSERT_TRUE(app::prepareSqlStorage(connection).layoutProblems.empty());
  const test::GeneralLogToTable log(*db_);
  ASSERT_TRUE(log.ok());
  const data::RecordRows id = data::SQL_Select(connection).fetchArray("SELECT CONNECTION_ID()");
  ASSERT_TRUE(!id.empty() && !id[0].empty() && id[0][0].isNumber());
  const std::string session = std::to_string(static_cast<long>(id[0][0].number()));
  // The statements the program's session sent during one road, in order.
  const auto road = [&](const std::function<bool()>& run) {
    const std::string since = db_->query("SELECT NOW(6)").at(0).at(0).text();
    EXPECT_TRUE(db_->exec("SET GLOBAL general_log = 1"));
    EXPECT_TRUE(run());
    EXPECT_TRUE(db_->exec("SET GLOBAL general_log = 0"));
    // From the number lock or the transaction's begin to its commit (the
    // table objects read their columns once per link before).
    std::vector<std::string> sent;
    bool begun = false;
    for (const data::RecordRow& row :
         db_->query("SELECT argument FROM mysql.general_log WHERE event_time >= '" + since +
                    "' AND command_type IN ('Query', 'Execute') AND thread_id = " + session)) {
      const std::string statement = row.empty() ? std::string() : platform::lower(row[0].text());
      begun = begun || statement == "set autocommit=0" || statement.find("get_lock(") != std::string::npos;
      if (begun) sent.push_back(statement);
      if (statement == "commit") break;
    }
    EXPECT_EQ(sent.empty() ? "" : sent.back(), "commit");
    return sent;
  };
  const auto count = [](const std::vector<std::string>& sent, const std::string& what) {
    return std::count_if(sent.begin(), sent.end(),
                         [&](const std::string& s) { return s.find(what) != std::string::npos; });
  };
  const std::vector<std::string> saved = road([] {
    test::MessageRecorder boxes;
    std::string why;
    const bool ok = SqlRoadTest::saveNew("nothing changed", boxes, why);
    EXPECT_EQ(why, "");
    return ok;
  });
  EXPECT_EQ(count(saved, "information_schema"), 1);
  // The status event's row is no table the save looks at.
  EXPECT_EQ(count(saved, "show warnings"), count(saved, "insert into order_status"));
  bool locked = false;
  EXPECT_GT(count(saved, "get_lock("), 0);
  for (const std::string& s : saved) {
    if (s.find("get_lock(") != std::string::npos) locked = true;
    if (s.find("release_lock(") != std::string::npos) locked = false;
    if (locked) {
      EXPECT_EQ(s.find("information_schema"), std::string::npos) << s;
    }
  }
  const std::string number = text("SELECT OrdNumb FROM order_header WHERE Reference LIKE 'nothing changed%'");
  const std::vector<std::string> resaved = road([&] {
    const order::OrderStorage& storage = sqlOrderStorage();
    auto o = Order_Header::create();
    o->clear();
    storage.bind(*o);
    if (storage.load(*o, order::OrderKey::of(number), nullptr) != 0) return false;
    o->oSideR->nSphere = 2.5;
    return storage.save(*o, order::SaveOptions::overStored()) == 0;
  });
  EXPECT_EQ(count(resaved, "information_schema"), 1);
  EXPECT_EQ(count(resaved, "show warnings"), 0);
  EXPECT_EQ(text("SELECT CAST(Sphere AS DECIMAL(6,2)) FROM order_lensproperties WHERE TRIM(OrdNumb) = '" +
                 number + "' AND Side = 'R'"),
            "2.5");
  connection->destroy();
}

}  // namespace
}  // namespace orv
