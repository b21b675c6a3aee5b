#pragma once
// The individual parameter window: one entry page for the individual type of
// an order, a button bar along its right edge, and the load and save of the
// order's individual parameters. Opened from the order window's lens page
// (order-window mode) or for a stored order of the order list (list mode).
#include <QPointer>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"
#include "windows/individual/IndividualHosts.h"
#include "windows/individual/layouts/IndividualPage.h"

namespace orv::ui {
class VQ_Controlbar;
class XG_DesignSLE;
}  // namespace orv::ui
namespace orv::order {
class Order_Check;
}
namespace orv::individual {
class Individual_Side;
}

namespace orv::windows::individual {

// The type tests of the window: "occurs in" (the type is part of the list),
// "contains" (the code is part of the type), "is" (plain equality) and
// "equals exactly"; an empty type or code matches nothing.
bool occursIn(std::string_view type, std::string_view list);
bool typeContains(std::string_view type, std::string_view code);
bool typeIs(std::string_view type, std::string_view code);

// The page a type opens under an edition: its class name, window size and
// layout height; an empty class when the type has no page.
struct PageChoice {
  std::string className;
  ui::Size size;
  int layoutHeight = 616;
};
PageChoice choosePage(std::string_view type, std::string_view edition);
// The integer part of (desktop - window) / 2 on both axes.
ui::Pos centredOn(ui::Size desktop, ui::Size window);

class Individual {
 public:
  // Order-window mode: host and window are the order window; list mode
  // (sal true): owner is the list window and order the stored order.
  Individual(IndividualOrderHost* orderDlg, std::string type, std::string lensType,
             std::shared_ptr<catalogue::LensProduct> product, bool solvane, bool sal = false,
             QWidget* owner = nullptr, std::shared_ptr<::orv::order::Order_Header> order = nullptr);
  ~Individual();
  Individual(const Individual&) = delete;
  Individual& operator=(const Individual&) = delete;

  Individual& loadData(bool first = false);
  bool saveData();

  // Per-eye fields, entry checks and focus by type.
  Individual& setRightLeft();
  bool checkEntryData();
  Individual& setFocus(bool first = false);
  Individual& HandleFocus(const ::orv::order::Order_Check& check);

  // Empties the window's record; the page keeps its controls.
  Individual& clear();
  // A field's text to the lens page, the shape page and the shape record of
  // side "R" or "L" (PD, height) or to the lens page's base curve (HSA).
  // Nothing in list mode, which has no order window.
  Individual& setPD(const ui::XG_DesignSLE& field, std::string_view side);
  Individual& setHeight(const ui::XG_DesignSLE& field, std::string_view side);
  Individual& setHSA(const ui::XG_DesignSLE& field, std::string_view side);

  // A configurable page with its parameter list ([type] PARAMETER).
  bool configuredPage() const;

  // The ZUW page's lenticular fields: the width only while frame blending
  // is ticked, the diameter only while a level is chosen.
  void handleLTFrame();
  void handleLTLvl();
  // The ZUW page's default-value column: "(value)" from DEF_<parameter> of
  // the type's section, or the column hidden without [INDIVIDUAL]
  // SHOWDEFAULT.
  bool showDefault();
  // The ZUW page's rows: the listed parameters stacked from the top
  // (SHIFTFIELDS YES) or every control in its designed place; builds the
  // entry order, the eye fields, captions and value lists.
  void setFieldsZUW();

  // Keeps a measured value and its estimate boxes of the QE2 group apart.
  void setPelumoMio(std::string_view key, bool on);

  // The base-curve choice of the page: the product's list, else the type's
  // section, then SPORT; free entry in BaseCur when nothing is offered.
  // comboOnly: always the product's list, BaseCur untouched.
  Individual& setBaseCurve(bool comboOnly = false);
  // The KWV types' configured parameters ([type] PARAMETER): the fields of
  // the parameters in use join the entry chain and the eye lists, the
  // others are disabled.
  void setFieldsKWV();

  // A control of the page by name (null when the page has none).
  QWidget* control(std::string_view name) const;
  std::string fieldText(std::string_view name) const;
  void setFieldText(std::string_view name, const std::string& text) const;

  IndividualOrderHost* oOrderDlg = nullptr;
  QWidget* oDlg = nullptr;
  std::shared_ptr<::orv::order::Order_Header> oOrder;
  std::shared_ptr<::orv::individual::Individual_Header> oIndividual;
  std::shared_ptr<catalogue::LensProduct> oProduct;
  std::string cProgType, cIndType, cLensType;
  long nBGCol = 0;
  bool lSolvane = false, lSAL = false, lCVDSingle = false, lBaseFree = false, lValid = false;
  bool lColourScheme = false;
  QPointer<IndividualPage> oIndDlg;
  ui::VQ_Controlbar* oControl = nullptr;
  PageChoice page;
  // The configured parameters of a ZUW or KWV type: [type] PARAMETER, its keys,
  // their configured captions (DESC, DESCLANG) and value lists (the key's
  // own value, split at ";").
  std::string cParameter;
  std::vector<std::string> aParameter, aParText;
  std::vector<std::vector<std::string>> aCheck;
  // The value lists the configurable page offers as lists instead of
  // fields; empty: the field is entered.
  std::vector<std::string> aObjectDist, aProgLen, aDesignCode, aCorrCode, aLentiCode, aInset, aAdd2,
      aFineEdge;
  // The right-eye and left-eye controls of the configured page's rows.
  std::vector<QWidget*> aRight, aLeft;
  // The ZUW page's entry fields in entry order.
  std::vector<ui::XG_DesignSLE*> aEntryZUW;
  // The base curves the sport page's list offers, in list order.
  std::vector<double> aBase;
  std::vector<std::string> aBaseArr;
  double nBaseDefault = 0;
  // The reading distances of the XAJ and XIQ lists.
  std::vector<std::string> aReadDist;
  // The entry fields in focus order, shared by every field as its chain.
  std::shared_ptr<std::vector<ui::XG_DesignSLE*>> aEntry;

  // What load and save steps see of the order: the ordered sides, the shape
  // flag and the lens page's fields, or in list mode the stored order's.
  struct Frame {
    bool right = false, left = false, shape = false;
    ::orv::individual::Individual_Side* current = nullptr;
  };
  Frame frame() const;
  // PDR, PDL, HEIGHTR, HEIGHTL of the lens page; from the stored order's
  // sides in list mode.
  std::string lensText(std::string_view name) const;
  // The product of a side; a missing one reads as an empty product.
  const catalogue::LensProduct& product(bool right) const;

 private:
  void build();
  void setUpZuw();
  void attachActions();
  void copyBack();
};

}  // namespace orv::windows::individual
