#pragma once
// Automatic work on an order under control: the option components that
// follow from the order's own data (with the laboratory's built-in codes of
// edition "KVB"), and the control that decides whether an order may be
// processed without a user.
//
// Reached by name as methods of Order_Control_Header and Order_Control_Side
// (registerOrderControlFunctions), with the stand-by PRODUCTIONINIT.
#include <memory>
#include <optional>

namespace orv::order {
class Customer;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::production {

class Order_Control_Header;
class Order_Control_Side;

// The right side's and then the left side's automatic components; 0.
int addComponents(Order_Control_Header& order, std::optional<bool> insert = std::nullopt,
                  const std::shared_ptr<order::Customer>& customer = nullptr);
// Appends the side's automatic option components to its aCode (a code that
// is there already is not added again); with insert (none given: true) each
// new entry is also written as an order_component row and each rewritten
// one updated there.
void addComponents_new(Order_Control_Side& side, std::optional<bool> insert = std::nullopt,
                       const std::shared_ptr<order::Customer>& customer = nullptr);

// True when the order is held (cRecStat "ERR" or "CONT"), false when it
// passes every check; a passing order keeps its record status.
bool control(Order_Control_Header& order);

// The class name of the production initialiser, when one is registered
// (class "ProductionInit"); NIL otherwise.
void registerOrderControlFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::production
