#pragma once
// The DBF order storage by name: the storage methods of Order_Header and
// Order_Side (settings and windows send them), GETPRISMCYLGROUP, and the
// order mover the archive run of the table registry calls.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::order {

void registerDbfOrderFunctions(platform::FunctionRegistry& registry);
// Gives the archive run of the table registry its order mover.
void installDbfOrderMover();

}  // namespace orv::order
