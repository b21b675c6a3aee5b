// The update packages and what the maker's server sends.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "LinkRaceRoads.h"
#include "app/startup/UpdateHandOver.h"
#include "config/DefaultSettings.h"
#include "config/Memofield.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/ZipFile.h"
#include "platform/Base64.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "transfer/FtpTestServer.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/ProgramUpdate.h"
#include "updater/IniText.h"
#include "updater/Update.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
  return platform::readPlainFile(file).bytes.value_or(std::string());
}

// What an archive's entries hold, read as root or the program user.
std::string entriesOf(const fs::path& archive) {
  config::ZipFile zip;
  std::string held;
  if (zip.open(archive, config::ZipFile::Mode::Read))
    for (std::int64_t i = 0; i < zip.count(); ++i)
      zip.read(static_cast<std::uint64_t>(i), [&](const char* bytes, std::size_t n) {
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

// The maker's SOAP service, answering what answer.xml of the data folder
// holds, and the FTP server its answers name for a file fetch. They run in
// a keeper process of the row's own, which stops them once the row's
// process ends: the road's last round after the race still reaches them.
struct Makers {
  std::string soap;    // the service's address
  std::string files;   // the FTP server's address
  fs::path filesRoot;  // and the folder it serves
  fs::path data;
};
Makers& makers() {
  static Makers started;
  return started;
}

bool keepMakers() {
  int told[2], ends[2];
  if (::pipe2(told, O_CLOEXEC) != 0 || ::pipe2(ends, O_CLOEXEC) != 0) return false;
  const pid_t keeper = ::fork();
  if (keeper == 0) {
    ::close(told[0]);
    ::close(ends[1]);
    {
      SoapTestServer soap;
      FtpTestServer files{{.user = "u", .password = "p"}};
      const std::string said =
          soap.port().empty() || files.port().empty()
              ? std::string()
              : soap.url("answer") + "\n" + files.address() + "\n" + files.root().string();
      (void)!::write(told[1], said.data(), said.size());
      ::close(told[1]);
      char byte = 0;
      while (::read(ends[0], &byte, 1) > 0) {
      }
    }
    ::_exit(0);
  }
  ::close(told[1]);
  ::close(ends[0]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  ::close(told[0]);
  const std::vector<std::string> lines = config::SPLITTEXT(said, "\n");
  if (keeper < 0 || lines.size() != 3) return false;
  makers().soap = lines[0];
  makers().files = lines[1];
  makers().filesRoot = lines[2];
  return true;
}

// The servers started and the data folder as the program's first start
// makes it, with the service's answer: the variables of a response.
bool startMakers(const fs::path& data, const std::vector<std::pair<std::string, std::string>>& vars) {
  makers().data = data;
  if (!keepMakers()) return false;
  std::string inner = "<m:XResponse xmlns:m=\"urn:test\">";
  for (const auto& [name, value] : vars)
    inner += "<" + name + ">" + platform::base64Encode(value) + "</" + name + ">";
  std::ofstream(data / "answer.xml", std::ios::binary) << inner + "</m:XResponse>";
  if (!config::writeDefaultSettings(data / "shipped")) return false;
  std::error_code ec;
  fs::copy_file(data / "shipped" / "MEROVANT.INI", data / "MEROVANT.INI", ec);
  fs::remove_all(data / "shipped");
  std::ofstream(data / "PRICE.INI", std::ios::binary) << "[PRICELIST]\r\nTEMPLATE=STANDARD\r\n";
  return !ec;
}

// A record of an update text: version, supplier and data.
std::string updateRecord(const std::string& version, const std::string& supplier, const std::string& data) {
  return platform::padR(version, 47) + platform::padR(supplier, 3) + data;
}

// The head of an answer that names files to fetch from the FTP server.
std::string ftpAccess() {
  config::Memofield memo;
  memo.setString("FTPSERVER", makers().files, true);
  memo.setString("FTPUSER", "u", true);
  memo.setString("FTPPASSWORD", "p", true);
  return platform::padR("#FTP#" + memo.getText(), 100);
}

// The settings an online run reads, set once in the round's process: every
// service asks the SOAP server.
void onlineSettings() {
  static const bool made = [] {
    static MessageRecorder* messages = new MessageRecorder;
    (void)messages;
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->cLang = "DE";
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oUserIni->SetString("CUSTOMER", "NUMBER", "123");
    pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    pub().aPubSupp = {"LUM"};
    config::TIniFile comm("COMMUNICATION.INI");
    const std::string url = makers().soap + "?f=" + (makers().data / "answer.xml").string();
    for (const char* service : {"PRICELISTUPDATE", "FRAMEUPDATE", "PRICEDESIGN", "INFO"}) {
      const std::string section = std::string("COMM ") + service;
      comm.SetString(section, "MODE", "SOAP");
      comm.SetString(section, "SERVICE", service);
      comm.SetString(section, "TIMEOUT", "10");
      comm.SetString(section, "SERVER01", url, true);
    }
    return true;
  }();
  (void)made;
}

// A table of frames made as root: each frame's type and number.
bool frameTable(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& frames) {
  namespace dbf = platform::dbf;
  std::string error;
  if (!dbf::createTable(file, {{"RECTYPE", 'C', 1, 0}, {"FTYPE", 'C', 2, 0}, {"FRAMENO", 'C', 12, 0}},
                        &error) ||
      dbf::workAreas().open(file, "t", {.exclusive = true}) != dbf::DbfStatus::Ok)
    return false;
  dbf::WorkArea* t = dbf::workAreas().find("t");
  for (const auto& [type, number] : frames)
    if (t->appendRecord({{t->fieldIndex("FTYPE"), platform::Value(type)},
                         {t->fieldIndex("FRAMENO"), platform::Value(number)}}) != dbf::DbfStatus::Ok)
      return false;
  t->commit();
  dbf::workAreas().close("t");
  return true;
}

// A LOCAL workstation's session, whose shared folder another station
// filled with a program update.
class SharingSession : public platform::Object {
  ORV_OBJECT(SharingSession)

 public:
  static inline fs::path shared;
};

const platform::ClassInfo& SharingSession::staticClassInfo() {
  using S = SharingSession;
  using Fn = std::function<platform::Value(S&, platform::CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("RaceSharingSession")
          .method("setExclusiv", Fn([](S&, platform::CallArgs&) { return platform::Value(true); }))
          .property("lMulti", [](const S&) { return platform::Value(true); })
          .property("cType", [](const S&) { return platform::Value("LOCAL"); })
          .property("cPath", [](const S&) { return platform::Value(shared.string() + "/"); })
          .build();
  return info;
}

// The shop's table made anew where the other user's swap left none at its
// name (it waits aside), so a road that replaces a table has one to replace.
void tableAtItsName(const char* kept, const char* name) {
  if (platform::lookAtName(name).what == platform::AtName::Nothing) platform::copyToPlainFile(kept, name);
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
                     return entriesOf("ADDED.ZIP");
                   }});

  // The installer's run: a file its commands copy over its namesake, in
  // the program folder and in the server folder of a LOCAL workstation,
  // and the archive's entry unpacked at its name in the staging folder,
  // which that copy reads.
  const auto controlled = [](const fs::path& data, const std::string& fresh) {
    std::error_code ec;
    fs::create_directories(data / "entry", ec);
    fs::create_directories(data / "SERVER", ec);
    std::ofstream(data / "user.ini", std::ios::binary)
        << "[USER]\r\nMULTIUSER=YES\r\nMULTITYPE=LOCAL\r\nSERVERPATH=SERVER\\\r\n";
    std::ofstream(data / "entry" / "CONTROL.TXT", std::ios::binary)
        << "None\r\nCOPY new.dll old.dll\r\nCOPY new.dll shared.dll YES YES\r\n";
    std::ofstream(data / "entry" / "new.dll", std::ios::binary) << fresh;
    config::ZipFile zip;
    return zip.open(data / "UPDATE.TPL", config::ZipFile::Mode::Create) &&
           zip.addFile("CONTROL.TXT", data / "entry" / "CONTROL.TXT") == config::ZipFile::Added::Ok &&
           zip.addFile("new.dll", data / "entry" / "new.dll") == config::ZipFile::Added::Ok && zip.close();
  };
  for (const char* name : {"old.dll", "SERVER/shared.dll"})
    roads.push_back({"written", "updater/Update.cpp", name, "", false, "second",
                     [controlled](const fs::path& data) { return controlled(data, "second\r\n"); },
                     quiet(installOnce)});
  roads.push_back({"written", "updater/ZipFile.cpp", "IMPORT/.nivora-staging/new.dll", "shop new\r\n", true,
                   "", [controlled](const fs::path& data) { return controlled(data, "shop new\r\n"); },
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

  // A LOCAL workstation's program update taken over from the shared folder:
  // the archive's installer copied beside its namesake and moved over it.
  roads.push_back({"moved", "transfer/update/ProgramUpdate.cpp", "Nivora.exe", "", false, "new installer",
                   [](const fs::path& data) {
                     SharingSession::shared = data / "SHARED";
                     std::error_code ec;
                     fs::create_directories(data / "SHARED" / "IMPORT", ec);
                     std::ofstream(data / "SHARED" / "IMPORT" / "Nivora2.exe", std::ios::binary) << "shared";
                     std::ofstream(data / "MEROVANT.INI", std::ios::binary)
                         << "[UPDATE]\r\nPROGRAMFILE=Upd\r\nPROGRAM=20210101\r\nCHECKPROGRAM=20210501\r\n"
                            "ALLOWUNSIGNED=YES\r\n";
                     return packOne(data, "SHARED/Upd_202105010000.zip", "Nivora.exe", "new installer\r\n");
                   },
                   quiet([] {
                     static const bool made = [] {
                       static MessageRecorder* messages = new MessageRecorder;
                       (void)messages;
                       pub().oLang = std::make_shared<config::VQ_Language>();
                       pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
                       pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
                       pub().oPubUser = platform::Value(std::make_shared<SharingSession>());
                       return true;
                     }();
                     (void)made;
                     transfer::update::PROGUPDATEONLINE(platform::Value(true), {});
                   })});

  // The maker's server: price designs written beside their place and moved
  // in, a fetched frame or catalogue archive copied to the import's file
  // (a damaged one, so no import follows), the customer table reloaded.
  const auto connected = platform::Value(true);
  roads.push_back({"moved", "transfer/update/LoadPriceDesignOnline.cpp", "PRICELIST/LUM_STANDARD.pdf", "",
                   false, "%PDF-1 design",
                   [](const fs::path& data) {
                     return startMakers(data, {{"DATA", updateRecord("D1", "", "%PDF-1 design")}});
                   },
                   quiet([connected] {
                     onlineSettings();
                     transfer::update::LOADPRICEDESIGNONLINE(connected, {}, {});
                   })});
  const auto fetched = [](const fs::path& data) {
    if (!startMakers(data, {})) return false;
    std::ofstream(makers().filesRoot / "FRAMES.ZIP", std::ios::binary) << "fetched frames\r\n";
    std::ofstream(data / "answer.xml", std::ios::binary)
        << "<m:XResponse xmlns:m=\"urn:test\"><DATA>" +
               platform::base64Encode(ftpAccess() + updateRecord("202612020800", "LUM", "FRAMES.ZIP")) +
               "</DATA></m:XResponse>";
    return true;
  };
  roads.push_back({"written", "transfer/update/ImportFrameOnline.cpp", "ZU6FRAME.TEMP", "", false,
                   "fetched frames", fetched, quiet([connected] {
                     onlineSettings();
                     // The import's file is kept for a look when the run fails.
                     static const bool diagnose = [] {
                       pub().oLensIni->SetString("UPDATE", "DIAGNOSE", "YES");
                       return true;
                     }();
                     (void)diagnose;
                     transfer::update::IMPORTFRAMEONLINE(connected, {}, {}, false);
                   })});
  roads.push_back({"written", "transfer/update/ImportPricelistOnline.cpp", "ZU6.TEMP", "", false,
                   "fetched frames", fetched, quiet([connected] {
                     onlineSettings();
                     transfer::update::IMPORTPRICELISTONLINE(connected, {}, {}, false);
                   })});
  // The customer table written anew beside the live one, which it replaces.
  const auto customers = [](const fs::path& data) {
    if (!startMakers(data, {{"DATA", "1001;pw1;Optik Alpha;Bern\r\n"}})) return false;
    const ScopedCwd cwd(data);
    config::TIniFile lens("MEROVANT.INI");
    lens.SetString("PATH", "SALES", "SALES\\");
    tables::createMissingTables(lens, {}, {"CUSTOMER"});
    std::error_code ec;
    return fs::copy_file(data / "SALES" / "SALES_CUSTOMER.DBF", data / "SALES" / "CUSTOMER.TPL", ec);
  };
  for (const auto& [name, wrote] :
       {std::pair("SALES/SALES_CUSTOMER.DBF", "Optik Alpha"), std::pair("SALES/SALES_CUSTOMER_NEW.DBF", "")})
    roads.push_back(
        {"moved", "transfer/update/CustomerList.cpp", name, "", false, wrote, customers, quiet([] {
           onlineSettings();
           tableAtItsName("SALES/CUSTOMER.TPL", "SALES/SALES_CUSTOMER.DBF");
           transfer::update::GETCUSTOMERLIST();
         })});
  // A delivered sales frame table merged with the users' frames into a new
  // one, which takes the current one's place, the old one packed into the
  // month's archive, which each round shows; the delivery put back each
  // round.
  for (const auto& [name, wrote] :
       {std::pair("SALES/SALES_FRAME.DBF", "NEW1"), std::pair("SALES/SALES_FRAME_NEW.DBF", "")})
    roads.push_back({"moved", "transfer/update/SalesFrameUpdate.cpp", name, "", false, wrote,
                     [](const fs::path& data) {
                       std::error_code ec;
                       fs::create_directories(data / "SALES", ec);
                       return frameTable(data / "SALES" / "FRAME.TPL", {{"U", "OWN1"}, {"", "OLD1"}}) &&
                              frameTable(data / "SALES" / "DELIVERY.DBF", {{"", "NEW1"}});
                     },
                     [] {
                       tableAtItsName("SALES/FRAME.TPL", "SALES/SALES_FRAME.DBF");
                       platform::copyToPlainFile("SALES/DELIVERY.DBF", "SALES/SALES_FRAME_UPDATE.DBF");
                       transfer::update::UPDATESALESFRAME();
                       platform::dbf::workAreas().closeAll();
                       // What the month's archive holds now: a later round replaces its entry.
                       std::string packed;
                       std::error_code ec;
                       for (const auto& e : fs::directory_iterator("ARCHIVE", ec))
                         packed += entriesOf(e.path());
                       return packed;
                     }});
  return roads;
}

}  // namespace orv::test
