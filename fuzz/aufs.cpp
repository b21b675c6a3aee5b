// The older order program's order table read into orders: a u16 length and
// that many bytes of the table (DATEN\14.ODA), the rest its shape file
// (DATEN\Packform.opt). The first 20 records are read.
#include <algorithm>

#include "FuzzSettings.h"
#include "formats/aufs/AufsOrder.h"
#include "order/Order_Header.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  std::filesystem::create_directories("DATEN");
  fuzz::Input in(data, size);
  const uint16_t tableBytes = in.u16();
  fuzz::writeFile("DATEN/14.ODA", in.take(tableBytes));
  fuzz::writeFile("DATEN/Packform.opt", in.rest());
  auto& areas = platform::dbf::workAreas();
  if (areas.open("DATEN/14.ODA", "aufs") != platform::dbf::DbfStatus::Ok) return 0;
  fuzz::passed();
  const uint32_t last = std::min<uint32_t>(areas.find("aufs")->recordCount(), 20);
  auto order = order::Order_Header::create();
  for (uint32_t r = 1; r <= last + 1; ++r) {
    order->clear();
    order->cAufs = "aufs";
    order->cFormfile = "DATEN\\Packform.opt";
    (void)formats::aufs::readAufsOrder(*order, "aufs", r);
  }
  areas.close("aufs");
  return 0;
}
