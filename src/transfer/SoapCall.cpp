#include "transfer/SoapCall.h"

#include <filesystem>

#include "platform/Paths.h"
#include "platform/runtime/FunctionRegistry.h"
#include "transfer/HttpPost.h"
#include "transfer/SoapEnvelope.h"

namespace orv::transfer {

using platform::Value;

namespace {

constexpr std::size_t kMaxAnswerBytes = std::size_t{64} * 1024 * 1024;

Value SOAPPOST(std::string_view url, std::string_view action, std::string_view envelope,
               std::string_view user, std::string_view password, double connectTimeout, double timeout) {
  SoapCallRequest request;
  request.url = url;
  request.soapAction = action;
  request.envelope = envelope;
  request.user = user;
  request.password = password;
  if (connectTimeout >= 1) request.connectTimeout = static_cast<long>(connectTimeout);
  if (timeout >= 1) request.totalTimeout = static_cast<long>(timeout);
  SoapCallResult r = soapCall(request);
  return Value::newArray({r.answer ? Value(r.answer) : Value(), Value(r.answerXml), Value(r.error)});
}

}  // namespace

SoapCallResult soapCall(const SoapCallRequest& request) {
  HttpRequest http;
  http.url = request.url;
  http.body = request.envelope;
  http.headers = {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"" + request.soapAction + "\"",
                  "Expect:"};
  http.user = request.user;
  http.password = request.password;
  http.caFile = request.caFile;
  http.connectTimeout = request.connectTimeout;
  http.idleTimeout = request.totalTimeout;
  http.totalTimeout = request.totalTimeout;
  http.maxAnswerBytes = kMaxAnswerBytes;
  SoapCallResult result;
  const HttpAnswer reply = httpPost(http);
  if (!reply.ok()) {
    result.error = reply.error;
    return result;
  }
  std::error_code ec;
  SoapReading reading = readSoapAnswer(reply.contentType, reply.body, kMaxAnswerBytes,
                                       platform::programPath(std::filesystem::temp_directory_path(ec)));
  if (!reading.answer) {
    result.error = reading.error + " (HTTP status " + std::to_string(reply.status) + ")";
    return result;
  }
  result.answer = std::move(reading.answer);
  result.answerXml = std::move(reading.xml);
  return result;
}

void registerSoapCallFunctions(platform::FunctionRegistry& registry) {
  registry.bind(
      "SOAPPOST", &SOAPPOST,
      {"cUrl", "cSoapAction", "cEnvelope", "cUser", "cPassword", {"nConnectTimeout", 10}, {"nTimeout", 60}});
}

}  // namespace orv::transfer
