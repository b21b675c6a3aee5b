/*
 * Holds the steps that sheets share around their own layout: reading the call, fetching products,
 * opening or resuming the print job, drawing logo and shapes, and closing up. Data travels as
 * Value lists counted from 1, and element() and numberAt() turn gaps into NIL or 0, so the drawing
 * code needs few checks of its own. The job lives in a Value of the caller's: sheetJob() stores or
 * finds it there, and finishSheet() or endJob() empties it once the job is stopped, which is how
 * one job can span several sheets.
 */
#include "print/SheetParts.h"

#include <cmath>
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "print/MemberByName.h"
#include "print/Printer.h"
#include "print/SheetEdition.h"
#include "print/SheetGraphic.h"
#include "print/SheetLogos.h"
#include "print/XG_Print.h"
#include "print/XG_Table.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/PolarShape.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/PrintBitmap.h"
#include "ui/PrinterList.h"
#include "util/VersionText.h"

namespace orv::print::sheet {

using platform::Array;
using platform::Value;

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }
Value pt(double x, double y) { return arr({x, y}); }

// Builds a throwaway table from the same defaults, rows and formats only to measure it; nothing is
// printed.
double tableWidth(const SheetTable& table) {
  return numberAt(XG_Table(table.defaults, table.rows, table.formats).sizeTab(), 1);
}

// Positions start at 1. Zero is refused before the subtraction, which would otherwise wrap round,
// and a non-list or a position past the end gives NIL, so nested calls can go through missing
// levels.
Value element(const Value& list, size_t i) {
  if (!list.isArray() || !list.array() || i == 0 || list.array()->size() < i) return {};
  return list.array()->at(i - 1);
}

// Anything that is not a list counts as empty, so after a false result the caller may use array()
// directly.
bool isEmptyList(const Value& v) { return !v.isArray() || !v.array() || v.array()->empty(); }

double numberAt(const Value& list, size_t i) {
  const Value v = element(list, i);
  return v.isNumber() ? v.number() : 0;
}

Value rowsOf(std::vector<platform::Array> rows) {
  platform::Array out;
  for (auto& r : rows) out.push_back(Value::newArray(std::move(r)));
  return Value::newArray(std::move(out));
}

Value defaults(const char* font, double height, double width, const char* alignV, const char* alignH) {
  return arr({font, 1.0, height, width, false, alignV, alignH, "T"});
}

Value entry(const char* kind, double index, const char* key, Value value) {
  return arr({kind, index, key, std::move(value)});
}

// The position is a {row, column} pair where entry() takes a single index.
Value cellEntry(double row, double col, const char* key, Value value) {
  return arr({"P", pt(row, col), key, std::move(value)});
}

std::string text(long n) { return config::text(n); }

std::string plain(double v, int d) { return platform::allTrim(platform::numberToText(v, 20, d)); }
// Zero counts as positive: 0 gives "+0.00", and 1.5 gives "+1.50". A negative value brings its own
// sign.
std::string signedValue(double v) { return (v >= 0 ? "+" : "") + plain(v, 2); }
// Keeps the leading blanks of the field, so figures line up; trimmed() drops them.
std::string width(double v, int w, int d) { return platform::numberToText(v, w, d); }
std::string trimmed(double v, int w, int d) { return platform::allTrim(platform::numberToText(v, w, d)); }
// Rounds the number at the start of the text to a whole one and pads it with zeros: "7.5" becomes
// 8 and then "008".
std::string three(const std::string& t) {
  return platform::numberToTextZero(platform::roundHalfAway(platform::leadingNumber(t), 0), 3);
}

std::string editionCode() { return config::edition().typeOrConfigurationIfMissing(); }

// Returns {right, left} with a product for both sides, whether ordered or not.
Value readProducts(const Value& order, const std::shared_ptr<data::SQL_Connection>& connection) {
  Array pair;
  for (bool right : {true, false}) {
    auto product = std::make_shared<catalogue::LensProduct>(right ? "R" : "L", connection);
    product->clear();
    const Value side = memberByName(order, right ? "oSideR" : "oSideL");
    if (memberFlag(side, "lOrder")) {
      const Value code = element(element(memberByName(side, "aCode"), 1), 1);
      // A product not found stays cleared: the sheet prints without it.
      product->read_Product(memberText(order, "cSupplier"), code.isText() ? code.text() : std::string(), "B");
    }
    // Added for an unordered side too; otherwise the left product would move to position 1 and be
    // taken for the right one.
    pair.push_back(Value(product));
  }
  return Value::newArray(std::move(pair));
}

// A new job is stored in printObject, so that a later call with newJob false can go on with it.
// Null means there is nothing to print on, and the user or the log has already been told.
std::shared_ptr<XG_Print> sheetJob(Value& printObject, bool newJob, const std::string& deviceName,
                                   const std::string& who) {
  if (newJob) {
    std::shared_ptr<PrintDevice> printer;
    if (!ui::installedPrinters().names.empty()) printer = Printer::forDevice(deviceName);
    if (!printer) {
      platform::showMessage("No printer installed!", "ERROR");
      return nullptr;
    }
    auto job = std::make_shared<XG_Print>(printer);
    printObject = Value(job);
    return job;
  }
  auto job = std::dynamic_pointer_cast<XG_Print>(printObject.isObject() ? printObject.object() : nullptr);
  if (!job) {
    platform::runtimeLog(who + ": no print job to go on with; order not printed");
    return nullptr;
  }
  // A resumed job gets a fresh item list, so the items of the sheet before are not carried into
  // this one.
  job->aItem = std::make_shared<Array>();
  return job;
}

void finishSheet(std::shared_ptr<XG_Print>& job, Value& printObject, bool endJob, ScopedPrintJob& guard) {
  if (endJob) {
    job->stopPrint();
    // The job's printer is the page object's: both go with the argument.
    printObject = Value();
    job.reset();
  } else {
    // The job has to outlive this sheet, so the guard is released and leaving the scope does not
    // end it.
    guard.dismiss();
  }
}

// May be called with an argument that holds no print job: nothing is stopped then, but the
// argument is still emptied.
void endJob(Value& printObject) {
  if (auto job = std::dynamic_pointer_cast<XG_Print>(printObject.isObject() ? printObject.object() : nullptr))
    job->stopPrint();
  printObject = Value();
}

// Reads the i-th number of the first entry setPageSize() returns; without a presentation space the
// result is 0.
double pageSize(const XG_Print& job, size_t i) {
  const Value size = job.oPS ? job.oPS->setPageSize() : Value();
  const Value v = element(element(size, 1), i);
  return v.isNumber() ? v.number() : 0;
}

std::string footerLine(bool withProgram) {
  const std::string when = platform::dateToText(platform::today()) + " " + platform::currentTimeText();
  const std::string product = platform::allTrim(util::versionEntry("ProductName").value_or(""));
  const std::string version = platform::allTrim(util::versionEntry("FileVersion").value_or(""));
  // The program is named only when both name and version are known; if either is blank, the text
  // with just the date and time is used.
  if (withProgram && !product.empty() && !version.empty())
    return config::text(7215, {config::LangParam::Named{"PROGRAM", product + " " + version},
                               config::LangParam::Named{"DATETIME", when}});
  return config::text(7216, {config::LangParam::Named{"DATETIME", when}});
}

void drawLogo(XG_Print& job, ui::PagePoint at, const std::string& who) {
  const int number = GETBITMAPNUMBER("ORDERSHEET", config::edition().configuration(), kDefaultLogo);
  ui::PrintBitmap logo;
  if (!job.oPS || !logo.load(number)) {
    // Never another firm's logo in its place.
    platform::runtimeLog(who + ": logo bitmap " + std::to_string(number) + " not found; no logo");
    return;
  }
  // The target box is exactly the bitmap's own size, so the logo is not stretched.
  logo.draw(*job.oPS, at, {at.x + logo.xSize(), at.y + logo.ySize()});
}

void readSheetCall(platform::CallArgs& args, SheetCall& call) {
  const auto textOr = [&](size_t i, const char* fallback) {
    return args[i].isText() ? args[i].text() : std::string(fallback);
  };
  // A missing flag counts as true, so a call that gives neither first nor last is a complete job
  // of one sheet.
  const auto flagOr = [&](size_t i) { return args[i].isLogical() ? args[i].logical() : true; };
  call.order = args[0];
  call.kind = textOr(1, "O");
  call.products = args[2];
  call.job = args.ref(3);
  // Without a variable passed by reference, the job is kept in the call itself. The pointer then
  // aims into this SheetCall, so it must not be copied or moved while the pointer is in use.
  if (!call.job) {
    call.local = args[3];
    call.job = &call.local;
  }
  call.first = flagOr(4);
  call.last = flagOr(5);
  call.results = args[6];
  call.thickness = args[7];
  call.markers = args[8];
  call.comparison = args[9];
  call.section = textOr(11, "PRINTER");
}

namespace {

// The order holds diameters and the generator takes radii: nDM1 70 with nDM3 60 gives an oval of
// 35 and 30, and nDM3 0 a round of 35.
Value cribOutline(const Value& side) {
  const double dm1 = memberNumber(side, "nDM1"), dm3 = memberNumber(side, "nDM3");
  shape::geometry::PolarShape crib;
  // An oval of two equal diameters builds nothing: that outline stays empty.
  if (dm3 > 0)
    shape::geometry::GENERATECRIBSHAPE("O", dm1 / 2, dm3 / 2, 25, 360, crib);
  else
    shape::geometry::GENERATECRIBSHAPE("R", dm1 / 2, 0, 25, 360, crib);
  Array out;
  shape::geometry::writeShape(out, crib);
  return Value::newArray(std::move(out));
}

// Elements 19, 24 and 28 (1-based) of a side's detail list.
void adjustDetails(Value& details, double minDiameter, bool referenceLines) {
  if (!details.isArray() || !details.array()) return;
  Array& d = *details.array();
  // Lengthened so that the three positions exist; a longer list keeps its other elements.
  if (d.size() < 28) d.resize(28);
  d[18] = Value(minDiameter);
  d[23] = Value("NBR");
  d[27] = Value(referenceLines);
}

}  // namespace

// Outlines come from the tracer data if the order has a form, else from the crib diameters, except
// on an "O" sheet, which then has none. Details and edge markers need outlines; drill holes can be
// drawn without them.
void drawShapes(XG_Print& job, const Value& order, const Value& products, const std::string& kind,
                const Value& markers, const config::Edition& edition, const ShapeDrawing& how,
                const std::string& who) {
  std::unique_ptr<SheetGraphic> g = makeSheetGraphic();
  if (!g) {
    platform::runtimeLog(who + ": no shape drawing available; sheet printed without it");
    return;
  }
  const Value sideR = memberByName(order, "oSideR"), sideL = memberByName(order, "oSideL");
  const Value form = memberByName(order, "oForm");
  const Value formR = memberByName(form, "oSideR"), formL = memberByName(form, "oSideL");
  const bool hasForm = memberFlag(form, "lForm");
  g->oPS = job.oPS;
  g->nColorFG = 1;
  g->nColorBG = 0;
  g->nColorDetail = g->nColorDrill = g->nColorOriginal = g->nColorCompare = 1;
  g->cSide = "B";
  g->nScale = how.scale;
  g->aSize = how.size;
  g->aCenter = how.center;
  g->create();

  Value right = Value::newArray({}), left = Value::newArray({});
  // With 50 and 52 in the frame's first row and nDbl 18, the distance is 25 + 26 + 18 = 69. Crib
  // outlines keep 0.
  double distance = 0;
  if (hasForm) {
    shape::tracer::VQ_TracerConvert convert;
    convert.SetTracerString(Value(memberText(form, "cTracerHex")), memberText(form, "cTracerTyp"));
    Array r, l;
    const Value frame = Value::newArray(convert.Convert("ARR", "0", 360, r, l));
    right = Value::newArray(std::move(r));
    left = Value::newArray(std::move(l));
    // Data that does not convert gives no frame data: the distance is 0.
    if (!isEmptyList(frame))
      distance = numberAt(element(frame, 1), 1) / 2 + numberAt(element(frame, 1), 2) / 2 +
                 memberNumber(form, "nDbl");
  } else if (kind != "O") {
    right = cribOutline(sideR);
    left = cribOutline(sideL);
  }
  const bool outlines = hasForm || kind != "O";
  // Only an "O" sheet without a form gets here without outlines; holesAlways decides whether its
  // holes are still drawn.
  if (!outlines && !how.holesAlways) return;

  if (outlines) {
    g->SetShape(Value::newArray({right, left}), "B", distance);
    g->DrawShape("P");
    Value details[2];
    for (int i = 0; i < 2; ++i) {
      const bool isRight = i == 0;
      // The skipped side's details stay NIL, which DrawDetail() takes as nothing to draw.
      if (!memberFlag(isRight ? sideR : sideL, "lOrder")) continue;
      details[i] = g->PrepareDetail(order, element(products, isRight ? 1 : 2), isRight ? "R" : "L");
      adjustDetails(details[i], memberNumber(isRight ? formR : formL, "nMinDM"),
                    drawsReferenceLines(edition));
    }
    g->DrawDetail(Value::newArray({details[0], details[1]}), "P",
                  memberFlag(sideR, "lCTO") || memberFlag(sideL, "lCTO"));
    if (kind == "C") {
      g->DrawEdgeMarker("R", element(markers, 1), "P");
      g->DrawEdgeMarker("L", element(markers, 2), "P");
    }
  }
  for (const char* side : {"R", "L"}) {
    const Value holes = memberByName(side[0] == 'R' ? formR : formL, "aDrillhole");
    if (isEmptyList(holes)) continue;
    const double f = g->GetConv();
    const ui::PagePoint c = g->GetCenter(side);
    // Labels follow the list order and start again at 1 on the other side.
    int number = 0;
    for (const Value& hole : *holes.array()) {
      ++number;
      const double x1 = numberAt(hole, 1), y1 = numberAt(hole, 2);
      double x2 = numberAt(hole, 3), y2 = numberAt(hole, 4);
      if (x2 == 0 && y2 == 0) {  // a round hole: drawn at its start
        x2 = x1;
        y2 = y1;
      }
      // The offset is rounded before the centre is added: centre 500, 10 units per mm and 12.34 mm
      // give 500 + 123 = 623.
      const auto at = [&](double base, double mm) { return base + platform::roundHalfAway(mm * f, 0); };
      g->DrawDrillHole(arr({at(c.x, x1), at(c.y, y1), at(c.x, x2), at(c.y, y2)}), number, "P");
    }
  }
}

}  // namespace orv::print::sheet
