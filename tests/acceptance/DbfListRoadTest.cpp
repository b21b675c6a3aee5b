// Shops on DBF storage, the program started as main() starts it. One whose
// order header index can be neither opened nor built: the program says so,
// its order list shows the stored orders all the same, and the start's
// reorganisation keeps their side rows. One whose outside order program does
// not end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/PrinterList.h"
#include "ui/controls/XG_DesignRadioBox.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

const char* const kStored[] = {"5001", "5002", "5003", "5004"};

// The data folder of a first start in the working folder, in English, with
// prepared orders another workstation stored in the tables the program makes.
template <class Numbers>
void setUpShop(const Numbers& numbers) {
  ASSERT_TRUE(RoadFolder::english());
  app::setProgramVersion({{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
  ScopedPub fresh;
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  tables::createMissingTables(*pub().oLensIni);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", *pub().oLensIni));
  data::DBF_Table* head = tables::dbfTable("ORDHEAD");
  ASSERT_TRUE(head && head->aStruc);
  for (const char* n : numbers) {
    data::RecordPtr rec = head->Record();
    rec->set("ORDNUMB", data::RecordValue(platform::padL(n, 10)));
    rec->set("REFERENCE", data::RecordValue(std::string("Stored ") + n));
    rec->set("RECSTAT", data::RecordValue("PREP"));
    rec->set("RECTYPE", data::RecordValue("N"));
    ASSERT_TRUE(head->insert(rec));
  }
  tables::CLOSE_DBF_TABLE("ORDHEAD");
}

// The main window of a first start and the boxes after it, their texts
// into said.
QWidget* startAndAnswer(Hands& h, std::string& said) {
  QWidget* main = startMainWindow(h, said);
  for (std::string more = h.answerBox(1000); !more.empty(); more = h.answerBox(1000)) said += " | " + more;
  return main;
}

// The stored orders the list shows, in their order of kStored.
std::vector<std::string> listedOrders(QWidget* main) {
  std::vector<std::string> found;
  for (const char* n : kStored)
    if (test::listRowOf(main, n) >= 0) found.emplace_back(n);
  return found;
}

// Every road here walks the real windows.
class DbfShop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
      GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  }
};

// A click on the list's filter box of that name.
void clickListBox(Road& r, QWidget* main, const char* name) {
  auto* b = r.gui([&]() -> ui::XG_DesignRadioBox* {
    for (auto* box : main->findChildren<ui::XG_DesignRadioBox*>(name)) return box;
    return nullptr;
  });
  if (!b) r.fail(std::string("the list has no ") + name);
  r.act([b] { test::click(b->oStat); });
}

fs::path headerIndex() {
  for (const auto& e : fs::recursive_directory_iterator(fs::current_path()))
    if (platform::upper(e.path().filename().string()) == "ORDER_HEADER.NTX") return e.path();
  return {};
}

TEST_F(DbfShop, AStartWhoseHeaderIndexCannotBeBuiltListsTheStoredOrders) {
  RoadFolder shop("road-dbf-index");
  const fs::path& folder = shop.path;
  ASSERT_NO_FATAL_FAILURE(setUpShop(kStored));
  {
    ScopedPub fresh;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    // One of them with a side row, which a reorganisation must not take
    // for a row without its header.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDPROP", *pub().oLensIni));
    data::RecordPtr side = tables::dbfTable("ORDPROP")->Record();
    side->set("ORDNUMB", data::RecordValue(platform::padL(kStored[0], 10)));
    ASSERT_TRUE(tables::dbfTable("ORDPROP")->insert(side));
    tables::CLOSE_DBF_TABLE("ORDPROP");
  }
  // No index can be opened or built where the header's is.
  const fs::path ntx = headerIndex();
  ASSERT_FALSE(ntx.empty());
  fs::remove(ntx);
  fs::create_directory(ntx);

  std::string said;
  std::vector<std::string> listed;
  Road road(folder / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start without the header's index");
        QWidget* main = startAndAnswer(h, said);
        r.step("the list");
        listed = r.gui([main] { return listedOrders(main); });
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  EXPECT_NE(said.find("ORDER_HEADER.NTX"), std::string::npos) << said;
  const std::vector<std::string> all(std::begin(kStored), std::end(kStored));
  EXPECT_EQ(listed, all);
  ScopedPub after;
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDPROP", *pub().oLensIni));
  EXPECT_EQ(tables::dbfTable("ORDPROP")->countRecords(), 1);
  EXPECT_FALSE(tables::dbfTable("ORDPROP")->isDeleted(1));
  tables::CLOSE_DBF_TABLE("ORDPROP");
}

// Another program leaves the header's index emptied while the shop works
// (its rebuild stopped half-way): a change of the list's view says so in a
// box and shows no row; with the index back the view lists them all.
TEST_F(DbfShop, AViewChangeBesideAnEmptiedHeaderIndexSaysSoAndShowsNoHalfList) {
  RoadFolder shop("road-dbf-cut");
  ASSERT_NO_FATAL_FAILURE(setUpShop(kStored));
  std::string said, cut, after;
  std::vector<std::string> before, during, again;
  Road road(shop.path / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start");
        QWidget* main = startAndAnswer(h, said);
        const auto stored = [main] { return listedOrders(main); };
        before = r.gui(stored);
        r.step("another program empties the header's index and stops");
        const fs::path ntx = headerIndex();
        if (ntx.empty()) r.fail("no ORDER_HEADER.NTX in the data folder");
        const fs::path kept = shop.path / "kept.ntx";
        fs::copy_file(ntx, kept, fs::copy_options::overwrite_existing);
        fs::resize_file(ntx, 0);
        r.step("the delivered orders");
        clickListBox(r, main, "LDELIVERED");
        cut = h.answerBox(30000);
        h.shoot(main, "list-index-cut");
        during = r.gui(stored);
        r.step("the index back, the current orders");
        fs::copy_file(kept, ntx, fs::copy_options::overwrite_existing);
        clickListBox(r, main, "LACTUAL");
        after = h.answerBox(2000);
        again = r.gui(stored);
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  const std::vector<std::string> all(std::begin(kStored), std::end(kStored));
  EXPECT_EQ(before, all) << said;
  EXPECT_NE(cut.find("ORDER_HEADER.DBF"), std::string::npos) << cut;
  // No half list, nor the current orders under the delivered view.
  EXPECT_TRUE(during.empty()) << during.size();
  EXPECT_EQ(after, "");
  EXPECT_EQ(again, all);
}

// Another program builds the header's index anew with another key while
// the shop works (its INDEX ON over a shared open): a change of the list's
// view says so in a box naming that index.
TEST_F(DbfShop, AViewChangeBesideAHeaderIndexOfAnotherKeySaysSoNamingIt) {
  RoadFolder shop("road-dbf-otherkey");
  ASSERT_NO_FATAL_FAILURE(setUpShop(kStored));
  std::string said, box;
  std::vector<std::string> before;
  Road road(shop.path / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start");
        QWidget* main = startAndAnswer(h, said);
        const auto stored = [main] { return listedOrders(main); };
        before = r.gui(stored);
        r.step("another program builds the header's index anew by another key");
        const fs::path ntx = headerIndex();
        if (ntx.empty()) r.fail("no ORDER_HEADER.NTX in the data folder");
        {
          auto other = platform::dbf::WorkArea::open(ntx.parent_path() / "ORDER_HEADER.DBF", "OTHER", {},
                                                     nullptr, nullptr);
          if (!other || !other->createIndex(ntx, "", "DESCEND(ORDNUMB)"))
            r.fail("the other program's INDEX ON failed");
        }
        r.step("the delivered orders");
        clickListBox(r, main, "LDELIVERED");
        box = h.answerBox(30000);
        h.shoot(main, "list-index-other-key");
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  const std::vector<std::string> all(std::begin(kStored), std::end(kStored));
  EXPECT_EQ(before, all) << said;
  EXPECT_NE(box.find("Another program built the index file ORDER_HEADER.NTX anew"), std::string::npos) << box;
}

// The visible status window whose title or line holds the text, or null.
QWidget* statusWindowSaying(const std::string& text) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->objectName() != "StatusDlg") continue;
    const std::string line = test::shownText(test::find(w, "cStatus"));
    if (w->windowTitle().toStdString().find(text) != std::string::npos ||
        line.find(text) != std::string::npos)
      return w;
  }
  return nullptr;
}

bool runs(const std::string& pidFile) {
  std::ifstream pid(pidFile);
  std::string number;
  if (!(pid >> number)) return false;
  std::ifstream in("/proc/" + number + "/stat");
  std::string line;
  return std::getline(in, line) && line.rfind(") Z") == std::string::npos;
}

// The send button with an outside order program that ignores the ask to end
// and leaves an uploader behind: while the send waits, the program's windows
// stay alive behind a progress box; past its time the program is ended with
// its uploader, which delivers nothing later, and the send's window says so,
// the order left unsent.
TEST_F(DbfShop, AnOrderProgramThatDoesNotEndLeavesTheWindowsAliveAndIsEnded) {
  RoadFolder shop("road-order-program");
  const fs::path& folder = shop.path;
  const char* const kOrder[] = {"6001"};
  ASSERT_NO_FATAL_FAILURE(setUpShop(kOrder));
  const std::string program = (folder / "edi.sh").string();
  {
    std::ofstream(program) << "#!/bin/sh\ntrap '' TERM\ncd " << folder.string()
                           << "\n(while [ ! -e go ]; do sleep 0.1; done; cp \"$1\" delivered) &\n"
                              "echo $! > uploader.pid\necho $$ > program.pid\nsleep 60\n";
    fs::permissions(program, fs::perms::owner_all);
    config::TIniFile lens("MEROVANT.INI");
    lens.SetString("ORDER", "TRANSFER", "INTERFACE");
    lens.SetString("ORDER", "INTERFACE", "EDIPROG");
    config::TIniFile interfaces("INTERFACE.INI");
    interfaces.SetString("EDIPROG", "PROGRAM", program);
    interfaces.SetString("EDIPROG", "TIMEOUT", "4");
  }

  std::string waiting, said, sentAs;
  bool timerFired = false, programRanMeanwhile = false;
  Road road(folder / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start");
        startMainWindow(h, said);
        for (std::string more = h.answerBox(1000); !more.empty(); more = h.answerBox(1000))
          said += " | " + more;
        r.step("send: the order program runs");
        h.press("oB_LIST07");
        QWidget* box = r.waitFor("no progress box while the order program runs",
                                 [] { return statusWindowSaying("Waiting for the order program"); });
        waiting = r.gui([&] { return box->windowTitle().toStdString(); });
        // The event loop runs on: a timer set now fires while the program still runs.
        auto fired = std::make_shared<std::atomic<bool>>(false);
        r.gui([&] { QTimer::singleShot(50, [fired] { *fired = true; }); });
        r.waitFor("the timer does not fire while the program runs", [&] { return fired->load(); });
        timerFired = true;
        h.shoot(box, "order-program-waiting");
        programRanMeanwhile = runs((folder / "program.pid").string());
        r.step("send: the program past its time");
        QWidget* ended = r.waitFor(
            "no error after the time-out", [] { return statusWindowSaying("did not answer in time"); },
            30000);
        sentAs = r.gui([&] { return test::shownText(test::find(ended, "cStatus")); });
        h.shoot(ended, "order-program-ended");
        r.act([ended] { test::click(test::find(ended, "ButtonCancel")); });
        r.waitFor("the send's window stays open",
                  [] { return !statusWindowSaying("did not answer in time"); });
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  EXPECT_NE(waiting.find("edi.sh (at most 4 seconds)"), std::string::npos) << waiting;
  EXPECT_TRUE(timerFired);
  EXPECT_TRUE(programRanMeanwhile) << "the window was alive while the program ran, not after";
  EXPECT_EQ(sentAs,
            "The order program edi.sh did not answer in time (4 seconds); it did not end when asked and was "
            "stopped with all it had started. No order is marked as sent, but some may have arrived: ask the "
            "receiver before sending them again");
  EXPECT_FALSE(runs((folder / "program.pid").string()));
  EXPECT_FALSE(runs((folder / "uploader.pid").string())) << "the uploader was ended with its program";
  // Were the uploader still there, it would deliver now.
  std::ofstream(folder / "go").put('x');
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(fs::exists(folder / "delivered"));
  ScopedPub after;
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", *pub().oLensIni));
  data::DBF_Table* head = tables::dbfTable("ORDHEAD");
  ASSERT_TRUE(head->seek(data::RecordValue(platform::padL("6001", 10)), 1));
  EXPECT_EQ(platform::allTrim(head->fieldGet("RECSTAT").text()), "PREP");
  tables::CLOSE_DBF_TABLE("ORDHEAD");
}

// The paint events given to a window or a control inside it.
struct PaintCount final : QObject {
  explicit PaintCount(QWidget* window) : window(window) { qApp->installEventFilter(this); }
  ~PaintCount() override { qApp->removeEventFilter(this); }
  PaintCount(const PaintCount&) = delete;
  PaintCount& operator=(const PaintCount&) = delete;
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(receiver);
    if (event->type() == QEvent::Paint && w && (w == window || window->isAncestorOf(w))) ++count;
    return false;
  }
  QWidget* window;
  int count = 0;
};

// The send's list of the orders to send, read while another workstation
// holds the header's index: the wait is shown as every index wait is, the
// windows stay painted meanwhile, and past the order tables' wait the
// send's window names the index.
TEST_F(DbfShop, TheSendsOrderListBesideAHeldHeaderIndexShowsTheWait) {
  RoadFolder shop("road-send-held-index");
  const char* const kOrder[] = {"6101"};
  ASSERT_NO_FATAL_FAILURE(setUpShop(kOrder));
  std::string said, waiting, later, refused;
  bool painted = false;
  Road road(shop.path / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start");
        QWidget* main = startAndAnswer(h, said);
        std::shared_ptr<PaintCount> paints;
        r.gui([&] { paints = std::make_shared<PaintCount>(main); });
        const fs::path ntx = headerIndex();
        if (ntx.empty()) r.fail("no ORDER_HEADER.NTX in the data folder");
        r.step("send while another workstation holds the header's index");
        // Held at the byte this program's index files lock.
        test::LockHolder other(ntx, platform::LockMode::Exclusive, platform::LockRange{1000000000, 1});
        h.press("oB_LIST07");
        QWidget* shown = r.waitFor(
            "no window shows the wait for the held index while the send reads its orders",
            [] { return statusWindowSaying("which another workstation holds"); }, 4000);
        waiting = r.gui([&] { return test::shownText(test::find(shown, "cStatus")); });
        // The windows behind are painted again while the wait goes on.
        for (int again = 0; again < 2; ++again) {
          const int before = r.gui([&] { return paints->count; });
          r.gui([&] {
            for (QWidget* w : main->findChildren<QWidget*>()) w->update();
          });
          r.waitFor(
              "the main window is not painted while the wait lasts", [&] { return paints->count > before; },
              1500);
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        painted = true;
        later = r.gui([&] { return test::shownText(test::find(shown, "cStatus")); });
        h.shoot(shown, "send-index-wait");
        QWidget* ended = r.waitFor(
            "the send does not say why it read no orders",
            [] { return statusWindowSaying("ORDER_HEADER.NTX of the order tables"); }, 15000);
        refused = r.gui([&] { return test::shownText(test::find(ended, "cStatus")); });
        other.release();
        r.gui([&] { paints.reset(); });
        r.act([ended] { test::click(test::find(ended, "ButtonCancel")); });
        r.waitFor("the send's window stays open",
                  [] { return !statusWindowSaying("ORDER_HEADER.NTX of the order tables"); });
        r.waitFor("the wait's window outlives it",
                  [] { return !statusWindowSaying("which another workstation holds"); });
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  // The tables of a first start lie in the working folder: the index is named alone.
  EXPECT_EQ(
      waiting.rfind("Waiting for the index file ORDER_HEADER.NTX, which another workstation holds: ", 0), 0u)
      << waiting;
  EXPECT_TRUE(painted);
  // The window counts the seconds the wait goes on.
  EXPECT_NE(later, waiting);
  EXPECT_EQ(later.rfind("Waiting for the index file ORDER_HEADER.NTX", 0), 0u) << later;
  EXPECT_NE(refused.find("Another workstation holds the index file ORDER_HEADER.NTX of the order tables"),
            std::string::npos)
      << refused;
}

// Another workstation's program, forked now, that on go() runs work in the
// data folder, which stops itself (SIGSTOP) on its way while it holds what
// a writer at work holds; its exit code is work's answer. Let go by going
// on to its end.
class StoppedWorkstation {
 public:
  explicit StoppedWorkstation(const std::function<int()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[1]);
      char go = 0;
      if (::read(fds[0], &go, 1) != 1) ::_exit(1);
      ScopedPub own;
      pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      ::_exit(work());
    }
    ::close(fds[0]);
    go_ = fds[1];
  }
  ~StoppedWorkstation() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (go_ >= 0) ::close(go_);
  }
  StoppedWorkstation(const StoppedWorkstation&) = delete;
  StoppedWorkstation& operator=(const StoppedWorkstation&) = delete;

  // Starts the work; true once the workstation stands inside it.
  bool go() {
    int status = 0;
    return pid_ > 0 && ::write(go_, "x", 1) == 1 && ::waitpid(pid_, &status, WUNTRACED) == pid_ &&
           WIFSTOPPED(status);
  }
  // The workstation finishes its work; its exit code.
  int release() {
    int status = 0;
    if (pid_ <= 0 || ::kill(pid_, SIGCONT) != 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
};

// A writer that appends an order to the header table and stops once the
// record is appended and its keys are still to come: it holds the header's
// index as a writer at work holds it.
int appendsAnOrder() {
  if (!tables::OPEN_DBF_TABLE("ORDHEAD", *pub().oLensIni)) return 2;
  data::DBF_Table* head = tables::dbfTable("ORDHEAD");
  platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([](std::string_view step) {
    if (step == "records appended") test::stopHere();
  });
  data::RecordPtr rec = head->Record();
  rec->set("ORDNUMB", data::RecordValue(platform::padL("6199", 10)));
  rec->set("RECSTAT", data::RecordValue("PREP"));
  rec->set("RECTYPE", data::RecordValue("N"));
  return head->insert(rec) ? 0 : 3;
}

// The send's list of the orders to send, read while another workstation's
// program is inside its append to the header table, holding its index:
// the wait is shown as every index wait is, and the program's event loop
// runs on meanwhile (a 100 ms timer of the wait's own fires).
TEST_F(DbfShop, TheSendsOrderListBesideAWriterInsideItsAppendShowsTheWait) {
  RoadFolder shop("road-send-writer");
  const char* const kOrder[] = {"6101"};
  ASSERT_NO_FATAL_FAILURE(setUpShop(kOrder));
  StoppedWorkstation writer(appendsAnOrder);
  std::string said, waiting;
  int ticks = 0;
  Road road(shop.path / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start");
        startAndAnswer(h, said);
        r.step("send while another workstation appends an order");
        if (!writer.go()) r.fail("the other workstation did not begin its append");
        h.press("oB_LIST07");
        QWidget* shown = r.waitFor(
            "no window shows the wait for the index the writer holds",
            [] { return statusWindowSaying("which another workstation holds"); }, 4000);
        waiting = r.gui([&] { return test::shownText(test::find(shown, "cStatus")); });
        auto fired = std::make_shared<std::atomic<int>>(0);
        r.gui([&] {
          auto* timer = new QTimer(shown);
          QObject::connect(timer, &QTimer::timeout, [fired] { ++*fired; });
          timer->start(100);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ticks = fired->load();
        h.shoot(shown, "send-writer-wait");
        QWidget* ended = r.waitFor(
            "the send does not say why it read no orders",
            [] { return statusWindowSaying("ORDER_HEADER.NTX of the order tables"); }, 15000);
        if (writer.release() != 0) r.fail("the other workstation's append failed");
        r.act([ended] { test::click(test::find(ended, "ButtonCancel")); });
        r.waitFor("the send's window stays open",
                  [] { return !statusWindowSaying("ORDER_HEADER.NTX of the order tables"); });
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  EXPECT_EQ(
      waiting.rfind("Waiting for the index file ORDER_HEADER.NTX, which another workstation holds: ", 0), 0u)
      << waiting;
  EXPECT_GE(ticks, 5);
}

// A re-saver of the stored order 6101 with another reference, stopped once
// it wrote the header record, its keys still to come: it holds the order's
// records, its journal and the header's indexes as a re-saver at work holds
// them.
int resaves6101() {
  if (!tables::OPEN_DBF_TABLE("ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS", *pub().oLensIni)) return 2;
  auto o = order::Order_Header::create();
  o->clear();
  if (!o->read_DBF_Order(platform::padL("6101", 10))) return 3;
  o->cReference = "Resaved 6101";
  platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([](std::string_view step) {
    if (step.starts_with("record written")) test::stopHere();
  });
  return o->update_DBF_Order() ? 0 : 4;
}

// A start while another workstation's re-save of an order stands stopped,
// holding the header's index: the send's wait beside it names the order
// that workstation is storing, and its refusal says so and what may be
// wrong there; once that workstation goes on, the list shows every order,
// the re-saved one as it stored it.
TEST_F(DbfShop, TheSendBesideAStoppedResaverNamesTheOrderItIsStoringAndTheListShowsItOnceItGoesOn) {
  RoadFolder shop("road-stopped-resaver");
  const char* const kOrders[] = {"6101", "6102"};
  ASSERT_NO_FATAL_FAILURE(setUpShop(kOrders));
  // The shop's session table, as the first workstation's start made it.
  ASSERT_TRUE(tables::createSessionTable("SYSTEM_USER.DBF"));
  StoppedWorkstation resaver(resaves6101);
  ASSERT_TRUE(resaver.go()) << "the other workstation did not begin its re-save";
  std::string said, waiting, refused;
  Road road(shop.path / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start beside another workstation's stopped re-save");
        QWidget* main = startAndAnswer(h, said);
        r.step("send beside it");
        h.press("oB_LIST07");
        QWidget* shown = r.waitFor(
            "no window names the order the other workstation is storing while the send waits",
            [] { return statusWindowSaying("while it stores the order 6101"); }, 8000);
        waiting = r.gui([&] { return test::shownText(test::find(shown, "cStatus")); });
        h.shoot(shown, "send-resaver-wait");
        QWidget* ended = r.waitFor(
            "the send does not say why it read no orders",
            [] { return statusWindowSaying("ORDER_HEADREF.NTX of the order tables"); }, 15000);
        refused = r.gui([&] { return test::shownText(test::find(ended, "cStatus")); });
        r.act([ended] { test::click(test::find(ended, "ButtonCancel")); });
        r.step("the other workstation goes on, the current orders");
        if (resaver.release() != 0) r.fail("the other workstation's re-save failed");
        clickListBox(r, main, "LACTUAL");
        if (const std::string box = h.answerBox(2000); !box.empty()) r.fail("the list says \"" + box + "\"");
        r.waitFor("the list does not show the re-saved order", [main] {
          return test::listRowOf(main, "Resaved 6101") >= 0 && test::listRowOf(main, "6102") >= 0;
        });
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  // The tables of a first start lie in the working folder: the index is named alone.
  EXPECT_EQ(
      waiting.rfind("Waiting for the index file ORDER_HEADREF.NTX, which another workstation holds while "
                    "it stores the order 6101: ",
                    0),
      0u)
      << waiting;
  EXPECT_NE(
      refused.find("Another workstation holds the index file ORDER_HEADREF.NTX of the order tables while "
                   "it stores the order 6101, and has not finished within 5 seconds"),
      std::string::npos)
      << refused;
  // The start's own words for the index it could not open name the order
  // that workstation is storing, and what may be wrong there.
  EXPECT_NE(
      said.find("The index file ORDER_HEADREF.NTX cannot be opened: Another workstation holds the index "
                "file ORDER_HEADREF.NTX while it stores the order 6101: the program there may be stopped "
                "or hanging."),
      std::string::npos)
      << said;
}

// Another workstation's session write, stopped once its row is appended
// and its keys are still to come: it holds the session table's index as a
// session thread at work holds it.
int writesASessionRow() {
  data::DBF_Table users("", "SYSTEM_USER.DBF", "USER",
                        {{"SYSTEM_USER.NTX", "USER", false, "PROGRAM+ONLINE+USER+DTOS(LOGINDATE)+LOGINTIME"}},
                        false, false, 10);
  if (!users.aStruc) return 2;
  platform::dbf::workAreas().find("USER")->setStepProbe([](std::string_view step) {
    if (step == "records appended") test::stopHere();
  });
  data::RecordPtr rec = users.Record();
  rec->set("PROGRAM", data::RecordValue("MEROVANT"));
  rec->set("USER", data::RecordValue("OTHER"));
  rec->set("ONLINE", data::RecordValue("Y"));
  return users.insert(rec) ? 0 : 3;
}

// The session's heartbeat runs on a thread of its own: beside another
// workstation stopped inside its session write, its wait for the session
// index shows the status window as a wait of the windows' own does, while
// the windows stay the user's (nothing modal holds them); the window goes
// once that workstation goes on.
TEST_F(DbfShop, TheSessionBeatBesideAWorkstationStoppedInItsSessionWriteShowsItsWaitAndHoldsNoWindow) {
  RoadFolder shop("road-stopped-session");
  const char* const kOrder[] = {"6301"};
  ASSERT_NO_FATAL_FAILURE(setUpShop(kOrder));
  ASSERT_TRUE(tables::createSessionTable("SYSTEM_USER.DBF"));
  StoppedWorkstation other(writesASessionRow);
  std::string said, waiting;
  bool modal = true, gone = false;
  Road road(shop.path / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start");
        startAndAnswer(h, said);
        r.step("another workstation stops inside its session write");
        if (!other.go()) r.fail("the other workstation did not begin its session write");
        QWidget* shown = r.waitFor(
            "no window shows the session beat's wait for the index the other workstation holds",
            [] { return statusWindowSaying("SYSTEM_USER.NTX"); }, 12000);
        waiting = r.gui([&] { return test::shownText(test::find(shown, "cStatus")); });
        modal = r.gui([] { return QApplication::activeModalWidget() != nullptr; });
        h.shoot(shown, "session-beat-wait");
        r.step("the other workstation goes on");
        if (other.release() != 0) r.fail("the other workstation's session write failed");
        r.waitFor(
            "the wait's window stays after the wait", [] { return !statusWindowSaying("SYSTEM_USER.NTX"); },
            12000);
        gone = true;
        h.quit();
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  EXPECT_EQ(waiting.rfind("Waiting for the index file SYSTEM_USER.NTX, which another workstation holds: ", 0),
            0u)
      << waiting;
  EXPECT_FALSE(modal) << "the beat's wait holds the program's windows";
  EXPECT_TRUE(gone);
}

// The session table read in the order of its index: how many rows, or why none.
std::string sessionRowsByIndex() {
  ScopedPub own;
  data::DBF_Table users("", "SYSTEM_USER.DBF", "USERS",
                        {{"SYSTEM_USER.NTX", "USER", false, "PROGRAM+ONLINE+USER+DTOS(LOGINDATE)+LOGINTIME"}},
                        false, false, 10, false);
  if (!users.aStruc) return "not opened";
  long walked = 0;
  for (users.goTop(); !users.eof(); users.skip()) ++walked;
  const long stored = users.countRecords();
  users.close();
  return std::to_string(walked) + " of " + std::to_string(stored);
}

// Quit beside another workstation stopped inside its session write: the
// session's logoff on its own thread waits for the session index, and that
// wait shows its window while the quit waits for the thread, the windows
// painted and the program answering, instead of standing frozen. Once that
// workstation goes on, the program ends; where it stays stopped, the end
// comes after one lock's wait (10 seconds), not after one per try of the
// logoff and of its keys; the session table stays whole either way.
TEST_F(DbfShop, TheQuitBesideAWorkstationStoppedInItsSessionWriteShowsTheLogoffsWaitAndEndsWithinIt) {
  for (const bool goesOn : {true, false}) {
    SCOPED_TRACE(goesOn ? "the other workstation goes on" : "the other workstation stays stopped");
    RoadFolder shop(goesOn ? "road-stopped-session-quit" : "road-stopped-session-kept");
    const char* const kOrder[] = {"6302"};
    ASSERT_NO_FATAL_FAILURE(setUpShop(kOrder));
    ASSERT_TRUE(tables::createSessionTable("SYSTEM_USER.DBF"));
    // No heartbeat after the login's: the wait is the logoff's.
    config::TIniFile("MEROVANT.INI").SetString("USER", "CHECKUSER", "600");
    StoppedWorkstation other(writesASessionRow);
    std::string said, waiting;
    std::chrono::steady_clock::duration quitTook{};
    Road road(shop.path / "windows");
    {
      ScopedPub fresh;
      road.walk(
          [&](Road& r) {
            Hands h(r);
            r.step("the start");
            startAndAnswer(h, said);
            if (!other.go()) r.fail("the other workstation did not begin its session write");
            r.step("quit beside the stopped workstation");
            const auto quit = std::chrono::steady_clock::now();
            h.press("oB_LIST09");
            QWidget* shown = r.waitFor(
                "no window shows the logoff's wait for the index the other workstation holds",
                [] { return statusWindowSaying("SYSTEM_USER.NTX"); }, 8000);
            waiting = r.gui([&] { return test::shownText(test::find(shown, "cStatus")); });
            h.shoot(shown, "quit-session-wait");
            if (goesOn) {
              r.step("the other workstation goes on");
              if (other.release() != 0) r.fail("the other workstation's session write failed");
            }
            for (int i = 0; i < 2000 && !r.programEnded(); ++i)
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
            quitTook = std::chrono::steady_clock::now() - quit;
            if (!r.programEnded()) r.fail("the program still runs 40 s after Quit");
          },
          [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
    }
    EXPECT_EQ(
        waiting.rfind("Waiting for the index file SYSTEM_USER.NTX, which another workstation holds: ", 0), 0u)
        << waiting;
    EXPECT_LT(quitTook, std::chrono::seconds(goesOn ? 8 : 18));
    if (!goesOn) {
      EXPECT_EQ(other.release(), 0);
    }
    // Its login's row and the other workstation's, each found by the index.
    EXPECT_EQ(sessionRowsByIndex(), "2 of 2");
  }
}

}  // namespace
}  // namespace orv::acceptance
