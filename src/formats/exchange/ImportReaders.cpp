#include "formats/exchange/ImportReaders.h"

#include <map>
#include <mutex>

namespace orv::formats::exchange {

namespace {

struct Table {
  std::mutex mutex;
  std::map<std::string, ImportReader, std::less<>> readers;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

ImportReader importReader(std::string_view layout) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const auto it = t.readers.find(layout);
  return it == t.readers.end() ? ImportReader() : it->second;
}

ImportReader replaceImportReader(std::string_view layout, ImportReader reader) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  ImportReader& slot = t.readers[std::string(layout)];
  std::swap(slot, reader);
  return reader;
}

}  // namespace orv::formats::exchange
