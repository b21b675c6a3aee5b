#pragma once
// The answer of a SOAP call: the element in the answer's body (its name
// without prefix is the Action, "Fault" for a fault) and its child elements
// as the answer's variables. A variable with child elements of its own is
// given as an answer object again. Texts are in the program's code page.
//
// Attachments of a multipart answer are in the payload: one entry
// {server's file name, local path, 2} per attachment, the local file a
// temporary file with a name of our own.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace orv::transfer {

class SoapPayload : public platform::Object {
  ORV_OBJECT(SoapPayload)

 public:
  static constexpr int kFile = 2;
  platform::ArrayPtr List = std::make_shared<platform::Array>();
  // Deletes the local files of the entries (an answer that is not kept).
  void removeFiles();
};

class SoapAnswer : public platform::Object {
  ORV_OBJECT(SoapAnswer)

 public:
  // node: an element of util/XmlTree ({name, attributes, content}), texts in UTF-8.
  SoapAnswer(platform::Value node = {}, std::shared_ptr<SoapPayload> payload = nullptr);

  std::string Action;
  bool isFault() const;
  // All variables as {name, value} pairs in their order.
  platform::Value GetVar() const;
  // The first variable of that name, matched as written without regard to
  // case (a prefixed name such as "e:faultdetails" included); a name without
  // prefix also finds a prefixed element of that local name. NIL when none.
  platform::Value GetVar(std::string_view name) const;
  std::shared_ptr<SoapPayload> getPayload() const { return payload_; }

 private:
  platform::Value valueOf(const platform::Value& child) const;

  platform::Value node_;
  std::shared_ptr<SoapPayload> payload_;
};

// The local part of a prefixed XML name ("e:faultdetails" -> "faultdetails").
std::string_view localName(std::string_view name);

}  // namespace orv::transfer
