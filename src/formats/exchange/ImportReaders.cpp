#include "formats/exchange/ImportReaders.h"

#include "platform/NamedTable.h"

namespace orv::formats::exchange {

namespace {

platform::NamedTable<ImportReader>& table() {
  static platform::NamedTable<ImportReader> t;
  return t;
}

}  // namespace

ImportReader importReader(std::string_view layout) { return table().find(layout); }

ImportReader replaceImportReader(std::string_view layout, ImportReader reader) {
  return table().replace(layout, std::move(reader));
}

}  // namespace orv::formats::exchange
