// Sending orders from the list: the steps the list asks of its order
// interfaces by transfer kind, the questions when nothing can be sent, the
// send service and the summary. The interfaces are recording objects under
// the class name the list asks for; the last fixtures send with the program's
// own interface, also when the other side or the disk stops half-way: what
// leaves the shop is whole and stamped, or neither and the shop is told why
// in its language.
#include <QLabel>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "OrderListFixture.h"
#include "config/LanguageText.h"
#include "formats/edifact/EdiSegments.h"
#include "formats/vca/VCA_Header.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/OrderRead.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/dbf/FileWriter.h"
#include "platform/dbf/WorkArea.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "support/FullDisk.h"
#include "support/LockHolder.h"
#include "support/ReadOnlyDisk.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "support/SoapTestServer.h"
#include "transfer/SendFileFormats.h"
#include "transfer/SendOrder.h"
#include "transfer/update/DialUp.h"
#include "ui/dialogs/StatusDlg.h"

namespace orv::windows::orderlist {
namespace {

using platform::CallArgs;
using platform::MessageAnswer;
using Steps = std::vector<std::string>;

// What interface k does: its settings and the answers of its steps.
struct Script {
  // The first three fields can be given by position, as in Script{"SOAP", "", "YES"}, so their
  // order is part of how the tests are written. A Script left at its defaults is a plain file
  // transfer that takes one order and succeeds at every step.
  std::string cTransfer = "FILE", cInterface, cStatus;
  // How many orders get_Order reports. FakeSend makes up that many numbers, so 1 gives the single
  // order "100", 2 would give "100" and "101", and 0 is how a test says there is nothing to send.
  int taken = 1;
  bool lockErr = false;
  std::vector<std::string> checks;  // aOrdNumbC
  // The first three are the answers of write_Table, checkConnection and call_Interface, the steps
  // a test can make fail. rasDial is no answer: init copies it to lRasDial, where the list reads
  // whether this interface dialled.
  bool tableOk = true, connectionOk = true, programOk = true, rasDial = false;
  // Answered as nSend, which the summary of sendOrderMulti adds up. It is set apart from taken, so
  // a test can let an interface take orders and report another count of sent ones.
  double sent = 1;
  std::string whyNone;  // cWhyNone after get_Order
};
// Keyed by the interface number the list passes to init. The list creates its interfaces by class
// name, so a test cannot hand a script to the object itself; it leaves it here before the call. A
// number without an entry gets a default Script, since init reads with operator[].
std::map<int, Script> gScripts;
// One log for the interfaces, windows, session record and the two replaced functions, so their
// order against each other can be compared. Tests with several runs clear it before each run, or
// the steps of the run before are still in front.
Steps gSteps;

// The status window as the list sees it through an interface. Its steps carry the number of the
// interface that made it, which is how a test tells a window shared between interfaces from one
// made by each.
class FakeDlg : public platform::Object {
  ORV_OBJECT(FakeDlg)
 public:
  // Set by FakeSend::init when it makes the window and left alone when the window is handed on, so
  // interface 3 working with the first window still logs "dlg1".
  int owner = 0;
};
const platform::ClassInfo& FakeDlg::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<FakeDlg>("FakeDlg")
          .factory([] { return std::make_shared<FakeDlg>(); })
          .method("SetError",
                  [](FakeDlg& d, CallArgs& a) {
                    gSteps.push_back("dlg" + std::to_string(d.owner) + " SetError " + a[0].text());
                    return Value();
                  },
                  {{"cText", ""}})
          .method("CloseForm",
                  [](FakeDlg& d, CallArgs&) {
                    gSteps.push_back("dlg" + std::to_string(d.owner) + " CloseForm");
                    return Value();
                  })
          .method("destroy",
                  [](FakeDlg& d, CallArgs&) {
                    gSteps.push_back("dlg" + std::to_string(d.owner) + " destroy");
                    return Value();
                  })
          .build();
  return info;
}

// Stands in for the order interface under the name "SendOrder". Each method logs its step with the
// interface number and answers from the script copied in init; nothing is read, written or sent.
// What the list sets on it between the steps shows only where a method looks at it, as Stop_send
// does with lStatus.
class FakeSend : public platform::Object {
  ORV_OBJECT(FakeSend)
 public:
  // Logs the end of the object's life, so the expected steps also fix when the list lets go of it:
  // after the last step and, as EachTransferKindRunsItsSteps checks, before the service is
  // released. A reference kept too long in the list would move or lose this line.
  ~FakeSend() override { gSteps.push_back(tag("dropped")); }
  int k = 0;
  // A copy taken in init. Changing gScripts afterwards has no effect on an interface that is
  // already running.
  Script s;
  std::string cTransfer, cInterface, cStatus, cWhyNone;
  bool lSend = true, lStamp = false, lLockErr = false, lStatus = false, lRasDial = false;
  Value aOrdNumb, aOrdNumbC, aRasConn, oStatusDlg, oComm;

  std::string tag(const std::string& step) const { return std::to_string(k) + " " + step; }
  // Logs first and then answers, so a step that fails is in the log as well. The answer defaults
  // to true, which makes a step without a script field succeed.
  Value step(const std::string& name, bool answer = true) {
    gSteps.push_back(tag(name));
    return Value(answer);
  }
};
const platform::ClassInfo& FakeSend::staticClassInfo() {
  using F = FakeSend;
  // Builds a method that only logs its name and answers true. The lambda keeps the bare pointer,
  // which holds because the names passed below are string literals and live as long as the
  // program.
  auto simple = [](const char* name) {
    return std::function<Value(F&, CallArgs&)>([name](F& f, CallArgs&) { return f.step(name); });
  };
  static const platform::ClassInfo info =
      platform::ClassBuilder<F>("SendOrder")
          .factory([] { return std::make_shared<F>(); })
          .member("cTransfer", &F::cTransfer)
          .member("cInterface", &F::cInterface)
          .member("cStatus", &F::cStatus)
          .member("cWhyNone", &F::cWhyNone)
          .member("lSend", &F::lSend)
          .member("lStamp", &F::lStamp)
          .member("lLockErr", &F::lLockErr)
          .member("lStatus", &F::lStatus)
          .member("lRasDial", &F::lRasDial)
          .member("aOrdNumb", &F::aOrdNumb)
          .member("aOrdNumbC", &F::aOrdNumbC)
          .member("aRasConn", &F::aRasConn)
          .member("oStatusDlg", &F::oStatusDlg)
          .member("oComm", &F::oComm)
          .property("nSend", [](const F& f) { return Value(f.s.sent); })
          .method("init",
                  [](F& f, CallArgs& a) {
                    // The interface number is the second argument, 1 when the list leaves it out.
                    // It has to be set before the first tag(), since the log lines and the script
                    // both go by it.
                    f.k = static_cast<int>(a[1].number());
                    // Reading with operator[] makes a default file script for a number the test
                    // did not prepare, so such an interface runs and does not fail.
                    f.s = gScripts[f.k];
                    f.cTransfer = f.s.cTransfer;
                    f.cInterface = f.s.cInterface;
                    f.cStatus = f.s.cStatus;
                    f.lStatus = a[0].logical();
                    f.lRasDial = f.s.rasDial;
                    // The second element differs by interface: 71 for the first, 72 for the
                    // second. The line "RASHANGUP 71" therefore tells both that the list took the
                    // handle from this place and whose connection it closed.
                    f.aRasConn = Value::newArray({Value(0.0), Value(70.0 + f.k)});
                    // A window passed in is used further and its owner logged; without one the
                    // interface makes its own. In a run of several interfaces the first takes the
                    // lower branch and the later ones the upper, as
                    // SeveralInterfacesShareOneWindowAndOneSummary expects.
                    if (a[2].isObject()) {
                      f.oStatusDlg = a[2];
                      gSteps.push_back(f.tag("init with the window of " +
                                             std::to_string(static_cast<FakeDlg&>(*a[2].object()).owner)));
                    } else {
                      auto dlg = std::make_shared<FakeDlg>();
                      dlg->owner = f.k;
                      f.oStatusDlg = Value(dlg);
                      gSteps.push_back(f.tag("init"));
                    }
                    return Value();
                  },
                  {{"lStatus", false}, {"nOrder", 1.0}, {"oStatusDlg", Value()}})
          .method("clear", simple("clear"))
          .method("get_Order",
                  [](F& f, CallArgs& a) {
                    std::string line = "get_Order";
                    // The chosen orders are put behind the step's name, trimmed of their padding.
                    // Without an array the line stays the bare "get_Order", so the log separates a
                    // run over chosen orders from a run over whatever is prepared.
                    if (a[0].isArray())
                      for (const Value& n : *a[0].array()) line += " " + platform::allTrim(n.text());
                    f.step(line);
                    // The lock mark and the reason are set here and not in init, since the list is
                    // to read them after get_Order has run; read earlier they would still be false
                    // and empty.
                    f.lLockErr = f.s.lockErr;
                    f.cWhyNone = f.s.whyNone;
                    std::vector<Value> numbers, checks(f.s.checks.begin(), f.s.checks.end());
                    // With taken 3 the numbers are "100", "101" and "102". They belong to no
                    // stored order; the list needs only an array of the right length here.
                    for (int i = 0; i < f.s.taken; ++i) numbers.push_back(Value("10" + std::to_string(i)));
                    f.aOrdNumb = Value::newArray(std::move(numbers));
                    f.aOrdNumbC = Value::newArray(std::move(checks));
                    return Value(static_cast<double>(f.s.taken));
                  },
                  {{"aOrdNumb", Value()}})
          .method("write_SendFile", simple("write_SendFile"))
          .method("write_Table", [](F& f, CallArgs&) { return f.step("write_Table", f.s.tableOk); })
          .method("checkConnection",
                  [](F& f, CallArgs&) {
                    // A mark for the connection, "comm1" for the first interface. GETPRICELISTINFO
                    // logs the text it is given, so the expected steps show that the list passes
                    // on the connection of this very interface, and "-" where none was opened.
                    f.oComm = Value("comm" + std::to_string(f.k));
                    return f.step("checkConnection", f.s.connectionOk);
                  })
          .method("send2Server", simple("send2Server"))
          .method("call_Interface", [](F& f, CallArgs&) { return f.step("call_Interface", f.s.programOk); })
          .method("call_WebService_Send", simple("call_WebService_Send"))
          .method("call_WebService_Status", simple("call_WebService_Status"))
          .method("getStatus", simple("getStatus"))
          .method("write_Status", simple("write_Status"))
          .method("write_Stamp", simple("write_Stamp"))
          .method("Stop_send",
                  [](F& f, CallArgs&) { return f.step(f.lStatus ? "Stop_send" : "Stop_send window kept"); })
          .build();
  return info;
}

// The session record: the send service held by another user when busy.
class ServiceUser : public platform::Object {
  ORV_OBJECT(ServiceUser)
 public:
  // Set by a test to refuse the next claims.
  bool busy = false;
};
const platform::ClassInfo& ServiceUser::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<ServiceUser>("ServiceUser")
          .factory([] { return std::make_shared<ServiceUser>(); })
          .property("cUserServ", [](const ServiceUser&) { return Value("  Anna Berg   "); })
          .method("setService",
                  [](ServiceUser& u, CallArgs& a) {
                    const bool on = a[1].logical();
                    gSteps.push_back(std::string("service ") + (on ? "claimed" : "released"));
                    // Only a claim while busy is refused. With on false the answer is true
                    // whatever busy says, so a release cannot fail. The attempt is logged either
                    // way, which is why a refused claim still leaves a "service claimed" line.
                    return Value(!(on && u.busy));
                  },
                  {{"cService", ""}, {"lOn", false}})
          .method("setUpdate",
                  [](ServiceUser&, CallArgs&) {
                    gSteps.push_back("setUpdate");
                    return Value(true);
                  })
          .build();
  return info;
}

// The list over recording interfaces. SetUp starts from empty scripts and an empty log, puts
// FakeSend under the class name the list asks for and replaces the session record and the two
// functions a send calls outside its interface.
class ListSend : public OrderList {
 protected:
  void SetUp() override {
    OrderList::SetUp();
    gScripts.clear();
    gSteps.clear();
    // The list looks its interface up by name, so the class has to be in the registry before the
    // first send. TearDown takes the name out again, since ListSendFileRoute registers another
    // class under it.
    platform::registerClass<FakeSend>();
    user_ = std::make_shared<ServiceUser>();
    pub().oPubUser = Value(user_);
    auto& r = platform::functions();
    r.add("GETPRICELISTINFO", [](CallArgs& a) {
      // Logs the second argument when it is text, the connection mark of FakeSend, and "-"
      // otherwise. The answer true lets the run go on.
      gSteps.push_back("GETPRICELISTINFO " + (a[1].isText() ? a[1].text() : std::string("-")));
      return Value(true);
    });
    r.add("RASHANGUP", [](CallArgs& a) {
      // The number is trimmed because its text may carry leading blanks; the expected step is
      // written as "RASHANGUP 71".
      gSteps.push_back("RASHANGUP " + platform::allTrim(platform::numberToText(a[0].number())));
      return Value(true);
    });
  }
  void TearDown() override {
    platform::classes().remove("SendOrder");
    pub().oPubUser = Value();
    OrderList::TearDown();
  }
  // The steps between claiming and releasing the service, without them.
  static Steps inner() {
    Steps out;
    for (const std::string& s : gSteps)
      if (s.rfind("service ", 0) != 0) out.push_back(s);
    return out;
  }
  // True once order 1099 is among the list's rows. It means something only when the test opened
  // the list first and called storeAnotherOrder afterwards; an order stored before the opening
  // would be listed without a refresh.
  bool refreshed() {
    const std::vector<std::string> n = numbers();
    return std::find(n.begin(), n.end(), "1099") != n.end();
  }
  // An order stored meanwhile: listed only after a refresh.
  void storeAnotherOrder() { add("OrdHead", {"1099", "PREP", "N", "Meanwhile", 12}); }

  std::shared_ptr<ServiceUser> user_;
};

// One opened list sends once per transfer kind. Each expected run is the common start of init,
// clear and get_Order, the steps of the case, and the drop of the interface; the service is
// claimed before the first of them and released after the last.
TEST_F(ListSend, EachTransferKindRunsItsSteps) {
  struct Case {
    const char* name;
    Script script;
    Steps steps;
  };
  // The YES in cStatus is what adds getStatus and write_Status after the sending. They come before
  // the price list and the stamp.
  Script soap{"SOAP", "", "YES"};
  Script web{"WEBSERVICE", "SHOP", ""};
  Script program{"INTERFACE", "EDIPROG"};
  // The same kind as the line above but with cInterface empty, so the send file is written and no
  // call_Interface follows.
  Script noProgram{"INTERFACE"};
  Script odd{"PIGEON"};
  const Case cases[] = {
      {"file", {}, {"1 write_SendFile", "GETPRICELISTINFO -", "1 write_Stamp", "1 Stop_send"}},
      {"table", {"TABLE"}, {"1 write_Table", "GETPRICELISTINFO -", "1 write_Stamp", "1 Stop_send"}},
      {"soap with status",
       soap,
       {"1 checkConnection", "1 write_SendFile", "1 send2Server", "1 getStatus", "1 write_Status",
        "GETPRICELISTINFO comm1", "1 write_Stamp", "1 Stop_send"}},
      {"web service",
       web,
       {"1 checkConnection", "1 write_SendFile", "1 call_WebService_Send", "GETPRICELISTINFO comm1",
        "1 write_Stamp", "1 Stop_send"}},
      {"outside program",
       program,
       {"1 write_SendFile", "1 call_Interface", "GETPRICELISTINFO -", "1 write_Stamp", "1 Stop_send"}},
      {"interface without a program",
       noProgram,
       {"1 write_SendFile", "GETPRICELISTINFO -", "1 write_Stamp", "1 Stop_send"}},
      {"unknown kind", odd, {"GETPRICELISTINFO -", "1 write_Stamp", "1 Stop_send"}},
  };
  List& l = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gScripts[1] = c.script;
    gSteps.clear();
    l.sendOrder();
    Steps expected = {"1 init", "1 clear", "1 get_Order"};
    expected.insert(expected.end(), c.steps.begin(), c.steps.end());
    expected.push_back("1 dropped");
    EXPECT_EQ(inner(), expected);
    // inner() drops the service lines, so their place is checked here on the full log.
    EXPECT_EQ(gSteps.front(), "service claimed");
    EXPECT_EQ(gSteps.back(), "service released");
  }
}

// With SENDSELECTED=YES or the WOX type the list passes chosen orders to get_Order, without either
// it passes nothing. The four sends take the marks, the row under the pointer, the pointer again
// by the other setting, and a mark that must be ignored.
TEST_F(ListSend, ChosenOrdersOnlyUnderWoxOrSendSelected) {
  lens("[ORDER]\nSENDSELECTED=YES\n");
  List& l = open();
  // Marks are row numbers counted from 1 and here set out of order. Rows 5 and 2 are numbers()[4]
  // and numbers()[1], and the expected line names row 2 first: the orders go out in the order of
  // the list, not of the marking.
  l.oBrow->aMark = {5, 2};
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order " + numbers()[1] + " " + numbers()[4]);

  gSteps.clear();
  l.oBrow->aMark.clear();
  // With no mark left the row under the pointer is the choice: pointer 3 is numbers()[2].
  l.oBrow->nPointer = 3;
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order " + numbers()[2]);

  lens("[MEROVANT]\nTYPE=WOX\n");
  gSteps.clear();
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order " + numbers()[2]);

  lens("");
  gSteps.clear();
  // A mark alone does not narrow the send. With neither setting the step is the bare "get_Order",
  // which leaves the choice of orders to the interface.
  l.oBrow->aMark = {1};
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order");
}

TEST_F(ListSend, CompletedRunRefreshesAndTellsTheOtherWorkstations) {
  // The settings object is made anew after the file is written and before the list is opened, so
  // the opened list sees the several-user mode.
  dir_.write("USER.INI", "[USER]\nMULTIUSER=YES\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  List& l = open();
  storeAnotherOrder();
  l.sendOrder();
  EXPECT_TRUE(refreshed());
  // The notice comes after the release. A workstation that reacts to it at once then no longer
  // finds the service held by this run.
  EXPECT_EQ(gSteps[gSteps.size() - 2], "service released");
  EXPECT_EQ(gSteps.back(), "setUpdate");
}

TEST_F(ListSend, BusyServiceIsRefusedWithTheHoldersName) {
  test::MessageRecorder boxes;
  user_->busy = true;
  List& l = open();
  l.sendOrder();
  l.sendOrderMulti(2);
  // Both calls stop at the claim: no interface is made, and no release follows, since releasing
  // would take the service from the user who holds it.
  EXPECT_EQ(gSteps, (Steps{"service claimed", "service claimed"}));
  ASSERT_EQ(boxes->boxes().size(), 2u);
  EXPECT_EQ(boxes->texts()[0],
            text(10095) + ".\r\n" + pub().oLang->getErrorText(10096, "", "Anna Berg") + ".");
  EXPECT_NE(boxes->texts()[0].find("Anna Berg."), std::string::npos);
}

// Runs where get_Order takes no order. Without a status source the window stays open with the
// reason in it; with one, or with orders waiting for a check, the user is asked a question and the
// answer decides whether the shortened run starts. After either ending the service is released
// exactly once.
TEST_F(ListSend, NothingToSend) {
  struct Case {
    const char* name;
    Script script;
    MessageAnswer answer;
    std::string question;  // empty: none asked
    Steps steps;           // after get_Order
  };
  const std::string plain = text(10002) + ".\r\n";
  const std::string locked = text(10097) + ".\r\n" + text(10003) + ".\r\n";
  // The window texts are in the OEM code page, where \x81 is the letter ü. The literal is split
  // before "fung" because f is also a hex digit: written in one piece, the escape would run on and
  // take the f with it.
  const std::string check =
      "Wollen Sie eine Auftragspr\x81"
      "fung durchf\x81hren ?";
  Script file{"FILE"};
  file.taken = 0;
  Script fileLocked = file;
  fileLocked.lockErr = true;
  Script fileWhy = file;
  fileWhy.whyNone = "No order of the route is prepared";
  Script soap{"SOAP", "", "YES"};
  soap.taken = 0;
  Script soapLocked = soap;
  soapLocked.lockErr = true;
  Script varnolt{"WEBSERVICE", "VARNOLT"};
  varnolt.taken = 0;
  // An order number in aOrdNumbC, with none in aOrdNumb, is what brings up the question about the
  // order check. Answered with yes, the run goes through the normal sending steps including the
  // stamp.
  varnolt.checks = {"1003"};
  Script varnoltStatus = varnolt;
  // Both questions would fit this script: it has a status source and an order to check. The case
  // below expects the status question, so that one goes first.
  varnoltStatus.cStatus = "YES";
  const Case cases[] = {
      {"plain", file, MessageAnswer::None, "", {"dlg1 SetError " + text(10002), "1 dropped"}},
      {"with the run's reason",
       fileWhy,
       MessageAnswer::None,
       "",
       {"dlg1 SetError " + text(10002) + ".\r\nNo order of the route is prepared", "1 dropped"}},
      {"locked",
       fileLocked,
       MessageAnswer::None,
       "",
       {"dlg1 SetError " + text(10097) + ".\r\n" + text(10003) + ".", "1 dropped"}},
      {"status declined",
       soap,
       MessageAnswer::No,
       plain + text(10135),
       {"dlg1 CloseForm", "dlg1 destroy", "1 dropped"}},
      {"status only",
       soapLocked,
       MessageAnswer::Yes,
       locked + text(10135),
       {"1 checkConnection", "1 getStatus", "1 write_Status", "GETPRICELISTINFO comm1", "1 Stop_send",
        "1 dropped"}},
      {"status, box closed",
       soap,
       MessageAnswer::None,
       plain + text(10135),
       {"1 checkConnection", "1 getStatus", "1 write_Status", "GETPRICELISTINFO comm1", "1 Stop_send",
        "1 dropped"}},
      {"order check",
       varnolt,
       MessageAnswer::Yes,
       plain + check,
       {"1 checkConnection", "1 write_SendFile", "1 call_WebService_Send", "GETPRICELISTINFO comm1",
        "1 write_Stamp", "1 Stop_send", "1 dropped"}},
      {"order check declined",
       varnolt,
       MessageAnswer::No,
       plain + check,
       {"dlg1 CloseForm", "dlg1 destroy", "1 dropped"}},
      {"status interface takes the status question",
       varnoltStatus,
       MessageAnswer::Yes,
       plain + text(10135),
       {"1 checkConnection", "1 call_WebService_Status", "1 write_Status", "GETPRICELISTINFO comm1",
        "1 Stop_send", "1 dropped"}},
  };
  List& l = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so the count of boxes below is that of one run.
    test::MessageRecorder boxes;
    // Nothing is queued for None. That covers the cases without a question and the one where the
    // box is closed without an answer, which the list takes like a yes: the status is fetched.
    if (c.answer != MessageAnswer::None) boxes->queueAnswer(c.answer);
    gScripts[1] = c.script;
    gSteps.clear();
    l.sendOrder();
    Steps expected = {"1 init", "1 clear", "1 get_Order"};
    expected.insert(expected.end(), c.steps.begin(), c.steps.end());
    // The cases that end with SetError have no CloseForm, destroy or Stop_send after it. The
    // window is left standing so that the reason can be read.
    EXPECT_EQ(inner(), expected);
    EXPECT_EQ(std::count(gSteps.begin(), gSteps.end(), "service released"), 1);
    if (c.question.empty()) {
      EXPECT_TRUE(boxes->boxes().empty());
    } else {
      ASSERT_EQ(boxes->boxes().size(), 1u);
      EXPECT_TRUE(boxes->boxes()[0].question);
      EXPECT_EQ(boxes->boxes()[0].text, c.question);
      EXPECT_EQ(boxes->boxes()[0].title, text(7106));
    }
  }
}

// A failed table, connection or outside program ends the run there. No stamp may follow, or the
// orders would count as sent, and the list is not refreshed; the service is released all the same.
TEST_F(ListSend, FailedTransfersStopBeforeStampAndRefresh) {
  Script table{"TABLE"};
  table.tableOk = false;
  Script soap{"SOAP"};
  soap.connectionOk = false;
  Script program{"INTERFACE", "EDIPROG"};
  program.programOk = false;
  const std::pair<Script, Steps> cases[] = {
      {table, {"1 write_Table", "dlg1 SetError " + text(10032), "1 dropped"}},
      {soap, {"1 checkConnection", "1 dropped"}},
      {program, {"1 write_SendFile", "1 call_Interface", "1 Stop_send window kept", "1 dropped"}},
  };
  List& l = open();
  storeAnotherOrder();
  for (const auto& [script, steps] : cases) {
    SCOPED_TRACE(script.cTransfer);
    gScripts[1] = script;
    gSteps.clear();
    l.sendOrder();
    Steps expected = {"1 init", "1 clear", "1 get_Order"};
    expected.insert(expected.end(), steps.begin(), steps.end());
    EXPECT_EQ(inner(), expected);
    EXPECT_EQ(std::count(gSteps.begin(), gSteps.end(), "service released"), 1);
  }
  // Looked at once after the three runs: a refresh in any one of them would have brought order
  // 1099 into the list.
  EXPECT_FALSE(refreshed());
}

// Three interfaces in one run go through it in phases: first each is set up and asked for its
// orders, then each transfers, then the price list is asked for once, then each stamps. Dial-up,
// window and summary are dealt with once at the end. A stamp before the last transfer would mark
// orders of a run that may still fail.
TEST_F(ListSend, SeveralInterfacesShareOneWindowAndOneSummary) {
  test::MessageRecorder boxes;
  gScripts[1] = Script{"FILE"};
  gScripts[1].rasDial = true;
  // An order locked by someone else, reported by one interface while the others send. It must not
  // stop the run, but it adds its sentence to the summary and changes the icon.
  gScripts[1].lockErr = true;
  gScripts[2] = Script{"SOAP", "", "YES"};
  gScripts[2].sent = 2;
  gScripts[3] = Script{"WEBSERVICE", "", "YES"};
  // This interface takes no order and still runs its transfer steps, since the others have
  // something to send. Its zero also enters the sum of the summary.
  gScripts[3].taken = 0;
  gScripts[3].sent = 0;
  List& l = open();
  storeAnotherOrder();
  // The price list gets "comm3", the connection of the last interface, and only the first
  // connection is hung up, as only the first script sets rasDial. The drops come in the order of
  // the interfaces.
  l.sendOrderMulti(3);
  EXPECT_EQ(inner(), (Steps{"1 init",
                            "1 clear",
                            "1 get_Order",
                            "2 init with the window of 1",
                            "2 clear",
                            "2 get_Order",
                            "3 init with the window of 1",
                            "3 clear",
                            "3 get_Order",
                            "1 write_SendFile",
                            "2 checkConnection",
                            "2 write_SendFile",
                            "2 send2Server",
                            "2 getStatus",
                            "2 write_Status",
                            "3 checkConnection",
                            "3 write_SendFile",
                            "3 call_WebService_Send",
                            "3 call_WebService_Status",
                            "3 write_Status",
                            "GETPRICELISTINFO comm3",
                            "1 write_Stamp",
                            "2 write_Stamp",
                            "3 write_Stamp",
                            "RASHANGUP 71",
                            "dlg1 CloseForm",
                            "dlg1 destroy",
                            "1 dropped",
                            "2 dropped",
                            "3 dropped"}));
  ASSERT_EQ(boxes->texts().size(), 1u);
  // The count is the sum of the nSend answers, 1 + 2 + 0 = 3, put in for "#1". The sentence on the
  // locked orders stands below it because lockErr was set for one interface.
  EXPECT_EQ(boxes->texts()[0], platform::strTran(text(10083), "#1", "3") + "\r\n\r\n" + text(10125) +
                                   ".\r\n" + text(10097) + ".");
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Exclamation);  // not every order went
  EXPECT_TRUE(refreshed());
}

// Four endings of sendOrderMulti on one opened list, each in its own block with its own message
// recorder. The log is cleared between them, while a script not set again would carry over into
// the next block.
TEST_F(ListSend, SeveralInterfacesEndings) {
  List& l = open();
  {
    SCOPED_TRACE("one order sent, KIW check after a file interface");
    // With this setting a run that ends on a file interface asks for the price list, though no
    // connection was opened: the step shows "-" and not a mark.
    lens("[PRODUCT]\nCHECK=KIW\n");
    test::MessageRecorder boxes;
    gScripts[1] = Script{"FILE"};
    l.sendOrderMulti(1);
    EXPECT_EQ(inner(), (Steps{"1 init", "1 clear", "1 get_Order", "1 write_SendFile", "GETPRICELISTINFO -",
                              "1 write_Stamp", "dlg1 CloseForm", "dlg1 destroy", "1 dropped"}));
    // A single sent order has a text of its own instead of the counted one, and the friendlier
    // icon, since nothing was left behind.
    EXPECT_EQ(boxes->texts(), (Steps{text(10082)}));
    EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Asterisk);
  }
  {
    SCOPED_TRACE("KIW and an outside program first: no check");
    gSteps.clear();
    gScripts[1] = Script{"INTERFACE"};
    gScripts[1].taken = 0;
    gScripts[2] = Script{"FILE"};
    test::MessageRecorder boxes;
    l.sendOrderMulti(2);
    const Steps s = inner();
    EXPECT_EQ(std::count(s.begin(), s.end(), "GETPRICELISTINFO -"), 0);
  }
  {
    SCOPED_TRACE("a failing second interface stops after the first");
    lens("");
    gSteps.clear();
    gScripts[1] = Script{"FILE"};
    gScripts[2] = Script{"TABLE"};
    gScripts[2].tableOk = false;
    test::MessageRecorder boxes;
    l.sendOrderMulti(2);
    const Steps s = inner();
    // The first six steps are init, clear and get_Order of the two interfaces and are the same in
    // each such run. What follows shows that interface 1 is not stamped either, although its file
    // was already written.
    EXPECT_EQ(Steps(s.begin() + 6, s.end()),
              (Steps{"1 write_SendFile", "2 write_Table", "dlg1 SetError " + text(10032), "1 dropped",
                     "2 dropped"}));
    EXPECT_TRUE(boxes->texts().empty());
  }
  {
    SCOPED_TRACE("nothing anywhere");
    gSteps.clear();
    gScripts[1] = Script{"FILE"};
    gScripts[1].taken = 0;
    // Only the first interface meets a locked order, and the window's text speaks of it for the
    // whole run.
    gScripts[1].lockErr = true;
    gScripts[2] = Script{"FILE"};
    gScripts[2].taken = 0;
    test::MessageRecorder boxes;
    l.sendOrderMulti(2);
    const Steps s = inner();
    EXPECT_EQ(
        Steps(s.begin() + 6, s.end()),
        (Steps{"dlg1 SetError " + text(10097) + ".\r\n" + text(10003) + ".", "1 dropped", "2 dropped"}));
  }
}

// The status button fetches the states without sending. The steps depend on the transfer kind; a
// kind without a status source is told in the window, and a connection that cannot be had ends the
// call with false.
TEST_F(ListSend, StatusButton) {
  const std::pair<Script, Steps> cases[] = {
      {Script{"SOAP"},
       {"1 checkConnection", "1 getStatus", "1 write_Status", "GETPRICELISTINFO comm1", "dlg1 CloseForm"}},
      {Script{"WEBSERVICE"},
       {"1 checkConnection", "1 call_WebService_Status", "1 write_Status", "GETPRICELISTINFO comm1",
        "dlg1 CloseForm"}},
      // No status source: the window stays and says why, as a send that finds nothing does.
      {Script{"FILE"},
       {"1 write_Status", "GETPRICELISTINFO -", "dlg1 SetError " + config::text(12413, {"", "FILE"})}},
  };
  List& l = open();
  storeAnotherOrder();
  for (const auto& [script, steps] : cases) {
    SCOPED_TRACE(script.cTransfer);
    gScripts[1] = script;
    gSteps.clear();
    EXPECT_TRUE(l.getStatus());
    Steps expected = {"1 init", "1 clear"};
    expected.insert(expected.end(), steps.begin(), steps.end());
    expected.push_back("1 dropped");
    // Compared with the full log and not with inner(): the status query is expected to leave the
    // send service alone, and a claim would show here as an extra line.
    EXPECT_EQ(gSteps, expected);
  }
  EXPECT_TRUE(refreshed());

  gScripts[1] = Script{"SOAP"};
  gScripts[1].connectionOk = false;
  gSteps.clear();
  EXPECT_FALSE(l.getStatus());
  // After the refused connection there is no write_Status, so no stored state is touched on a
  // failure.
  EXPECT_EQ(gSteps, (Steps{"1 init", "1 clear", "1 checkConnection", "1 dropped"}));
}

TEST_F(ListSend, ReachedByNameFromTheSettings) {
  // The functions called below work on the opened list, so it must be open although the variable
  // is not used.
  List& l = open();
  (void)l;
  gScripts[1] = Script{"FILE"};
  gScripts[1].taken = 0;
  ASSERT_TRUE(platform::functions().call("sendOrder").ok());
  ASSERT_TRUE(platform::functions().call("sendOrderMulti", {Value(1.0)}).ok());
  ASSERT_TRUE(platform::functions().call("getStatus").ok());
  // One from each of the two sends; the status call does not ask for orders.
  EXPECT_EQ(std::count(gSteps.begin(), gSteps.end(), "1 get_Order"), 2);
  // This one comes from getStatus. The sends took no order and their kind has no status source, so
  // they add none.
  EXPECT_EQ(std::count(gSteps.begin(), gSteps.end(), "1 write_Status"), 1);
}

// The program's own order interface on the shipped file route.
class ListSendFileRoute : public OrderList {
 protected:
  void SetUp() override {
    OrderList::SetUp();
    transfer::registerSendOrderClass();
    platform::installStatusWindowFactory([this](const platform::StatusWindowOptions&) {
      return std::make_unique<test::ForwardingStatusWindow>(window_);
    });
    lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  }
  void TearDown() override {
    // The factory holds a pointer to this fixture and has to go before the fixture does.
    platform::installStatusWindowFactory(nullptr);
    platform::classes().remove("SendOrder");
    OrderList::TearDown();
  }
  // Reads the state from the order header table itself, not from the list on screen. "gone" stands
  // for a number without a row, so a lost order does not pass for one that is still "PREP".
  std::string statusOf(const std::string& number) {
    for (const data::RecordRow& r : tables::dbfTable("OrdHead")->fetchArray({}, {}, {"ORDNUMB", "RECSTAT"}))
      if (platform::allTrim(r[0].text()) == number) return r[1].text();
    return "gone";
  }

  test::RecordingStatusWindow window_;
};

// The outbox's place holds a file (no process, root included, writes
// there), by a plain name and by one with umlauts (OEM in the settings).
const char* const kBlockedOutboxes[] = {"OUTBOX", "AUSG\x8eNGE"};

// A plain file under the folder's name blocks the outbox. The window has to name the full path and
// the reason, stay open until it is closed, and no order may change its state.
TEST_F(ListSendFileRoute, AnOutboxThatCannotBeWrittenKeepsTheWindowWithTheReasonUntilItIsClosed) {
  test::MessageRecorder boxes;
  List& l = open();
  for (const std::string folder : kBlockedOutboxes) {
    SCOPED_TRACE(folder);
    lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=" + folder + "\\ORDERS.VCA\n");
    std::ofstream(platform::hostPath(folder)) << "not a folder";
    window_ = {};
    l.sendOrder();
    // The path is turned into the program's own code page before the search, since the window's
    // text is in it; for the name with the umlaut the host's bytes would not be found.
    EXPECT_NE(window_.error.find(platform::programText(fs::absolute(platform::hostPath(folder)))),
              std::string::npos)
        << window_.error;
    EXPECT_NE(window_.error.find("(" + text(98300) + ")"), std::string::npos) << window_.error;
    EXPECT_NE(window_.error.find(text(10003)), std::string::npos) << window_.error;
    // What the user is left with is why, not a step that never ran.
    ASSERT_FALSE(window_.texts.empty());
    EXPECT_EQ(window_.texts.back(), window_.error);
    // Text 10077 is the line shown when the stamping starts. It must not appear at all, because
    // the run ends before that step.
    EXPECT_EQ(std::count(window_.texts.begin(), window_.texts.end(), text(10077)), 0);
    EXPECT_TRUE(window_.waited) << "the window closed before the user could read why";
    EXPECT_TRUE(window_.closed);
    EXPECT_TRUE(boxes->texts().empty());  // no summary that says less than the window
    EXPECT_EQ(statusOf("1002"), "PREP");
    EXPECT_EQ(statusOf("1011"), "PREP");
  }
}

// An outbox on a disk mounted read-only is told as such, not as missing
// rights, in the shop's language.
TEST_F(ListSendFileRoute, AnOutboxOnAReadOnlyDiskIsToldAsSuch) {
  test::MessageRecorder boxes;
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  // The folder is made before the disk is switched to read-only, so the failure is that of writing
  // the file and not of creating its folder.
  fs::create_directories(dir_ / "OUTBOX");
  List& l = open();
  for (const auto& [lang, why] : {std::pair<const char*, const char*>{"de",
                                                                      "(der Datenträger dort ist "
                                                                      "schreibgeschützt eingebunden)"},
                                  {"en", "(the disk there is mounted read-only)"}}) {
    SCOPED_TRACE(lang);
    // The language changes while the list stays open, so the texts have to be looked up at the
    // time of the send.
    pub().oLang->setLang(lang);
    window_ = {};
    {
      // The block bounds the time the folder is read-only; the checks below run after it has been
      // lifted, and the next language sets it up again.
      const test::ReadOnlyDisk readOnly(dir_ / "OUTBOX");
      l.sendOrder();
    }
    // The expected texts in this source are UTF-8, the window's text is OEM. Converting the
    // window's side keeps the umlauts comparable.
    const std::string error = platform::oemToUtf8(window_.error);
    EXPECT_NE(error.find(why), std::string::npos) << error;
    EXPECT_NE(error.find("OUTBOX"), std::string::npos) << error;
    EXPECT_EQ(statusOf("1002"), "PREP");
  }
  EXPECT_TRUE(boxes->texts().empty());
}

// The line before an outside order program cannot be had (the dial-up
// library is not there, or no internet): the window says so in the shop's
// language, and the program is not started.
TEST_F(ListSendFileRoute, ALineNotHadBeforeAnOutsideProgramIsToldInTheShopsLanguage) {
  transfer::update::registerDialUpFunctions(platform::functions());
  const fs::path ran = dir_ / "ran";
  const fs::path program = dir_ / "order-program.sh";
  std::ofstream(program) << "#!/bin/sh\ntouch " << ran.string() << "\n";
  fs::permissions(program, fs::perms::owner_all);
  pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  pub().oInterfaceIni->SetString("TESSA", "PROGRAM", program.string());
  lens("[ORDER]\nTRANSFER=INTERFACE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\nINTERFACE=TESSA\n");
  struct Case {
    const char* name;
    bool dial;
    const char *de, *en;
  };
  const Case cases[] = {
      {"a dial-up entry without the dial-up library", true,
       "Die Wählverbindung konnte nicht aufgebaut werden (Fehler -1): es wurde kein Auftrag gesendet.",
       "The dial-up connection could not be opened (error -1): no order was sent."},
      {"no internet", false, "Es besteht keine Internetverbindung: es wurde kein Auftrag gesendet.",
       "There is no internet connection: no order was sent."},
  };
  List& l = open();
  for (const Case& c : cases) {
    // A provider name selects the dial-up way, an empty one the check for an internet connection.
    // Both values are set again in each case, so the first does not reach into the second.
    pub().oUserIni->SetString("RAS", "PROVIDER", c.dial ? "Office" : "");
    pub().oUserIni->SetString("RAS", "USERNAME", c.dial ? "anna" : "", true);
    // Replaces the real look for a connection, so the result does not depend on the machine. The
    // answer 1 counts as no connection here, as the text expected in the second case shows.
    transfer::update::installInternetProbe([] { return 1L; });
    for (const char* lang : {"de", "en"}) {
      SCOPED_TRACE(std::string(c.name) + " " + lang);
      pub().oLang->setLang(lang);
      window_ = {};
      l.sendOrder();
      // lang is a char pointer, and comparing it with a literal directly would compare addresses;
      // one side is therefore made a string.
      EXPECT_EQ(platform::oemToUtf8(window_.error), lang == std::string("de") ? c.de : c.en);
      EXPECT_EQ(statusOf("1002"), "PREP");
    }
  }
  transfer::update::installInternetProbe(nullptr);
  EXPECT_FALSE(fs::exists(ran));
}

// The program's own window after the failure, in both languages: it shows
// the reason with the folder's letters whole until the user closes it.
TEST_F(ListSendFileRoute, TheProgramsWindowOfAFailedSendShowsWhyUntilItIsClosed) {
  // Takes the place of the recording window that SetUp installed. From here on the real dialog
  // opens and window_ stays empty, so the checks have to look at the widget.
  ui::installStatusDialogFactory();
  const std::string folder = kBlockedOutboxes[1];
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=" + folder + "\\ORDERS.VCA\n");
  std::ofstream(platform::hostPath(folder)) << "not a folder";
  List& l = open();
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    bool shown = false;
    // Registered before the send, because sendOrder does not come back until the dialog is closed.
    // The checks run from inside that wait.
    test::whenShown("StatusDlg", [&](QWidget* w) {
      shown = true;
      auto* dlg = static_cast<ui::StatusDlg*>(w);
      const std::string why = dlg->status();
      // The message has two places to fill, and only the first is known exactly. The text is cut
      // before "#2#", the folder is put in for "#1#", and the window's text must begin with the
      // result; the reason is then searched for on its own below.
      const std::string head = text(12402).substr(0, text(12402).find("#2#"));
      EXPECT_EQ(why.rfind(platform::strTran(head, "#1#",
                                            platform::programText(fs::absolute(platform::hostPath(folder)))),
                          0),
                0u)
          << why;
      EXPECT_NE(why.find("(" + text(98300) + ")"), std::string::npos) << why;
      EXPECT_NE(why.find(text(10003)), std::string::npos) << why;
      EXPECT_EQ(dlg->lamp(1), ui::kLampRed);
      const QLabel* line = dlg->cStatus;
      // The label holds Unicode, so the letter is looked for as Ä and not as the OEM byte of the
      // folder's name. A missed conversion would show here as a wrong character.
      EXPECT_TRUE(line->text().contains(QString::fromUtf8("AUSG\xc3\x84NGE"))) << line->text().toStdString();
      // The space the wrapped text needs, measured with the label's own font and width. If it is
      // not inside the contents rectangle, part of the reason is cut off on screen although the
      // text itself is complete.
      const QRect needed = line->fontMetrics().boundingRect(line->contentsRect(),
                                                            Qt::AlignCenter | Qt::TextWordWrap, line->text());
      EXPECT_TRUE(line->contentsRect().contains(needed))
          << needed.width() << "x" << needed.height() << " in " << line->width() << "x" << line->height();
      if (const char* png = std::getenv("ORV_STATUSDLG_PNG"))
        w->grab().save(QString::fromStdString(std::string(png) + "/failed-send-" + lang + ".png"));
      // Closes the dialog the way a user would and so ends the wait in sendOrder; without it the
      // test would hang.
      ui::post(w, ui::ev::Close);
    });
    l.sendOrder();
    // The checks sit in a callback. Had the dialog not opened, none of them would have run and the
    // test would pass with nothing looked at.
    EXPECT_TRUE(shown);
    EXPECT_EQ(statusOf("1002"), "PREP");
  }
}

// The program's own status window; ORV_STATUSDLG_PNG names a folder for its
// pictures.
TEST_F(ListSendFileRoute, NothingToSendShowsItsWholeReasonUntilTheWindowIsClosed) {
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\nSENDSELECTED=YES\n");
  ui::installStatusDialogFactory();
  List& l = open();
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    // Without marks the row under the pointer is the chosen order, and that one is not prepared.
    // The run therefore finds nothing to send and gives the reason in two parts.
    l.oBrow->aMark.clear();
    l.oBrow->nPointer = 1 + static_cast<int>(std::find(numbers().begin(), numbers().end(), "1001") -
                                             numbers().begin());  // requested, not prepared
    const std::string why = text(10002) + ".\r\n" + text(12404);
    bool shown = false;
    test::whenShown("StatusDlg", [&](QWidget* w) {
      shown = true;
      auto* dlg = static_cast<ui::StatusDlg*>(w);
      EXPECT_EQ(dlg->status(), why);
      const QLabel* line = dlg->cStatus;
      const QRect needed = line->fontMetrics().boundingRect(line->contentsRect(),
                                                            Qt::AlignCenter | Qt::TextWordWrap, line->text());
      EXPECT_TRUE(line->contentsRect().contains(needed))
          << needed.width() << "x" << needed.height() << " in " << line->width() << "x" << line->height();
      if (const char* folder = std::getenv("ORV_STATUSDLG_PNG"))
        w->grab().save(QString::fromStdString(std::string(folder) + "/nothing-to-send-" + lang + ".png"));
      ui::post(w, ui::ev::Close);
    });
    l.sendOrder();
    EXPECT_TRUE(shown);
  }
}

// The prepared orders, in the order of the header table, with their references.
const std::vector<std::pair<std::string, std::string>> kPrepared = {
    {"1002", "smith"},  {"1011", "Odd type"}, {"1012", "Ref twelve"},
    {"1013", "Ref 13"}, {"1014", "Ref 14"},   {"1015", "Ref 15"}};

// Read in binary so that the line ends stay as written and the length is that on disk. A file that
// is not there gives an empty text, which some tests rely on when they look for an order in it.
std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Several prepared orders on the program's own file route.
class ListSendRoad : public ListSendFileRoute {
 protected:
  // Starts at index 2 because 1002 and 1011 are already in the tables the base fixture sets up;
  // adding them again would give two rows with one number.
  void SetUp() override {
    ListSendFileRoute::SetUp();
    for (std::size_t i = 2; i < kPrepared.size(); ++i)
      add("OrdHead", {kPrepared[i].first.c_str(), "PREP", "N", kPrepared[i].second.c_str(), 12});
  }
  // The prepared orders whose state is now "ORDR", the mark of a sent order. The result is a set,
  // so tests compare which orders were stamped and not in which sequence.
  std::set<std::string> stamped() {
    std::set<std::string> out;
    for (const auto& [number, reference] : kPrepared)
      if (statusOf(number) == "ORDR") out.insert(number);
    return out;
  }
  // What the format's writer adds to a file of its own for each prepared
  // order as the run's first, second ... order.
  std::vector<std::string> texts(const std::string& format) {
    const transfer::SendFileWriter writer = transfer::sendFileWriter(format);
    transfer::SendFileCall call;
    call.fileName = "SCRATCH." + format;
    std::vector<std::string> out;
    std::size_t before = 0;
    for (std::size_t k = 0; k < kPrepared.size(); ++k) {
      // Order numbers are keys of ten places, filled with blanks on the left, so "1002" has to be
      // padded before it is looked up.
      auto o = order::flow::readSendOrder(order::orderStorage(config::StorageMode::Dbf),
                                          platform::padL(kPrepared[k].first, 10), 0);
      // An ASSERT would not compile in a function with a result. The failure is recorded, an empty
      // list returned, and the callers assert on its size.
      EXPECT_TRUE(o) << kPrepared[k].first;
      if (!o) return {};
      call.first = k == 0;
      // No order is announced as the run's last, so whatever a writer adds only to end a file does
      // not get into any piece.
      call.last = false;
      call.started = k > 0;
      const transfer::SendFileWritten w = writer(*o, call);
      EXPECT_TRUE(w.written) << kPrepared[k].first;
      const std::string file = fileText(call.fileName);
      // The new part is what lies behind the former length: if the file grew from 400 to 900
      // bytes, the piece is bytes 400 to 899. The min keeps substr from throwing should the file
      // have become shorter.
      out.push_back(file.substr(std::min(before, file.size())));
      before = file.size();
    }
    return out;
  }

  test::MessageRecorder boxes_;
};

// The outbox's disk fills during a run of several orders: the send file
// keeps only whole records, each of an order that is stamped; the others
// stay prepared and the window says the file did not take them all.
TEST_F(ListSendRoad, AFullOutboxDiskLeavesOnlyWholeRecordsOfStampedOrdersInTheFile) {
  List& l = open();
  for (const std::string format : {"VCA", "EDIFACT", "TRFMO1"}) {
    SCOPED_TRACE(format);
    const std::string file = "OUTBOX\\ORDERS." + format;
    lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=" + format + "\nFILENAME=" + file + "\n");
    // The run of the format before has stamped some of the orders. They are set back to prepared,
    // so each format starts with all six and the disk fills at the same order.
    for (const auto& [number, reference] : kPrepared) {
      auto o = order::Order_Header::create();
      o->clear();
      ASSERT_TRUE(o->read_DBF_Order(platform::padL(number, 10))) << number;
      ASSERT_TRUE(o->set_DBF_Status("PREP")) << number;
    }
    // Written outside the outbox and before the disk is limited, so measuring does not use up its
    // space.
    const std::vector<std::string> whole = texts(format);
    ASSERT_EQ(whole.size(), kPrepared.size());
    fs::create_directories(dir_ / "OUTBOX");
    window_ = {};
    {
      // Room for two orders and half of the third.
      test::FullDisk disk(dir_ / "OUTBOX", whole[0].size() + whole[1].size() + whole[2].size() / 2);
      l.sendOrder();
    }
    EXPECT_NE(window_.error.find(config::text(12410, {file})), std::string::npos) << window_.error;
    const std::set<std::string> sent = stamped();
    // Two orders fit and the third does not. For EDIFACT the spare half of the third message also
    // has to take the interchange's end, which is why that format reaches the same two orders.
    EXPECT_EQ(sent, (std::set<std::string>{"1002", "1011"}));
    const std::string text = fileText(platform::hostPath(file));
    if (format != "EDIFACT") {
      // Read back record by record (MO1: block by block): each one whole,
      // of a stamped order.
      const std::string cut = format == "VCA" ? "\r\nOMAV=" : "999|002FIN\r\n";
      // How much of the found text belongs to the record before it: the two bytes of the line end
      // for VCA, the whole closing line for the other format. If the VCA cut is found at 498, the
      // record ends at 500 and the next starts with "OMAV=".
      const std::size_t keep = format == "VCA" ? 2 : cut.size();
      std::size_t records = 0;
      for (std::size_t at = 0; at < text.size(); ++records) {
        const std::size_t next = text.find(cut, at);
        // The last VCA record has no start after it, so it runs to the end of the file.
        const std::size_t end = next == std::string::npos ? text.size() : next + keep;
        const std::string record = text.substr(at, end - at);
        at = end;
        std::string number;
        if (format == "VCA") {
          auto back = formats::vca::VCA_Header::create();
          back->AnalyseVCA(record);
          number = back->labels["VQ_EID"].value_or("");
        } else {
          // The number is read from the second character of the block on. It goes through a long
          // so that it prints as "1002"; to_string of the floating number would add decimals.
          number = std::to_string(static_cast<long>(platform::leadingNumber(record.substr(1))));
        }
        EXPECT_EQ(sent.count(number), 1u) << record;
        const auto of = std::find_if(kPrepared.begin(), kPrepared.end(),
                                     [&](const auto& p) { return p.first == number; });
        // Has to stop here for an unknown number, since the next line uses the position as an
        // index into whole.
        ASSERT_NE(of, kPrepared.end()) << record;
        // Equality with the piece written on a disk with room shows that the record is complete; a
        // shortened one would still give the right number above.
        EXPECT_EQ(record, whole[static_cast<std::size_t>(of - kPrepared.begin())]);
      }
      // The loop proves that each record belongs to a stamped order. The count proves the other
      // way round, that no stamped order is missing in the file and none is in it twice.
      EXPECT_EQ(records, sent.size());
    } else {
      // One interchange from UNB to UNZ, a message for each stamped order.
      formats::edifact::Delimiters d;
      // Takes the separators out of the text into d and returns the text prepared for the two
      // calls below, which need the same d.
      const std::string prepared = formats::edifact::GETDELIMITER(text, d);
      EXPECT_EQ(formats::edifact::checkEdiInterchange(prepared, d), "");
      std::set<std::string> references;
      for (const std::string& ref : formats::edifact::getEdiOrder(prepared, d).refs)
        references.insert(platform::allTrim(ref));
      // These are the references of 1002 and 1011 in kPrepared, the two stamped orders.
      EXPECT_EQ(references, (std::set<std::string>{"smith", "Odd type"}));
    }
  }
}

// The disk fills before the interchange's end is written: a file without
// its end is no interchange, so it goes and none of its orders is stamped.
TEST_F(ListSendRoad, AnInterchangeTheFullDiskLeavesUnclosedIsRemovedAndStampsNothing) {
  List& l = open();
  const std::string file = "OUTBOX\\ORDERS.EDI";
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=EDIFACT\nFILENAME=" + file + "\n");
  fs::create_directories(dir_ / "OUTBOX");
  // A run with room for all tells where the third order's message starts.
  l.sendOrder();
  ASSERT_EQ(stamped().size(), kPrepared.size()) << window_.error;
  const std::string all = fileText(platform::hostPath(file));
  std::size_t third = 0;
  // Moves from one UNH to the next and stops at the third. The test for npos is needed, as npos +
  // 1 is 0 and the search would begin again at the front and find the first message.
  for (int k = 0; k < 3 && third != std::string::npos; ++k) third = all.find("UNH", third + 1);
  ASSERT_NE(third, std::string::npos) << all;
  // The file of the trial run must be gone, or the second run would meet it and the check at the
  // end could not tell which run left it.
  fs::remove(platform::hostPath(file));
  for (const auto& [number, reference] : kPrepared) {
    auto o = order::Order_Header::create();
    o->clear();
    ASSERT_TRUE(o->read_DBF_Order(platform::padL(number, 10))) << number;
    ASSERT_TRUE(o->set_DBF_Status("PREP")) << number;
  }
  window_ = {};
  {
    // Room for two orders and a few bytes, too few for the interchange's end.
    test::FullDisk disk(dir_ / "OUTBOX", third + 3);
    l.sendOrder();
  }
  EXPECT_NE(window_.error.find(config::text(12410, {file})), std::string::npos) << window_.error;
  EXPECT_TRUE(stamped().empty());
  // An empty outbox and no stamp belong together: the orders stay prepared and the next send takes
  // them up again.
  EXPECT_FALSE(fs::exists(platform::hostPath(file)));
}

// Another program (one of Clipper's kind) inside its write of an index of
// the order tables: it holds the lock byte the index's header names.
std::unique_ptr<test::LockHolder> holdIndex(const fs::path& ntx) {
  unsigned char signature = 0;
  std::ifstream(ntx, std::ios::binary).read(reinterpret_cast<char*>(&signature), 1);
  // The first byte of the index tells where its users lock: with bit 0x10 set at 0xFFFFFFFF,
  // otherwise at 1000000000. With the wrong one the program would not meet this lock and the tests
  // would see no conflict.
  const off_t at = (signature & 0x10) ? 0xFFFFFFFF : 1000000000;
  return std::make_unique<test::LockHolder>(ntx, platform::LockMode::Exclusive, platform::LockRange{at, 1});
}

// The run's status window, telling the test each status line it shows and
// its end (an empty line).
class WatchedStatusWindow final : public platform::StatusWindow {
 public:
  WatchedStatusWindow(test::RecordingStatusWindow& to, std::function<void(const std::string&)> watch)
      : to_(to), watch_(std::move(watch)) {}
  void setTitle(std::string_view t) override { to_.setTitle(t); }
  void setStatus(std::string_view t) override {
    to_.setStatus(t);
    watch_(std::string(t));
  }
  void startLight(int lit) override { to_.startLight(lit); }
  void setError(std::string_view t) override { to_.setError(t); }
  void setMessage(std::string_view t) override { to_.setMessage(t); }
  void waitUntilClosed() override { to_.waitUntilClosed(); }
  void close() override {
    to_.close();
    // The empty text is the sign for the end. A status line that is itself empty would look the
    // same to the callback.
    watch_({});
  }

 private:
  test::RecordingStatusWindow& to_;
  std::function<void(const std::string&)> watch_;
};

// The parameter is the file name of the index to hold, so each index gets a test of its own with
// fresh tables.
class HeldIndexSend : public ListSendRoad, public ::testing::WithParamInterface<const char*> {};

// A process holds an index of a side or status table from before the send,
// or from the moment the window says the orders are stamped: the order is
// in the send file and stamped, or neither, and an order not sent is named
// with the index.
TEST_P(HeldIndexSend, AnOrderIsSentAndStampedOrNeitherAndTheIndexIsNamed) {
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  // The one prepared order, with records in every side table: lens
  // properties, components, the shape with its trace, a status.
  for (const auto& [number, reference] : kPrepared) {
    auto o = order::Order_Header::create();
    o->clear();
    ASSERT_TRUE(o->read_DBF_Order(platform::padL(number, 10))) << number;
    // The six prepared orders are marked as sent beforehand. That leaves 1016 as the one order of
    // the run, and its fate alone decides what the file and the window show.
    ASSERT_TRUE(o->set_DBF_Status("ORDR")) << number;
  }
  auto stored = test::storedOrder("B", "1016");
  stored->oForm->cTracerTyp = "TBL360";
  // The trace text is 36 times the same four characters, 144 in all, enough for the order to have
  // a record in the shape table.
  for (int i = 0; i < 36; ++i) stored->oForm->cTracerHex += "2500";
  ASSERT_TRUE(stored->write_DBF_Order());
  status("OrdStatus", "1016", "10", "entered");
  const fs::path index = dir_ / "ORDER" / GetParam();
  std::unique_ptr<test::LockHolder> holder;
  bool atStamp = false, stamped = false;
  platform::installStatusWindowFactory([&](const platform::StatusWindowOptions&) {
    return std::make_unique<WatchedStatusWindow>(window_, [&](const std::string& line) {
      // Takes the lock once, at the first line that announces the stamping. The order has been
      // read and written to the send file by then, so the lock falls between the sending and the
      // stamp.
      if (atStamp && !holder && line == config::text(10077)) {
        holder = holdIndex(index);
        stamped = true;
      }
      if (line.empty()) holder.reset();  // the list's refresh after the run reads without it
    });
  });
  List& l = open();
  pub().oLang->setLang("de");
  const std::string held = "Ein anderer Arbeitsplatz hält gerade die Indexdatei ORDER\\" +
                           std::string(GetParam()) +
                           " der Auftragstabellen. Bitte gleich noch einmal versuchen.";
  // The order of the two rounds matters. Held from the start, the order is not sent and stays
  // prepared, so the second round still has it to send; the other way round it would be stamped
  // already.
  for (const bool stamping : {false, true}) {
    SCOPED_TRACE(stamping ? "held from the stamp on" : "held from the start");
    atStamp = stamping;
    window_ = {};
    if (!stamping) holder = holdIndex(index);
    l.sendOrder();
    if (stamping) {
      EXPECT_TRUE(stamped) << "the window never said it stamps";
    }
    // Released before the state is read below, so the check itself does not run into the lock. In
    // the second round the end of the window has released it already and this does nothing.
    holder.reset();
    // The line end belongs to the search, so a longer number that begins with 1016 does not match.
    // No send file at all reads as an empty text and counts as not in the file.
    const bool inFile = fileText(dir_ / "OUTBOX" / "ORDERS.VCA").find("_EID=1016\r\n") != std::string::npos;
    // The rule of this test in one line: in the file and stamped, or neither. The branches below
    // only say which of the two each round has to reach.
    EXPECT_EQ(inFile, statusOf("1016") == "ORDR");
    if (stamping) {
      // Read before it was written, it is stamped without another read.
      EXPECT_EQ(window_.error, "");
      EXPECT_EQ(statusOf("1016"), "ORDR");
    } else {
      EXPECT_EQ(statusOf("1016"), "PREP");
      EXPECT_NE(platform::oemToUtf8(window_.error).find("Der Auftrag 1016 wurde nicht gesendet: " + held),
                std::string::npos)
          << platform::oemToUtf8(window_.error);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachIndex, HeldIndexSend,
                         ::testing::Values("ORDER_LENSPROPERTIES.NTX", "ORDER_COMPONENT.NTX",
                                           "ORDER_SHAPE.NTX", "ORDER_STATUS.NTX"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string name = i.param;
                           // Test names may hold only letters, digits and underscores.
                           // "ORDER_SHAPE.NTX" loses its first six characters and everything from
                           // the dot on and becomes "SHAPE"; the next line takes out underscores
                           // that are left.
                           name = name.substr(6, name.find('.') - 6);
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

// The outbox's disk takes not even the first order: no send file is left
// of the writes that began it, nothing is stamped, and the window says the
// file did not take the orders.
TEST_F(ListSendRoad, ASendFileAFailedWriteBeganIsRemoved) {
  List& l = open();
  fs::create_directories(dir_ / "OUTBOX");
  for (const std::string format : {"VCA", "EDIFACT", "TRFMO1"}) {
    SCOPED_TRACE(format);
    const std::string file = "OUTBOX\\ORDERS." + format;
    lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=" + format + "\nFILENAME=" + file + "\n");
    const std::vector<std::string> whole = texts(format);
    ASSERT_FALSE(whole.empty());
    window_ = {};
    {
      // Half of the first record, so the writer begins the file and fails within it. As no order
      // is stamped, the next format starts with all of them prepared and needs no reset.
      test::FullDisk disk(dir_ / "OUTBOX", whole[0].size() / 2);
      l.sendOrder();
    }
    EXPECT_NE(window_.error.find(config::text(12410, {file})), std::string::npos) << window_.error;
    EXPECT_FALSE(fs::exists(platform::hostPath(file))) << fileText(platform::hostPath(file));
    EXPECT_TRUE(stamped().empty());
  }
}

// A failed EDIFACT message leaves the interchange's count as it was, as
// the writer is asked it.
TEST_F(ListSendRoad, AFailedEdifactMessageIsNotCounted) {
  open();
  fs::create_directories(dir_ / "OUTBOX");
  const std::vector<std::string> whole = texts("EDIFACT");
  ASSERT_FALSE(whole.empty());
  auto o = order::flow::readSendOrder(order::orderStorage(config::StorageMode::Dbf),
                                      platform::padL(kPrepared[0].first, 10), 0);
  ASSERT_TRUE(o);
  transfer::SendFileCall call;
  call.fileName = "OUTBOX\\ONE.EDI";
  call.first = true;
  call.counter = 4;
  test::FullDisk disk(dir_ / "OUTBOX", whole[0].size() / 2);
  EXPECT_FALSE(transfer::sendFileWriter("EDIFACT")(*o, call).written);
  EXPECT_EQ(call.counter, 4);
}

// Every order is sent, but the order header's disk is full from the moment
// the window says it stamps them: the window says which orders are sent but
// not marked as sent, in the shop's language, so the user knows the next
// send sends them again.
TEST_F(ListSendRoad, AStampRefusedAfterTheSendIsTold) {
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  // Sets or lifts the write fault on the work area of the order header. Other files, the send file
  // among them, can still be written; nullptr takes the fault away.
  const auto headerWrites = [](std::shared_ptr<platform::dbf::WriteFaults> faults) {
    if (auto* area = platform::dbf::workAreas().select("ORDHEAD")) area->setWriteFaults(faults);
  };
  bool full = false;
  platform::installStatusWindowFactory([&](const platform::StatusWindowOptions&) {
    return std::make_unique<WatchedStatusWindow>(window_, [&](const std::string& line) {
      // Strikes once per run, at the line that announces the stamping. Set earlier it could hit
      // writes before the sending, and the test would show another failure. full also proves below
      // that the moment came.
      if (!full && line == config::text(10077)) {
        headerWrites(std::make_shared<platform::dbf::WriteFaults>(0, platform::dbf::WriteFault::DiskFull));
        full = true;
      }
    });
  });
  List& l = open();
  for (const auto& [lang, head] : {std::pair<const char*, const char*>{"de",
                                                                       "Der Auftrag 1002 wurde gesendet, ist "
                                                                       "aber nicht als gesendet vermerkt"},
                                   {"en", "The order 1002 was sent but is not marked as sent"}}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    window_ = {};
    boxes_->clear();
    full = false;
    l.sendOrder();
    // Lifted before anything else is looked at, so that the following round starts with a table
    // that can be written.
    headerWrites(nullptr);
    EXPECT_TRUE(full) << "the window never said it stamps";
    const std::string error = platform::oemToUtf8(window_.error);
    EXPECT_NE(error.find(head), std::string::npos) << error;
    EXPECT_TRUE(stamped().empty());
    // The order is in the send file although it is not stamped. This is the one ending where both
    // do not go together, and the reason the window has to name the order.
    EXPECT_NE(fileText(dir_ / "OUTBOX" / "ORDERS.VCA").find("_EID=1002\r\n"), std::string::npos);
    EXPECT_TRUE(boxes_->texts().empty());  // no summary that says less than the window
  }
}

// A process holds the order header's index when the send button is
// pressed: the list of orders to send cannot be read, and the window says
// so, naming the index, instead of saying there is nothing to send.
TEST_F(ListSendRoad, AHeldHeaderIndexRefusesTheListOfOrdersInWords) {
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  List& l = open();
  // Held over the four runs below, each of which has to report it by itself, through sendOrder as
  // well as through sendOrderMulti.
  const auto holder = holdIndex(dir_ / "ORDER" / "ORDER_HEADER.NTX");
  for (const char* lang : {"de", "en"})
    for (const bool multi : {false, true}) {
      SCOPED_TRACE(std::string(lang) + (multi ? " sendOrderMulti" : " sendOrder"));
      pub().oLang->setLang(lang);
      window_ = {};
      if (multi)
        l.sendOrderMulti(1);
      else
        l.sendOrder();
      const std::string error = platform::oemToUtf8(window_.error);
      EXPECT_NE(error.find("ORDER\\ORDER_HEADER.NTX"), std::string::npos) << error;
      EXPECT_NE(error.find(lang == std::string("de") ? "Die Auftragstabelle kann nicht gelesen werden"
                                                     : "The order table cannot be read"),
                std::string::npos)
          << error;
      // Texts 10002 and 10003 are those of a run that found nothing to send. They would mislead
      // here, as prepared orders do exist and merely could not be read.
      for (const std::string& nothing : {config::text(10002), config::text(10003)})
        EXPECT_EQ(error.find(platform::oemToUtf8(nothing)), std::string::npos) << error;
    }
  EXPECT_TRUE(stamped().empty());
  EXPECT_TRUE(boxes_->texts().empty());
}

// The held header index is told within the order tables' wait: well
// before the index lock's own waits ran out (20 s), with room for a loaded
// machine.
TEST_F(ListSendRoad, AHeldHeaderIndexIsToldWithinTheOrderTablesWait) {
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  List& l = open();
  const auto holder = holdIndex(dir_ / "ORDER" / "ORDER_HEADER.NTX");
  // The steady clock, since a change of the system time during the run would falsify a measurement
  // with the wall clock.
  const auto start = std::chrono::steady_clock::now();
  l.sendOrder();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 14.0);
  const std::string error = platform::oemToUtf8(window_.error);
  EXPECT_NE(error.find("ORDER\\ORDER_HEADER.NTX"), std::string::npos) << error;
  EXPECT_TRUE(stamped().empty());
}

// The SOAP order server route.
class ListSendSoapRoad : public ListSendRoad {
 protected:
  void SetUp() override {
    ListSendRoad::SetUp();
    // A failed ASSERT in the base only leaves the base's SetUp. Without this check the setup would
    // go on here on unfinished ground.
    if (HasFatalFailure()) return;
    // An empty port means the server did not start; its log is printed so that the failure is not
    // taken for one of the program.
    ASSERT_FALSE(server_.port().empty()) << server_.log();
    lens("[ORDER]\nTRANSFER=SOAP\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
    comm_ = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm_->SetString("COMM ORDER", "SERVICE", "SendOrder");
    // Two seconds, the figure that the expected text for a late answer names. The slow address
    // waits six, well beyond it.
    comm_->SetString("COMM ORDER", "TIMEOUT", "2");
  }
  void orderServer(const std::string& url) { comm_->SetString("COMM ORDER", "SERVER01", url, true); }
  // Lets the server answer with a text of the test's own. There is one answer file, so a further
  // call replaces the text behind an address given out before; a test that needs several answers
  // has to write and use them in turn.
  std::string answerFile(const std::string& body) {
    const fs::path p = fs::absolute(dir_ / "ANSWER.XML");
    std::ofstream(p, std::ios::binary) << body;
    return server_.url("answer") + "?f=" + p.string();
  }

  test::SoapTestServer server_;
  std::shared_ptr<config::TIniFile> comm_;
};

// Only the answer of the order method confirms an order; every other
// ending of the call leaves the orders prepared and says, in the shop's
// language, which server did what. A refused login ends the run at once.
TEST_F(ListSendSoapRoad, OnlyTheServersConfirmationStampsAndEveryFailureIsToldInWords) {
  struct Case {
    const char* name;
    std::string url;
    // Tells how far the run went. A wrong answer fails only its own order, so all six are tried;
    // after a refused login or a server that does not answer properly the run ends with the first
    // order, and with no server nothing arrives.
    std::size_t requests;  // that reached the server for the six orders
    std::string de, en;    // the window's error; "@" stands for the server's address
  };
  // A well-formed answer that even holds an order number and the sent state, but under the name of
  // another action. It must not be taken for a confirmation.
  const std::string other = answerFile(
      "<m:GetStatusListResponse xmlns:m=\"urn:test\"><DATA>1002;;ORDR;;;;;</DATA></m:GetStatusListResponse>");
  const Case cases[] = {
      {"another action's answer", other, 6,
       "Der Auftragsserver hat auf den Auftrag 1015 mit GetStatusListResponse geantwortet, nicht mit seiner "
       "Bestätigung: der Auftrag wurde nicht gesendet.",
       "The order server answered the order 1015 with GetStatusListResponse, not with its confirmation: the "
       "order was not sent."},
      {"a refused login", server_.url("fault"), 1,
       "Der Auftragsserver hat die Anmeldung abgelehnt (Login failed): kein weiterer Auftrag wurde gesendet.",
       "The order server refused the login (Login failed): no further order was sent."},
      {"no server there", "http://127.0.0.1:1/soap", 0,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ ist nicht erreichbar: er hat die Verbindung "
       "abgewiesen, oder es gibt keinen solchen Server.",
       "The order 1002 was not sent: The server @ cannot be reached: it refused the connection, or there is "
       "no such server."},
      {"no answer in time", server_.url("slow") + "?s=6", 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat nicht innerhalb von 2 Sekunden geantwortet.",
       "The order 1002 was not sent: The server @ did not answer within 2 seconds."},
      {"an answer cut", server_.url("cut"), 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat seine Antwort abgebrochen, bevor sie "
       "vollständig war.",
       "The order 1002 was not sent: The server @ broke off its answer before it was whole."},
      {"no answer at all", server_.url("drop"), 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat seine Antwort abgebrochen, bevor sie "
       "vollständig war.",
       "The order 1002 was not sent: The server @ broke off its answer before it was whole."},
      {"an error answer", server_.url("html"), 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat mit dem Fehler 500 geantwortet.",
       "The order 1002 was not sent: The server @ answered with the error 500."},
  };
  List& l = open();
  for (const Case& c : cases) {
    for (const char* lang : {"de", "en"}) {
      SCOPED_TRACE(std::string(c.name) + " " + lang);
      pub().oLang->setLang(lang);
      orderServer(c.url);
      window_ = {};
      boxes_->clear();
      // The server counts over the whole test, so a round looks at the difference from here.
      const std::size_t before = server_.requests().size();
      l.sendOrder();
      const std::string& address = c.url;
      // Compared in full and not searched for, so an added or missing sentence is noticed as well.
      // The address is put in for "@" exactly as it stands in the settings.
      EXPECT_EQ(platform::oemToUtf8(window_.error),
                platform::strTran(lang == std::string("de") ? c.de : c.en, "@", address));
      EXPECT_EQ(server_.requests().size() - before, c.requests);
      EXPECT_TRUE(boxes_->texts().empty());  // no summary that says less than the window
      EXPECT_TRUE(stamped().empty());
    }
  }
  // The server's confirmation stamps them all.
  orderServer(server_.url("ok"));
  window_ = {};
  // The same orders as in all the rounds before. They could be sent now only because no failure
  // had stamped them.
  l.sendOrder();
  EXPECT_EQ(window_.error, "");
  EXPECT_EQ(stamped().size(), kPrepared.size());
}

// A fault ends the run as a refused login only when the fault says so: a
// code of its own, or its leading clause in English or German, a detail or
// the account after it. A fault that mentions the login or the password
// only later is that order's failure, and the other orders are still tried.
TEST_F(ListSendSoapRoad, AFaultIsARefusedLoginOnlyByItsCodeOrItsLeadingClause) {
  struct Case {
    const char* name;
    std::string fault;  // the Fault element
    std::string said;   // what the window quotes
    // Whether the run has to end at the first order (true) or go on to the others and report an
    // order's refusal (false).
    bool login;
  };
  // A fault in the SOAP 1.1 form with its code and text as separate elements. The one case in the
  // 1.2 form is written out below, as its code and reason are nested differently.
  const auto fault11 = [](const std::string& code, const std::string& text) {
    return "<SOAP-ENV:Fault><faultcode>" + code + "</faultcode><faultstring>" + text +
           "</faultstring></SOAP-ENV:Fault>";
  };
  // The cases come in pairs that differ in one respect. "Client.Authentication" with "Request
  // rejected" is a refused login, "Client.OrderRefused" with "Login failed" is not: a code that
  // says something goes before the text. With a general code the text decides by its beginning:
  // "password expired for user 10001" counts, "Login failed for the lens maker" does not, since
  // what follows is not an account. The same phrase behind "Lens not made:" does not count either.
  const Case cases[] = {
      {"a generic code, an English phrase", fault11("SOAP-ENV:Client", "Invalid username or password."),
       "Invalid username or password.", true},
      {"a generic code, a German phrase", fault11("SOAP-ENV:Server", "Kennwort falsch!"), "Kennwort falsch!",
       true},
      {"a German phrase in capitals", fault11("SOAP-ENV:Client", "BENUTZERNAME ODER PASSWORT FALSCH"),
       "BENUTZERNAME ODER PASSWORT FALSCH", true},
      {"an umlaut phrase", fault11("SOAP-ENV:Client", "Ungültiges Kennwort"), "Ungültiges Kennwort", true},
      {"an authentication code, any text", fault11("SOAP-ENV:Client.Authentication", "Request rejected"),
       "Request rejected", true},
      {"a SOAP 1.2 subcode",
       "<env:Fault xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
       "xmlns:wsse=\"urn:wsse\"><env:Code><env:Value>env:Sender</env:Value><env:Subcode>"
       "<env:Value>wsse:FailedAuthentication</env:Value></env:Subcode></env:Code><env:Reason>"
       "<env:Text xml:lang=\"de\">Anfrage abgewiesen</env:Text></env:Reason></env:Fault>",
       "Anfrage abgewiesen", true},
      {"an order refused that names the login",
       fault11("SOAP-ENV:Server", "Order refused: your login and password are fine, the lens is not made"),
       "Order refused: your login and password are fine, the lens is not made", false},
      {"a German refusal that names the password",
       fault11("SOAP-ENV:Client",
               "Auftrag abgelehnt: Passwort und Anmeldung sind in Ordnung, das Glas fehlt"),
       "Auftrag abgelehnt: Passwort und Anmeldung sind in Ordnung, das Glas fehlt", false},
      {"a login phrase inside a longer text", fault11("SOAP-ENV:Server", "Login failed for the lens maker"),
       "Login failed for the lens maker", false},
      {"an order code of its own beside a login text",
       fault11("SOAP-ENV:Client.OrderRefused", "Login failed"), "Login failed", false},
      {"a German phrase with a detail",
       fault11("SOAP-ENV:Server", "Anmeldung fehlgeschlagen: Kennwort falsch"),
       "Anmeldung fehlgeschlagen: Kennwort falsch", true},
      {"an expired password naming the user", fault11("SOAP-ENV:Client", "password expired for user 10001"),
       "password expired for user 10001", true},
      {"a locked account with a detail", fault11("SOAP-ENV:Server", "Account locked. Call your supplier"),
       "Account locked. Call your supplier", true},
      {"a German locked account", fault11("SOAP-ENV:Server", "Benutzerkonto gesperrt; bitte anrufen"),
       "Benutzerkonto gesperrt; bitte anrufen", true},
      {"a German expired password naming the user",
       fault11("SOAP-ENV:Client", "Kennwort abgelaufen für Benutzer 10001"),
       "Kennwort abgelaufen für Benutzer 10001", true},
      {"a disabled account by its code", fault11("SOAP-ENV:Client.AccountDisabled", "Request rejected"),
       "Request rejected", true},
      {"an order's refusal naming the password later",
       fault11("SOAP-ENV:Server", "Lens not made: password expired for user 10001 is not the reason"),
       "Lens not made: password expired for user 10001 is not the reason", false},
      {"a German order refusal naming the login later",
       fault11("SOAP-ENV:Client", "Auftrag abgelehnt; Anmeldung fehlgeschlagen war gestern"),
       "Auftrag abgelehnt; Anmeldung fehlgeschlagen war gestern", false},
      {"the account and its state in the server's order",
       fault11("SOAP-ENV:Server", "The user name or password is incorrect."),
       "The user name or password is incorrect.", true},
      {"a German locked account in a sentence", fault11("SOAP-ENV:Server", "Ihr Benutzerkonto ist gesperrt."),
       "Ihr Benutzerkonto ist gesperrt.", true},
      {"a password of something the order carries",
       fault11("SOAP-ENV:Server", "Invalid password for the engraving of order 4711"),
       "Invalid password for the engraving of order 4711", false},
      {"a reply code before a refusal said with a verb",
       fault11("SOAP-ENV:Server", "530 User cannot log in."), "530 User cannot log in.", true},
      {"a German refusal said with a verb", fault11("SOAP-ENV:Client", "Benutzer kann sich nicht anmelden"),
       "Benutzer kann sich nicht anmelden", true},
      {"a login reply number as the code", fault11("530", "Request rejected"), "Request rejected", true},
      {"another reply number as the code, a login text", fault11("500", "Not logged in"), "Not logged in",
       true},
      {"another reply number as the code, an order's text",
       fault11("SOAP-ENV:Server.550", "Lens not available"), "Lens not available", false},
  };
  List& l = open();
  // After a refusal of single orders the run goes on, and the window ends with the message on the
  // last one, here order 1015.
  const std::string last = kPrepared.back().first;
  for (const Case& c : cases) {
    // Written at the start of each round, since all cases share the one answer file.
    orderServer(answerFile(c.fault));
    for (const char* lang : {"de", "en"}) {
      SCOPED_TRACE(std::string(c.name) + " " + lang);
      const bool de = lang == std::string("de");
      pub().oLang->setLang(lang);
      window_ = {};
      boxes_->clear();
      const std::size_t before = server_.requests().size();
      l.sendOrder();
      std::string expected;
      if (c.login)
        expected = de ? "Der Auftragsserver hat die Anmeldung abgelehnt (" + c.said +
                            "): kein weiterer Auftrag wurde gesendet."
                      : "The order server refused the login (" + c.said + "): no further order was sent.";
      else
        expected = de ? "Der Auftragsserver hat den Auftrag " + last + " abgelehnt: " + c.said
                      : "The order server refused the order " + last + ": " + c.said;
      EXPECT_EQ(platform::oemToUtf8(window_.error), expected);
      // One request shows that the run ended with the refused login, six that each order was still
      // tried. The window's text alone would not prove it.
      EXPECT_EQ(server_.requests().size() - before, c.login ? 1u : kPrepared.size());
      EXPECT_TRUE(stamped().empty());
    }
  }
}

}  // namespace
}  // namespace orv::windows::orderlist
