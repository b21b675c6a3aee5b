#pragma once
// A supplier's ZU6 catalogue archive into the ZU6 DBF tables: unpacked into
// IMPORT\, read whole into memory, the supplier checked against the
// installation's list, and only then, with every table of the run held
// exclusively, that supplier's rows replaced table by table.
#include <string>

#include "platform/StatusWindow.h"

namespace orv::catalogue::zu6 {

struct Zu6ImportOptions {
  std::string cArchive;
  platform::StatusWindow* oStatus = nullptr;  // null: the import opens its own
  bool lMsg = true;                           // the closing message
  bool lReopen = true;      // close the shared tables first and open them shared again at the end
  bool lFrameOnly = false;  // head, frame and package tables only
  std::string cVersion = "6.3";
};

struct Zu6ImportResult {
  bool lDone = false;
  std::string cSupplier;          // the head's manufacturer code, trimmed
  std::string cCodeSubstitution;  // the text of CodeSubstitution.dat, when delivered
};

// The tables the run replaces rows in, as a ";" list.
std::string importTableList(bool frameOnly, bool frameDelivered);

Zu6ImportResult IMP_DBF_ZU6(const Zu6ImportOptions& options);

}  // namespace orv::catalogue::zu6
