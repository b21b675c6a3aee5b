#pragma once
// The FRAL file of one order as the header and side methods share it
// (oFralIni). It is a plain INI file in the layout of the profile
// functions (config/IniDocument.h), never a program settings object: its
// name is the caller's, so no "..\SYSTEM\" mapping and no "_ENV.INI"
// overlay can redirect or shadow it.
//
// Reads come from the bytes read when the object was made. Writes collect
// in order and reach the file in one pass by commit(): under the file's
// lock, on its bytes as they are then, and replaced atomically.
#include <string>
#include <string_view>
#include <vector>

#include "config/IniDocument.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::formats::fral {

class FralFile : public platform::Object {
  ORV_OBJECT(FralFile)
 public:
  FralFile() = default;
  // A missing or unreadable file reads as an empty one.
  explicit FralFile(std::string fileName);

  // The value trimmed, at most 499 characters as a profile read gives it;
  // empty for a missing key.
  std::string GetString(std::string_view section, std::string_view key) const;
  // The file's last line has no line end: the file was cut short or is
  // still being written.
  bool endsInsideLine() const { return endsInsideLine_; }
  // The file holds the key, also with an empty value.
  bool hasKey(std::string_view section, std::string_view key) const;
  // The file opens the section and gives it no line.
  bool emptySection(std::string_view section) const;
  // Kept for commit(); reads of this object see it at once.
  void SetString(std::string_view section, std::string_view key, std::string_view value);
  // Every key of the FRAL key table, both sides, all five sections (a
  // peer's own keys stay).
  void removeKnownKeys();
  // True when the file took every change (or there was none).
  bool commit();

  std::string cFileName;

 private:
  struct Change {
    bool removeKnown = false;
    std::string section, key, value;
  };
  static void apply(config::IniDocument& doc, const Change& c);

  config::IniDocument doc_;
  bool endsInsideLine_ = false;
  std::vector<Change> pending_;
};

}  // namespace orv::formats::fral
