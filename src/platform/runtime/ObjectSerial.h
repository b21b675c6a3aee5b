#pragma once
// Objects as bytes and back, through their class tables, so every Object
// serialises alike (an order kept in a file by the transmission, say).
//
// The bytes start with a signature and a format version. Members are written
// by name with their values; read-only members (computed properties, back
// references) are skipped. An object reached twice is written once and then
// referred to, so shared parts and cycles survive. A restore creates each
// object through the class registry, assigns the members through the class
// table (type-checked), checks every length and count against the bytes that
// remain, and then runs notifyLoaded on every restored object that has it,
// inner objects first.
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

inline constexpr unsigned char kSerialVersion = 1;

struct SerialResult {
  std::string bytes;  // empty on failure
  std::string error;
};

struct RestoreResult {
  ObjectPtr object;  // null on failure
  std::string error;
};

// Fails for a code block (it has no stored form).
SerialResult serializeObject(const Object& object);
// Every class met must be registered (registerClass<T>()).
RestoreResult restoreObject(std::string_view bytes);

}  // namespace orv::platform
