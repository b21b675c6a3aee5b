/*
 * Turns a marked-up text into a scrollable notice window with up to two buttons and returns the
 * user's answer. SHOWUPDATEINFO picks a text file by kind and language and hands its contents to
 * SHOWINFORMATION, which has layoutInfoText work out the lines and their places, builds an
 * UpdateInfo from them and runs it in a modal loop. create() must come between the constructor and
 * showing the window; its buttons leave the answer in lRet, which is read once the loop has ended.
 */
#include "windows/update/UpdateInfo.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::update {

namespace {

// Editions whose update notes show the edition's own box, its picture and
// its name.
constexpr std::string_view kEditionBox[] = {"KIWCH"};

constexpr const char* kBar = "UPDATEINFO";
constexpr int kBarWidth = 100;
constexpr int kMinWidth = 300;
// The bar's two buttons with their captions, the decline one 100 pixels
// above the accept one.
constexpr int kMinHeight = 210;
// The text's lowest line stands this high over the text's bottom, and its
// highest element (the edition caption) ends this far below its top: the
// text's own area leaves both out.
constexpr int kBelowText = 30;
constexpr int kAboveText = 52;

ui::XG_DesignButton* barButton(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName(kBar, n));
}

// Qt deletes the label together with its parent, so callers need not keep the pointer.
QLabel* textLabel(QWidget* parent, std::string_view text, ui::Pos pos, ui::Size size, const char* font) {
  auto* l = new QLabel(parent);
  ui::setCaption(l, text);
  l->setFont(ui::fontFromCompoundName(font));
  ui::place(l, pos, size);
  l->show();
  return l;
}

}  // namespace

// Expects lines of a two-letter marker, one separator and the content. The first line's content
// gives the width, H1 the heading unless a title is passed in, H2 a subheading, NP a point and NL
// a further line. A text that splits into no lines returns the default layout.
InfoLayout layoutInfoText(std::string_view text, std::string_view title) {
  InfoLayout out;
  const std::vector<std::string> lines = config::SPLITTEXT(platform::ansiToOem(text), "\r\n");
  if (lines.empty()) return out;
  auto from4 = [](const std::string& l) { return l.size() > 3 ? l.substr(3) : std::string(); };
  // Capped before the cast, because converting a double too large for int is undefined.
  out.width = static_cast<int>(std::min(platform::leadingNumber(from4(lines[0])), 1.0e6));
  for (const std::string& l : lines) {
    const std::string marker = l.substr(0, 2);
    if (marker == "H2") out.height += 50;
    // The length is checked because find() would also match a lone "N".
    if (marker.size() == 2 && std::string_view("NP#NL").find(marker) != std::string_view::npos)
      out.height += 24;
  }
  // The second pass takes off per marker what the first added, so both must use the same heights.
  // An H2 and two NP lines add 50 + 24 + 24 = 98: a height that began at 130 becomes 228, y starts
  // at 128 and the lines stand at 78, 54 and 30.
  int y = out.height - 100;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 2) continue;
    const std::string marker = l.substr(0, 2);
    if (marker == "H1") {
      out.heading = title.empty() ? from4(l) : std::string(title);
    } else if (marker == "H2") {
      y -= 50;
      out.lines.push_back({InfoLayout::Line::SubHeading, y, from4(l)});
    } else if (std::string_view("NP#NL").find(marker) != std::string_view::npos) {
      y -= 24;
      out.lines.push_back(
          {marker == "NP" ? InfoLayout::Line::Point : InfoLayout::Line::FurtherLine, y, from4(l)});
    }
  }
  return out;
}

// The width's upper bound is kept from falling under kMinWidth, as std::clamp needs ordered
// bounds. On a desktop 1024 wide, 1200 becomes 1024 and 200 becomes 300.
ui::Size infoWindowSize(int width, int height) {
  const ui::Size desktop = ui::desktopSize();
  return {std::clamp(width, kMinWidth, std::max(kMinWidth, desktop.w)),
          std::clamp(height, kMinHeight, desktop.h)};
}

// The base is initialised before oLayout, so its arguments come from the parameter. The last pair
// leaves 112 pixels of width free for the bar: a window 300 wide gives 188.
UpdateInfo::UpdateInfo(QWidget* owner, const InfoLayout& layout)
    : _UPDATEINFO(
          owner, ui::VQ_CENTERWINDOW(infoWindowSize(layout.width, layout.height)),
          infoWindowSize(layout.width, layout.height),
          {std::max(infoWindowSize(layout.width, layout.height).w - kBarWidth - 12, 0), layout.height}),
      oLayout(layout) {
  ui::setCaption(this, ui::langText(5043));
  setWindowIcon(ui::icon(ui::kIconProgram));
}

// The order matters: oText gets its size before labels are placed in it, since their places count
// from its lower edge, and the bar is made before its buttons are looked up by name.
UpdateInfo& UpdateInfo::create(bool hideDecline, bool hideAccept) {
  _UPDATEINFO::create();
  const ui::Size area = ui::drawingArea(oWin);
  const ui::Size view{std::max(area.w - kBarWidth + 1, 0), area.h};
  ui::place(oScroll, {0, 0}, view);
  // As large as the view, larger (and then scrolled) where the text needs it.
  const int needW = oLayout.width - 130, needH = oLayout.height - kBelowText - kAboveText;
  // A text taller than the view brings up the vertical scroll bar, so the width it fills is
  // reduced by that bar. A layout height of 500 needs 500 - 30 - 52 = 418 and scrolls in a view
  // 400 high.
  oText->resize(
      std::max(needW, view.w - (needH > view.h ? oScroll->verticalScrollBar()->sizeHint().width() : 0)),
      std::max(needH, view.h));
  // The bar starts where the view ends and reaches one pixel past the right edge: in an area 600
  // wide the view takes 501 and the bar runs from 501 to 601.
  new ui::VQ_Controlbar(oWin, {area.w - kBarWidth + 1, -1}, {kBarWidth, area.h + 1}, kBar);
  ui::setBackground(oWin, ui::shellColor("COLOR", "BACKGROUND"));
  ui::XG_DesignButton* decline = barButton(1);
  ui::XG_DesignButton* accept = barButton(2);
  if (decline && hideDecline) decline->hide();
  // The decline button moves down into the accept button's place and gets another caption, but it
  // still sets lRet to false.
  if (hideAccept) {
    if (accept) accept->hide();
    if (decline) {
      ui::SHIFTFIELD(decline, {0, -100});
      ui::setCaption(decline, ui::langText(6008));
    }
  }
  // If the window is gone when a code block runs, the QPointer is null and the block does nothing.
  QPointer<UpdateInfo> self(this);
  if (decline)
    decline->setCodeBlock([self] {
      if (!self) return;
      self->lRet = false;
      ui::post(self, ui::ev::Close);
    });
  if (accept)
    accept->setCodeBlock([self] {
      if (!self) return;
      self->lRet = true;
      ui::post(self, ui::ev::Close);
    });

  // The places of the text's own coordinates, the empty bottom left out.
  const int w = oLayout.width;
  const int h = oLayout.height;
  // oText leaves out the strip under the lowest line, so a line at y 30 lands at 0.
  auto at = [](int x, int y) { return ui::Pos{x, y - kBelowText}; };
  if (config::editionIn(kEditionBox, config::edition().type())) {
    auto* box = new QLabel(oText);
    box->setObjectName("oEditionBox");
    ui::place(box, at(10, h - 110), {100, 70});
    ui::setBackground(box, ui::shellColor("COLOR", "BACKGROUND"));
    auto* picture = new QLabel(box);
    picture->setPixmap(ui::bitmap(2));
    ui::place(picture, {0, 2}, {83, 60});
    textLabel(oText, "Kiwora Optik Schweiz", at(120, h - 80), {w - 250, 28}, "14.Arial Fett")
        ->setObjectName("oEditionCaption");
  }
  if (CHEADING) {
    // Runs from 120 to w - 130, the width asked for the text above; max() keeps a small w from
    // giving a negative width.
    ui::place(CHEADING, at(120, h - 110), {std::max(w - 250, 0), 24});
    ui::setCaption(CHEADING, oLayout.heading);
  }
  int n = 0;
  for (const InfoLayout::Line& line : oLayout.lines) {
    // Subheadings are counted too. A point's dash takes the name of its line with a "B" added, as
    // in oLine2B; a further line has no dash but the same indent.
    const std::string name = "oLine" + std::to_string(++n);
    if (line.kind == InfoLayout::Line::SubHeading) {
      textLabel(oText, line.text, at(10, line.y), {std::max(w - 250, 0), 24}, "14.Arial")
          ->setObjectName(QString::fromStdString(name));
      continue;
    }
    if (line.kind == InfoLayout::Line::Point)
      textLabel(oText, "-", at(40, line.y), {28, 24}, "14.Arial")
          ->setObjectName(QString::fromStdString(name + "B"));
    textLabel(oText, line.text, at(70, line.y), {std::max(w - 220, 0), 24}, "14.Arial")
        ->setObjectName(QString::fromStdString(name));
  }
  return *this;
}

// Blocks until the window is closed and returns lRet, or true if the window was destroyed during
// the loop.
bool SHOWINFORMATION(QWidget* owner, bool hideDecline, std::string_view text, bool hideAccept,
                     std::string_view title) {
  if (!owner) owner = ui::mainWindow();
  QPointer<UpdateInfo> dlg = new UpdateInfo(owner, layoutInfoText(text, title));
  dlg->create(hideDecline, hideAccept);
  // Taken before the window is shown and activated, which moves the focus; the widget may be
  // deleted during the loop, hence the QPointer.
  QPointer<QWidget> focus = QApplication::focusWidget();
  // A close from the frame ends the loop as an acceptance.
  ui::onClose(dlg, [] {});
  ui::setModal(dlg, true);
  dlg->show();
  dlg->activateWindow();
  ui::runModalLoop(dlg, ui::PubExit::Ignored);
  bool result = true;
  if (dlg) {
    result = dlg->lRet;
    ui::setModal(dlg, false);
    dlg->hide();
    dlg->deleteLater();
  }
  if (focus) focus->setFocus();
  return result;
}

// Returns true on every path, so the result does not tell whether notes were shown, and the
// window's answer is dropped. An unknown kind returns without a message.
bool SHOWUPDATEINFO(std::string_view kind) {
  const std::string lang = pub().oLang ? pub().oLang->cLang : std::string();
  std::string file;
  int title = 0;
  if (kind == "PROG") {
    file = "SOFTWARE_INFO_" + lang + ".TXT";
    title = 10361;
  } else if (kind == "PROD") {
    file = "DATABASE_INFO_" + lang + ".TXT";
    title = 10362;
  } else {
    return true;
  }
  const platform::PlainRead read = platform::readPlainFile(platform::hostPath(file));
  if (!read.bytes) {
    // What stands at the name in the file's place is named, never shown as an empty text.
    const std::string refused = config::readRefusalText(file, read.found);
    platform::showMessage(ui::langText(10360) + (refused.empty() ? "" : "\r\n" + refused));
    return true;
  }
  SHOWINFORMATION(nullptr, false, *read.bytes, true, ui::langText(title));
  return true;
}

namespace {

// Null for a value that is no object or wraps no window; SHOWINFORMATION then takes the main
// window.
QWidget* ownerOf(const platform::Value& v) {
  if (!v.isObject()) return nullptr;
  const auto w = std::dynamic_pointer_cast<ui::WindowValue>(v.object());
  return w ? w->window() : nullptr;
}

bool showInformationByName(const platform::Value& owner, bool hideDecline, const std::string& text,
                           bool hideAccept, const std::string& title) {
  return SHOWINFORMATION(ownerOf(owner), hideDecline, text, hideAccept, title);
}

bool showUpdateInfoByName(const std::string& kind) { return SHOWUPDATEINFO(kind); }

}  // namespace

// The listed names and defaults follow the order of each function's parameters and must change
// along with it.
void registerUpdateWindowFunctions(platform::FunctionRegistry& r) {
  r.bind("SHOWINFORMATION", &showInformationByName,
         {"oOwner", {"lHideDecline", false}, {"cInfoText", ""}, {"lHideAccept", false}, {"cTitle", ""}});
  r.bind("SHOWUPDATEINFO", &showUpdateInfoByName, {{"cInfoKind", ""}});
}

}  // namespace orv::windows::update
