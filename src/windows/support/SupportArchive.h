#pragma once
// The support archive "Support.zip" in the working folder: the description
// "Information.log", the error logs, and as chosen the INI files and one
// archive per data folder. Secrets stay out: INI values of keys that hold
// passwords, accounts or server addresses are replaced by "***", and the
// password field of customer tables is blanked, in copies made for the
// archive; the originals are not touched.
#include <functional>
#include <string>
#include <string_view>

#include "transfer/SupportRedaction.h"

namespace orv::windows::support {

struct SupportChoices {
  bool ini = false;
  bool archive = false;
  bool order = false;
  bool sales = false;
  bool orderArchive = false;
  bool system = false;
  bool interfaces = false;
  std::string remark;
};

// Each step's status text; empty: none shown.
using SupportStatus = std::function<void(std::string_view)>;

// Builds "Support.zip"; the caller tests afterwards whether it exists.
void buildSupportArchive(const SupportChoices& choices, const SupportStatus& status = {});

// The redaction of the copies (kept here under the names callers know).
using transfer::blankDbfField;
using transfer::isSecretIniKey;
using transfer::redactIniText;

}  // namespace orv::windows::support
