#pragma once
// A lens page and selection panel made of tables: the boxes that are ticked,
// the combo keys, the entry texts and the configurable panel's answers.
// Anything not listed reads as not ticked or empty, as on a real panel that
// lacks the control.
#include <map>
#include <set>
#include <string>

#include "catalogue/selection/LensPageView.h"
#include "platform/NoCase.h"

namespace orv::test {

class FakeLensPage : public catalogue::selection::LensPageView {
 public:
  using PanelFilter = catalogue::selection::PanelFilter;
  // Control names match without regard to case, as the program's do.
  struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
      return platform::upperAscii(a) < platform::upperAscii(b);
    }
  };
  using Names = std::set<std::string, NoCaseLess>;
  using Texts = std::map<std::string, std::string, NoCaseLess>;

  bool pageBox(std::string_view name) const override { return page.count(std::string(name)) > 0; }
  std::string entry(std::string_view name) const override { return find(entries, name); }
  bool panelBox(std::string_view name) const override { return panel.count(std::string(name)) > 0; }
  std::string comboKey(std::string_view name) const override { return find(combos, name); }
  std::string secondChoice() const override { return second; }
  std::string selectionCode() const override { return selection; }
  std::string custList() const override { return cust; }
  PanelFilter filter() const override { return main; }
  PanelFilter secondFilter() const override { return other; }
  bool rangeFilter() const override { return range; }
  std::string supplier() const override { return suppliers; }

  Names page;
  Names panel;
  Texts combos;
  Texts entries;
  std::string second;
  std::string selection;
  std::string cust;
  PanelFilter main{};
  PanelFilter other{};
  bool range = false;
  std::string suppliers;

 private:
  static std::string find(const Texts& t, std::string_view name) {
    auto it = t.find(std::string(name));
    return it == t.end() ? std::string() : it->second;
  }
};

}  // namespace orv::test
