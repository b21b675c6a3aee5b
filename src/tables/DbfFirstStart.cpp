#include "tables/DbfFirstStart.h"

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"
#include "platform/RuntimeLog.h"
#include "tables/DbfRegistry.h"

namespace orv::tables {
using config::TIniFile;

using platform::dbf::FieldInfo;

namespace {

FieldInfo text(const char* name, int width) { return {name, 'C', width, 0}; }
FieldInfo date(const char* name) { return {name, 'D', 8, 0}; }
FieldInfo memo(const char* name) { return {name, 'M', 10, 0}; }
FieldInfo number(const char* name, int width, int decimals) { return {name, 'N', width, decimals}; }

}  // namespace

std::optional<std::vector<FieldInfo>> ownTableFields(const std::string& alias) {
  // Every field a key expression of the registry names, plus what the order
  // storage and the maintenance runs read (status, dates, memo texts).
  if (alias == "ORDHEAD")
    return std::vector<FieldInfo>{text("ORDNUMB", 20),   text("ORDNUMBX", 20), text("ORDNUMBH", 20),
                                  text("REFERENCE", 30), text("CONSRES", 20),  text("CUSTNUMB", 20),
                                  date("ORDDATE"),       text("STATUS", 2),    text("SIDES", 1),
                                  memo("MEMO")};
  if (alias == "ORDPROP")
    return std::vector<FieldInfo>{text("ORDNUMB", 20), text("SIDE", 1), text("LENSCODE", 6), memo("MEMO")};
  if (alias == "ORDCOMP")
    return std::vector<FieldInfo>{text("ORDNUMB", 20), text("SIDE", 1), text("POSITION", 3),
                                  text("COMPTYPE", 3), text("CODE", 6)};
  if (alias == "ORDSHAPE") return std::vector<FieldInfo>{text("ORDNUMB", 20), text("SIDE", 1), memo("SHAPE")};
  if (alias == "ORDSTATUS")
    return std::vector<FieldInfo>{text("ORDNUMB", 20), text("STATUS", 2), date("STATDATE"),
                                  text("STATTIME", 8)};
  if (alias == "FRAME")
    return std::vector<FieldInfo>{text("SUPPCODE", 3), text("FRAMENO", 20),    text("FREFERENCE", 30),
                                  text("DESCR", 40),   number("PRICE", 10, 2), memo("INFO")};
  if (alias == "CUSTOMER")
    return std::vector<FieldInfo>{text("CUSTNUMB", 20), text("NAME1", 40), text("NAME2", 40),
                                  text("STREET", 40),   text("ZIP", 10),   text("CITY", 40)};
  return std::nullopt;
}

std::vector<std::string> createMissingTables(const TIniFile& ini, const TableFields& otherFields) {
  std::vector<std::string> made;
  for (const DbfTableEntry& e : SET_DBF_TABLE(ini)) {
    const std::string file = e.cFolder + e.cFile;
    if (platform::fileExists(file)) continue;
    std::optional<std::vector<FieldInfo>> fields = ownTableFields(e.cAlias);
    if (!fields && otherFields) fields = otherFields(e.cAlias);
    if (!fields) continue;
    const std::filesystem::path host = platform::hostPath(file);
    std::error_code ec;
    if (host.has_parent_path()) std::filesystem::create_directories(host.parent_path(), ec);
    std::string error;
    if (!platform::dbf::createTable(host, *fields, &error)) {
      platform::runtimeLog("First start: table " + file + " not made: " + error);
      continue;
    }
    made.push_back(e.cAlias);
  }
  return made;
}

}  // namespace orv::tables
