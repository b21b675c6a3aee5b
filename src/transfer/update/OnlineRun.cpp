#include "transfer/update/OnlineRun.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/IniObject.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "tables/OrderUpkeep.h"
#include "transfer/Communication.h"
#include "transfer/SendOrder.h"
#include "transfer/update/DialUp.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

namespace fs = std::filesystem;
using config::text;
using platform::Value;

namespace {

std::string sessionText(std::string_view member) {
  const platform::EvalResult r = platform::getMember(pub().oPubUser, member);
  return r.ok() && r.value.isText() ? r.value.text() : std::string();
}

bool sessionLogical(std::string_view member) {
  const platform::EvalResult r = platform::getMember(pub().oPubUser, member);
  return r.ok() && r.value.logical();
}

std::string lensText(std::string_view section, std::string_view key) {
  return config::lensSettings().text(section, key);
}

}  // namespace

std::string readLocalFile(std::string_view name) {
  // A download waits in a folder other users may write: never read through a link.
  return platform::readPlainFile(platform::hostPath(name)).bytes.value_or("");
}

bool wholeArchive(std::string_view file) { return util::TESTUNZIP(file) && util::isOneWholeArchive(file); }

void removeLocalFiles(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (!n.empty()) platform::removeName(platform::hostPath(n));
}

// The window and the downloads belong to other areas and are called by name.
Value callNamed(const char* name, std::initializer_list<Value> args) {
  if (!platform::functions().exists(name)) {
    platform::runtimeLog(std::string("Update: ") + name + " is not available");
    return Value();
  }
  platform::ArgList list;
  for (const Value& v : args) list.add(v);
  const platform::EvalResult r = platform::functions().call(name, list);
  if (!r.ok()) platform::runtimeLog(std::string("Update: ") + name + ": " + r.error);
  return r.value;
}

void showExclusiveRefusal() {
  std::string msg = text(10117) + ".\r\n" + text(10118) + ".\r\n\r\n" + text(10107) + ":\r\n";
  const platform::EvalResult users = platform::getMember(pub().oPubUser, "aUser");
  if (users.ok() && users.value.isArray())
    for (const Value& u : *users.value.array()) msg += (u.isText() ? u.text() : std::string()) + "\r\n";
  if (const std::string why = tables::sessionSurveyProblem(); !why.empty()) msg += why + "\r\n";
  platform::showMessage(msg);
}

OnlineRun::OnlineRun(std::string_view service) {
  cCust = config::settingWord(config::userSettings().text("CUSTOMER", "NUMBER"));
  cPass = config::userSettings().text("CUSTOMER", "PASSWORD", "", config::Read::Deciphered);
  edition = config::edition();
  if (edition.sevenDigitCustomerNumbers()) {
    const long number = std::strtol(platform::allTrim(cCust).c_str(), nullptr, 10);
    cCust = platform::padL(std::to_string(number < 0 ? 0 : number), 7, '0');
  }
  lCustomerMode = lensText("MEROVANT", "MODE") == "CUSTOMER";
  commIni_ = std::make_shared<config::TIniFile>("COMMUNICATION.INI", pub().oSpecialIni);
  const std::string section = "COMM " + std::string(service);
  cMode = commIni_->GetString(section, "MODE");
  cServer = commIni_->GetString(section, "SERVER01", "", true);
  lLocal = pub().oPubUser.isObject() && sessionLogical("lMulti") && sessionText("cType") == "LOCAL";
  oIni = lLocal && pub().oUserAdd ? pub().oUserAdd : pub().oUserIni;
}

void OnlineRun::closeTransfer() {
  if (own_) own_->Disconnect();
  own_.reset();
  if (dialled_ && rasConn_.isArray() && rasConn_.array()->size() > 1)
    RASHANGUP((*rasConn_.array())[1].number());
  dialled_ = false;
}

OnlineRun::~OnlineRun() {
  closeTransfer();
  if (exclusive_) platform::callMethod(pub().oPubUser, "setExclusiv", {Value(false)});
  // An error stays until the user has read it.
  if (statusObject_) statusObject_->close();
}

void OnlineRun::closeStatus() {
  if (statusObject_ && statusObject_->window && !statusObject_->closed) {
    statusObject_->window->close();
    statusObject_->closed = true;
  }
}

bool OnlineRun::takeExclusive() {
  const Value& user = pub().oPubUser;
  if (!user.isObject()) return true;
  const platform::EvalResult r = platform::callMethod(user, "setExclusiv", {Value(true)});
  exclusive_ = r.ok() && r.value.logical();
  if (exclusive_) return true;
  if (sessionLogical("lMulti") && sessionText("cType") != "SERVER") return true;
  showExclusiveRefusal();
  return false;
}

void OnlineRun::openStatus() {
  statusObject_ = std::make_shared<SendStatusWindow>(platform::openStatusWindow());
  statusValue_ = Value(std::static_pointer_cast<platform::Object>(statusObject_));
  statusObject_->window->startLight();
}

platform::StatusWindow* OnlineRun::window() const {
  return statusObject_ && !statusObject_->closed ? statusObject_->window.get() : nullptr;
}

platform::Value OnlineRun::commIniValue() const { return config::iniValue(commIni_); }

bool OnlineRun::dialUp(bool connected, bool quiet) {
  if (connected) return true;
  status(10267);
  std::string error;
  if (rasConnect(window(), rasConn_, dialled_, error)) return true;
  return quiet ? false : fail(text(10328) + "!");
}

void OnlineRun::applyDefaultAccount() {
  if (!lCustomerMode || !cPass.empty()) return;
  cCust = config::lensSettings().text("UPDATE", "DEFAULTCUSTOMER");
  cPass = config::lensSettings().text("UPDATE", "DEFAULTPASSWORD", "", config::Read::Deciphered);
}

platform::Value OnlineRun::commValue() const {
  return used_ ? Value(std::static_pointer_cast<platform::Object>(used_)) : Value();
}

Communication& OnlineRun::connect(const Value& callerComm) {
  if (callerComm.isObject())
    if (auto c = std::dynamic_pointer_cast<Communication>(callerComm.object())) used_ = c;
  if (!used_) {
    own_ = Communication::create(cMode, commIni_);
    used_ = own_;
  }
  return *used_;
}

void OnlineRun::status(long number) {
  if (auto* w = window()) w->setStatus(text(number) + " ...");
}

bool OnlineRun::fail(std::string_view message) {
  if (auto* w = window()) {
    w->setError(message);
    statusObject_->errorShown = true;
  } else {
    platform::showMessage(message);
  }
  return false;
}

bool OnlineRun::failMessage(std::string_view message) {
  platform::showMessage(message);
  return false;
}

bool OnlineRun::fetchKiw(Communication& comm, bool login, KiwFetch& out) {
  const std::string versionFile = "database_version.txt";
  const std::string listFile = "database.txt";
  status(10331);
  comm.SetWorkingDirectory("data");
  // The version check fetched the version file on the caller's session.
  if ((login || !platform::fileExists(versionFile)) && !comm.Receive(versionFile))
    return failMessage(text(10084) + "\r\n" + comm.cError);
  out.version = readLocalFile(versionFile);
  status(10332);
  if (!comm.Receive(listFile)) return failMessage(text(10085) + "\r\n" + comm.cError);

  auto giveUp = [&](const std::string& message) {
    removeLocalFiles({versionFile, listFile});
    return failMessage(message);
  };
  std::string line;
  for (const std::string& l : config::SPLITTEXT(readLocalFile(listFile), "\r\n"))
    if (l.size() >= 7 && l.compare(0, 7, cCust) == 0 && cCust.size() == 7) {
      line = l;
      break;
    }
  if (line.empty()) return giveUp(text(10141) + ".\r\n" + text(10140));
  out.folder = line.size() > 8 ? line.substr(8) : std::string();
  status(10333);
  comm.SetWorkingDirectory(out.folder);
  const std::vector<std::string> names = comm.Filelist();
  std::vector<std::string> kiw;
  for (const std::string& n : names)
    if (n.compare(0, 3, "KIW") == 0) kiw.push_back(n);
  if (kiw.empty()) return giveUp(text(10139) + ".\r\n" + text(10140));
  const std::string wanted = platform::upper(config::firstSupplierCode(config::lensSettings()) + "--" +
                                             (pub().oLang ? pub().oLang->cLang : std::string()) + "-CH.ZIP");
  out.file = kiw.front();
  for (const std::string& n : names)
    if (platform::upper(n) == wanted) {
      out.file = n;
      break;
    }
  status(10334);
  if (!isSafeLocalName(out.file)) return giveUp(text(10086) + "\r\n" + out.file);
  if (!comm.Receive(out.file) || !platform::fileExists(out.file))
    return giveUp(text(10086) + "\r\n" + comm.cError);
  if (!wholeArchive(out.file)) {
    removeLocalFiles({out.file});
    return giveUp(text(10086) + "\r\n" + out.file + ": " + text(90101));
  }
  comm.SetWorkingDirectory();
  comm.SetWorkingDirectory();
  return true;
}

bool OnlineRun::mark(std::string_view key, std::string_view value, bool both) {
  bool ok = oIni && oIni->writeString("UPDATE", key, value);
  if (both && lLocal && pub().oUserIni && pub().oUserIni != oIni)
    ok = pub().oUserIni->writeString("UPDATE", key, value) && ok;
  return ok;
}

std::string OnlineRun::userName() const { return sessionText("cUser"); }

std::string OnlineRun::stamp() {
  return platform::dateToText(platform::today()) + " " + platform::currentTimeText();
}

void setDownloadVariables(Communication& comm, const OnlineRun& run, std::string_view format,
                          std::string_view supplier,
                          const std::vector<std::pair<std::string, std::string>>& extra) {
  comm.SetSOAPVar(Value(std::string(format)));
  if (!comm.aSOAPVar) comm.aSOAPVar = std::make_shared<platform::Array>();
  platform::Array& vars = *comm.aSOAPVar;
  auto add = [&](std::string_view name, std::string_view value) {
    vars.push_back(Value::newArray({Value(std::string(name)), Value(std::string(value))}));
  };
  add("LANGUAGE", pub().oLang ? pub().oLang->cLang : std::string());
  if (run.lCustomerMode) {
    auto setValue = [&](std::size_t i, const std::string& v) {
      if (i < vars.size() && vars[i].isArray() && vars[i].array()->size() > 1)
        (*vars[i].array())[1] = Value(v);
    };
    setValue(0, run.cCust);
    setValue(1, run.cPass);
  }
  if (!supplier.empty()) add("SUPPLIER", supplier);
  for (const auto& [name, value] : extra) add(name, value);
}

}  // namespace orv::transfer::update
