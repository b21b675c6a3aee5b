/*
 * Holds the field lists and index keys of the program's own DBF tables, makes the files that are
 * missing, and brings a held field list up to today's. ownTable joins the fields of an alias with
 * its file name, index keys and changed fields, and the other functions that take an alias or walk
 * the table list go through it. createMissingTables asks it first and the caller's otherFields
 * second, then writes the file. currentFields works on a field list alone and touches no file. The
 * session table stands apart, with its own field list and its own create function.
 */
#include "tables/DbfFirstStart.h"

#include <algorithm>
#include <filesystem>

#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "tables/DbfRegistry.h"

namespace orv::tables {
using config::TIniFile;

using platform::dbf::FieldInfo;

namespace {

// The four helpers fill FieldInfo in the order name, type letter, length, decimals. Date and memo
// take no width because the DBF format fixes them: 8 characters for the date, 10 for the reference
// into the memo file.
FieldInfo text(const char* name, int width) { return {name, 'C', width, 0}; }
FieldInfo date(const char* name) { return {name, 'D', 8, 0}; }
FieldInfo memo(const char* name) { return {name, 'M', 10, 0}; }
// The width counts the sign and the decimal point too, as DBF stores numbers as text: width 6 with
// 2 decimals holds -99.99 to 999.99.
FieldInfo number(const char* name, int width, int decimals) { return {name, 'N', width, decimals}; }

}  // namespace

namespace {

// Aliases are compared exactly, in capitals. An alias added here also needs its branch in
// ownTable, or the table comes back with an empty file name and no indexes.
std::optional<std::vector<FieldInfo>> fieldsOf(const std::string& alias) {
  // Every field a key expression below names, plus what the maintenance
  // runs and the storage read.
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
  // INDTYPE must keep its name and a width no smaller than any held one: currentFields takes the
  // width from here when it lengthens an older table.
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
  // The two keys in ownTable join these fields at full width: ordnumb+side+position is 10 + 1 + 3
  // = 14 characters, ordnumb+side+comptype 10 + 1 + 2 = 13. Changing one of these widths changes
  // the key length, so existing index files would no longer fit.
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
  // PASSWORD1 and CUSTTYPE are also named in the earlier list of ownTable. Dropping one here would
  // make currentFields pass over it silently.
  if (alias == "CUSTOMER")
    return std::vector<FieldInfo>{text("CUSTNUMB", 20),  text("NAME1", 40),  text("NAME2", 40),
                                  text("STREET", 40),    text("ZIP", 10),    text("CITY", 40),
                                  text("PASSWORD1", 20), text("CUSTTYPE", 1)};
  // Not an error: nullopt tells createMissingTables to ask otherFields for the alias.
  return std::nullopt;
}

// The key is a DBF index expression over field names of the same table; a plus sign joins
// character fields into one key.
OwnIndex index(const char* file, const char* tag, const char* key) { return {file, tag, key}; }

}  // namespace

// Gives nullopt exactly when fieldsOf does not know the alias. The table is built anew on each
// call, so the caller owns it and may move parts out of it.
std::optional<OwnTable> ownTable(const std::string& alias) {
  std::optional<std::vector<FieldInfo>> fields = fieldsOf(alias);
  if (!fields) return std::nullopt;
  OwnTable t;
  t.fields = std::move(*fields);
  // What the releases before changed: the customer table got its password
  // and customer type with the server's customer list, the individual
  // type of a side grew from three characters to the SQL column's ten.
  if (alias == "ORDHEAD") {
    t.file = "ORDER_HEADER.DBF";
    t.indexes = {index("ORDER_HEADER.NTX", "NUMBER", "ordnumb"),
                 index("ORDER_HEADREF.NTX", "REFER", "reference")};
    // Kept apart from indexes, so a caller that works through indexes alone does not meet this
    // key.
    t.consumerIndexes = {index("ORDER_HEADCONS.NTX", "CONS", "consres")};
  } else if (alias == "ORDPROP") {
    t.file = "ORDER_LENSPROPERTIES.DBF";
    t.indexes = {index("ORDER_LENSPROPERTIES.NTX", "PROP", "ordnumb+side")};
    // Names the field for currentFields, which compares the length actually held with today's 10.
    t.earlier = {{"INDTYPE", 3}};
  } else if (alias == "ORDCOMP") {
    t.file = "ORDER_COMPONENT.DBF";
    t.indexes = {index("ORDER_COMPONENT.NTX", "POSITION", "ordnumb+side+position"),
                 index("ORDER_COMPTYPE.NTX", "TYPE", "ordnumb+side+comptype")};
  } else if (alias == "ORDSHAPE") {
    t.file = "ORDER_SHAPE.DBF";
    t.indexes = {index("ORDER_SHAPE.NTX", "SHAPE", "ordnumb+side")};
  } else if (alias == "ORDSTATUS") {
    t.file = "ORDER_STATUS.DBF";
    t.indexes = {index("ORDER_STATUS.NTX", "STATUS", "ordnumb+status")};
  } else if (alias == "FRAME") {
    t.file = "SALES_FRAME.DBF";
    t.indexes = {index("SALES_FRAME.NTX", "FRAMENO", "suppcode+frameno"),
                 index("SALES_FRAME_REF.NTX", "REFER", "suppcode+freference")};
  } else if (alias == "CUSTOMER") {
    t.file = "SALES_CUSTOMER.DBF";
    t.indexes = {index("SALES_CUSTOMER.NTX", "CUSTNUMB", "custnumb"),
                 index("SALES_CUSTNAME.NTX", "CUSTNAME", "name1")};
    // Length 0 marks a field the earlier table did not have at all; currentFields appends it when
    // the held list lacks it.
    t.earlier = {{"PASSWORD1", 0}, {"CUSTTYPE", 0}};
  }
  return t;
}

// The fields are moved out of the local table, which is discarded with its index lists.
std::optional<std::vector<FieldInfo>> ownTableFields(const std::string& alias) {
  std::optional<OwnTable> t = ownTable(alias);
  if (!t) return std::nullopt;
  return std::move(t->fields);
}

// Starts from a copy of held, so its order and any extra fields survive. Only fields named in
// earlier are looked at: an ORDPROP list with INDTYPE at 3 characters comes back with 10, a
// CUSTOMER list without PASSWORD1 gets it at the end. An unknown alias returns held unchanged.
std::vector<FieldInfo> currentFields(const std::string& alias, const std::vector<FieldInfo>& held) {
  std::vector<FieldInfo> out = held;
  const std::optional<OwnTable> own = ownTable(alias);
  if (!own) return out;
  for (const EarlierField& e : own->earlier) {
    // This comparison is exact, so a name in earlier has to be spelt as in fieldsOf; otherwise the
    // entry is skipped.
    const auto mine = std::find_if(own->fields.begin(), own->fields.end(),
                                   [&](const FieldInfo& f) { return f.name == e.name; });
    if (mine == own->fields.end()) continue;
    // The held names are matched without regard to case, so a field held as "indtype" is widened
    // and not appended a second time.
    const auto there = std::find_if(
        out.begin(), out.end(), [&](const FieldInfo& f) { return platform::equalsNoCase(f.name, e.name); });
    // Character fields only grow: one held at 12 where 10 is today's length stays at 12, so no
    // stored text is cut. A field held with another type is left alone. Appending may invalidate
    // the iterator, which is why it is looked up afresh for each entry.
    if (there == out.end())
      out.push_back(*mine);
    else if (there->type == mine->type && there->type == 'C' && there->length < mine->length)
      there->length = mine->length;
  }
  return out;
}

// Of these thirteen aliases ownTable knows only FRAME; createMissingTables can make the others
// only with an otherFields that describes them.
std::vector<std::string> dbfTablesOfSqlStorage() {
  return {"LENSTYPE", "LENSRANGE", "LENSPRICE", "LENSGEO", "OPTION", "OPTPRICE", "COLOR",
          "COMBI",    "HEAD",      "INFO",      "EXT",     "TRANS",  "FRAME"};
}

// Returns the aliases whose files this call made. An empty only means no restriction. Existing
// files are left as they are, so a second run after full success makes nothing.
std::vector<std::string> createMissingTables(const TIniFile& ini, const TableFields& otherFields,
                                             const std::vector<std::string>& only) {
  std::vector<std::string> made;
  for (const DbfTableEntry& e : SET_DBF_TABLE(ini)) {
    if (!only.empty() && std::find(only.begin(), only.end(), e.cAlias) == only.end()) continue;
    // Joined without a separator, so cFolder has to end with its own.
    const std::string file = e.cFolder + e.cFile;
    // Checked per entry, right before creating: if two aliases name the same file, the second
    // finds the one just made and is not reported.
    if (platform::fileExists(file)) continue;
    std::optional<std::vector<FieldInfo>> fields = ownTableFields(e.cAlias);
    // The program's own description wins where both know the alias. otherFields may be an empty
    // function, hence the test before the call.
    if (!fields && otherFields) fields = otherFields(e.cAlias);
    if (!fields) continue;
    const std::filesystem::path host = platform::hostPath(file);
    // A bare file name has no parent, and there is then no folder to make.
    if (host.has_parent_path()) platform::makeFolders(host.parent_path());
    std::string error;
    if (!platform::dbf::createTable(host, *fields, &error)) {
      platform::runtimeLog("First start: table " + file + " not made: " + error);
      // One table that cannot be made is logged and left out of the result; the remaining ones are
      // still tried.
      continue;
    }
    made.push_back(e.cAlias);
  }
  return made;
}

// Decimals are left out, so they take the default of FieldInfo.
std::vector<FieldInfo> sessionTableFields() {
  return {{"PROGRAM", 'C', 20},   {"USER", 'C', 20},      {"ONLINE", 'C', 1},      {"EXCLUSIV", 'C', 1},
          {"LOGINDATE", 'D', 8},  {"LOGINTIME", 'C', 8},  {"CHECKDATE", 'D', 8},   {"CHECKTIME", 'C', 8},
          {"CHECKSEC", 'N', 10},  {"COMPNAME", 'C', 40},  {"LOGOFFDATE", 'D', 8},  {"LOGOFFTIME", 'C', 8},
          {"CANCELDATE", 'D', 8}, {"CANCELTIME", 'C', 8}, {"CANCELTYPE", 'C', 10}, {"CANCELUSER", 'C', 20},
          {"SERVICE", 'C', 20},   {"UPDATESEC", 'N', 10}};
}

// True means that a file is there, whether found or just made; the fields of a found one are not
// compared with sessionTableFields. False comes only after the reason was logged.
bool createSessionTable(const std::string& file) {
  if (platform::fileExists(file)) return true;
  const std::filesystem::path host = platform::hostPath(file);
  if (host.has_parent_path()) platform::makeFolders(host.parent_path());
  std::string error;
  if (platform::dbf::createTable(host, sessionTableFields(), &error)) return true;
  platform::runtimeLog("Session table " + file + " not made: " + error);
  return false;
}

}  // namespace orv::tables
