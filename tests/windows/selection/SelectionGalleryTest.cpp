// A gallery window of the selection panels as the lens page shows them
// (166 x 540, the control-bar colour, "9.Arial Fett"), one row in German and
// one in English. With ORV_SELECTION_PANELS_1_PNG (_2_, _3_, _4_) set to a
// file name, the row pictures of the four groups are saved there (the fourth:
// the SQL panels beside the standard and the ZEQ panel), with
// ORV_SELECTION_VAR_PNG the configurable panel's; without, the gallery is
// only built and checked.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/selection/SelectionPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::selection {
namespace {

constexpr int kGap = 8;
constexpr int kTitle = 22;

// The panels of the classes, in rows by language, each as the lens page
// dresses it.
std::unique_ptr<QWidget> gallery(const std::vector<const char*>& classes) {
  auto window = std::make_unique<QWidget>();
  window->setObjectName("SelectionGallery");
  const int rows = 2;
  const int height = rows * (540 + kTitle + kGap) + kGap;
  window->resize(static_cast<int>(classes.size()) * (166 + kGap) + kGap, height);
  ui::setBackground(window.get(), ui::shellColor("COLOR", "BACKGROUND"));
  int row = 0;
  for (const char* language : {"de", "en"}) {
    pub().oLang->setLang(language);
    for (size_t i = 0; i < classes.size(); ++i) {
      const int x = kGap + static_cast<int>(i) * (166 + kGap);
      const int top = kGap + row * (540 + kTitle + kGap);
      auto* title = new QLabel(window.get());
      title->setText(QString::fromLatin1(classes[i]) + " (" + language + ")");
      // Positions count from the lower edge, as on every window here.
      ui::place(title, {x, height - top - kTitle}, {166, kTitle});
      SelectionPanel* p = SelectionPanel::make(classes[i], window.get(), nullptr,
                                               {x, height - top - kTitle - 540}, {166, 540});
      p->border = 1;
      p->titleBar = false;
      p->create();
      p->show();
      ui::setBackground(p->drawingArea(), ui::shellColor("COLOR", "CONTROLBAR"));
      p->drawingArea()->setFont(ui::fontFromCompoundName("9.Arial Fett"));
    }
    ++row;
  }
  return window;
}

TEST(SelectionGallery, Pictures) {
  test::UiFixture f;
  config::writeDefaultSettings(f.dir.path());
  f.writeShell(f.dir.read("SHELL.INI"));
  pub().oLang = std::make_shared<config::VQ_Language>();
  const std::vector<std::vector<const char*>> groups = {
      {"_SELECTIONUZU", "_SELECTIONVQR", "_SELECTIONKWE"},
      {"_SELECTIONZOV", "_SELECTIONQOD", "_SELECTIONWUB", "_SELECTIONZEQ", "_SELECTIONJQX", "_SELECTIONWOX"},
      {"_SELECTIONUWA", "_SELECTIONXUH", "_SELECTIONQAY", "_SELECTIONXOK", "_SELECTIONXAJ"},
      {"_SELECTIONVQR", "_SELECTIONVQR_SQL", "_SELECTIONVQI_SQL", "_SELECTIONZEQ"},
  };
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(g + 1);
    std::unique_ptr<QWidget> window = gallery(groups[g]);
    window->show();
    test::processEvents();
    EXPECT_EQ(window->findChildren<SelectionPanel*>().size(), 2 * groups[g].size());
    const std::string var = "ORV_SELECTION_PANELS_" + std::to_string(g + 1) + "_PNG";
    if (const char* out = std::getenv(var.c_str())) {
      EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(out)));
    }
  }
}

// The configurable panel of three main groups (one with two sub-groups)
// and two suppliers, captions by text number, in German and in English.
TEST(SelectionGallery, TheConfigurablePanel) {
  test::UiFixture f;
  config::writeDefaultSettings(f.dir.path());
  f.writeShell(
      f.dir.read("SHELL.INI") +
      "\r\n[SELECTION]\r\nITEM01=0;SV;;10\r\nITEM02=3;PR;;18\r\nITEM0201=3;PRS;Short\r\n"
      "ITEM0202=3;PRL;#PROGLEN#\r\nITEM03=12;BF;;62\r\nSUPPLIER01=LUM;Lumo\r\nSUPPLIER02=ZAR;Zaro\r\n"
      "ORDER01=N;;7017\r\nORDER02=G;;214\r\nTYPE01=M;;7010\r\nMATCODE01=2;;22\r\nMATCODE02=1;;25\r\n"
      "MATPHOTO01=N;-\r\nMATPHOTO02=T;;13\r\nPROGLEN01=S;14 mm\r\nPROGLEN02=L;18 mm\r\n");
  f.dir.write("MEROVANT.INI", "[PRODUCT]\r\nRANGEFILTER=YES\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  auto window = std::make_unique<QWidget>();
  window->setObjectName("SelectionGallery");
  const int height = 540 + kTitle + 2 * kGap;
  window->resize(2 * (166 + kGap) + kGap, height);
  ui::setBackground(window.get(), ui::shellColor("COLOR", "BACKGROUND"));
  int i = 0;
  for (const char* language : {"de", "en"}) {
    pub().oLang->setLang(language);
    const int x = kGap + i++ * (166 + kGap);
    auto* title = new QLabel(window.get());
    title->setText(QString("_SELECTIONVAR (") + language + ")");
    ui::place(title, {x, height - kGap - kTitle}, {166, kTitle});
    auto* p = new SelectionVAR(window.get(), nullptr, {x, kGap}, {166, 540});
    p->create();
    EXPECT_EQ(ui::caption(p->member("LMAIN02")), ui::langText(18));
  }
  window->show();
  test::processEvents();
  if (const char* out = std::getenv("ORV_SELECTION_VAR_PNG")) {
    EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::selection
