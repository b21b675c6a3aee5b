// The installer's reading of what it is given: the first byte picks the INI
// file (section, key and value up to NUL bytes, then the file: looked up,
// changed, saved and read back) or a zip archive (tested, listed and
// unpacked into a folder that is emptied again, from the file and from the
// bytes in memory).
#include <QtGlobal>
#include <string>

#include "FuzzSupport.h"
#include "updater/IniText.h"
#include "updater/ZipFile.h"

using namespace orv;

namespace {

void iniFile(fuzz::Input& in) {
  const std::string section(in.piece());
  const std::string key(in.piece());
  const std::string value(in.piece());
  fuzz::writeFile("UPDATE.INI", in.rest());
  updater::IniText ini("UPDATE.INI");
  if (!ini.value(section, key, "").empty()) fuzz::passed();
  (void)ini.flag(section, key, false);
  (void)ini.values(section, key);
  (void)updater::ZipLimits::fromIni(ini);
  ini.setValue(section, key, value);
  if (ini.save()) {
    updater::IniText back("UPDATE.INI");
    (void)back.value(section, key, "");
  }
}

void zipArchive(fuzz::Input& in, bool keepPaths) {
  namespace fs = std::filesystem;
  const std::string_view bytes = in.rest();
  fuzz::writeFile("IN.ZIP", bytes);
  std::error_code ec;
  fs::remove_all("OUT", ec);
  fs::create_directory("OUT", ec);
  {
    updater::ZipFile zip;
    zip.setLimits({200, 1 << 24});
    if (zip.testArchive("IN.ZIP")) fuzz::passed();
  }
  {
    updater::ZipFile zip;
    zip.setLimits({200, 1 << 24});
    (void)zip.fileList("IN.ZIP", true);
    zip.closeIfOpen();
  }
  {
    updater::ZipFile zip;
    zip.setLimits({200, 1 << 24});
    (void)zip.extract("IN.ZIP", "OUT", keepPaths, keepPaths);
  }
  fs::remove_all("OUT", ec);
  fs::create_directory("OUT", ec);
  {
    // As the installer unpacks: from the bytes it read once, not the file.
    const QByteArray data(bytes.data(), static_cast<int>(bytes.size()));
    updater::ZipFile zip;
    zip.setLimits({200, 1 << 24});
    if (zip.testData(data)) (void)zip.extractData(data, "OUT", keepPaths, keepPaths);
  }
  fs::remove_all("OUT", ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool inScratch = [] {
    // QBuffer warns on every seek past a broken archive's end.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::filesystem::current_path(fuzz::scratch());
    return true;
  }();
  (void)inScratch;
  fuzz::Input in(data, size);
  const uint8_t pick = in.byte();
  if (pick % 2 == 0)
    iniFile(in);
  else
    zipArchive(in, pick & 2);
  return 0;
}
