// The update packages and what the maker's server sends.
#include <fstream>
#include <memory>

#include "LinkRaceRoads.h"
#include "app/startup/UpdateHandOver.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/ZipFile.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/ProgramUpdate.h"
#include "updater/IniText.h"
#include "updater/Update.h"
#include "updater/ZipFile.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
  return platform::readPlainFile(file).bytes.value_or(std::string());
}

// What an archive's first entry holds, read as root or the program user.
std::string firstEntry(const fs::path& archive) {
  config::ZipFile zip;
  std::string held;
  if (zip.open(archive, config::ZipFile::Mode::Read))
    zip.read(0, [&](const char* bytes, std::size_t n) {
      held.append(bytes, n);
      return true;
    });
  return held;
}

// An archive of one entry made as root in the data folder: the entry's
// text put in a folder of its own first, so the name raced stays free.
bool packOne(const fs::path& data, const std::string& archive, const std::string& entry,
             const std::string& text) {
  std::error_code ec;
  fs::create_directories(data / "entry", ec);
  std::ofstream(data / "entry" / entry, std::ios::binary) << text;
  config::ZipFile zip;
  return zip.open(data / archive, config::ZipFile::Mode::Create) &&
         zip.addFile(entry, data / "entry" / entry) == config::ZipFile::Added::Ok && zip.close();
}

// A round that shows nothing: a road that only writes.
std::function<std::string()> quiet(std::function<void()> road) {
  return [road = std::move(road)] {
    road();
    return std::string();
  };
}

// The installer's run over one unsigned archive whose CONTROL.TXT copies
// new.dll over old.dll; it restarts no program, there is none of its name.
void installOnce() {
  static const bool made = [] {
    platform::writePlainFile("Merovant.ini",
                             "[UPDATE]\r\nPROGRAMFILE=Upd\r\nUPDATEPATH=IMPORT\\\r\nALLOWUNSIGNED=YES\r\n",
                             platform::Into::Whole);
    return true;
  }();
  (void)made;
  // Installed once, an archive of this version is refused as old.
  platform::removeName("INSTALLED.VER");
  platform::removeName("Upd_202501030.zip.failed");
  platform::copyToPlainFile("UPDATE.TPL", "Upd_202501030.zip");
  updater::IniText user("user.ini");
  const updater::IniText main("Merovant.ini");
  updater::UpdateHooks hooks;
  hooks.delay = [](int) {};
  updater::runUpdate(user, main, hooks);
}

// The installer's archive of one program file taken over at the start.
bool takeOverOnce() {
  static const bool made = [] {
    platform::writePlainFile("MEROVANT.INI", "[UPDATE]\r\nALLOWUNSIGNED=YES\r\n", platform::Into::Whole);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    return true;
  }();
  (void)made;
  static MessageRecorder* messages = new MessageRecorder;
  (*messages)->queueAnswer(platform::MessageAnswer::Yes);
  platform::copyToPlainFile("HANDOVER.TPL", "MerovantUpdate.zip");
  return app::takeOverUpdateArchive();
}

}  // namespace

std::vector<RaceRoad> updateRaceRoads() {
  std::vector<RaceRoad> roads;
  // An online run's answer read from the working folder, then removed.
  roads.push_back(
      {"read", "transfer/update/OnlineRun.cpp", "database.txt", "shop list\r\n", true, "", {}, [] {
         const std::string list = transfer::update::readLocalFile("database.txt");
         transfer::update::removeLocalFiles({"database.txt"});
         return list;
       }});
  // A fetched archive copied whole into the shared folder, read and written.
  roads.push_back(
      {"copied", "transfer/update/ProgramUpdate.cpp", "UPD.zip", "shop archive\r\n", true, "", {}, [] {
         return transfer::update::copyWhole("UPD.zip", "SHARED.zip") ? textOf("SHARED.zip") : std::string();
       }});
  roads.push_back({"written", "transfer/update/ProgramUpdate.cpp", "SHARED.zip", "", false, "new archive",
                   [](const fs::path& data) {
                     std::ofstream(data / "UPD.zip", std::ios::binary) << "new archive\r\n";
                     return true;
                   },
                   quiet([] { transfer::update::copyWhole("UPD.zip", "SHARED.zip"); })});

  // The program's archive wrapper: an archive made and a file added to it.
  roads.push_back({"written", "config/ZipFile.cpp", "PACK.ZIP", "", false, "race.txt",
                   [](const fs::path& data) {
                     std::ofstream(data / "race.txt", std::ios::binary) << "packed\r\n";
                     return true;
                   },
                   quiet([] {
                     config::ZipFile zip;
                     if (zip.open("PACK.ZIP", config::ZipFile::Mode::Create) &&
                         zip.addFile("race.txt", "race.txt") == config::ZipFile::Added::Ok)
                       zip.close();
                   })});
  roads.push_back({"read", "config/ZipFile.cpp", "race.txt", "shop lines\r\n", true, "", {}, [] {
                     platform::removeName("ADDED.ZIP");
                     config::ZipFile zip;
                     if (!zip.open("ADDED.ZIP", config::ZipFile::Mode::Create) ||
                         zip.addFile("race.txt", "race.txt") != config::ZipFile::Added::Ok || !zip.close())
                       return std::string();
                     return firstEntry("ADDED.ZIP");
                   }});

  // The installer's own archive code: an entry unpacked at the name, an
  // archive added to (its entry replaced through a copy renamed over it),
  // and a file added to one.
  roads.push_back({"written", "updater/ZipFile.cpp", "race.txt", "", false, "unpacked",
                   [](const fs::path& data) { return packOne(data, "IN.ZIP", "race.txt", "unpacked\r\n"); },
                   quiet([] { updater::ZipFile().extract("IN.ZIP", ".", false, false); })});
  roads.push_back({"written", "updater/ZipFile.cpp", "OUT.ZIP", "", false, "add.txt",
                   [](const fs::path& data) {
                     std::ofstream(data / "add.txt", std::ios::binary) << "added\r\n";
                     return true;
                   },
                   quiet([] { updater::ZipFile().addFile("add.txt", "OUT.ZIP", true, false); })});
  roads.push_back({"read", "updater/ZipFile.cpp", "add.txt", "shop added\r\n", true, "", {}, [] {
                     platform::removeName("ADDED.ZIP");
                     return updater::ZipFile().addFile("add.txt", "ADDED.ZIP", false, false)
                                ? firstEntry("ADDED.ZIP")
                                : std::string();
                   }});

  // The installer's commands: a file copied over its namesake, and the
  // unpacked file such a copy reads.
  const auto controlled = [](const fs::path& data, const std::string& fresh) {
    const std::string control = "None\r\nCOPY new.dll old.dll\r\n";
    std::error_code ec;
    fs::create_directories(data / "entry", ec);
    std::ofstream(data / "entry" / "CONTROL.TXT", std::ios::binary) << control;
    std::ofstream(data / "entry" / "new.dll", std::ios::binary) << fresh;
    config::ZipFile zip;
    return zip.open(data / "UPDATE.TPL", config::ZipFile::Mode::Create) &&
           zip.addFile("CONTROL.TXT", data / "entry" / "CONTROL.TXT") == config::ZipFile::Added::Ok &&
           zip.addFile("new.dll", data / "entry" / "new.dll") == config::ZipFile::Added::Ok && zip.close();
  };
  roads.push_back({"written", "updater/Update.cpp", "old.dll", "", false, "second",
                   [controlled](const fs::path& data) { return controlled(data, "second\r\n"); },
                   quiet(installOnce)});
  roads.push_back({"read", "updater/Update.cpp", "IMPORT/.nivora-staging/new.dll", "shop new\r\n", true, "",
                   [controlled](const fs::path& data) { return controlled(data, "shop new\r\n"); },
                   [] {
                     installOnce();
                     return textOf("old.dll");
                   }});

  // The start's hand-over: an installed version recorded and its file
  // removed, the second installer's name copied to the first and removed,
  // and an update archive's file moved over its namesake.
  roads.push_back({"read", "app/startup/UpdateHandOver.cpp", "ProgUpdate.txt", "shop1\r\n", true, "", {}, [] {
                     static const bool made = [] {
                       pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
                       return true;
                     }();
                     (void)made;
                     app::recordProgramUpdate();
                     return pub().oUserIni->GetString("UPDATE", "PROGRAM");
                   }});
  roads.push_back(
      {"copied", "app/startup/UpdateHandOver.cpp", "Nivorane.exe", "shop installer\r\n", true, "", {}, [] {
         platform::removeName("Nivora.exe");
         app::handOverAtEnd();
         return textOf("Nivora.exe");
       }});
  roads.push_back(
      {"moved", "app/startup/UpdateHandOver.cpp", "lib.dll", "", false, "new lib",
       [](const fs::path& data) { return packOne(data, "HANDOVER.TPL", "lib.dll", "new lib\r\n"); },
       quiet([] { takeOverOnce(); })});
  return roads;
}

}  // namespace orv::test
