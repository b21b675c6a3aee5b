// The catalogue, price and import roads, on DBF and SQL.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "LinkRaceRoads.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6ProductListExport.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "formats/exchange/AberluxImport.h"
#include "formats/exchange/JqxFrames.h"
#include "formats/xiq/XiqOrder.h"
#include "order/Order_Header.h"
#include "platform/FileChoice.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/PriceListPdf.h"
#include "pricing/retail/RetailPrices.h"
#include "shape/device/DeviceWait.h"
#include "shape/device/TracerSeams.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/RecordingMessageSink.h"
#include "util/ZipArchive.h"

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

}  // namespace

std::vector<RaceRoad> catalogueRaceRoads() {
  std::vector<RaceRoad> roads;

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
