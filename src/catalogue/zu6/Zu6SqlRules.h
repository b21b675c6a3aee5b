#pragma once
// Supplier rules that complete the lens types of a catalogue just written to
// the zu6_ tables: which are individually computed, of which individual
// type and with which kind, design and variant letters, and the value lists
// that go with them. They walk the catalogue in memory, so only the
// supplier's own lens types change.
#include <functional>
#include <memory>
#include <string>

#include "catalogue/Zu6Set.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::zu6 {

struct Zu6SqlRuleInput {
  Zu6Set* set = nullptr;  // groups numbered and "GRP" rows added by the import
  std::string supplier;
  bool extensionDelivered = false;
  std::function<void(const std::string&)> status;  // may be empty
  std::shared_ptr<data::SQL_Connection> connection;
};

// Runs the XUH, KIW and KWI blocks (each for its supplier only) and the
// extension pass. A lens type that is not stored is skipped. False at the
// first statement that fails, for the caller to roll back.
bool applyZu6SqlRules(const Zu6SqlRuleInput& in);

}  // namespace orv::catalogue::zu6
