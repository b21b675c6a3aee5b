#pragma once
// The user session of the import and the export: records the services
// asked for and refuses one that another user ("berta") holds.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::test {

class FakeSession : public platform::Object {
  ORV_OBJECT(FakeSession)
 public:
  std::string heldElsewhere;
  std::vector<std::string> calls;
};

inline const platform::ClassInfo& FakeSession::staticClassInfo() {
  using platform::Value;
  using M = std::function<Value(FakeSession&, platform::CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<FakeSession>("FakeSession")
          .method("setService", M([](FakeSession& s, platform::CallArgs& a) {
                    const bool on = a[1].logical();
                    s.calls.push_back(a[0].text() + (on ? "+" : "-"));
                    return Value(!on || s.heldElsewhere != a[0].text());
                  }))
          .method("setUpdate", M([](FakeSession& s, platform::CallArgs&) {
                    s.calls.emplace_back("update");
                    return Value(true);
                  }))
          .property("cUserServ",
                    [](const FakeSession& s) { return Value(s.heldElsewhere.empty() ? "" : "berta  "); })
          .build();
  return info;
}

}  // namespace orv::test
