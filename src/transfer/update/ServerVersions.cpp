/*
 * Finds out which versions the server offers and fills a ServerVersions with checked stamps.
 * queryServerVersions picks the road by mode: ftpQuery reads downloaded version files, while
 * soapQuery collects the services' answers into one text that readInfoText takes apart. Both roads
 * end in serverStamp, which turns malformed text into an empty stamp instead of an error. A true
 * result therefore means only that the query did not fail, not that a version was found. News
 * texts are written to local files on the way.
 */
#include "transfer/update/ServerVersions.h"

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/Base64.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "transfer/Communication.h"
#include "transfer/SoapAnswer.h"
#include "transfer/update/OnlineRun.h"
#include "util/InstalledVersion.h"
#include "util/TextUtil.h"

namespace orv::transfer::update {

using platform::Value;

namespace {

// Empty when no language object is set; the FTP news name then becomes "software_info_.txt".
std::string language() { return pub().oLang ? pub().oLang->cLang : std::string(); }

// The lines of a version file: at CR LF when it has one, else at CR, else
// at LF; empty lines left out.
std::vector<std::string> versionLines(const std::string& text) {
  // CR LF must be tested first: a text holding it also holds a lone CR, and splitting there would
  // leave an LF at the start of each following line.
  const char* sep = text.find("\r\n") != std::string::npos ? "\r\n"
                    : text.find('\r') != std::string::npos ? "\r"
                                                           : "\n";
  std::vector<std::string> out;
  for (std::string& l : config::SPLITTEXT(text, sep))
    if (!l.empty()) out.push_back(std::move(l));
  return out;
}

bool ftpQuery(const VersionQuery& q, ServerVersions& out) {
  Communication& c = *q.comm;
  // Only a failed connection or login fails the query; a version file that does not arrive leaves
  // its text empty and so its stamp empty.
  if (!c.Connect(q.server) || !c.Login()) return false;
  c.SetWorkingDirectory("data");
  std::string product, program;
  if (c.Receive("database_version.txt")) product = readLocalFile("database_version.txt").substr(0, 6);
  if (c.Receive("software_version.txt")) {
    const std::vector<std::string> lines = versionLines(readLocalFile("software_version.txt"));
    // The last non-empty line counts: "010124", "150224" gives 150224.
    if (!lines.empty()) program = lines.back();
  }
  const std::string softwareInfo = "software_info_" + language() + ".txt";
  const std::string databaseInfo = "database_info_" + language() + ".txt";
  // Removed before fetching, so a news text from an earlier run is not taken for the current one
  // when the server sends none.
  removeLocalFiles({softwareInfo, databaseInfo});
  c.Receive(softwareInfo);
  c.Receive(databaseInfo);
  out.product = serverStamp(product, "DDMMYY");
  out.program = serverStamp(program, "DDMMYY");
  return true;
}

std::string textOf(const Value& v) { return v.isText() ? v.text() : std::string(); }

// A value that is no text or no valid Base64 gives an empty string, the same as a missing one.
std::string decoded(const Value& v) {
  return platform::base64Decode(platform::allTrim(textOf(v))).value_or("");
}

// A news text of the answer into its file; an empty one leaves the file.
void newsFile(const SoapAnswer& answer, std::string_view variable, std::string_view file) {
  const std::string text = decoded(answer.GetVar(variable));
  if (!text.empty()) platform::writeFileAtomically(platform::hostPath(file), text);
}

// One service: the answer when it is a response, nothing when it is none,
// false for a fault.
bool ask(Communication& c, std::string_view service, std::shared_ptr<SoapAnswer>& answer) {
  answer = c.ExecuteService(service);
  if (!answer) return true;
  const std::string action = platform::upper(answer->Action);
  // An action naming neither a response nor a fault drops the answer but still returns true, so
  // callers must test the pointer as well as the result.
  if (action.find("RESPONSE") != std::string::npos) return true;
  const bool fault = action.find("FAULT") != std::string::npos;
  answer.reset();
  return !fault;
}

// Overwrites the value of the sixth request entry in place, so one request list serves several
// services in turn; a shorter list is left alone.
void setFormat(Communication& c, std::string_view format) {
  if (c.aSOAPVar && c.aSOAPVar->size() > 5 && (*c.aSOAPVar)[5].isArray() &&
      (*c.aSOAPVar)[5].array()->size() > 1)
    (*(*c.aSOAPVar)[5].array())[1] = Value(std::string(format));
}

bool soapQuery(const VersionQuery& q, ServerVersions& out) {
  Communication& c = *q.comm;
  std::string list = "ZU6;PROGRAM";
  if (q.price) list += ";PRICE";
  if (q.frame) list += ";FRAME";
  c.SetSOAPVar(Value(list));
  // The list must exist before LANGUAGE is appended. If it was created here, LANGUAGE is its only
  // entry and the customer's data below are not filled in.
  if (!c.aSOAPVar) c.aSOAPVar = std::make_shared<platform::Array>();
  c.aSOAPVar->push_back(Value::newArray({Value("LANGUAGE"), Value(language())}));
  if (q.customerMode && c.aSOAPVar->size() > 1) {
    (*(*c.aSOAPVar)[0].array())[1] = Value(q.customer);
    (*(*c.aSOAPVar)[1].array())[1] = Value(q.password);
  }
  std::string info;
  std::shared_ptr<SoapAnswer> a;
  // A MODE under COMM INFO_PROD selects one service per kind; otherwise a single INFO call brings
  // everything. A fault in any call returns before readInfoText, leaving out untouched, though
  // news files from earlier calls may already be written.
  const bool perKind = q.commIni && !q.commIni->GetString("COMM INFO_PROD", "MODE").empty();
  if (perKind) {
    setFormat(c, "ZU6");
    if (!ask(c, "INFO_PROD", a)) return false;
    if (a) {
      info = decoded(a->GetVar("Info"));
      newsFile(*a, "Info_ZU6", "info_zu6.txt");
    }
    setFormat(c, "PROGRAM");
    if (!ask(c, "INFO_PROG", a)) return false;
    if (a) {
      // With no product answer the text starts with ";"; readInfoText skips such an empty item.
      info += ";" + decoded(a->GetVar("Info"));
      newsFile(*a, "Info_PROGRAM", "info_program.txt");
    }
    // Takes the value of the answer's first variable whatever its name; any other shape gives an
    // empty string.
    auto firstVariable = [](const SoapAnswer& answer) {
      const Value all = answer.GetVar();
      if (!all.isArray() || all.array()->empty() || !(*all.array())[0].isArray()) return std::string();
      const Value& pair = (*all.array())[0];
      return pair.array()->size() > 1 ? decoded((*pair.array())[1]) : std::string();
    };
    const std::pair<bool, const char*> kinds[] = {{q.price, "PRICE"}, {q.frame, "FRAME"}};
    for (const auto& [wanted, kind] : kinds) {
      if (!wanted) continue;
      setFormat(c, kind);
      if (!ask(c, std::string(kind) == "PRICE" ? "INFO_PRIC" : "INFO_FRAME", a)) return false;
      if (a) info += ";" + firstVariable(*a);
    }
  } else {
    if (!ask(c, "INFO", a)) return false;
    if (a) {
      info = decoded(a->GetVar("Info"));
      newsFile(*a, "Info_PROGRAM", "info_program.txt");
      newsFile(*a, "Info_ZU6", "info_zu6.txt");
    }
  }
  readInfoText(info, q.suppliers, out);
  return true;
}

}  // namespace

// Accepts a date with or without hour and minute: 6 or 10 digits for DDMMYY, 8 or 12 otherwise.
// "0503241430" as DDMMYY gives day 20240305 and time 1430. The stamp keeps the text as received,
// while its number comes from the trimmed one.
std::optional<ServerStamp> serverStamp(std::string_view text, std::string_view layout) {
  const std::string t = platform::allTrim(text);
  const bool ddmmyy = layout == "DDMMYY";
  if (t.size() != (ddmmyy ? 6u : 8u) && t.size() != (ddmmyy ? 10u : 12u)) return std::nullopt;
  for (char ch : t)
    if (ch < '0' || ch > '9') return std::nullopt;
  const std::string day = ddmmyy ? "20" + t.substr(4, 2) + t.substr(2, 2) + t.substr(0, 2) : t.substr(0, 8);
  const std::string time = t.substr(ddmmyy ? 6 : 8);
  // Comparing as text is sound here because both sides are two digits long.
  if (!util::isStampDate(day) || (!time.empty() && (time.substr(0, 2) > "23" || time.substr(2) > "59")))
    return std::nullopt;
  ServerStamp s{std::string(text), util::CONVERTCHECKDATE(t, layout)};
  if (s.number <= 0) return std::nullopt;
  return s;
}

void readInfoText(std::string_view info, std::size_t suppliers, ServerVersions& out) {
  auto entries = [&](const std::string& value, std::vector<std::optional<ServerStamp>>& list) {
    const std::vector<std::string> pieces = config::SPLITTEXT(value, "#", true);
    // The list gets exactly one place per supplier: with three suppliers "20240305#x" gives one
    // stamp and two empty places, and surplus pieces are dropped.
    list.assign(suppliers, std::nullopt);
    for (std::size_t i = 0; i < suppliers && i < pieces.size(); ++i) list[i] = serverStamp(pieces[i]);
  };
  for (const std::string& item : config::SPLITTEXT(info, ";", true)) {
    const std::vector<std::string> parts = config::SPLITTEXT(item, ",", true);
    // "PROGRAM,202403051430" splits into name and value; an item without a comma is skipped. A
    // repeated name overwrites the earlier one, even with an empty stamp.
    if (parts.size() < 2) continue;
    const std::string& name = parts[0];
    const std::string& value = parts[1];
    if (name == "ZU6") {
      if (suppliers == 1)
        out.product = serverStamp(value);
      else {
        out.productList = true;
        entries(value, out.productEntries);
      }
    } else if (name == "PROGRAM") {
      out.program = serverStamp(value);
    } else if (name == "PRICE") {
      if (suppliers == 1)
        out.price = serverStamp(value);
      else {
        out.priceList = true;
        entries(value, out.priceEntries);
      }
    } else if (name == "FRAME") {
      out.frame = serverStamp(value);
    }
  }
}

// Without a Communication object, with an unknown mode, or on FTP when own is off, nothing is
// asked: the result is true and out stays as it was.
bool queryServerVersions(const VersionQuery& q, ServerVersions& out) {
  if (!q.comm) return true;
  if (q.mode == "FTP") return !q.own || ftpQuery(q, out);
  if (q.mode == "SOAP") return soapQuery(q, out);
  return true;
}

}  // namespace orv::transfer::update
