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

// The INI text with the value of every secret key replaced by "***" (line
// ends and everything else kept): passwords, accounts, the servers and the
// proxy the program connects to, and in a connection string (CONNECT) the
// account and password inside it.
std::string redactIniText(std::string_view text);
bool isSecretIniKey(std::string_view section, std::string_view key);

// Blanks the field (name letter case aside) in every record of a dBASE
// table held in bytes; false when the bytes are no table with that field.
bool blankDbfField(std::string& bytes, std::string_view field);

}  // namespace orv::windows::support
