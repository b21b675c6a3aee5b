// The XML node-tree reader: any text is read or refused, never followed
// into a DOCTYPE, and the tree it gives can be walked and looked up.
#include "util/XmlTree.h"

#include <string>

#include "FuzzSupport.h"
#include "util/Arrays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orv::util::XmlTree tree = orv::util::readXmlTree(text, 64 * 1024);
  if (!tree.ok) return 0;
  orv::fuzz::passed();
  (void)orv::util::xmlValueAt(tree.nodes, {"deliveryNote", "orders", "order", "head", "orderId"});
  for (const orv::platform::Value& item : orv::util::ASCANXMLARRAY("item", tree.nodes))
    if (const orv::platform::Value* side = orv::util::xmlChild(item, "side"))
      (void)orv::util::xmlContent(*side);
  return 0;
}
