#include "transfer/update/UpdateText.h"

#include "config/SplitText.h"
#include "platform/Base64.h"
#include "platform/Text.h"
#include "transfer/Communication.h"
#include "transfer/SoapAnswer.h"

namespace orv::transfer::update {

using platform::Value;

namespace {

constexpr std::string_view kFtpHeader = "#FTP#";
constexpr std::string_view kEnd = "#END#";
constexpr std::size_t kHeaderLength = 100;
constexpr std::size_t kRecordHead = 50;

std::string textOf(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return std::to_string(static_cast<long long>(v.number()));
  return {};
}

// The value of the answer's variable at index, or NIL.
Value variableAt(const SoapAnswer& answer, std::size_t index) {
  const Value all = answer.GetVar();
  if (!all.isArray() || all.array()->size() <= index) return {};
  const Value& pair = (*all.array())[index];
  if (!pair.isArray() || pair.array()->size() < 2) return {};
  return (*pair.array())[1];
}

std::shared_ptr<SoapAnswer> answerOf(const Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<SoapAnswer>(v.object()) : nullptr;
}

}  // namespace

static bool hasDetail(const SoapAnswer& answer) {
  const Value detail = answer.GetVar("detail");
  return !detail.isNil() && !(detail.isText() && detail.text().empty());
}

std::string faultCode(const SoapAnswer& answer) {
  if (auto d = answerOf(answer.GetVar("detail")))
    if (auto details = answerOf(d->GetVar("e:faultdetails"))) return textOf(details->GetVar("errorcode"));
  return {};
}

std::string faultString(const SoapAnswer& answer) { return textOf(answer.GetVar("faultstring")); }

std::string faultText(const SoapAnswer& answer) {
  return "Error" + (hasDetail(answer) ? " " + faultCode(answer) : std::string()) + ": " + faultString(answer);
}

ServiceAnswer judgeAnswer(const std::shared_ptr<SoapAnswer>& answer, bool fileList) {
  ServiceAnswer out;
  if (!answer) return out;
  const std::string action = platform::upper(answer->Action);
  if (action.find("RESPONSE") != std::string::npos) {
    const Value first = variableAt(*answer, 0);
    if (first.isNil()) return out;
    const std::optional<std::string> text = platform::base64Decode(platform::allTrim(textOf(first)));
    if (!text) return out;
    out.kind = ServiceAnswer::Kind::Response;
    out.text = *text;
    const Value second = variableAt(*answer, 1);
    if (fileList && !second.isNil()) {
      const std::optional<std::string> list = platform::base64Decode(platform::allTrim(textOf(second)));
      if (!list) return ServiceAnswer{};
      out.hasFileList = true;
      out.files = config::SPLITTEXT(*list, ";");
    }
    return out;
  }
  if (action.find("FAULT") != std::string::npos) {
    out.kind = ServiceAnswer::Kind::Fault;
    out.fault = faultText(*answer);
  }
  return out;
}

ServiceAnswer askService(Communication& comm, std::string_view service, bool fileList) {
  const std::shared_ptr<SoapAnswer> answer = comm.ExecuteService(service);
  ServiceAnswer out = judgeAnswer(answer, fileList);
  if (!answer && !comm.cError.empty()) {
    out.kind = ServiceAnswer::Kind::Fault;
    out.fault = comm.cError;
  }
  return out;
}

bool usableUpdateText(std::string_view text) { return platform::allTrimView(text).size() > kRecordHead; }

UpdateText parseUpdateText(std::string_view text, bool header, bool single) {
  UpdateText out;
  if (header && text.substr(0, kFtpHeader.size()) == kFtpHeader) {
    out.ftp = true;
    out.ftpAccess = platform::allTrim(text.substr(kFtpHeader.size(), kHeaderLength - kFtpHeader.size()));
    text = text.size() > kHeaderLength ? text.substr(kHeaderLength) : std::string_view();
  }
  while (text.size() >= kRecordHead) {
    UpdateRecord r;
    r.version = platform::allTrim(text.substr(0, 47));
    r.supplier = platform::allTrim(text.substr(47, 3));
    const std::size_t end = single ? std::string_view::npos : text.find(kEnd, kRecordHead);
    if (end == std::string_view::npos) {
      r.data = platform::allTrim(text.substr(kRecordHead));
      text = {};
    } else {
      r.data = platform::allTrim(text.substr(kRecordHead, end - kRecordHead));
      text = text.substr(end + kEnd.size());
    }
    out.records.push_back(std::move(r));
  }
  return out;
}

bool plainSupplierCode(std::string_view code) {
  if (code.empty() || code.size() > 3) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace orv::transfer::update
