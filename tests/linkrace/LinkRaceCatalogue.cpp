// The catalogue, price and import roads, on DBF and SQL.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "LinkRaceRoads.h"
#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6ExportFiles.h"
#include "catalogue/zu6/Zu6ProductListExport.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "formats/exchange/AberluxImport.h"
#include "formats/exchange/JqxFrames.h"
#include "formats/xiq/XiqOrder.h"
#include "order/Order_Header.h"
#include "order/sql/OrderSample.h"
#include "platform/Base64.h"
#include "platform/FileChoice.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/Price_Header.h"
#include "pricing/retail/PriceListPdf.h"
#include "pricing/retail/RetailPrices.h"
#include "shape/device/DeviceWait.h"
#include "shape/device/TracerSeams.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "tables/DbfFirstStart.h"
#include "util/ZipArchive.h"
#include "util/sql/CustomerImport.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;
using platform::Value;

bool writeText(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return static_cast<bool>(std::ofstream(file, std::ios::binary) << text);
}

// A round that shows nothing: a road that only writes.
std::function<std::string()> silent(std::function<void()> road) {
  return [road = std::move(road)] {
    road();
    return std::string();
  };
}

// The boxes of a round, which nobody reads, kept from the error stream.
RecordingMessageSink& messages() {
  static const auto sink = [] {
    auto made = std::make_shared<RecordingMessageSink>();
    platform::installMessageSink(made);
    return made;
  }();
  sink->clear();
  return *sink;
}

// The converters of the price list as programs of their own: the XML
// converter leaves its file in the folder it runs in, the form converter
// ends without one.
class Converters final : public platform::ProgramLauncher {
 public:
  platform::LaunchResult run(std::string_view program, const std::vector<std::string>&,
                             const platform::LaunchOptions& options) override {
    if (program == "PRICELIST\\sf62xml.exe")
      std::ofstream(options.workingFolder / "AB_zu6.xml", std::ios::binary) << "<converted/>\r\n";
    platform::LaunchResult r;
    r.status = platform::LaunchStatus::Finished;
    r.exitCode = 0;
    return r;
  }
  platform::LaunchResult openDocument(std::string_view, const platform::LaunchOptions&) override {
    platform::LaunchResult r;
    r.status = platform::LaunchStatus::Started;
    return r;
  }
};

void converters() {
  static const bool once = [] {
    platform::installLauncher(std::make_shared<Converters>());
    return true;
  }();
  (void)once;
}

// A catalogue as a supplier delivers it: the sample's files, with what the
// row adds or puts in place of one of them.
bool deliveryFiles(const fs::path& data, const std::vector<std::pair<std::string, std::string>>& own) {
  for (const auto& file : catalogue::zu6::sample::files())
    if (!writeText(data / "delivery" / std::string(file.name), std::string(file.bytes))) return false;
  for (const auto& [name, text] : own)
    if (!writeText(data / "delivery" / name, text)) return false;
  return true;
}

// The delivered files packed once in the round's process, as the program
// user.
const std::string& deliveryArchive() {
  static const std::string archive = [] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("delivery"))
      names.push_back("delivery\\" + entry.path().filename().string());
    return util::ZIPFILE(names, "CATALOGUE.ZIP") ? std::string("CATALOGUE.ZIP") : std::string();
  }();
  return archive;
}

// A database of the row's own on the test server: made with its tables
// as root before the race, dropped after it; the program's connection to it
// opened once in the round's process.
class RowDatabase {
 public:
  bool make(const fs::path& data, const std::vector<std::string>& tables, bool schema = false) {
    const std::optional<TestDbEnv> env = TestDbEnv::fromEnv();
    if (!env) return false;
    env_ = *env;
    name_ = "orvrace_" + std::to_string(::getpid());
    RawDb admin(env_.connectString(env_.name));
    if (!admin.ok() || !admin.exec("DROP DATABASE IF EXISTS " + name_) ||
        !admin.exec("CREATE DATABASE " + name_ + " CHARACTER SET latin1"))
      return false;
    auto settings = std::make_shared<MapSettings>();
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"DRIVER", env_.driver},
                                     {"SERVER", env_.host},
                                     {"PORT", env_.port},
                                     {"USER", env_.user},
                                     {"PASS", env_.password},
                                     {"DATABASE", name_},
                                     {"PROMPT", "NO"},
                                     {"LOGFILE", (data / "SQLError").string()},
                                     {"LOGFILETIME", (data / "SQLTime").string()}})
      settings->set("SQL", key, value);
    data::setSqlSettings(settings);
    if (schema) {
      auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
      if (!connection->connect()) return false;
      const tables::CreateResult made = tables::createSchema(connection);
      connection->destroy();
      if (!made.failed.empty() || !made.refused.empty()) return false;
    }
    RawDb db(env_.connectString(name_));
    for (const std::string& sql : tables)
      if (!db.exec(sql)) return false;
    return true;
  }
  void drop() {
    if (name_.empty()) return;
    RawDb admin(env_.connectString(env_.name));
    admin.exec("DROP DATABASE IF EXISTS " + name_);
  }
  // The program's connection, for the round's process.
  std::shared_ptr<data::SQL_Connection> connection() {
    static const std::shared_ptr<data::SQL_Connection> opened = [] {
      auto made = std::make_shared<data::SQL_Connection>("SQL", "");
      made->connect();
      pub().oSQLConnection = made;
      pub().cPubServerType = "MYSQL";
      return made;
    }();
    return opened;
  }
  // A raw connection beside the program's, for what another workstation does.
  RawDb& raw() {
    static RawDb db(env_.connectString(name_));
    return db;
  }

 private:
  TestDbEnv env_;
  std::string name_;
};

// Rows on the test server, where it runs or must.
bool sqlRows() { return TestDbEnv::fromEnv() || TestDbEnv::required(); }

// The roads that run on the test server.
std::vector<RaceRoad> sqlRaceRoads() {
  std::vector<RaceRoad> roads;
  // A workstation whose new order's number another took first notes it in
  // the conflict log.
  static RowDatabase orders;
  roads.push_back(
      {"appended", "order/sql/OrderSqlSave.cpp", "orderinsert.log", "", false, "DUPKEY",
       [](const fs::path& data) {
         return writeText(data / "MEROVANT.INI", "[ORDER]\r\nLOG_CONFLICTS=YES\r\n") &&
                writeText(data / "TABLE.INI", "[SALES]\r\nSALES_ITEM=NO\r\n") && orders.make(data, {}, true);
       },
       silent([] {
         static const bool once = [] {
           pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
           pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
           orders.connection();
           order::Order_Header::setRetryPause([] {});
           return true;
         }();
         (void)once;
         auto order = sampleOrder("R");
         order->setSQL();
         bool taken = false;
         order->onNumberDrawn = [&](order::Order_Header& drawn) {
           if (std::exchange(taken, true)) return;
           orders.raw().exec("INSERT INTO order_header (OrdNumb) VALUES ('" + drawn.cOrdNumb + "')");
         };
         order->write_SQL_Order();
       }),
       [] {
         orders.drop();
         return std::string();
       }});

  // The customer files of the shop's customer list: each imported, then
  // removed. The import's log shows the customer numbers read.
  static RowDatabase customers;
  roads.push_back(
      {"moved", "util/sql/CustomerImport.cpp", "CUST.TXT", "shop1;Name;N;S;Z;C;DE;D;R;de;1;pw;EUR;\r\n", true,
       "",
       [](const fs::path& data) {
         return customers.make(
             data, {"CREATE TABLE sales_customer (CustNumb VARCHAR(10) PRIMARY KEY, Name1 VARCHAR(30), "
                    "NameSh1 VARCHAR(10), Street VARCHAR(30), ZipCode VARCHAR(10), City VARCHAR(30), "
                    "Country VARCHAR(3), District VARCHAR(30), Region VARCHAR(30), Language VARCHAR(3), "
                    "EDIActive VARCHAR(1), Password1 VARCHAR(30), Currency VARCHAR(3), Branch VARCHAR(10), "
                    "CustType VARCHAR(1), Partner VARCHAR(3), Phone VARCHAR(20))"});
       },
       [] {
         std::string read;
         bool listed = true, taken = false;
         util::sql::VQR_GETCUSTOMER(
             [&](const std::string& line, int) {
               if (line.starts_with("Import Customer ")) read += line;
               listed = listed && line != "No customer file";
               taken =
                   taken || line.starts_with("Import Customer ") || line.starts_with("Customer file kept");
             },
             "", "CUST.TXT");
         // A file listed but neither imported nor kept is gone without what it held.
         return !listed || taken ? read : std::string(kLost);
       },
       [] {
         customers.drop();
         return std::string();
       }});

  // The frame file of the catalogue export, with each frame's picture from
  // the picture folder.
  static RowDatabase frames;
  const std::string picture = "shop picture";
  const auto frameFile = [picture] {
    static const bool once = [] {
      pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      frames.connection();
      return true;
    }();
    (void)once;
    catalogue::zu6::FILLFILEFROMSQL(
        "Frame.dat", "SALES_FRAME",
        catalogue::zu6Dictionary(catalogue::Zu6Layout::Base,
                                 catalogue::zu6FrameSettingsFromIni())[catalogue::Zu6Record::Frame],
        "", {});
    const std::string written = platform::readPlainFile("Frame.dat").bytes.value_or(std::string());
    if (written.find(platform::base64Encode("private picture")) != std::string::npos)
      return std::string("private");
    return std::string(written.find(platform::base64Encode(picture)) != std::string::npos ? "shop" : "");
  };
  const auto frameTable = [](const fs::path& data) {
    return writeText(data / "MEROVANT.INI",
                     "[PRODUCT]\r\nFRAMETABLE=NEW\r\n[EXPORTSF6]\r\nFRAMEPICPATH=\r\n") &&
           frames.make(data,
                       {"INSERT INTO sales_frame (SuppCode, FrameNo, Active, DBL) VALUES ('LUM', 'F1', "
                        "'1', 18.5)"},
                       true);
  };
  const auto dropFrames = [] {
    frames.drop();
    return std::string();
  };
  roads.push_back({"read", "catalogue/zu6/Zu6ExportFiles.cpp", "F1.jpg", picture, true, "", frameTable,
                   frameFile, dropFrames});
  roads.push_back({"written", "catalogue/zu6/Zu6ExportFiles.cpp", "Frame.dat", "", false, "F1", frameTable,
                   frameFile, dropFrames});

  // The trace of the customer's price lists, moved aside once it is large
  // and written anew.
  static RowDatabase prices;
  roads.push_back(
      {"moved", "pricing/CustomerLists.cpp", "LOG/pricelist.txt", "shop" + std::string(1 << 20, '.'), false,
       "LOWN",
       [](const fs::path& data) {
         return prices.make(
             data,
             {"INSERT INTO sales_customer (CustNumb, ListNumb1, MainGroup, SubGroup) VALUES ('100', "
              "'OWN', 'M1', 'S1')",
              "INSERT INTO sales_list (ListNumb, ListCode, Currency, PriceFact) VALUES ('OWN', "
              "'LOWN', 'EUR', 0.01)"},
             true);
       },
       silent([] {
         static pricing::Price_Header* header = [] {
           pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
           pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
           pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
           prices.connection();
           auto* made = new pricing::Price_Header;
           made->setSQL();
           made->clear();
           return made;
         }();
         header->getCustomer_List("100");
       }),
       [] {
         prices.drop();
         return std::string();
       }});
  return roads;
}

}  // namespace

std::vector<Unraced> catalogueUnraced() {
  std::vector<Unraced> left;
  if (!sqlRows())
    for (const RaceRoad& road : sqlRaceRoads())
      if (left.empty() || left.back().caller != std::string(road.caller))
        left.push_back(
            {road.caller, "its road runs on the SQL test server, which this run has not (ORV_TEST_DB_*)"});
  return left;
}

std::vector<RaceRoad> catalogueRaceRoads() {
  std::vector<RaceRoad> roads;
  if (sqlRows()) roads = sqlRaceRoads();

  // The measuring device's request: the body from the shop's text file. The
  // stand-in device keeps what it was sent.
  static std::string sent;
  roads.push_back(
      {"read", "formats/exchange/AberluxImport.cpp", "test.xml", "<From>shop</From>", true, "", {}, [] {
         static const bool once = [] {
           platform::functions().add("SOAPPOST", [](platform::CallArgs& args) {
             sent = args.count() > 2 ? args[2].text() : std::string();
             return Value();
           });
           return true;
         }();
         (void)once;
         messages();
         sent.clear();
         formats::exchange::IMPORTABERLUX();
         return sent;
       }});

  // A frame's shape from the catalogue's shape file.
  roads.push_back(
      {"read", "formats/exchange/JqxFrames.cpp", "5014-22.pfr", "0123456789shop\r\n", true, "", {}, [] {
         static const auto type = std::make_shared<data::RecordType>(
             "sales_frame", std::vector<std::string>{"ModelCode", "FormCode", "Form", "TrcType", "DBL",
                                                     "HBoxR", "VBoxR", "CircR", "HBoxL", "VBoxL", "CircL"});
         data::RecordObject frame(type);
         frame.set("ModelCode", data::RecordValue("5014"));
         frame.set("FormCode", data::RecordValue("22"));
         shape::tracer::VQ_TracerConvert convert;
         formats::exchange::IMPORTSHAPE("", frame, convert);
         return frame.get("Form").isText() ? frame.get("Form").text() : std::string();
       }});

  // The shape file an ordLst names, in the shape folder.
  roads.push_back({"read", "formats/xiq/XiqOrdLst.cpp", "SHAPES/f1.hex", "shop", true, "", {}, [] {
                     const auto order = order::Order_Header::create();
                     order->clear();
                     formats::xiq::readOrdLst(*order, "<ordLst><ord><file NAME=\"f1.hex\"/></ord></ordLst>",
                                              "", "SHAPES\\");
                     return order->oForm->cTracerHex;
                   }});

  // A shape a tracer dropped into the working folder, taken by the tracer's
  // thread at every pause.
  roads.push_back(
      {"read", "shape/device/VQ_TracerThread.cpp", "NDKNAT.dat", "shop" + std::string(120, 'S'), true, "",
       [](const fs::path& data) {
         return writeText(data / "USER.INI", "[CONFIGURATION]\r\nLOG=\r\n[TRACER]\r\nTRACER=NDKNAT\r\n");
       },
       [] {
         static shape::device::VQ_TracerThread* tracer = [] {
           shape::device::installDeviceWait(
               [](int) { std::this_thread::sleep_for(std::chrono::microseconds(50)); });
           shape::device::setSerialDialogue(
               "", [](shape::device::VQ_TracerThread&, std::string_view) { return std::string(); });
           auto* made = new shape::device::VQ_TracerThread(std::make_shared<config::TIniFile>("USER.INI"));
           made->start();
           return made;
         }();
         tracer->oTraced()->wait(1);
         return tracer->GetTracerString();
       }});

  // The price list's XML from the supplier's catalogue, moved over the old
  // one once the converter made it.
  roads.push_back({"moved",
                   "pricing/retail/RetailPrices.cpp",
                   "PRICELIST/AB_zu6.xml",
                   "<shop/>\r\n",
                   false,
                   "<converted/>",
                   {},
                   silent([] {
                     converters();
                     std::string why;
                     pricing::retail::convertPriceList("AB", why);
                   })});
  // The form data of a price list removed before the form converter runs.
  roads.push_back(
      {"moved", "pricing/retail/PriceListPdf.cpp", "PRICELIST/AB_List.xfdf", "<shop/>\r\n", false, "",
       [](const fs::path& data) {
         return writeText(data / "PRICELIST" / "AB_List.pdf", "%PDF-1.4\n%%EOF\n") &&
                writeText(data / "PRICELIST" / "AB_zu6.xml", "<list/>\r\n") &&
                writeText(data / "PRICE.INI", "[PRICELIST]\r\nTYPE=CONVERTER\r\n");
       },
       silent([] {
         converters();
         messages();
         if (!pub().oPriceIni) pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
         pricing::retail::SHOWPRICELISTPDF(Value(std::string("List")), Value(std::string("AB")), Value(2.0));
       })});

  // A product list exported: its head file written and packed, the export
  // made anew where the user chose it.
  const auto exportFrames = [] {
    static const bool once = [] {
      platform::installFileChooser(
          [](const platform::FileChoiceRequest&) { return std::optional<std::string>("EXPORT.EXT"); });
      return true;
    }();
    (void)once;
    messages();
    catalogue::zu6::Zu6ExportOptions options;
    options.cScope = "FRAME";
    catalogue::zu6::EXPORTSF6_MIN(options);
  };
  roads.push_back({"written",
                   "catalogue/zu6/Zu6ProductListExport.cpp",
                   "Head.dat",
                   "",
                   false,
                   "",
                   {},
                   silent(exportFrames)});
  roads.push_back({"written",
                   "catalogue/zu6/Zu6ProductListExport.cpp",
                   "EXPORT.EXT",
                   "",
                   false,
                   "Head.dat",
                   {},
                   silent(exportFrames)});

  // A delivered catalogue unpacked and checked: its individual settings
  // copied into the data folder, its code substitutions read, its head
  // copied into the price-list folder; the run then stops, the supplier not
  // being licensed.
  const auto importDbf = [] {
    messages();
    if (!pub().oLensIni) pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    if (!pub().oPriceIni) pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    catalogue::zu6::Zu6ImportOptions options;
    options.cArchive = deliveryArchive();
    options.lMsg = false;
    options.lReopen = false;
    return catalogue::zu6::IMP_DBF_ZU6(options).cCodeSubstitution;
  };
  static const std::string codes = "Oshop  Lshop2 shop3 shop4 \r\n";
  const auto delivery = [](const fs::path& data) {
    return deliveryFiles(data, {{"Individual.ini", "[delivered]\r\n"}, {"CodeSubstitution.dat", codes}}) &&
           writeText(data / "MEROVANT.INI", "[CONFIGURATION]\r\nPRICELIST=YES\r\n") &&
           writeText(data / "PRICE.INI", "[PRICELIST]\r\nTYPE=CONVERTER\r\n");
  };
  roads.push_back({"copied", "catalogue/zu6/Zu6DbfImport.cpp", "Individual.ini", "[shop]\r\n", false,
                   "[delivered]", delivery, [importDbf] {
                     importDbf();
                     return std::string();
                   }});
  roads.push_back({"read", "catalogue/zu6/Zu6DbfImport.cpp", "IMPORT/CodeSubstitution.dat", codes, true, "",
                   delivery, importDbf});
  roads.push_back({"copied", "catalogue/zu6/Zu6DbfImport.cpp", "PRICELIST/HEAD.DAT", "shop head\r\n", false,
                   "manufacturer-code", delivery, [importDbf] {
                     importDbf();
                     return std::string();
                   }});
  // The frame tables copied aside before a frame catalogue's load, which
  // the head table's wrong layout stops at once, and put back from those
  // copies.
  roads.push_back(
      {"copied", "catalogue/zu6/Zu6DbfImport.cpp", "IMPORT/backup/HEAD_ZU6_HEAD.DBF", "", false, "",
       [delivery](const fs::path& data) {
         if (!delivery(data) || !writeText(data / "MEROVANT.INI", "[PATH]\r\nPRODUCT=PRODUCT\\\r\n"))
           return false;
         std::error_code ec;
         const fs::path was = fs::current_path(ec);
         fs::current_path(data, ec);
         // The head's texts land in fields that take none.
         const auto fields = [](const std::string& alias) {
           auto held = catalogue::zu6TableFields(alias);
           if (held && alias == "HEAD")
             for (platform::dbf::FieldInfo& f : *held)
               if (f.type == 'C' && f.name != "SUPPCODE" && f.name != "INFOTYPE") f = {f.name, 'L', 1, 0};
           return held;
         };
         const std::vector<std::string> made = tables::createMissingTables(
             config::TIniFile("MEROVANT.INI"), fields, {"HEAD", "PRODFRAME", "PACKAGE"});
         fs::current_path(was, ec);
         return made.size() == 3;
       },
       [] {
         messages();
         pub().aPubSupp = {catalogue::zu6::sample::kSupplier};
         if (!pub().oLensIni) pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
         catalogue::zu6::Zu6ImportOptions options;
         options.cArchive = deliveryArchive();
         options.lMsg = false;
         options.lReopen = false;
         options.lFrameOnly = true;
         catalogue::zu6::IMP_DBF_ZU6(options);
         // What the table holds once put back.
         return platform::readPlainFile("PRODUCT/ZU6_HEAD.DBF").bytes.value_or(std::string());
       }});
  // The SQL import's unpack folder cleared and filled again, the run
  // stopping before the tables as the supplier is not the installation's.
  roads.push_back({"moved", "catalogue/zu6/Zu6SqlImport.cpp", "IMPORT/HEAD.DAT", "", false,
                   "manufacturer-code", [](const fs::path& data) { return deliveryFiles(data, {}); },
                   silent([] {
                     messages();
                     catalogue::zu6::Zu6SqlImportOptions options;
                     options.cArchive = deliveryArchive();
                     options.aSuppliers = std::vector<std::string>{};
                     options.lMsg = false;
                     catalogue::zu6::IMP_SQL_ZU6(options);
                   })});
  return roads;
}

}  // namespace orv::test
