// What the order list does with its chosen orders: the edit lock of opening
// and calculating, deleting, printing, exporting and the status change
// dialog, on DBF order tables with other workstations played by a second
// process that holds record locks.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <fstream>

#include "OrderListFixture.h"
#include "config/LanguageText.h"
#include "formats/fral/FralOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfTypes.h"
#include "support/LockHolder.h"
#include "support/ReadOnlyDisk.h"
#include "support/RecordingMessageSink.h"
#include "ui/MessageBoxes.h"
#include "windows/orderlist/ChangeStatus.h"
#include "windows/orderlist/EntryWindows.h"
#include "windows/orderlist/ExportNames.h"

namespace orv::windows::orderlist {
namespace {

using Numbers = std::vector<std::string>;
using platform::MessageAnswer;

// One call of an entry function by name.
struct EntryCall {
  // The mode is "U", "C" or "N" as given to loadOrder and stays empty for a calculation. The
  // number keeps the padding it was passed with.
  std::string function, mode, number;
  bool archive = false;
  bool lockHeld = false;  // the order's header record was locked meanwhile
};

// Replaces the two entry functions with recorders, so that opening or calculating an order adds to
// calls_ and shows no real window. The tests rely on the base fixture's six orders: 1001 REQU,
// 1002 PREP, 1003 CHCK, 1004 ERR, 1005 ORDR and 1006 ORDM, listed with the highest number first.
class ListActions : public OrderList {
 protected:
  void SetUp() override {
    OrderList::SetUp();
    calls_.clear();
    auto& r = platform::functions();
    r.add("OrderEntry", [this](platform::CallArgs& a) {
      EntryCall c{"OrderEntry", a[1].isText() ? a[1].text() : "", a[2].isText() ? a[2].text() : "",
                  a[4].isLogical() && a[4].logical()};
      // The lock is looked at from inside the call, because in single window mode it is already
      // given back when loadOrder returns. The archive flag decides which header table is asked.
      c.lockHeld = list_ && list_->editLockRecord() > 0 && head(c.archive)->isLocked(list_->editLockRecord());
      calls_.push_back(c);
      // Plays the separate order window. As the list's oOrderDlg it stands for a window that still
      // holds the order after this function has returned.
      if (openWindow_ && list_) list_->oOrderDlg = window_ = new QWidget();
      return Value();
    });
    r.add("CalcEntry", [this](platform::CallArgs& a) {
      EntryCall c{"CalcEntry", "", a[1].isText() ? a[1].text() : ""};
      // Calculation has a lock record of its own, apart from the one for editing, and takes it in
      // the table of current orders.
      c.lockHeld = list_ && list_->calcLockRecord() > 0 && head(false)->isLocked(list_->calcLockRecord());
      calls_.push_back(c);
      return Value();
    });
  }
  // The hooks are global and may hold lambdas that refer to a finished test's variables, so they
  // are cleared. The window goes before the base class tears down the list.
  void TearDown() override {
    entryWindowAccess() = {};
    delete window_.data();
    OrderList::TearDown();
  }
  data::DBF_Table* head(bool archive = false) {
    return tables::dbfTable(archive ? "OrdHeadArch" : "OrdHead");
  }
  // Finds the DBF record behind a listed order; rows() and records() run in parallel. The list
  // must be open, and an order it does not show gives 0, which is no valid record number.
  long recordOf(const std::string& number) {
    for (size_t i = 0; i < list_->rows().size(); ++i)
      if (platform::allTrim(list_->rows()[i][3].text()) == number)
        return static_cast<long>(list_->records()[i]);
    return 0;
  }
  // Rows count from one, as the browser's nPointer and aMark do, and 0 means the order is not
  // listed.
  int rowOf(const std::string& number) {
    for (size_t i = 0; i < list_->rows().size(); ++i)
      if (platform::allTrim(list_->rows()[i][3].text()) == number) return static_cast<int>(i) + 1;
    return 0;
  }
  void cursorOn(const std::string& number) { list_->oBrow->nPointer = rowOf(number); }
  // Sets the marks directly, without clicks and in the order given, so a test can also pass them
  // unsorted.
  void mark(std::vector<int> rows) {
    list_->oBrow->aMark = std::move(rows);
    list_->oBrow->lMark = true;
  }
  // Another workstation holds the order's header record.
  std::unique_ptr<test::LockHolder> lockedElsewhere(const std::string& number) {
    // The lock covers the single byte at kLockBase plus the record number. It lasts as long as the
    // returned holder lives, so callers have to keep it in a variable.
    return std::make_unique<test::LockHolder>(
        dir_ / "ORDER" / "ORDER_HEADER.DBF", platform::LockMode::Exclusive,
        platform::LockRange{platform::dbf::kLockBase + recordOf(number), 1});
  }
  // Reads the table and not the list, so it shows what was really stored. The answer "gone" stands
  // for an order that is no longer there.
  std::string statusOf(const std::string& number) {
    for (const data::RecordRow& r : head()->fetchArray({}, {}, {"ORDNUMB", "RECSTAT"}))
      if (platform::allTrim(r[0].text()) == number) return r[1].text();
    return "gone";
  }
  // The settings object is made anew after the file has been written, so the changed keys are the
  // ones in use.
  void user(const std::string& keys) {
    dir_.write("USER.INI", keys);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }

  std::vector<EntryCall> calls_;
  // Decides whether the next OrderEntry call leaves a window behind.
  bool openWindow_ = false;
  // Becomes null by itself when a test deletes the window, so the delete in TearDown then does
  // nothing.
  QPointer<QWidget> window_;
};

// ---- opening and calculating --------------------------------------------------

TEST_F(ListActions, EditHoldsTheLockWhileTheWindowHoldsTheOrder) {
  shellKeys("[CONFIGURATION]\r\nWINDOWMODE=SEPARATE\r\n");
  List& l = open();
  cursorOn("1002");
  const long rec = recordOf("1002");
  openWindow_ = true;
  EXPECT_TRUE(l.loadOrder("U"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].mode, "U");
  EXPECT_EQ(calls_[0].number, "      1002");  // width 10, as the key is stored
  EXPECT_TRUE(calls_[0].lockHeld);
  // Held while the separate window has the order, that record only.
  EXPECT_EQ(l.editLockRecord(), rec);
  EXPECT_TRUE(head()->isLocked(rec));
  // The window's next order gives the lock back; its close gives the next one back.
  openWindow_ = false;
  cursorOn("1001");
  // Opening a copy takes no lock, so after this call the header record of 1002 is free again.
  EXPECT_TRUE(l.loadOrder("C"));
  EXPECT_FALSE(head()->isLocked(rec));
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_TRUE(head()->isLocked(recordOf("1001")));
  // Destroying the window is the only step here; the list notices it and gives the lock back.
  delete window_.data();
  EXPECT_EQ(l.editLockRecord(), 0);
  EXPECT_FALSE(head()->isLocked(recordOf("1001")));
}

TEST_F(ListActions, EditInTheSingleWindowLocksUntilTheEntryReturns) {
  shellKeys("[CONFIGURATION]\r\nWINDOWMODE=SINGLE\r\n");
  List& l = open();
  cursorOn("1004");  // "ERR " opens
  EXPECT_TRUE(l.loadOrder("U"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_TRUE(calls_[0].lockHeld);
  // Free again as soon as loadOrder is back, since no separate window is left to hold the order.
  EXPECT_FALSE(head()->isLocked(recordOf("1004")));
  EXPECT_EQ(l.editLockRecord(), 0);
}

// An open order window takes the lock it is handed, and the list gives back
// none of it; a lock a window leaves stays with the list while it is open.
TEST_F(ListActions, AnOpenWindowTakesTheLockAndTheListKeepsNoneOfIt) {
  shellKeys("[CONFIGURATION]\r\nWINDOWMODE=SEPARATE\r\n");
  List& l = open();
  auto window = std::make_unique<QWidget>();
  // With a window already set, the list goes through the hooks below and not through OrderEntry.
  l.oOrderDlg = window.get();
  orv::order::OrderLock taken;
  std::vector<std::string> loaded;
  // Copies and new orders come in here without a lock, while an edit goes to loadForUpdate with
  // the lock passed by reference.
  entryWindowAccess().loadOrder = [&](QWidget*, const std::string& n, const std::string& m, bool) {
    loaded.push_back(m + n);
  };
  entryWindowAccess().loadForUpdate = [&](QWidget*, const std::string& n, bool, orv::order::OrderLock& lock) {
    loaded.push_back("U" + n);
    // Moving the lock out makes the window its owner and leaves the list with nothing to release.
    taken = std::move(lock);
  };
  const long rec = recordOf("1002");
  cursorOn("1002");
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"U      1002"}));
  EXPECT_EQ(taken.record(), rec);
  EXPECT_EQ(l.editLockRecord(), 0);
  EXPECT_TRUE(head()->isLocked(rec));
  // The window's next order: what the window holds is the window's to give back.
  cursorOn("1001");
  EXPECT_TRUE(l.loadOrder("C"));
  EXPECT_TRUE(head()->isLocked(rec));
  // Only now does the record become free, because the new owner releases it.
  EXPECT_EQ(taken.release(), 0);
  EXPECT_FALSE(head()->isLocked(rec));

  // This window leaves the lock where it is, so the list remains the owner and has to give it back
  // when the window is destroyed.
  entryWindowAccess().loadForUpdate = [](QWidget*, const std::string&, bool, orv::order::OrderLock&) {};
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_EQ(l.editLockRecord(), recordOf("1001"));
  EXPECT_TRUE(head()->isLocked(recordOf("1001")));
  window.reset();
  EXPECT_EQ(l.editLockRecord(), 0);
  EXPECT_FALSE(head()->isLocked(recordOf("1001")));
}

TEST_F(ListActions, RefusalsAndTheirTexts) {
  test::MessageRecorder boxes;
  List& l = open();
  cursorOn("1005");  // ORDR
  // An order with this status is refused with a message, yet loadOrder returns true. The order
  // locked elsewhere further down returns false.
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(10006)}));
  EXPECT_FALSE(head()->isLocked(recordOf("1005")));
  // A copy of it is allowed.
  EXPECT_TRUE(l.loadOrder("C"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].mode, "C");

  boxes->clear();
  cursorOn("1003");
  // Held until the end of the test, so both the edit and the calculation run into it.
  auto other = lockedElsewhere("1003");
  EXPECT_FALSE(l.loadOrder("U"));
  EXPECT_FALSE(l.CalcOrder());
  ASSERT_EQ(boxes->boxes().size(), 2u);
  for (const auto& b : boxes->boxes()) {
    EXPECT_EQ(b.text, text(10098));
    EXPECT_EQ(b.title, text(7045));
  }
  // Still the one call of the copy before: neither refused action reached an entry function.
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_TRUE(l.loadOrder("C"));  // copying needs no lock
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(ListActions, UnsavedChangesQuestionAndEmptyList) {
  shellKeys("[CONFIGURATION]\r\nWINDOWMODE=SEPARATE\r\n");
  test::MessageRecorder boxes;
  List& l = open();
  QWidget window;
  l.oOrderDlg = &window;
  entryWindowAccess().unsavedChanges = [](QWidget*) { return true; };
  std::vector<std::string> loaded;
  entryWindowAccess().loadOrder = [&](QWidget*, const std::string& n, const std::string& m, bool) {
    loaded.push_back(m + n);
  };
  // None is treated like No: the window's unsaved changes are kept and nothing is loaded.
  for (const MessageAnswer a : {MessageAnswer::No, MessageAnswer::None}) {
    boxes->queueAnswer(a);
    EXPECT_FALSE(l.loadOrder("U"));
  }
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(boxes->boxes()[0].text, text(10004) + "\r\n" + text(10005));
  EXPECT_EQ(boxes->boxes()[0].title, text(7018));
  boxes->queueAnswer(MessageAnswer::Yes);
  cursorOn("1001");
  EXPECT_TRUE(l.loadOrder("C"));
  // The order goes into the open window through its hook, which is why calls_ stays empty.
  EXPECT_EQ(loaded, (std::vector<std::string>{"C      1001"}));
  EXPECT_TRUE(calls_.empty());

  // An empty list opens only a new order.
  l.oOrderDlg = nullptr;
  entryWindowAccess() = {};
  // Empties the header table behind the list; the refresh then lets the list find out.
  head()->zap();
  l.refreshBrowser(true);
  ASSERT_TRUE(l.lEmpty);
  // Editing and calculating on an empty list report success and do nothing.
  EXPECT_TRUE(l.loadOrder("U"));
  EXPECT_TRUE(l.CalcOrder());
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(l.loadOrder("N"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].mode, "N");
}

TEST_F(ListActions, CalculationLocksTheCurrentOrder) {
  shellKeys("[CONFIGURATION]\r\nWINDOWMODE=SINGLE\r\n");
  List& l = open();
  cursorOn("1003");
  EXPECT_TRUE(l.CalcOrder());
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].number, "      1003");
  // As with editing in a single window, the lock covers the call itself and is given back
  // afterwards.
  EXPECT_TRUE(calls_[0].lockHeld);
  EXPECT_FALSE(head()->isLocked(recordOf("1003")));
}

TEST_F(ListActions, TheArchiveViewLocksInTheArchiveAndCalculatesOnlyCurrentOrders) {
  shellKeys("[CONFIGURATION]\r\nWINDOWMODE=SINGLE\r\n");
  test::MessageRecorder boxes;
  // The archive tables have to be open before the list is, so that its archive switch has
  // something to show.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni, false, false, true));
  pub().lPubArchOpen = true;
  add("OrdHeadArch", {"3001", "PREP", "N", "Old one", 1});
  List& l = open();
  clickBox(l.LARCHIVE);
  ASSERT_TRUE(l.lArchMode);
  ASSERT_EQ(numbers(), (Numbers{"3001"}));
  cursorOn("3001");
  EXPECT_TRUE(l.loadOrder("U"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_TRUE(calls_[0].archive);
  // The recorder asked the archive's header table here, so the lock was taken there and not at the
  // same record number of the current orders.
  EXPECT_TRUE(calls_[0].lockHeld);
  EXPECT_FALSE(head(true)->isLocked(recordOf("3001")));
  // In the archive view a calculation is refused with a message.
  EXPECT_FALSE(l.CalcOrder());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(10099)}));
}

// ---- deleting ------------------------------------------------------------------

TEST_F(ListActions, DeletesMarkedRowsFromTheLastToTheFirst) {
  test::MessageRecorder boxes;
  List& l = open();
  ASSERT_EQ(numbers(), (Numbers{"1006", "1005", "1004", "1003", "1002", "1001"}));
  // Rows 2, 5 and 3 are 1005, 1002 and 1004, given unsorted. Working from the highest row down
  // keeps the remaining positions valid: had row 2 gone first, row 3 would by then be 1003.
  mark({2, 5, 3});
  boxes->queueAnswer(MessageAnswer::Yes);
  l.deleteOrder();
  EXPECT_EQ(numbers(), (Numbers{"1006", "1003", "1001"}));
  // Records, statuses and the browser's data run parallel to the rows. If one of them did not
  // shrink along, later actions would hit the wrong order.
  EXPECT_EQ(l.records().size(), 3u);
  EXPECT_EQ(l.statuses(), (std::vector<std::string>{"ORDM", "CHCK", "REQU"}));
  EXPECT_EQ(l.oBrow->aData.size(), 3u);
  EXPECT_TRUE(l.oBrow->aMark.empty());
  ASSERT_EQ(boxes->boxes().size(), 1u);  // the question alone
  EXPECT_EQ(boxes->boxes()[0].text, text(10001));
  EXPECT_EQ(boxes->boxes()[0].title, text(7044));
  for (const char* n : {"1005", "1004", "1002"}) EXPECT_EQ(statusOf(n), "gone") << n;
}

TEST_F(ListActions, TheInformationViewShowsTheRowNowCurrentAfterADeleteOrNothing) {
  test::MessageRecorder boxes;
  // DIRECT deletes without asking, so no answer has to be queued.
  user("[ORDER]\nDELETE=DIRECT\n");
  List& l = open();
  cursorOn("1004");
  // The information view shows the very order that is about to be deleted.
  l.oInfo.showOrder("1004", false);
  l.deleteOrder();
  ASSERT_EQ(statusOf("1004"), "gone");
  const int row = l.oBrow->nPointer;
  ASSERT_GE(row, 1);
  // The view must follow the cursor to the row that took over, both by its number and by the order
  // it has loaded.
  EXPECT_EQ(platform::allTrim(l.oInfo.cOrdNumb), platform::allTrim(l.rows()[row - 1][3].text()));
  ASSERT_NE(l.oInfo.oOrder, nullptr);
  EXPECT_NE(platform::allTrim(l.oInfo.oOrder->cOrdNumb), "1004");

  // The five rows that are left, which empties the list.
  mark({1, 2, 3, 4, 5});
  l.deleteOrder();
  ASSERT_TRUE(l.lEmpty);
  EXPECT_EQ(l.oInfo.cOrdNumb, "");
  EXPECT_EQ(l.oInfo.oOrder, nullptr);
}

TEST_F(ListActions, DeleteFailuresAndTheSetting) {
  test::MessageRecorder boxes;
  List& l = open();
  // "direct" in lower case still asks; No deletes nothing.
  user("[ORDER]\r\nDELETE=direct\r\n");
  boxes->queueAnswer(MessageAnswer::No);
  l.deleteOrder();
  EXPECT_EQ(numbers().size(), 6u);
  EXPECT_EQ(boxes->boxes().size(), 1u);

  // Three marked, one locked elsewhere: two go, one message.
  user("[ORDER]\r\nDELETE=DIRECT\r\n");
  boxes->clear();
  // Rows 1 to 3 are 1006, 1005 and 1004. The one in the middle is locked, and the rows on both
  // sides of it still go.
  auto other = lockedElsewhere("1005");
  mark({1, 2, 3});
  l.deleteOrder();
  EXPECT_EQ(numbers(), (Numbers{"1005", "1003", "1002", "1001"}));
  // Several chosen orders give one common message, while a single one, as in the next step, gets
  // its own reason.
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(10090) + ",\r\n" + text(10091)}));

  // One row, locked: the lock reason.
  boxes->clear();
  cursorOn("1005");
  l.deleteOrder();
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(10092) + "." + text(10093) + "."}));
  // Frees the record, so that the next failure can come from the index alone.
  other.reset();

  // An index of the order tables that another program holds: named, and
  // nothing of the order goes.
  {
    // The block ends this lock before the later steps, which delete orders again.
    test::LockHolder index(dir_ / "ORDER" / "ORDER_LENSPROPERTIES.NTX", platform::LockMode::Exclusive,
                           platform::LockRange{1000000000, 1});
    boxes->clear();
    cursorOn("1005");
    l.deleteOrder();
    EXPECT_EQ(boxes->texts(),
              (std::vector<std::string>{text(10092) + ".\r\n" +
                                        config::text(98570, {"ORDER\\ORDER_LENSPROPERTIES.NTX"})}));
    EXPECT_NE(statusOf("1005"), "gone");
  }

  // A row whose record now holds another order is not deleted.
  boxes->clear();
  data::RecordPtr r = head()->fetchRecord(recordOf("1002"));
  // The record keeps its place but now carries another number, while the list still shows 1002 for
  // it.
  r->set("ORDNUMB", RecordValue(platform::padL("2002", 10)));
  ASSERT_TRUE(head()->update(r, recordOf("1002")));
  cursorOn("1002");
  l.deleteOrder();
  // Before deleting, the number in the record is compared with the one in the row. Going by the
  // record number alone would have removed order 2002.
  EXPECT_EQ(statusOf("2002"), "PREP");
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(10092) + "." + text(10094) + "."}));

  // Every row gone: one blank row, and the list is empty.
  boxes->clear();
  l.oBrow->aMark.clear();
  // The rows are now 1005, 1003, 1002 and 1001. Three of them go, and 1002 stays because its
  // record holds 2002.
  mark({1, 2, 3, 4});
  l.deleteOrder();
  EXPECT_EQ(numbers(), (Numbers{"1002"}));  // the row of the re-stated order stays
  EXPECT_FALSE(l.lEmpty);
}

// A question that lets the background refresh run while it is open.
class RefreshingSink final : public platform::MessageSink {
 public:
  // Runs inside confirm, that is, after the orders were chosen and before any is deleted.
  std::function<void()> during;
  void showMessage(std::string_view, std::string_view, platform::MessageIcon) override {}
  MessageAnswer confirm(std::string_view, std::string_view, platform::MessageButtons, platform::MessageIcon,
                        int) override {
    if (during) during();
    return MessageAnswer::Yes;
  }
};

TEST_F(ListActions, ARefreshWhileTheQuestionIsOpenChangesNothingChosen) {
  auto sink = std::make_shared<RefreshingSink>();
  platform::ScopedMessageSink scope(sink);
  auto stamp = std::make_shared<UserStub>();
  pub().oPubUser = Value(stamp);
  List& l = open();
  mark({2});  // 1005
  sink->during = [&] {
    // Another workstation added an order that sorts first, and stamped it.
    add("OrdHead", {"1020", "PREP", "N", "New", 20});
    // A stamp ahead of the present time counts as a change the list has not seen yet, so
    // checkUpdate has a reason to reload.
    stamp->nUpdateSec = platform::secondsSinceMidnight() + 100;
    l.checkUpdate();
  };
  l.deleteOrder();
  // After the refresh 1020 would be row 1 and 1006 row 2. A delete that went by the marked row
  // number would take 1006, so the choice has to be fixed before the question is asked.
  EXPECT_EQ(statusOf("1005"), "gone");
  EXPECT_EQ(statusOf("1006"), "ORDM");
  // The stub is reachable from global state and is taken out again for later tests.
  pub().oPubUser = Value();
}

// ---- printing and exporting ---------------------------------------------------

TEST_F(ListActions, PrintsTheChosenOrdersAsOneJob) {
  test::MessageRecorder boxes;
  struct Printed {
    std::string number;
    bool first, last;
  };
  std::vector<Printed> printed;
  auto job = std::make_shared<UserStub>();
  // Stands in for the real print function. The arguments used are the order, the products, the job
  // holder by reference, and the flags for the first and the last order of the job.
  platform::functions().add("PRINTORDER", [&](platform::CallArgs& a) {
    auto o = std::dynamic_pointer_cast<order::Order_Header>(a[0].object());
    printed.push_back({o ? platform::allTrim(o->cOrdNumb) : "", a[4].logical(), a[5].logical()});
    EXPECT_TRUE(a[2].isNil());  // the sheet reads the products itself
    // Only the first call fills the holder. The check after it fails if the list passes a later
    // order without the job.
    if (Value* holder = a.ref(3); holder && a[4].logical()) *holder = Value(job);
    EXPECT_TRUE(a[3].isObject());  // the holder comes back to every later order
    return Value(true);
  });
  List& l = open();
  mark({1, 3, 4});  // 1006, 1004, 1003
  // The first one is gone meanwhile.
  auto gone = std::make_shared<order::Order_Header>();
  gone->clear();
  // Deleted directly and not through the list, which therefore still shows and marks 1006.
  ASSERT_TRUE(gone->delete_DBF_Order({}, recordOf("1006")));
  EXPECT_TRUE(l.PrintOrder());
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].number, "1004");
  // The flag goes to the first order that could be loaded, not to the first one marked. Otherwise
  // no call would start the job when that order is missing.
  EXPECT_TRUE(printed[0].first);
  EXPECT_FALSE(printed[0].last);
  EXPECT_EQ(printed[1].number, "1003");
  EXPECT_TRUE(printed[1].last);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(10099)}));
  // The marks are cleared although one order was missing, since the print itself went through.
  EXPECT_TRUE(l.oBrow->aMark.empty());
}

// Stands for a running print job and counts how often it is ended.
class JobStub : public platform::Object {
  ORV_OBJECT(JobStub)
 public:
  int ended = 0;
};
// The class information makes stopPrint callable by name, so the list needs no knowledge of this
// C++ type.
inline const platform::ClassInfo& JobStub::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<JobStub>("JobStub")
          .method("stopPrint",
                  std::function<Value(JobStub&, platform::CallArgs&)>([](JobStub& j, platform::CallArgs&) {
                    ++j.ended;
                    return Value();
                  }))
          .build();
  return info;
}

TEST_F(ListActions, AFailedPrintEndsTheJobAndKeepsTheMarks) {
  auto job = std::make_shared<JobStub>();
  int printed = 0;
  platform::functions().add("PRINTORDER", [&](platform::CallArgs& a) {
    if (Value* holder = a.ref(3); holder && a[4].logical()) *holder = Value(job);
    // True for the first order and false for the second. The third must then not be tried at all.
    return Value(++printed < 2);  // the second order fails
  });
  List& l = open();
  mark({1, 2, 3});
  EXPECT_FALSE(l.PrintOrder());
  EXPECT_EQ(printed, 2);
  // The call with the last flag never came, so the list has to end the job itself.
  EXPECT_EQ(job->ended, 1);
  // The marks remain after a failure, and the user can start the same selection again.
  EXPECT_EQ(l.oBrow->aMark.size(), 3u);
}

TEST_F(ListActions, FrameDataFromTheCatalogue) {
  List& l = open();
  // Without the setting the function returns before it needs the frame table, which has not been
  // opened yet.
  EXPECT_FALSE(l.FillFrameData());  // the switch is off
  lens("", "SPECTACLE=YES\n");
  // The catalogue's fields that the list reads, as the catalogue stores them.
  std::string error;
  fs::create_directories(dir_ / "PRODUCT");
  ASSERT_TRUE(platform::dbf::createTable(dir_ / "PRODUCT" / "ZU6_FRAME.DBF",
                                         {{"SUPPCODE", 'C', 3, 0},
                                          {"FRAMENO", 'C', 20, 0},
                                          {"FSUPPLIER", 'C', 3, 0},
                                          {"FRAMENOX", 'C', 20, 0},
                                          {"ITEMNO", 'C', 20, 0},
                                          {"FREFERENCE", 'C', 30, 0},
                                          {"MODELCODE", 'C', 20, 0},
                                          {"COLORTEXT", 'C', 20, 0},
                                          {"PATLENGTH", 'C', 5, 0},
                                          {"DBL", 'C', 5, 0},
                                          {"ETYP", 'C', 3, 0},
                                          {"FTYP", 'C', 3, 0}},
                                         &error))
      << error;
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  l.aFrame = {Value("kept")};
  // An empty table reports failure and leaves the earlier content of aFrame in place.
  EXPECT_FALSE(l.FillFrameData());  // no record yet
  EXPECT_EQ(l.aFrame.size(), 1u);
  // The material text by frame type and material, as FRAME.INI lists them.
  dir_.write(
      "FRAME.INI",
      "[MATERIAL]\r\nCONTROL01=E1\r\nDESCRIPTION01=Any type\r\nCONTROL02=F2;E1\r\nDESCRIPTION02=Acetate\r\n");
  // Kept aside because the setting is global; it is put back at the end of the test.
  const auto frameIni = pub().oFrameIni;
  pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
  data::DBF_Table* t = tables::dbfTable("prodframe");
  data::RecordPtr r = t->Record();
  // Several values carry blanks at the front or the end to show which of them are trimmed.
  for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{{"FSUPPLIER", "AB "},
                                                                                     {"MODELCODE", " Lumo "},
                                                                                     {"PATLENGTH", "52"},
                                                                                     {"DBL", " 18.4"},
                                                                                     {"ETYP", "E1"},
                                                                                     {"FTYP", "F2 "},
                                                                                     {"COLORTEXT", " black "},
                                                                                     {"SUPPCODE", "QO"},
                                                                                     {"FRAMENO", "77"}})
    r->set(field, RecordValue(value));
  ASSERT_TRUE(t->insert(r));
  EXPECT_TRUE(l.FillFrameData());
  // The list is replaced, not extended: the entry "kept" from before is gone.
  ASSERT_EQ(l.aFrame.size(), 1u);
  const platform::Array& e = *l.aFrame[0].array();
  ASSERT_EQ(e.size(), 11u);
  // The supplier code keeps its stored blank, while model and colour text are trimmed.
  EXPECT_EQ(e[0].text(), "AB ");
  EXPECT_EQ(e[1].text(), "Lumo");
  // Lengths are brought to one decimal: "52" becomes "52.0", and " 18.4" loses its blank.
  EXPECT_EQ(e[2].text(), "52.0");
  EXPECT_EQ(e[3].text(), "18.4");
  EXPECT_EQ(e[4].text(), "Acetate");  // found with the stored codes trimmed
  EXPECT_EQ(e[5].text(), "black");
  // The key joins the trimmed FTYP and ETYP with a semicolon, which matches CONTROL02 and so gives
  // the text "Acetate".
  EXPECT_EQ(e[8].text(), "F2;E1");
  EXPECT_EQ(e[9].number(), 1);
  EXPECT_EQ(e[10].text(), "");
  pub().oFrameIni = frameIni;
}

TEST(ExportNames, FromTheReference) {
  struct Case {
    const char* format;
    const char* reference;
    const char* name;
  };
  // Blanks, control characters, slashes, colons, the > sign and leading dots are dropped, so
  // "../../etc/passwd" becomes one plain name in the export folder. When nothing remains, a fixed
  // name for the format is used.
  const Case cases[] = {
      {"FRAL", "AB 12>3", "AB123.ini"},
      {"XML", "AB 12>3", "AB123.xml"},
      {"EDIFACT", "AB 12>3", "AB123.dat"},
      {"XMLB2B", "  x  ", "x.xml"},
      {"FRAL", "", "FRAL.INI"},
      {"XML", " > > ", "ORDER.XML"},
      {"EDIFACT", "", "FRAL.DAT"},
      {"FRAL", "../../etc/passwd", "etcpasswd.ini"},
      {"EDIFACT", "C:\\win\\x", "Cwinx.dat"},
      {"XML", "..", "ORDER.XML"},
      {"FRAL", "a\tb\nc", "abc.ini"},
      {"FRAL", ".hidden", "hidden.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(exportFileName(c.format, c.reference), c.name) << c.reference;
  // The number goes in front of the extension, or at the end where there is none.
  EXPECT_EQ(numberedFileName("FRAL.DAT", 2), "FRAL-2.DAT");
  EXPECT_EQ(numberedFileName("noext", 3), "noext-3");
}

// Two orders of one run under the same name: the second does not replace
// the first's file.
TEST_F(ListActions, OrdersOfOneExportThatShareANameEachKeepTheirFile) {
  test::MessageRecorder boxes;
  formats::fral::registerFralMethods();
  List& l = open();
  data::RecordPtr same = head()->Record();
  // Order 1003 already has this reference, so both orders now lead to the same file name.
  same->set("REFERENCE", std::string("Smithers"));
  ASSERT_TRUE(head()->update(same, recordOf("1002")));
  mark({rowOf("1003"), rowOf("1002")});
  l.ExportOrder("FRAL");
  // The first order keeps the plain name and the second one gets "-2".
  ASSERT_TRUE(fs::is_regular_file(dir_ / "Smithers.ini"));
  ASSERT_TRUE(fs::is_regular_file(dir_ / "Smithers-2.ini"));
  EXPECT_GT(fs::file_size(dir_ / "Smithers.ini"), 0u);
  EXPECT_GT(fs::file_size(dir_ / "Smithers-2.ini"), 0u);
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("Smithers-2.ini"), std::string::npos) << boxes->texts()[0];
}

TEST_F(ListActions, ExportWritesEachFileAnewAndNamesWhatWasMissing) {
  test::MessageRecorder boxes;
  formats::fral::registerFralMethods();
  List& l = open();
  // An earlier export's file of the same name: nothing of it stays.
  dir_.write("Smithers.ini", "[OLD]\r\nSTALE=1\r\n");
  // Both are marked, and 1005 is then deleted past the list, so the export meets a row without an
  // order.
  mark({rowOf("1003"), rowOf("1005")});
  auto gone = std::make_shared<order::Order_Header>();
  gone->clear();
  ASSERT_TRUE(gone->delete_DBF_Order({}, recordOf("1005")));
  l.ExportOrder("FRAL");
  std::ifstream in(dir_ / "Smithers.ini", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written.find("STALE"), std::string::npos);
  const std::string named = platform::strTran(text(12405), "#1#", "\r\n" + (dir_ / "Smithers.ini").string());
  // One box tells both things: the file that was written and the number of the order that was not
  // found.
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{named + "\r\n" + text(10099) + " 1005"}));
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Exclamation);  // one was missing
  EXPECT_EQ(l.oBrow->aMark.size(), 2u);                                   // the marks stay

  boxes->clear();
  // Without marks the order under the cursor is exported.
  l.oBrow->aMark.clear();
  cursorOn("1003");
  l.ExportOrder("FRAL");
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{named}));
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Asterisk);
}

// Another program empties the component index to rebuild it and leaves it
// so: an order whose components cannot all be found is neither printed,
// exported nor deleted without them, and the box names the table.
TEST_F(ListActions, AnOrderWhoseComponentsAnIndexRebuildCutsShortIsNeitherPrintedExportedNorDeleted) {
  test::MessageRecorder boxes;
  formats::fral::registerFralMethods();
  int printed = 0;
  platform::functions().add("PRINTORDER", [&](platform::CallArgs&) { return Value(++printed > 0); });
  {
    auto o = test::storedOrder("B", "1012");
    o->cReference = "Cutshort";
    o->cRecType = "N";
    // Stored while the index is still whole, and before the list opens, so the list shows the
    // order like any other.
    ASSERT_TRUE(o->write_DBF_Order());
  }
  List& l = open();
  ASSERT_GT(rowOf("1012"), 0);
  cursorOn("1012");
  // Cut only after the list has been loaded. The header can still be read, but the order's
  // components can no longer be found through their index.
  fs::resize_file(dir_ / "ORDER" / "ORDER_COMPONENT.NTX", 0);
  // Limits the wait for the index to half a second, so the failing actions below do not hold up
  // the test.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  l.ExportOrder("FRAL");
  EXPECT_FALSE(fs::exists(dir_ / "Cutshort.ini"));
  ASSERT_EQ(boxes->texts().size(), 1u);
  // A search backwards from position 0 matches only at the start of the text, so this checks the
  // beginning of the message. The rest names the table.
  EXPECT_EQ(boxes->texts()[0].rfind(text(12407) + "\r\n" + text(10099) + " 1012\r\n", 0), 0u)
      << boxes->texts()[0];
  EXPECT_NE(boxes->texts()[0].find("ORDER\\ORDER_COMPONENT.DBF"), std::string::npos) << boxes->texts()[0];

  boxes->clear();
  l.PrintOrder();
  // The print function is not called at all, so no sheet can appear without its components.
  EXPECT_EQ(printed, 0);
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0].rfind(text(10099) + "\r\n", 0), 0u) << boxes->texts()[0];
  EXPECT_NE(boxes->texts()[0].find("ORDER\\ORDER_COMPONENT.DBF"), std::string::npos) << boxes->texts()[0];

  // Nor is it deleted without its components.
  boxes->clear();
  user("[ORDER]\r\nDELETE=DIRECT\r\n");
  // Counted before the attempt: a delete that failed halfway could leave the header and still lose
  // components.
  const long components = tables::dbfTable("OrdComp")->countRecords();
  l.deleteOrder();
  EXPECT_EQ(statusOf("1012"), "PREP");
  EXPECT_GT(rowOf("1012"), 0);
  EXPECT_EQ(tables::dbfTable("OrdComp")->countRecords(), components);
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0].rfind(text(10092) + ".\r\n", 0), 0u) << boxes->texts()[0];
  EXPECT_NE(boxes->texts()[0].find("ORDER\\ORDER_COMPONENT.DBF"), std::string::npos) << boxes->texts()[0];
}

TEST_F(ListActions, ExportGoesIntoTheFolderOfTheSettingsOrSaysWhyNot) {
  test::MessageRecorder boxes;
  formats::fral::registerFralMethods();
  // Neither folder exists yet, and the setting has no backslash at its end.
  pub().oLensIni->SetString("PATH", "EXPORT", "OUT\\FILES");
  List& l = open();
  mark({rowOf("1003"), rowOf("1002")});
  l.ExportOrder("FRAL");
  // The folder is made; the message names each file written.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "OUT" / "FILES" / "Smithers.ini"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "OUT" / "FILES" / "smith.ini"));
  EXPECT_FALSE(fs::exists(dir_ / "Smithers.ini"));
  const std::string files = "\r\n" + (dir_ / "OUT" / "FILES" / "Smithers.ini").string() + "\r\n" +
                            (dir_ / "OUT" / "FILES" / "smith.ini").string();
  ASSERT_EQ(boxes->texts().size(), 1u);
  const std::string said = boxes->texts()[0];
  // Either order of the two names is accepted, so the test does not depend on the sequence in
  // which the files are written.
  EXPECT_TRUE(said == platform::strTran(text(12405), "#1#", files) ||
              said == platform::strTran(text(12405), "#1#",
                                        "\r\n" + (dir_ / "OUT" / "FILES" / "smith.ini").string() + "\r\n" +
                                            (dir_ / "OUT" / "FILES" / "Smithers.ini").string()))
      << said;

  // A folder that cannot be written: named, and nothing is written anywhere.
  boxes->clear();
  // A plain file takes the folder's name, so the folder can be neither made nor written to.
  std::ofstream(dir_ / "BLOCKED") << "a file, not a folder";
  pub().oLensIni->SetString("PATH", "EXPORT", "BLOCKED\\");
  // The two orders are still marked, as an export does not clear the marks.
  l.ExportOrder("FRAL");
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find((dir_ / "BLOCKED").string()), std::string::npos) << boxes->texts()[0];
  EXPECT_NE(boxes->texts()[0].find(text(12407)), std::string::npos) << boxes->texts()[0];
}

// An export folder on a disk mounted read-only is told as such, in the
// shop's language, and nothing is written.
TEST_F(ListActions, ExportIntoAReadOnlyDiskSaysSo) {
  test::MessageRecorder boxes;
  formats::fral::registerFralMethods();
  fs::create_directories(dir_ / "RO");
  pub().oLensIni->SetString("PATH", "EXPORT", "RO\\");
  List& l = open();
  mark({rowOf("1003")});
  {
    // The disk is read-only just for this block and writable again before the folder is checked.
    const test::ReadOnlyDisk readOnly(dir_ / "RO");
    l.ExportOrder("FRAL");
  }
  ASSERT_EQ(boxes->texts().size(), 1u);
  // The cause stands in brackets within the message and comes from the language texts, not from
  // the operating system.
  EXPECT_NE(boxes->texts()[0].find("(" + text(98302) + ")"), std::string::npos) << boxes->texts()[0];
  EXPECT_TRUE(fs::is_empty(dir_ / "RO"));
}

// Program text is in the OEM code page; the file on disk carries the letters
// of the reference and of the folder as the user reads them (UTF-8), and the
// box names that file.
TEST_F(ListActions, ExportNamesItsFileAndFolderWithTheirUmlauts) {
  test::MessageRecorder boxes;
  formats::fral::registerFralMethods();
  // A hex escape goes on for as long as hex digits follow. Here the g ends it, but a letter from a
  // to f after the escape would be read as part of it.
  pub().oLensIni->SetString("PATH", "EXPORT", "Auftr\x84ge");  // "Aufträge"
  List& l = open();
  data::RecordPtr changed = head()->Record();
  changed->set("REFERENCE", std::string("M\x81ller-Wei\xe1"));  // "Müller-Weiß"
  ASSERT_TRUE(head()->update(changed, recordOf("1003")));
  cursorOn("1003");
  l.ExportOrder("FRAL");
  const fs::path written = dir_ / "Aufträge" / "Müller-Weiß.ini";
  EXPECT_TRUE(fs::is_regular_file(written));
  // Had the path been used unconverted, a folder with the raw OEM byte in its name would have
  // appeared.
  EXPECT_FALSE(fs::exists(dir_ / "Auftr\x84ge"));
  ASSERT_EQ(boxes->texts().size(), 1u);
  // Messages are program text, so the file's UTF-8 path is expected back in the OEM code page.
  EXPECT_EQ(boxes->texts()[0],
            platform::strTran(text(12405), "#1#", "\r\n" + platform::utf8ToOem(written.string())));
  // The file reads back as the order it was written from.
  auto back = std::make_shared<order::Order_Header>();
  back->clear();
  // The reader takes its path as program text too, hence the conversion here.
  formats::fral::readFralOrder(*back, platform::utf8ToOem(written.string()));
  EXPECT_EQ(platform::allTrim(back->cReference), "M\x81ller-Wei\xe1");
}

// What the user reads: the program's own box names the written file with
// its umlauts (ORV_EXPORT_BOX_PNG keeps a picture of the box).
TEST_F(ListActions, TheBoxNamesTheExportedFileWithItsUmlauts) {
  formats::fral::registerFralMethods();
  // Installs the real message box for this scope; the other export tests use a recorder that shows
  // none.
  platform::ScopedMessageSink gui(std::make_shared<ui::GuiMessageSink>());
  List& l = open();
  data::RecordPtr changed = head()->Record();
  changed->set("REFERENCE", std::string("M\x81ller-Wei\xe1"));  // "Müller-Weiß"
  ASSERT_TRUE(head()->update(changed, recordOf("1003")));
  cursorOn("1003");
  QString shown;
  // Arranged before the export starts, because ExportOrder waits in the box until it is answered.
  test::whenShown("VQ_DesignConfirmBox", [&](QWidget* box) {
    // The text is copied here since the box no longer exists once the click has closed it.
    shown = box->findChild<QLabel*>("oText")->text();
    if (const char* out = std::getenv("ORV_EXPORT_BOX_PNG")) box->grab().save(QString::fromLocal8Bit(out));
    test::click(box->findChild<QWidget*>("oButton1"));
  });
  l.ExportOrder("FRAL");
  const fs::path written = dir_ / "M\u00fcller-Wei\u00df.ini";
  EXPECT_TRUE(fs::is_regular_file(written));
  EXPECT_TRUE(shown.contains(QString::fromUtf8(written.c_str()))) << shown.toStdString();
}

// ---- the status change dialog ------------------------------------------------

TEST(StatusTransitions, WhichStatusesQualify) {
  struct Case {
    const char* stored;
    int transition;  // index in kStatusTransitions
    bool qualifies;
  };
  // Stored statuses are four characters wide, so "ERR " carries its blank. It qualifies for the
  // transitions 0, 2 and 4, but not for 1. A blank or empty status fails in both rows that try it.
  const Case cases[] = {
      {"REQU", 0, true}, {"ERR ", 0, true}, {"PREP", 0, false}, {"PREP", 1, true},  {"ERR ", 1, false},
      {"CHCK", 2, true}, {"ERR ", 2, true}, {"ORDR", 2, false}, {"DELV", 3, true},  {"ARCH", 3, false},
      {"ORDM", 4, true}, {"ERR ", 4, true}, {"DELV", 4, false}, {"    ", 3, false}, {"", 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(statusQualifies(c.stored, kStatusTransitions[c.transition].accepted), c.qualifies)
        << c.stored << " " << c.transition;
  EXPECT_EQ(kStatusTransitions[4].newStatus, "DELV");
}

TEST_F(ListActions, StatusOutcomeMessages) {
  // The arguments are the number of changed orders and whether any failed. No change with a
  // failure gives a built-in text, and no change without one gives a text from the language file.
  EXPECT_EQ(statusOutcome(0, true),
            "Auftragsstatus wurde nicht ge\x84ndert.\r\nAuftrag nicht verf\x81gbar oder in Bearbeitung");
  EXPECT_EQ(statusOutcome(0, false), text(10020));
  EXPECT_EQ(statusOutcome(1, false), text(10021));
  const std::string note =
      "\r\n\r\nEs konnten nicht alle Auftr\x84ge ge\x84ndnert werden.\r\nAuftr\x84ge nicht verf\x81gbar oder "
      "in "
      "Bearbeitung.";
  // One order and several orders have separate texts, the latter with the number filled in. If
  // some orders failed, the note is added to either.
  EXPECT_EQ(statusOutcome(1, true), text(10021) + note);
  EXPECT_EQ(statusOutcome(2, false), pub().oLang->getText(10022, {"2"}));
  EXPECT_NE(statusOutcome(2, false).find('2'), std::string::npos);
  EXPECT_EQ(statusOutcome(3, true), pub().oLang->getText(10022, {"3"}) + note);
}

TEST(ChangeStatusLayout, TableIsSound) {
  ui::FamilyCounts counts{};
  // The seven radio buttons are the five transitions plus the choice between marked and all
  // orders. A control added to the dialog needs a new count here.
  counts[static_cast<int>(ui::Family::Static)] = 11;
  counts[static_cast<int>(ui::Family::Radio)] = 7;
  EXPECT_TRUE(ui::checkLayoutTable(_ChangeStatus::controlTable(), counts).empty());
}

class StatusDialog : public ListActions {
 protected:
  // Opens the dialog from the list; act runs on it, then OK is pressed.
  void run(const std::function<void(QWidget*)>& act, const char* button = "oB_Status01") {
    // Registered first, because the list's ChangeStatus does not return until the dialog is
    // closed.
    test::whenShown("ChangeStatus", [act, button](QWidget* dlg) {
      act(dlg);
      // Lets the effects of the clicks settle before the button is pressed.
      test::processEvents();
      test::click(ui::publicControl<ui::XG_DesignButton>(button));
    });
    list_->ChangeStatus();
  }
  // The click goes to the radio button's inner oStat widget, and its effects are processed before
  // the next check.
  static void choose(QWidget* dlg, const char* name) {
    test::click(test::control<ui::XG_DesignRadioButton>(dlg, name)->oStat);
    test::processEvents();
  }
};

TEST_F(StatusDialog, PreselectionByTheFirstMarkedOrder) {
  open();
  // The status of the current order picks the button: REQU, PREP, CHCK and ORDR in this sequence.
  const std::pair<const char*, const char*> cases[] = {
      {"1001", "RBRequPrep"}, {"1002", "RBPrepRequ"}, {"1003", "RBPrepOrdM"}, {"1005", "RBOrdrDelv"}};
  for (const auto& [number, button] : cases) {
    cursorOn(number);
    // Names of all ticked buttons are joined, so two buttons ticked at once fail the comparison as
    // well.
    std::string chosen;
    run(
        [&chosen](QWidget* dlg) {
          for (const char* b : {"RBRequPrep", "RBPrepRequ", "RBPrepOrdM", "RBOrdrDelv", "RBArchive"})
            if (test::control<ui::XG_DesignRadioButton>(dlg, b)->getData()) chosen += b;
          EXPECT_TRUE(test::control<ui::XG_DesignRadioButton>(dlg, "RBMark")->getData());
        },
        "oB_Status02");
    EXPECT_EQ(chosen, button) << number;
  }
  EXPECT_EQ(statusOf("1001"), "REQU");  // cancelled: nothing changed
}

TEST_F(StatusDialog, MarkedOrdersOfMixedStatus) {
  test::MessageRecorder boxes;
  List& l = open();
  mark({rowOf("1001"), rowOf("1004"), rowOf("1002")});  // REQU, ERR, PREP
  run([](QWidget* dlg) { choose(dlg, "RBRequPrep"); });
  EXPECT_EQ(statusOf("1001"), "PREP");
  EXPECT_EQ(statusOf("1004"), "PREP");
  // Order 1002 is already PREP and does not qualify. It is passed over without counting as a
  // failure, so the message says 2 and carries no note.
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{pub().oLang->getText(10022, {"2"})}));
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Asterisk);
  EXPECT_TRUE(l.oBrow->aMark.empty());
  // Row positions count from one and the statuses from zero, hence the subtraction.
  EXPECT_EQ(l.statuses()[static_cast<size_t>(rowOf("1001")) - 1], "PREP");  // reloaded
}

TEST_F(StatusDialog, AllOrdersWithALockedOneAndTheArchiveChoice) {
  test::MessageRecorder boxes;
  lens("", "SPECTACLE=NO\n");
  List& l = open();
  cursorOn("1006");  // ORDM
  // The lock stays for the whole test, so the second run further down fails on it as well.
  auto other = lockedElsewhere("1006");
  run([](QWidget* dlg) {
    auto* archive = test::control<ui::XG_DesignRadioButton>(dlg, "RBArchive");
    ASSERT_FALSE(archive->isHidden());
    choose(dlg, "RBArchive");
    choose(dlg, "RBAll");  // archiving is for marked orders only
    EXPECT_FALSE(archive->lEnable);
    // Switching to all orders disables the archive button while it is chosen, so the choice has to
    // move on to a transition that remains allowed.
    EXPECT_TRUE(test::control<ui::XG_DesignRadioButton>(dlg, "RBOrdrDelv")->getData());
    choose(dlg, "RBMark");
    EXPECT_TRUE(archive->lEnable);
    // The last choice counts: the run covers all orders with the delivery transition.
    choose(dlg, "RBAll");
  });
  // ORDR and ERR go to DELV; ORDM is held elsewhere.
  EXPECT_EQ(statusOf("1005"), "DELV");
  EXPECT_EQ(statusOf("1004"), "DELV");
  EXPECT_EQ(statusOf("1006"), "ORDM");
  const std::string note =
      "\r\n\r\nEs konnten nicht alle Auftr\x84ge ge\x84ndnert werden.\r\nAuftr\x84ge nicht verf\x81gbar oder "
      "in "
      "Bearbeitung.";
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{pub().oLang->getText(10022, {"2"}) + note}));
  // The list reloaded: the delivered orders left the current view.
  EXPECT_EQ(rowOf("1005"), 0);
  // Rows have left the list, and the cursor must not point past its new end.
  EXPECT_LE(l.oBrow->nPointer, static_cast<int>(l.rows().size()));

  // Nothing changes but a failure: the built-in message.
  boxes->clear();
  cursorOn("1006");
  // The dialog opens with the marked orders chosen, so this run covers 1006 alone: nothing changed
  // and one failure.
  run([](QWidget* dlg) { choose(dlg, "RBOrdrDelv"); });
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{statusOutcome(0, true)}));
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Exclamation);
}

TEST_F(StatusDialog, ARowWhoseRecordNowHoldsAnotherOrderIsNotChanged) {
  test::MessageRecorder boxes;
  open();
  cursorOn("1001");
  data::RecordPtr r = head()->fetchRecord(recordOf("1001"));
  // The record now belongs to another order, while the list still shows 1001 for it.
  r->set("ORDNUMB", RecordValue(platform::padL("2001", 10)));
  ASSERT_TRUE(head()->update(r, recordOf("1001")));
  run([](QWidget* dlg) { choose(dlg, "RBRequPrep"); });
  // Order 2001 would qualify by its status, but it is not the order the user chose. It stays as it
  // is, and the message reports a failure.
  EXPECT_EQ(statusOf("2001"), "REQU");
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{statusOutcome(0, true)}));
}

TEST_F(StatusDialog, NoArchiveChoiceWithoutTheArchiveAndNoDialogInTheArchiveView) {
  lens("", "");
  dir_.write("MEROVANT.INI",
             "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n[CONFIGURATION]"
             "\nARCHIVE=NO\n");
  // Read anew from the file just written, in which the archive is switched off.
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  List& l = open();
  run([](QWidget* dlg) { EXPECT_TRUE(test::control(dlg, "RBArchive")->isHidden()); }, "oB_Status02");
  // Set by hand, as without the archive there is no switch to click.
  l.lArchMode = true;
  // Watched without a deadline of its own: a window that never comes is the expected case.
  bool shown = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&shown] {
    if (QWidget* w = test::visibleWindow("ChangeStatus")) {
      shown = true;
      // Should the dialog appear after all, it is closed from here. ChangeStatus then returns and
      // the test fails instead of hanging.
      ui::post(w, ui::ev::Close);
    }
  });
  watch.start();
  l.ChangeStatus();
  // Lets a dialog that was merely posted appear before the flag is read.
  test::processEvents();
  EXPECT_FALSE(shown);
}

TEST_F(StatusDialog, Picture) {
  const char* out = std::getenv("ORV_CHANGESTATUS_PNG");
  if (!out) GTEST_SKIP() << "ORV_CHANGESTATUS_PNG names the picture file";
  open();
  cursorOn("1001");
  // Left through the second button, so taking the picture changes no order.
  run([out](QWidget* dlg) { dlg->grab().save(out); }, "oB_Status02");
}

}  // namespace
}  // namespace orv::windows::orderlist
