// The order list of an installation that keeps its orders in the SQL tables
// of the test server: the stored orders are listed, opened, copied, printed,
// exported, changed in status, deleted and sent, with no DBF order table at
// all; an order another workstation stores shows in the list.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <fstream>

#include "app/startup/UserThread.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/fral/FralOrder.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/sql/OrderDbTest.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "transfer/SendOrder.h"
#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"
#include "windows/orderlist/EntryWindows.h"
#include "windows/orderlist/List.h"

namespace orv::windows::orderlist {
namespace {

using orv::order::Order_Header;
using platform::Value;
using Numbers = std::vector<std::string>;

class ListOnSql : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cwd_ = std::make_unique<test::ScopedCwd>(dir_.path());
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
    config::writeDefaultSettings(dir_.path());
    dir_.write("MEROVANT.INI",
               "[MEROVANT]\nDATAACCESS=SQL\n[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n"
               "[CONFIGURATION]\nDATAACCESS=SQL\n");
    dir_.write("USER.INI", "[ORDER]\nDELETE=DIRECT\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    registerOrderListFunctions(platform::functions());
    if (!platform::functions().exists("SHOWSYSTINFO"))
      platform::functions().bind("SHOWSYSTINFO", [] { return Value(); });
    createSchema();
    test::createOrderLookupTables(*db_);
    pub().oSQLConnection = connect();
    pub().cPubServerType = "MYSQL";
    platform::functions().add("OrderEntry", [this](platform::CallArgs& a) {
      const std::string number = a[2].isText() ? a[2].text() : "";
      // What the order window's own load finds at that moment.
      auto window = Order_Header::create();
      window->clear();
      const bool loadable = storage().load(*window, orv::order::OrderKey::of(number)) == 0;
      entries_.push_back((a[1].isText() ? a[1].text() : "") + " " + platform::allTrim(number) +
                         (loadable ? " " + platform::allTrim(window->cReference) : " not loadable"));
      return Value();
    });
  }
  void TearDown() override {
    delete shell_.data();
    entryWindowAccess() = {};
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    ui::setDesktopSize({});
    cwd_.reset();
    DbTest::TearDown();
  }
  static const orv::order::OrderStorage& storage() { return orv::order::sqlOrderStorage(); }

  // A stored order; its number as the list shows it, trimmed.
  std::string store(const std::string& reference, const std::string& recStat) {
    auto o = test::storedOrder("B");
    o->cOrdNumb.clear();  // the SQL store gives the number
    o->cReference = reference;
    o->cRecStat = recStat;
    o->cRecType = "N";
    EXPECT_EQ(storage().save(*o), 0) << o->cError << statementLog();
    return platform::allTrim(o->cOrdNumb);
  }
  std::string recStatOf(const std::string& number) {
    auto o = Order_Header::create();
    o->clear();
    if (storage().load(*o, orv::order::OrderKey::of(number)) != 0) return "gone";
    return platform::allTrim(o->cRecStat);
  }

  List& open() {
    shell_ = ui::CREATESHELLWINDOW("", "LIST");
    EXPECT_TRUE(shell_);
    list_ = new List(shell_->oMain, nullptr, {0, 0}, ui::currentSize(shell_->oMain), false);
    list_->oShell = shell_;
    list_->create();
    list_->show();
    test::showActive(shell_);
    return *list_;
  }
  Numbers numbers() const {
    Numbers out;
    if (list_->lEmpty) return out;
    for (const auto& row : list_->rows()) out.push_back(platform::allTrim(row[3].text()));
    std::sort(out.begin(), out.end());
    return out;
  }
  int rowOf(const std::string& number) const {
    for (size_t i = 0; i < list_->rows().size(); ++i)
      if (platform::allTrim(list_->rows()[i][3].text()) == number) return static_cast<int>(i) + 1;
    return 0;
  }
  void cursorOn(const std::string& number) {
    list_->oBrow->nPointer = rowOf(number);
    list_->oBrow->aMark.clear();
  }

  test::TempDir dir_;
  std::unique_ptr<test::ScopedCwd> cwd_;
  QPointer<ui::VQ_ShellDialog> shell_;
  List* list_ = nullptr;
  std::vector<std::string> entries_;
};

TEST_F(ListOnSql, TheStoredOrdersAreListedOpenedPrintedExportedChangedAndDeleted) {
  if (IsSkipped() || HasFatalFailure()) return;
  test::MessageRecorder boxes;
  const std::string miller = store("Miller", "REQU");
  const std::string smith = store("Smith", "PREP");
  Numbers both{miller, smith};
  std::sort(both.begin(), both.end());
  List& l = open();
  ASSERT_EQ(numbers(), both);
  EXPECT_EQ(platform::allTrim(l.rows()[static_cast<size_t>(rowOf(miller)) - 1][2].text()), "Miller");
  EXPECT_EQ(l.statuses()[static_cast<size_t>(rowOf(miller)) - 1], "REQU");

  // Edit and copy: the window is called with the order and can load it.
  cursorOn(smith);
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_TRUE(l.loadOrder("C"));
  EXPECT_EQ(entries_, (std::vector<std::string>{"U " + smith + " Smith", "C " + smith + " Smith"}));

  // Print: the sheet gets the stored order.
  std::vector<std::string> printed;
  platform::functions().add("PRINTORDER", [&printed](platform::CallArgs& a) {
    auto o = std::dynamic_pointer_cast<Order_Header>(a[0].object());
    printed.push_back(o ? platform::allTrim(o->cReference) : "");
    return Value(true);
  });
  cursorOn(miller);
  EXPECT_TRUE(l.PrintOrder());
  EXPECT_EQ(printed, std::vector<std::string>{"Miller"});

  // Export: the file of the order's reference.
  formats::fral::registerFralMethods();
  l.ExportOrder("FRAL");
  std::ifstream in(dir_ / "Miller.ini", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(written.empty());

  // Status change: the requested order becomes prepared.
  boxes->clear();
  test::whenShown("ChangeStatus", [](QWidget* dlg) {
    test::click(test::control<ui::XG_DesignRadioButton>(dlg, "RBRequPrep")->oStat);
    test::processEvents();
    test::click(ui::publicControl<ui::XG_DesignButton>("oB_Status01"));
  });
  l.ChangeStatus();
  EXPECT_EQ(recStatOf(miller), "PREP");
  EXPECT_EQ(recStatOf(smith), "PREP");
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{pub().oLang->getText(10021)});
  EXPECT_EQ(l.statuses()[static_cast<size_t>(rowOf(miller)) - 1], "PREP");

  // Delete: gone from the tables and the list; the other one stays.
  cursorOn(smith);
  l.deleteOrder();
  EXPECT_EQ(recStatOf(smith), "gone");
  EXPECT_EQ(numbers(), Numbers{miller});
  l.refreshBrowser(true);
  EXPECT_EQ(numbers(), Numbers{miller});
}

// On SQL storage too, a stored reference with umlauts names its export file
// on disk as the user reads it, in the folder of the settings, and the box
// names that file in the program's text.
TEST_F(ListOnSql, AnExportNamesItsFileWithTheUmlautsOfTheStoredReference) {
  if (IsSkipped() || HasFatalFailure()) return;
  test::MessageRecorder boxes;
  const std::string number = store("M\x81ller-Wei\xe1", "PREP");  // "Müller-Weiß"
  pub().oLensIni->SetString("PATH", "EXPORT", "Auftr\x84ge");     // "Aufträge"
  List& l = open();
  cursorOn(number);
  formats::fral::registerFralMethods();
  l.ExportOrder("FRAL");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "Auftr\u00e4ge" / "M\u00fcller-Wei\u00df.ini"));
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("/Auftr\x84ge/M\x81ller-Wei\xe1.ini"), std::string::npos)
      << boxes->texts()[0];
}

TEST_F(ListOnSql, AnOrderAnotherWindowHoldsIsNotOpenedForEditing) {
  if (IsSkipped() || HasFatalFailure()) return;
  test::MessageRecorder boxes;
  const std::string number = store("Held", "PREP");
  List& l = open();
  auto holder = Order_Header::create();
  holder->clear();
  orv::order::OrderKey held = orv::order::OrderKey::of(number);
  ASSERT_EQ(storage().lock(*holder, held), 0) << holder->cError;
  cursorOn(number);
  EXPECT_FALSE(l.loadOrder("U"));
  EXPECT_TRUE(entries_.empty());
  EXPECT_EQ(boxes->texts().size(), 1u);
  ASSERT_EQ(storage().unlock(*holder, held), 0);
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_EQ(entries_, std::vector<std::string>{"U " + number + " Held"});
}

TEST_F(ListOnSql, ASendWhoseOutboxCannotBeWrittenKeepsTheWindowWithTheReasonUntilItIsClosed) {
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string number = store("Smith", "PREP");
  pub().oLensIni->SetString("ORDER", "TRANSFER", "FILE");
  pub().oLensIni->SetString("ORDER", "FILEFORMAT", "VCA");
  transfer::registerSendOrderClass();
  test::RecordingStatusWindow window;
  platform::installStatusWindowFactory([&window](const platform::StatusWindowOptions&) {
    return std::make_unique<test::ForwardingStatusWindow>(window);
  });
  test::MessageRecorder boxes;
  List& l = open();
  // A file where the folder should be, by a plain name and by one with
  // umlauts: no process, root included, writes there.
  for (const std::string folder : {"OUTBOX", "AUSG\x8eNGE"}) {
    SCOPED_TRACE(folder);
    pub().oLensIni->SetString("ORDER", "FILENAME", folder + "\\ORDERS.VCA");
    std::ofstream(platform::hostPath(folder)) << "not a folder";
    window = {};
    l.sendOrder();
    EXPECT_NE(window.error.find(platform::programText(std::filesystem::absolute(platform::hostPath(folder)))),
              std::string::npos)
        << window.error;
    EXPECT_NE(window.error.find("(" + pub().oLang->getText(98300) + ")"), std::string::npos) << window.error;
    EXPECT_NE(window.error.find(pub().oLang->getText(10003)), std::string::npos) << window.error;
    // What the user is left with is why, not a step that never ran.
    ASSERT_FALSE(window.texts.empty());
    EXPECT_EQ(window.texts.back(), window.error);
    EXPECT_TRUE(window.waited) << "the window closed before the user could read why";
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(boxes->texts().empty());
    EXPECT_EQ(recStatOf(number), "PREP");
  }
  platform::installStatusWindowFactory(nullptr);
  platform::classes().remove("SendOrder");
}

// Two workstations on the database, each a process with a host name of its
// own (the session's name) and a data folder of its own: the other one
// stores an order, posts the notice as the order window's save does and quits
// at once; this one's list shows the order.
TEST_F(ListOnSql, AnOrderOfAWorkstationThatQuitsAtOnceReachesTheOtherList) {
  if (IsSkipped() || HasFatalFailure()) return;
  // A beat and a list check every second keep the test short.
  pub().oLensIni->SetString("USER", "CHECKUSER", "1");
  pub().oLensIni->SetString("USER", "CHECKUPDATE", "1");
  pub().oUserIni->SetString("USER", "MULTIUSER", "YES");
  const std::filesystem::path other = dir_ / "WS2";
  std::filesystem::create_directories(other);
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    if (e.path().extension() == ".INI") std::filesystem::copy_file(e.path(), other / e.path().filename());

  // Forked before any thread of this process runs SQL: the child then finds
  // no lock of the driver held.
  int go[2], told[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(told), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(go[1]);
    ::close(told[0]);
    int code = 1;
    const bool ownHost = ::unshare(CLONE_NEWUTS) == 0 && ::sethostname("WS2", 3) == 0;
    std::filesystem::current_path(other);
    if (!ownHost) {  // without the right to name a host, the settings name the session
      config::TIniFile("USER.INI").SetString("USER", "NAME", "WS2");
      config::TIniFile("MEROVANT.INI").SetString("USER", "NAMETYPE", "INIFILE");
    }
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    // The parent's connection is never closed here (_exit runs no destructor).
    const std::shared_ptr<data::SQL_Connection> parents = pub().oSQLConnection;
    pub().oSQLConnection = connect();
    {
      app::UserThread session("MEROVANT");
      char c = 0;
      if (session.start() && session.awaitFirstBeat(1000) && ::read(go[0], &c, 1) == 1) {
        const std::string number = store("Elsewhere", "PREP");
        if (!number.empty() && session.setUpdate() &&
            ::write(told[1], number.data(), number.size()) == static_cast<ssize_t>(number.size()))
          code = 0;
      }
      session.terminate();
      session.synchronize(0);
    }
    ::_exit(code);
  }
  ::close(go[0]);
  ::close(told[1]);
  // On every way out the other workstation is let go and waited for.
  struct Child {
    pid_t pid;
    int go, told;
    int end() {
      int status = -1;
      if (go >= 0) ::close(go);
      go = -1;
      if (pid > 0 && ::waitpid(pid, &status, 0) == pid) pid = -1;
      return status;
    }
    ~Child() {
      end();
      ::close(told);
    }
  } child{pid, go[1], told[0]};

  auto session = std::make_shared<app::UserThread>("MEROVANT", connect());
  pub().oPubUser = Value(std::static_pointer_cast<platform::Object>(session));
  struct Stop {
    std::shared_ptr<app::UserThread> s;
    ~Stop() {
      s->terminate();
      s->synchronize(0);
      pub().oPubUser = Value();
    }
  } stop{session};
  ASSERT_TRUE(session->start());
  ASSERT_TRUE(session->awaitFirstBeat(1000));
  open();
  // The notice comes a second after the list's load, as a later save would.
  const auto wait = [](std::chrono::milliseconds span, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      test::processEvents();
      if (done()) return true;
      QThread::msleep(50);
    }
    return false;
  };
  wait(std::chrono::milliseconds(1100), [] { return false; });
  ASSERT_EQ(::write(child.go, "1", 1), 1);
  const int status = child.end();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other workstation stored nothing";
  char buf[64] = {};
  const ssize_t got = ::read(child.told, buf, sizeof buf - 1);
  ASSERT_GT(got, 0);
  const std::string number(buf, static_cast<size_t>(got));
  EXPECT_EQ(db_->query("SELECT user FROM system_user WHERE user = 'WS2' AND online = 'N'").size(), 1u)
      << "the other workstation's session has ended";
  EXPECT_TRUE(wait(std::chrono::seconds(20),
                   [&] {
                     const Numbers n = numbers();
                     return std::find(n.begin(), n.end(), number) != n.end();
                   }))
      << "order " << number << " of the workstation that quit is not listed";
}

}  // namespace
}  // namespace orv::windows::orderlist
