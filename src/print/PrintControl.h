#pragma once
// The layout print control: prints a page whose items (texts, boxes, lines,
// bitmaps, barcodes) come from a stored layout, either the numbered sections
// of a layout INI file or the rows of system_item. Texts may hold tags
// (#JOB#, #SPHERE;L;+99.99#) filled from an order and its records, which
// are read by member name only.
//
// Stored layouts measure y downward from the top of the paper; getPos turns
// them into page positions (y upward), keeping the paper height the layouts
// were tuned to.
//
// Nothing in the program makes a print control directly: it is reached by
// name ("PrintControl").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}
namespace orv::data {
class SQL_Connection;
}

namespace orv::print {

class PrintDevice;
class XG_Print;

// Layout item elements (counted from 1, as the layouts and callers count).
namespace item {
inline constexpr size_t kNumber = 1, kKind = 2, kText = 3, kLangNum = 4, kPos = 5, kColor = 6, kFont = 7,
                        kPosEnd = 8, kAlign = 9, kFill = 10, kLineType = 11, kBitmap = 13, kPrintText = 14,
                        kAngle = 16, kCount = 20;
}

// Tag row elements, counted from 1.
namespace tagrow {
inline constexpr size_t kKind = 1, kName = 2, kSource = 3, kMember = 4, kSideClass = 5, kFormat = 6,
                        kControl = 7, kPre = 8, kSuf = 9, kCount = 9;
}

// The fixed tag list, one array of nine elements per row (elements a row
// leaves out are NIL).
platform::Array printTagList();

class PrintControl : public platform::Object {
  ORV_OBJECT(PrintControl)

 public:
  PrintControl() = default;
  ~PrintControl() override;

  // mode "INI" (also when empty) or "ITEM"; connection only for "ITEM" (none:
  // the program-wide one).
  PrintControl& init(std::string_view mode, std::shared_ptr<XG_Print> print,
                     std::shared_ptr<PrintDevice> printer, std::string_view iniFile, std::string_view layout,
                     std::shared_ptr<data::SQL_Connection> connection = nullptr);
  void destroy() {}

  bool readLayout();
  bool readLayoutIni();
  bool readLayoutItem();
  // A copy of the list, nested records copied too.
  bool setSpecial(const platform::Value& special);

  // Objects: the order, the customer, the second customer, the price record,
  // the production record, the VCA record; each may be NIL.
  struct Sources {
    platform::Value order, customer, customerX, price, production, vca;
  };
  bool replaceTags(const Sources& objects);
  bool analyzeTag(const std::string& text, const platform::Array& row);
  void getTagContent(const platform::Array& row, const Sources& objects);
  void formatTag(const platform::Value& value);

  void printData(double offsetX = 0, double offsetY = 0, bool newPage = true);
  // index counted from 1.
  void printBarCode(size_t index, std::string_view keyPrefix, double offsetX, double offsetY);

  void setTagList();
  // {x, paper height - y}; a new pair.
  platform::Value getPos(const platform::Value& pos) const;

  const std::vector<double>& paperSize() const { return aPaperSize; }

  std::string cMode;
  std::shared_ptr<config::TIniFile> oPrintIni;
  std::shared_ptr<XG_Print> oPrint;
  std::string cPrint;
  std::shared_ptr<PrintDevice> oPrinter;
  std::vector<double> aPaperSize;
  std::shared_ptr<data::SQL_Connection> oConnection;
  platform::ArrayPtr aItem = std::make_shared<platform::Array>();
  platform::ArrayPtr aTag = std::make_shared<platform::Array>();
  platform::ArrayPtr aSpecial = std::make_shared<platform::Array>();
  std::string cContent;
  std::string cTagName;
  std::string cSide;
  std::string cFormat;
  std::string cControl;
  std::string cAddTextSuf;
  std::string cAddTextPre;
  double nPos1 = 0;
  double nPos2 = 0;

 private:
  void drawBarcodes(const std::vector<size_t>& indices, double offsetX, double offsetY);
};

}  // namespace orv::print
