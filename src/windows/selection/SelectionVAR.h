#pragma once
// The configurable selection panel of the lens page: the layout
// _SELECTIONVAR laid out from section SELECTION of "SHELL.INI" (up to five
// main groups of up to five sub-groups, up to five suppliers, the order
// type, order, type, material, photo and progression-length lists) and the
// PRODUCT switches of "MEROVANT.INI". It keeps the chosen group as two
// filters the lens page reads, and tells the page (oLensDlg, by its
// invokable refillLensInfo) after every choice.
#include <QPointer>
#include <QString>
#include <optional>
#include <string>

#include "windows/selection/FilterPanel.h"
#include "windows/selection/SelectionModel.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::ui {
class XG_DesignComboBox;
class XG_DesignRadioBox;
}  // namespace orv::ui

namespace orv::windows::selection {

class SelectionVAR : public SelectionPanel, public FilterPanel {
  Q_OBJECT
 public:
  // Reads the settings; the controls exist but are not yet laid out.
  SelectionVAR(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, PresParams* presParams = nullptr,
               bool visible = false);

  // Lays the panel out from the settings, sets the first selection and shows
  // it (once). oLensDlg is set before.
  SelectionVAR& create();

  // The supplier rows; the height by which the group block shrinks.
  int setSupplierGroup();
  bool setMain(int nMain, int y, const SelectionEntry& item);
  bool setSub(int nMain, int nSub, int y, const SelectionEntry& item);

  bool hideMain(int nMain);
  bool hideSub(int nMain, int nSub);
  bool hideSubs(int nMain);
  bool hideProgLen();

  bool setFilter(const std::string& group, const std::string& type3, int nMain);
  bool setSecondFilter(const std::string& group, const std::string& type3, int nMain);
  PanelFilter getFilter() const override;
  PanelFilter getSecondFilter() const override;

  bool enableFields();
  bool disableFields();
  // A product's categories (or the page's defaults) into the panel; with
  // second the group becomes the second filter.
  SelectionVAR& setData(const std::string& material, double index, bool photo, bool polar, bool tintIncl,
                        const std::string& group, const std::string& type3, bool second = false);
  // Without a value: the configured start state; lock keeps the user off it.
  SelectionVAR& setRangeFilter(std::optional<bool> value = std::nullopt, bool lock = false);
  Q_INVOKABLE bool getRangeFilter() const;
  // False, with the first entry selected, for a key the list lacks.
  bool setOrderType(const std::string& key);
  Q_INVOKABLE QString getOrderType() const;
  bool setOrdType(const std::string& key);
  std::string getOrdType() const;
  bool setSupplier();
  // The codes of the ticked suppliers, each followed by "#".
  std::string getSupplier() const;

  bool rangeFilter() const override { return getRangeFilter(); }
  std::string supplier() const override { return getSupplier(); }

  const SelectionModel& model() const { return model_; }
  ui::XG_DesignRadioBox* mainBox(int nMain) const;
  ui::XG_DesignRadioBox* subBox(int nMain, int nSub) const;
  ui::XG_DesignRadioBox* supplierBox(int n) const;
  ui::XG_DesignComboBox* list(std::string_view name) const;

  QPointer<QWidget> oLensDlg;

 private:
  ui::XG_DesignRadioBox* radio(std::string_view name) const;
  void tellLensPage() const;
  // The configured main groups (sub-groups) that have a box.
  int mainCount() const;
  int subCount(int nMain) const;
  SelectionModel::ListKeys listKeys() const;

  SelectionModel model_;
  bool laidOut_ = false;
};

}  // namespace orv::windows::selection
