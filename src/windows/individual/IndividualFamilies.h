#pragma once
// The KIW and QOD family pages: what their set-up adds after the action
// table, and their load and save steps.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "windows/individual/Individual.h"

namespace orv::ui {
class XG_DesignComboBox;
class XG_DesignSLE;
}  // namespace orv::ui

namespace orv::windows::individual {

// Lists, the initials option, the product-type and eye-code rules.
void finishKiwPage(Individual& w);
void loadKIW(Individual& w, const Individual::Frame& f);
void saveKIW(Individual& w, const Individual::Frame& f);

// Input lengths, templates, the progression-length list, the base-curve
// list's place and QO5's rows by product type.
void finishQodPage(Individual& w);
void loadQOD(Individual& w, const Individual::Frame& f);
void saveQOD(Individual& w, const Individual::Frame& f);

// The combined KWI page and the small pages of the other editions.
void finishKwiPage(Individual& w);
void loadKWI(Individual& w, const Individual::Frame& f);
void saveKWI(Individual& w, const Individual::Frame& f);
void loadKYB(Individual& w, const Individual::Frame& f);
void saveKYB(Individual& w, const Individual::Frame& f);
void loadKY2(Individual& w, const Individual::Frame& f);
void saveKY2(Individual& w, const Individual::Frame& f);
void loadWUF(Individual& w, const Individual::Frame& f);
void saveWUF(Individual& w, const Individual::Frame& f);

// Shared by both families.
namespace family {
// The product's type code; none without a product.
std::string productType5(const Individual& w);
// Keys with texts of the same length: a missing text shows empty.
void fillList(ui::XG_DesignComboBox* list, const std::vector<std::string>& keys,
              std::vector<std::string> texts);
std::string keyText(const ui::XG_DesignComboBox* list);
// ALLTRIM(STR(n, width, decimals)).
std::string num(double n, int width, int decimals);
bool given(const std::string& text);
// The page's controls by name; null when the page lacks one.
ui::XG_DesignSLE* field(const Individual& w, std::string_view name);
ui::XG_DesignComboBox* list(const Individual& w, std::string_view name);
void disable(const Individual& w, std::initializer_list<std::string_view> names);
// The leading number of a field's text; 0 for none.
double number(const Individual& w, std::string_view name);
// The face-form tilt of the order window's right frame side; 0 in list mode.
double frameTilt(const Individual& w);
}  // namespace family

}  // namespace orv::windows::individual
