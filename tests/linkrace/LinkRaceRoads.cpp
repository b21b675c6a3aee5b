/*
 * Builds the rows of a race over file names: a row pairs a program source with a file name,
 * starting bytes and a closure that drives that source's own code over the file once. raceRoads()
 * collects the rows, and unracedCallers() lists the sources that have none, with the reason. A
 * closure runs many times, so what must outlast a round sits in function-local statics, and rounds
 * whose earlier output would mislead remove it first. Closures name files relative to the working
 * folder while preparations get the data folder's path, so both must be the same folder.
 */
#include "LinkRaceRoads.h"

#include <QGuiApplication>
#include <cstdlib>
#include <fstream>

#include "app/menu/LibraryWrappers.h"
#include "app/startup/StartLog.h"
#include "catalogue/Zu6Line.h"
#include "catalogue/zu6/Zu6InputCheck.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "config/DefaultSettings.h"
#include "config/IniFileIo.h"
#include "config/LogArchive.h"
#include "config/ProfileString.h"
#include "config/ProgramSettings.h"
#include "config/RemarkFile.h"
#include "config/StartLog.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "config/ZipFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SqlLogFile.h"
#include "formats/aufs/ShapeFile.h"
#include "formats/exchange/JqxOrderXml.h"
#include "formats/mdm5/Mdm5Order.h"
#include "formats/mo1/Mo1Order.h"
#include "order/Order_Header.h"
#include "order/routing/RoutingRules.h"
#include "platform/Clock.h"
#include "platform/OutsideLibrary.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/PdfFields.h"
#include "pricing/retail/PriceListForm.h"
#include "print/PrintOrder.h"
#include "print/Printer.h"
#include "shape/device/TableauScale.h"
#include "shape/tracer/T2ALog.h"
#include "tables/ImportFolder.h"
#include "transfer/AddedBlocks.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"
#include "transfer/SendFileFormats.h"
#include "transfer/SendFileHold.h"
#include "updater/TextFiles.h"
#include "util/ArchiveSignature.h"
#include "util/FileArchive.h"
#include "util/FixedWidthFile.h"
#include "util/StartupChecks.h"
#include "util/ValueDump.h"
#include "util/ZipArchive.h"
#include "util/sql/ReportExport.h"

namespace orv::test {

namespace {

using platform::Value;

// A file the round shows, as the program would read it (never through a link).
std::string textOf(const std::filesystem::path& file) {
  // A file that gives no bytes shows as empty text, so a caller cannot tell an unreadable file
  // from an empty one.
  return platform::readPlainFile(file).bytes.value_or(std::string());
}

std::string remarkFields(const std::vector<std::vector<std::string>>& lines) {
  // A semicolon follows each field and the line borders are dropped: {{"shop", "line"}} gives
  // "shop;line;", and so would the same two fields on two lines.
  std::string all;
  for (const auto& line : lines)
    for (const std::string& field : line) all += field + ";";
  return all;
}

// A round that shows nothing: a road that only writes.
std::function<std::string()> silent(std::function<void()> road) {
  // The road is moved into the returned closure, which then owns it and can run long after
  // silent() has returned.
  return [road = std::move(road)] {
    road();
    return std::string();
  };
}

// A report engine whose every run gives one row.
class OneRowReport : public platform::Object, public util::sql::ReportEngine {
  ORV_OBJECT(OneRowReport)

 public:
  // The connection is taken and dropped and the statement steps do nothing, so what this engine
  // reports does not depend on a database.
  void setSQL(std::shared_ptr<data::SQL_Connection>) override {}
  void genStmtIni(const std::string&) override {}
  void getColInfo() override {}
  std::string selectServerType() const override { return "MYSQL"; }
  void getArray(const platform::Array&, bool) override {}
  // The count and the fixed text of getCSV() belong together: one row, whose "export;line" is the
  // text the report export row looks for in export.csv.
  std::size_t contentRows() const override { return 1; }
  void writeNativeCSV(const std::string&) override {}
  std::string getCSV() override { return "export;line\r\n"; }
};

// The class goes by the name "ReportClass", not by its C++ name. The local static is built at the
// first call, and later calls return the same object.
const platform::ClassInfo& OneRowReport::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<OneRowReport>("ReportClass").build();
  return info;
}

// The program's PDF printer needs the application of the screen (here none).
void guiApplication() {
  // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // static like the application itself.
  static int argc = 1;
  static char name[] = "orvessa";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt picks its platform plugin while the application is constructed, so the environment variable
  // has to be set before this line. Being static, the application is made at the first call only,
  // and a second call is harmless to it.
  static QGuiApplication app(argc, argv);
}

// One text field of ten characters, as a fixed-width reader takes it.
Value oneTextField() { return Value::newArray({Value::newArray({"NAME", "C", 10})}); }

}  // namespace

// The fields of a row are positional. In the rows written here the flag is true where the round
// returns a text to look at, and false where it returns an empty one; the string after the flag
// then holds a text the write leaves in the file, or nothing. File names with today's date are
// fixed when this function runs, not when a round does.
std::vector<RaceRoad> raceRoads() {
  // Shared by the settings rows: the key readers return "shop" from K, while the whole-file reader
  // returns these bytes as they are.
  const std::string ini = "[S]\r\nK=shop\r\n";
  std::vector<RaceRoad> roads = {
      // Logs the program appends to.
      {"appended", "data/sql/SqlLogFile.cpp", "LOG", "", false, "SELECT 1", {}, silent([] {
         data::appendSqlLog("LOG", "SELECT 1\r\n");
       })},
      {"appended", "config/StartLog.cpp", "START.LOG", "", false, " start", {}, silent([] {
         // Flipped before the call, so the first round passes true, the second false, the third
         // true: both ways of writing the line get their turn under the race.
         static bool replace = false;
         replace = !replace;
         config::writeStartLogLine(" start", replace);
       })},
      {"appended",
       "app/startup/StartLog.cpp",
       "START.LOG",
       "shop start\r\n",
       false,
       " session",
       {},
       silent([] { app::startLogIfPresent(" session"); })},
      {"appended", "shape/tracer/T2ALog.cpp", "T2A.log", "", false, "TBL: ERROR", {}, silent([] {
         shape::tracer::writeT2ALog(": TBL: ERROR");
       })},
      {"appended",
       "order/routing/RoutingRules.cpp",
       "Log/routing_rules_" + platform::todayDtos() + ".log",
       "",
       false,
       "routed",
       {},
       silent([] { order::routing::appendRoutingLogLine("routed\r\n"); })},
      {"appended",
       "util/sql/ReportExport.cpp",
       "Log/" + platform::todayDtos() + "_Report.log",
       "",
       false,
       "no export actions",
       {},
       silent([] { util::sql::VQR_EXECUTEREPORT("RACE"); })},
      {"appended",
       "config/VQ_Log.cpp",
       "race.log",
       "",
       false,
       "logged",
       {},
       [] {
         // The first round makes the log and the later ones reuse it, so create(1) runs once and a
         // round after that does nothing but write. The object is not deleted and lives until the
         // process ends.
         static config::VQ_Log* log = [] {
           auto* made = new config::VQ_Log("", "race.log", "", false);
           made->cFile = "race.log";
           made->create(1);
           return made;
         }();
         log->write("logged");
         return std::string();
       }},
      {"appended", "tables/ImportFolder.cpp", "import.log", "", false, "imported", {}, silent([] {
         tables::appendLine("import.log", "imported");
       })},
      {"appended", "formats/aufs/ShapeFile.cpp", "SHAPE.AUF", "", false, "shape", {}, silent([] {
         formats::aufs::appendShapeBytes("SHAPE.AUF", "shape");
       })},
      {"appended", "util/ValueDump.cpp", "dump.txt", "", false, "dumped", {}, silent([] {
         util::OUTPUTWRITE("dumped", Value("dump.txt"));
       })},
      {"appended",
       "util/FixedWidthFile.cpp",
       "OUT.TXT",
       "",
       false,
       "written",
       {},
       [] {
         // Both arrays are temporaries; they live until the end of this full expression, so the
         // call can read them throughout.
         util::ARRAYTOFILE(*Value::newArray({Value::newArray({"written"})}).array(), "OUT.TXT",
                           *oneTextField().array(), true);
         return std::string();
       }},

      // Settings read and written.
      {"read",
       "config/ProfileString.cpp",
       "RACE.INI",
       ini,
       true,
       "",
       {},
       [] { return config::profileString("S", "K", "", 500, "RACE.INI"); }},
      {"read",
       "config/TIniFile.cpp",
       "RACE.INI",
       ini,
       true,
       "",
       {},
       [] { return config::TIniFile("RACE.INI").GetString("S", "K"); }},
      {"read",
       "config/IniFileIo.cpp",
       "RACE.INI",
       ini,
       true,
       "",
       {},
       [] { return config::readFileBytes("RACE.INI").value_or(std::string()); }},
      {"written", "config/ProfileString.cpp", "RACE.INI", ini, false, "W=written", {}, silent([] {
         config::WRITEPRIVATEPROFILESTRINGA("S", "W", "written", "RACE.INI");
       })},
      {"written",
       "config/IniFileIo.cpp",
       "RACE.INI",
       ini,
       false,
       "edited",
       {},
       [] {
         // The first round adds its line after K=shop and reports Changed; a later one finds
         // "edited" and reports Unchanged. The file therefore stops growing after one line, and
         // both answers of the callback are used.
         config::editFileLocked("RACE.INI", [](std::string& bytes) {
           if (bytes.find("edited") != std::string::npos) return config::EditResult::Unchanged;
           bytes += "E=edited\r\n";
           return config::EditResult::Changed;
         });
         return std::string();
       }},

      {"written", "config/TIniFile.cpp", "RACE.INI", ini, false, "T=written", {}, silent([] {
         config::TIniFile("RACE.INI").writeString("S", "T", "written");
       })},
      // A counter drawn at every order, its digits written in place.
      {"written", "config/TIniFile.cpp", "COUNTER.INI", "[S]\r\nN=1000\r\n", false, "N=", {}, silent([] {
         // The callback gets the present value as text and returns the next one.
         config::TIniFile("COUNTER.INI").drawString("S", "N", [](const std::string& now) {
           // Counts 1000, 2000, 3000 and so on up to 9000, then 9000 % 9000 + 1000 brings it back
           // to 1000. From a count of zero or more the result lies between 1000 and 9999, so it
           // keeps four digits and fits the place of the old ones. Text that is no number reads as
           // 0 and gives 1000.
           return std::optional<std::string>(std::to_string(std::atoi(now.c_str()) % 9000 + 1000));
         });
       })},

      // Texts and files the program reads.
      {"read",
       "config/RemarkFile.cpp",
       "Remark_en.txt",
       "shop;line\r\n",
       true,
       "",
       {},
       [] { return remarkFields(config::readRemarkFile("en")); }},
      {"read",
       "tables/ImportFolder.cpp",
       "import.txt",
       "shop\r\n",
       true,
       "",
       {},
       [] { return tables::readWholeFile("import.txt").value_or(std::string()); }},
      {"read",
       "util/ArchiveSignature.cpp",
       "update.zip",
       "shop\r\n",
       true,
       "",
       {},
       [] { return util::readWholeFile("update.zip", 1 << 20).value_or(std::string()); }},
      {"read",
       "catalogue/Zu6Line.cpp",
       "LENS.ZU6",
       "shop      \r\n",
       true,
       "",
       {},
       [] {
         // The ten characters of this field match the row's line, "shop" and six blanks; a change
         // to one needs the same change to the other.
         catalogue::Zu6Fields fields{{"NAME", 'C', 10, "", -1}};
         return util::GETARRAYSTRING(Value::newArray(catalogue::readZu6File("LENS.ZU6", fields)));
       }},
      {"read",
       "util/FixedWidthFile.cpp",
       "IN.TXT",
       "shop      \r\n",
       true,
       "",
       {},
       [] {
         // Filled by the call below and new in each round, so rows read earlier cannot show up in
         // a later result.
         platform::Array rows;
         util::FILETOARRAY(rows, "IN.TXT", *oneTextField().array());
         return util::GETARRAYSTRING(Value::newArray(rows));
       }},
      {"read",
       "formats/aufs/ShapeFile.cpp",
       "SHAPE.AUF",
       "shop",
       true,
       "",
       {},
       [] { return formats::aufs::readShapeBytes("SHAPE.AUF", 0, 4); }},

      // Written whole.
      {"written", "tables/ImportFolder.cpp", "import.txt", "", false, "written", {}, silent([] {
         tables::writeWholeFile("import.txt", "written");
       })},

      // Copied from and into.
      {"copied",
       "util/FileArchive.cpp",
       "source.txt",
       "shop\r\n",
       true,
       "",
       {},
       [] {
         // Here the source's name is the raced one, so the round shows the copy: its text tells
         // what the read of source.txt really took.
         util::FILECOPYSAVE("source.txt", "copy.txt");
         return textOf("copy.txt");
       }},
      {"copied", "util/FileArchive.cpp", "copy.txt", "", true, "",
       [](const std::filesystem::path& data) {
         // Now the copy's name is raced, so the source is made once beforehand. The unnamed stream
         // is closed at the end of the statement, which puts the bytes in the file before the
         // first round. The round shows the copy only if FILECOPYSAVE returned 0, and an empty
         // text otherwise.
         std::ofstream(data / "source.txt", std::ios::binary) << "shop copied\r\n";
         return true;
       },
       [] { return util::FILECOPYSAVE("source.txt", "copy.txt") == 0 ? textOf("copy.txt") : std::string(); }},

      // Moved into another file and removed.
      {"moved",
       "config/VQ_Log.cpp",
       "old.log",
       "shop lines\r\n",
       true,
       "",
       {},
       [] {
         static config::VQ_Log log("", "kept.log", "", false);
         log.cFile = "kept.log";
         // The lines leave old.log for kept.log, so the round reads kept.log to show what was
         // taken.
         log.append("old.log");
         return textOf("kept.log");
       }},
  };

  // The other areas' files.
  roads.push_back({"written", "print/Printer.cpp", "race.pdf", "", false, "%PDF", {}, silent([] {
                     // Has to come before the printer is made, as printing to PDF needs the
                     // application object.
                     guiApplication();
                     const std::unique_ptr<print::Printer> pdf = print::Printer::forDevice("PDF:race.pdf");
                     // endDoc() is called only for a document that did start. The printer goes at
                     // the end of the round, so the next one opens race.pdf with a new printer.
                     if (pdf->startDoc("race")) pdf->endDoc();
                   })});
  roads.push_back({"appended", "print/PrintOrder.cpp", print::kSalesTraceFile, "", false, "create error",
                   [](const std::filesystem::path& data) {
                     // copy_file throws if the target already exists or the source is absent, so
                     // this preparation needs a fresh data folder and fails by exception, not by
                     // returning false.
                     std::filesystem::copy_file(ORV_STANDIN_SALES, data / "SALDRUNE.DLL");
                     std::ofstream(data / "MEROVANT.INI", std::ios::binary)
                         << "[ORDERSHEET]\r\nLAYOUT=SHEET1\r\n";
                     return true;
                   },
                   [] {
                     // Runs in the first round, not when the table is built, so the environment,
                     // the loader's folder and the registered functions change only in a process
                     // that runs this road. The cast to void further down merely marks the
                     // variable as used.
                     static const bool once = [] {
                       ::setenv("ORV_STANDIN_HANDLE", "0", 1);
                       // The working folder is where the preparation put SALDRUNE.DLL. Folder and
                       // environment variable are both set before the first print call below.
                       platform::libraryLoader().setFolder(".");
                       app::registerLibraryWrappers(platform::functions());
                       print::registerPrintOrderFunctions(platform::functions());
                       pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
                       return true;
                     }();
                     // A new order for each round, so nothing a former print changed in it carries
                     // over.
                     const auto order = order::Order_Header::create();
                     order->cOrdNumb = "1001";
                     print::printOrderByLibrary(Value(order), "O");
                     (void)once;
                     return std::string();
                   }});
  roads.push_back({"written", "util/sql/ReportExport.cpp", "export.csv", "", false, "export;line",
                   [](const std::filesystem::path& data) {
                     // The section has the name the round passes to VQR_EXECUTEREPORT, and
                     // EXPORTFILE is the row's raced name. The earlier row for the same function
                     // has no such settings and looks for "no export actions" instead.
                     std::ofstream(data / "ACTION.INI", std::ios::binary)
                         << "[RACE]\r\nREPORT_NAME=STATIC\r\nEXPORTFILE=export.csv\r\n";
                     // The same function logs into Log/, as its other row shows, so the folder is
                     // made ahead. A folder already there is no error, because the result of the
                     // call is not used.
                     std::filesystem::create_directory(data / "Log");
                     return true;
                   },
                   [] {
                     // Registry and action settings are set up by the first round and kept. The
                     // registry is not deleted, so the pointer handed over below stays valid in
                     // later rounds.
                     static platform::ClassRegistry* classes = [] {
                       auto* made = new platform::ClassRegistry;
                       made->add(OneRowReport::staticClassInfo());
                       pub().oActionIni = std::make_shared<config::TIniFile>("ACTION.INI");
                       return made;
                     }();
                     util::sql::VQR_EXECUTEREPORT("RACE", nullptr, classes);
                     return std::string();
                   }});
  // The form converter writes the form data anew before each pricing.
  const std::string form =
      "<?xml version=\"1.0\"?><xfdf><fields><field name=\"Sshop\"><value>1</value></field></fields></xfdf>";
  // The form is captured by value: the local string is gone once raceRoads() has returned, while
  // the round still has to write it.
  roads.push_back({"read", "pricing/retail/PriceListForm.cpp", "FORM.xfdf", form, true, "", {}, [form] {
                     platform::writePlainFile("FORM.xfdf", form, platform::Into::Anew);
                     pricing::retail::GETORDERPRICEWORKAROUND("FORM", "");
                     return textOf("FORM.xfdf");
                   }});
  // Taken from the program's own list, so the row follows a renamed sample file. front() needs
  // that list to hold at least one file.
  const std::string sample =
      std::string("SAMPLEZU6/") + std::string(catalogue::zu6::sample::files().front().name);
  roads.push_back({"written", "catalogue/zu6/Zu6Sample.cpp", sample, "", false, "", {}, silent([] {
                     // Set only where nothing is set yet, so later rounds go on with the object
                     // the first one made.
                     if (!pub().oLensIni) pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
                     catalogue::zu6::sample::importSampleCatalogue();
                   })});
  roads.push_back({"moved",
                   "shape/device/TableauScale.cpp",
                   "SCALE.INI",
                   "[SCREEN]\r\nDESKSIZE=shop\r\n",
                   true,
                   "",
                   {},
                   [] {
                     // Removed first, so each round starts without user settings and cannot show a
                     // value that an earlier take-over left.
                     platform::removeName("USER.INI");
                     config::TIniFile user("USER.INI");
                     // A false or zero result counts as taken over, and the name is looked at only
                     // then, after the call. Only with a plain USER.INI is a missing "shop"
                     // reported as kLost; in the other cases the round shows whatever the file
                     // holds.
                     const bool taken =
                         !shape::device::takeOverScaleIni(user) && platform::lookAtName("USER.INI").plain();
                     // A take-over removes the old file: its value must be in the user's settings then.
                     if (taken && user.GetString("SCREEN", "DESKSIZE") != "shop") return std::string(kLost);
                     return textOf("USER.INI");
                   }});
  roads.push_back({"read", "updater/TextFiles.cpp", "NEWS.TXT", "shop news\r\n", true, "", {}, [] {
                     // Starts empty in each round and is returned whatever readTextFile reports.
                     std::string text;
                     updater::readTextFile("NEWS.TXT", text);
                     return text;
                   }});
  roads.push_back({"written",
                   "config/DefaultSettings.cpp",
                   std::string(config::defaults::files().front().name),
                   "",
                   false,
                   "",
                   {},
                   silent([] { config::writeDefaultSettings("."); })});
  roads.push_back({"appended", "formats/mo1/Mo1Writer.cpp", "ORDER.MO1", "", false, "1001", {}, silent([] {
                     const auto order = order::Order_Header::create();
                     // This number is the text the row looks for in ORDER.MO1, so the two have to
                     // change together.
                     order->cOrdNumb = "1001";
                     formats::mo1::writeMo1Order(*order, "ORDER.MO1");
                   })});
  roads.push_back({"appended", "formats/mdm5/Mdm5Writer.cpp", "ORDER.MDM", "", false, "AENN", {}, [] {
                     const auto order = order::Order_Header::create();
                     order->cOrdNumb = "1001";
                     formats::mdm5::writeMdm5Order(*order, "ORDER.MDM", true, true, 0, {});
                     return std::string();
                   }});
  roads.push_back({"read",
                   "pricing/retail/PdfFields.cpp",
                   "FORM.pdf",
                   "%PDF-1.4\n1 0 obj <</Type/Annot/Subtype/Widget/T(shop)>> endobj\n",
                   true,
                   "",
                   {},
                   [] {
                     std::string all;
                     // The call gets the name without ".pdf", though the row's file is FORM.pdf.
                     // The one widget in it is named by T(shop), so a good read gives "shop;".
                     for (const std::string& field : pricing::retail::GETPDFFIELDS("FORM"))
                       all += field + ";";
                     return all;
                   }});
  roads.push_back({"read",
                   "formats/exchange/JqxOrderXml.cpp",
                   "ORDER.XML",
                   "<JexaOrder><orderdetails><kommision>shop</kommision></orderdetails></JexaOrder>",
                   true,
                   "",
                   {},
                   [] {
                     // The order is new in each round, so a "shop" in cReference can only come
                     // from the kommision element read in this round.
                     const auto order = order::Order_Header::create();
                     formats::exchange::JQX_GETORDERXML("", "ORDER.XML", *order);
                     return order->cReference;
                   }});
  // A send file of the outbox, as a send run writes its orders: each format
  // writes an order at least once, where a plain file stands at the name.
  for (const char* format : {"VCA", "TRFMO1"})
    roads.push_back({"written",
                     "transfer/SendFileFormats.cpp",
                     std::string("ORDERS.") + format,
                     "shop\r\n",
                     true,
                     "",
                     {},
                     [format] {
                       // The captured format points at a string literal, which lives as long as
                       // the program, so the closure may outlast the loop.
                       const auto order = order::Order_Header::create();
                       order->cOrdNumb = "1001";
                       static bool first = true;
                       transfer::SendFileCall call{std::string("ORDERS.") + format, "ORDER"};
                       // The first round is first and last call at once, the second is neither,
                       // the third is both again, so the writer is driven in both ways. The static
                       // belongs to the lambda's body, which both formats share.
                       call.first = call.last = first;
                       first = !first;
                       const transfer::SendFileWritten w = transfer::sendFileWriter(format)(*order, call);
                       // A refusal that gives its reason counts like a written file; only an
                       // outcome with neither returns an empty text.
                       return std::string(w.written || !w.refusal.empty() ? "shop" : "");
                     }});
  // An outbox's send file its receiver takes, added to block by block, and
  // the hold a send run takes on it (its lock file made and removed).
  roads.push_back(
      {"appended", "transfer/AddedBlocks.cpp", "SEND.TXT", "", false, "block",
       [](const std::filesystem::path& data) { return std::filesystem::create_directory(data / "notes"); },
       silent([] {
         // Counted up before use, so the first block is numbered 1001, the next 1002, and no two
         // rounds in a process add under the same number. The notes folder comes from the
         // preparation, which reports failure if the folder was there already.
         static int number = 1000;
         transfer::AddedBlocks blocks("SEND.TXT", "notes", "SEND.TXT");
         blocks.add(std::to_string(++number), "block\r\n");
       })});
  roads.push_back({"written", "transfer/SendFileHold.cpp", ".SEND.TXT.lock", "", false, "", {}, silent([] {
                     // The hold needs a name: an unnamed one would end with its own statement,
                     // while this one lasts until the round returns. A wait of zero milliseconds
                     // keeps a round from standing still at a lock that is taken.
                     const transfer::SendFileHold hold =
                         transfer::SendFileHold::take("SEND.TXT", std::chrono::milliseconds(0), "SEND.TXT");
                   })});
  // A log packed into the log archive, and files packed by name: what the
  // archive took is what was read.
  const auto packed = [](const char* archive) {
    // Reads the first entry only, so the callers need an archive whose first entry is the file
    // they packed. An archive that does not open gives an empty text.
    config::ZipFile zip;
    std::string taken;
    if (zip.open(archive, config::ZipFile::Mode::Read))
      zip.read(0, [&](const char* bytes, std::size_t n) {
        // The bytes come with a length and are added to what is there, so content delivered in
        // several pieces is joined and a zero byte in it is kept.
        taken.append(bytes, n);
        return true;
      });
    return taken;
  };
  roads.push_back({"read", "config/LogArchive.cpp", "race.log", "shop lines\r\n", true, "", {}, [packed] {
                     std::string error;
                     // An empty result means nothing was packed; the round then returns an empty
                     // text and does not read an archive left from before.
                     if (config::packLogFiles("LOGS.ZIP", {"race.log"}, error).empty()) return std::string();
                     return packed("LOGS.ZIP");
                   }});
  roads.push_back({"read", "util/ZipArchive.cpp", "race.txt", "shop lines\r\n", true, "", {}, [packed] {
                     // packed() reads the first entry, so an archive from an earlier round must be
                     // gone or its text could be shown as this round's.
                     platform::removeName("PACKED.ZIP");
                     return util::ZIPFILE(std::vector<std::string>{"race.txt"}, "PACKED.ZIP")
                                ? packed("PACKED.ZIP")
                                : std::string();
                   }});
  roads.push_back(
      {"moved", "tables/ImportFolder.cpp", "import.dat", "shop import\r\n", true, "", {}, [packed] {
         tables::archiveByMonth("", "import.dat", "import.sav");
         // The name is a temporary string that lives until packed() returns, so the pointer from
         // c_str() holds for the whole call.
         return packed(tables::monthlyArchive("").c_str());
       }});
  // A table packed with its indexes rebuilt: each index file removed by its
  // name and built anew there.
  roads.push_back({"moved", "data/dbf/DBF_Table.cpp", "CUSTNAME.NTX", "", false, "UPPER(name)",
                   [](const std::filesystem::path& data) {
                     std::string error;
                     // The table is made without records, and success of the making is the answer
                     // of the preparation; the error text is dropped. The field NAME is what the
                     // index expression UPPER(name) in the round refers to.
                     return platform::dbf::createTable(data / "CUST.DBF", {{"NAME", 'C', 20, 0}}, &error);
                   },
                   silent([] {
                     data::DBF_Table table("", "CUST.DBF", "CUST",
                                           {{"CUSTNAME.NTX", "NAME", false, "UPPER(name)"}}, true, false, 0,
                                           false);
                     table.pack(false, true);
                     // Closes the work areas after the pack, so the next round can open CUST and
                     // its index from the start again.
                     platform::dbf::workAreas().closeAll();
                   })});
  // The error logs of the working folder packed into the month's archive at
  // the start and removed: what the archive took is what was read.
  roads.push_back(
      {"moved", "util/StartupChecks.cpp", "ORVERROR.LOG", "shop error\r\n", true, "", {}, [packed] {
         // The first six characters of the date are year and month, which gives a name of the form
         // ERROR_YYYYMM.ZIP. It is worked out in the round and must match the name the start check
         // packs into.
         const std::string archive = "ERROR_" + platform::todayDtos().substr(0, 6) + ".ZIP";
         // Without this the first entry could be a log packed in an earlier round.
         platform::removeName(archive);
         util::CHECKAPPLICATION(std::string(), false);
         return packed(archive.c_str());
       }});
  // An update of the user's settings that becomes them where none are yet.
  roads.push_back({"moved", "config/ProgramSettings.cpp", "USER.UPD", "[S]\r\nU=shop\r\n", true, "", {}, [] {
                     // Left in place, the settings made by the first round would keep every later
                     // one from taking the update over.
                     platform::removeName("USER.INI");
                     config::createProgramSettings({});
                     return textOf("USER.INI");
                   }});
  // A delivered catalogue file checked before its import: the program
  // user's text, longer by three letters, reads as a bad number.
  roads.push_back({"read", "catalogue/zu6/Zu6InputCheck.cpp", "LENS.DAT", "shop1234\r\n", true, "", {}, [] {
                     catalogue::Zu6FileEntry entry;
                     entry.fileName = "LENS.DAT";
                     // Cuts the line by width: shop1234 gives "shop" and the number 1234, which
                     // passes. A longer name shifts the cut: private1234 gives "priv" and "ate1",
                     // and "ate1" is no number. The verdict alone thus tells which text was read.
                     entry.fields = {{"NAME", 'C', 4, "", -1}, {"NUM", 'N', 4, "", 0}};
                     const catalogue::zu6::Zu6InputFault fault = catalogue::zu6::checkZu6Files(".", {entry});
                     if (fault.defect == catalogue::zu6::Zu6Defect::BadNumber) return std::string("private");
                     // A defect other than BadNumber, such as a file that could not be checked,
                     // returns an empty text and speaks for neither file.
                     return std::string(fault.defect == catalogue::zu6::Zu6Defect::None ? "shop" : "");
                   }});
  // An update of the user's settings merged in, then removed.
  roads.push_back({"moved", "config/TIniFile.cpp", "USER.UPD", "[S]\r\nU=shop\r\n", true, "", {}, [] {
                     // USER.INI is not removed first here, unlike in the row for the program
                     // settings: this road merges into settings and need not find them absent.
                     config::TIniFile user("USER.INI");
                     user.update("USER.UPD");
                     return textOf("USER.INI");
                   }});
  // An archive unpacked into the data folder: its entry written at the name
  // now and then.
  roads.push_back({"written", "util/ZipArchive.cpp", "race.txt", "shop\r\n", true, "",
                   [](const std::filesystem::path& data) {
                     // The file to pack lies in a folder of its own, so packing does not touch
                     // race.txt in the data folder, the name the race is about.
                     std::filesystem::create_directory(data / "entry");
                     std::ofstream(data / "entry" / "race.txt", std::ios::binary) << "unpacked\r\n";
                     return true;
                   },
                   [] {
                     // Packed by the first round only. If that fails, made stays false, and each
                     // later round unpacks nothing and returns an empty text.
                     static const bool made =
                         util::ZIPFILE(std::vector<std::string>{"entry\\race.txt"}, "IN.ZIP");
                     const std::vector<std::string> names =
                         made ? util::UNZIPFILE("IN.ZIP", ".\\") : std::vector<std::string>();
                     return std::string(names.size() == 1 ? "shop" : "");
                   }});
  // The server is started in the row's process before the race.
  static std::unique_ptr<FtpTestServer> server;
  roads.push_back({"read", "transfer/FtpClient.cpp", "ORDERS.TXT", "shop orders\r\n", true, "",
                   [](const std::filesystem::path&) {
                     // The preparation, the round and the closing step share this server through
                     // the static, which a lambda may use without a capture. An empty port means
                     // that it did not start, and the preparation then returns false.
                     server = std::make_unique<FtpTestServer>();
                     return !server->port().empty();
                   },
                   [] {
                     // Connected and logged in once, by the first round; later rounds upload over
                     // the same session. The client is not deleted.
                     static transfer::FtpClient* client = [] {
                       auto* made = new transfer::FtpClient;
                       made->connect(server->address(), {});
                       made->login(FtpTestServer::kUser, FtpTestServer::kPassword);
                       return made;
                     }();
                     // What the server took is what the upload read.
                     return client->upload("ORDERS.TXT", "ORDERS.TXT").ok() ? std::string("shop")
                                                                            : std::string();
                   },
                   [] {
                     // Read before the reset, because afterwards there is no server left to ask
                     // for its root folder.
                     const std::string taken = textOf(server->root() / "ORDERS.TXT");
                     server.reset();
                     return taken;
                   }});
  // The functions share one type, which the braced list needs to be looped over. The rows are
  // moved out of each returned vector, which lives until its inner loop ends.
  for (auto area : {sendRaceRoads, updateRaceRoads, tableRaceRoads, catalogueRaceRoads, windowRaceRoads,
                    writtenWholeRaceRoads})
    for (RaceRoad& road : area()) roads.push_back(std::move(road));
  return roads;
}

// Declared ahead because unracedCallers() uses it before its definition.
static std::vector<Unraced> listedUnraced();

std::vector<Unraced> unracedCallers() {
  // A copy of the fixed list, to which the catalogue's own entries are added.
  std::vector<Unraced> left = listedUnraced();
  for (const Unraced& sql : catalogueUnraced()) left.push_back(sql);
  return left;
}

// The callers without a row and why, whatever the run has.
static std::vector<Unraced> listedUnraced() {
  // An entry is a source path and its reason. The pieces of a reason are neighbouring literals
  // that join without a gap, so a piece that is continued has to end in a blank.
  return {
      {"app/startup/ProgramStart.cpp",
       "makes the start's folders only, each in the folder the walk holds: a link at a folder's name is "
       "refused, and this file opens nothing in them"},
      {"formats/exchange/ImportFile.cpp",
       "makes the import's log folder only, in the folder the walk holds: a link at its name is refused; the "
       "log in it is added to by the import folder's appends, which have their row"},
      {"order/flow/OrderStore.cpp",
       "reads and removes the price viewer's answer only on the price-viewer save, which stores into the SQL "
       "order tables' temporary twins and runs the viewer at every save: a round needs those tables on the "
       "SQL server and the whole save; the SQL save tests put another user's link at the answer's name"},
      {"tables/DbfFirstStart.cpp",
       "makes the tables' folders only, each in the folder the walk holds: a link at a folder's name is "
       "refused; the tables made in them are opened by the engine's walk"},
      {"util/SingleInstance.cpp",
       "its lock file stands in the user's runtime folder (else the temporary folder, where the walk follows "
       "no other user's link) under a name made of the user's id and a hash of the data folder's path, which "
       "no row can name before its folder is made"},
  };
}

}  // namespace orv::test
