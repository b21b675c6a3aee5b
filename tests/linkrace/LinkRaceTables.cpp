// The roads over the order tables and the start's own files.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LinkRaceRoads.h"
#include "app/OlderShapeTable.h"
#include "app/menu/OutsidePrograms.h"
#include "app/startup/LifecycleFunctions.h"
#include "app/startup/Main.h"
#include "app/startup/UserThread.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "config/ZipFile.h"
#include "formats/exchange/ImportProgress.h"
#include "formats/exchange/ImportRun.h"
#include "order/Order_Header.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "platform/Clock.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/RecordingLauncher.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/OldValuesJournal.h"
#include "tables/OrderArchive.h"
#include "tables/OrderReorg.h"
#include "tables/OrderUpkeep.h"
#include "tables/OwnTableUpgrade.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kOrderTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

std::string textOf(const fs::path& file) {
  return platform::readPlainFile(file).bytes.value_or(std::string());
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The settings and every registered table, empty, as the first start makes
// them in the data folder (the row's process works there from now on).
bool firstStart(const fs::path& data) {
  if (::chdir(data.c_str()) != 0) return false;
  writeText(data / "MEROVANT.INI", "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  return !tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields).empty();
}

// The live order tables open, once in the round's process.
void openOrderTables() {
  static const bool opened = [] {
    platform::FunctionRegistry scratch;
    order::registerDbfOrderFunctions(scratch);
    return tables::OPEN_DBF_TABLE(std::string(kOrderTables) + ";FRAME", *pub().oLensIni);
  }();
  (void)opened;
}

// Order 1001 stored in the live order tables, which are closed again.
bool storeOrder(const std::string& reference, const platform::Date& entered) {
  platform::FunctionRegistry scratch;
  order::registerDbfOrderFunctions(scratch);
  if (!tables::OPEN_DBF_TABLE(kOrderTables, *pub().oLensIni)) return false;
  const auto order = order::Order_Header::create();
  order->clear();
  order->cOrdNumb = "      1001";
  order->cReference = reference;
  order->dEntryDate = entered;
  const bool written = order->write_DBF_Order();
  tables::CLOSE_DBF_TABLE(kOrderTables);
  platform::dbf::workAreas().closeAll();
  return written;
}

// The first start's tables with the order archive beside them, as the
// archive's first run finds it.
bool withArchive(const fs::path& data) {
  if (!firstStart(data)) return false;
  std::error_code ec;
  fs::create_directory(data / "ORDERARCHIVE", ec);
  for (const auto& e : fs::directory_iterator(data / "ORDER"))
    if (e.is_regular_file()) fs::copy_file(e.path(), data / "ORDERARCHIVE" / e.path().filename(), ec);
  return !ec;
}

// The older program's tables as its data folder holds them, made anew for
// each take-over (which archives and removes them): no orders, one
// individual shape whose seven characters lie at the start of PERMSHAP.HEX.
bool olderData() {
  using platform::Value;
  namespace dbf = platform::dbf;
  const struct {
    const char* file;
    std::vector<dbf::FieldInfo> fields;
    std::vector<Value> row;
  } tables[] = {
      {"DATEN/14.ODA", {{"DO_FLAG", 'C', 1, 0}, {"AKOMM", 'C', 20, 0}}, {}},
      {"DATEN/15.ODA", {{"AKOMM", 'C', 20, 0}, {"SYSNUMM", 'N', 10, 0}}, {}},
      {"DATEN/Permshap.dbf",
       olderShapeFields(),
       {Value("S1"), Value(" I"), Value(7.0), Value(0.0), Value("Shape"), Value("ABC"), Value(""), Value(""),
        Value(""), Value(""), Value("")}},
  };
  // What a take-over that could not archive them left.
  for (const char* left : {"DATEN/14.ODA", "DATEN/14.ODA.KEEP", "DATEN/15.ODA", "DATEN/15.ODX",
                           "DATEN/Permshap.dbf", "DATEN/Permshap.ntx", "DATEN/IMPORT.POS"})
    platform::removeName(left);
  // A take-over that archived them removed their folder too.
  platform::makeFolders("DATEN");
  std::string error;
  for (const auto& t : tables) {
    if (!dbf::createTable(t.file, t.fields, &error) ||
        dbf::workAreas().open(t.file, "older") != dbf::DbfStatus::Ok)
      return false;
    std::vector<std::pair<int, Value>> values;
    for (std::size_t i = 0; i < t.row.size(); ++i) values.emplace_back(static_cast<int>(i), t.row[i]);
    const bool filled =
        t.row.empty() || dbf::workAreas().find("older")->appendRecord(values) == dbf::DbfStatus::Ok;
    dbf::workAreas().close("older");
    if (!filled) return false;
  }
  return true;
}

// Nothing the menu starts runs here.
void recordLaunches() {
  static const platform::ScopedLauncher launcher(std::make_shared<RecordingLauncher>());
}

// The import's record of an order file, named as the import names it.
std::string importRecordName(const std::string& file) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : file) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) hex[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[h & 15];
  return "IMPORT/RUN" + hex + ".TXT";
}

}  // namespace

std::vector<RaceRoad> tableRaceRoads() {
  std::vector<RaceRoad> roads;
  // A table opened with its indexes built anew: each index removed by its
  // name first.
  roads.push_back({"moved", "tables/DbfTables.cpp", "PRODUCT/ZU6_LENSTYPE.NTX", "", false,
                   "suppcode+lenscode", firstStart, [] {
                     tables::openDbfTables("LENSTYPE", *pub().oLensIni, {false, true, false});
                     tables::CLOSE_DBF_TABLE("LENSTYPE");
                     platform::dbf::workAreas().closeAll();
                     return std::string();
                   }});
  // The 3D viewer's lens file copied to the name of the one missing.
  const std::string viewer = "[GLASS1]\r\nfilename=GLASS1.DAT\r\n[GLASS2]\r\nfilename=GLASS2.DAT\r\n";
  const auto show3d = [] {
    recordLaunches();
    platform::removeName("GLASS2.DAT");
    app::SHOW3D();
    return textOf("GLASS2.DAT");
  };
  roads.push_back({"copied", "app/menu/OutsidePrograms.cpp", "GLASS1.DAT", "shop lens\r\n", true, "",
                   [viewer](const fs::path& data) {
                     writeText(data / "Vistreme.ini", viewer);
                     return true;
                   },
                   show3d});
  roads.push_back({"copied", "app/menu/OutsidePrograms.cpp", "GLASS2.DAT", "", true, "",
                   [viewer](const fs::path& data) {
                     writeText(data / "Vistreme.ini", viewer);
                     writeText(data / "GLASS1.DAT", "shop lens\r\n");
                     return true;
                   },
                   show3d});
  // The import's record: read at the start of an order file's import, then
  // an intent added before each store.
  roads.push_back({"appended",
                   "formats/exchange/ImportProgress.cpp",
                   importRecordName("ORDERS.CSV"),
                   "",
                   false,
                   "intent 0",
                   {},
                   [] {
                     formats::exchange::ImportProgress record("ORDERS.CSV", "shop orders");
                     const auto order = order::Order_Header::create();
                     order->dEntryDate = platform::today();
                     record.aboutToStore(0, *order, 1);
                     return std::string();
                   }});
  // The order log of the quit: written anew where orders of the day stand,
  // else removed.
  const auto orderLog = [](bool today) {
    return [today](const fs::path& data) {
      writeText(data / "INTERFACE.INI", "[INTERFACE]\r\nLOGFILE=ORDERS.LOG\r\nLOGTYPE=DAY\r\n");
      if (!firstStart(data)) return false;
      pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
      return storeOrder("logged order", today ? platform::today() : platform::Date::fromYmd(2020, 1, 2));
    };
  };
  const auto quit = [] {
    openOrderTables();
    app::lifecycle::WRITELOGFILES();
    return std::string();
  };
  roads.push_back(
      {"written", "app/startup/OrderLog.cpp", "ORDERS.LOG", "", false, "logged order", orderLog(true), quit});
  roads.push_back(
      {"moved", "app/startup/OrderLog.cpp", "ORDERS.LOG", "shop log\r\n", false, "", orderLog(false), quit});
  // A change of a stored order: its journal's byte added to the marker of
  // changes before the journal goes up.
  roads.push_back({"appended", "tables/OldValuesJournal.cpp", "ORDER/JOURNAL/CHANGES", "", false, "x",
                   [](const fs::path& data) {
                     if (!firstStart(data) || !storeOrder("stored order", platform::today())) return false;
                     fs::remove(data / "ORDER" / "JOURNAL" / "CHANGES");
                     return true;
                   },
                   [] {
                     openOrderTables();
                     // What a delete of the order puts up: its records' deleted marks.
                     std::string error;
                     tables::OldValuesJournal journal;
                     if (journal.begin(*tables::dbfTable("ORDHEAD"), "      1001", {}, {}, error, false))
                       journal.end();
                     return std::string();
                   }});
  // An own table of an earlier layout rewritten at the start: its copy
  // made beside it, the mark that the copy is whole written and removed
  // again once the copy took the table's name (never what stands at the
  // copy's name by then).
  for (const char* beside : {"ORDER/ORDER_LENSPROPERTIES_UPG.TXT", "ORDER/ORDER_LENSPROPERTIES_UPG.DBF"})
    roads.push_back({"written", "tables/OwnTableUpgrade.cpp", beside, "", false, "", firstStart, [] {
                       const std::vector<platform::dbf::FieldInfo> fields =
                           *tables::ownTableFields("ORDPROP");
                       tables::upgradeOwnTable("ORDPROP", "ORDER\\ORDER_LENSPROPERTIES.DBF", fields, fields);
                       // The table keeps its name, as the copy or as itself (with its
                       // second name where the copy's move was refused).
                       const platform::AtName table =
                           platform::lookAtName("ORDER/ORDER_LENSPROPERTIES.DBF").what;
                       return table == platform::AtName::PlainFile || table == platform::AtName::SecondName
                                  ? std::string()
                                  : std::string(kLost);
                     }});
  // The reorganisation and the archive run, each after a backup of the
  // order folder into its zip of the turn (the first here, every time):
  // the zip of that turn removed by its name, then written anew.
  roads.push_back(
      {"moved", "tables/OrderReorg.cpp", "archive/Order0.zip", "", false, "ORDER_HEADER.DBF", firstStart, [] {
         openOrderTables();
         pub().oLensIni->SetString("REORGANISATION", "ZIPNUM", "0");
         tables::ReorgOptions reorg;
         reorg.lMsg = false;
         reorg.lLogMode = true;
         tables::REORG_ORDER_DBF(reorg);
         return std::string();
       }});
  roads.push_back({"moved", "tables/OrderArchive.cpp", "archive/OrderSave0.zip", "", false,
                   "ORDER_HEADER.DBF", withArchive, [] {
                     openOrderTables();
                     pub().oLensIni->SetString("SAVEORDER", "ZIPNUM", "0");
                     tables::ArchiveOptions archive;
                     archive.lMsg = false;
                     archive.lShow = false;
                     tables::ARCHIVE_ORDER_DBF(archive);
                     return std::string();
                   }});
  // A memo file compacted: the table copied beside itself, the copy then
  // put in its place by renaming (never what stands at the copy's name by
  // then).
  for (const char* copy : {"ORDER/temp_header.dbf", "ORDER/temp_header.dbt"})
    roads.push_back({"written", "tables/OrderUpkeep.cpp", copy, "", false, "", firstStart, [] {
                       tables::compactMemo("ORDHEAD", "ORDER_HEADER.DBF", "temp_header", "ORDER\\");
                       // Whatever the copy's name met, the table and its memo stay plain files.
                       for (const char* kept : {"ORDER/ORDER_HEADER.DBF", "ORDER/ORDER_HEADER.DBT"})
                         if (!platform::lookAtName(kept).plain()) return std::string(kLost);
                       return std::string();
                     }});
  // The session's look whether another process of the shop is at work
  // before it makes its table: the mark file tried for another's lock.
  roads.push_back({"read", "app/startup/UserThread.cpp", "SYSTEM_USER.LCK", "shop mark\r\n", false, "",
                   [](const fs::path& data) {
                     if (::chdir(data.c_str()) != 0) return false;
                     writeText(data / "MEROVANT.INI",
                               "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[USER]\r\nNAMETYPE=INIFILE\r\n");
                     writeText(data / "USER.INI", "[USER]\r\nNAME=RACE\r\n");
                     pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
                     pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
                     return true;
                   },
                   [] {
                     // Where its table is missing, a session makes it only while the mark
                     // shows nobody at work.
                     platform::removeName("SYSTEM_USER.DBF");
                     const auto session = std::make_shared<app::UserThread>();
                     return std::string();
                   }});
  // An order file of the interface that passes each file on: read by the
  // import, copied to the export folder, then archived (or put aside).
  roads.push_back({"copied", "formats/exchange/ImportRun.cpp", "IN/ORDERS.CSV", "shop order\r\n", true, "",
                   [](const fs::path& data) {
                     if (!firstStart(data)) return false;
                     writeText(data / "INTERFACE.INI",
                               "[TARVENO]\r\nIMPORTPATH=IN\\\r\nIMPORTFILE=*.CSV\r\nIMPORTTYPE=CSVGLO\r\n"
                               "EXPORTPATH=OUT\\\r\nEXPORTFILE=COPY.CSV\r\nARCHPATH=ARCH\\\r\n");
                     pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
                     for (const char* folder : {"OUT", "ARCH"}) fs::create_directory(data / folder);
                     return true;
                   },
                   [] {
                     platform::removeName("OUT/COPY.CSV");
                     formats::exchange::ImportRunCall call;
                     call.interface = "TARVENO";
                     platform::Value last;
                     formats::exchange::runOrderImport(call, last);
                     return textOf("OUT/COPY.CSV");
                   }});
  // The take-over of the older program's data folder: the individual
  // shapes read from PERMSHAP.HEX into the local shape table.
  roads.push_back(
      {"read", "app/startup/OldDataImport.cpp", "DATEN/PERMSHAP.HEX", "shop123", true, "", firstStart, [] {
         static data::DBF_Table* frames = [] {
           tables::OPEN_DBF_TABLE("FRAME", *pub().oLensIni);
           return tables::dbfTable("FRAME");
         }();
         if (!olderData() || !app::lifecycle::IMPORTDATEN() || !frames) return std::string();
         std::string last;
         for (frames->goTop(); !frames->eof(); frames->skip(1)) last = frames->fieldGet("FORM").text();
         return last;
       }});
  // The start's archive of the web log: copied under a stamped name, packed,
  // and both removed once the archive holds the copy (the archive taken away
  // after each round, so that what it holds is this round's copy).
  roads.push_back({"copied", "app/startup/Main.cpp", "ARCHIVE/WEBLOG.TXT", "shop log\r\n", true, "", {}, [] {
                     app::archiveWebLog();
                     std::string taken;
                     config::ZipFile zip;
                     if (zip.open("ARCHIVE/WEBLOG.ZIP", config::ZipFile::Mode::Read))
                       zip.read(0, [&](const char* bytes, std::size_t n) {
                         taken.append(bytes, n);
                         return true;
                       });
                     zip.close();
                     platform::removeName("ARCHIVE/WEBLOG.ZIP");
                     return taken;
                   }});
  return roads;
}

}  // namespace orv::test
