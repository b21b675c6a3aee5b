/*
 * Builds a lens page from INI settings, fills its controls by object name and saves it, so a test
 * reads as settings, input and expected values. The text from installIni goes through SavePage
 * into the LensEnv it owns; the setters return the page for chaining until save() hands a new
 * order to SaveData. codeEntry and codeList then turn a side's component array into comparable
 * text. Settings live in the shared pub(), so they have to be in place before the page code that
 * reads them runs.
 */
#pragma once
// The lens page of one installation with its controls set by name, saved
// into a freshly cleared order.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"

namespace orv::windows::order::test {

// MEROVANT.INI with the edition in [CONFIGURATION] TYPE, the product check
// code and the storage; extra lines before a section header belong to
// [PRODUCT], sections named twice are joined.
inline std::string installIni(const std::string& edition, const std::string& check,
                              const std::string& access = "DBASE", const std::string& extra = "") {
  // A vector keeps the sections in the order written. A key given again in the extra lines is not
  // merged: it follows the default as a second line.
  std::vector<std::pair<std::string, std::string>> sections = {{"MEROVANT", "DATAACCESS=" + access + "\r\n"},
                                                               {"CONFIGURATION", "TYPE=" + edition + "\r\n"},
                                                               {"PRODUCT", "CHECK=" + check + "\r\n"}};
  std::string current = "PRODUCT";
  size_t at = 0;
  while (at < extra.size()) {
    size_t end = extra.find('\n', at);
    // Text without a final line break is read to its end; at then passes the size and the loop
    // stops.
    if (end == std::string::npos) end = extra.size();
    std::string line = extra.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      // In "[ORDER]" the bracket is found at 6, so five characters from position 1 give "ORDER".
      current = line.substr(1, line.find(']') - 1);
      continue;
    }
    auto it =
        std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == current; });
    // insert returns an iterator to the new section, which stays usable even if the vector had to
    // move its elements.
    if (it == sections.end()) it = sections.insert(sections.end(), {current, ""});
    it->second += line + "\r\n";
  }
  std::string ini;
  for (const auto& [name, lines] : sections) ini += "[" + name + "]\r\n" + lines;
  return ini;
}

struct SavePage {
  explicit SavePage(const std::string& lensIni = installIni("", ""), const std::string& userIni = "",
                    const std::string& indIni = "")
      : env(lensIni, userIni) {
    // The directory belongs to env, so this can only run after env is constructed.
    env.fixture.dir.write("INDIVIDUAL.INI", indIni);
    pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  }

  RecordingLens& page() { return env.page(); }
  Order& window() {
    // The page is requested first because env.order is dereferenced right after it; a test may
    // therefore ask for the window before anything else.
    page();
    return *env.order;
  }
  catalogue::LensProduct& product(const std::string& side) {
    return *(side == "R" ? window().oProductR : window().oProductL);
  }

  template <class T>
  T* control(const std::string& name) {
    // A missing control fails the test without stopping it and yields null, so callers check the
    // pointer.
    T* c = ui::findControl<T>(&page(), name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  SavePage& set(const std::string& name, const std::string& text) {
    if (auto* f = control<ui::XG_DesignSLE>(name)) f->setData(text);
    return *this;
  }
  SavePage& tick(const std::string& name, bool on = true) {
    // The first search is silent. Only when no check box has the name does control() look for a
    // radio button and report a failure if that is missing too.
    if (auto* b = ui::findControl<ui::XG_DesignCheckBox>(&page(), name))
      b->setData(on);
    else if (auto* r = control<ui::XG_DesignRadioButton>(name))
      r->setData(on);
    return *this;
  }
  std::string text(const std::string& name) {
    auto* f = control<ui::XG_DesignSLE>(name);
    return f ? f->getData() : "<none>";
  }
  // Fills the list with the key (after an empty entry) and selects it.
  SavePage& choose(const std::string& name, const platform::Value& key) {
    if (auto* c = control<ui::XG_DesignComboBox>(name)) choose(c, key);
    return *this;
  }
  static void choose(ui::XG_DesignComboBox* c, const platform::Value& key) {
    using platform::Value;
    // Filling before selecting lets a test choose codes that no catalogue table holds.
    c->FillArray(Value::newArray({Value::newArray({key, Value("entry")})}), true);
    c->setKey(key);
  }
  // Only the given sides ticked.
  SavePage& sides(bool right, bool left) {
    page().lRight->setData(right);
    page().lLeft->setData(left);
    return *this;
  }

  // Each call makes a new order, so a test can change one control and save again without leftovers
  // from the previous save.
  std::shared_ptr<orv::order::Order_Header> save() {
    auto o = orv::order::Order_Header::create();
    o->clear();
    page().SaveData(*o);
    return o;
  }

  LensEnv env;
};

// Entry n (1-based) of a side's component list as "code|type|extended".
inline std::string codeEntry(const orv::order::Order_Side& s, size_t n) {
  if (!s.aCode || s.aCode->size() < n || !(*s.aCode)[n - 1].isArray()) return "<none>";
  const platform::Array& e = *(*s.aCode)[n - 1].array();
  std::string out;
  for (size_t i = 0; i < e.size(); ++i) out += (i ? "|" : "") + e[i].text();
  return out;
}
// Unfilled places are skipped, so the index in this result can differ from the place in the array.
inline std::vector<std::string> codeList(const orv::order::Order_Side& s) {
  std::vector<std::string> out;
  for (size_t i = 1; s.aCode && i <= s.aCode->size(); ++i)
    if ((*s.aCode)[i - 1].isArray()) out.push_back(codeEntry(s, i));
  return out;
}

}  // namespace orv::windows::order::test
