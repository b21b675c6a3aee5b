#pragma once
// The lens page as the lens selection information reads it: the page's own
// boxes and fields by name, the selection panel's boxes and lists (a member
// the panel lacks reads as not chosen or empty), the additional group and
// the configurable panel's filters, read once per refresh.
#include <QWidget>
#include <optional>
#include <string>

#include "catalogue/selection/LensPageView.h"

namespace orv::windows::order {

class Lens;

namespace lens {

using catalogue::selection::PanelFilter;

class LensSelectionView : public catalogue::selection::LensPageView {
 public:
  explicit LensSelectionView(const Lens& page);
  // The filters this view answers instead of asking the panel again.
  LensSelectionView(const Lens& page, PanelFilter main, PanelFilter second);

  bool pageBox(std::string_view name) const override;
  std::string entry(std::string_view name) const override;
  bool panelBox(std::string_view name) const override;
  std::string comboKey(std::string_view name) const override;
  std::string secondChoice() const override;
  std::string selectionCode() const override;
  std::string custList() const override;
  PanelFilter filter() const override;
  PanelFilter secondFilter() const override;
  bool rangeFilter() const override;
  std::string supplier() const override;

 private:
  const Lens& page_;
  std::optional<PanelFilter> main_, second_;
};

// The state of a check or radio box (false for anything else or nothing).
bool boxChosen(const QWidget* box);
// The key of a designed list as text ("" when nothing is chosen).
std::string keyText(const QWidget* combo);

}  // namespace lens
}  // namespace orv::windows::order
