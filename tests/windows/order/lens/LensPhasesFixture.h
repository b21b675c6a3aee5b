#pragma once
// Golden tables for the lens page's creation phases: what a control looks
// like after create (place, size, shown, enabled, caption), read by object
// name, and pages of two settings compared where a rule moves by an offset.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order::test {

struct Look {
  ui::Pos pos;
  ui::Size size;
  bool shown = false;
  bool enabled = false;
  std::string caption;
};

inline QWidget* named(Lens& page, const std::string& name) { return ui::findControl(&page, name); }

inline Look lookOf(Lens& page, const std::string& name) {
  QWidget* c = named(page, name);
  if (!c) {
    ADD_FAILURE() << "no control " << name;
    return {};
  }
  return {lens::posOf(c), lens::sizeOf(c), lens::isShown(c), lens::isEnabled(c), ui::caption(c)};
}

// One row of a golden table: the control and what the phase makes of it;
// an empty field is not checked.
struct Want {
  std::string name;
  std::optional<bool> shown = {};
  std::optional<bool> enabled = {};
  std::optional<ui::Pos> pos = {};
  std::optional<ui::Size> size = {};
  std::optional<std::string> caption = {};
  // A caption given as a text number of the language table, read when checked.
  std::optional<int> text = {};
};

inline void expectLooks(Lens& page, const std::vector<Want>& wants) {
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    const Look l = lookOf(page, w.name);
    if (w.shown) {
      EXPECT_EQ(l.shown, *w.shown);
    }
    if (w.enabled) {
      EXPECT_EQ(l.enabled, *w.enabled);
    }
    if (w.pos) {
      EXPECT_EQ(l.pos.x, w.pos->x);
      EXPECT_EQ(l.pos.y, w.pos->y);
    }
    if (w.size) {
      EXPECT_EQ(l.size.w, w.size->w);
      EXPECT_EQ(l.size.h, w.size->h);
    }
    if (w.caption) {
      EXPECT_EQ(l.caption, *w.caption);
    }
    if (w.text) {
      EXPECT_EQ(l.caption, ui::langText(*w.text));
    }
  }
}

// The looks of the named controls on a page made with these settings.
inline std::map<std::string, Look> looksWith(const std::string& lensIni,
                                             const std::vector<std::string>& names,
                                             const std::string& userIni = "") {
  LensEnv env(lensIni, userIni);
  Lens& page = env.page();
  std::map<std::string, Look> out;
  for (const std::string& n : names) out[n] = lookOf(page, n);
  return out;
}

// How far each control lies from its place on the reference page.
inline void expectShifted(Lens& page, const std::map<std::string, Look>& reference,
                          const std::vector<std::string>& names, ui::Pos offset) {
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    const ui::Pos now = lookOf(page, n).pos;
    const ui::Pos was = reference.at(n).pos;
    EXPECT_EQ(now.x - was.x, offset.x);
    EXPECT_EQ(now.y - was.y, offset.y);
  }
}

// The page's static texts with that caption that no member keeps.
inline std::vector<QLabel*> staticsCaptioned(Lens& page, const std::string& caption) {
  std::vector<QLabel*> out;
  for (QLabel* l : page.findChildren<QLabel*>())
    if (l->objectName().isEmpty() && ui::caption(l) == caption) out.push_back(l);
  return out;
}

}  // namespace orv::windows::order::test
