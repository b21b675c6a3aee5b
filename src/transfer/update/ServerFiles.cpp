// Three actions of the server's service INFO that exchange a file: the
// server information into "info.zip", the files named in "FILES.TXT" into
// "File.zip", and "CONTROL.TXT" with "UPDATE.ZIP" to the server.
#include "config/TIniFile.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "transfer/Communication.h"
#include "transfer/SoapAnswer.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/UpdateText.h"
#include "util/ValueDump.h"

namespace orv::transfer::update {

using platform::Value;

namespace {

struct Entry {
  std::size_t position;  // in the standard list, from 1
  const char* name;
  std::string value;
};

bool fault(const std::string& message) {
  util::OUTPUT(Value(message));
  return false;
}

// One action; the answer's data go to target unless it is empty. Anything
// but a response ends as a fault and changes nothing.
bool exchange(std::string_view action, const std::vector<Entry>& entries, std::string_view target) {
  const auto commIni = std::make_shared<config::TIniFile>("COMMUNICATION.INI", pub().oSpecialIni);
  const auto comm = Communication::create(commIni->GetString("COMM INFO", "MODE"), commIni);
  comm->SetSOAPVar();
  for (const Entry& e : entries)
    if (comm->aSOAPVar && e.position <= comm->aSOAPVar->size())
      (*comm->aSOAPVar)[e.position - 1] = Value::newArray({Value(e.name), Value(e.value)});
  const std::shared_ptr<SoapAnswer> answer = comm->ExecuteService("INFO", nullptr, action);
  const ServiceAnswer judged = judgeAnswer(answer, false);
  if (judged.kind == ServiceAnswer::Kind::Fault) {
    const std::string code = faultCode(*answer);
    return fault(code.empty() ? "FAULT" : code + ": " + faultString(*answer));
  }
  if (judged.kind != ServiceAnswer::Kind::Response)
    return fault(answer || comm->cError.empty() ? "FAULT" : "FAULT: " + comm->cError);
  // Through a temporary file: a failed write keeps the older file.
  if (!target.empty())
    if (const std::error_code ec = platform::writeFileAtomically(platform::hostPath(target), judged.text))
      return fault(std::string(target) + ": " + ec.message());
  comm->Disconnect();
  return true;
}

}  // namespace

bool GETSERVERINFO() { return exchange("getServerInfo", {}, "info.zip"); }

bool GETFILEFROMSERVER() {
  return exchange("getFilefromServer", {{7, "FILENAME", readLocalFile("FILES.TXT")}}, "File.zip");
}

bool SENDFILETOSERVER() {
  return exchange("sendFileToServer",
                  {{6, "CONTROL", readLocalFile("CONTROL.TXT")}, {7, "FILE", readLocalFile("UPDATE.ZIP")}},
                  "");
}

}  // namespace orv::transfer::update
