#pragma once
// The page-layout print object: a caller describes a page as a list of items
// (texts, page numbers, headings, lists, lines, boxes, bitmaps, tables) and
// prints it once per page with that page's data. Positions are {x, y} in
// 0.1 mm from the lower-left corner of the printable area, y upwards.
//
// Items and the page data are runtime arrays, as callers build and assign
// them directly (aItem). Lists that run over their height continue on pages
// the object adds itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "print/PrintDevice.h"
#include "ui/PresentationSpace.h"
#include "ui/PrintFont.h"

namespace orv::config {
class TIniFile;
}

namespace orv::print {

inline constexpr std::string_view kDefaultPrintFont = "8.Arial";
inline constexpr std::string_view kDefaultJobName = "Quorvane Print Job";

class XG_Print : public platform::Object {
  ORV_OBJECT(XG_Print)

 public:
  // Made by name without a printer: init gives it one.
  XG_Print() = default;
  // The second argument is kept and not used.
  explicit XG_Print(std::shared_ptr<PrintDevice> printer, platform::Value art = {}) {
    init(std::move(printer), std::move(art));
  }
  ~XG_Print() override;

  XG_Print& init(std::shared_ptr<PrintDevice> printer, platform::Value art = {});

  // The add methods append one item each, in their own argument orders.
  XG_Print& addText(platform::Value text, platform::Value pos, platform::Value kind,
                    platform::Value font = {}, platform::Value align = {}, platform::Value angle = {},
                    platform::Value color = {});
  XG_Print& addHead(platform::Value pos, platform::Value columns, platform::Value font = {});
  XG_Print& addPageNo(platform::Value label, platform::Value pos, platform::Value font = {});
  XG_Print& addList(platform::Value dataIndex, platform::Value pos, platform::Value columns,
                    platform::Value rowHeight, platform::Value maxHeight = {}, platform::Value font = {},
                    platform::Value zebra = {});
  XG_Print& addLine(platform::Value from, platform::Value to, platform::Value lineType = {});
  XG_Print& addBox(platform::Value from, platform::Value to, platform::Value fill = {},
                   platform::Value color = {}, platform::Value pattern = {});
  XG_Print& addBitMap(platform::Value bitmap, platform::Value pos);
  XG_Print& addTable(platform::Value dataIndex, platform::Value pos, platform::Value parSt = {},
                     platform::Value par = {}, platform::Value rotate = {});

  // One page per entry (NIL: one page without data), then stopPrint.
  XG_Print& printAll(const platform::Value& pages);
  // One page, and as many continuation pages as its lists need.
  XG_Print& printPage(const platform::Value& data = {}, bool continued = false, std::string_view jobName = {},
                      const std::shared_ptr<config::TIniFile>& ini = nullptr, std::string_view section = {});
  // Draws nothing without settings (one log line per job).
  void printBarcode(std::shared_ptr<config::TIniFile> ini, std::string_view section,
                    const platform::Value& pos, const platform::Value& value, std::string_view prefix);
  XG_Print& printText(std::string_view text, ui::PagePoint pos, const platform::Value& align = {},
                      const platform::Value& angle = {}, const platform::Value& color = {});
  XG_Print& stopPrint(bool destroyToo = true);
  XG_Print& destroy();
  XG_Print& resetItem();

  // {cos × 100, sin × 100}, each truncated to a whole number.
  static platform::Value getGraAsAngle(double degrees);
  // The corner or extent of a printed table cell; {0, 0} for anything else.
  platform::Value getCellPos(double item, double row, double col) const;
  platform::Value getCellSize(double item, double row, double col) const;

  // The page object's printer: the caller's job prints on it.
  const std::shared_ptr<PrintDevice>& printer() const { return oPrinter; }
  int pageCount() const { return nPage; }
  bool started() const { return !lFirst; }

  // Public as callers use them: the page, the items, the font cache.
  std::shared_ptr<ui::PresentationSpace> oPS;
  // NIL after a table or a barcode text set a font of its own, so the next
  // item's font is set again whatever its name.
  platform::Value cOldFont;
  platform::ArrayPtr aItem;
  std::vector<std::string> aFont;
  // Run once when the next printPage has drawn its page: drawing that must
  // come after the page's items (the barcodes of a layout handed over
  // without printing its page).
  std::vector<std::function<void()>> afterNextPage;

 private:
  void append(platform::Value item);
  bool printOnePage(const platform::Value& data, bool continued, std::string_view jobName,
                    const std::shared_ptr<config::TIniFile>& ini, std::string_view section);
  void selectFont(const platform::Value& font);
  std::shared_ptr<ui::PrintFont> makeFont(const std::string& name);
  void drawLine(const platform::Array& item);
  void drawBox(const platform::Array& item);
  void drawBitmap(const platform::Array& item);
  void drawHead(const platform::Array& item);
  void drawTable(platform::Array& item, const platform::Value& data);
  // True when the list broke off with rows left.
  bool drawList(platform::Array& item, const platform::Value& data, bool continued,
                const std::shared_ptr<config::TIniFile>& ini, std::string_view section);
  platform::Value cellGeometry(double item, double row, double col, size_t element) const;

  std::shared_ptr<PrintDevice> oPrinter;
  platform::Value cArt;
  std::vector<double> aSize;
  ui::PagePoint aPage;
  ui::AttrArray aAreaAttr;
  std::vector<std::shared_ptr<ui::PrintFont>> oFont;
  bool lFirst = true;
  int nPage = 0;
  bool loggedNoSettings_ = false;
};

// Ends the job of a caller that breaks off: unless dismissed, the document
// is ended and the page object (and with it its printer) released.
class ScopedPrintJob {
 public:
  explicit ScopedPrintJob(std::shared_ptr<XG_Print>& job) : job_(job) {}
  ~ScopedPrintJob();
  ScopedPrintJob(const ScopedPrintJob&) = delete;
  ScopedPrintJob& operator=(const ScopedPrintJob&) = delete;
  // The job went through; the caller keeps its page object.
  void dismiss() { dismissed_ = true; }

 private:
  std::shared_ptr<XG_Print>& job_;
  bool dismissed_ = false;
};

}  // namespace orv::print
