#pragma once
// The frame catalogue page "FRAME" of the order window: the layout _FRAME
// with the page's settings, the two sets of index-parallel row lists (all
// catalogue rows and the rows shown), the edition's design of the page and
// the actions wired to its controls. The lens page reaches the page by Qt
// name: fillBrowser, and the properties lFilter, lFrame and framecat.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Edition.h"
#include "data/RecordValue.h"
#include "platform/runtime/Value.h"
#include "shape/records/FrameListSql.h"
#include "ui/browse/BrowseTypes.h"
#include "windows/shape/OrderPage.h"
#include "windows/shape/_FRAME.h"

namespace orv::shape::records {
class FrameCls;
}  // namespace orv::shape::records
namespace orv::shape::tracer {
class VQ_TracerConvert;
}
namespace orv::ui {
class ScreenSpace;
class XG_DesignRadioBox;
class XG_DesignThumbnail;
namespace browse {
class XG_ArrBrowse;
}
namespace drawing {
class Graphic;
}
}  // namespace orv::ui

namespace orv::windows::shape {

// Rows per page of key ROWPAGE: the whole part of its number; 500 for a value
// below 1 or without a number, as the page count divides by it.
int rowsPerPage(std::string_view text);

// Where the supplier picture stands for an edition (key TYPE of section
// MEROVANT) on a page whose drawing area is `height` high.
enum class Backdrop { None, Plain, Bitmap };
struct SupplierCorner {
  int rule = 12;
  Backdrop backdrop = Backdrop::None;
  // Relative to the backdrop, or to the drawing area without one.
  double x = 5, y = 590;
  int w = 130, h = 60;
};
SupplierCorner supplierCorner(std::string_view edition, std::string_view graphicType, int height);

// The frame page's design by edition (key TYPE of section CONFIGURATION);
// an edition without a row has the plain page.
enum class TakenCaptions {
  Plain,
  // Collection, model, material and shape by column; the colour column
  // says the information of a replacement order.
  CollectionAndReplacement,
  // Material, and shape with size.
  MaterialAndShape,
  // Collection, model, material and colour by column.
  Collection,
};
struct FramePageDesign {
  std::string_view edition;
  // Of the frame's shape drawing.
  double shapeScale = 1.0;
  // The maker's layout: the maker caption (text 7010) without colour, the
  // wide list, no complete box, the shape below the list, the model from
  // the second column and the bridge size caption.
  bool makerLayout = false;
  // The category list from the SQL catalogue.
  bool catalogueCategories = false;
  // Of the shape drawing beside the list.
  int shapeHeight = 156;
  // The supplier caption says collection (text 11325).
  bool collectionCaption = false;
  // A frame without a picture shows no text in its place.
  bool quietWithoutPicture = false;
  TakenCaptions taken = TakenCaptions::Plain;
};
const FramePageDesign& framePageDesign(std::string_view edition);

// The paged ORDER BY clause of a column's entry in a direction ("D" down,
// anything else up), every "#TYPE#" in that direction too.
std::string sortClause(std::string_view entry, std::string_view direction);

// The six list columns of an edition (key TYPE of section CONFIGURATION).
std::vector<ui::browse::ColumnDescr> frameColumns(std::string_view edition, bool showColour, bool newTexts);
// The ORDER BY entries of the six list columns for the SQL reading.
const std::array<std::string, 6>& frameSortColumns();
// The editions with the relabelled selection column, and the editions that
// always show the frame picture.
bool hasSelectionPanel(std::string_view edition);
bool alwaysShowsPicture(std::string_view edition);

// Hides or moves controls by their own operations, so a designed box or
// button takes its parts along; null entries are skipped.
void hideControls(std::initializer_list<QWidget*> controls);
void shiftControls(std::initializer_list<QWidget*> controls, ui::Pos by);

class Frame : public _FRAME, public PageOperations {
  Q_OBJECT
  Q_PROPERTY(bool lFilter READ filterOn)
  Q_PROPERTY(bool lFrame READ frameTaken WRITE setFrameTaken)
  Q_PROPERTY(QString framecat READ frameCategory)
 public:
  // Runs init with the layout's arguments.
  Frame(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {584, 80},
        ui::Size size = {1034, 691}, bool visible = false);
  ~Frame() override;

  QWidget* widget() override { return this; }
  void createPage() override { create(); }

  Frame& create();
  Frame& setSupplierDesign();
  void setSpecialDesign();

  // Catalogue reading and list filling.
  void getFrameData() override;
  void getFrameDataSQL();
  void getFrameDataSQLItem();
  // The actions of the controls; a test host sees them called.
  Q_INVOKABLE virtual void fillBrowser(bool mark = true);
  virtual void fillBrowserNew(const std::string& action = "", const std::string& mode = "");
  void createStatement(const std::string& mode = "");
  void changeFilter() override;
  void changeFilter(bool on);
  virtual void searchModel();
  virtual void setSort(int column);
  std::function<void()> setColSort(int column);

  // Showing and taking the frame.
  void setData() override;
  // False when nothing new was drawn (no rows, the same frame, unreadable).
  bool showMarked();
  void loadFrame(const std::string& kind) override;
  // False when the frame was refused.
  bool takeFrame(const std::string& kind);
  void deleteFrame(const std::string& mode = "FRAME");
  void DeleteFrame() override { deleteFrame(); }
  void loadData() override;
  // False when the order's frame is not in the catalogue.
  bool loadOrderFrame();
  void saveData(orv::order::Order_Header& order) override;
  std::string frameNumber() const override;
  void clear(bool disableButtons = true) override;
  Frame& enable();
  Frame& disable();
  void showPicture();
  void showAlternateForm();
  // False when the tile's record cannot be read.
  virtual bool markFrame(int tile);
  // The tile actions "PAINT", "LOAD" and "INFO" of a tile; none for another kind.
  std::function<void()> createCodeBlock(const std::string& kind, int tile);
  // Builds the picture area and the tile strip of the edition's design.
  void makePictureArea();
  void makeTiles();

  // The state of the replacement-lens box; false where the edition has none.
  bool replacementChosen() const;
  // The page's edition with the lens page's product check (none without it).
  config::Edition editionWith(const std::string& check = {}) const { return {{}, progType, check}; }

  bool filterOn() const { return lFilter; }
  bool frameTaken() const { return lFrame; }
  void setFrameTaken(bool on) { lFrame = on; }
  QString frameCategory() const;

  // Settings of init.
  std::string progType;
  std::shared_ptr<orv::shape::records::FrameCls> oFrame, oFormFrame;
  std::shared_ptr<orv::shape::tracer::VQ_TracerConvert> oTracerConvert;
  bool lFrame = false;
  bool lFilter = false;
  bool lEmpty = true;
  bool lLoadAdd = false;
  bool lSql = false;
  std::unique_ptr<orv::shape::records::FrameListSql> oSelect;
  std::vector<std::pair<std::string, std::string>> aSuppName;
  bool lPaging = false;
  int nRowPage = 500;
  std::string cFilter, cItemNumb, cFrType;
  std::string cReplace = "N";
  std::string cSelType = "C";
  platform::Array aAddForm;
  bool lShowPicture = false;

  // Built by create.
  std::shared_ptr<ui::ScreenSpace> oPS;
  std::unique_ptr<ui::drawing::Graphic> oGraphic;
  ui::browse::XG_ArrBrowse* oBrow = nullptr;
  std::vector<ui::XG_DesignRadioBox*> aFrameType;
  std::vector<ui::browse::ColumnDescr> aColumns;
  platform::Array aMaterial, aSupplier;
  std::array<std::string, 6> aSortArr;
  int nSort = 1;
  std::string cSort = "A";
  platform::Array aSort;
  std::string cStmt, cStmtSort, cKey;
  // The values bound to the markers of cStmt (model text, supplier, category).
  std::vector<data::RecordValue> aStmtParams;
  bool lEnabled = true;
  bool lBlock = false;
  bool lFrameFilter = false;

  // The rows: all catalogue rows and the rows shown, index-parallel.
  ui::browse::Rows aFrame, aFrameB;
  std::vector<double> aRecNo, aRecNoB;
  std::vector<std::string> aMat, aMatB, aSupp, aSuppB;
  platform::Array aKey, aKeyB;

  // The edition's design.
  QLabel* SuppBack = nullptr;
  QLabel* SupplierIcon = nullptr;
  QLabel* oPicStat = nullptr;
  QLabel* oPicError = nullptr;
  std::shared_ptr<ui::ScreenSpace> oPicPS;
  platform::Value oPicBM;
  QLabel* oChoicePanel = nullptr;
  ui::XG_DesignRadioBox* lComplet = nullptr;
  ui::XG_DesignRadioBox* lReplace = nullptr;
  QLabel* oPicFrame = nullptr;
  std::vector<ui::XG_DesignThumbnail*> aFramStat;
  int nFramStat = 0;
  std::vector<std::unique_ptr<ui::drawing::Graphic>> aGraphic;
  std::vector<std::shared_ptr<ui::ScreenSpace>> aTileSpaces;

  // The order's frame could not be read: its fields stay in the order
  // until the user takes or removes a frame.
  bool lKeepOrderFrame = false;
  // Supplier and frame number of the frame oFormFrame was read for; empty
  // when oFormFrame holds no alternate of the shown frame.
  std::string cFormFrameOf;
  // The large view shows a shape read from the catalogue.
  bool lShapeShown = false;

 private:
  void init();
  // One row of empty texts, lEmpty set: the list shows no frame.
  void showNoRow();
  // The SQL catalogue: sales_frame, or the items with their properties.
  void readSqlCatalogue(bool items);
  // oFormFrame holds the marked alternate of the frame drawn.
  bool alternateInUse() const;
  // The row of aAddForm whose shape id (trimmed) is the given one; 0 when none.
  int alternateRow(const std::string& shapeId) const;
  void setTakenCaptions(int row);
  void clearTakenCaptions();
  void makeList();
  void fillFilterLists();
  void wireActions();
};

PageOperations* makeFramePage(QWidget* parent, ui::Pos pos, ui::Size size);

}  // namespace orv::windows::shape
