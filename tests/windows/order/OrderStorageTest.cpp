// The order window over stored orders: an order of the DBF order tables
// loaded for update and as a copy, the edit lock of the loaded record (the
// one the list hands over, held by the window alone) given back by clear,
// by the next order and by the window's end, and the tracer thread a window
// starts ended by its destroy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/HeldWait.h"
#include "platform/SocatPty.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/dialogs/StatusDlg.h"
#include "uisupport/UiHarness.h"
#include "windows/order/OrderWindowFixture.h"
#include "windows/shape/BoxShape.h"
#include "windows/shape/Drill.h"
#include "windows/shape/Form.h"
#include "windows/shape/_CHOOSEORDER.h"

namespace orv::windows::order {
namespace {

using test::OrderEnv;

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

class OrderDbf : public ::testing::Test {
 protected:
  OrderDbf() : env("[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n") {
    platform::dbf::setHideDeleted(true);
    tables::createMissingTables(*pub().oLensIni);
    EXPECT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni));
  }
  ~OrderDbf() override {
    env.window_.reset();
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
  }
  // Stores an order and answers its header record.
  long store(const std::string& number, const std::string& reference, bool right = true) {
    auto o = orv::order::Order_Header::create();
    o->clear();
    o->cOrdNumb = platform::padL(number, 10);
    o->cSupplier = "ABC";
    o->cReference = reference;
    o->cStatus = "NEW";
    o->oSideR->lOrder = right;
    o->oSideL->lOrder = true;
    o->oSideR->nSphere = 1.25;
    o->oSideL->nSphere = -0.5;
    EXPECT_TRUE(o->write_DBF_Order()) << o->cError;
    data::DBF_Table* head = tables::dbfTable("OrdHead");
    return head && head->seek(platform::padL(number, 10), 1) ? head->nRecNo : 0;
  }
  OrderEnv env;
};

TEST_F(OrderDbf, AStoredOrderLoadsForUpdateOrAsACopy) {
  store("1001", "Miller");
  Order& o = env.window();
  pub().lPubStartLog = true;
  ASSERT_TRUE(o.LoadOrder("1001", "U"));
  pub().lPubStartLog = false;
  // The window's steps; the lens page traces its own load in between.
  std::vector<std::string> steps;
  bool lensTrace = false;
  for (const std::string& line : config::SPLITTEXT(env.fixture.dir.read("START.LOG"), "\r\n")) {
    if (line.size() <= 17) continue;
    if (line.substr(17, 7) == " LENS: ") {
      lensTrace = lensTrace || (!steps.empty() && steps.back() == " ORDER: LensDlg Loaddata ");
      continue;
    }
    steps.push_back(line.substr(17));
  }
  const std::vector<std::string> expected{" ORDER: Read order ",       " ORDER: Delete shape ",
                                          " ORDER: LensDlg Loaddata ", " ORDER: FormDlg Loaddata ",
                                          " ORDER: SetFields ",        " ORDER: SetFocus "};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(lensTrace);
  EXPECT_TRUE(o.lLoad);
  EXPECT_EQ(o.cMode, "U");
  EXPECT_EQ(o.cType, "ENTRY");
  EXPECT_EQ(platform::allTrim(o.oOrder->cOrdNumb), "1001");
  EXPECT_EQ(o.cSupp, "ABC");
  EXPECT_EQ(platform::trimRight(o.cReference), "Miller");
  // The lens page shows the order and names the lenses that its catalogue
  // (empty here) does not hold; the window's own read reported nothing.
  EXPECT_EQ(platform::trimRight(env.lens().Reference->getData()), "Miller");
  EXPECT_EQ(env.boxes->texts(),
            (std::vector<std::string>{OrderEnv::text(7002) + ": " + OrderEnv::text(8008),
                                      OrderEnv::text(7003) + ": " + OrderEnv::text(8008)}));

  ASSERT_TRUE(o.LoadOrder("1001", "C"));
  EXPECT_FALSE(o.lLoad);
  EXPECT_EQ(platform::trimRight(o.cReference), "Miller");
  EXPECT_TRUE(platform::allTrim(o.oOrder->cJobtray).empty());
}

TEST_F(OrderDbf, TheWindowGivesBackTheLockOfItsOwnOrderOnly) {
  const long first = store("1001", "A");
  const long second = store("1002", "B");
  const long other = store("1003", "C");
  data::DBF_Table* head = tables::dbfTable("OrdHead");
  ASSERT_TRUE(head);
  // What the order list does before it hands the window an order for update.
  const auto lockFor = [&](const char* number) {
    auto locker = orv::order::Order_Header::create();
    EXPECT_TRUE(locker->lock_DBF_Order(number));
  };
  lockFor("1003");  // a lock the list holds for another window
  lockFor("1001");
  Order& o = env.window();
  o.LoadOrder("1001", "U");
  EXPECT_TRUE(head->isLocked(first));
  lockFor("1002");
  o.LoadOrder("1002", "U");  // the next order: the first one's lock goes
  EXPECT_FALSE(head->isLocked(first));
  EXPECT_TRUE(head->isLocked(second));
  o.clear();
  EXPECT_FALSE(head->isLocked(second));
  EXPECT_TRUE(head->isLocked(other));
  lockFor("1001");
  o.LoadOrder("1001", "U");
  o.destroy();
  EXPECT_FALSE(head->isLocked(first));
  EXPECT_TRUE(head->isLocked(other));
  QApplication::processEvents();
  env.window_.release();  // deleted by destroy
}

// The DATAACCESS word decides the window's load: no word and "DBASE" read the
// DBF tables; a word naming neither store is refused, and the window says why.
// What the GUI did during a wait: the lines of the status windows shown,
// the paints of the watched window, and how often a timer of that window
// had fired by each line.
class WaitWatch final : public QObject {
 public:
  explicit WaitWatch(QWidget* window) : window_(window), timer_(window) {
    connect(&timer_, &QTimer::timeout, [this] { ++ticks; });
    timer_.start(20);
    qApp->installEventFilter(this);
  }
  ~WaitWatch() override { qApp->removeEventFilter(this); }
  WaitWatch(const WaitWatch&) = delete;
  WaitWatch& operator=(const WaitWatch&) = delete;
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == "StatusDlg")
        if (const auto* line = w->findChild<QLabel*>("cStatus")) {
          lines.push_back(line->text().toStdString());
          ticksAtLines.push_back(ticks);
        }
    const auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget && widget->window() == window_) ++paints;
    return false;
  }
  std::vector<std::string> lines;
  std::vector<int> ticksAtLines;
  int paints = 0;
  int ticks = 0;

 private:
  QWidget* window_;
  QTimer timer_;
};

bool statusWindowShown() {
  const QWidgetList all = QApplication::topLevelWidgets();
  return std::any_of(all.begin(), all.end(),
                     [](QWidget* w) { return w->isVisible() && w->objectName() == "StatusDlg"; });
}

// Another workstation (a process of its own) holds the header's index
// while the window loads an order: the wait shows the status window
// naming the index and the holder, the window is painted meanwhile as it
// is asked to, but neither a close nor a timer of the window, which could
// enter the engine again, comes before the end of the wait; the refusal
// still names the index, and the status window goes with the wait.
TEST_F(OrderDbf, TheWaitForAHeldHeaderIndexIsShownAndTheWindowPaints) {
  store("1001", "Miller");
  Order& o = env.window();
  ASSERT_TRUE(::orv::test::showActive(&env.host));
  ui::installIndexWaitWindow();  // as the program's start does
  const std::string index = "ORDER\\ORDER_HEADER.NTX";
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    env.boxes->clear();
    WaitWatch watch(&env.host);
    {
      // Held at the byte this program's index files lock.
      ::orv::test::LockHolder holder(env.fixture.dir / "ORDER" / "ORDER_HEADER.NTX",
                                     platform::LockMode::Exclusive, platform::LockRange{1000000000, 1});
      // Something asks the window to paint now and then, as uncovering it does.
      std::atomic<bool> loading{true};
      std::thread asker([&loading, window = QPointer<QWidget>(&env.host)] {
        // And to close, which must wait for the end of the engine's work.
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
        while (loading) {
          QMetaObject::invokeMethod(window, "update", Qt::QueuedConnection);
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      });
      o.LoadOrder("1001", "U");
      loading = false;
      asker.join();
    }
    const std::string words = platform::oemToUtf8(config::text(98771, {index, "", ""}));
    ASSERT_FALSE(watch.lines.empty()) << "no status window during the wait";
    for (const std::string& line : watch.lines)
      EXPECT_EQ(line.rfind(words.substr(0, words.find(':')), 0), 0u) << line;
    EXPECT_GE(watch.paints, 10);
    const std::vector<std::string> shown = env.boxes->texts();
    const std::string refusal = config::text(98570, {index});
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& t) {
      return t.find(refusal) != std::string::npos;
    })) << (shown.empty() ? "no box" : shown.front());
    EXPECT_EQ(watch.ticksAtLines.front(), watch.ticksAtLines.back());
    const int ticks = watch.ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QApplication::processEvents();
    EXPECT_GT(watch.ticks, ticks) << "the timer held back stays held";
    EXPECT_FALSE(statusWindowShown()) << "the status window outlives the wait";
    EXPECT_TRUE(env.host.isVisible()) << "the window was closed during the wait";
  }
  platform::dbf::installIndexLockWaitHook(nullptr);
}

// Another workstation (a process of its own) re-saving the order stopped
// (SIGSTOP) once it wrote the header, holding the order's records and its
// journal: the window's load of that order shows the status window naming
// the order being stored there while it waits, in the user's language,
// and ends with the box saying that another workstation is storing it;
// once that workstation goes on, the load shows its store.
TEST_F(OrderDbf, ALoadBesideAStoppedResaverShowsWhichOrderItWaitsFor) {
  store("1001", "Miller");
  Order& o = env.window();
  ASSERT_TRUE(::orv::test::showActive(&env.host));
  ui::installIndexWaitWindow();  // as the program's start does
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    env.boxes->clear();
    const std::string reference = std::string("Resaved ") + lang;
    const pid_t resaver = ::fork();
    if (resaver == 0) {
      tables::CLOSE_DBF_TABLE(kTables);
      int rc = 2;
      if (tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni)) {
        auto stored = orv::order::Order_Header::create();
        stored->clear();
        rc = 3;
        if (stored->read_DBF_Order("1001")) {
          stored->cReference = reference;
          platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([](std::string_view step) {
            if (step.starts_with("record written")) ::orv::test::stopHere();
          });
          rc = stored->update_DBF_Order() ? 0 : 4;
        }
      }
      ::_exit(rc);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(resaver, &status, WUNTRACED), resaver);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    {
      WaitWatch watch(&env.host);
      o.LoadOrder("1001", "U");
      const std::string words = platform::oemToUtf8(config::text(98577, {"1001", "", ""}));
      ASSERT_FALSE(watch.lines.empty()) << "no status window during the wait";
      for (const std::string& line : watch.lines)
        EXPECT_EQ(line.rfind(words.substr(0, words.find(':')), 0), 0u) << line;
      const std::vector<std::string> shown = env.boxes->texts();
      const std::string refusal = config::text(98571);
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& t) {
        return t.find(refusal) != std::string::npos;
      })) << (shown.empty() ? "no box" : shown.front());
      EXPECT_FALSE(statusWindowShown()) << "the status window outlives the wait";
    }
    ::kill(resaver, SIGCONT);
    ASSERT_EQ(::waitpid(resaver, &status, 0), resaver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    env.boxes->clear();
    ASSERT_TRUE(o.LoadOrder("1001", "U"));
    EXPECT_EQ(platform::trimRight(o.cReference), reference);
    o.clear();
  }
  platform::installHeldWaitHook(nullptr);
  platform::dbf::installIndexLockWaitHook(nullptr);
}

TEST_F(OrderDbf, AStoreWordNamingNeitherStoreRefusesTheLoad) {
  store("1001", "Miller");
  Order& o = env.window();
  struct Case {
    const char* word;
    bool read;
  };
  for (const Case& c : {Case{"", true}, Case{"DBASE", true}, Case{"sql", false}, Case{"DBF", false}}) {
    SCOPED_TRACE(c.word);
    pub().oLensIni->SetString("MEROVANT", "DATAACCESS", c.word);
    env.boxes->clear();
    for (const char* mode : {"U", "C"}) {
      ASSERT_TRUE(o.LoadOrder("1001", mode));
      EXPECT_EQ(platform::trimRight(o.oOrder->cReference) == "Miller", c.read) << mode;
    }
    const std::vector<std::string> shown = env.boxes->texts();
    const bool refusal = std::any_of(shown.begin(), shown.end(), [](const std::string& t) {
      return t.find("neither SQL nor DBASE") != std::string::npos;
    });
    EXPECT_EQ(refusal, !c.read);
  }
}

// Another workstation, a process of its own, could lock the header record now.
bool freeElsewhere(const std::filesystem::path& file, long record) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = platform::dbf::kLockBase + record;
    probe.l_len = 1;
    ::_exit(fd >= 0 && ::fcntl(fd, F_SETLK, &probe) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The list's claim is handed to the window, which holds it alone: the same
// order handed again stays held, the next order or the window's end gives it
// back, once, and the value handed over is empty.
TEST_F(OrderDbf, TheWindowHoldsTheHandedLockUntilItsNextOrder) {
  const long first = store("1001", "A");
  const long second = store("1002", "B");
  const std::filesystem::path file = env.fixture.dir / "ORDER" / "ORDER_HEADER.DBF";
  const orv::order::OrderStorage& storage = orv::order::dbfOrderStorage();
  const auto claim = [&](const char* number) {
    auto claimer = orv::order::Order_Header::create();
    claimer->clear();
    int rc = -99;
    orv::order::OrderLock lock =
        storage.claimForWindow(*claimer, orv::order::OrderKey::of(platform::padL(number, 10)), rc);
    EXPECT_EQ(rc, 0) << claimer->cError;
    return lock;
  };
  orv::order::OrderLock lock = claim("1001");
  ASSERT_EQ(lock.record(), first);
  ASSERT_TRUE(freeElsewhere(file, second));
  EXPECT_FALSE(freeElsewhere(file, first));

  Order& o = env.window();
  ASSERT_TRUE(o.LoadOrder("1001", "U", {}, {}, false, std::move(lock)));
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(freeElsewhere(file, first));
  // The same order handed again: one lock, still held.
  ASSERT_TRUE(o.LoadOrder("1001", "U", {}, {}, false, claim("1001")));
  EXPECT_FALSE(freeElsewhere(file, first));
  // A copy is no update: the lock goes.
  ASSERT_TRUE(o.LoadOrder("1002", "C"));
  EXPECT_TRUE(freeElsewhere(file, first));

  ASSERT_TRUE(o.LoadOrder("1002", "U", {}, {}, false, claim("1002")));
  EXPECT_FALSE(freeElsewhere(file, second));
  o.destroy();
  EXPECT_TRUE(freeElsewhere(file, second));
  QApplication::processEvents();
  env.window_.release();  // deleted by destroy
}

TEST_F(OrderDbf, ADamagedStoredOrderLeavesAnEmptyEntryWindow) {
  store("1001", "Miller");
  data::DBF_Table* sides = tables::dbfTable("OrdProp");
  ASSERT_TRUE(sides && sides->seek(platform::padL("1001", 10) + "L", 1));
  ASSERT_TRUE(sides->Delete(sides->nRecNo));  // the header names a side that is gone
  Order& o = env.window();
  o.LoadOrder("1001", "U", {}, platform::Value("EDIT"));
  EXPECT_FALSE(o.lLoad);
  EXPECT_EQ(o.cType, "ENTRY");
  EXPECT_TRUE(platform::allTrim(o.oOrder->cOrdNumb).empty());
  ASSERT_EQ(env.boxes->texts().size(), 1u);
  EXPECT_FALSE(env.boxes->texts()[0].empty());
  EXPECT_EQ(env.logged("could not be read"), 1);
}

TEST(OrderTracer, DestroyEndsAStartedThreadWithinItsWait) {
  OrderEnv env;
  ::orv::test::SocatPty pty(env.fixture.dir.path());
  if (!pty.ready()) GTEST_SKIP() << "socat is not installed";
  env.fixture.dir.write(
      "USER.INI", "[TRACER]\r\nTRACER=NDKVCA\r\nPORT=1\r\nSPEED=9600\r\nPARITY=N\r\nDATA=8\r\nSTOP=1\r\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  Order& o = env.window();
  ASSERT_TRUE(o.tracer());
  EXPECT_TRUE(o.tracer()->active());
  o.destroy();
  // The window's own word that the thread ended within its wait: it is
  // gone, and no "did not end" was logged.
  EXPECT_EQ(o.tracer(), nullptr);
  EXPECT_EQ(env.logged("did not end"), 0);
  QApplication::processEvents();
  env.window_.release();  // deleted by destroy
}

TEST(OrderTracer, ARunningThreadEndsBeforeItsReplacementOpensThePort) {
  OrderEnv env;
  ::orv::test::SocatPty pty(env.fixture.dir.path());
  if (!pty.ready()) GTEST_SKIP() << "socat is not installed";
  env.fixture.dir.write(
      "USER.INI", "[TRACER]\r\nTRACER=NDKVCA\r\nPORT=1\r\nSPEED=9600\r\nPARITY=N\r\nDATA=8\r\nSTOP=1\r\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  Order& o = env.window();
  ASSERT_TRUE(o.tracer() && o.tracer()->active());
  auto replacement = std::make_unique<orv::shape::device::VQ_TracerThread>(pub().oUserIni);
  auto* next = replacement.get();
  EXPECT_TRUE(static_cast<shape::ShapeOrderHost&>(o).replaceTracer(std::move(replacement), true));
  EXPECT_EQ(o.tracer(), next);
  EXPECT_TRUE(next->active());
  EXPECT_EQ(env.logged("did not end"), 0);
  o.destroy();
  QApplication::processEvents();
  env.window_.release();  // deleted by destroy
}

TEST(OrderTracer, TheShapePageReplacesTheThreadAndTheOldOneEnds) {
  OrderEnv env("", "[TRACER]\r\nTRACER=NDKNAT\r\n");
  Order& o = env.window();
  auto replacement = std::make_unique<orv::shape::device::VQ_TracerThread>(pub().oUserIni);
  auto* kept = replacement.get();
  static_cast<shape::ShapeOrderHost&>(o).replaceTracer(std::move(replacement), false);
  EXPECT_EQ(o.tracer(), kept);
  o.destroy();
  EXPECT_EQ(o.tracer(), nullptr);
  QApplication::processEvents();
  env.window_.release();
}

TEST(OrderTracer, AThreadThatNeverStartedIsNotWaitedFor) {
  OrderEnv env("", "[TRACER]\r\nTRACER=NDKNAT\r\n");
  Order& o = env.window();
  ASSERT_TRUE(o.tracer());
  EXPECT_FALSE(o.tracer()->active());
  o.destroy();
  EXPECT_EQ(o.tracer(), nullptr);
  QApplication::processEvents();
  env.window_.release();
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// The real shape page in the order windows made while it lives.
struct RealShapePage {
  RealShapePage() {
    shape::pageMaker() = [others = others](const std::string& kind, QWidget* parent, ui::Pos pos,
                                           ui::Size size) -> shape::PageOperations* {
      if (kind == "FORM") return new shape::Form(parent, nullptr, pos, size, false);
      return others(kind, parent, pos, size);
    };
  }
  ~RealShapePage() { shape::pageMaker() = others; }
  const shape::PageMaker others = shape::pageMaker();
};

// Order 1001 of both eyes with a generated 50 x 30 box shape and DBL 18,
// stored in the DBF tables.
std::shared_ptr<orv::order::Order_Header> storeBoxShapeOrder() {
  auto stored = orv::order::Order_Header::create();
  stored->clear();
  stored->cOrdNumb = platform::padL("1001", 10);
  stored->cSupplier = "ABC";
  stored->cStatus = "NEW";
  stored->oSideR->lOrder = stored->oSideL->lOrder = true;
  stored->oForm->lForm = true;
  stored->oForm->cTracerHex = shape::boxShapeHex();
  stored->oForm->cTracerTyp = "GENVCA";
  stored->oForm->nDbl = 18;
  if (!stored->write_DBF_Order()) ADD_FAILURE() << stored->cError;
  return stored;
}

TEST_F(OrderDbf, AStoredShapeIsShownAgainAndAReadOnlyOrderLocksThePage) {
  const RealShapePage real;
  storeBoxShapeOrder();

  Order& o = env.window();
  auto* form = dynamic_cast<shape::Form*>(o.formPage());
  ASSERT_TRUE(form);
  for (const char* type : {"VIEW", "EDIT"}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(o.LoadOrder("1001", "U", {}, platform::Value(type)));
    const bool view = std::string(type) == "VIEW";
    EXPECT_EQ(form->oBoxR->getData(), "50.0 / 30.0");
    EXPECT_EQ(form->oDBL->getData(), " 18.0");
    if (view) {
      EXPECT_FALSE(form->oPDR->isEnabled());
      EXPECT_FALSE(form->oEFTyp->isEnabled());
    }
    for (const char* name : {"oB_Form01", "oB_Form03", "oB_Form04", "oB_Form06"})
      EXPECT_EQ(OrderEnv::enabled(name), !view) << name;
  }
  // After clear the fields follow the window type.
  o.cType = "VIEW";
  o.clear();
  EXPECT_EQ(form->oBoxR->getData(), "");
  EXPECT_FALSE(form->oPDR->isEnabled());
  EXPECT_FALSE(OrderEnv::enabled("oB_Form01"));
}

// A stored drilled order (edge type "3;2", one hole) loaded on settings that
// keep the stored edging: its drill-hole tab opens and the page takes input.
TEST_F(OrderDbf, AStoredDrilledOrderOpensWithItsDrillTabAndHoles) {
  env.fixture.dir.write("FRAME.INI",
                        "[MATERIAL]\r\nCONTROL01=2;1\r\nDESCRIPTION01=Full rim\r\n"
                        "CONTROL02=3;2\r\nDESCRIPTION02=Rimless drilled\r\n");
  pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
  const shape::PageMaker others = shape::pageMaker();
  shape::pageMaker() = [others](const std::string& kind, QWidget* parent, ui::Pos pos,
                                ui::Size size) -> shape::PageOperations* {
    if (kind == "FORM") return new shape::Form(parent, nullptr, pos, size, false);
    if (kind == "DRILL") return shape::makeDrillPage(parent, pos, size);
    return others(kind, parent, pos, size);
  };
  auto stored = orv::order::Order_Header::create();
  stored->clear();
  stored->cOrdNumb = platform::padL("1001", 10);
  stored->cSupplier = "ABC";
  stored->cStatus = "NEW";
  stored->oSideR->lOrder = stored->oSideL->lOrder = true;
  stored->oForm->lForm = true;
  stored->oForm->cTracerHex = shape::boxShapeHex();
  stored->oForm->cTracerTyp = "GENVCA";
  stored->oForm->cFTyp = "3";
  stored->oForm->cETyp = "2";
  const platform::Value hole =
      platform::Value::newArray({18.0, 4.0, 18.0, 4.0, 2.2, 1.0, 2.0, "F", 0.0, 0.0});
  stored->oForm->oSideR->aDrillhole = platform::Value::newArray({hole}).array();
  stored->oForm->oSideL->aDrillhole = platform::Value::newArray({hole}).array();
  ASSERT_TRUE(stored->write_DBF_Order()) << stored->cError;

  Order& o = env.window();
  shape::pageMaker() = others;
  ASSERT_TRUE(o.LoadOrder("1001", "U"));
  ui::XG_DesignTabpage* drillTab = nullptr;
  for (ui::XG_DesignTabpage* p : o.aPages)
    if (p->cName == "DRILL") drillTab = p;
  ASSERT_TRUE(drillTab);
  EXPECT_FALSE(drillTab->isdisabled());
  ASSERT_TRUE(o.ChangeTabPage("DRILL"));
  ASSERT_EQ(o.aPageNames[o.nCurrent - 1], "DRILL");
  QWidget* startX = ui::findControl(o.drillPage()->widget(), "OSTARTX1");
  ASSERT_TRUE(startX);
  EXPECT_TRUE(startX->isEnabled());
}

TEST_F(OrderDbf, TheChooseWindowTakesAStoredOrdersShapeIntoTheWindowsRecord) {
  const RealShapePage real;
  const auto stored = storeBoxShapeOrder();
  pub().oLensIni->SetString("CONFIGURATION", "TYPE", "JQX");

  Order& o = env.window();
  auto* form = dynamic_cast<shape::Form*>(o.formPage());
  ASSERT_TRUE(form);
  ASSERT_TRUE(o.shapeRecord());
  EXPECT_FALSE(o.shapeRecord()->lForm);
  bool typed = false;
  ::orv::test::whenShown("CHOOSEORDER", [&](QWidget* w) {
    auto* choose = static_cast<shape::_CHOOSEORDER*>(w);
    ::orv::test::type(choose->OrdNumb, "1001");
    ::orv::test::key(choose->OrdNumb, Qt::Key_Return);
    typed = true;
  });
  form->ChooseOrder();
  EXPECT_TRUE(typed);
  EXPECT_EQ(::orv::test::visibleWindow("CHOOSEORDER"), nullptr);
  EXPECT_TRUE(o.shapeRecord()->lForm);
  EXPECT_TRUE(o.shapeRecord()->cTracerHex == stored->oForm->cTracerHex);
  EXPECT_EQ(form->oBoxR->getData(), "50.0 / 30.0");
}

}  // namespace
}  // namespace orv::windows::order
