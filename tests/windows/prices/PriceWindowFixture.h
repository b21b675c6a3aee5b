/*
 * Prepares the settings and hand-made orders that price window tests need, without a catalogue.
 * PriceEnv has to exist before a window is built, because it fills the shared pub() with the ini
 * files and the language. orderOf() makes an order by passing the output of lines() to setLines()
 * for both sides, and Ticks answers which sides are ticked.
 */
#pragma once
// A working folder with the default settings, a German language table, the
// given "MEROVANT.INI" and "USER.INI", and orders built line by line.
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "windows/prices/ProdPrice.h"

namespace orv::windows::prices::test {

// Gives fixed answers, both sides ticked by default. The window is handed a pointer to it, so it
// must outlive the window.
struct Ticks : PriceOpener {
  Ticks(bool r = true, bool l = true) : right(r), left(l) {}
  bool right, left;
  bool rightTicked() const override { return right; }
  bool leftTicked() const override { return left; }
};

struct PriceEnv {
  explicit PriceEnv(const std::string& lensIni = "", const std::string& userIni = "") {
    config::writeDefaultSettings(fixture.dir.path());
    for (const auto& f : config::defaults::files())
      if (f.name == "SHELL.INI") fixture.writeShell(std::string(f.bytes));
    // The extra text follows the [PATH] section, so keys without a header of their own land in
    // that section.
    fixture.dir.write("MEROVANT.INI", "[PATH]\nPRODUCT=PRODUCT\\\n" + lensIni);
    fixture.dir.write("USER.INI", userIni);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("de");
  }
  // Puts the code pages back for later tests, since they are not part of this object. The fixture
  // member is destroyed after this body has run.
  ~PriceEnv() { platform::setActiveCodePages(850, 1252); }
  orv::test::UiFixture fixture;
};

// One product line: code, line type, text and its price row.
struct Line {
  std::string code, type, text;
  std::vector<double> prices;
};

// Fills two parallel arrays: entry i of aPrice holds the prices of entry i of aProd. An empty list
// still marks the side as ordered.
inline void setLines(order::Order_Side& side, const std::vector<Line>& lines) {
  side.lOrder = true;
  side.aProd = std::make_shared<platform::Array>();
  side.aPrice = std::make_shared<platform::Array>();
  for (const Line& l : lines) {
    side.aProd->push_back(platform::Value::newArray({l.code, l.type, l.text}));
    std::vector<platform::Value> row(l.prices.begin(), l.prices.end());
    side.aPrice->push_back(platform::Value::newArray(std::move(row)));
  }
}

// n lines "<side> k"; line k costs 100 n + k at level n (1 to 6).
inline std::vector<Line> lines(const std::string& side, int n) {
  std::vector<Line> out;
  for (int k = 1; k <= n; ++k) {
    // lines("R", 2) gives RC1 of type 1 with prices 101 to 601 and RC2 of type 3 with 102 to 602,
    // so a price seen in the window tells its line and level.
    std::vector<double> p;
    for (int level = 1; level <= 6; ++level) p.push_back(100.0 * level + k);
    out.push_back({side + "C" + std::to_string(k), k == 1 ? "1" : "3", side + " " + std::to_string(k), p});
  }
  return out;
}

inline std::shared_ptr<order::Order_Header> orderOf(int right, int left) {
  auto o = order::Order_Header::create();
  o->clear();
  setLines(*o->oSideR, lines("R", right));
  setLines(*o->oSideL, lines("L", left));
  return o;
}

inline std::string text(const QWidget* w) { return w ? ui::caption(w) : std::string("<none>"); }

}  // namespace orv::windows::prices::test
