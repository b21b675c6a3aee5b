#include "transfer/SendOrder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <sstream>
#include <system_error>

#include "config/IniObject.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/flow/OrderRead.h"
#include "order/flow/RefusalText.h"
#include "platform/AtomicWrite.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/WritableFolder.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/status/FendrakeOrders.h"
#include "production/status/Status_Multi.h"
#include "transfer/Communication.h"
#include "transfer/HttpPost.h"
#include "transfer/OrderProgram.h"
#include "transfer/SendFileFormats.h"
#include "transfer/SoapAnswer.h"
#include "util/ArchiveSignature.h"
#include "util/FileArchive.h"

namespace orv::transfer {

using config::TIniFile;
using order::Order_Header;
using platform::ArgList;
using platform::CallArgs;
using platform::Value;

namespace {

// How long a send waits while another workstation writes its send file.
constexpr std::chrono::milliseconds kSendFileWait{10000};

std::string upperTrim(const std::string& s) { return platform::upper(platform::allTrim(s)); }

bool sameNumber(const std::string& a, const std::string& b) {
  return platform::allTrim(a) == platform::allTrim(b);
}

// A function of a later area, called by name; false when it is not there.
platform::EvalResult callByName(std::string_view name, ArgList& args) {
  if (!platform::functions().exists(name)) return {Value(), "missing"};
  return platform::functions().call(name, args);
}

// What a server did with a call that brought no usable answer, in the
// user's language; libcurl's words stay in the log.
std::string serverFailure(const std::string& server, HttpFailure failure, long status, long seconds) {
  switch (failure) {
    case HttpFailure::NotReached:
      return config::text(98823, {server});
    case HttpFailure::TimedOut:
      return config::text(98824, {server, std::to_string(seconds)});
    case HttpFailure::Cut:
      return config::text(98825, {server});
    case HttpFailure::TooLarge:
      return config::text(98828, {server});
    case HttpFailure::Unreadable:
    case HttpFailure::None:  // an exchange whose answer is none of ours
      if (status > 0 && (status < 200 || status >= 300))
        return config::text(98826, {server, std::to_string(status)});
      return config::text(98829, {server});
    case HttpFailure::Other:
      break;
  }
  return config::text(98827, {server}) + " " + config::text(98708);
}

// A reason given, or that the log names it.
std::string reasonOrLog(const std::string& why) { return why.empty() ? config::text(98708) : why; }

// The failure of the last service call of a connection; a service without
// a server says so.
std::string serviceFailure(const Communication& comm, const std::string& service) {
  if (comm.cServer.empty()) return config::text(98833, {service});
  return serverFailure(comm.cServer, comm.eFailure, comm.nStatus, comm.nSeconds);
}

// The fault codes of an answer, each without its prefix: SOAP 1.1's
// faultcode ("Client.Authentication"), SOAP 1.2's Code value and the values
// of its Subcodes.
std::vector<std::string> faultCodes(const SoapAnswer& answer) {
  std::vector<std::string> codes;
  const Value code11 = answer.GetVar("faultcode");
  if (code11.isText()) codes.emplace_back(localName(platform::allTrim(code11.text())));
  for (Value part = answer.GetVar("Code"); part.isObject();) {
    const auto node = std::dynamic_pointer_cast<SoapAnswer>(part.object());
    if (!node) break;
    const Value value = node->GetVar("Value");
    if (value.isText()) codes.emplace_back(localName(platform::allTrim(value.text())));
    part = node->GetVar("Subcode");
  }
  return codes;
}

// What a fault says: SOAP 1.1's faultstring, SOAP 1.2's Reason text.
std::string faultText(const SoapAnswer& answer) {
  Value why = answer.GetVar("faultstring");
  if (const Value reason = answer.GetVar("Reason"); !why.isText() && reason.isObject())
    if (const auto node = std::dynamic_pointer_cast<SoapAnswer>(reason.object())) why = node->GetVar("Text");
  return why.isText() ? platform::allTrim(why.text()) : std::string();
}

// The text of a fault in lower case, its blanks single and without the
// closing stop or exclamation mark.
std::string plainFaultText(const std::string& said) {
  std::string out;
  for (const char c : platform::lower(platform::allTrim(said))) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && (out.back() == '.' || out.back() == '!' || out.back() == ' ')) out.pop_back();
  return out;
}

// The phrases of a table, in the program's code page.
std::vector<std::string> oemPhrases(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  out.reserve(utf8.size());
  for (const char* phrase : utf8) out.push_back(platform::utf8ToOem(phrase));
  return out;
}

// The words of a blank-separated list, in the program's code page.
std::set<std::string> oemWords(std::string_view utf8) {
  std::set<std::string> out;
  std::istringstream in{std::string(utf8)};
  for (std::string w; in >> w;) out.insert(platform::utf8ToOem(w));
  return out;
}

// A clause (lower case) that says the account or its password was refused
// in a server's usual words, in any order: "the user name or password is
// incorrect", "your password has expired", "Benutzerkonto ist gesperrt".
// It names the account (or password) and a refusal state, and every other
// word is one such a refusal is worded with: a word of anything else
// ("the engraving of order 4711", "lens") makes it that thing's refusal.
bool accountRefusal(const std::string& clause) {
  static const std::set<std::string> accounts = oemWords(
      "password passwords passphrase passwort kennwort account konto kontos benutzerkonto benutzerkontos "
      "kundenkonto user username userid user-id benutzer benutzers benutzername benutzernamens nutzer "
      "nutzername login logon log-in anmeldung anmeldename anmeldedaten zugangsdaten zugang credentials "
      "customer kunde kunden kundennummer kennung benutzerkennung");
  // Accounts a name may follow ("for user anna").
  static const std::set<std::string> named =
      oemWords("user account customer benutzer benutzers konto kunde kunden");
  static const std::set<std::string> states = oemWords(
      "refused rejected denied failed incorrect wrong invalid expired locked disabled blocked suspended "
      "deactivated unknown revoked abgelehnt abgewiesen verweigert fehlgeschlagen falsch falsche falscher "
      "falsches falschen inkorrekt ungültig ungültige ungültiger ungültiges ungültigen abgelaufen gesperrt "
      "deaktiviert unbekannt unbekannter unbekanntes unbekannte");
  // What a refusal becomes after "not": "not valid", "nicht korrekt".
  static const std::set<std::string> goods = oemWords("valid correct gültig korrekt richtig");
  static const std::set<std::string> negations = oemWords("not nicht kein keine no");
  static const std::set<std::string> prepositions = oemWords("for of für des von vom bei");
  static const std::set<std::string> others = oemWords(
      "the a an your you this that my our is are was were has have had been be or and entered given "
      "supplied provided specified used after due to too many because with on at by in times attempts "
      "attempt tries please contact support administrator try again later change reset it now sorry "
      "temporarily permanently name id number security reasons minutes hours days der die das dem den ein "
      "eine einer eines ihr ihre ihres ihren ihrem sie ist sind war wurde wurden worden hat haben oder und "
      "nach wegen zu vielen vieler viele anmeldeversuchen anmeldeversuche "
      "versuchen versuche mit aus sicherheitsgründen bitte wenden sich erneut später ändern eingegebene "
      "eingegebenes angegebene angegebenes nummer minuten stunden tage tagen vorübergehend dauerhaft leider "
      "zugriff");
  std::vector<std::string> words;
  std::string word;
  for (const char c : clause + ' ') {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u >= 0x80 || (c == '-' && !word.empty())) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  // A German adjective before its noun is inflected ("Gesperrtes Konto",
  // "Abgelaufenes Kennwort", "Fehlgeschlagene Anmeldung"): the word it comes from.
  auto among = [](const std::set<std::string>& set, const std::string& w) {
    if (set.count(w)) return true;
    for (const std::string_view ending : {"e", "em", "en", "er", "es"})
      if (w.size() > ending.size() + 3 && w.ends_with(ending) &&
          set.count(w.substr(0, w.size() - ending.size())))
        return true;
    return false;
  };
  bool account = false, state = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool negated = i > 0 && negations.count(words[i - 1]);
    if (accounts.count(w)) {
      account = true;
    } else if (among(states, w)) {
      state = state || !negated;
    } else if (among(goods, w)) {
      if (!negated) return false;  // "valid", said of the account, is no refusal
      state = true;
    } else if (std::isdigit(static_cast<unsigned char>(w[0])) ||
               (i >= 2 && named.count(words[i - 1]) && prepositions.count(words[i - 2]))) {
      // a number, or the account's name after "for user"
    } else if (!others.count(w) && !negations.count(w) && !prepositions.count(w)) {
      return false;
    }
  }
  return account && state;
}

// The fault's leading clause (up to ":", ";", "." or the end) as the
// refusal tables read it: a reply code before the words ("530 Login
// incorrect", "401 Unauthorized") is the server's number, not a word, and a
// refusal said with a verb ("User cannot log in", "Not logged in",
// "Benutzer kann sich nicht anmelden") reads as "login failed".
std::string loginClause(const std::string& said) {
  std::string clause = plainFaultText(said.substr(0, said.find_first_of(":;.")));
  if (clause.size() > 4 && std::isdigit(static_cast<unsigned char>(clause[0])) &&
      std::isdigit(static_cast<unsigned char>(clause[1])) &&
      std::isdigit(static_cast<unsigned char>(clause[2])) && clause[3] == ' ')
    clause.erase(0, 4);
  static const std::vector<std::string> verbs = oemPhrases({"cannot log in",
                                                            "can not log in",
                                                            "can't log in",
                                                            "could not log in",
                                                            "couldn't log in",
                                                            "unable to log in",
                                                            "cannot log on",
                                                            "could not log on",
                                                            "unable to log on",
                                                            "cannot login",
                                                            "could not login",
                                                            "unable to login",
                                                            "cannot sign in",
                                                            "could not sign in",
                                                            "unable to sign in",
                                                            "could not be logged in",
                                                            "cannot be logged in",
                                                            "not logged in",
                                                            "not logged on",
                                                            "could not be authenticated",
                                                            "cannot be authenticated",
                                                            "kann sich nicht anmelden",
                                                            "konnte sich nicht anmelden",
                                                            "konnte nicht angemeldet werden",
                                                            "kann nicht angemeldet werden",
                                                            "nicht angemeldet",
                                                            "anmeldung nicht möglich"});
  auto wordAt = [&](std::size_t at, std::size_t length) {
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c & 0x80; };
    return (at == 0 || !letter(clause[at - 1])) &&
           (at + length == clause.size() || !letter(clause[at + length]));
  };
  for (const std::string& verb : verbs)
    for (std::size_t at = clause.find(verb); at != std::string::npos; at = clause.find(verb, at + 1))
      if (wordAt(at, verb.size())) clause.replace(at, verb.size(), "login failed");
  return clause;
}

// A fault that says the login was refused: every further order of the run
// would meet it again. Decided by a code of its own where the server gives
// one, else by the text's leading clause (up to ":", ";", "." or the end),
// in English or German, which may name the account after the phrase
// ("password expired for user 10001"), or that names the account or its
// password and a refusal state in any order (accountRefusal); a fault that
// mentions the login or the password only later, or whose password belongs
// to something else the order carries, is the order's own.
bool loginRefused(const SoapAnswer& answer) {
  static const std::set<std::string> generic{
      "server", "client", "sender", "receiver", "versionmismatch", "mustunderstand", "dataencodingunknown"};
  static const std::set<std::string> refusals{"authentication",
                                              "failedauthentication",
                                              "authenticationfailed",
                                              "notauthenticated",
                                              "unauthenticated",
                                              "unauthorized",
                                              "unauthorised",
                                              "notauthorized",
                                              "invalidsecuritytoken",
                                              "login",
                                              "loginfailed",
                                              "invalidlogin",
                                              "logon",
                                              "logonfailed",
                                              "invalidcredentials",
                                              "invalidpassword",
                                              "wrongpassword",
                                              "badcredentials",
                                              "passwordexpired",
                                              "expiredpassword",
                                              "accountexpired",
                                              "accountlocked",
                                              "lockedaccount",
                                              "accountdisabled",
                                              "disabledaccount",
                                              "userlocked",
                                              "userdisabled"};
  bool specific = false;
  for (const std::string& code : faultCodes(answer)) {
    std::istringstream parts(platform::lower(code));
    for (std::string part; std::getline(parts, part, '.');) {
      if (part.empty() || generic.count(part)) continue;
      if (refusals.count(part)) return true;
      // A reply number as the code: "530" (not logged in) and "401"
      // (unauthorised) are the login's; another says nothing of it.
      if (part.find_first_not_of("0123456789") == std::string::npos) {
        if (part == "530" || part == "401") return true;
        continue;
      }
      specific = true;
    }
  }
  if (specific) return false;  // the server's own code says what it was
  static const std::set<std::string> phrases = [] {
    const std::vector<std::string> p = oemPhrases({"login failed",
                                                   "logon failed",
                                                   "log-in failed",
                                                   "login refused",
                                                   "login denied",
                                                   "login incorrect",
                                                   "invalid login",
                                                   "wrong login",
                                                   "authentication failed",
                                                   "authentication required",
                                                   "not authenticated",
                                                   "unauthorized",
                                                   "unauthorised",
                                                   "invalid password",
                                                   "wrong password",
                                                   "incorrect password",
                                                   "password incorrect",
                                                   "password wrong",
                                                   "invalid credentials",
                                                   "invalid username or password",
                                                   "invalid user name or password",
                                                   "wrong username or password",
                                                   "wrong user name or password",
                                                   "incorrect username or password",
                                                   "incorrect user name or password",
                                                   "kennwort falsch",
                                                   "passwort falsch",
                                                   "falsches kennwort",
                                                   "falsches passwort",
                                                   "kennwort ungültig",
                                                   "passwort ungültig",
                                                   "ungültiges kennwort",
                                                   "ungültiges passwort",
                                                   "anmeldung fehlgeschlagen",
                                                   "anmeldung abgelehnt",
                                                   "login fehlgeschlagen",
                                                   "authentifizierung fehlgeschlagen",
                                                   "benutzername oder kennwort falsch",
                                                   "benutzername oder passwort falsch",
                                                   "benutzer oder kennwort falsch",
                                                   "benutzer oder passwort falsch",
                                                   "falscher benutzername oder falsches kennwort",
                                                   "falscher benutzername oder falsches passwort",
                                                   "zugangsdaten falsch",
                                                   "falsche zugangsdaten",
                                                   "ungültige zugangsdaten",
                                                   "password expired",
                                                   "password has expired",
                                                   "password is expired",
                                                   "account expired",
                                                   "account has expired",
                                                   "account locked",
                                                   "account is locked",
                                                   "account disabled",
                                                   "account is disabled",
                                                   "user locked",
                                                   "user is locked",
                                                   "user disabled",
                                                   "user is disabled",
                                                   "kennwort abgelaufen",
                                                   "passwort abgelaufen",
                                                   "kennwort ist abgelaufen",
                                                   "passwort ist abgelaufen",
                                                   "konto abgelaufen",
                                                   "konto gesperrt",
                                                   "konto ist gesperrt",
                                                   "konto deaktiviert",
                                                   "konto ist deaktiviert",
                                                   "benutzer gesperrt",
                                                   "benutzer ist gesperrt",
                                                   "benutzer deaktiviert",
                                                   "benutzer ist deaktiviert",
                                                   "benutzerkonto gesperrt",
                                                   "zugang gesperrt",
                                                   "zugang ist gesperrt"});
    return std::set<std::string>(p.begin(), p.end());
  }();
  // What may follow a phrase in its clause: the account it was said of.
  static const std::vector<std::string> accounts =
      oemPhrases({"for user ", "for the user ", "for account ", "for the account ", "for customer ",
                  "for login ", "of user ", "für benutzer ", "für den benutzer ", "für kunde ",
                  "für den kunden ", "für konto ", "für das konto ", "des benutzers ", "des kunden "});
  const std::string clause = loginClause(faultText(answer));
  for (const std::string& phrase : phrases) {
    if (clause == phrase) return true;
    const std::string_view rest = std::string_view(clause).substr(std::min(clause.size(), phrase.size() + 1));
    if (!clause.starts_with(phrase + " ")) continue;
    for (const std::string& account : accounts)
      if (rest.size() > account.size() && rest.starts_with(account)) return true;
  }
  return accountRefusal(clause);
}

// Whether the server behind a connection still answers, as its driver
// tells (the ODBC attribute SQL_ATTR_CONNECTION_DEAD, the same on every
// server); a driver that does not say is taken at its word that it is there.
bool answers(const std::shared_ptr<data::SQL_Connection>& connection) {
  constexpr long kConnectionDead = 1209;
  if (!connection->isconnected()) return false;
  const data::RecordValue dead = connection->GetAttribute(kConnectionDead);
  return !(dead.isNumber() && dead.number() != 0);
}

std::function<void(std::string_view)>& stepProbe() {
  static std::function<void(std::string_view)> probe;
  return probe;
}

void sendStep(std::string_view step) {
  if (stepProbe()) stepProbe()(step);
}

// A stamped copy of a written send file goes into the month's archive of the
// program's archive folder; the file itself stays for the transfer and the
// receiving program. The archive gives the copy a name no other copy has; a
// copy that did not get there is named in the send log, and to the user
// (sentName) in the words returned; empty where it got there.
std::string archiveSentFile(std::string_view kind, const std::string& file, const std::string& sentName) {
  util::ArchiveOptions options;
  options.folder = "ARCHIVE\\";
  options.keep = false;
  options.deleteFile = false;
  const util::ArchivedCopy copy = util::archiveFile(kind, file, options);
  if (copy.problem.empty()) return {};
  platform::runtimeLog("Order transmission: the copy of the sent file " + file + " was not archived" +
                       (copy.name.empty() ? "" : ", it stays as ARCHIVE\\" + copy.name) + ": " +
                       copy.problem);
  const std::string why =
      copy.refusedName.empty() ? config::text(98708) : config::text(12472, {copy.refusedName, copy.rights});
  return config::text(12470,
                      {sentName, copy.meantFor.empty() ? std::string("ARCHIVE\\") : copy.meantFor, why}) +
         (copy.name.empty() ? "" : "\r\n" + config::text(12473, {"ARCHIVE\\" + copy.name}));
}

}  // namespace

SendOrder::~SendOrder() {
  releaseLocks();
  if (lRasDial) {
    ArgList args;
    args.add(aRasConn.isArray() && aRasConn.array()->size() > 1 ? (*aRasConn.array())[1] : Value());
    callByName("RASHANGUP", args);
    lRasDial = false;
  }
  if (oStatusDlg && lOwnStatusDlg) oStatusDlg->close();
}

void SendStatusWindow::close() {
  if (closed) return;
  closed = true;
  if (!window) return;
  if (errorShown) window->waitUntilClosed();
  window->close();
}

std::string SendOrder::text(long number) const { return config::text(number); }

bool SendOrder::knownTransfer() const {
  static const std::vector<std::string> kinds{"FILE", "TABLE", "FENDRAKE", "SOAP", "INTERFACE", "WEBSERVICE"};
  return std::find(kinds.begin(), kinds.end(), cTransfer) != kinds.end();
}

// The send file's folder is made when it is missing; one that cannot be
// written ends the run before any order counts as delivered.
bool SendOrder::sendFolderWritable() {
  const std::string::size_type cut = cFileName.find_last_of("\\/");
  const platform::WritableFolder f =
      platform::writableFolder(cut == std::string::npos ? std::string() : cFileName.substr(0, cut + 1));
  if (f.ok()) return true;
  fail(config::text(12402, {platform::programText(f.folder), config::folderProblemText(f.code, f.error)}) +
       ". " + text(10003));
  return false;
}

// The send file is this run's while it holds it. What is no plain file with
// one name (a link, a FIFO another user of the outbox placed there) is
// refused, never written through; a plain file of another user that this
// user may not write (a killed run's, under a strict umask) is replaced, as
// the run's first record replaces the file, where the format does so.
bool SendOrder::sendFileUsable(const std::filesystem::path& sendFile) {
  platform::NameLook at = platform::lookAtName(sendFile);
  if (at.plain()) {
    if (::faccessat(AT_FDCWD, sendFile.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES) return true;
    at.error = EACCES;
    if (sendFileReplaced(cFileFormat)) {
      at.error = platform::removeName(sendFile);
      if (at.error == 0) return true;
    }
  } else if (!at.foreign()) {
    return true;
  }
  const std::string why = config::nameRefusalText(cFileName, at);
  if (why.empty())
    platform::runtimeLog("Order transmission: the send file " + cFileName +
                         " is not written: " + std::generic_category().message(at.error));
  fail((why.empty() ? config::text(12402, {platform::programText(sendFile.parent_path()), text(98708)}) + "."
                    : why) +
       " " + text(10003));
  return false;
}

// A step's status line never replaces an error: the window that waits
// shows why the run failed.
void SendOrder::show(const std::string& t) {
  if (lStatus && oStatusDlg && oStatusDlg->window && !oStatusDlg->errorShown)
    oStatusDlg->window->setStatus(t);
}

void SendOrder::fail(const std::string& t) {
  lError = true;
  platform::runtimeLog("Order transmission: " + t);
  if (oStatusDlg && oStatusDlg->window) {
    oStatusDlg->window->setError(t);
    oStatusDlg->errorShown = true;
  }
}

std::shared_ptr<TIniFile> SendOrder::interfaceIni() const { return pub().oInterfaceIni; }

SendOrder& SendOrder::init(bool status, int order, const Value& statusDlg) {
  lStatus = status;
  nOrder = order < 1 ? 1 : order;
  lSend = true;
  lStamp = lLockErr = lError = lRasDial = false;
  nSend = 0;
  cWhyNone.clear();
  cOrder = nOrder == 1 ? "ORDER" : "ORDER_" + std::to_string(nOrder);
  if (const auto& ini = pub().oLensIni) {
    cFileFormat = upperTrim(ini->GetString(cOrder, "FILEFORMAT"));
    cFileName = platform::allTrim(ini->GetString(cOrder, "FILENAME"));
    cTransfer = upperTrim(ini->GetString(cOrder, "TRANSFER"));
    cInterface = platform::allTrim(ini->GetString(cOrder, "INTERFACE"));
    cStatus = upperTrim(ini->GetString(cOrder, "STATUS"));
    cSend = upperTrim(ini->GetString(cOrder, "SEND"));
    cExport = platform::allTrim(ini->GetString(cOrder, "EXPORT"));
    // Read as the supplier list is, so "lum" routes the orders filed under LUM.
    aSupplier = config::supplierCodes(config::Settings(ini.get()), cOrder, "SUPPLIER");
  }
  oStore = config::storageFor(config::StoragePurpose::Orders);
  // Only the SQL store counts; anything else is DBF.
  cDataAccess = oStore == config::StorageMode::Sql ? "SQL" : "DBASE";
  cVersion = "0.8a";
  if (const auto pairs = platform::versionResource())
    for (const auto& [name, value] : *pairs)
      if (name == "FileVersion" && !platform::allTrim(value).empty()) cVersion = platform::allTrim(value);
  if (cFileName.empty() && !cInterface.empty())
    if (const auto ini = interfaceIni())
      cFileName = ini->GetString(cInterface, "SENDPATH") + ini->GetString(cInterface, "SENDFILE");
  if (lStatus) {
    if (statusDlg.isObject()) {
      if (auto given = std::dynamic_pointer_cast<SendStatusWindow>(statusDlg.object()))
        oStatusDlg = given;
      else
        oStatusDlg = std::make_shared<SendStatusWindow>(platform::statusWindowOf(statusDlg));
      lOwnStatusDlg = false;
    } else {
      oStatusDlg = std::make_shared<SendStatusWindow>(platform::openStatusWindow());
      oStatusDlg->window->setTitle(text(10070));
      oStatusDlg->window->startLight();
      lOwnStatusDlg = true;
    }
  }
  clear();
  return *this;
}

SendOrder& SendOrder::clear() {
  releaseLocks();
  fileHold_.reset();
  fileWritten_ = false;
  handOn_ = false;
  aOrdNumb.clear();
  aOrdNumbC.clear();
  aOrdNumbX.clear();
  aReference.clear();
  aCustomer.clear();
  aFiles.clear();
  aRecNo.clear();
  aRecNoC.clear();
  aOrder.clear();
  aDelivered.clear();
  aCheckAnswer.clear();
  aCheckText.clear();
  aWarnings.clear();
  aStampWith.clear();
  aNotRead.clear();
  oStatusList = std::make_shared<production::Status_Multi>();
  oStatusList->clear();
  return *this;
}

void SendOrder::releaseLocks() {
  if (locked_.empty()) return;
  auto o = Order_Header::create();
  for (const order::OrderKey& key : locked_) {
    o->clear();
    storage().unlock(*o, key);
  }
  locked_.clear();
}

order::OrderKey SendOrder::keyOf(const std::string& number, long record) const {
  return record > 0 ? order::OrderKey::atRecord(record, number) : order::OrderKey::of(number);
}

void SendOrder::releaseLock(const std::string& number, long record) {
  const auto it = std::find_if(locked_.begin(), locked_.end(), [&](const order::OrderKey& k) {
    return record > 0 ? k.record == record : sameNumber(k.number, number);
  });
  if (it == locked_.end()) return;
  auto o = Order_Header::create();
  o->clear();
  storage().unlock(*o, *it);
  locked_.erase(it);
}

int SendOrder::get_Order(const std::vector<std::string>* numbers) {
  if (lStatus && oStatusDlg && oStatusDlg->window) {
    oStatusDlg->window->setTitle("Server " + std::to_string(nOrder) + ": " + text(10070));
    oStatusDlg->window->setStatus(text(10071));
  }
  std::vector<order::ListedOrder> rows;
  std::string error;
  if (!storage().list({"ORDNUMB", "SUPPCODE", "RECSTAT", "REFERENCE", "CUSTNUMB"}, false, rows, error)) {
    fail(config::text(98861, {error}));
    return 0;
  }
  bool ofRoute = false;
  auto holder = Order_Header::create();
  for (const order::ListedOrder& listed : rows) {
    const auto& row = listed.fields;
    if (row.size() < 5) continue;
    const std::string number = row[0].text();
    if (!aSupplier.empty()) {
      // An earlier release stored the code as the list gave it.
      const std::string supplier = platform::upper(platform::allTrim(row[1].text()));
      if (std::find(aSupplier.begin(), aSupplier.end(), supplier) == aSupplier.end()) continue;
    }
    if (numbers && std::none_of(numbers->begin(), numbers->end(),
                                [&](const std::string& n) { return sameNumber(n, number); }))
      continue;
    ofRoute = true;
    const std::string state = platform::allTrim(row[2].text());
    const bool prep = state == "PREP", check = state == "CHCK";
    if (!prep && !check) continue;
    const long n = listed.record;
    order::OrderKey key = keyOf(number, n);
    holder->clear();
    // Held for the run: no other workstation sends it meanwhile.
    if (storage().lock(*holder, key) != 0) {
      lLockErr = true;
      continue;
    }
    locked_.push_back(key);
    if (prep) {
      aRecNo.push_back(n);
      aOrdNumb.push_back(number);
      aReference.push_back(platform::trimRight(row[3].text()));
      aCustomer.push_back(platform::trimRight(row[4].text()));
      aOrdNumbX.emplace_back();
      aOrder.emplace_back();
      aDelivered.push_back(false);
      aStampWith.emplace_back();
    } else {
      aRecNoC.push_back(n);
      aOrdNumbC.push_back(number);
      aCheckAnswer.emplace_back();
    }
  }
  if (aOrdNumb.empty() && !lLockErr) {
    std::string suppliers;
    for (const std::string& s : aSupplier) suppliers += (suppliers.empty() ? "" : ", ") + s;
    cWhyNone = !ofRoute && !aSupplier.empty() ? config::text(12403, {suppliers, cOrder}) : text(12404);
  }
  return static_cast<int>(aOrdNumb.size());
}

const order::OrderStorage& SendOrder::storage() const { return order::orderStorage(oStore); }

std::shared_ptr<Order_Header> SendOrder::loadOrder(std::size_t i, bool check, std::string* why) {
  return order::flow::readSendOrder(storage(), check ? aOrdNumbC[i] : aOrdNumb[i],
                                    check ? aRecNoC[i] : aRecNo[i], why);
}

std::shared_ptr<Order_Header> SendOrder::loadForTransfer(std::size_t i) {
  std::string why;
  auto o = loadOrder(i, false, &why);
  if (!o) aNotRead.push_back(config::text(98820, {platform::allTrim(aOrdNumb[i]), reasonOrLog(why)}));
  return o;
}

std::string SendOrder::notReadLines() const {
  std::string lines;
  for (const std::string& line : aNotRead) lines += "\r\n" + line;
  return lines;
}

bool SendOrder::write_SendFile() {
  const SendFileWriter writer = sendFileWriter(cFileFormat);
  const SendFileArchive archive = sendFileArchive(cFileFormat);
  if (!writer) {
    fail(config::text(12411, {cFileFormat, cOrder}));
    return false;
  }
  if (cFileName.empty()) {
    fail(config::text(12412, {cOrder}));
    return false;
  }
  if (!sendFolderWritable()) return false;
  bool all = true;
  SendFileCall call;
  call.fileName = cFileName;
  call.section = cOrder;
  call.version = cVersion;
  // Loaded and checked first, so that the interchange opens with the first
  // order that can go and closes with the last one. An order with a value
  // its format cannot hold stays unsent, named in the log.
  std::vector<std::pair<std::size_t, std::shared_ptr<Order_Header>>> loaded;
  for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
    auto o = loadForTransfer(i);
    if (!o) {
      all = false;
      continue;
    }
    SendFileCall check = call;
    check.checkOnly = true;
    if (const std::string why = writer(*o, check).refusal; !why.empty()) {
      platform::runtimeLog("Order transmission: order " + platform::allTrim(aOrdNumb[i]) + " not sent as " +
                           cFileFormat + ": " + why);
      all = false;
      continue;
    }
    loaded.emplace_back(i, std::move(o));
  }
  // The recipient's password is read here, where it is sent, and never kept.
  call.password = config::userSettings().text("CUSTOMER", "PASSWORD", "", config::Read::Deciphered);
  // Other workstations sending into the same file wait for this run, so a
  // cut-back or removal takes only what this run wrote.
  const std::filesystem::path sendFile = platform::hostPath(cFileName);
  fileHold_.reset();
  fileWritten_ = false;
  handOn_ = false;
  SendFileHold hold;
  if (!loaded.empty()) hold = SendFileHold::take(sendFile, kSendFileWait, cFileName);
  if (!loaded.empty() && !hold.held()) {
    if (hold.busy()) {
      fail(hold.busyText(cFileName) + ". " + text(10003));
    } else {
      const int e = hold.error();
      platform::runtimeLog("Order transmission: the send file " + cFileName +
                           " cannot be held: " + std::generic_category().message(e));
      const std::string named = config::nameRefusalText(SendFileHold::shownLock(cFileName), hold.found());
      const std::string folder = platform::programText(std::filesystem::absolute(sendFile).parent_path());
      fail((named.empty()
                ? config::text(12402, {folder, e == EACCES || e == EPERM ? text(98301) : text(98708)}) + "."
                : named) +
           " " + text(10003));
    }
    return false;
  }
  if (!loaded.empty() && !sendFileUsable(sendFile)) return false;
  // A file the receiver takes from and others add to is only added to:
  // what this run adds is noted first, and a killed run's blocks of
  // these orders count as sent where they went. A rewrite an earlier
  // release's killed run left in the outbox goes.
  blocks_.reset();
  runBlocks_.clear();
  if (!loaded.empty() && !sendFileReplaced(cFileFormat)) {
    const std::string name = sendFile.filename().string();
    platform::removeLeftovers(sendFile.parent_path().empty() ? "." : sendFile.parent_path(),
                              [&](std::string_view n) { return platform::atomicTemporaryOf(n) == name; });
    // The notes stay with the installation's orders, where each of its workstations finds them.
    std::filesystem::path notes = platform::hostPath(config::lensSettings().text("PATH", "ORDER"));
    std::error_code ec;
    if (notes.empty() || !std::filesystem::is_directory(notes, ec)) notes = ".";
    blocks_ = std::make_unique<AddedBlocks>(sendFile, notes, cFileName);
    blocks_->step = sendStep;
    call.blocks = blocks_.get();
  }
  archived_.clear();
  archivedBefore_.clear();
  if (!loaded.empty())
    if (const platform::PlainRead note = platform::readPlainFile(archiveNote(), 1 << 16); note.bytes) {
      std::istringstream lines(*note.bytes);
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) archivedBefore_.push_back(line);
    }
  // A write that fails leaves the file with the orders before it, so an
  // interchange opens with the first order written and, when the last one
  // failed, is closed after the orders it holds.
  bool closed = false, handOn = false;
  std::size_t lastWritten = 0;
  for (std::size_t k = 0; k < loaded.size(); ++k) {
    const std::size_t i = loaded[k].first;
    call.first = !call.started;
    call.last = k + 1 == loaded.size();
    const double counter = call.counter;
    SendFileWritten w = writer(*loaded[k].second, call);
    if (!w.written) {
      platform::runtimeLog("Order transmission: order " + platform::allTrim(aOrdNumb[i]) +
                           " could not be written as " + cFileFormat);
      call.counter = counter;
      all = false;
      continue;
    }
    call.started = true;
    closed = call.last;
    lastWritten = i;
    aStampWith[i] = loaded[k].second;
    if (!w.note.empty())
      platform::runtimeLog("Order transmission: order " + platform::allTrim(aOrdNumb[i]) + ": " + w.note);
    if (!w.warning.empty()) aWarnings.push_back(platform::allTrim(aOrdNumb[i]) + ": " + w.warning);
    using Earlier = SendFileWritten::Earlier;
    if (w.earlier != Earlier::None)
      platform::runtimeLog(
          "Order transmission: order " + platform::allTrim(aOrdNumb[i]) + " went into the send file " +
          cFileName + " in a send broken off before its stamp" +
          (w.earlier == Earlier::There ? "" : ", and the receiver took it") + "; it is not added again");
    if (blocks_) runBlocks_.push_back(w.text);
    if (w.text.empty()) w.text = " ";
    aOrder[i] = std::move(w.text);
    // A block the outside program's side took from the file went there;
    // only what is in the file is handed to it.
    if (cTransfer == "FILE" || w.earlier == Earlier::Delivered ||
        (cTransfer == "INTERFACE" && w.earlier == Earlier::Taken))
      aDelivered[i] = true;
    else
      handOn = true;
    sendStep("order written");
    if (archive.eachOrder) {
      archiveCopy(archive.kind);
      sendStep("file archived");
    }
  }
  if (call.started && !closed) {
    const SendFileWritten end = closeSendFile(cFileFormat, call);
    if (end.written) {
      aOrder[lastWritten] += end.text;
    } else {
      // An interchange that cannot be closed carries none of its orders.
      platform::runtimeLog("Order transmission: the send file " + cFileName + " could not be closed");
      platform::removeName(platform::hostPath(cFileName));
      for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
        aOrder[i].clear();
        aDelivered[i] = false;
        aStampWith[i].reset();
      }
      call.started = false;
    }
  }
  if (!archive.eachOrder && call.started) {
    archiveCopy(archive.kind);
    sendStep("file archived");
  }
  fileWritten_ = call.started;
  handOn_ = handOn;
  if (fileWritten_ && handsFileOn()) fileHold_ = std::make_unique<SendFileHold>(std::move(hold));
  if (std::find(aFiles.begin(), aFiles.end(), cFileName) == aFiles.end()) aFiles.push_back(cFileName);
  if (!all) fail(config::text(12410, {cFileName}) + notReadLines());
  return all;
}

// Told with the send's count, once however many orders it met.
void SendOrder::archiveFailed(const std::string& words) {
  if (!words.empty() && std::find(aWarnings.begin(), aWarnings.end(), words) == aWarnings.end())
    aWarnings.push_back(words);
}

std::filesystem::path SendOrder::archiveNote() const {
  const std::filesystem::path file = platform::hostPath(cFileName);
  return file.parent_path() / ("." + file.filename().string() + ".archived");
}

void SendOrder::archiveCopy(std::string_view kind) {
  if (blocks_) {
    archiveBlocks(kind);
    return;
  }
  const platform::PlainRead sent = platform::readPlainFile(platform::hostPath(cFileName));
  const std::string digest = sent.bytes ? util::sha256Hex(*sent.bytes) : std::string();
  if (!digest.empty() &&
      std::find(archivedBefore_.begin(), archivedBefore_.end(), digest) != archivedBefore_.end()) {
    platform::runtimeLog("Order transmission: the archive holds the copy of the send file " + cFileName +
                         " already (of a send broken off before its stamp)");
  } else {
    archiveFailed(archiveSentFile(kind, cFileName, cFileName));
  }
  if (digest.empty()) return;
  archived_.push_back(digest);
  std::string lines;
  for (const std::string& d : archived_) lines += d + "\n";
  if (platform::writePlainFile(archiveNote(), lines, platform::Into::Anew).error != 0)
    platform::runtimeLog("Order transmission: the note of the archived copies of " + cFileName +
                         " could not be written");
}

// The copy holds the run's blocks the archive does not hold yet (a send
// broken off after its copy archived them), read from nowhere but the run.
void SendOrder::archiveBlocks(std::string_view kind) {
  std::string copy;
  for (const std::string& block : runBlocks_) {
    const std::string digest = util::sha256Hex(block);
    if (std::find(archived_.begin(), archived_.end(), digest) != archived_.end()) continue;
    archived_.push_back(digest);
    if (std::find(archivedBefore_.begin(), archivedBefore_.end(), digest) == archivedBefore_.end())
      copy += block;
  }
  if (copy.empty()) {
    platform::runtimeLog("Order transmission: the archive holds the copy of the send file " + cFileName +
                         " already (of a send broken off before its stamp)");
  } else {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec) / ("orv-sent-XXXXXX");
    std::string name = temp.string();
    const int fd = ::mkstemp(name.data());
    const bool put = fd >= 0 && platform::writePlainFile(name, copy, platform::Into::Whole).error == 0;
    if (fd >= 0) ::close(fd);
    if (put)
      archiveFailed(archiveSentFile(kind, name, cFileName));
    else
      platform::runtimeLog("Order transmission: the copy of the sent file " + cFileName +
                           " was not archived: no temporary file for it");
    if (fd >= 0) platform::removeName(name);
  }
  std::string lines;
  for (const std::string& d : archivedBefore_) lines += d + "\n";
  for (const std::string& d : archived_) lines += d + "\n";
  if (platform::writePlainFile(archiveNote(), lines, platform::Into::Anew).error != 0)
    platform::runtimeLog("Order transmission: the note of the archived copies of " + cFileName +
                         " could not be written");
}

bool SendOrder::write_Table() {
  if (cTransfer == "FENDRAKE") return writeFendrake();
  const std::string section =
      config::lensSettings().text(cOrder, "TABLESECTION", "SQL_TABLE", config::Read::Trim);
  auto connection = std::make_shared<data::SQL_Connection>(section, "", "", false, 0, false);
  if (!connection->connect()) {
    platform::runtimeLog("Order transmission: the target database of section " + section +
                         " cannot be reached: " + connection->ErrorMessage());
    platform::showMessage(config::text(98871, {section}));
    return false;
  }
  std::string refused;
  for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
    // The copy for the target is bound to it; the stamp takes its own.
    auto stampWith = loadForTransfer(i);
    auto o = stampWith ? loadForTransfer(i) : nullptr;
    if (!o) continue;
    // The target is always a set of SQL order tables, whatever the installation keeps.
    const order::OrderStorage& target = order::sqlOrderStorage();
    target.bind(*o, connection);
    // The DBF tables keep no host order number; in the target the order is its own host order.
    if (platform::allTrim(o->cOrdNumbH).empty()) o->cOrdNumbH = o->cOrdNumb;
    order::SaveOptions options;
    options.serverStamp = false;
    const int rc = target.save(*o, options);
    if (rc == 0) {
      aDelivered[i] = true;
      aOrder[i] = " ";
      aStampWith[i] = std::move(stampWith);
    } else {
      // A server that died took none of it, whatever the failed save read
      // into its answer, and takes none of the orders after it.
      const bool gone = !answers(connection);
      platform::runtimeLog("Order transmission: order " + platform::allTrim(aOrdNumb[i]) +
                           " not written to the target tables: " + o->cError);
      if (gone) {
        platform::runtimeLog("Order transmission: the target database of section " + section +
                             " stopped answering: " + connection->ErrorMessage());
        refused += "\r\n" + config::text(98880, {section, platform::allTrim(aOrdNumb[i])});
        break;
      }
      std::string why = order::flow::refusalText(target.refusalCause(*o));
      if (why.empty() && target.refusal(*o, rc, false) == order::SaveRefusal::TakenNumber)
        why = config::text(98167, {platform::allTrim(o->cOrdNumbH)});
      refused += "\r\n" + config::text(98822, {section, platform::allTrim(aOrdNumb[i]), reasonOrLog(why)});
    }
  }
  connection->destroy();
  if (!refused.empty() || !aNotRead.empty()) fail((refused + notReadLines()).substr(2));
  return true;
}

// Each taken order becomes a row of the outside lab program's order table,
// as sent: status "ORDR" now, as the stamp gives it afterwards.
bool SendOrder::writeFendrake() {
  std::vector<production::FendrakeOrder> rows;
  std::vector<std::size_t> taken;
  const platform::Date today = platform::today();
  const std::string now = platform::currentTimeText();
  for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
    auto o = loadForTransfer(i);
    if (!o) continue;
    rows.push_back({o->cOrdNumb, o->cCustNumb, o->dEntryDate, o->cReference, "ORDR", today, now});
    taken.push_back(i);
    aStampWith[i] = std::move(o);
  }
  std::vector<bool> written;
  std::string error;
  if (!production::writeFendrakeOrders(rows, written, error)) {
    fail(config::text(98862, {error}));
    return false;
  }
  for (std::size_t k = 0; k < taken.size(); ++k) {
    if (!written[k]) continue;
    aDelivered[taken[k]] = true;
    aOrder[taken[k]] = " ";
  }
  if (!aNotRead.empty()) fail(notReadLines().substr(2));
  return true;
}

bool SendOrder::connect_RAS() {
  if (dialled_ > 0) return true;  // one dial-up (or internet test) per object
  Value status = oStatusDlg ? Value(std::static_pointer_cast<platform::Object>(oStatusDlg)) : Value();
  Value dialled(false), error("");
  ArgList args;
  args.add(status).ref(aRasConn).ref(dialled).ref(error);
  const platform::EvalResult r = callByName("RASCONNECT", args);
  if (!r.ok()) {  // no dial-up functions in this program: the connection itself will tell
    dialled_ = 1;
    return true;
  }
  lRasDial = dialled.isLogical() && dialled.logical();
  if (!r.value.logical()) {
    cError = error.isText() ? error.text() : std::string();
    return false;
  }
  dialled_ = 1;
  return true;
}

bool SendOrder::checkConnection() {
  show(text(10267));
  if (!connect_RAS()) {
    fail(text(98860));
    return false;
  }
  if (!oComm) oComm = Communication::create("SOAP");
  return true;
}

std::string SendOrder::soapService(const char* key, const char* fallback) const {
  const std::string s = config::lensSettings().text(cOrder, key, "", config::Read::Trim);
  return s.empty() ? fallback : s;
}

bool SendOrder::send2Server() {
  if (!connect_RAS()) {
    fail(text(98860));
    return false;
  }
  if (!oComm) oComm = Communication::create("SOAP");
  const std::string service = soapService("SOAPSERVICE", "ORDER");
  bool ok = true;
  for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
    if (aOrder[i].empty() || aDelivered[i]) continue;  // delivered by a send broken off before its stamp
    show(text(10072) + " " + platform::allTrim(aOrdNumb[i]));
    oComm->SetSOAPVar(Value(cFileFormat));
    auto vars = std::make_shared<platform::Array>(oComm->aSOAPVar ? *oComm->aSOAPVar : platform::Array());
    bool hasData = false;
    for (Value& v : *vars)
      if (v.isArray() && v.array()->size() >= 2 && platform::upper((*v.array())[0].text()) == "DATA") {
        (*v.array())[1] = Value(aOrder[i]);
        hasData = true;
      }
    if (!hasData) vars->push_back(Value::newArray({Value("DATA"), Value(aOrder[i])}));
    const auto answer = oComm->ExecuteService(service, vars);
    const std::string number = platform::allTrim(aOrdNumb[i]);
    if (!answer) {
      platform::runtimeLog("Order transmission: order " + number + ": " + oComm->cError);
      fail(config::text(98820, {number, serviceFailure(*oComm, service)}));
      ok = false;
      break;  // the server is not there: the rest would fail the same way
    }
    if (answer->isFault()) {
      const std::string said = faultText(*answer);
      ok = false;
      if (loginRefused(*answer)) {
        fail(config::text(98832, {said}));
        break;  // every further order would be refused the same way
      }
      fail(config::text(98831, {number, reasonOrLog(said)}));
      continue;
    }
    // Only the answer of the method's own action confirms the order.
    if (!oComm->lAnswered) {
      platform::runtimeLog("Order transmission: order " + number + ": the order server answered " +
                           answer->Action + ", not " + oComm->cMethod + "Response");
      fail(config::text(98830, {number, answer->Action}));
      ok = false;
      continue;
    }
    aDelivered[i] = true;
    if (blocks_) blocks_->delivered(number);
    sendStep("order delivered");
    const Value ext = answer->GetVar(soapService("SOAPORDNUMB", "ORDNUMB"));
    if (ext.isText()) aOrdNumbX[i] = platform::allTrim(ext.text());
  }
  write_Stamp();
  return ok;
}

// Why the line before an outside program could not be had, in the user's
// language (RASCONNECT's own words go to the log): a dial that failed names
// its code (the dial result's first element), a failed internet test says
// so.
std::string SendOrder::dialFailure() const {
  const Value code = aRasConn.isArray() && !aRasConn.array()->empty() ? (*aRasConn.array())[0] : Value();
  if (code.isNumber() && code.number() != 0)
    return config::text(98881, {std::to_string(static_cast<long long>(code.number()))});
  return cError.empty() ? text(98860) : text(98882);
}

bool SendOrder::handsFileOn() const { return cTransfer == "INTERFACE" && !cInterface.empty(); }

bool SendOrder::call_Interface() {
  if (!connect_RAS()) {
    platform::runtimeLog("Order transmission: " + cError);
    fail(dialFailure());
    return false;
  }
  const auto ini = interfaceIni();
  const std::vector<std::string> words =
      platform::splitCommandWords(ini ? ini->GetString(cInterface, "PROGRAM") : std::string());
  if (words.empty()) {
    fail(config::text(98863, {cInterface}));
    return false;
  }
  // The program gets only the file this run wrote, and this run holds it
  // (and the answer file beside it) until the program's answer is read.
  if (!fileWritten_) {
    if (aOrdNumb.empty()) return true;  // nothing to hand over
    if (!lError) fail(config::text(12425, {cFileName, std::filesystem::path(words[0]).filename().string()}));
    return false;
  }
  const std::unique_ptr<SendFileHold> hold = std::move(fileHold_);
  if (!handOn_) return true;  // a broken-off send's orders, delivered or taken already
  double timeout = 120;
  if (ini) {
    const std::string t = platform::allTrim(ini->GetString(cInterface, "TIMEOUT"));
    if (!t.empty()) timeout = std::max(1.0, platform::leadingNumber(t));
  }
  std::string answerName = ini ? platform::allTrim(ini->GetString(cInterface, "ANSWERFILE")) : std::string();
  std::string answerPath, answerShown;
  if (!answerName.empty()) {
    const std::string folder = ini->GetString(cInterface, "ANSWERPATH");
    answerShown = folder + answerName;
    const std::string bare =
        std::filesystem::path(platform::hostPath(folder + answerName)).filename().string();
    if (!platform::isPlainFileName(bare)) {
      fail(config::text(98864, {answerName, cInterface}));
      return false;
    }
    answerPath = platform::hostPath(folder + answerName).string();
    platform::removeName(answerPath);  // an old answer must not pass for this run's
  }
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (!cFileName.empty()) args.push_back(platform::hostPath(cFileName).string());
  show(text(10073));
  const OrderProgramRun run = runOrderProgram(words[0], args, timeout, &lCancel);
  if (!run.ok) {
    fail(run.failure);
    return false;
  }
  std::vector<bool> accepted(aOrdNumb.size(), false);
  // The answer's folder may be one other users write: only a plain file
  // with one name is the program's answer, never what a link points at.
  const platform::PlainRead answered =
      answerPath.empty() ? platform::PlainRead{} : platform::readPlainFile(answerPath);
  if (const std::string refused = config::readRefusalText(answerShown, answered.found); !refused.empty()) {
    fail(refused);
    return false;
  }
  if (answered.bytes) {
    cStatusAnswer = *answered.bytes;
    std::vector<std::string> sent;
    for (std::size_t i = 0; i < aOrdNumb.size(); ++i)
      if (!aOrder[i].empty()) sent.push_back(aOrdNumb[i]);
    std::vector<bool> flags;
    oStatusList->getStatus_Tessaline(cStatusAnswer, sent, flags);
    for (std::size_t i = 0, k = 0; i < aOrdNumb.size(); ++i)
      if (!aOrder[i].empty()) {
        aDelivered[i] = aDelivered[i] || (k < flags.size() && flags[k]);
        ++k;
      }
  } else if (!answerPath.empty()) {
    fail(config::text(12452, {std::filesystem::path(words[0]).filename().string(), answerName}));
    return false;
  } else {
    for (std::size_t i = 0; i < aOrdNumb.size(); ++i) aDelivered[i] = aDelivered[i] || !aOrder[i].empty();
  }
  if (blocks_)
    for (std::size_t i = 0; i < aOrdNumb.size(); ++i)
      if (aDelivered[i]) blocks_->delivered(platform::allTrim(aOrdNumb[i]));
  sendStep("order delivered");
  ArgList check;
  check.add(Value(true)).add(Value()).add(Value(true));
  callByName("GETPRICELISTINFO", check);
  return true;
}

namespace {

HttpRequest webRequest(const std::shared_ptr<TIniFile>& ini, const std::string& section, const char* urlKey) {
  HttpRequest request;
  request.url = ini ? ini->GetString(section, urlKey, "", true) : std::string();
  if (ini) {
    request.user = ini->GetString(section, "USERNAME", "", true);
    request.password = ini->GetString(section, "PASSWORD", "", true);
    const std::string t = platform::allTrim(ini->GetString(section, "TIMEOUT"));
    if (!t.empty())
      request.idleTimeout = request.connectTimeout =
          std::max(1L, static_cast<long>(platform::leadingNumber(t)));
  }
  request.headers.push_back("Content-Type: text/plain; charset=utf-8");
  return request;
}

}  // namespace

bool SendOrder::call_WebService_Send() {
  if (!connect_RAS()) {
    fail(text(98860));
    return false;
  }
  const auto ini = interfaceIni();
  HttpRequest base = webRequest(ini, cInterface, "SENDURL");
  if (base.url.empty()) {
    fail(config::text(98865, {cInterface}));
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
    if (aOrder[i].empty()) continue;
    HttpRequest request = base;
    request.headers.push_back("X-Order-Number: " + platform::allTrim(aOrdNumb[i]));
    request.body = aOrder[i];
    const HttpAnswer answer = httpPost(request);
    const std::string number = platform::allTrim(aOrdNumb[i]);
    if (!answer.ok() || answer.status < 200 || answer.status >= 300) {
      if (!answer.ok()) platform::runtimeLog("Order transmission: order " + number + ": " + answer.error);
      fail(config::text(98820, {number, serverFailure(urlForDisplay(request.url), answer.failure,
                                                      answer.status, request.idleTimeout)}));
      ok = false;
      if (!answer.ok()) return false;  // the rest would fail the same way
      continue;
    }
    aDelivered[i] = true;
    aOrdNumbX[i] = platform::allTrim(answer.body.substr(0, answer.body.find_first_of("\r\n")));
  }
  return ok;
}

bool SendOrder::readStatusAnswer(const std::string& received) {
  // An answer that travelled inside XML has lost its CR bytes; lines end in CR LF again.
  std::string answer;
  for (std::size_t i = 0; i < received.size(); ++i) {
    if (received[i] == '\n' && (i == 0 || received[i - 1] != '\r')) answer += '\r';
    answer += received[i];
  }
  cStatusAnswer = answer;
  const platform::ArrayPtr list = oStatusList->read_Status_String(answer);
  if (!list || list->empty()) {
    if (!platform::allTrim(answer).empty()) {
      fail(text(98867));
      return false;
    }
    return true;
  }
  // A check order takes the status its answer names.
  for (const Value& e : *list) {
    const Value number = platform::getMember(e, "cOrdNumb").value;
    const Value status = platform::getMember(e, "cStatus").value;
    const std::string code = status.isText() ? upperTrim(status.text()) : std::string();
    // Only an order state the order list knows becomes the order's state.
    static const std::vector<std::string> states{"PREP", "ORDR", "ERR", "DELV", "REQU"};
    if (std::find(states.begin(), states.end(), code) == states.end()) continue;
    for (std::size_t i = 0; i < aOrdNumbC.size(); ++i)
      if (number.isText() && sameNumber(number.text(), aOrdNumbC[i])) {
        aCheckAnswer[i] = platform::padR(code, 4);
        const Value statText = platform::getMember(e, "cStatText").value;
        aCheckText.push_back(platform::allTrim(aOrdNumbC[i]) + ": " +
                             (statText.isText() ? platform::allTrim(statText.text()) : aCheckAnswer[i]));
      }
  }
  return true;
}

bool SendOrder::call_WebService_Status() {
  if (!connect_RAS()) {
    fail(text(98860));
    return false;
  }
  HttpRequest request = webRequest(interfaceIni(), cInterface, "STATUSURL");
  if (request.url.empty()) {
    fail(config::text(98866, {cInterface}));
    return false;
  }
  for (const auto* list : {&aOrdNumb, &aOrdNumbC})
    for (const std::string& n : *list) request.body += platform::allTrim(n) + "\r\n";
  const HttpAnswer answer = httpPost(request);
  if (!answer.ok() || answer.status < 200 || answer.status >= 300) {
    if (!answer.ok()) platform::runtimeLog("Order transmission: status query: " + answer.error);
    fail(serverFailure(urlForDisplay(request.url), answer.failure, answer.status, request.idleTimeout));
    return false;
  }
  return readStatusAnswer(answer.body);
}

bool SendOrder::getStatus() {
  if (!oComm && !checkConnection()) return false;
  show(text(10076));
  oComm->SetSOAPVar();
  const auto answer = oComm->ExecuteService("STATUSLIST");
  if (!answer) {
    platform::runtimeLog("Order transmission: status query: " + oComm->cError);
    fail(serviceFailure(*oComm, "STATUSLIST"));
    return false;
  }
  if (answer->isFault()) {
    const Value why = answer->GetVar("faultstring");
    fail(why.isText() ? why.text() : text(98868));
    return false;
  }
  const Value data = answer->GetVar("DATA");
  std::string body = data.isText() ? data.text() : std::string();
  const Value mode = answer->GetVar("TransferMode");
  if (mode.isText() && upperTrim(mode.text()) == "BASE64") {
    const std::optional<std::string> decoded = platform::base64Decode(platform::allTrim(body));
    if (!decoded) {
      fail(text(98869));
      return false;
    }
    body = *decoded;
  }
  // The answer is kept as it came for the support files.
  if (pub().oLensIni) {
    const std::string folder = config::lensSettings().text("PATH", "ORDER");
    platform::writeFileAtomically(platform::hostPath(folder + "STATUS.TXT"), body);
  }
  return readStatusAnswer(body);
}

bool SendOrder::write_Status() {
  show(text(10078));
  if (!oStatusList || !oStatusList->aStatus || oStatusList->aStatus->empty()) return true;
  if (oStore == config::StorageMode::Sql) {
    oStatusList->setSQL();
    oStatusList->write_SQL_Status();
  } else {
    oStatusList->write_DBF_Status();
  }
  // An answer that found no order, or was refused, is named in the send's
  // summary; a code the status catalogue lacks is booked all the same.
  for (const auto& e : oStatusList->events())
    if (e->nError != 0 && !e->lNoDefinition) {
      platform::runtimeLog("Order transmission: status answer not booked: " + e->cError);
      aCheckText.push_back(text(98803) + " " + e->cError);
    }
  const auto ini = interfaceIni();
  if (!ini || cExport.empty()) return true;
  const std::string file = platform::allTrim(ini->GetString(cExport, "STATUSFILE", "STATUS.XML"));
  if (!platform::isPlainFileName(file)) {
    fail(config::text(98870, {file, cExport}));
    return false;
  }
  const std::string name = ini->GetString(cExport, "STATUSPATH") + file;
  platform::removeName(platform::hostPath(name));
  oStatusList->write_Status_XMLB2B(platform::hostPath(name).string());
  return true;
}

bool SendOrder::write_Stamp() {
  // Only what was sent, or answered, is marked.
  const bool any =
      std::find(aDelivered.begin(), aDelivered.end(), true) != aDelivered.end() ||
      std::any_of(aCheckAnswer.begin(), aCheckAnswer.end(), [](const std::string& a) { return !a.empty(); });
  lStamp = true;
  if (!any) return true;
  show(text(10077));
  const platform::Date date = platform::today();
  const std::string time = platform::currentTimeText();
  std::string unstamped;
  for (std::size_t i = 0; i < aOrdNumb.size(); ++i) {
    if (!aDelivered[i]) continue;
    std::string why;
    std::shared_ptr<Order_Header> o = aStampWith[i] ? aStampWith[i] : loadOrder(i, false, &why);
    if (!o) {
      unstamped += "\r\n" + config::text(98821, {platform::allTrim(aOrdNumb[i]), reasonOrLog(why)});
      continue;
    }
    std::optional<std::string> consRes;
    if (!aOrdNumbX[i].empty()) consRes = aOrdNumbX[i];
    order::StatusChange sent;
    sent.recStat = "ORDR";
    sent.sendDate = date;
    sent.sendTime = time;
    sent.consRes = consRes;
    if (storage().setStatus(*o, sent, keyOf(aOrdNumb[i], aRecNo[i])) == 0) {
      ++nSend;
      aDelivered[i] = false;  // stamped once
      if (blocks_) blocks_->stamped(platform::allTrim(aOrdNumb[i]));
      releaseLock(aOrdNumb[i], aRecNo[i]);
      sendStep("order stamped");
    } else {
      platform::runtimeLog("Order transmission: order " + platform::allTrim(aOrdNumb[i]) +
                           " sent but not stamped");
      const std::string cause = order::flow::refusalText(storage().refusalCause(*o));
      unstamped += "\r\n" + config::text(98821, {platform::allTrim(aOrdNumb[i]), reasonOrLog(cause)});
    }
  }
  // Sent but not marked: the user is told, as the next run would send it again.
  if (!unstamped.empty()) fail(unstamped.substr(2));
  // Every order of the archived copies is marked: the next run's copy is a
  // send of its own.
  if (unstamped.empty() && !archived_.empty()) {
    platform::removeName(archiveNote());
    archived_.clear();
  }
  for (std::size_t i = 0; i < aOrdNumbC.size(); ++i) {
    if (aCheckAnswer[i].empty()) continue;
    order::StatusChange answered;
    answered.recStat = aCheckAnswer[i];
    if (auto o = loadOrder(i, true);
        o && storage().setStatus(*o, answered, keyOf(aOrdNumbC[i], aRecNoC[i])) == 0)
      releaseLock(aOrdNumbC[i], aRecNoC[i]);
  }
  return true;
}

void SendOrder::Stop_send() {
  if (lRasDial) {
    ArgList args;
    args.add(aRasConn.isArray() && aRasConn.array()->size() > 1 ? (*aRasConn.array())[1] : Value());
    callByName("RASHANGUP", args);
    lRasDial = false;
  }
  // A route's error stays in the window until the user has read it.
  if (lStatus && oStatusDlg) oStatusDlg->close();
  releaseLocks();
  fileHold_.reset();
  if (!lError && lSend && !aOrdNumb.empty()) {
    std::string message;
    bool whole = false;
    if (nSend == 0) {
      message = text(10003);
      if (!knownTransfer()) message += "\r\n" + config::text(12401, {cOrder});
    } else {
      message = nSend == 1 ? text(10082) : platform::strTran(text(10083), "#1", std::to_string(nSend));
      if (lLockErr) message += "\r\n\r\n" + text(10125) + ".\r\n" + text(10097) + ".";
      whole = !lLockErr;
      // What the files could not carry is told with the count.
      for (const std::string& warning : aWarnings) message += "\r\n\r\n" + warning;
      whole = whole && aWarnings.empty();
    }
    platform::showMessage(message, {},
                          whole ? platform::MessageIcon::Asterisk : platform::MessageIcon::Exclamation);
  }
  if (!aCheckText.empty()) {
    std::string summary;
    for (const std::string& line : aCheckText) summary += (summary.empty() ? "" : "\r\n") + line;
    platform::showMessage(summary);
  }
}

// ---- by name ----------------------------------------------------------------

namespace {

using S = SendOrder;
using W = SendStatusWindow;
using Fn = std::function<Value(S&, CallArgs&)>;
using WFn = std::function<Value(W&, CallArgs&)>;

Value textsOf(const std::vector<std::string>& v) {
  platform::Array a;
  for (const std::string& s : v) a.emplace_back(s);
  return Value::newArray(std::move(a));
}

Value self(S& s) { return Value(std::static_pointer_cast<platform::Object>(s.shared_from_this())); }

std::string textArg(const Value& v) { return v.isText() ? v.text() : std::string(); }

}  // namespace

const platform::ClassInfo& SendStatusWindow::staticClassInfo() {
  auto with = [](auto f) {
    return WFn([f](W& w, CallArgs& a) {
      if (w.window && !w.closed) f(*w.window, textArg(a[0]));
      return Value();
    });
  };
  static const platform::ClassInfo info =
      platform::ClassBuilder<W>("SendStatusWindow")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<W>()); })
          .method("setTitle", with([](platform::StatusWindow& w, const std::string& t) { w.setTitle(t); }),
                  {{"cTitle", ""}})
          .method("setStatus", with([](platform::StatusWindow& w, const std::string& t) { w.setStatus(t); }),
                  {{"cText", ""}})
          .method("SetError", WFn([](W& w, CallArgs& a) {
                    if (w.window && !w.closed) {
                      w.window->setError(textArg(a[0]));
                      w.errorShown = true;
                    }
                    return Value();
                  }),
                  {{"cText", ""}})
          .method("SetMessage",
                  with([](platform::StatusWindow& w, const std::string& t) { w.setMessage(t); }),
                  {{"cText", ""}})
          .method("ProgressLED", WFn([](W& w, CallArgs& a) {
                    if (w.window && !w.closed)
                      w.window->startLight(a[0].isNumber() ? static_cast<int>(a[0].number())
                                                           : platform::kStatusLampYellow);
                    return Value();
                  }),
                  {{"nLamp", Value()}})
          .property("lTerminated", [](const W& w) { return Value(w.window && w.window->cancelled()); })
          .method("CloseForm", WFn([](W& w, CallArgs&) {
                    w.close();
                    return Value();
                  }))
          .method("destroy", WFn([](W& w, CallArgs&) {
                    w.close();
                    return Value();
                  }))
          .build();
  return info;
}

const platform::ClassInfo& SendOrder::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("SendOrder")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<S>()); })
          .member("cOrder", &S::cOrder)
          .member("cFileFormat", &S::cFileFormat)
          .member("cFileName", &S::cFileName)
          .member("cTransfer", &S::cTransfer)
          .member("cInterface", &S::cInterface)
          .member("cStatus", &S::cStatus)
          .member("cSend", &S::cSend)
          .member("cExport", &S::cExport)
          .member("cDataAccess", &S::cDataAccess)
          .member("lStatus", &S::lStatus)
          .member("lSend", &S::lSend)
          .member("lStamp", &S::lStamp)
          .member("lLockErr", &S::lLockErr)
          .member("lError", &S::lError)
          .member("lRasDial", &S::lRasDial)
          .member("aRasConn", &S::aRasConn)
          .member("cError", &S::cError)
          .member("cWhyNone", &S::cWhyNone)
          .property("nSend", [](const S& s) { return Value(static_cast<double>(s.nSend)); })
          .property("nOrder", [](const S& s) { return Value(static_cast<double>(s.nOrder)); })
          .property("aOrdNumb", [](const S& s) { return textsOf(s.aOrdNumb); })
          .property("aOrdNumbC", [](const S& s) { return textsOf(s.aOrdNumbC); })
          .property("aOrdNumbX", [](const S& s) { return textsOf(s.aOrdNumbX); })
          .property("oStatusDlg",
                    [](const S& s) {
                      return s.oStatusDlg ? Value(std::static_pointer_cast<platform::Object>(s.oStatusDlg))
                                          : Value();
                    })
          .property("oComm",
                    [](const S& s) {
                      return s.oComm ? Value(std::static_pointer_cast<platform::Object>(s.oComm)) : Value();
                    })
          .property("oStatusList",
                    [](const S& s) {
                      return s.oStatusList ? Value(std::static_pointer_cast<platform::Object>(s.oStatusList))
                                           : Value();
                    })
          .method("init", Fn([](S& s, CallArgs& a) {
                    s.init(a[0].isLogical() && a[0].logical(),
                           a[1].isNumber() ? static_cast<int>(a[1].number()) : 1, a[2]);
                    return self(s);
                  }),
                  {{"lStatus", false},
                   {"nOrder", 1.0},
                   {"oStatusDlg", Value()},
                   {"lLog", Value()},
                   {"oDlg", Value()}})
          .method("clear", Fn([](S& s, CallArgs&) { return self(s.clear()); }))
          .method("get_Order", Fn([](S& s, CallArgs& a) {
                    if (!a[0].isArray()) return Value(static_cast<double>(s.get_Order()));
                    std::vector<std::string> numbers;
                    for (const Value& v : *a[0].array())
                      if (v.isText()) numbers.push_back(v.text());
                    return Value(static_cast<double>(s.get_Order(&numbers)));
                  }),
                  {{"aOrdNumb", Value()}})
          .method("write_SendFile", Fn([](S& s, CallArgs&) { return Value(s.write_SendFile()); }))
          .method("write_Table", Fn([](S& s, CallArgs&) { return Value(s.write_Table()); }))
          .method("connect_RAS", Fn([](S& s, CallArgs&) { return Value(s.connect_RAS()); }))
          .method("checkConnection", Fn([](S& s, CallArgs&) { return Value(s.checkConnection()); }))
          .method("send2Server", Fn([](S& s, CallArgs&) { return Value(s.send2Server()); }))
          .method("call_Interface", Fn([](S& s, CallArgs&) { return Value(s.call_Interface()); }))
          .method("call_WebService_Send", Fn([](S& s, CallArgs&) { return Value(s.call_WebService_Send()); }))
          .method("call_WebService_Status",
                  Fn([](S& s, CallArgs&) { return Value(s.call_WebService_Status()); }))
          .method("getStatus", Fn([](S& s, CallArgs&) { return Value(s.getStatus()); }))
          .method("write_Status", Fn([](S& s, CallArgs&) { return Value(s.write_Status()); }))
          .method("write_Stamp", Fn([](S& s, CallArgs&) { return Value(s.write_Stamp()); }))
          .method("Stop_send", Fn([](S& s, CallArgs&) {
                    s.Stop_send();
                    return Value();
                  }))
          .build();
  return info;
}

void installSendStepProbe(std::function<void(std::string_view)> probe) { stepProbe() = std::move(probe); }

void registerSendOrderClass() {
  platform::registerClass<SendOrder>();
  platform::registerClass<SendStatusWindow>();
}

}  // namespace orv::transfer
