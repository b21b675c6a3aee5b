#pragma once
// Clipper-compatible NTX index files: one B-tree of fixed-length keys with
// record numbers, in 1024-byte pages, shared with other programs that read
// and write the same files.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileLock.h"

namespace orv::platform::dbf {

struct NtxHeader {
  std::string keyExpression;
  std::string forExpression;
  uint16_t keyLength = 0;
  uint16_t keyDecimals = 0;
  bool unique = false;
  bool descending = false;
};

class NtxIndex {
 public:
  ~NtxIndex();
  NtxIndex(const NtxIndex&) = delete;
  NtxIndex& operator=(const NtxIndex&) = delete;

  // Builds a new index file from (key, recno) pairs in any order (bulk,
  // bottom-up), written through a temporary file and a rename. Keys shorter
  // than the key length are padded with blanks.
  static std::unique_ptr<NtxIndex> create(const std::filesystem::path& file, const NtxHeader& header,
                                          std::vector<std::pair<std::string, uint32_t>> keys,
                                          std::string* error);
  // Opens an existing index; the header and every page reached are checked.
  static std::unique_ptr<NtxIndex> open(const std::filesystem::path& file, bool readOnly, std::string* error);

  const NtxHeader& header() const;
  const std::string& error() const;  // last failure

  // Updates; when the file is shared the caller brackets them with
  // lockForUpdate()/unlock().
  bool insert(std::string_view key, uint32_t recno);
  bool remove(std::string_view key, uint32_t recno);
  platform::LockStatus lockForUpdate();  // re-reads changed pages after locking
  void unlock();
  bool refresh();  // drops cached pages if another process changed the file

  // Cursor. Keys compare bytewise unsigned, equal keys by record number.
  // seek compares only key.size() bytes (prefix); soft lands on the next
  // greater key when none matches.
  bool seek(std::string_view key, bool soft);  // true when found
  bool first();
  bool last();
  bool next();
  bool prev();
  bool gotoEntry(std::string_view key, uint32_t recno);  // repositions on an existing entry
  bool eof() const;
  bool bof() const;
  uint32_t recno() const;
  std::string_view key() const;

 private:
  struct Impl;
  explicit NtxIndex(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d_;
};

// Key text for numeric fields as Clipper NTX stores them (negatives sort
// before positives).
std::string ntxNumericKey(double value, int length, int decimals);

}  // namespace orv::platform::dbf
