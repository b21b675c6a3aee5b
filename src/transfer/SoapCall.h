#pragma once
// One SOAP call of a ready envelope to a device or service of its own,
// outside the maker's server routing: basic authentication, connect and
// total time-outs, https verified. By name as SOAPPOST for the import and
// export interfaces, which do not link this library.
#include <memory>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::transfer {

class SoapAnswer;

struct SoapCallRequest {
  std::string url, soapAction, envelope;
  std::string user, password;  // basic authentication when user is not empty
  long connectTimeout = 10;
  long totalTimeout = 60;
  std::string caFile;
};

struct SoapCallResult {
  std::shared_ptr<SoapAnswer> answer;  // none when no envelope came back
  std::string answerXml;               // the answer envelope's text
  std::string error;                   // why there is no answer
};

SoapCallResult soapCall(const SoapCallRequest& request);

// SOAPPOST(cUrl, cSoapAction, cEnvelope, cUser, cPassword, nConnectTimeout,
// nTimeout) -> {oAnswer or NIL, cAnswerXml, cError}
void registerSoapCallFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::transfer
