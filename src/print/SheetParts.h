#pragma once
// What the order sheets share: the table triple, the one number formatter of
// their cells, the edition code, the job's printer and its end, the footer,
// the logo and the shape drawing. Each sheet keeps its own tables.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "ui/PresentationSpace.h"

namespace orv::config {
class Edition;
}
namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class CallArgs;
}

namespace orv::print {

class ScopedPrintJob;
class XG_Print;

// The tables of one sheet: for each, the default cell list, the format list
// and the rows, as the page object's addTable and printPage take them.
struct SheetTable {
  platform::Value defaults, formats, rows;
};

namespace sheet {

platform::Value arr(std::initializer_list<platform::Value> v);
platform::Value pt(double x, double y);
// The printed width of a table: the sum of its column widths.
double tableWidth(const SheetTable& table);
// 1-based; NIL past the end or for anything but an array.
platform::Value element(const platform::Value& list, size_t i);
bool isEmptyList(const platform::Value& v);
// The number at a 1-based place, 0 when there is none.
double numberAt(const platform::Value& list, size_t i);

// d decimals, trimmed: 2.5 with 2 gives "2.50".
std::string plain(double v, int d);
// "+" for 0 and above: 1.5 gives "+1.50", -0.25 "-0.25".
std::string signedValue(double v);
// Right-aligned in w characters, leading blanks kept; "*" over the width
// when the number does not fit.
std::string width(double v, int w, int d);
// Format w.d without its blanks; "*" over the width when it does not fit.
std::string trimmed(double v, int w, int d);
// A text's number, whole, in three digits: "5" gives "005".
std::string three(const std::string& t);

// Rows of texts as the table takes them.
platform::Value rowsOf(std::vector<platform::Array> rows);
platform::Value defaults(const char* font, double height, double width, const char* alignV,
                         const char* alignH);
platform::Value entry(const char* kind, double index, const char* key, platform::Value value);
platform::Value cellEntry(double row, double col, const char* key, platform::Value value);
// Text n of the language table, "L_n" when it has none.
std::string text(long n);

// The sheet's edition code: TYPE of MEROVANT, or of CONFIGURATION when the
// former key is missing (an empty one counts).
std::string editionCode();

// {right, left} lens products of the ordered sides; a product not found
// stays cleared.
platform::Value readProducts(const platform::Value& order,
                             const std::shared_ptr<data::SQL_Connection>& connection);

// The page object of this call's sheet: on the first sheet a new one on the
// device, handed back through printObject (null after "No printer
// installed!" when there is none); on a later one the job's, its items
// emptied (null, with a log line, when the caller has no job).
std::shared_ptr<XG_Print> sheetJob(platform::Value& printObject, bool newJob, const std::string& deviceName,
                                   const std::string& who);
// After the sheet: the last one ends the document and releases the page
// object and its printer; otherwise the job goes on.
void finishSheet(std::shared_ptr<XG_Print>& job, platform::Value& printObject, bool endJob,
                 ScopedPrintJob& guard);
// Ends the document of a running job and releases its page object.
void endJob(platform::Value& printObject);

// Width (1) or height (2) of the job's page.
double pageSize(const XG_Print& job, size_t i);

// The footer: text 7215 with program, version, date and time, or 7216 with
// date and time when the version is unknown or withProgram is false.
std::string footerLine(bool withProgram = true);

// The logo of GETBITMAPNUMBER for the configuration type at its lower-left
// corner; a number without bitmap draws nothing, never another logo.
void drawLogo(XG_Print& job, ui::PagePoint at, const std::string& who);

struct ShapeDrawing {
  double scale = 1;
  ui::PagePoint size, center;
  // The drill holes also when no outline is drawn.
  bool holesAlways = false;
};
// The two outlines with design details, edge markers ("C") and drill holes
// through the installed drawing; without one nothing (one log line).
void drawShapes(XG_Print& job, const platform::Value& order, const platform::Value& products,
                const std::string& kind, const platform::Value& markers, const config::Edition& edition,
                const ShapeDrawing& how, const std::string& who);

// The twelve arguments of a sheet called by name, with their defaults.
struct SheetCall {
  platform::Value order, products, results, thickness, markers, comparison;
  std::string kind = "O", section = "PRINTER";
  bool first = true, last = true;
  // The caller's page-object variable when it was passed by reference.
  platform::Value* job = nullptr;
  platform::Value local;
};
void readSheetCall(platform::CallArgs& args, SheetCall& call);

// A sheet called by name with its twelve arguments.
template <class Sheet>
platform::Value callSheet(platform::CallArgs& args, Sheet sheet) {
  SheetCall c;
  readSheetCall(args, c);
  return platform::Value(sheet(c.order, c.kind, c.products, *c.job, c.first, c.last, c.results, c.thickness,
                               c.markers, c.comparison, nullptr, c.section));
}

}  // namespace sheet
}  // namespace orv::print
