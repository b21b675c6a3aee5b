#include "transfer/SoapAnswer.h"

#include <filesystem>

#include "platform/CodePage.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::transfer {

using platform::CallArgs;
using platform::Value;

namespace {

const platform::Array* childrenOf(const Value& node) {
  if (!node.isArray() || node.array()->size() < 3) return nullptr;
  const Value& content = (*node.array())[2];
  return content.isArray() ? content.array().get() : nullptr;
}

std::string nameOf(const Value& node) {
  return node.isArray() && !node.array()->empty() ? (*node.array())[0].text() : std::string();
}

}  // namespace

std::string_view localName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const platform::ClassInfo& SoapPayload::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<SoapPayload>("SoapPayload").member("List", &SoapPayload::List).build();
  return info;
}

void SoapPayload::removeFiles() {
  for (const Value& entry : *List) {
    if (!entry.isArray() || entry.array()->size() < 2) continue;
    platform::removeName(platform::hostPath((*entry.array())[1].text()));
  }
}

const platform::ClassInfo& SoapAnswer::staticClassInfo() {
  using C = SoapAnswer;
  using Fn = std::function<Value(C&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("SoapAnswer")
          .member("Action", &C::Action)
          .method("GetVar",
                  Fn([](C& c, CallArgs& a) { return a[0].isNil() ? c.GetVar() : c.GetVar(a[0].text()); }),
                  {{"cName", Value()}})
          .method("getPayload", Fn([](C& c, CallArgs&) {
                    auto p = c.getPayload();
                    return p ? Value(p) : Value();
                  }))
          .build();
  return info;
}

SoapAnswer::SoapAnswer(Value node, std::shared_ptr<SoapPayload> payload)
    : Action(localName(nameOf(node))), node_(std::move(node)), payload_(std::move(payload)) {
  if (!payload_) payload_ = std::make_shared<SoapPayload>();
}

bool SoapAnswer::isFault() const { return platform::equalsNoCase(Action, "Fault"); }

Value SoapAnswer::valueOf(const Value& child) const {
  if (childrenOf(child)) return Value(std::make_shared<SoapAnswer>(child, payload_));
  const Value& content = (*child.array())[2];
  return Value(platform::utf8ToOem(content.text()));
}

Value SoapAnswer::GetVar() const {
  platform::Array pairs;
  if (const platform::Array* children = childrenOf(node_))
    for (const Value& child : *children)
      pairs.push_back(Value::newArray({Value(platform::utf8ToOem(nameOf(child))), valueOf(child)}));
  return Value::newArray(std::move(pairs));
}

Value SoapAnswer::GetVar(std::string_view name) const {
  const platform::Array* children = childrenOf(node_);
  if (!children) return Value();
  for (const Value& child : *children)
    if (platform::equalsNoCase(nameOf(child), name)) return valueOf(child);
  if (name.find(':') == std::string_view::npos)
    for (const Value& child : *children)
      if (platform::equalsNoCase(localName(nameOf(child)), name)) return valueOf(child);
  return Value();
}

}  // namespace orv::transfer
