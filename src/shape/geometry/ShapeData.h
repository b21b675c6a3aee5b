#pragma once
// Frame shapes made where none was traced: a box from a VCA record's box
// sizes, or a box around a generated drill-hole pattern and the crib.

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// GENERATESHAPEDATA(oVCA, cMode, cKind, oConnection) by name, working on the
// VCA record and (mode "DRH") a shape record through their members and
// methods; the drill holes come from ZEQ_GENERATEDRILLHOLE by name.
void registerShapeDataFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
