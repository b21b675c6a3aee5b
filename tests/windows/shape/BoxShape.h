#pragma once
// Tracer data of a generated box, for tests that need a shape the
// converter reads.
#include <string>

#include "config/CipherKey.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/GeometryFunctions.h"

namespace orv::windows::shape {

// A box of the given width and height in millimetres on both sides with
// the given bridge, hex as the shape record stores it.
inline std::string boxShapeHex(const char* width = "50", const char* height = "30",
                               const char* bridge = "18") {
  orv::shape::geometry::registerShapeGeometryFunctions(platform::functions());
  platform::registerClass<formats::vca::VCA_Header>();
  platform::registerClass<formats::vca::VCA_Side>();
  auto vca = formats::vca::VCA_Header::create();
  for (const char* side : {"oSideR", "oSideL"}) {
    const platform::Value s = platform::getMember(platform::Value(vca), side).value;
    platform::setMember(s, "HBOX", platform::Value(width));
    platform::setMember(s, "VBOX", platform::Value(height));
  }
  platform::setMember(platform::Value(vca), "DBL", platform::Value(bridge));
  platform::functions().call("GENERATESHAPEDATA", {platform::Value(vca), platform::Value("BOX")});
  return config::bytesToHex(vca->GenerateVCA(nullptr, "SHAPE"));
}

}  // namespace orv::windows::shape
