// Sending orders from the list: the steps the list asks of its order
// interfaces by transfer kind, the questions when nothing can be sent, the
// send service and the summary. The interfaces are recording objects under
// the class name the list asks for; the last fixture sends with the program's
// own interface.
#include <QLabel>
#include <cstdlib>
#include <map>

#include "OrderListFixture.h"
#include "config/LanguageText.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "transfer/SendOrder.h"
#include "ui/dialogs/StatusDlg.h"

namespace orv::windows::orderlist {
namespace {

using platform::CallArgs;
using platform::MessageAnswer;
using Steps = std::vector<std::string>;

// What interface k does: its settings and the answers of its steps.
struct Script {
  std::string cTransfer = "FILE", cInterface, cStatus;
  int taken = 1;
  bool lockErr = false;
  std::vector<std::string> checks;  // aOrdNumbC
  bool tableOk = true, connectionOk = true, programOk = true, rasDial = false;
  double sent = 1;
  std::string whyNone;  // cWhyNone after get_Order
};
std::map<int, Script> gScripts;
Steps gSteps;

class FakeDlg : public platform::Object {
  ORV_OBJECT(FakeDlg)
 public:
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

class FakeSend : public platform::Object {
  ORV_OBJECT(FakeSend)
 public:
  ~FakeSend() override { gSteps.push_back(tag("dropped")); }
  int k = 0;
  Script s;
  std::string cTransfer, cInterface, cStatus, cWhyNone;
  bool lSend = true, lStamp = false, lLockErr = false, lStatus = false, lRasDial = false;
  Value aOrdNumb, aOrdNumbC, aRasConn, oStatusDlg, oComm;

  std::string tag(const std::string& step) const { return std::to_string(k) + " " + step; }
  Value step(const std::string& name, bool answer = true) {
    gSteps.push_back(tag(name));
    return Value(answer);
  }
};
const platform::ClassInfo& FakeSend::staticClassInfo() {
  using F = FakeSend;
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
                    f.k = static_cast<int>(a[1].number());
                    f.s = gScripts[f.k];
                    f.cTransfer = f.s.cTransfer;
                    f.cInterface = f.s.cInterface;
                    f.cStatus = f.s.cStatus;
                    f.lStatus = a[0].logical();
                    f.lRasDial = f.s.rasDial;
                    f.aRasConn = Value::newArray({Value(0.0), Value(70.0 + f.k)});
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
                    if (a[0].isArray())
                      for (const Value& n : *a[0].array()) line += " " + platform::allTrim(n.text());
                    f.step(line);
                    f.lLockErr = f.s.lockErr;
                    f.cWhyNone = f.s.whyNone;
                    std::vector<Value> numbers, checks(f.s.checks.begin(), f.s.checks.end());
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

class ListSend : public OrderList {
 protected:
  void SetUp() override {
    OrderList::SetUp();
    gScripts.clear();
    gSteps.clear();
    platform::registerClass<FakeSend>();
    user_ = std::make_shared<ServiceUser>();
    pub().oPubUser = Value(user_);
    auto& r = platform::functions();
    r.add("GETPRICELISTINFO", [](CallArgs& a) {
      gSteps.push_back("GETPRICELISTINFO " + (a[1].isText() ? a[1].text() : std::string("-")));
      return Value(true);
    });
    r.add("RASHANGUP", [](CallArgs& a) {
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
  bool refreshed() {
    const std::vector<std::string> n = numbers();
    return std::find(n.begin(), n.end(), "1099") != n.end();
  }
  // An order stored meanwhile: listed only after a refresh.
  void storeAnotherOrder() { add("OrdHead", {"1099", "PREP", "N", "Meanwhile", 12}); }

  std::shared_ptr<ServiceUser> user_;
};

TEST_F(ListSend, EachTransferKindRunsItsSteps) {
  struct Case {
    const char* name;
    Script script;
    Steps steps;
  };
  Script soap{"SOAP", "", "YES"};
  Script web{"WEBSERVICE", "SHOP", ""};
  Script program{"INTERFACE", "EDIPROG"};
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
    EXPECT_EQ(gSteps.front(), "service claimed");
    EXPECT_EQ(gSteps.back(), "service released");
  }
}

TEST_F(ListSend, ChosenOrdersOnlyUnderWoxOrSendSelected) {
  lens("[ORDER]\nSENDSELECTED=YES\n");
  List& l = open();
  l.oBrow->aMark = {5, 2};
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order " + numbers()[1] + " " + numbers()[4]);

  gSteps.clear();
  l.oBrow->aMark.clear();
  l.oBrow->nPointer = 3;
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order " + numbers()[2]);

  lens("[MEROVANT]\nTYPE=WOX\n");
  gSteps.clear();
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order " + numbers()[2]);

  lens("");
  gSteps.clear();
  l.oBrow->aMark = {1};
  l.sendOrder();
  EXPECT_EQ(inner()[2], "1 get_Order");
}

TEST_F(ListSend, CompletedRunRefreshesAndTellsTheOtherWorkstations) {
  dir_.write("USER.INI", "[USER]\nMULTIUSER=YES\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  List& l = open();
  storeAnotherOrder();
  l.sendOrder();
  EXPECT_TRUE(refreshed());
  EXPECT_EQ(gSteps[gSteps.size() - 2], "service released");
  EXPECT_EQ(gSteps.back(), "setUpdate");
}

TEST_F(ListSend, BusyServiceIsRefusedWithTheHoldersName) {
  test::MessageRecorder boxes;
  user_->busy = true;
  List& l = open();
  l.sendOrder();
  l.sendOrderMulti(2);
  EXPECT_EQ(gSteps, (Steps{"service claimed", "service claimed"}));
  ASSERT_EQ(boxes->boxes().size(), 2u);
  EXPECT_EQ(boxes->texts()[0],
            text(10095) + ".\r\n" + pub().oLang->getErrorText(10096, "", "Anna Berg") + ".");
  EXPECT_NE(boxes->texts()[0].find("Anna Berg."), std::string::npos);
}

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
  varnolt.checks = {"1003"};
  Script varnoltStatus = varnolt;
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
    test::MessageRecorder boxes;
    if (c.answer != MessageAnswer::None) boxes->queueAnswer(c.answer);
    gScripts[1] = c.script;
    gSteps.clear();
    l.sendOrder();
    Steps expected = {"1 init", "1 clear", "1 get_Order"};
    expected.insert(expected.end(), c.steps.begin(), c.steps.end());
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
  EXPECT_FALSE(refreshed());
}

TEST_F(ListSend, SeveralInterfacesShareOneWindowAndOneSummary) {
  test::MessageRecorder boxes;
  gScripts[1] = Script{"FILE"};
  gScripts[1].rasDial = true;
  gScripts[1].lockErr = true;
  gScripts[2] = Script{"SOAP", "", "YES"};
  gScripts[2].sent = 2;
  gScripts[3] = Script{"WEBSERVICE", "", "YES"};
  gScripts[3].taken = 0;
  gScripts[3].sent = 0;
  List& l = open();
  storeAnotherOrder();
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
  EXPECT_EQ(boxes->texts()[0], platform::strTran(text(10083), "#1", "3") + "\r\n\r\n" + text(10125) +
                                   ".\r\n" + text(10097) + ".");
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Exclamation);  // not every order went
  EXPECT_TRUE(refreshed());
}

TEST_F(ListSend, SeveralInterfacesEndings) {
  List& l = open();
  {
    SCOPED_TRACE("one order sent, KIW check after a file interface");
    lens("[PRODUCT]\nCHECK=KIW\n");
    test::MessageRecorder boxes;
    gScripts[1] = Script{"FILE"};
    l.sendOrderMulti(1);
    EXPECT_EQ(inner(), (Steps{"1 init", "1 clear", "1 get_Order", "1 write_SendFile", "GETPRICELISTINFO -",
                              "1 write_Stamp", "dlg1 CloseForm", "dlg1 destroy", "1 dropped"}));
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
    EXPECT_EQ(gSteps, expected);
  }
  EXPECT_TRUE(refreshed());

  gScripts[1] = Script{"SOAP"};
  gScripts[1].connectionOk = false;
  gSteps.clear();
  EXPECT_FALSE(l.getStatus());
  EXPECT_EQ(gSteps, (Steps{"1 init", "1 clear", "1 checkConnection", "1 dropped"}));
}

TEST_F(ListSend, ReachedByNameFromTheSettings) {
  List& l = open();
  (void)l;
  gScripts[1] = Script{"FILE"};
  gScripts[1].taken = 0;
  ASSERT_TRUE(platform::functions().call("sendOrder").ok());
  ASSERT_TRUE(platform::functions().call("sendOrderMulti", {Value(1.0)}).ok());
  ASSERT_TRUE(platform::functions().call("getStatus").ok());
  EXPECT_EQ(std::count(gSteps.begin(), gSteps.end(), "1 get_Order"), 2);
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
    platform::installStatusWindowFactory(nullptr);
    platform::classes().remove("SendOrder");
    OrderList::TearDown();
  }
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

TEST_F(ListSendFileRoute, AnOutboxThatCannotBeWrittenKeepsTheWindowWithTheReasonUntilItIsClosed) {
  test::MessageRecorder boxes;
  List& l = open();
  for (const std::string folder : kBlockedOutboxes) {
    SCOPED_TRACE(folder);
    lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=" + folder + "\\ORDERS.VCA\n");
    std::ofstream(platform::hostPath(folder)) << "not a folder";
    window_ = {};
    l.sendOrder();
    EXPECT_NE(window_.error.find(platform::programText(fs::absolute(platform::hostPath(folder)))),
              std::string::npos)
        << window_.error;
    EXPECT_NE(window_.error.find("(" + text(98300) + ")"), std::string::npos) << window_.error;
    EXPECT_NE(window_.error.find(text(10003)), std::string::npos) << window_.error;
    // What the user is left with is why, not a step that never ran.
    ASSERT_FALSE(window_.texts.empty());
    EXPECT_EQ(window_.texts.back(), window_.error);
    EXPECT_EQ(std::count(window_.texts.begin(), window_.texts.end(), text(10077)), 0);
    EXPECT_TRUE(window_.waited) << "the window closed before the user could read why";
    EXPECT_TRUE(window_.closed);
    EXPECT_TRUE(boxes->texts().empty());  // no summary that says less than the window
    EXPECT_EQ(statusOf("1002"), "PREP");
    EXPECT_EQ(statusOf("1011"), "PREP");
  }
}

// The program's own window after the failure, in both languages: it shows
// the reason with the folder's letters whole until the user closes it.
TEST_F(ListSendFileRoute, TheProgramsWindowOfAFailedSendShowsWhyUntilItIsClosed) {
  ui::installStatusDialogFactory();
  const std::string folder = kBlockedOutboxes[1];
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=" + folder + "\\ORDERS.VCA\n");
  std::ofstream(platform::hostPath(folder)) << "not a folder";
  List& l = open();
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    bool shown = false;
    test::whenShown("StatusDlg", [&](QWidget* w) {
      shown = true;
      auto* dlg = static_cast<ui::StatusDlg*>(w);
      const std::string why = dlg->status();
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
      EXPECT_TRUE(line->text().contains(QString::fromUtf8("AUSG\xc3\x84NGE"))) << line->text().toStdString();
      const QRect needed = line->fontMetrics().boundingRect(line->contentsRect(),
                                                            Qt::AlignCenter | Qt::TextWordWrap, line->text());
      EXPECT_TRUE(line->contentsRect().contains(needed))
          << needed.width() << "x" << needed.height() << " in " << line->width() << "x" << line->height();
      if (const char* png = std::getenv("ORV_STATUSDLG_PNG"))
        w->grab().save(QString::fromStdString(std::string(png) + "/failed-send-" + lang + ".png"));
      ui::post(w, ui::ev::Close);
    });
    l.sendOrder();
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

}  // namespace
}  // namespace orv::windows::orderlist
