#include "windows/order/AddOption.h"

#include "catalogue/LensProduct.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/DialogSupport.h"

namespace orv::windows::order {
namespace {

using platform::Value;

constexpr const char* kBar = "ADDOPTION";

const Value& element(const Value& entry, size_t i) {
  static const Value nil;
  if (!entry.isArray() || !entry.array() || entry.array()->size() <= i) return nil;
  return (*entry.array())[i];
}

// Moves the marked entries of one list to the end of the other, keeping
// their order; the source list is unmarked afterwards.
void moveMarked(ui::XG_DesignListBox* fromBox, std::vector<Value>& from, ui::XG_DesignListBox* toBox,
                std::vector<Value>& to) {
  if (!fromBox || !toBox) return;
  const std::vector<int> marked = fromBox->getData();
  for (int p : marked) {
    if (p < 1 || p > static_cast<int>(from.size())) continue;
    to.push_back(from[p - 1]);
    toBox->addItem(AddOption::optionText(from[p - 1]));
  }
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    if (*it < 1 || *it > static_cast<int>(from.size())) continue;
    from.erase(from.begin() + (*it - 1));
    fromBox->delItem(*it);
  }
  fromBox->setData({});
}

}  // namespace

AddOption::AddOption(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _AddOption(owner, pos, size, visible) {
  ui::setCaption(this, ui::langText(10425));
  setWindowIcon(ui::icon(ui::kIconProgram));
  if (LBSELOPT) LBSELOPT->markMode(3);
  if (LBPRODOPT) LBPRODOPT->markMode(3);
}

AddOption& AddOption::create() {
  _AddOption::create();
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 100 + 1, -1}, {100, area.h + 2}, kBar);
  ui::setBackground(oWin, ui::shellColor("COLOR", "BACKGROUND"));
  if (ADDOPTIONS) {
    ui::setCaption(ADDOPTIONS, ui::langText(10426));
    ui::setFontByName(ADDOPTIONS, "9.Arial Fett");
  }
  if (ui::XG_DesignButton* b = barButton(kBar, 1)) b->setCodeBlock([this] { SaveOption(); });
  if (ui::XG_DesignButton* b = barButton(kBar, 3)) b->setCodeBlock([this] { DelAllOptions(); });
  if (PBADD) PBADD->setCodeBlock([this] { addOption(); });
  if (PBDEL) PBDEL->setCodeBlock([this] { DelOption(); });
  fill();
  return *this;
}

void AddOption::fill() {
  aOptSel.clear();
  aOptProd.clear();
  if (aOption) {
    for (const Value& entry : *aOption) {
      aOptSel.push_back(entry);
      if (LBSELOPT) LBSELOPT->addItem(optionText(entry));
    }
  }
  if (!oProduct || !oProduct->aOther) return;
  for (const Value& entry : *oProduct->aOther) {
    const Value& offered = element(entry, 3);
    if (offered.isLogical() && !offered.logical()) continue;
    const Value& code = element(entry, 0);
    bool chosen = false;
    if (aOption)
      for (const Value& have : *aOption) chosen = chosen || element(have, 0).identical(code);
    if (chosen) continue;
    aOptProd.push_back(entry);
    if (LBPRODOPT) LBPRODOPT->addItem(optionText(entry));
  }
}

void AddOption::addOption() { moveMarked(LBPRODOPT, aOptProd, LBSELOPT, aOptSel); }

void AddOption::DelOption() { moveMarked(LBSELOPT, aOptSel, LBPRODOPT, aOptProd); }

void AddOption::DelAllOptions() {
  for (const Value& entry : aOptSel) {
    aOptProd.push_back(entry);
    if (LBPRODOPT) LBPRODOPT->addItem(optionText(entry));
  }
  aOptSel.clear();
  if (LBSELOPT)
    for (int p = LBSELOPT->count(); p >= 1; --p) LBSELOPT->delItem(p);
  if (LBSELOPT) LBSELOPT->setData({});
  if (LBPRODOPT) LBPRODOPT->setData({});
}

platform::ArrayPtr AddOption::SaveOption() {
  aOption = deepCopy(std::make_shared<platform::Array>(aOptSel));
  return aOption;
}

std::string AddOption::optionText(const Value& entry) { return element(entry, 1).text(); }

std::string optionsText(const platform::ArrayPtr& options) {
  std::string text;
  if (!options) return text;
  for (const Value& entry : *options) {
    if (!text.empty()) text += " / ";
    text += platform::allTrim(AddOption::optionText(entry));
  }
  return text;
}

platform::ArrayPtr AddOptions(QWidget* caller, const catalogue::LensProduct* product,
                              const platform::ArrayPtr& options, std::string& text) {
  const ui::Size size{708, 370};
  platform::ArrayPtr result = deepCopy(options);
  auto* dlg = new AddOption(caller, ui::VQ_CENTERWINDOW(size), size);
  dlg->oProduct = product;
  dlg->aOption = options ? options : std::make_shared<platform::Array>();
  dlg->create();
  if (ui::XG_DesignButton* ok = barButton(kBar, 1))
    ok->setCodeBlock([dlg, &result] {
      result = deepCopy(dlg->SaveOption());
      ui::post(dlg, ui::ev::Close);
    });
  if (ui::XG_DesignButton* cancel = barButton(kBar, 2))
    cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  runSmallDialog(dlg, caller);
  text = optionsText(result);
  return result;
}

}  // namespace orv::windows::order
