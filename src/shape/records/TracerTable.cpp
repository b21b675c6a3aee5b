/*
 * Keeps two fixed tables: the selectable tracers with their connection settings, and the model and
 * format names that orders use for tracer codes. The first is turned into a runtime array on
 * request, in full or reduced depending on two library files. The second is searched in both
 * directions. Codes, formats and models repeat in it, so the first matching row wins and moving a
 * row changes results. Translating there and back need not return the starting values.
 */
#include "shape/records/TracerTable.h"

#include <system_error>
#include <vector>

#include "platform/Paths.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::records {

namespace {

// The members up to dtr become the columns of the runtime table, in this order. inReduced is not
// handed out; it only decides whether the row appears when a library is absent. The rows are
// initialised by position, so a new member has to be added to each of them at the same place.
struct TracerRow {
  const char* code;
  const char* model;
  bool oma;
  const char* kind;
  int baud;
  const char* parity;
  int dataBits;
  int stopBits;
  bool software, hardware, dtr;
  bool inReduced;
};

// The model names of the QAM, XIQ and YUZ families are our own neutral
// designations; they are only shown to the user.
constexpr TracerRow kTracers[] = {
    {"", "", false, " ", 0, "", 0, 0, false, false, false, true},
    {"BRIVCA", "Briot Scanform Net II", true, "S", 19200, "N", 8, 1, false, true, false, true},
    {"BRIVCA", "Briot Scanform Net III", true, "S", 19200, "N", 8, 1, false, true, false, true},
    {"QAMKAP", "QAM Tracer K", false, "S", 19200, "N", 8, 1, true, false, false, true},
    {"QAMVCA", "QAM Tracer V1", true, "S", 19200, "N", 8, 1, false, true, true, true},
    {"QAMVCA", "QAM Tracer V2", true, "S", 19200, "N", 8, 1, false, true, true, true},
    {"QAMVCA", "QAM Tracer V3", true, "S", 19200, "N", 8, 1, false, true, true, true},
    {"QAMNAT", "QAM Tracer N", true, "S", 19200, "N", 8, 1, true, false, false, true},
    {"QAMTES", "QAM Tracer T", true, "S", 19200, "N", 8, 1, false, false, false, true},
    {"LANVCA", "QAM Tracer LAN", false, "L", 0, "", 0, 0, false, false, false, false},
    {"LANVCA", "i-Tronics 1000", false, "L", 0, "", 0, 0, false, false, false, false},
    {"FJINAT", "Fuji 300TX", true, "S", 38400, "N", 8, 1, false, false, false, true},
    {"XIQNAT", "XIQ Tracer N", true, "S", 9600, "E", 8, 2, false, false, false, true},
    {"XIQVCA", "XIQ Tracer V", true, "S", 19200, "N", 8, 1, true, false, false, true},
    {"X5UXQ3", "XIQ Tracer U5", true, "U", 0, "", 0, 0, false, false, false, false},
    {"X3UNAT", "XIQ Tracer U3", true, "U", 0, "", 0, 0, false, false, false, false},
    {"XGSXQ3", "XIQ Tracer GS", false, "S", 19200, "N", 8, 1, false, false, false, false},
    {"HVZVCA", "Huvitz CFR-4000", true, "S", 38400, "N", 8, 1, false, false, false, true},
    {"HVZVCA", "Huvitz HFR-8000", true, "S", 38400, "N", 8, 1, false, false, false, true},
    {"HVZVCA", "Huvitz Excelon", true, "S", 38400, "N", 8, 1, false, false, false, true},
    {"YUZVCA", "YUZ Tracer V", true, "S", 9600, "N", 8, 1, false, false, false, true},
    {"YUZNAT", "YUZ Tracer N", true, "S", 9600, "N", 8, 1, false, false, false, true},
    {"NOPVCA", "Nat. Opt. 4T", true, "S", 19200, "N", 8, 1, false, false, false, true},
    {"NOPVCA", "Nat. Opt. 5T", true, "S", 19200, "N", 8, 1, false, false, false, true},
    {"NOPVCA", "Nat. Opt. Dimension", true, "S", 19200, "N", 8, 1, false, false, false, true},
    {"NDKNAT", "Nidek LT series", true, "S", 9600, "N", 8, 1, false, false, false, true},
    {"NDKLAN", "Nidek LT 1000 LAN", false, "L", 0, "", 0, 0, false, false, false, true},
    {"NDKLAN", "Nidek RD 100", false, "L", 0, "", 0, 0, false, false, false, true},
    {"TKBNAT", "Takubomatic FD-80", true, "S", 9600, "N", 8, 1, false, false, false, true},
    {"TPCVCA", "Topcon FR-50", true, "S", 9600, "N", 8, 1, false, false, false, true},
    {"VISVCA", "Visslo ST-88", true, "S", 57600, "N", 8, 1, false, false, false, true},
    {"WCONAT", "Weco Trace II", false, "S", 19200, "N", 8, 1, false, true, true, true},
    {"NDKNAT", "Weco Trace II RSC", true, "S", 9600, "N", 8, 1, false, false, false, true},
    {"WCOVCA", "Weco Trace II HC", true, "S", 9600, "N", 8, 1, false, true, true, true},
    {"WCOVCA", "Weco Trace III", true, "S", 19200, "N", 8, 1, false, true, false, true},
    {"TBLNAT", "Tableau / Mouse", false, " ", 0, "", 0, 0, false, false, false, true},
    {"TRCIMP", "Import shape file", false, " ", 0, "", 0, 0, false, false, false, true},
};

// No single member is a key: one code can have several models, and one model can stand under two
// formats, as "QAM-Device-A" does.
struct XmlName {
  const char* code;
  const char* model;
  const char* format;
};

// Order decides where several rows match. The device models and native
// formats of the QAM, XIQ and YUZ families are our own designations; the
// reverse direction tells rows apart by them, so each is distinct.
constexpr XmlName kXmlNames[] = {
    {"XIQNAT", "XIQ-Device-A", "XIQ-Native"},     {"XIQNAT", "XIQ-Device-B", "XIQ-Native"},
    {"XIQVCA", "XIQ-Device-C", "OMA3.02"},        {"XIQVCA", "XIQ-Device-D", "OMA3.02"},
    {"QAMNAT", "QAM-Device-A", "QAM-Native"},     {"QAMNAT", "QAM-Device-A", "MO1"},
    {"QAMKAP", "QAM-Device-B", "QAM-Native"},     {"QAMVCA", "QAM-Device-C", "OMA3.02"},
    {"QAMVCA", "QAM-Device-D", "OMA3.02"},        {"NOPVCA", "National Optronics 4T", "T4"},
    {"BRIVCA", "Briot ScanfomNet II", "OMA3.02"}, {"WCONAT", "Weco Trace II", "WECO"},
    {"WCOVCA", "Weco Trace III", "OMA3.02"},      {"NDKLAN", "Nidek LT700", "NIDEK"},
    {"NDKNAT", "Nidek LT900", "NIDEK"},           {"NDKVCA", "Nidek LT900 OMA", "OMA3.02"},
    {"NDKLAN", "Nidek LT1000", "NIDEK"},          {"NDKLAN", "Unknown", "NIDEK"},
    {"YUZNAT", "YUZ-Device-A", "NIDEK"},          {"YUZVCA", "YUZ-Device-B", "OMA3.02"},
    {"TPCVCA", "Topcon FR50", "OMA3.02"},         {"TKBVCA", "Takubomatic FD80", "OMA3.02"},
};

// With the error code, a file that cannot be examined counts as absent instead of raising an
// exception.
bool regularFileIn(const std::filesystem::path& folder, const char* name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolveIn(folder, name), ec);
}

// Looks at the model alone, compared exactly and with case. The pointer leads into the fixed table
// and stays valid; null means the model is not listed.
const XmlName* firstWithModel(const std::string& model) {
  for (const XmlName& row : kXmlNames)
    if (row.model == model) return &row;
  return nullptr;
}

}  // namespace

platform::Array tracerTable(const std::filesystem::path& folder) {
  // One library alone counts the same as none: both must be there for the full table.
  const bool full = regularFileIn(folder, "VQTRACERLIB.DLL") && regularFileIn(folder, "XBTBASE4.DLL");
  platform::Array table;
  for (const TracerRow& t : kTracers) {
    // The reduced table leaves out rows such as those of "LANVCA", so a row's index can differ
    // between the two tables.
    if (!full && !t.inReduced) continue;
    // In the reduced table "FJINAT" is handed out as "FJIVCA", with its other columns unchanged.
    // The string view makes this a comparison of text, not of pointers.
    const std::string code = !full && std::string_view(t.code) == "FJINAT" ? "FJIVCA" : t.code;
    // The order of these values must match TracerColumn, since readers address the columns by
    // position. Numbers are stored as double.
    table.push_back(platform::Value::newArray({
        platform::Value(code),
        platform::Value(t.model),
        platform::Value(t.oma),
        platform::Value(t.kind),
        platform::Value(double(t.baud)),
        platform::Value(t.parity),
        platform::Value(double(t.dataBits)),
        platform::Value(double(t.stopBits)),
        platform::Value(t.software),
        platform::Value(t.hardware),
        platform::Value(t.dtr),
    }));
  }
  return table;
}

// Both outputs are set for every code. The first row with the code is taken, so "XIQNAT" gives
// "XIQ-Device-A" and the second row of that code is not reached from here.
void tracerToXml(const std::string& code, std::string& format, std::string& model) {
  model = "Unknown";
  for (const XmlName& row : kXmlNames) {
    if (row.code == code) {
      format = row.format;
      model = row.model;
      return;
    }
  }
  // An unlisted code gets its format from its protocol part and keeps the model "Unknown":
  // "HVZVCA" gives "OMA3.02", "FJINAT" gives "NIDEK".
  format = code.find("VCA") != std::string::npos ? "OMA3.02" : "NIDEK";
}

// Narrows down by format first, then by model, and ends with a default, so some code is returned
// for every input, including empty texts.
std::string tracerFromXml(const std::string& format, const std::string& model) {
  std::vector<const XmlName*> sameFormat;
  for (const XmlName& row : kXmlNames)
    if (row.format == format) sameFormat.push_back(&row);
  // A format with a single row settles the matter without the model: "T4" is "NOPVCA" whatever the
  // model says.
  if (sameFormat.size() == 1) return sameFormat.front()->code;
  // A model decides among the rows of a format, even one listed under another.
  if (const XmlName* byModel = firstWithModel(model)) return byModel->code;
  // With an unlisted model the first row of the format is taken, so "NIDEK" gives "NDKLAN". If the
  // format is unlisted too, the result is "XIQVCA".
  return sameFormat.empty() ? "XIQVCA" : sameFormat.front()->code;
}

void registerTracerTableFunctions(platform::FunctionRegistry& r) {
  // The folder is examined again at each call, so the result follows the library files present at
  // that moment.
  r.bind("GETALLTRACER", [] { return tracerTable(platform::programFolder()); });
  // The three texts are references, so results go back through the arguments: one direction writes
  // format and model, the other only the tracer code.
  r.bind("TranslateTracer",
         [](std::string& tracer, std::string& format, std::string& model, std::string_view mode) {
           // The comparison is exact; every other mode text runs the reverse direction. Leaving
           // the mode out means "VQ2XML".
           if (mode == "VQ2XML")
             tracerToXml(tracer, format, model);
           else
             tracer = tracerFromXml(format, model);
         },
         {"cTracer", "cTrcFormat", "cTrcType", {"cMode", "VQ2XML"}});
}

}  // namespace orv::shape::records
