// The connection's set-up from its section: connection strings, masking,
// server types, log names. No server needed.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlConnectString.h"
#include "data/sql/SqlLogFile.h"
#include "platform/Clock.h"
#include "support/TestDatabase.h"

namespace orv::data {
using config::TIniFile;

namespace {

using test::ScopedSqlSettings;

TEST(SqlConnectString, RulesInOrder) {
  struct Case {
    // Designated initialisers must name the members in the order SqlConnectKeys declares them, and
    // members left out keep their defaults. Reordering the struct therefore breaks this table at
    // compile time.
    SqlConnectKeys k;
    const char* expected;
  } cases[] = {
      {{}, "DRIVER=;SERVER=;UID=;PWD=;DATABASE="},
      {{.dsn = "d", .driver = "x", .user = "u", .pass = "p", .port = "1", .connect = "DSN=raw;X=1"},
       "DSN=raw;X=1"},
      {{.trust = "yes", .connect = "DSN=raw"}, "DSN=raw;Trusted_Connection=yes"},
      {{.dsn = "d", .driver = "x", .user = "u", .pass = "p", .port = "1"}, "DSN=d;UID=u;PWD=p"},
      {{.driver = "Oracle in XE",
        .server = "h",
        .user = "u",
        .pass = "p",
        .port = "1521",
        .database = "scott"},
       "DRIVER=Oracle in XE;SERVER=h;DBQ=h:1521;UID=scott;PWD=p"},
      {{.driver = "Oracle in XE", .server = "h", .user = "u", .pass = "p", .database = "db"},
       "DRIVER=Oracle in XE;SERVER=h;UID=u;PWD=p;DATABASE=db"},
      {{.driver = "MySQL", .server = "h", .user = "u", .pass = "p", .port = "3306", .database = "db"},
       "DRIVER=MySQL;SERVER=h;PORT=3306;UID=u;PWD=p;DATABASE=db"},
      // Values that would break the string are braced, "}" doubled.
      {{.driver = "SQL Server", .server = "h", .user = " u", .pass = "a;b}c", .database = "x=y"},
       "DRIVER=SQL Server;SERVER=h;UID={ u};PWD={a;b}}c};DATABASE={x=y}"},
      {{.driver = "d", .pass = "{p", .trust = "yes "},
       "DRIVER=d;SERVER=;UID=;PWD={{p};DATABASE=;Trusted_Connection={yes }"},
  };
  // The whole text is compared, so the order of the keys counts too. A given connect text wins
  // over dsn, and dsn wins over driver; only trust is still appended to a connect text. For Oracle
  // a port switches the form: port 1521 and database scott give DBQ=h:1521 with UID=scott in place
  // of u, while without a port the general form with UID=u and DATABASE=db is used.
  for (const Case& c : cases) EXPECT_EQ(buildConnectString(c.k), c.expected);
}

// Only values are replaced. The spelling and order of the keys stay, so a masked text can still be
// compared with the settings.
TEST(SqlConnectString, PasswordsMasked) {
  EXPECT_EQ(maskConnectString("DRIVER=x;UID=u;PWD=secret;DATABASE=d"), "DRIVER=x;UID=u;PWD=***;DATABASE=d");
  // The doubled "}}" does not end the braced value and the ";" inside it does not separate keys. A
  // mask that stopped at the first ";" would leave "cr}}et}" readable.
  EXPECT_EQ(maskConnectString("DRIVER=x;PWD={se;cr}}et};DATABASE=d"), "DRIVER=x;PWD=***;DATABASE=d");
  EXPECT_EQ(maskConnectString("Password=secret"), "Password=***");
  // Leaving the installation, the account and its server go as well.
  EXPECT_EQ(maskConnectString("DRIVER={x};Server=h;DBQ=h:1;UID={a;b};user=u;PWD=p;PORT=3306",
                              ConnectSecrets::Account),
            "DRIVER={x};Server=***;DBQ=***;UID=***;user=***;PWD=***;PORT=3306");
  // Here the connect string sits in running log text, so a value ends at ";", at the line break or
  // at the end of the text. Both lines are masked, and the UID stays because only passwords are
  // meant.
  EXPECT_EQ(maskSecrets("12:00  SQL:  Try to connect: DRIVER=x;pwd={a;b}}c};UID=u\r\nnext PWD=z"),
            "12:00  SQL:  Try to connect: DRIVER=x;pwd=***;UID=u\r\nnext PWD=***");
  // The key must stand alone: "pwd" as the tail of a longer name is no password key.
  EXPECT_EQ(maskSecrets("SELECT oldpwd=1"), "SELECT oldpwd=1");
  // Case and the blanks around the key do not matter.
  EXPECT_TRUE(connectStringHasKey("DRIVER=x; option =3", "OPTION"));
  // This OPTION is part of the braced DRIVER value and so does not count as a key.
  EXPECT_FALSE(connectStringHasKey("DRIVER={a;OPTION=3}", "OPTION"));
}

TEST(SqlConnection, ServerTypeFromTheDriverName) {
  struct Case {
    const char* driver;
    const char* type;
  } cases[] = {{"SQL Server", "MSSQL"},
               {"sql native client 11.0", "MSSQL"},
               {"MySQL ODBC 8.0 ANSI Driver", "MYSQL"},
               {"MariaDB Unicode", "MYSQL"},
               {"Oracle in OraClient", "ORA"},
               {"ORACLE and MySQL", "MYSQL"},
               {"Microsoft Access Driver (*.mdb)", "ACCESS"},
               {"PostgreSQL", "UNKNOWN"},
               {"", "UNKNOWN"}};
  // The type is found by a part of the name, in either case. MySQL is decided before Oracle, as
  // "ORACLE and MySQL" shows, and "SQL" alone is not enough: PostgreSQL stays UNKNOWN.
  for (const Case& c : cases) EXPECT_EQ(SQL_Connection::serverTypeOf(c.driver), c.type) << c.driver;
}

TEST(SqlConnection, LogNamesLevelAndPublishing) {
  ScopedPub pub;
  ScopedSqlSettings ini;
  // The fixed date makes the 20240305 in the DAILY log names predictable.
  platform::ScopedClock clock(platform::Date::fromYmd(2024, 3, 5), 10, 0, 0);
  ini->set("SQL", "DRIVER", "SQL Server");
  ini->set("SQL", "LOGINTERVAL", "DAILY");
  ini->set("SQL", "LOGTYPE", "PERCONN");
  ini->set("SQL", "LOGCONN", "2");
  ini->set("SQL_STAT", "DRIVER", "MySQL");
  ini->set("SQL_STAT", "LOGINTERVAL", "daily");
  ini->set("SQL_STAT", "LOGTYPE", "PERTHREAD");
  ini->set("SQL_STAT", "LOGFILE", "LOG\\Stat");

  SQL_Connection c("SQL", "ZU6");
  EXPECT_EQ(c.cServerType, "MSSQL");
  EXPECT_EQ(c.cDriver, "SQL SERVER");
  // The name is put together from the base name, the day for DAILY and the connection's name for
  // PERCONN.
  EXPECT_EQ(c.cLogFile, "SQLError_20240305_ZU6.log");
  EXPECT_EQ(c.cTimeLogFile, "SQLTime_20240305_ZU6.log");
  EXPECT_EQ(c.nLog, 2);
  EXPECT_EQ(pub->cPubServerType, "MSSQL");
  EXPECT_FALSE(c.isconnected());

  SQL_Connection unnamed;
  EXPECT_EQ(unnamed.cType, "UNKNOWN");
  // Without a name the PERCONN part is empty, but its underscore stays.
  EXPECT_EQ(unnamed.cLogFile, "SQLError_20240305_.log");

  SQL_Connection stat("SQL_STAT", "SQL_STAT", "", false, 1, false);
  EXPECT_EQ(stat.cServerType, "MYSQL");
  EXPECT_EQ(stat.nLog, 1);
  // LOGFILE replaces the base name and its folder. The thread number differs from run to run, so
  // it is asked for here.
  EXPECT_EQ(stat.cLogFile, "LOG\\Stat_" + std::to_string(currentThreadId()) + ".log");
  EXPECT_EQ(pub->cPubServerType, "MSSQL") << "a connection that does not publish leaves it";

  SQL_Connection missing("NO_SUCH_SECTION");
  EXPECT_EQ(missing.cServerType, "UNKNOWN");
  EXPECT_EQ(missing.cLogFile, "SQLError.log");
  test::TempDir dir;
  // The log name is relative, so the folder must change before connect() writes its failure. Being
  // declared after dir, cwd is also destroyed before it.
  test::ScopedCwd cwd(dir.path());
  EXPECT_FALSE(missing.connect());
  // An empty password is masked as well, so the text does not tell whether one was set.
  EXPECT_EQ(missing.maskedConnectString(), "DRIVER=;SERVER=;UID=;PWD=***;DATABASE=");
  EXPECT_NE(dir.read("SQLError.log").find("UNKNOWN:  failed"), std::string::npos);
}

TEST(SqlConnection, SettingsComeFromMerovantIniWithEncipheredLogin) {
  ScopedPub pub;
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  std::string file = "MEROVANT.INI";
  {
    // The inner block ends the writer's life before the file is read back and opened again.
    TIniFile w(file);
    // ODBC refuses a driver that is not installed before any server is contacted, so connect()
    // fails the same way on any machine without it.
    w.SetString("SQL", "DRIVER", "No Such Driver 9");
    w.SetString("SQL", "SERVER", "db.example");
    w.SetString("SQL", "USER", "optician", true);
    // The ";" makes this a value that has to be braced. The mask must cover all of it, or a rest
    // would show up in the exact comparison below.
    w.SetString("SQL", "PASS", "s3cr;et", true);
    w.SetString("SQL", "DATABASE", "shop");
    w.SetString("SQL", "PROMPT", "NO");
    w.SetString("SQL", "LOGCONN", "2");
  }
  EXPECT_EQ(dir.read("MEROVANT.INI").find("s3cr;et"), std::string::npos) << "stored enciphered";
  // The connection takes its section from this shared object, so it must be set before the
  // connection is created.
  pub->oLensIni = std::make_shared<TIniFile>(file);

  SQL_Connection c;
  EXPECT_FALSE(c.connect());
  EXPECT_EQ(c.maskedConnectString(),
            "DRIVER=No Such Driver 9;SERVER=db.example;UID=optician;PWD=***;DATABASE=shop");
  EXPECT_FALSE(c.ErrorMessage().empty());
  std::string log = dir.read("SQLError.log");
  EXPECT_NE(log.find("UNKNOWN:  Try to connect: DRIVER=No Such Driver 9;"), std::string::npos) << log;
  EXPECT_NE(log.find("UNKNOWN:  failed"), std::string::npos);
  EXPECT_EQ(log.find("s3cr"), std::string::npos);
  EXPECT_EQ(c.cDatabase, "shop");
}

}  // namespace
}  // namespace orv::data

#include "data/sql/Odbc.h"

// A session killed by the server shows as whichever socket call failed first,
// so each form must lead to the one reconnect.
TEST(SqlConnection, LostConnectionCodes) {
  struct Case {
    const char* state;
    long code;
    bool lost;
  };
  const Case cases[] = {{"08S01", 0, true},     {"HY000", 2006, true}, {"HY000", 2013, true},
                        {"HY000", 5013, true},  {"HY000", 5014, true}, {"HY000", 3113, true},
                        {"23000", 1062, false}, {"HY000", 5015, true}, {"42S02", 1146, false},
                        {"HY000", 5012, false}};
  // With the general state HY000 the native code decides, while 08S01 is enough with code 0. The
  // codes are matched one by one: 5013 to 5015 mean a lost session, 5012 does not.
  for (const Case& c : cases)
    EXPECT_EQ(orv::data::odbc::connectionLost({c.state, c.code, "x"}), c.lost) << c.state << " " << c.code;
}
