#include "tables/DbfFirstStart.h"

#include <algorithm>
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
  // Every field a key expression of the registry names, plus what the
  // maintenance runs and the storage read.
  // The order tables hold every field the DBF order storage reads and writes.
  if (alias == "ORDHEAD")
    return std::vector<FieldInfo>{
        text("ORDNUMB", 10),    text("ORDNUMBX", 20),  text("CUSTNUMB", 10),  text("CUSTNUMBX", 20),
        text("ORDTYPE", 2),     text("REFERENCE", 30), text("ENTRYUSER", 10), date("ENTRYDATE"),
        text("ENTRYTIME", 8),   text("ENTRYFILE", 60), text("ENTRYTYPE", 10), date("SENDDATE"),
        text("SENDTIME", 8),    text("STATUS", 4),     date("STATDATE"),      text("STATTIME", 8),
        text("STATUSER", 10),   date("DELVDATE"),      text("SUPPCODE", 3),   memo("REMARK"),
        text("RECSTAT", 4),     text("RECTYPE", 1),    text("SIDE", 1),       text("CONTROL", 10),
        text("FRAMECAT", 10),   text("PRODPLAN", 20),  text("ORDCAT", 10),    text("CONSNAME", 40),
        text("CONSSTREET", 40), text("CONSCITY", 40),  text("CONSZIPC", 10),  text("CONSREF", 30),
        text("CONSAREA", 40),   text("CONSRES", 20)};
  if (alias == "ORDPROP")
    return std::vector<FieldInfo>{text("ORDNUMB", 10),       text("SIDE", 1),
                                  text("MAT_EXT", 1),        text("GROUP_EXT", 1),
                                  text("STOCKRX", 1),        text("CRIBTYPE", 1),
                                  text("DIAM1", 2),          text("DIAM2", 2),
                                  text("DIAM3", 2),          text("CTO", 1),
                                  number("SPHERE", 6, 2),    number("CYLINDER", 6, 2),
                                  number("AXIS", 3, 0),      number("ADDITION", 5, 2),
                                  number("PRISM1", 5, 2),    number("PRBASE1", 3, 0),
                                  number("PRISM2", 5, 2),    number("PRBASE2", 3, 0),
                                  number("EDGETHICK", 5, 2), number("CENTTHICK", 5, 2),
                                  number("PD", 5, 2),        number("HEIGHT", 5, 2),
                                  number("FDECX", 6, 2),     number("FDECY", 6, 2),
                                  number("DECENTX", 6, 2),   number("DECENTY", 6, 2),
                                  number("BASECURVE", 5, 2), text("REMARK", 60),
                                  text("CONTROL", 30),       text("INDTYPE", 10),
                                  memo("INDIVIDUAL")};
  if (alias == "ORDCOMP")
    return std::vector<FieldInfo>{text("ORDNUMB", 10), text("SIDE", 1),      text("POSITION", 3),
                                  text("COMPTYPE", 2), text("COMPCODE", 10), text("COMPCODEEX", 30),
                                  text("DIAM1", 2),    text("DIAM2", 2),     text("DIAM3", 2),
                                  text("PRSPH", 2),    text("PRTOR", 2)};
  if (alias == "ORDSHAPE")
    return std::vector<FieldInfo>{
        text("ORDNUMB", 10),    text("SIDE", 1),        number("PD", 5, 2),        number("HEIGHT", 5, 2),
        number("FDECX", 6, 2),  number("FDECY", 6, 2),  text("TRCTYPE", 6),        number("DBL", 5, 2),
        number("HBOX", 6, 2),   number("VBOX", 6, 2),   number("CIRC", 7, 2),      number("CORR1", 6, 2),
        text("ETYP", 2),        text("FTYP", 2),        text("BEVP", 2),           number("BEVM", 5, 2),
        number("GDEPTH", 5, 2), number("GWIDTH", 5, 2), number("FPINB", 5, 2),     number("PINB", 5, 2),
        text("POLISH", 1),      number("FRCV", 5, 2),   number("FACEFORMA", 6, 2), memo("DRILL"),
        memo("FORM"),           text("FREFERENCE", 41)};
  if (alias == "ORDSTATUS")
    return std::vector<FieldInfo>{text("ORDNUMB", 10), text("STATUS", 4), date("STATDATE"),
                                  text("STATTIME", 8), text("STATTEXT", 60)};
  if (alias == "FRAME")
    // The local shape library, in the library's field order; the shape as
    // hex text, the drill holes of several holes as a memo.
    return std::vector<FieldInfo>{text("RECTYPE", 2),
                                  text("FTYPE", 2),
                                  text("SUPPCODE", 3),
                                  text("FRAMENO", 20),
                                  text("TRCTYPE", 6),
                                  text("FREFERENCE", 30),
                                  number("DBL", 5, 2),
                                  number("HBOX", 6, 2),
                                  number("VBOX", 6, 2),
                                  number("CIRC", 7, 2),
                                  number("CORR1", 6, 2),
                                  number("CORR2", 6, 2),
                                  text("ETYP", 2),
                                  text("FTYP", 2),
                                  text("BEVP", 2),
                                  number("BEVM", 5, 2),
                                  number("GDEPTH", 5, 2),
                                  number("GWIDTH", 5, 2),
                                  number("FPINB", 5, 2),
                                  number("PINB", 5, 2),
                                  text("POLISH", 1),
                                  number("FRCV", 5, 2),
                                  number("FACEFORMA", 6, 2),
                                  number("PANTO", 5, 2),
                                  text("FBLOCKFLAG", 1),
                                  memo("DRILL"),
                                  memo("FORM")};
  if (alias == "CUSTOMER")
    return std::vector<FieldInfo>{text("CUSTNUMB", 20),  text("NAME1", 40),  text("NAME2", 40),
                                  text("STREET", 40),    text("ZIP", 10),    text("CITY", 40),
                                  text("PASSWORD1", 20), text("CUSTTYPE", 1)};
  return std::nullopt;
}

std::vector<std::string> dbfTablesOfSqlStorage() {
  return {"LENSTYPE", "LENSRANGE", "LENSPRICE", "LENSGEO", "OPTION", "OPTPRICE", "COLOR",
          "COMBI",    "HEAD",      "INFO",      "EXT",     "TRANS",  "FRAME"};
}

std::vector<std::string> createMissingTables(const TIniFile& ini, const TableFields& otherFields,
                                             const std::vector<std::string>& only) {
  std::vector<std::string> made;
  for (const DbfTableEntry& e : SET_DBF_TABLE(ini)) {
    if (!only.empty() && std::find(only.begin(), only.end(), e.cAlias) == only.end()) continue;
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

std::vector<FieldInfo> sessionTableFields() {
  return {{"PROGRAM", 'C', 20},   {"USER", 'C', 20},      {"ONLINE", 'C', 1},      {"EXCLUSIV", 'C', 1},
          {"LOGINDATE", 'D', 8},  {"LOGINTIME", 'C', 8},  {"CHECKDATE", 'D', 8},   {"CHECKTIME", 'C', 8},
          {"CHECKSEC", 'N', 10},  {"COMPNAME", 'C', 40},  {"LOGOFFDATE", 'D', 8},  {"LOGOFFTIME", 'C', 8},
          {"CANCELDATE", 'D', 8}, {"CANCELTIME", 'C', 8}, {"CANCELTYPE", 'C', 10}, {"CANCELUSER", 'C', 20},
          {"SERVICE", 'C', 20},   {"UPDATESEC", 'N', 10}};
}

bool createSessionTable(const std::string& file) {
  if (platform::fileExists(file)) return true;
  const std::filesystem::path host = platform::hostPath(file);
  std::error_code ec;
  if (host.has_parent_path()) std::filesystem::create_directories(host.parent_path(), ec);
  std::string error;
  if (platform::dbf::createTable(host, sessionTableFields(), &error)) return true;
  platform::runtimeLog("Session table " + file + " not made: " + error);
  return false;
}

}  // namespace orv::tables
