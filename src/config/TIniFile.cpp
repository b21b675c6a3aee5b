#include "config/TIniFile.h"

#include "config/CipherKey.h"
#include "config/ProfileString.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "util/VQ_Crypt.h"

#include <array>
#include <cctype>

namespace orv {
namespace {

constexpr std::array<std::string_view, 7> kSystemFiles = {"FRAME.INI",  "INDIVIDUAL.INI", "INVENTORY.INI",
                                                          "PRODUCTION.INI", "REPORT.INI", "SALES.INI",
                                                          "TABLE.INI"};
constexpr std::string_view kSystemFolder = "..\\SYSTEM\\";

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

TIniFile::TIniFile(std::string_view fileName, std::shared_ptr<TIniFile> overlay) {
  Init(fileName, std::move(overlay));
}

TIniFile& TIniFile::Init(std::string_view fileName, std::shared_ptr<TIniFile> overlay) {
  Filename = fileName.find('\\') != std::string_view::npos ? std::string(fileName) : ".\\" + std::string(fileName);
  for (std::string_view name : kSystemFiles) {
    std::string candidate = std::string(kSystemFolder) + std::string(name);
    if (fileName == name && platform::fileExists(candidate)) Filename = candidate;
  }
  if (fileName.find("REPORT.INI") != std::string_view::npos) overlay = prepareReportInis(std::move(overlay));

  oUser = std::move(overlay);
  if (Filename.size() >= 4 && upper(Filename.substr(Filename.size() - 4)) == ".INI") {
    std::string envName = replaceAll(upper(Filename), ".INI", "_ENV.INI");
    if (platform::fileExists(envName)) oUser = std::make_shared<TIniFile>(envName, oUser);
  }
  return *this;
}

std::shared_ptr<TIniFile> TIniFile::prepareReportInis(std::shared_ptr<TIniFile> overlay) {
  PubValues& p = pub();
  struct Row {
    std::string_view name;
    std::shared_ptr<TIniFile> PubValues::*slot;
  };
  static constexpr std::array<Row, 6> rows = {{
      {"REPORT_CUSTOM.INI", &PubValues::oReportCust},
      {"REPORT_PROD.INI", &PubValues::oReportProd},
      {"REPORT_SALES.INI", &PubValues::oReportSales},
      {"REPORT_INVENTORY.INI", &PubValues::oReportInv},
      {"REPORT_INSP.INI", &PubValues::oReportInsp},
      {"REPORT_DISPATCH.INI", &PubValues::oReportDispatch},
  }};
  std::shared_ptr<TIniFile> previous = std::move(overlay);
  for (const Row& row : rows) {
    std::string inSystem = std::string(kSystemFolder) + std::string(row.name);
    auto ini = std::make_shared<TIniFile>(platform::fileExists(inSystem) ? inSystem : std::string(row.name),
                                          previous);
    p.*row.slot = ini;
    previous = std::move(ini);
  }
  return p.oReportDispatch;
}

std::string TIniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                bool enciphered, size_t length) const {
  if (oUser) {
    std::string fromOverlay = oUser->GetString(section, key, "", enciphered, length);
    if (!fromOverlay.empty()) return fromOverlay;
  }
  std::string buffer(length, ' ');
  GETPRIVATEPROFILESTRINGA(section, key, defaultValue, buffer, static_cast<unsigned long>(length), Filename);
  std::string result(trimBlanks(buffer));
  if (!result.empty()) result.pop_back();  // the terminating NUL
  if (enciphered) result = VQ_CRYPT(result, cipherKeyText(), "D");
  return result;
}

bool TIniFile::writeString(std::string_view section, std::string_view key, std::string_view value,
                           bool enciphered) {
  if (enciphered) {
    std::string stored = VQ_CRYPT(value, cipherKeyText(), "E");
    return WRITEPRIVATEPROFILESTRINGA(section, key, stored, Filename);
  }
  return WRITEPRIVATEPROFILESTRINGA(section, key, value, Filename);
}

TIniFile& TIniFile::SetString(std::string_view section, std::string_view key, std::string_view value,
                              bool enciphered) {
  writeString(section, key, value, enciphered);
  return *this;
}

std::vector<TIniFile::Pair> TIniFile::ReadSection(std::string_view section, size_t length) const {
  std::vector<Pair> result;
  std::string buffer(length, '\0');
  size_t n = GETPRIVATEPROFILESECTIONA(section, buffer, static_cast<unsigned long>(length), Filename);
  size_t p = 0;
  while (p < n && buffer[p] != '\0') {
    size_t nul = buffer.find('\0', p);
    size_t e = (nul == std::string::npos ? buffer.size() : nul) - p;
    std::string_view line(buffer.data() + p, e);
    size_t q = line.find('=');
    if (q == std::string_view::npos)
      result.emplace_back(std::string(), std::string(line));
    else
      result.emplace_back(std::string(line.substr(0, q)), std::string(line.substr(q + 1)));
    p += e + 1;
  }
  return result;
}

TIniFile& TIniFile::EraseSection(std::string_view section) {
  WRITEPRIVATEPROFILESECTIONA(section, std::nullopt, Filename);
  return *this;
}

TIniFile& TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  WRITEPRIVATEPROFILESTRINGA(section, key, std::nullopt, Filename);
  return *this;
}

bool TIniFile::getLogical(std::string_view section, std::string_view key, bool defaultValue) const {
  std::string text = GetString(section, key);
  if (text == "YES") return true;
  if (text == "NO") return false;
  return defaultValue;
}

TIniFile& TIniFile::setLogical(std::string_view section, std::string_view key, bool value) {
  return SetString(section, key, value ? "YES" : "NO");
}

}  // namespace orv
