/*
 * Builds a print job from a list of item records and draws them page by page on a presentation
 * space. The add methods append records that share a layout: kind, content, position and font
 * first, then whatever that kind needs. printPage walks the list, picks each item's font and hands
 * the item to the drawing method for its kind, repeating the page while a list still has rows
 * left. init must come first, since it opens the space, and destroy ends the object's use until
 * the next init. The item records also carry state between pages: a list's next row and a table's
 * cell geometry.
 */
#include "print/XG_Print.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "print/GetFont.h"
#include "print/VQ_Barcode.h"
#include "print/XG_Table.h"
#include "ui/Colors.h"
#include "ui/PrintBitmap.h"
#include "util/Barcode.h"

namespace orv::print {
namespace {

using platform::Array;
using platform::CallArgs;
using platform::Value;
using ui::PagePoint;

// Element n (from 1) of an item, NIL when the item is shorter.
const Value& elem(const Array& a, size_t n) {
  // Static, so that the returned reference stays valid after the call. The other references point
  // into the array and hold only until it is resized.
  static const Value nil;
  return n >= 1 && n <= a.size() ? a[n - 1] : nil;
}
// Anything but an array gives NIL too, so nested look-ups such as elem(elem(v, 2), 3) need no
// checks in between.
const Value& elem(const Value& v, size_t n) {
  static const Value nil;
  return v.isArray() ? elem(*v.array(), n) : nil;
}

// Needs at least two elements, both numbers; further elements are ignored. Callers use the empty
// result to tell a missing position from {0, 0}.
std::optional<PagePoint> point(const Value& v) {
  if (!v.isArray() || v.array()->size() < 2) return std::nullopt;
  const Value& x = (*v.array())[0];
  const Value& y = (*v.array())[1];
  if (!x.isNumber() || !y.isNumber()) return std::nullopt;
  return PagePoint{x.number(), y.number()};
}

// NIL and 0 both mean "not set". A text counts as set, which is why printText also asks isNumber
// before it uses an angle.
bool isEmptyNumber(const Value& v) { return v.isNil() || (v.isNumber() && v.number() == 0); }

// "label nnn": the page number right-aligned in three places, or whole when longer.
std::string pageText(const std::string& label, int page) {
  // Page 7 becomes "  7" and page 12 " 12", while 1234 stays as it is. The blank after the label
  // comes on top of that.
  std::string number = std::to_string(page);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  return label + " " + number;
}

// The column offsets {0, w1, w1+w2, ...}.
std::vector<double> columnOffsets(const Value& columns) {
  // The result has one entry more than there are columns, so offsets[j + 1] is valid for each
  // column j and back() is the total width. Widths 100 and 50 give {0, 100, 150}; without a column
  // array only {0} is left.
  std::vector<double> offsets{0};
  if (!columns.isArray()) return offsets;
  for (const Value& c : *columns.array()) offsets.push_back(offsets.back() + elem(c, 2).number());
  return offsets;
}

// A key's text read as a number by its leading digits; 0 when there are none.
double leadingNumber(const std::string& text) {
  // strtod skips leading blanks and stops at the first character that doesn't fit, so "12mm" gives
  // 12. It also accepts "inf" and "nan" and overflows to infinity; the isfinite test turns those
  // into 0. The decimal point follows the C locale.
  const char* begin = text.c_str();
  char* end = nullptr;
  const double n = std::strtod(begin, &end);
  return end == begin || !std::isfinite(n) ? 0 : n;
}

// Strips spaces only; tabs and line ends stay. A text of nothing but spaces becomes empty, which
// is how printOnePage recognises a blank job name.
std::string trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The index counts from 1, as getCellPos and getCellSize do, so a logged number can be used there
// directly.
void logItem(std::string_view what, size_t index) {
  platform::runtimeLog("XG_Print: item " + std::to_string(index) + " " + std::string(what));
}

// Null for NIL, for another kind of object and for an IniObject without a file; printBarcode takes
// null to mean that the job has no barcode settings.
std::shared_ptr<config::TIniFile> iniOf(const Value& v) {
  if (!v.isObject()) return nullptr;
  auto ini = std::dynamic_pointer_cast<config::IniObject>(v.object());
  return ini ? ini->ini : nullptr;
}

// shared_from_this needs an object that is already owned by a shared_ptr, so the methods called by
// name can't be used on one that lives on the stack.
Value self(XG_Print& p) { return Value(std::static_pointer_cast<platform::Object>(p.shared_from_this())); }

}  // namespace

// ---- By name ----------------------------------------------------------------

const platform::ClassInfo& XG_Print::staticClassInfo() {
  using M = std::function<Value(XG_Print&, CallArgs&)>;
  // Built once, on the first call. aFont is handed out as a new array, so changes a caller makes
  // to it don't reach the font cache, whereas aItem is registered as the member itself.
  static const platform::ClassInfo info =
      platform::ClassBuilder<XG_Print>("XG_Print")
          .property("oPS", [](const XG_Print& p) { return p.oPS ? Value(p.oPS) : Value(); })
          .property(
              "cOldFont", [](const XG_Print& p) { return p.cOldFont; },
              [](XG_Print& p, const Value& v) { p.cOldFont = v; })
          .member("aItem", &XG_Print::aItem)
          .property("aFont",
                    [](const XG_Print& p) { return Value::newArray(Array(p.aFont.begin(), p.aFont.end())); })
          .property("nPage", [](const XG_Print& p) { return Value(p.nPage); })
          .method("init", M([](XG_Print& p, CallArgs& a) {
                    // The cast gives null for an object that is no PrintDevice, so both a missing
                    // and a wrong argument end in the error before init changes anything.
                    auto printer =
                        a[0].isObject() ? std::dynamic_pointer_cast<PrintDevice>(a[0].object()) : nullptr;
                    if (!printer) throw platform::EvalError("XG_Print:init needs a printer object");
                    p.init(printer, a[1]);
                    return self(p);
                  }))
          .method("addText", M([](XG_Print& p, CallArgs& a) {
                    p.addText(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
                    return self(p);
                  }))
          .method("addHead", M([](XG_Print& p, CallArgs& a) {
                    p.addHead(a[0], a[1], a[2]);
                    return self(p);
                  }))
          .method("addPageNo", M([](XG_Print& p, CallArgs& a) {
                    p.addPageNo(a[0], a[1], a[2]);
                    return self(p);
                  }))
          .method("addList", M([](XG_Print& p, CallArgs& a) {
                    p.addList(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
                    return self(p);
                  }))
          .method("addLine", M([](XG_Print& p, CallArgs& a) {
                    p.addLine(a[0], a[1], a[2]);
                    return self(p);
                  }))
          .method("addBox", M([](XG_Print& p, CallArgs& a) {
                    p.addBox(a[0], a[1], a[2], a[3], a[4]);
                    return self(p);
                  }))
          .method("addBitMap", M([](XG_Print& p, CallArgs& a) {
                    p.addBitMap(a[0], a[1]);
                    return self(p);
                  }))
          .method("addTable", M([](XG_Print& p, CallArgs& a) {
                    p.addTable(a[0], a[1], a[2], a[3], a[4]);
                    return self(p);
                  }))
          .method("printAll", M([](XG_Print& p, CallArgs& a) {
                    p.printAll(a[0]);
                    return self(p);
                  }))
          .method("printPage", M([](XG_Print& p, CallArgs& a) {
                    // Only a logical true counts as continued; NIL or a number starts the lists
                    // from their first row.
                    p.printPage(a[0], a[1].isLogical() && a[1].logical(), a[2].text(), iniOf(a[3]),
                                a[4].text());
                    return self(p);
                  }))
          .method("printBarcode", M([](XG_Print& p, CallArgs& a) {
                    p.printBarcode(iniOf(a[0]), a[1].text(), a[2], a[3], a[4].text());
                    return Value();
                  }))
          .method("printText", M([](XG_Print& p, CallArgs& a) {
                    // Without a text or a valid position nothing is printed, yet the object is
                    // still returned so that chained calls go on.
                    if (const auto at = point(a[1]); at && a[0].isText())
                      p.printText(a[0].text(), *at, a[2], a[3], a[4]);
                    return self(p);
                  }))
          .method("stopPrint", M([](XG_Print& p, CallArgs& a) {
                    // Without a logical argument the presentation space and the fonts are released
                    // as well.
                    p.stopPrint(a[0].isLogical() ? a[0].logical() : true);
                    return self(p);
                  }))
          .method("destroy", M([](XG_Print& p, CallArgs&) {
                    p.destroy();
                    return self(p);
                  }))
          .method("resetItem", M([](XG_Print& p, CallArgs&) {
                    p.resetItem();
                    return self(p);
                  }))
          .method("getGraAsAngle", M([](XG_Print&, CallArgs& a) { return getGraAsAngle(a[0].number()); }))
          .method("getCellPos", M([](XG_Print& p, CallArgs& a) {
                    return p.getCellPos(a[0].number(), a[1].number(), a[2].number());
                  }))
          .method("getCellSize", M([](XG_Print& p, CallArgs& a) {
                    return p.getCellSize(a[0].number(), a[1].number(), a[2].number());
                  }))
          .build();
  return info;
}

// ---- Set-up and items -------------------------------------------------------

XG_Print::~XG_Print() = default;

// Can be called again on a used object: it replaces the items, the font cache and the page
// counter, and the next page opens a new document.
XG_Print& XG_Print::init(std::shared_ptr<PrintDevice> printer, Value art) {
  oPrinter = std::move(printer);
  cArt = std::move(art);
  aSize = oPrinter ? oPrinter->paperSize() : std::vector<double>{};
  // Padding to six elements keeps the indexes below valid for a missing printer or a short size
  // list. The page size is the fifth minus the third and the sixth minus the fourth element: 50,
  // 50, 2050, 2920 in those places give {2000, 2870}.
  aSize.resize(6, 0);
  aPage = {aSize[4] - aSize[2], aSize[5] - aSize[3]};
  oPS = oPrinter ? oPrinter->openSpace() : nullptr;
  aAreaAttr = {Value(0), Value(), Value(), Value(), Value()};
  aItem = std::make_shared<Array>();
  // aFont and oFont run in parallel: the name at an index belongs to the font object at the same
  // index, and index 0 is the default font. selectFont relies on both, so the two must only grow
  // together.
  aFont = {std::string(kDefaultPrintFont)};
  oFont = {makeFont(std::string(kDefaultPrintFont))};
  if (oPS) oPS->setFont(oFont.front());
  lFirst = true;
  nPage = 0;
  // cOldFont names the font now set on the space; if the two disagree, selectFont skips a change
  // that is needed.
  cOldFont = Value(std::string(kDefaultPrintFont));
  loggedNoSettings_ = false;
  return *this;
}

std::shared_ptr<ui::PrintFont> XG_Print::makeFont(const std::string& name) {
  if (pub().nPubCodePage > 0) return GETFONT(name);
  return ui::PrintFont::fromCompoundName(name);
}

void XG_Print::append(Value item) {
  // A caller may have assigned NIL to aItem.
  if (!aItem) aItem = std::make_shared<Array>();
  aItem->push_back(std::move(item));
}

// The caller supplies the kind: "FIX" prints the text itself, "VAR" takes it as an index from 1
// into the page data, and "DAT" ignores it and prints today's date.
XG_Print& XG_Print::addText(Value text, Value pos, Value kind, Value font, Value align, Value angle,
                            Value color) {
  if (color.isNil()) color = Value(1);
  append(Value::newArray({std::move(kind), std::move(text), std::move(pos), std::move(font), std::move(align),
                          std::move(angle), color}));
  return *this;
}

XG_Print& XG_Print::addHead(Value pos, Value columns, Value font) {
  append(Value::newArray({Value("HEAD"), Value(), std::move(pos), std::move(font), std::move(columns)}));
  return *this;
}

// "L" matches neither "R" nor "M" in printText, so the label starts exactly at the position.
XG_Print& XG_Print::addPageNo(Value label, Value pos, Value font) {
  append(Value::newArray({Value("PAGE"), std::move(label), std::move(pos), std::move(font), Value("L")}));
  return *this;
}

// The eighth element, 1 here, is the next row to print. drawList updates it in place, which lets a
// list go on over several pages.
XG_Print& XG_Print::addList(Value dataIndex, Value pos, Value columns, Value rowHeight, Value maxHeight,
                            Value font, Value zebra) {
  append(Value::newArray({Value("LIS"), std::move(dataIndex), std::move(pos), std::move(font),
                          std::move(columns), std::move(rowHeight), std::move(maxHeight), Value(1),
                          std::move(zebra)}));
  return *this;
}

// The position element holds a pair of points instead of one point, so the line and box kinds read
// it themselves. The empty fourth element makes selectFont go back to the default font.
XG_Print& XG_Print::addLine(Value from, Value to, Value lineType) {
  append(Value::newArray({Value("LIN"), Value(), Value::newArray({std::move(from), std::move(to)}), Value(),
                          std::move(lineType)}));
  return *this;
}

XG_Print& XG_Print::addBox(Value from, Value to, Value fill, Value color, Value pattern) {
  append(Value::newArray({Value("BOX"), Value(), Value::newArray({std::move(from), std::move(to)}), Value(),
                          std::move(fill), std::move(color), std::move(pattern)}));
  return *this;
}

XG_Print& XG_Print::addBitMap(Value bitmap, Value pos) {
  append(Value::newArray({Value("BIM"), std::move(bitmap), std::move(pos), Value()}));
  return *this;
}

// Exactly seven elements: drawTable takes that length to mean that the table hasn't been printed
// yet and then appends the cell positions and sizes as elements 8 and 9. Adding an element here
// would break that test and the look-ups in cellGeometry.
XG_Print& XG_Print::addTable(Value dataIndex, Value pos, Value parSt, Value par, Value rotate) {
  append(Value::newArray({Value("TAB"), std::move(dataIndex), std::move(pos), Value(), std::move(parSt),
                          std::move(par), std::move(rotate)}));
  return *this;
}

XG_Print& XG_Print::resetItem() {
  // A new array instead of clearing the old one, so a page loop that still holds the old array
  // keeps its items.
  aItem = std::make_shared<Array>();
  return *this;
}

// ---- The job ----------------------------------------------------------------

XG_Print& XG_Print::printAll(const Value& pages) {
  // NIL prints one page without data and an array one page per element. Any other value prints no
  // page, but the job is still ended.
  if (pages.isNil()) {
    printPage();
  } else if (pages.isArray()) {
    // The copy keeps the loop valid if the array changes while pages print, for instance through
    // an afterNextPage callback.
    const Array copy = *pages.array();
    for (const Value& page : copy) printPage(page);
  }
  return stopPrint();
}

XG_Print& XG_Print::stopPrint(bool destroyToo) {
  // The document is ended before the space is released, and only while the printer is printing, so
  // a second call does not end it twice.
  if (oPrinter && oPrinter->isPrinting()) oPrinter->endDoc();
  if (destroyToo) destroy();
  return *this;
}

XG_Print& XG_Print::destroy() {
  // Without a space printPage only logs and printText does nothing. The font entries become null
  // but keep their places, so only init makes the object usable again.
  oPS.reset();
  for (auto& font : oFont) font.reset();
  return *this;
}

Value XG_Print::getGraAsAngle(double degrees) {
  // The direction is given as {cos, sin} in hundredths, cut off rather than rounded: 90 degrees
  // gives {0, 100}, 45 gives {70, 70} and 180 gives {-100, 0}.
  const double radians = degrees * std::numbers::pi / 180;
  // + 0.0 turns a truncated -0 into 0.
  return Value::newArray(
      {Value(std::trunc(std::cos(radians) * 100) + 0.0), Value(std::trunc(std::sin(radians) * 100) + 0.0)});
}

Value XG_Print::cellGeometry(double item, double row, double col, size_t element) const {
  Value none = Value::newArray({Value(0), Value(0)});
  // Written as !(item >= 1) so that NaN is refused as well, before the cast. An index, row or
  // column out of range gives {0, 0}, as does a table not yet printed or an item of another kind.
  if (!(item >= 1) || item > static_cast<double>(aItem ? aItem->size() : 0)) return none;
  const Value& geometry = elem((*aItem)[static_cast<size_t>(item) - 1], element);
  if (!(row >= 1) || !(col >= 1)) return none;
  const Value& cell = elem(elem(geometry, static_cast<size_t>(row)), static_cast<size_t>(col));
  if (!point(cell)) return none;
  // A new array, so a caller who changes the result doesn't alter the geometry stored in the item.
  return Value::newArray(*cell.array());
}

Value XG_Print::getCellPos(double item, double row, double col) const {
  return cellGeometry(item, row, col, 8);
}
Value XG_Print::getCellSize(double item, double row, double col) const {
  return cellGeometry(item, row, col, 9);
}

ScopedPrintJob::~ScopedPrintJob() {
  // Unless dismissed, leaving the scope ends the document and releases the space, also when an
  // exception is the cause.
  if (dismissed_ || !job_) return;
  job_->stopPrint(true);
  job_.reset();
}

// ---- Page rendering -----------------------------------------------------------

XG_Print& XG_Print::printPage(const Value& data, bool continued, std::string_view jobName,
                              const std::shared_ptr<config::TIniFile>& ini, std::string_view section) {
  if (!oPrinter || !oPS) {
    platform::runtimeLog("XG_Print:printPage after the print object was released");
    return *this;
  }
  // A continued list goes on over as many pages as it needs, each with the
  // whole description again.
  while (printOnePage(data, continued, jobName, ini, section)) {
    continued = true;
    jobName = {};
  }
  // The callbacks are taken out before any of them runs, so one that registers another or prints a
  // page itself doesn't disturb this loop; what it adds waits for the next page. clear() is needed
  // because a moved-from container has no defined content.
  auto after = std::move(afterNextPage);
  afterNextPage.clear();
  for (const auto& f : after) f();
  return *this;
}

bool XG_Print::printOnePage(const Value& data, bool continued, std::string_view jobName,
                            const std::shared_ptr<config::TIniFile>& ini, std::string_view section) {
  // Counts printed sheets, so the continuation pages of a list get page numbers of their own.
  ++nPage;
  if (lFirst) {
    const std::string name = trimmed(jobName).empty() ? std::string(kDefaultJobName) : std::string(jobName);
    oPrinter->startDoc(name);
    lFirst = false;
  } else {
    oPrinter->newPage();
    // These attributes stay in force after the page is cleared; drawBox and drawList put back what
    // they change.
    oPS->setAreaAttrs(aAreaAttr);
    oPS->box({0, 0}, aPage, ui::kFill);
  }
  bool more = false;
  // Items may be replaced by the caller between pages, never during one.
  const platform::ArrayPtr items = aItem ? aItem : std::make_shared<Array>();
  for (size_t i = 0; i < items->size(); ++i) {
    Value& entry = (*items)[i];
    if (!entry.isArray()) {
      logItem("is no item", i + 1);
      continue;
    }
    Array& item = *entry.array();
    // Done before the kind is looked at, so an item without a font brings back the default instead
    // of inheriting the font of the item before it.
    selectFont(elem(item, 4));
    const Value& kindValue = elem(item, 1);
    const std::string kind = kindValue.isText() ? kindValue.text() : std::string();
    const std::optional<PagePoint> pos = point(elem(item, 3));
    if (kind == "FIX" || kind == "VAR" || kind == "DAT" || kind == "PAGE") {
      if (!pos) {
        logItem("has no position", i + 1);
        continue;
      }
      if (kind == "FIX" && elem(item, 2).isText()) {
        printText(elem(item, 2).text(), *pos, elem(item, 5), elem(item, 6), elem(item, 7));
      } else if (kind == "VAR") {
        // An index of 0 or past the end gives NIL, and the item is then left out without a log
        // entry.
        const Value& text = elem(data, static_cast<size_t>(elem(item, 2).number()));
        if (text.isText()) printText(text.text(), *pos, elem(item, 5), elem(item, 6), elem(item, 7));
      } else if (kind == "DAT") {
        printText(platform::dateToText(platform::today()), *pos, elem(item, 5), elem(item, 6));
      } else if (kind == "PAGE") {
        printText(pageText(elem(item, 2).text(), nPage), *pos, elem(item, 5));
      }
    } else if (kind == "LIN") {
      drawLine(item);
    } else if (kind == "BOX") {
      drawBox(item);
    } else if (kind == "BIM") {
      drawBitmap(item);
    } else if (kind == "HEAD") {
      drawHead(item);
    } else if (kind == "LIS") {
      // drawList runs for each list even when an earlier one already needs another page. A list
      // that is done stands past its last row and draws nothing on the pages the others still
      // need.
      if (drawList(item, data, continued, ini, section)) more = true;
    } else if (kind == "TAB") {
      drawTable(item, data);
    }
  }
  return more;
}

void XG_Print::selectFont(const Value& font) {
  if (font.isText()) {
    // Saves setting the same font again. When cOldFont is NIL, as after a table or a barcode text,
    // neither shortcut applies and the font is set anew.
    if (cOldFont.isText() && platform::equalsExact(cOldFont.text(), font.text())) return;
    const std::string& name = font.text();
    const auto found = std::find(aFont.begin(), aFont.end(), name);
    std::shared_ptr<ui::PrintFont> object;
    if (found != aFont.end()) {
      object = oFont[static_cast<size_t>(found - aFont.begin())];
    } else {
      object = makeFont(name);
      aFont.push_back(name);
      oFont.push_back(object);
    }
    oPS->setFont(object);
    cOldFont = font;
  } else if (!cOldFont.isText() || cOldFont.text() != kDefaultPrintFont) {
    oPS->setFont(oFont.front());
    cOldFont = Value(std::string(kDefaultPrintFont));
  }
}

void XG_Print::drawLine(const Array& item) {
  const Value& ends = elem(item, 3);
  const auto from = point(elem(ends, 1));
  const auto to = point(elem(ends, 2));
  if (!from || !to) return platform::runtimeLog("XG_Print: a line item without its two points");
  const Value& type = elem(item, 5);
  std::optional<ui::AttrArray> previous;
  // The line type is the fourth of the five line attributes. NIL or 0 keeps the current type, and
  // then there is nothing to restore.
  if (!isEmptyNumber(type)) previous = oPS->setLineAttrs({Value(), Value(), Value(), type, Value()});
  oPS->line(*from, *to);
  if (previous) oPS->setLineAttrs(*previous);
}

void XG_Print::drawBox(const Array& item) {
  const Value& corners = elem(item, 3);
  const auto from = point(elem(corners, 1));
  const auto to = point(elem(corners, 2));
  if (!from || !to) return platform::runtimeLog("XG_Print: a box item without its two corners");
  const int fill = static_cast<int>(elem(item, 5).number());
  std::optional<ui::AttrArray> previous;
  // Colour and pattern matter only to a filled box, so for any other fill value the area
  // attributes aren't touched.
  if (fill == ui::kFill || fill == ui::kOutlineFill)
    previous = oPS->setAreaAttrs({elem(item, 6), Value(), Value(), Value(), elem(item, 7)});
  oPS->box(*from, *to, fill);
  if (previous) oPS->setAreaAttrs(*previous);
}

void XG_Print::drawBitmap(const Array& item) {
  const Value& source = elem(item, 2);
  const auto pos = point(elem(item, 3));
  ui::PrintBitmap bitmap;
  const bool loaded = source.isText()     ? bitmap.loadFile(source.text())
                      : source.isNumber() ? bitmap.load(static_cast<int>(source.number()))
                                          : false;
  if (!loaded || !pos) {
    const std::string name =
        source.isText() ? source.text() : std::to_string(static_cast<long>(source.number()));
    platform::runtimeLog("XG_Print: bitmap " + name + " not printed (" +
                         (pos ? "not loaded" : "no position") + ")");
    return;
  }
  // One pixel per page unit, the position being the upper-left corner.
  bitmap.draw(*oPS, {pos->x, pos->y - bitmap.ySize()}, {pos->x + bitmap.xSize(), pos->y});
}

void XG_Print::drawTable(Array& item, const Value& data) {
  const Value& cells = elem(data, static_cast<size_t>(elem(item, 2).number()));
  XG_Table table(elem(item, 5), cells, elem(item, 6), elem(item, 7));
  // Segment 0 ends the method before the item is changed, so the item keeps its length and a later
  // printing can still record the geometry.
  const int segment = table.create(*oPS, elem(item, 3));
  if (segment == 0) return;
  // The geometry of the first printing stays with the item.
  if (item.size() == 7) {
    item.push_back(Value(table.aCellPos));
    item.push_back(Value(table.aCellSize));
  }
  oPS->destroySegment(segment);
  // The table set fonts of its own: the next item sets its font again.
  cOldFont = Value();
}

void XG_Print::drawHead(const Array& item) {
  const auto pos = point(elem(item, 3));
  const Value& columns = elem(item, 5);
  if (!pos || !columns.isArray()) return;
  const std::vector<double> offsets = columnOffsets(columns);
  for (size_t j = 0; j < columns.array()->size(); ++j) {
    const Value& column = (*columns.array())[j];
    const Value& title = elem(column, 1);
    if (!title.isText()) continue;
    const Value& align = elem(column, 3);
    // A right-aligned title ends 30 units before the column's right edge. With x 100 and widths
    // 200 and 300, the second title ends at 100 + 500 - 30 = 570; drawList uses the same formula,
    // so titles and cells line up.
    if (align.isText() && align.text() == "R")
      printText(title.text(), {pos->x + offsets[j + 1] - 30, pos->y}, align);
    else
      printText(title.text(), {pos->x + offsets[j], pos->y}, align);
  }
}

bool XG_Print::drawList(Array& item, const Value& data, bool continued,
                        const std::shared_ptr<config::TIniFile>& ini, std::string_view section) {
  // Must come before the references into the item are taken, since resizing may move the elements.
  // Items put into aItem directly may be shorter than those from addList.
  item.resize(std::max<size_t>(item.size(), 9));
  if (!continued) item[7] = Value(1);
  const auto pos = point(item[2]);
  const Value& columns = item[4];
  const Value& rowsValue = elem(data, static_cast<size_t>(item[1].number()));
  // No rows (an absent list included): nothing to print, the list is done.
  const size_t rowCount = rowsValue.isArray() ? rowsValue.array()->size() : 0;
  if (!pos || !columns.isArray()) {
    // One past the last row marks the list as done.
    item[7] = Value(static_cast<double>(rowCount + 1));
    return false;
  }
  const Array& cols = *columns.array();
  const std::vector<double> offsets = columnOffsets(columns);
  const double rowHeight = item[5].number();
  const Value& maxHeight = item[6];
  const bool zebra = item[8].isLogical() && item[8].logical();
  const bool lastRight = !cols.empty() && elem(cols.back(), 3).isText() && elem(cols.back(), 3).text() == "R";
  // The height is taken off before a row is drawn, so the first row lies one row height below the
  // position: y 2000 with height 40 puts it at 1960, with its band from 1950 to 1990.
  double rowY = pos->y;
  // Starts true on each page, so the first row of a continuation page is shaded whatever its row
  // number.
  bool band = true;
  for (size_t k = static_cast<size_t>(std::max(1.0, item[7].number())); k <= rowCount; ++k) {
    rowY -= rowHeight;
    if (band && zebra) {
      const ui::AttrArray previous =
          oPS->setAreaAttrs({Value(ui::rgbColor(230, 230, 230)), Value(), Value(), Value(), Value()});
      oPS->box({pos->x - 20, rowY - 10},
               {pos->x + offsets.back() + (lastRight ? 5 : 20), rowY + rowHeight - 10}, ui::kFill);
      oPS->setAreaAttrs(previous);
    }
    band = !band;
    const Value& row = (*rowsValue.array())[k - 1];
    for (size_t j = 0; j < cols.size(); ++j) {
      const Value& column = cols[j];
      const Value& cell = elem(row, j + 1);
      const Value& type = elem(column, 4);
      const Value& align = elem(column, 3);
      // Tested before the text check below, because a barcode cell may hold a number. The prefix
      // begins after the fourth character: "BCD_ART" gives "ART" and plain "BCD" an empty one.
      if (column.isArray() && column.array()->size() > 3 && type.isText() &&
          type.text().substr(0, 3) == "BCD") {
        const std::string prefix = type.text().size() > 4 ? type.text().substr(4) : std::string();
        // The position is a fresh array for each cell because printBarcode writes the offset into
        // it.
        printBarcode(ini, section, Value::newArray({Value(pos->x + offsets[j]), Value(rowY)}), cell, prefix);
      } else if (!cell.isText()) {
        continue;
      } else if (align.isText() && align.text() == "R") {
        printText(cell.text(), {pos->x + offsets[j + 1] - 30, rowY}, align);
      } else {
        printText(cell.text(), {pos->x + offsets[j], rowY}, align);
      }
    }
    // Checked after the row is drawn, so the list may pass the limit by part of a row: with height
    // 40 and limit 100, rows one to three use 120 and the page ends there. The last row never asks
    // for a new page, which avoids an empty one.
    if (!maxHeight.isNil() && maxHeight.number() <= pos->y - rowY && k < rowCount) {
      item[7] = Value(static_cast<double>(k + 1));
      return true;
    }
  }
  item[7] = Value(static_cast<double>(rowCount + 1));
  return false;
}

// ---- Texts and barcodes -------------------------------------------------------

XG_Print& XG_Print::printText(std::string_view text, PagePoint pos, const Value& align, const Value& angle,
                              const Value& color) {
  if (!oPS) return *this;
  ui::AttrArray attrs(ui::attr::kStringCount);
  // The attribute constants count from 1, hence the - 1. The entries left NIL aren't set by this
  // call.
  attrs[ui::attr::kAsColor - 1] = color;
  if (!isEmptyNumber(angle) && angle.isNumber())
    attrs[ui::attr::kAsAngle - 1] = getGraAsAngle(angle.number());
  const ui::AttrArray previous = oPS->setStringAttrs(attrs);
  PagePoint start = pos;
  const std::string code = align.isText() ? align.text() : std::string();
  if (code == "R" || code == "M") {
    // Measured once font and attributes are in place. With a box from 0 to 120 and x 500, "R"
    // starts the text at 380 and "M" at 440; only x is shifted.
    const auto box = oPS->textBox(text);
    const double left = box[0].x;
    const double right = box[2].x;
    start.x = code == "R" ? pos.x - (right - left) : pos.x - (right + left) / 2;
  }
  oPS->stringAt(start, text);
  oPS->setStringAttrs(previous);
  return *this;
}

void XG_Print::printBarcode(std::shared_ptr<config::TIniFile> ini, std::string_view section, const Value& pos,
                            const Value& value, std::string_view prefix) {
  if (!oPS) return;
  if (!ini) {
    // Logged once until the next init, since a list would otherwise repeat the message for each
    // barcode cell.
    if (!loggedNoSettings_)
      platform::runtimeLog("XG_Print: barcode cells left empty, the job has no barcode settings");
    loggedNoSettings_ = true;
    return;
  }
  const auto at = point(pos);
  if (!at) return platform::runtimeLog("XG_Print: a barcode without its position");
  const std::string p(prefix);
  // A key is the prefix plus the name, so prefix "ART" reads "ART_TYPE". A number that is missing
  // and has no default here becomes 0 through leadingNumber.
  const auto text = [&](const char* key, std::string_view def = {}) {
    return ini->GetString(section, p + key, def);
  };
  const double offset = leadingNumber(text("_OFFSET"));
  const std::string type = text("_TYPE");
  const double width = leadingNumber(text("_WIDTH"));
  const double height = leadingNumber(text("_HEIGHT"));
  const double length = leadingNumber(text("_LEN"));
  const double minWidth = leadingNumber(text("_MINWIDTH", "850"));
  const bool check = ini->getLogical(section, p + "_CHECKSUM", false);
  const bool rotate = ini->getLogical(section, p + "_ROTATE", false);
  const bool withText = ini->getLogical(section, p + "_PRINTTEXT", true);
  const std::string textFont = text("_TEXTFONT", kDefaultPrintFont);
  const double textOffset = leadingNumber(text("_TEXTOFFSET", "30"));

  // Order numbers may come as numbers; anything else has no code to print.
  std::string data;
  if (value.isText())
    data = value.text();
  else if (value.isNumber() && value.number() >= 0 && value.number() == std::floor(value.number()))
    data = std::to_string(static_cast<long long>(value.number()));
  else
    return platform::runtimeLog("XG_Print: a barcode cell without a text or whole number");
  std::string printed;
  const std::string code =
      util::CREATEBARCODESTRING(data, &printed, "R", section, ini, static_cast<int>(length), p + "_");
  const VQ_Barcode barcode(type, check);
  // Returns before the caller's position is moved and before the font changes.
  if (code.empty()) return;
  // The caller's position moves with the offset.
  (*pos.array())[0] = Value(at->x + offset);
  const PagePoint corner{at->x + offset, at->y};
  // The _MINWIDTH value acts as an upper limit: length 13 times width 50 gives 650, while 20 times
  // 50 is cut from 1000 to the default 850.
  BarcodeSize size{std::min(length * width, minWidth), height};
  // The size goes in by reference, and the rotated text below is placed by the width this call
  // leaves in it.
  barcode.PrintBarcode("BLOCK", *oPS, corner, size, code, 5, rotate);
  if (!withText) return;
  oPS->setFont(ui::PrintFont::fromCompoundName(textFont));
  // The font set here is none of the cache's: the next item sets its own again.
  cOldFont = Value();
  ui::AttrArray turn(ui::attr::kStringCount);
  if (rotate) {
    // {-100, 0} is the direction getGraAsAngle gives for 180 degrees: the text stands upside down
    // and runs left, so it starts near the right end of the bars. With x 100, width 600 and text
    // offset 30 that is 610.
    turn[ui::attr::kAsAngle - 1] = Value::newArray({Value(-100), Value(0)});
    oPS->setStringAttrs(turn);
    oPS->stringAt({corner.x + size.width - 3 * textOffset, corner.y - textOffset}, printed);
    // Turns the direction back to horizontal, so later texts on the space aren't printed upside
    // down.
    turn[ui::attr::kAsAngle - 1] = Value::newArray({Value(1), Value(0)});
    oPS->setStringAttrs(turn);
  } else {
    oPS->stringAt({corner.x + textOffset, corner.y - textOffset}, printed);
  }
}

}  // namespace orv::print
