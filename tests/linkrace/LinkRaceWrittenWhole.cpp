// The files written whole under a temporary name and moved into place, and
// the status, price and update files the program writes so.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LinkRaceCalculation.h"
#include "LinkRaceKeeper.h"
#include "LinkRaceRoads.h"
#include "LinkRaceSendRun.h"
#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "formats/rxorder/RxOrder.h"
#include "formats/vca/VcaFunctions.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/OutsideLibrary.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfFile.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/Price_Header.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "shape/geometry/Shapes.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "tables/DbfFirstStart.h"
#include "transfer/Communication.h"
#include "transfer/SendOrder.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/ProgramUpdate.h"
#include "transfer/update/ServerVersions.h"
#include "ui/drawing/DesignDetail.h"
#include "util/FileNameTemplate.h"
#include "util/InstalledVersion.h"
#include "windows/calculation/CalcLibraries.h"
#include "windows/calculation/Calculation.h"
#include "windows/shape/ShapeFakes.h"
#include "windows/shape/ShapeLibrary.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;

std::function<std::string()> quietly(std::function<void()> road) {
  return [road = std::move(road)] {
    road();
    return std::string();
  };
}

void lensSettings() {
  if (!pub().oLensIni) pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
}

// A status list of one answer with its date and time, as a status query
// leaves it for the export.
production::Status_Multi& oneStatus() {
  static production::Status_Multi* list = [] {
    lensSettings();
    auto* made = new production::Status_Multi;
    made->clear();
    const auto e = std::make_shared<production::Status_Single>();
    e->clear();
    e->cOrdNumbH = "1001";
    e->cStatus = "ORDR";
    e->cStatText = "accepted";
    e->dStatDate = platform::today();
    e->cStatTime = "09:31:00";
    made->aStatus->push_back(platform::Value(e));
    return made;
  }();
  return *list;
}

// The maker's information service, answering what answer.xml of the data
// folder holds: its address, the kind of answer to follow.
std::string service;

std::function<bool(const fs::path&)> serving(const std::string& variables) {
  return [variables](const fs::path& data) {
    service = keptForTheRow([](const Told& told) {
      const SoapTestServer soap;
      told(soap.port().empty() ? std::string() : soap.url(""));
    });
    std::ofstream(data / "answer.xml", std::ios::binary)
        << "<m:XResponse xmlns:m=\"urn:test\">" + variables + "</m:XResponse>";
    return !service.empty();
  };
}

std::shared_ptr<config::TIniFile> informationService() {
  static const std::shared_ptr<config::TIniFile> comm = [] {
    static MessageRecorder* messages = new MessageRecorder;
    (void)messages;
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oUserIni->SetString("CUSTOMER", "NUMBER", "4711");
    auto ini = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    ini->SetString("COMM INFO", "MODE", "SOAP");
    ini->SetString("COMM INFO", "SERVICE", "INFO");
    ini->SetString("COMM INFO", "TIMEOUT", "10");
    ini->SetString("COMM INFO", "SERVER01",
                   service + "answer" + "?f=" + (fs::current_path() / "answer.xml").string(), true);
    return ini;
  }();
  return comm;
}

std::string variable(const char* name, const std::string& text) {
  return std::string("<") + name + ">" + platform::base64Encode(text) + "</" + name + ">";
}

// The status query of a send run over SOAP, its answer booked with the
// stored order and exported for another system (section B2B): the answer
// kept as ORDER/STATUS.TXT, the export as STATUS.XML.
constexpr const char* kStatusAnswer = "3001;Ref;ORDR;20261219;09:31;accepted;;20261224\r\n";
void statusQuery() {
  static const bool ready = [] {
    std::string data;
    for (const unsigned char c : std::string(kStatusAnswer)) {
      static const char* hex = "0123456789ABCDEF";
      data +=
          std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string{'%', hex[c >> 4], hex[c & 15]};
    }
    config::TIniFile comm("COMMUNICATION.INI");
    comm.SetString("COMM STATUSLIST", "SERVICE", "GetStatusList");
    comm.SetString("COMM STATUSLIST", "TIMEOUT", "10");
    comm.SetString("COMM STATUSLIST", "SERVER01", service + "status" + "?mode=STREAM&data=" + data, true);
    return storedForSending(
        "TRANSFER=SOAP\r\nFILEFORMAT=EDIFACT\r\nFILENAME=SEND.EDI\r\nSTATUS=YES\r\nSUPPLIER=QRS\r\n"
        "EXPORT=B2B\r\n");
  }();
  if (!ready) return;
  transfer::SendOrder run;
  run.init(true);
  if (run.getStatus()) run.write_Status();
  run.Stop_send();
}

// The calculation library's stand-in under the name the program looks for.
std::function<bool(const fs::path&)> calculationLibrary(const char* name) {
  return [name](const fs::path& data) {
    std::error_code ec;
    fs::copy_file(ORV_STANDIN_CALC, data / name, ec);
    return !ec;
  };
}

}  // namespace

std::vector<RaceRoad> writtenWholeRaceRoads() {
  std::vector<RaceRoad> roads;
  // The version an update installed, kept for the next update's check.
  roads.push_back({"written",
                   "util/InstalledVersion.cpp",
                   util::kInstalledVersionFile,
                   "",
                   false,
                   "20260101",
                   {},
                   quietly([] {
                     static int day = 0;
                     // Each round a newer version, so each writes the file anew.
                     day = day % 9 + 1;
                     util::recordInstalledVersion(".", "20260101" + std::to_string(day));
                     if (day == 9) platform::removeName(util::kInstalledVersionFile);
                   })});
  // A free name reserved for an export: made empty where nothing stands,
  // the next name taken where anything does.
  roads.push_back({"made", "util/FileNameTemplate.cpp", "EXPORT.TXT", "", false, "", {}, quietly([] {
                     platform::removeName(util::VQ_CREATEFILENAME("", "EXPORT#UNIQUE#.TXT"));
                   })});
  // An order exported as rxOrder document.
  roads.push_back(
      {"written", "formats/rxorder/RxOrderWriter.cpp", "1001.xml", "", false, "<rxOrder", {}, quietly([] {
         const auto order = order::Order_Header::create();
         order->clear();
         order->cOrdNumbH = "1001";
         order->oSideR->lOrder = true;
         formats::rxorder::writeRxOrder(*order, formats::rxorder::rxOrderFileName("", "1001"));
       })});
  // A delivery note of the pricing.
  roads.push_back(
      {"written", "pricing/DeliveryNoteXml.cpp", "note.xml", "", false, "<deliveryNote>", {}, quietly([] {
         lensSettings();
         std::make_shared<pricing::Price_Header>()->write_XML_Delnote("note.xml");
       })});
  // A send run's status query: the answer kept, then exported anew.
  for (const auto& [caller, name, wrote] :
       {std::tuple{"transfer/SendOrder.cpp", "ORDER/STATUS.TXT", "3001;Ref;ORDR"},
        {"production/status/StatusXmlB2B.cpp", "STATUS.XML", "<orderStatus>"}})
    roads.push_back({"written", caller, name, "", false, wrote, serving(""), quietly(statusQuery)});
  // The status answers exported in the layout a script asks for.
  roads.push_back({"written",
                   "production/status/StatusLunmarkCsv.cpp",
                   "STATUS.XML",
                   "",
                   false,
                   "<referenceNo>1001",
                   {},
                   quietly([] { oneStatus().write_Status_Lunmark("STATUS.XML"); })});
  // The newer calculation library's request and answer, kept for support.
  for (const auto& [name, wrote] : {std::pair{"calc_request_qt.log", "JOB=race"}, {"vcaqt.log", "STATUS=0"}})
    roads.push_back({"written", "windows/calculation/CalcLibraries.cpp", name, "", false, wrote,
                     calculationLibrary("MarduvinQT.dll"), quietly([] {
                       static const bool once = [] {
                         ::setenv("ORV_CALC_ANSWER", "STATUS=0\r\n", 1);
                         platform::libraryLoader().setFolder(".");
                         return true;
                       }();
                       (void)once;
                       windows::calculation::runNewerLibrary("MarduvinQT.dll", {.request = "JOB=race\r\n"});
                     })});
  // The older library's request and answer, kept beside the calculation
  // window's run.
  for (const auto& [name, wrote] :
       {std::pair{"calc_request1.vca", "JOB="}, {"calc_response1.vca", "STATUS=0"}})
    roads.push_back({"written", "windows/calculation/CalcOrder.cpp", name, "", false, wrote,
                     calculationLibrary("MARDUVIN.DLL"), quietly([] {
                       static windows::calculation::Calculation* window = [] {
                         platform::libraryLoader().setFolder(".");
                         // The library's route asks no service.
                         return calculationByService(std::string());
                       }();
                       if (window) window->CalcOrder();
                     })});
  // A shape of the frame library exported as a VCA file named by its
  // reference (as stored, the field's blanks included).
  roads.push_back({"written",
                   "windows/shape/ShapeLibrary.cpp",
                   "ROUND" + std::string(25, ' ') + ".vca",
                   "",
                   false,
                   "TRCFMT",
                   {},
                   quietly([] {
                     static data::DBF_Table* library = [] {
                       data::setHideDeleted(true);
                       formats::vca::registerVcaFunctions(platform::functions());
                       const auto fields = tables::ownTableFields("FRAME");
                       std::string error;
                       if (!fields || !platform::dbf::createTable("SALES_FRAME.DBF", *fields, &error))
                         return static_cast<data::DBF_Table*>(nullptr);
                       auto* table = new data::DBF_Table(
                           "", "SALES_FRAME.DBF", "FRAME",
                           {{"SALES_FRAME.NTX", "FRAMENO", true, "suppcode+frameno"},
                            {"SALES_FRAME_REF.NTX", "REFER", true, "suppcode+freference"}},
                           false, false, 1, false);
                       const data::RecordPtr r = table->Record();
                       r->set("RECTYPE", "F");
                       r->set("FTYPE", "C");
                       r->set("SUPPCODE", "LUM");
                       r->set("FRAMENO", "FN01");
                       r->set("FREFERENCE", "ROUND");
                       r->set("TRCTYPE", "VCA");
                       r->set("DBL", 18.0);
                       r->set("FORM", windows::shape::fakes::vcaHex(shape::geometry::test::circle(360, 22)));
                       return table->insert(r) ? table : nullptr;
                     }();
                     if (library) windows::shape::exportLibrary(*library, "");
                   })});
  // The detail of a design, kept for support where DIAG.YES asks for it.
  roads.push_back({"written", "ui/drawing/DesignDetail.cpp", "detailR.log", "", false, "DECX:",
                   [](const fs::path& data) {
                     std::ofstream(data / "DIAG.YES", std::ios::binary) << "yes\r\n";
                     return true;
                   },
                   quietly([] {
                     lensSettings();
                     const auto order = order::Order_Header::create();
                     order->clear();
                     order->oSideR->lOrder = true;
                     ui::drawing::prepareDetail(*order, nullptr, nullptr, nullptr, catalogue::LensProduct{},
                                                "R");
                   })});
  // The server's information archive fetched by the information service.
  roads.push_back({"written", "transfer/update/ServerFiles.cpp", "info.zip", "", false, "server info",
                   serving(variable("DATA", "server info") + "<TransferMode>STREAM</TransferMode>"),
                   quietly([] {
                     informationService();
                     transfer::update::GETSERVERINFO();
                   })});
  // The news texts of the server's version answer.
  for (const auto& [name, wrote] :
       {std::pair{"info_program.txt", "program news"}, {"info_zu6.txt", "catalogue news"}})
    roads.push_back({"written", "transfer/update/ServerVersions.cpp", name, "", false, wrote,
                     serving(variable("Info", "PROGRAM,20260101") + variable("Info_PROGRAM", "program news") +
                             variable("Info_ZU6", "catalogue news")),
                     quietly([] {
                       const auto commIni = informationService();
                       static const std::shared_ptr<transfer::Communication> comm =
                           transfer::Communication::create("SOAP", commIni);
                       transfer::update::VersionQuery q;
                       q.comm = comm.get();
                       q.mode = "SOAP";
                       q.commIni = commIni;
                       transfer::update::ServerVersions versions;
                       transfer::update::queryServerVersions(q, versions);
                     })});
  // The version the server offers, kept as PROG.VER by the program's
  // version check and by the update check of a send.
  const auto offering = [](const char* settings) {
    return [settings, answer = serving(variable("DATA", "PLIMBET,20260101") +
                                       variable("Info", "PROGRAM,20260101"))](const fs::path& data) {
      std::ofstream(data / "MEROVANT.INI", std::ios::binary) << settings;
      return answer(data);
    };
  };
  roads.push_back({"written", "transfer/update/ProgramInfo.cpp", "PROG.VER", "", false, "20260101",
                   offering("[UPDATE]\r\nCHECK=START\r\nPROGRAM=20250101\r\nAUTOUPDATESTART=NO\r\n"),
                   quietly([] {
                     informationService();
                     lensSettings();
                     transfer::update::GETPROGRAMINFO();
                   })});
  roads.push_back({"written", "transfer/update/PriceListInfo.cpp", "PROG.VER", "", false, "20260101",
                   offering("[UPDATE]\r\nCHECK=SEND\r\nPROGRAM=20250101\r\nAUTOPROGRAM=MESSAGE\r\n"),
                   quietly([] {
                     informationService();
                     lensSettings();
                     transfer::update::GETPRICELISTINFO(platform::Value(true), {}, platform::Value(true));
                   })});
  // The lock a new order's number is drawn under, taken on one byte of
  // the header table's file by its name: it never lands on the program
  // user's own file through the link.
  roads.push_back({"locked", "order/dbf/OrderDbfTables.cpp", "HEAD.DBF", "", false, "",
                   [](const fs::path& data) {
                     std::string error;
                     return platform::dbf::createTable(data / "HEAD.DBF", {{"ORDNUMB", 'C', 10, 0}}, &error);
                   },
                   [] {
                     static std::unique_ptr<data::DBF_Table> head;
                     if (!head || !head->aStruc)
                       head = std::make_unique<data::DBF_Table>("", "HEAD.DBF", "HEAD",
                                                                std::vector<data::DbfIndexEntry>{}, false,
                                                                false, 0, false);
                     const order::orderdbf::NumberLock numbers(*head);
                     const int own = ::open("../own/NOTES.TXT", O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                     const bool landed = own >= 0 && platform::FileLock::heldElsewhere(
                                                         own, platform::LockMode::Shared, {0x7FFFFFFE, 1});
                     if (own >= 0) ::close(own);
                     return std::string(landed ? "private" : "");
                   }});
  // A customer's first statistics row, appended under the lock file of
  // the working folder: each round a new customer, so each takes it.
  roads.push_back({"locked", "order/CustomerDbf.cpp", "STATCUST.LCK", "shop lock\r\n", true, "",
                   [](const fs::path& data) {
                     std::string error;
                     return platform::dbf::createTable(data / "STATCUST.DBF",
                                                       {{"CUSTNUMB", 'C', 10, 0},
                                                        {"ORDCOUNT", 'N', 8, 0},
                                                        {"ORDDATE", 'D', 8, 0},
                                                        {"ORDTIME", 'C', 8, 0},
                                                        {"INFOSTAMP", 'C', 8, 0}},
                                                       &error);
                   },
                   [] {
                     static int number = 1000;
                     order::Customer customer;
                     return std::string(customer.write_Statistic(std::to_string(++number), 1) ? "shop" : "");
                   }});
  return roads;
}

}  // namespace orv::test
