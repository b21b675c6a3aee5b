#include "ui/browse/BrowserStyle.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/Colors.h"

namespace orv::ui::browse {

namespace {

long color(std::string_view key, config::RgbColor fallback = {220, 220, 220}) {
  const auto& shell = pub().oShellIni;
  const config::RgbColor c = shell ? shell->getColor("COLOR", key, fallback) : fallback;
  return rgbColor(c.red, c.green, c.blue);
}

long hiliteFg() { return color("BROWSER_HILITE_FG", {255, 255, 255}); }

}  // namespace

void GETBROWSERSTYLE(QWidget* host, PresList& browseList, PresList& columnList, bool& block) {
  const config::Settings shell = config::shellSettings();
  const std::string style = shell.text("BROWSER", "STYLE");
  if (style == "BLOCK") {
    if (host) setBackground(host, clr::Background);
    browseList = {{pp::DataBg, color("BROWSER_COL")},
                  {111, 1},
                  {112, 1},
                  {pp::HeadBg, clr::PaleGrey},
                  {pp::HiliteBg, color("BROWSER_HILITE")},
                  {pp::HiliteFg, hiliteFg()},
                  {113, 0}};
    columnList = {{pp::HeadCaption, ""},
                  {pp::ColWidth, 0},
                  {pp::CellAlign, 4},
                  {pp::HiliteBg, color("CONTROLBAR")},
                  {pp::HiliteFg, hiliteFg()},
                  {113, 0},
                  {114, 2},
                  {115, 0},
                  {pp::HeadBg, color("BROWSER_HEAD")},
                  {111, 2},
                  {112, 2}};
    block = true;
    return;
  }
  browseList = {{pp::DataBg, clr::Background}, {111, 1}, {112, 1}, {pp::HiliteBg, color("CONTROLBAR")},
                {pp::HiliteFg, hiliteFg()},    {113, 0}};
  columnList = {{pp::HeadCaption, ""},
                {pp::ColWidth, 0},
                {pp::CellAlign, 4},
                {120, 1},
                {pp::HiliteBg, color("CONTROLBAR")},
                {pp::HiliteFg, hiliteFg()},
                {pp::HeadFg, color("BROWSER_HEAD_FG")},
                {pp::HeadBg, color("BROWSER_HEAD_BG")}};
  block = false;
}

}  // namespace orv::ui::browse
