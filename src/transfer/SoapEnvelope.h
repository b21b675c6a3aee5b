#pragma once
// The SOAP 1.1 wire form of the server calls (docs/soap.md): the request
// envelope with one element per variable, and the answer, plain XML or
// multipart/related with attachments.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"
#include "transfer/SoapAnswer.h"

namespace orv::transfer {

using SoapVariables = std::vector<std::pair<std::string, platform::Value>>;

// Texts go as xsd:string in UTF-8; a text with bytes XML cannot carry
// (control characters, carriage returns) goes as xsd:base64Binary so that
// every byte arrives. Numbers, logicals and NIL have their XML Schema form.
// Empty when a variable name is not an XML name (error then says which).
std::string soapRequest(std::string_view method, std::string_view nameSpace, const SoapVariables& variables,
                        std::string& error);

// True for variables whose values are passwords ("PWD", "SALES_AGENCY_PWD",
// "PASSWORD" ...): masked wherever a request is shown.
bool isPasswordVariable(std::string_view name);

// The XML text with the values of password elements masked; the text as
// it is when it is not well-formed.
std::string maskPasswords(std::string_view xml);

struct SoapReading {
  std::shared_ptr<SoapAnswer> answer;  // none when the answer was refused
  std::string error;
  std::string xml;  // the envelope's text, as far as it was found
};

// Reads an answer body. Attachments of a multipart answer are saved as new
// files in attachmentFolder (program form); nothing stays on the disk when
// the answer is refused.
SoapReading readSoapAnswer(std::string_view contentType, std::string_view body, std::size_t maxBytes,
                           std::string_view attachmentFolder);

}  // namespace orv::transfer
