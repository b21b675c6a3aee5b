#include "platform/ReadRefusal.h"

namespace orv::platform {

namespace {
thread_local std::string* gRefusal = nullptr;
}

ReadRefusal::ReadRefusal(std::string& target) : previous_(gRefusal) { gRefusal = &target; }
ReadRefusal::~ReadRefusal() { gRefusal = previous_; }

void noteRefusal(std::string_view reason) {
  if (gRefusal && gRefusal->empty()) *gRefusal = std::string(reason);
}

}  // namespace orv::platform
