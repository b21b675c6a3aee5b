#pragma once
// The thickness calculation window of one order: a tab window with the
// comparison, shape and (with CALCMEAS) inspection pages. The pages and the
// lens optics read its members by name, so the names are its interface.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "windows/calculation/CalcLibraries.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::catalogue::selection {
class Order_Info;
}
namespace orv::order {
class Order_Header;
}
namespace orv::production {
class Production_Header;
}
namespace orv::formats::vca {
class VCA_Header;
}
namespace orv::ui {
class StatusDlg;
}

namespace orv::windows::calculation {

// What the window asks of the page on a tab; the page areas derive their
// pages from it (a page without it is left alone).
class CalculationPage {
 public:
  virtual ~CalculationPage() = default;
  virtual void LoadOrder(bool activeCmp) { (void)activeCmp; }
  virtual void ShowShape() {}
  virtual void FillCmpType() {}
  // "T" thickness, "G" the geometry view of the shape page.
  virtual void changeShowMode(const std::string& mode) { (void)mode; }
  // "B" both lenses, "O" the order's, "C" the comparison lens.
  virtual void clear(const std::string& lens) { (void)lens; }
  // One lens's result record ("ORG" or "CMP").
  virtual void ShowResult(const platform::ArrayPtr& record, const std::string& lens) {
    (void)record;
    (void)lens;
  }
  virtual void ChangeForm(const std::string& mode) { (void)mode; }
  // Forgets what the previous order showed (before an order is loaded).
  virtual void ClearOrder() {}
  // Brings the comparison lens's controls into line with its check box.
  virtual void HandleLens(int lens) { (void)lens; }
};

class Calculation : public ui::XG_DesignTabGroup {
 public:
  Calculation(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  ~Calculation() override;

  // Tabs, pages, button actions; page 1 in front, FORM and MEAS disabled.
  Calculation& create();
  // Builds the pages on the tabs (oCalcDlg, oFormDlg, oMeasDlg) with their
  // button bars; create runs it once the tabs exist. The pages' own areas
  // install it; without one each tab gets an empty page.
  static void setPageBuilder(std::function<void(Calculation&)> builder);

  Calculation& ChangeTabPage(const std::string& name);
  void changeTabpage(const ui::TabRef& tab) override;
  bool SaveOrder();

  // With a number the order is read from the order tables; with an empty
  // number the given order object (an Order_Header) is taken as it is.
  // False after message 11049 when refused or when neither is given.
  bool LoadOrder(const std::string& number, const platform::Value& order = {});
  // Looks the order up by the host number typed into the first page's
  // oOrdNumb: true found and loaded, false not found (after the message);
  // NIL when the field was empty (the window cleared).
  platform::Value SearchOrder();
  // Empties the order's results and shapes; FORM disabled, page 1 in front.
  void clear();
  // One lens's answer ("ORG" or "CMP") as its result record; an answer with
  // inspection values enables the MEAS tab.
  platform::ArrayPtr EvaluateVCACalc(std::string_view answer, std::string_view lens = {});
  // The thickness in mm at {angle, radius} of the shape of side "R" or "L"
  // from the lens's grid ("CMP" the comparison lens, else the order's);
  // 0 where the grid has no data. thk: {angle, radius, front, back} looked up.
  double GetThickness(const std::string& side, const platform::Array& point, const std::string& type = {},
                      platform::Array* thk = nullptr);
  // {angle, radius, thickness} per shape point, from the grid or else from
  // the delivered edge list; empty when there is neither.
  platform::ArrayPtr CalcEdgeThickness(const std::string& type, const std::string& side);
  // The calculated records (the order's lens, then the comparison lens):
  // grids, offsets and edge lists kept, the records completed, markers set,
  // each record to the pages. Records of failed lenses only go to the pages.
  void ShowResult(const platform::Array& records);
  // After a run: the print button (every lens asked for calculated), the
  // FORM tab (one of them), the 3D button by l3D; aResult a copy of the
  // records, completed by ShowResult.
  void finishCalculation(const platform::Array& records, bool compare);
  // One calculation of the order's lens and, when ticked, the comparison
  // lens: by the older or newer library in the program folder, else by the
  // web service. True when the answers were shown; false after a fault or a
  // cancel of the service; NIL when the user declined to go on without the
  // comparison lens.
  platform::Value CalcOrder();
  // One lens through the newer library; the answer also goes into vca and
  // production (status numbers, design files of the free-form folder).
  LibraryAnswer calcQT(::orv::order::Order_Header& copy, ::orv::production::Production_Header& production,
                       ::orv::formats::vca::VCA_Header& vca);
  // The calculation sheet through PRINTORDER; false when nothing was printed
  // (no result, or the lens to print not calculated).
  bool PrintResult();
  // 10 rows of {order's right, left, comparison right, left}: rows 1 to 4
  // edge points, 5 to 10 drill holes; NIL where nothing was computed.
  platform::ArrayPtr thicknessTable();
  // The text of an error number in table system_error; empty when none.
  std::string getErrorText(double number) const;
  // Hidden at once, deleted when control returns to the event loop (a close
  // action of one of its own buttons may run this).
  void destroy();

  // The window as a runtime value with its members and methods by name.
  platform::Value asValue();
  static const platform::ClassInfo& valueClass();

  QPointer<ui::XG_DesignTabpage> oCalcTab, oFormTab, oMeasTab;
  QPointer<QWidget> oCalcDlg, oFormDlg, oMeasDlg;
  std::shared_ptr<::orv::order::Order_Header> oOrderOrg;
  std::shared_ptr<catalogue::selection::Order_Info> oInfo;
  std::shared_ptr<catalogue::LensProduct> oProductR, oProductL;
  std::string cMode = "C";
  bool lLoad = false;
  std::string cProg;
  bool lCalcMeas = false;
  platform::ArrayPtr aFCBC, aBCThk;
  platform::ArrayPtr aTrcR, aTrcL;
  platform::ArrayPtr aEdgeThkOrgR, aEdgeThkOrgL, aEdgeThkCmpR, aEdgeThkCmpL;
  platform::ArrayPtr aC3DOrgR, aC3DOrgL, aC3DCmpR, aC3DCmpL;
  platform::ArrayPtr aEdgeMarkerR, aEdgeMarkerL;
  platform::ArrayPtr aResult;
  bool l3D = false;
  std::string cDataAccess;
  bool lCalcQT = false;
  std::string cCalcQTName;
  platform::Value aOrderCmp;
  // The original lens's answer as read (the shape page's lenticular offset).
  platform::Value oVCA;

  // What the lens optics read and write by name during a calculation.
  platform::Value oCalcIni;  // MARDUVIN.INI
  platform::Value oLog;
  double nErrorR = 0, nErrorL = 0;
  std::string cLDSSection, cETMaster, cETMasterCTO, cXCalc;
  platform::Value oMinThkList;
  double nGCrosXCompR = 0, nGCrosXCompL = 0;
  double nPrvMCompR = 0, nPrvMCompL = 0, nPrvACompR = 0, nPrvACompL = 0;

  // The last request: its number, or the object given without one.
  std::string cNumber;
  platform::Value oOrder;

 private:
  struct Lens;
  void init();
  void fillRequest(Lens& lens, bool library);
  platform::ArrayPtr calculateByLibrary(Lens& lens, const std::string& kind, int number,
                                        const catalogue::LensProduct* right,
                                        const catalogue::LensProduct* left);
  // The records of both requests (comparison empty: none); nothing after a
  // fault or a cancel, shown in the status window until it is closed.
  std::optional<platform::Array> calculateByService(const std::string& original,
                                                    const std::string& comparison,
                                                    const QPointer<ui::StatusDlg>& status);
  void handToPages(bool activeCmp);
  void loadShapes();
  void showLens(platform::Array& record, const std::string& lens);
  void fillThicknessColumn(platform::Array& table, const platform::Array& record, const std::string& lens,
                           const std::string& side, size_t column);
  bool comparisonTicked() const;
  CalculationPage* page(QWidget* w) const;
  bool visible_;
  std::shared_ptr<platform::Object> value_;
};

// The file of one of the calculation libraries in the program folder (names
// matched ignoring case); empty when there is none.
std::string libraryFile(std::string_view name);

}  // namespace orv::windows::calculation
