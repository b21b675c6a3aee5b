#include "windows/support/SupportArchive.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "config/Edition.h"
#include "config/ProgramSettings.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/runtime/Object.h"
#include "transfer/SupportRedaction.h"
#include "ui/SystemInfo.h"
#include "util/FileListing.h"
#include "util/ZipArchive.h"
#include "windows/support/SupportEditions.h"

namespace orv::windows::support {
namespace {

namespace fs = std::filesystem;

// Copies for the archive live here while it is built.
constexpr std::string_view kCopies = "SUPPORTCOPY\\";

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::optional<std::string> readAll(const fs::path& file) { return platform::readPlainFile(file).bytes; }

bool writeAll(const fs::path& file, std::string_view bytes) {
  platform::makeFolders(file.parent_path());
  return platform::writePlainFile(file, bytes, platform::Into::Whole).error == 0;
}

std::string lensKey(std::string_view section, std::string_view key) {
  return config::lensSettings().text(section, key);
}

std::string versionEntry(std::string_view name) {
  if (const auto pairs = platform::versionResource())
    for (const auto& [k, v] : *pairs)
      if (k == name) return v;
  return "???";
}

// The program paths of the files of folder (a program path ending in "\")
// that match mask.
std::vector<std::string> filesIn(const std::string& folder, const std::string& mask) {
  std::vector<std::string> out;
  for (const fs::path& p : util::matchingFiles(folder, mask))
    out.push_back(folder + platform::programText(p.filename()));
  return out;
}

// By a settings file's host path: the keys it plays a connection role with
// as the program reads them, through its overlays or as an overlay of
// another file. Redacted file by file, an Oracle login in USER.INI with its
// driver and port in MEROVANT.INI would go out.
using ChainSecrets = std::map<fs::path, std::set<std::string>>;

fs::path samePath(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(p, ec);
  return ec ? p : out;
}

// What the archive keeps out: the keys of each settings file, and every
// secret value the installation's settings hold, which goes wherever and
// however it stands in a file (a log that wrote it, a copy, an encoding).
struct Secrets {
  ChainSecrets chains;
  std::set<std::string> held;
};

Secrets installationSecrets() {
  Secrets out;
  for (const std::vector<std::string>& chain : config::settingsReadChains()) {
    std::vector<std::string> texts;
    std::vector<fs::path> files;
    for (const std::string& f : chain) {
      files.push_back(samePath(platform::hostPath(f)));
      texts.push_back(readAll(files.back()).value_or(std::string()));
    }
    const std::set<std::string> secrets = transfer::connectionSecretsOfChain(texts);
    for (const fs::path& f : files) out.chains[f].insert(secrets.begin(), secrets.end());
    // A settings file in UTF-16 holds its values as the text it reads as.
    for (const std::string& text : texts)
      transfer::redactInItsEncoding(text, [&](std::string_view plain) {
        for (const std::string& value : transfer::heldSecretValues(plain, secrets)) out.held.insert(value);
        return std::string(plain);
      });
  }
  return out;
}

std::string copyName(const std::string& name) {
  static int serial = 0;
  return std::string(kCopies) + std::to_string(++serial) + "\\" + name;
}

std::string safeCopy(const std::string& file, const Secrets& secrets);

// An archive among the files: its entries go through safeCopy and are
// packed again; nothing when one cannot be made safe. Empty optional for
// bytes that are no archive.
std::optional<std::string> safeArchive(const std::string& file, const Secrets& secrets) {
  const std::string name = platform::programText(platform::hostPath(file).filename());
  const std::string unpacked = copyName(name + ".d") + "\\";
  platform::makeFolders(platform::hostPath(unpacked));
  const std::vector<std::string> entries = util::UNZIPFILE(file, unpacked);
  if (entries.empty()) return std::nullopt;
  std::vector<std::string> safe;
  for (const std::string& entry : entries) {
    std::string c = safeCopy(unpacked + fs::path(entry).filename().string(), secrets);
    if (c.empty()) return std::string();
    safe.push_back(std::move(c));
  }
  const std::string copy = copyName(name);
  platform::makeFolders(platform::hostPath(copy).parent_path());
  return util::ZIPFILE(safe, copy) ? copy : std::string();
}

// The file as it may go into an archive: a redacted copy of a text (settings
// files and their copies under any name, logs, error logs) that holds a
// secret, of a table with a password field and of an archive of such
// files, else the file itself; nothing for a temporary copy a settings
// write left behind, nor for what cannot be read.
std::string safeCopy(const std::string& file, const Secrets& secrets) {
  const fs::path host = platform::hostPath(file);
  const std::string name = platform::programText(host.filename());
  // The leftover holds a settings file's whole content, passwords and all,
  // and tells support nothing the file itself does not.
  if (platform::atomicTemporaryOf(name)) return {};
  const std::string ext = platform::upper(host.extension().string());
  if (ext == ".ZIP")
    if (std::optional<std::string> archive = safeArchive(file, secrets)) return *archive;
  // One unreadable log must not cost the whole archive.
  std::optional<std::string> bytes = readAll(host);
  if (!bytes) return {};
  std::string safe = *bytes;
  if (ext == ".DBF" && transfer::blankSecretDbfFields(safe) >= 0) {
    // A table: its secret fields blank, the rest as support reads it.
  } else {
    // Text, in whatever encoding and with a stray NUL: a settings file by
    // its content, whatever its name ("TABLE.INI~").
    const auto chain = secrets.chains.find(samePath(host));
    safe = transfer::redactInItsEncoding(*bytes, [&](std::string_view original) {
      const std::string text = transfer::maskHeldSecrets(original, secrets.held);
      if (!transfer::isSettingsText(name, text)) return transfer::redactSecretText(text);
      return transfer::redactSecretText(chain == secrets.chains.end()
                                            ? transfer::redactIniText(text)
                                            : transfer::redactIniText(text, chain->second));
    });
  }
  if (safe == *bytes) return file;
  const std::string copy = copyName(name);
  return writeAll(platform::hostPath(copy), safe) ? copy : std::string();
}

std::vector<std::string> safeCopies(const std::vector<std::string>& files, const Secrets& secrets) {
  std::vector<std::string> out;
  for (const std::string& f : files)
    if (std::string c = safeCopy(f, secrets); !c.empty()) out.push_back(std::move(c));
  return out;
}

void writeInformation(const SupportChoices& choices, const Secrets& secrets) {
  const config::Edition edition = config::edition();
  std::string text = versionEntry("ProductName") + " " + versionEntry("ProductVersion") + "\r\n";
  text += "Pricelist     " + lensKey("UPDATE", "PRODUCT") + "\r\n";
  const std::string pad(14, ' ');
  if (pricelistFromFolder(edition)) {
    text += pad + lensKey("UPDATE", "PRODDIR") + "\r\n";
  } else if (pricelistsPerSupplier(edition)) {
    for (const char* key : {"PRODFILE_QOD", "PRODFILE_JUX", "PRODFILE_QZ"})
      text += pad + lensKey("UPDATE", key) + "\r\n";
  } else {
    text += pad + lensKey("UPDATE", "PRODFILE") + "\r\n";
  }
  text += "System    " + ui::operatingSystemName() + "\r\n";
  if (!trim(choices.remark).empty()) text += "Bemerkung " + choices.remark + "\r\n";
  writeAll(platform::hostPath("Information.log"),
           transfer::redactSecretText(transfer::maskHeldSecrets(text, secrets.held)));
}

std::string serverBase() {
  if (!config::localMultiUser()) return {};
  const platform::EvalResult path = platform::getMember(pub().oPubUser, "cPath");
  return path.value.isText() ? path.value.text() : std::string();
}

void removeFile(std::string_view name) { platform::removeName(platform::hostPath(name)); }

}  // namespace

void buildSupportArchive(const SupportChoices& choices, const SupportStatus& status) {
  auto show = [&](std::string_view text) {
    if (status) status(text);
  };
  removeFile("Support.zip");
  platform::removeTree(platform::hostPath(kCopies));

  const Secrets secrets = installationSecrets();
  show("Writing Information.log");
  writeInformation(choices, secrets);
  std::vector<std::string> list{"Information.log"};

  show("Get Error-Logs");
  for (const char* mask : {"ERROR*.ZIP", "ORVERROR*.*", "ORVFATAL*.*"})
    for (std::string& f : safeCopies(filesIn("", mask), secrets)) list.push_back(std::move(f));

  if (choices.ini) {
    std::vector<std::string> inis;
    for (const std::string& f : filesIn("", "*.INI"))
      if (std::string_view("LANG#STAT#CALC").find(platform::upper(f.substr(0, 4))) == std::string_view::npos)
        inis.push_back(f);
    if (!inis.empty()) {
      show("Get Ini-Files");
      for (std::string& f : safeCopies(inis, secrets)) list.push_back(std::move(f));
    }
  }

  const std::string month = platform::todayDtos().substr(0, 6);
  if (choices.archive) {
    show("Zip Archive");
    std::vector<std::string> files = filesIn("ARCHIVE\\", "*" + month + "*");
    for (const char* weblog : {"Weblog.txt", "Weblog.zip"})
      if (platform::fileExists(std::string("ARCHIVE\\") + weblog))
        files.push_back(std::string("ARCHIVE\\") + weblog);
    if (!files.empty()) {
      util::ZIPFILE(safeCopies(files, secrets), "Archive.zip");
      list.push_back("Archive.zip");
    }
  }

  struct Step {
    bool chosen;
    const char* folder;
    const char* archive;
    const char* text;
    bool serverSide;
  };
  const std::string base = serverBase();
  const Step steps[] = {
      {choices.order, "ORDER\\", "Order.zip", "Zip Order", true},
      {choices.sales, "SALES\\", "Sales.zip", "Zip Sales", true},
      {choices.orderArchive, "ORDERARCHIVE\\", "OrderArchive.zip", "Zip Order Archive", true},
      {choices.system, "SYSTEM\\", "System.zip", "Zip System", true},
      {choices.interfaces, "IMPORT\\", "Import.zip", "Zip Import", false},
      {choices.interfaces, "EXCH\\", "Exch.zip", "Zip Exch", false},
      {choices.interfaces, "FRAL\\", "Fral.zip", "Zip Fral", false},
      {choices.interfaces, "DFUE\\", "Dfue.zip", "Zip Dfue", false},
  };
  for (const Step& s : steps) {
    const std::string root = s.serverSide ? base : std::string();
    std::vector<std::string> files = filesIn(root + s.folder, "*.*");
    if (files.empty() || !s.chosen) continue;
    show(s.text);
    if (s.archive == std::string_view("Order.zip") && !base.empty())
      for (const std::string& f : filesIn(base + "ARCHIVE\\", "ORDER*.zip")) files.push_back(f);
    util::ZIPFILE(safeCopies(files, secrets), s.archive);
    list.push_back(s.archive);
  }

  show("Write Support.zip");
  const bool zipped = util::ZIPFILE(list, "Support.zip");
  platform::removeTree(platform::hostPath(kCopies));
  if (!zipped) return;
  show("Delete Files");
  for (const char* f : {"Order.zip", "Sales.zip", "System.zip", "Import.zip", "Exch.zip", "Dfue.zip",
                        "Fral.zip", "Archive.zip", "OrderArchive.zip"})
    removeFile(f);
}

}  // namespace orv::windows::support
