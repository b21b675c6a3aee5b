/*
 * Loads a print layout as a list of items and sends them to a page object at their places on the
 * paper. init sets the paper size, file and connection, then reads INI sections or system_item
 * rows into the same array form, so printing does not depend on the source. printData adds borders
 * and offsets, mirrors y through getPos and passes the items on by kind. Barcodes wait until their
 * page has been printed. Item fields have 1-based numbers, hence the "- 1" on writing and at() on
 * reading.
 */
#include "print/PrintControl.h"

#include <cstdio>
#include <utility>

#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "print/PrintDevice.h"
#include "print/XG_Print.h"
#include "ui/Colors.h"

namespace orv::print {

using platform::Array;
using platform::CallArgs;
using platform::leadingNumber;
using platform::Value;

namespace {

// Works only while a shared_ptr owns the control; shared_from_this throws otherwise.
Value self(PrintControl& c) { return Value(std::static_pointer_cast<PrintControl>(c.shared_from_this())); }

// Pads to at least three digits and never cuts: 7 gives "007", 1000 gives "1000". The result is
// part of the section name, so the padding must match the layout file.
std::string three(size_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%03zu", n);
  return buf;
}

// A number piece of a layout; a piece that does not begin with a number
// counts as 0 and is logged.
double layoutNumber(const std::string& piece, std::string_view what, std::string_view where) {
  // Only text that does not start like a number is logged. An empty piece and a written "0" both
  // give 0 silently.
  const std::string trimmed = platform::allTrim(piece);
  const double n = leadingNumber(trimmed);
  if (n == 0 && !trimmed.empty() && trimmed.find_first_of("0123456789") != 0 && trimmed[0] != '-' &&
      trimmed[0] != '+' && trimmed[0] != '.')
    platform::runtimeLog("PrintControl: " + std::string(where) + " " + std::string(what) + " \"" + trimmed +
                         "\" is not a number, 0 taken");
  return n;
}

// x;y with a missing second number taken as 0.
Value positionOf(const std::string& text, std::string_view what, std::string_view where) {
  const auto pieces = config::SPLITTEXT(text, ";", true, 2);
  return Value::newArray({layoutNumber(pieces[0], what, where), layoutNumber(pieces[1], what, where)});
}

// Copies nested arrays at every depth, since copying only the outer one would leave the inner
// arrays shared. Values that are not arrays are returned as they are, so an object inside is still
// the caller's object.
Value deepCopy(const Value& v) {
  if (!v.isArray()) return v;
  Array copy;
  copy.reserve(v.array()->size());
  for (const Value& e : *v.array()) copy.push_back(deepCopy(e));
  return Value::newArray(std::move(copy));
}

// The element number is 1-based. Element 0 or one past the end gives a shared NIL, so a short item
// array can be read without a length check; the static keeps the returned reference valid.
const Value& at(const Array& a, size_t element) {
  static const Value nil;
  return element >= 1 && element <= a.size() ? a[element - 1] : nil;
}

// {x, y} of numbers, or nothing.
bool pointOf(const Value& v, double& x, double& y) {
  // On false, x and y keep what the caller set. Elements after the second are ignored.
  if (!v.isArray() || v.array()->size() < 2) return false;
  const Value& a = (*v.array())[0];
  const Value& b = (*v.array())[1];
  if (!a.isNumber() || !b.isNumber()) return false;
  x = a.number();
  y = b.number();
  return true;
}

}  // namespace

const platform::ClassInfo& PrintControl::staticClassInfo() {
  using M = std::function<Value(PrintControl&, CallArgs&)>;
  // Packs six arguments in a row into Sources, beginning at first: replaceTags starts at 0,
  // getTagContent at 1 because its argument 0 is an array of its own.
  const auto sources = [](CallArgs& a, size_t first) {
    return Sources{a[first], a[first + 1], a[first + 2], a[first + 3], a[first + 4], a[first + 5]};
  };
  static const platform::ClassInfo info =
      platform::ClassBuilder<PrintControl>("PrintControl")
          .member("cMode", &PrintControl::cMode)
          .property("oPrintIni", [](const PrintControl&) { return Value(); })
          .member("oPrint", &PrintControl::oPrint)
          .member("cPrint", &PrintControl::cPrint)
          .member("oPrinter", &PrintControl::oPrinter)
          .property("aPaperSize",
                    [](const PrintControl& c) {
                      // Builds a new array on each read, so changing it by name does not alter the
                      // control's paper size.
                      return Value::newArray(Array(c.aPaperSize.begin(), c.aPaperSize.end()));
                    })
          .member("aItem", &PrintControl::aItem)
          .member("aTag", &PrintControl::aTag)
          .member("aSpecial", &PrintControl::aSpecial)
          .member("cContent", &PrintControl::cContent)
          .member("cTagName", &PrintControl::cTagName)
          .member("cSide", &PrintControl::cSide)
          .member("cFormat", &PrintControl::cFormat)
          .member("cControl", &PrintControl::cControl)
          .member("cAddTextSuf", &PrintControl::cAddTextSuf)
          .member("cAddTextPre", &PrintControl::cAddTextPre)
          .member("nPos1", &PrintControl::nPos1)
          .member("nPos2", &PrintControl::nPos2)
          .method("init", M([](PrintControl& c, CallArgs& a) {
                    // Anything that is not an XG_Print becomes null here. The layout is still
                    // read, but printData then only logs that there is no page object.
                    auto print =
                        a[1].isObject() ? std::dynamic_pointer_cast<XG_Print>(a[1].object()) : nullptr;
                    auto printer =
                        a[2].isObject() ? std::dynamic_pointer_cast<PrintDevice>(a[2].object()) : nullptr;
                    // A call by name must bring a printer, whereas init itself accepts null and
                    // then works with a paper size of zeros.
                    if (!printer) throw platform::EvalError("PrintControl:init needs a printer object");
                    c.init(a[0].text(), print, printer, a[3].text(), a[4].text());
                    return self(c);
                  }))
          .method("destroy", M([](PrintControl& c, CallArgs&) {
                    c.destroy();
                    return Value();
                  }))
          .method("readLayout", M([](PrintControl& c, CallArgs&) { return Value(c.readLayout()); }))
          .method("readLayoutIni", M([](PrintControl& c, CallArgs&) { return Value(c.readLayoutIni()); }))
          .method("readLayoutItem", M([](PrintControl& c, CallArgs&) { return Value(c.readLayoutItem()); }))
          .method("setSpecial", M([](PrintControl& c, CallArgs& a) { return Value(c.setSpecial(a[0])); }))
          .method("replaceTags",
                  M([sources](PrintControl& c, CallArgs& a) { return Value(c.replaceTags(sources(a, 0))); }))
          .method("analyzeTag", M([](PrintControl& c, CallArgs& a) {
                    return Value(a[1].isArray() && c.analyzeTag(a[0].text(), *a[1].array()));
                  }))
          .method("getTagContent", M([sources](PrintControl& c, CallArgs& a) {
                    if (a[0].isArray()) c.getTagContent(*a[0].array(), sources(a, 1));
                    return Value();
                  }))
          .method("formatTag", M([](PrintControl& c, CallArgs& a) {
                    c.formatTag(a[0]);
                    return Value();
                  }))
          .method("printData", M([](PrintControl& c, CallArgs& a) {
                    // Without a logical third argument the page is printed at once.
                    c.printData(a[0].number(), a[1].number(), a[2].isLogical() ? a[2].logical() : true);
                    return Value();
                  }))
          .method("printBarCode", M([](PrintControl& c, CallArgs& a) {
                    // Checked before the cast, because converting a negative number to size_t is
                    // undefined; item numbers start at 1.
                    if (a[0].number() >= 1)
                      c.printBarCode(static_cast<size_t>(a[0].number()), a[1].text(), a[2].number(),
                                     a[3].number());
                    return Value();
                  }))
          .method("setTagList", M([](PrintControl& c, CallArgs&) {
                    c.setTagList();
                    return Value();
                  }))
          .method("getPos", M([](PrintControl& c, CallArgs& a) { return c.getPos(a[0]); }))
          .build();
  return info;
}

PrintControl::~PrintControl() = default;

// Prepares everything reading needs before it calls readLayout: mode and layout name choose the
// source, oPrintIni serves the INI form and oConnection the table form. An empty mode means "INI".
// Calling it again replaces the items, tags and special values.
PrintControl& PrintControl::init(std::string_view mode, std::shared_ptr<XG_Print> print,
                                 std::shared_ptr<PrintDevice> printer, std::string_view iniFile,
                                 std::string_view layout, std::shared_ptr<data::SQL_Connection> connection) {
  cMode = mode.empty() ? "INI" : std::string(mode);
  oPrint = std::move(print);
  oPrinter = std::move(printer);
  cPrint = std::string(layout);
  aPaperSize = oPrinter ? oPrinter->paperSize() : std::vector<double>{};
  // Guarantees six entries, so getPos can use aPaperSize[1] even when there is no printer or it
  // reports fewer.
  aPaperSize.resize(6, 0);
  oConnection = std::move(connection);
  aSpecial = std::make_shared<Array>();
  setTagList();
  oPrintIni = std::make_shared<config::TIniFile>(iniFile);
  readLayout();
  return *this;
}

void PrintControl::setTagList() { aTag = std::make_shared<Array>(printTagList()); }

// Starts with a new array, so an earlier aItem held elsewhere is not changed. An unknown mode
// leaves the layout empty, and the result is true in every case: problems show only in the log.
bool PrintControl::readLayout() {
  aItem = std::make_shared<Array>();
  if (cMode == "INI")
    readLayoutIni();
  else if (cMode == "ITEM")
    readLayoutItem();
  else
    platform::runtimeLog("PrintControl: layout \"" + cPrint + "\" has the unknown mode \"" + cMode + "\"");
  return true;
}

bool PrintControl::readLayoutIni() {
  if (!oPrintIni) return true;
  // This method appends, and it can also be called by name without readLayout. Comparing with the
  // earlier size makes the "no items" line speak of this read alone.
  const size_t before = aItem->size();
  // Numbers may have gaps, since a section without TYPE is skipped. The search ends at a section
  // with LAST set, or at the first one without TYPE after 1000; without that bound a layout
  // lacking LAST would loop forever.
  for (size_t n = 1;; ++n) {
    const std::string section = cPrint + "_" + three(n);
    const std::string type = oPrintIni->GetString(section, "TYPE");
    // Tested before TYPE is looked at, so a section holding only LAST ends the layout. A TYPE in
    // that same section is not read.
    if (oPrintIni->getLogical(section, "LAST", false)) break;
    if (type.empty() && n > 1000) break;
    if (type.empty()) continue;
    if (oPrintIni->getLogical(section, "IGNORE", false)) continue;
    const auto get = [&](const char* key, std::string_view def = {}) {
      return oPrintIni->GetString(section, key, def);
    };
    const auto number = [&](const char* key, std::string_view def) {
      return layoutNumber(get(key, def), key, section);
    };
    Array it(item::kCount);
    it[item::kNumber - 1] = three(n);
    it[item::kKind - 1] = type;
    it[item::kText - 1] = get("TEXT");
    // Printing uses kPrintText, which starts as a copy, so kText can keep the layout's own
    // wording.
    it[item::kPrintText - 1] = it[item::kText - 1];
    it[item::kLangNum - 1] = number("LANGNUM", "0");
    const std::string color = get("COLOR");
    if (color.empty()) {
      it[item::kColor - 1] = 1.0;
    } else {
      // Missing parts of the colour count as 0.
      const auto rgb = config::SPLITTEXT_N(color, ";", true, 3);
      it[item::kColor - 1] = static_cast<double>(
          ui::rgbColor(static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2])));
    }
    it[item::kFont - 1] = get("FONT", kDefaultPrintFont);
    it[item::kPos - 1] = positionOf(get("POSITION"), "POSITION", section);
    it[item::kPosEnd - 1] = positionOf(get("POSITIONEND"), "POSITIONEND", section);
    it[item::kAlign - 1] = get("ALIGNMENT", "R");
    it[item::kFill - 1] = number("FILL", "3");
    it[item::kLineType - 1] = number("LINETYPE", "0");
    it[item::kBitmap - 1] = number("NUMBER", "0");
    it[item::kAngle - 1] = number("ANGLE", "0");
    aItem->push_back(Value::newArray(std::move(it)));
  }
  if (aItem->size() == before)
    platform::runtimeLog("PrintControl: layout \"" + cPrint + "\" has no items in the layout file");
  return true;
}

// Fills the same item fields as readLayoutIni, from table rows. The item number is the running
// count in sort order, not valtype1, so adding a row in the middle renumbers those behind it.
// printBarCode builds its section name from that number.
bool PrintControl::readLayoutItem() {
  data::SQL_Select select(oConnection);
  // The layout name is a bound value; the statement text is fixed.
  const data::RecordRows rows = select.fetchArray(
      "SELECT valtype1, datatype, value1, langnumber, color, font, printpos, alignment, value2, value3 "
      "FROM system_item WHERE keytype1 = ? ORDER BY valtype1, datatype",
      0, false, false, {data::RecordValue(cPrint)});
  if (rows.empty()) {
    platform::runtimeLog("PrintControl: layout \"" + cPrint + "\" has no rows in system_item");
    return true;
  }
  config::Memofield memo;
  size_t n = 0;
  for (const data::RecordRow& row : rows) {
    if (row.size() < 10) continue;
    ++n;
    const std::string where = cPrint + " row " + three(n);
    const auto number = [](const data::RecordValue& v) {
      return v.isNumber() ? v.number() : leadingNumber(v.text());
    };
    Array it(item::kCount);
    it[item::kNumber - 1] = three(n);
    it[item::kKind - 1] = platform::allTrim(row[1].text());
    it[item::kText - 1] = platform::allTrim(row[2].text());
    it[item::kPrintText - 1] = it[item::kText - 1];
    it[item::kLangNum - 1] = number(row[3]);
    const double color = number(row[4]);
    // A missing or zero colour becomes 1, the value readLayoutIni gives an item without COLOR.
    it[item::kColor - 1] = color == 0 ? 1.0 : color;
    it[item::kFont - 1] = row[5].text().empty() ? std::string(kDefaultPrintFont) : row[5].text();
    // One text holds both points: "100;200;300;250" is position 100,200 and end 300,250. With only
    // three numbers the end is 0,0, and with fewer than two both points are 0,0.
    const auto pos = config::SPLITTEXT(row[6].text(), ";", true);
    const auto pair = [&](size_t first, const char* what) {
      if (pos.size() < first + 2) return Value::newArray({0.0, 0.0});
      return Value::newArray(
          {layoutNumber(pos[first], what, where), layoutNumber(pos[first + 1], what, where)});
    };
    it[item::kPos - 1] = pair(0, "printpos");
    it[item::kPosEnd - 1] = pos.size() < 4 ? Value::newArray({0.0, 0.0}) : pair(2, "printpos");
    it[item::kAlign - 1] = row[7].text().empty() ? std::string("R") : row[7].text();
    memo.setText(row[8].text());
    // Fill, line type and angle sit together in the value2 text under their own keys. They are
    // read without layoutNumber, so an unreadable one counts as 0 with no log line.
    it[item::kFill - 1] = leadingNumber(memo.getString("FILL", "3"));
    it[item::kLineType - 1] = leadingNumber(memo.getString("LINETYPE", "0"));
    it[item::kAngle - 1] = leadingNumber(memo.getString("ANGLE", "0"));
    it[item::kBitmap - 1] = number(row[9]);
    aItem->push_back(Value::newArray(std::move(it)));
  }
  return true;
}

bool PrintControl::setSpecial(const Value& special) {
  // The control keeps its own copy, so arrays the caller changes later do not affect it. Anything
  // other than an array clears the special values.
  const Value copy = deepCopy(special);
  aSpecial = copy.isArray() ? copy.array() : std::make_shared<Array>();
  return true;
}

// Layouts measure y from the top, the page object gets it from the bottom. On paper 2970 high,
// {100, 120} becomes {100, 2850}. A value that is not a point gives the top left corner, {0,
// 2970}.
Value PrintControl::getPos(const Value& pos) const {
  double x = 0, y = 0;
  if (!pointOf(pos, x, y)) return Value::newArray({0.0, aPaperSize[1]});
  return Value::newArray({x, aPaperSize[1] - y});
}

// ---- Output -----------------------------------------------------------------

void PrintControl::printData(double offsetX, double offsetY, bool newPage) {
  if (!oPrint) return platform::runtimeLog("PrintControl: layout \"" + cPrint + "\" has no page object");
  // Borders come from the section named after the layout alone, without an item number, and also
  // apply to a layout read from the table. With BORDERLEFT 50 and an offset of 10, x = 100 prints
  // at 160.
  const double left = config::Settings(oPrintIni.get()).number(cPrint, "BORDERLEFT", 0);
  const double top = config::Settings(oPrintIni.get()).number(cPrint, "BORDERTOP", 0);
  std::vector<size_t> barcodes;
  for (size_t i = 0; i < aItem->size(); ++i) {
    const Value& entry = (*aItem)[i];
    if (!entry.isArray()) continue;
    const Array& it = *entry.array();
    const std::string kind = at(it, item::kKind).text();
    double x = 0, y = 0, ex = 0, ey = 0;
    // aItem can be reached by name, so an item may have lost the form the readers gave it. Both
    // points must be valid, even for a TEXT item, which uses only the first.
    if (!pointOf(at(it, item::kPos), x, y) || !pointOf(at(it, item::kPosEnd), ex, ey)) {
      platform::runtimeLog("PrintControl: item " + at(it, item::kNumber).text() + " of layout \"" + cPrint +
                           "\" has no position of two numbers");
      continue;
    }
    const Value pos = getPos(Value::newArray({x + left + offsetX, y + top + offsetY}));
    const Value end = getPos(Value::newArray({ex + left + offsetX, ey + top + offsetY}));
    // Kinds are compared exactly, so "text" is not "TEXT". An empty kind is kept from counting as
    // a barcode and is logged as unknown.
    if (kind == "TEXT")
      oPrint->addText(at(it, item::kPrintText), pos, "FIX", at(it, item::kFont), at(it, item::kAlign),
                      at(it, item::kAngle));
    else if (kind == "BOX")
      oPrint->addBox(pos, end, at(it, item::kFill), at(it, item::kColor));
    else if (kind == "LINE")
      oPrint->addLine(pos, end, at(it, item::kLineType));
    else if (kind == "BITMAP")
      oPrint->addBitMap(at(it, item::kBitmap), pos);
    else if (platform::containsText("BARCODE", kind, platform::EmptyNeedle::NotContained))
      barcodes.push_back(i + 1);
    else
      platform::runtimeLog("PrintControl: item " + at(it, item::kNumber).text() + " of layout \"" + cPrint +
                           "\" has the unknown kind \"" + kind + "\" and prints nothing");
  }
  if (newPage) {
    // Must come before drawBarcodes: the barcodes are put on the page this call prints.
    oPrint->printPage(Value::newArray({}));
    drawBarcodes(barcodes, left + offsetX, top + offsetY);
  } else if (!barcodes.empty()) {
    // Drawn once the page object has printed the page these items go on,
    // not before that page (or the job) exists.
    const std::weak_ptr<platform::Object> me = weak_from_this();
    // weak_from_this is empty when no shared_ptr owns the control; the queued call would then draw
    // nothing, hence the log line.
    if (me.expired())
      platform::runtimeLog("PrintControl: barcodes of layout \"" + cPrint + "\" need a shared print control");
    // The weak pointer keeps the queue from owning the control, which itself owns the page object;
    // a strong one would tie both together until the queue is emptied. The control must therefore
    // live until that page is printed, or its barcodes are dropped. Position offsets are fixed
    // now, the item texts are read when drawing.
    oPrint->afterNextPage.push_back([me, barcodes, x = left + offsetX, y = top + offsetY] {
      if (const auto c = std::static_pointer_cast<PrintControl>(me.lock())) c->drawBarcodes(barcodes, x, y);
    });
  }
}

// The offsets already include the borders, as printBarCode adds none. Numbers are checked again
// because aItem may have been replaced since a queued call was made.
void PrintControl::drawBarcodes(const std::vector<size_t>& indices, double offsetX, double offsetY) {
  for (size_t index : indices) {
    if (index < 1 || index > aItem->size()) continue;
    const Value& entry = (*aItem)[index - 1];
    // A barcode whose text is empty at this moment is left out.
    if (entry.isArray() && !platform::isEmptyText(at(*entry.array(), item::kPrintText).text()))
      printBarCode(index, "BARCODE", offsetX, offsetY);
  }
}

// Takes the 1-based item number and returns silently when there is no page object, item, position
// or text value.
void PrintControl::printBarCode(size_t index, std::string_view keyPrefix, double offsetX, double offsetY) {
  if (!oPrint || index < 1 || index > aItem->size() || !(*aItem)[index - 1].isArray()) return;
  const Array& it = *(*aItem)[index - 1].array();
  double x = 0, y = 0;
  if (!pointOf(at(it, item::kPos), x, y)) return;
  const Value text = at(it, item::kPrintText);
  if (!text.isText()) return;
  // Passes the layout file and the item's section, such as layout name + "_007", so the page
  // object can look up the barcode's settings there; keyPrefix goes along with them.
  oPrint->printBarcode(oPrintIni, cPrint + "_" + at(it, item::kNumber).text(),
                       getPos(Value::newArray({x + offsetX, y + offsetY})), text, keyPrefix);
}

}  // namespace orv::print
