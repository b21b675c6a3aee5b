/*
 * Prints a list of error entries as pages of plain text lines through a single print job.
 * PRINTERROR takes device and borders from the PRINTER settings, wraps the printer in an XG_Print
 * and derives the frame from its page height. The lines per page follow from the frame, and each
 * page is then filled as a new item list and printed. Page positions grow upward, so lines run
 * down from y0 towards the footer.
 */
#include "print/PrintError.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "print/Printer.h"
#include "print/XG_Print.h"
#include "ui/PrinterList.h"

namespace orv::print {
namespace {

using platform::Value;

// Here i counts from 0. An entry without a text at that place gives an empty text but still takes
// its line.
std::string elementText(const Value& entry, size_t i) {
  if (!entry.isArray() || !entry.array() || entry.array()->size() <= i) return {};
  const Value& v = entry.array()->at(i);
  return v.isText() ? v.text() : std::string();
}

double pageHeight(const XG_Print& job) {
  const Value size = job.oPS ? job.oPS->setPageSize() : Value();
  if (!size.isArray() || size.array()->empty() || !size.array()->at(0).isArray()) return 0;
  const platform::Array& wh = *size.array()->at(0).array();
  return wh.size() > 1 && wh[1].isNumber() ? wh[1].number() : 0;
}

}  // namespace

int errorLinesPerPage(double y0) {
  // With y0 at 2820 this gives 2520 / 50, rounded down to 50 lines. The last one then stands at
  // 270, clear of the footer at 100.
  const double lines = std::floor((y0 - 300) / 50);
  if (lines < 1) {
    platform::runtimeLog("PRINTERROR: the printer borders leave no room for a line; one line a page");
    return 1;
  }
  return static_cast<int>(lines);
}

bool PRINTERROR(const Value& errors) {
  const std::string device = config::lensSettings().text("PRINTER", "DEVNAME");
  const double left = config::lensSettings().number("PRINTER", "BORDERLEFT", 0);
  const double top = config::lensSettings().number("PRINTER", "BORDERTOP", 0);
  // An empty list succeeds before a printer is looked for, so it raises no message.
  if (!errors.isArray() || !errors.array() || errors.array()->empty()) return true;
  const platform::Array& list = *errors.array();

  std::shared_ptr<PrintDevice> printer;
  if (!ui::installedPrinters().names.empty()) printer = Printer::forDevice(device);
  if (!printer) {
    platform::showMessage("No printer installed!", "ERROR");
    return false;
  }
  auto job = std::make_shared<XG_Print>(printer);
  ScopedPrintJob guard(job);

  const double height = pageHeight(*job);
  // The default margins apply only when both borders are 0.
  const bool noBorders = left == 0 && top == 0;
  const double x0 = noBorders ? 100 : left;
  const double y0 = noBorders ? height - 150 : height - top;
  const int perPage = errorLinesPerPage(y0);
  // Rounds up: 101 entries at 50 a page make 3 pages.
  const size_t pages = (list.size() + perPage - 1) / perPage;
  const std::string title =
      "ERROR protocol " + platform::dateToText(platform::today()) + " " + platform::currentTimeText();

  auto point = [](double x, double y) { return Value::newArray({Value(x), Value(y)}); };
  for (size_t p = 1; p <= pages; ++p) {
    // Starts each page without the texts of the one before.
    job->aItem = std::make_shared<platform::Array>();
    job->addText(title, point(x0, y0), "FIX", "12.Arial Fett");
    job->addText("page " + std::to_string(p), point(x0 + 1700, y0), "FIX", "8.Arial");
    const size_t first = (p - 1) * perPage;
    const size_t last = std::min(list.size(), p * perPage);
    for (size_t i = first, n = 1; i < last; ++i, ++n) {
      const std::string line = elementText(list[i], 0) + "  -  " + elementText(list[i], 1);
      job->addText(line, point(x0, y0 - 50 - 50.0 * n), "FIX", "8.Arial");
    }
    job->addText(kErrorProtocolFooter, point(x0, 100), "FIX", "8.Arial Fett");
    job->printPage();
  }
  job->stopPrint();
  return true;
}

}  // namespace orv::print
