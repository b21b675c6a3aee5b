#include "config/ProgramSettings.h"

#include <filesystem>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/VQ_Log.h"
#include "platform/AtomicWrite.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

bool anyLanguageFile() {
  std::error_code ec;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = platform::upperAscii(it->path().filename().string());
    if (name.rfind("LANG", 0) == 0 && name.size() >= 8 && name.substr(name.size() - 4) == ".INI") return true;
  }
  return false;
}

// The force marks ("*f*" in any case at the start of a key line) mean nothing
// in a file of its own; the same letters inside a value stay.
std::string withoutForceMarks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const bool lineStart = i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r';
    if (lineStart && i + 3 <= text.size() && text[i] == '*' && (text[i + 1] == 'f' || text[i + 1] == 'F') &&
        text[i + 2] == '*') {
      i += 3;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Brings "USER.INI" up to date and makes its object: an update file is merged
// into an existing one, or becomes it; a new one starts in German.
std::shared_ptr<TIniFile> openUserIni(ProgramSettingsResult& result) {
  const bool hasUser = platform::fileExists("USER.INI");
  const bool hasUpdate = platform::fileExists("USER.UPD");
  if (hasUser) {
    auto user = std::make_shared<TIniFile>("USER.INI");
    if (hasUpdate) result.userUpdateMerged = user->update("USER.UPD");
    return user;
  }
  if (hasUpdate) {
    const platform::PlainRead all = platform::readPlainFile(platform::hostPath("USER.UPD"));
    const std::string text = withoutForceMarks(all.bytes.value_or(std::string()));
    if (all.bytes && !platform::writeFileAtomically(platform::hostPath("USER.INI"), text)) {
      platform::removeName(platform::hostPath("USER.UPD"));
    } else {
      result.userUpdateMerged = false;
    }
    return std::make_shared<TIniFile>("USER.INI");
  }
  auto user = std::make_shared<TIniFile>("USER.INI");
  user->SetString("LANGUAGE", "LANG_GUI", "de");
  return user;
}

}  // namespace

ProgramSettingsResult createProgramSettings(const ProgramSettingsHooks& hooks) {
  ProgramSettingsResult result;
  PubValues& p = pub();
  if (hooks.log) {
    std::weak_ptr<VQ_Log> weak = hooks.log;
    TIniFile::setLogSink([weak](std::string_view line) {
      if (auto log = weak.lock()) log->write(line);
    });
  }

  auto step = [&hooks](const char* text) {
    if (hooks.step) hooks.step(text);
  };
  step(" Check USER.INI ");
  p.oUserIni = openUserIni(result);

  step(" Check other INI-Files ");

  for (const char* name : {"SHELL.INI", "MEROVANT.INI", "FRAME.INI", "INDIVIDUAL.INI", "PRICE.INI"})
    if (!platform::fileExists(name)) {
      result.ok = false;
      result.missing = name;
      return result;
    }
  if (!anyLanguageFile()) {
    result.ok = false;
    result.missing = "LANG*.INI";
    return result;
  }

  step(" Open INI-Files ");
  // Reads ask USER.INI first, then SPECIAL.INI, then the shared file.
  p.oSpecialIni.reset();
  if (platform::fileExists("SPECIAL.INI"))
    p.oSpecialIni = std::make_shared<TIniFile>("SPECIAL.INI", p.oUserIni);
  p.oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", p.oSpecialIni ? p.oSpecialIni : p.oUserIni);
  if (hooks.afterLensIni) {
    hooks.afterLensIni();
    step(" Open INI-Files ");
  }
  const std::shared_ptr<TIniFile> overlay = p.oSpecialIni ? p.oSpecialIni : p.oUserIni;

  if (!(hooks.setSpecialIni && hooks.setSpecialIni())) {
    p.oShellIni = std::make_shared<TIniFile>("SHELL.INI", overlay);
    p.oIndIni = std::make_shared<TIniFile>("INDIVIDUAL.INI", overlay);
    p.oFrameIni = std::make_shared<TIniFile>("FRAME.INI", overlay);
    p.oPriceIni = std::make_shared<TIniFile>("PRICE.INI", overlay);
    p.oInterfaceIni = std::make_shared<TIniFile>("INTERFACE.INI", overlay);
    p.oTableIni = std::make_shared<TIniFile>("TABLE.INI", overlay);
    p.oSalesIni = std::make_shared<TIniFile>("SALES.INI", overlay);
  }

  // The language table reads its settings through the objects above and
  // writes the character set that the fonts read back. It reads its file
  // only when a text is asked for, after the fill below.
  p.oLang = std::make_shared<VQ_Language>();
  // Language files an earlier version wrote get the texts this one added,
  // in the code page the table reads them in.
  for (const char* folder : {".", "..\\SYSTEM"})
    if (platform::directoryExists(folder))
      for (UnfilledLanguageFile& file : fillLanguageFiles(platform::hostPath(folder), p.oLang->lHandleUTF8))
        result.unfilledLanguageFiles.push_back(std::move(file));
  if (hooks.createFonts) hooks.createFonts();
  return result;
}

std::vector<std::vector<std::string>> settingsReadChains() {
  const PubValues& p = pub();
  std::vector<std::vector<std::string>> chains;
  for (const std::shared_ptr<TIniFile>& ini : {p.oLensIni, p.oShellIni, p.oIndIni, p.oFrameIni, p.oPriceIni,
                                               p.oInterfaceIni, p.oTableIni, p.oSalesIni}) {
    std::vector<std::string> chain;
    for (const TIniFile* f = ini.get(); f && chain.size() < 32; f = f->oUser.get())
      chain.insert(chain.begin(), f->Filename);
    if (!chain.empty()) chains.push_back(std::move(chain));
  }
  return chains;
}

}  // namespace orv::config
