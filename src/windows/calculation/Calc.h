#pragma once
// The calculation window's lens comparison page (tab "CALC"): the order's
// refraction, the ordered lens per side and a comparison lens the user
// switches on, with the bar whose buttons calculate and print.
#include <memory>
#include <string>
#include <utility>

#include "catalogue/selection/LensLists.h"
#include "config/Edition.h"
#include "windows/calculation/Calculation.h"
#include "windows/calculation/_Calc.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::ui {
class VQ_Controlbar;
}
namespace orv::catalogue::selection {
class Order_Info;
}
namespace orv::ui::drawing {
class Graphic;
}

namespace orv::windows::calculation {

// The diameter text of an ordered side: the form code decides how the
// first, second and oval diameter are joined. ellipticDm: [CONFIGURATION]
// ELLIPTICDM; ovalSuffix " E", or "" for the edition that shows none.
std::string orderedDiameterText(const order::Order_Side& side, bool ellipticDm,
                                const std::string& ovalSuffix);

// The comparison diameter {key, text}: the key six characters, two per
// diameter (blanks for none). fromCatalogue picks the text's form; a
// diameter that does not fit its two characters gives two empty texts.
std::pair<std::string, std::string> comparisonDiameter(double d1, double d2, double d3, bool fromCatalogue,
                                                       bool ellipticDm, const std::string& ovalSuffix);

// The corner of the page that shows the edition's logo, by edition code
// ([MEROVANT] TYPE), installation type ([CONFIGURATION] TYPE) and
// [CONFIGURATION] GRAPHICTYPE of "SHELL.INI". Positions lower-left, in the
// panel (or on the page without one); panelHeight is the page height - 541.
struct SupplierCorner {
  enum class Panel { None, Bitmap, Plain };
  int row = 0;  // 1 to 12, as the rules are tried
  Panel panel = Panel::Bitmap;
  bool paletteColour = false;  // the panel in palette colour 0
  bool shellColour = false;    // the panel in [COLOR] BACKGROUND
  ui::Pos logoPos;
  ui::Size logoSize;
  bool hideSelections = false;
};
SupplierCorner supplierCorner(const std::string& edition, const std::string& installation,
                              const std::string& graphicType, int panelHeight);

class Calc : public _Calc, public CalculationPage {
 public:
  explicit Calc(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {291, 68},
                ui::Size size = {897, 698});
  ~Calc() override;

  // Colours, fonts, the display fields disabled, the bar "CALC".
  // oCalcDlg and nBGCol come first.
  Calc& create();
  void CloseForm();
  // Follows lLens2: the comparison choice open or locked.
  void HandleLens(int lens) override;
  // The comparison types both ordered sides offer in the ticked material.
  void FillCmpType() override;
  // The type picked on a side goes into the comparison order; a right pick
  // is taken over by an ordered left side.
  void HandleType(const std::string& side);
  // The one diameter of the side's comparison type (by CTO from the catalogue).
  void HandleDiameter(const std::string& side);
  // Copies one side's comparison choice to the other: "L" fills the left.
  void FillSide(const std::string& side);
  // "B" empties both lenses' result fields, "O" the ordered, "C" the comparison.
  void clear(const std::string& lens) override;
  void LoadOrder(bool activeCmp) override;
  // The logo corner in place of the layout's Logo.
  void SetSupplierDesign();
  // Each side's shape, with its drill holes, in both lens groups.
  void ShowShape() override;
  // One lens's result record ("ORG" or "CMP").
  void ShowResult(const platform::ArrayPtr& record, const std::string& lens) override;

  Calculation* oCalcDlg = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  config::Edition oEdition;  // as the page was made
  std::shared_ptr<order::Order_Header> oOrderCmp;
  std::shared_ptr<catalogue::selection::Order_Info> oInfo;
  catalogue::selection::LensList aLensRef;
  catalogue::selection::DiamLists aDiamRef;
  double nDM3R = 0, nDM3L = 0;
  QLabel* SuppBack = nullptr;
  QLabel* SupplierIcon = nullptr;
  std::unique_ptr<ui::drawing::Graphic> oGraR1, oGraL1, oGraR2, oGraL2;
  long nBGCol = 0;

 private:
  void loadSide(const order::Order_Side& side, const catalogue::LensProduct* product, bool right,
                const std::string& ovalSuffix);
};

}  // namespace orv::windows::calculation
