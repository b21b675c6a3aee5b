// ZU6 catalogue files read through the dictionary and written back. Input:
// layout (1 byte: odd is 6.10), frame layout (1 byte), record kind (1 byte,
// an entry of the layout's data-file table), the rest the file. A record
// without memos must write back at exactly its record width.
#include <cstdlib>

#include "FuzzSupport.h"
#include "catalogue/Zu6Line.h"

using namespace orv::catalogue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const Zu6Layout layout = in.byte() % 2 ? Zu6Layout::V610 : Zu6Layout::Base;
  const char* frameTables[] = {"NEW", "", ""};
  const uint8_t frame = in.byte() % 3;
  const auto files =
      zu6DataFiles(layout, zu6FrameSettings(frameTables[frame], "12", frame == 1 ? "WUB" : ""));
  const Zu6FileEntry& entry = files[in.byte() % files.size()];
  const auto file = orv::fuzz::scratch() / "ZU6.DAT";
  orv::fuzz::writeFile(file, in.rest());
  const orv::platform::Array rows = readZu6File(file, entry.fields);
  if (!rows.empty()) orv::fuzz::passed();
  const bool memo = !entry.fields.empty() && entry.fields.back().type == 'M';
  for (const orv::platform::Value& row : rows) {
    const std::string line = writeZu6Line(*row.array(), entry.fields);
    if (!memo && line.size() != zu6FixedWidth(entry.fields)) std::abort();
  }
  return 0;
}
