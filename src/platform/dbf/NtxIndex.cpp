#include "platform/dbf/NtxIndex.h"

namespace orv::platform::dbf {

struct NtxIndex::Impl {
  NtxHeader header;
  std::string error = "not built yet";
};

NtxIndex::NtxIndex(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
NtxIndex::~NtxIndex() = default;

std::unique_ptr<NtxIndex> NtxIndex::create(const std::filesystem::path&, const NtxHeader&,
                                           std::vector<std::pair<std::string, uint32_t>>,
                                           std::string* error) {
  if (error) *error = "not built yet";
  return nullptr;
}
std::unique_ptr<NtxIndex> NtxIndex::open(const std::filesystem::path&, bool, std::string* error) {
  if (error) *error = "not built yet";
  return nullptr;
}
const NtxHeader& NtxIndex::header() const { return d_->header; }
const std::string& NtxIndex::error() const { return d_->error; }
bool NtxIndex::insert(std::string_view, uint32_t) { return false; }
bool NtxIndex::remove(std::string_view, uint32_t) { return false; }
platform::LockStatus NtxIndex::lockForUpdate() { return platform::LockStatus::Failed; }
void NtxIndex::unlock() {}
bool NtxIndex::refresh() { return false; }
bool NtxIndex::seek(std::string_view, bool) { return false; }
bool NtxIndex::first() { return false; }
bool NtxIndex::last() { return false; }
bool NtxIndex::next() { return false; }
bool NtxIndex::prev() { return false; }
bool NtxIndex::gotoEntry(std::string_view, uint32_t) { return false; }
bool NtxIndex::eof() const { return true; }
bool NtxIndex::bof() const { return true; }
uint32_t NtxIndex::recno() const { return 0; }
std::string_view NtxIndex::key() const { return {}; }

std::string ntxNumericKey(double, int length, int) { return std::string(static_cast<size_t>(length), ' '); }

}  // namespace orv::platform::dbf
