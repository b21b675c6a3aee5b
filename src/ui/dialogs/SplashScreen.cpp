/*
 * Shows the start picture with five text lines and closes it on user input or when another window
 * appears. SHOWINFO picks the window size and an InfoRow from tables by product and graphic type,
 * creates the screen, applies the layout and fills the lines. create reads the SPLASH section and
 * settles lVarLayout; while that is true, SetLayout and SetText do nothing, so both must come
 * after create. Every way of closing ends in CloseForm, which runs once, gives the focus back and
 * has the object deleted.
 */
#include "ui/dialogs/SplashScreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <span>
#include <thread>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "util/VersionText.h"

namespace orv::ui {

const char* const kSplashNotice = "Orvessa - lens ordering for opticians";

namespace {

constexpr int kLeft = 4, kCentre = 5, kRight = 6, kLeftBottom = 8;

// The flags are bits: 1 centres and 2 sets right, else left; 8 sets the bottom and 4 the middle,
// else the top. So kRight, 6 = 4 + 2, is right and vertically centred, and kLeftBottom, 8, is left
// at the bottom. Bit 1 goes before 2, and 8 before 4.
Qt::Alignment toAlignment(int flags) {
  Qt::Alignment a = (flags & 1) ? Qt::AlignHCenter : (flags & 2) ? Qt::AlignRight : Qt::AlignLeft;
  a |= (flags & 8) ? Qt::AlignBottom : (flags & 4) ? Qt::AlignVCenter : Qt::AlignTop;
  return a;
}

// Works on a copy of the label's palette, so its other colour roles stay as they are.
void setWhite(QLabel* l) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
}

// Used for layout numbers without a FontRow, and in SetVarLayout for a line whose font field is
// blank.
const char* const kDefaultFonts[5] = {"12.Arial Fett", "10.Arial", "10.Arial", "10.Arial", "8.Arial"};

// Fonts and further settings of the fixed layouts; a null font keeps the line's.
struct FontRow {
  std::vector<int> layouts;
  const char* fonts[5];
  std::vector<std::pair<int, int>> alignments;  // line, flags
  std::vector<int> white;
  // A line number from 1 to 5; 0 hides none.
  int hidden = 0;
};
const std::vector<FontRow>& fontRows() {
  static const std::vector<FontRow> rows = {
      {{2, 11, 12, 15}, {"12.Arial Fett", "12.Arial Fett", "10.Arial", "10.Arial", "8.Arial"}, {}, {}},
      {{4, 10}, {"10.Arial", "10.Arial", "10.Arial", "10.Arial", "8.Arial"}, {}, {}},
      {{5}, {"10.Arial", "10.Arial", "10.Arial", "10.Arial", "8.Arial"}, {{1, kRight}, {5, kCentre}}, {}},
      {{6},
       {"12.Arial Fett", "12.Arial Fett", "12.Arial Fett", "10.Arial", "8.Arial"},
       {{1, kLeft}, {2, kLeft}, {3, kLeft}, {4, kLeft}, {5, kLeft}},
       {},
       5},
      {{8},
       {"12.Arial Fett", "12.Arial Fett", "12.Arial Fett", "10.Arial", "8.Arial"},
       {{4, kLeft}, {5, kLeft}},
       {}},
      {{13}, {"8.Arial Fett", "8.Arial", "8.Arial", "8.Arial", "8.Arial"}, {{1, kLeft}, {5, kRight}}, {1, 5}},
      {{16}, {"12.Arial Fett", "10.Arial", "10.Arial", "10.Arial", "8.Arial"}, {}, {5}},
      {{17}, {"10.Arial", "10.Arial", "12.Arial Fett", "10.Arial", "8.Arial"}, {}, {}},
      {{18}, {"10.Arial Fett", nullptr, nullptr, nullptr, nullptr}, {{1, kLeftBottom}}, {}},
  };
  return rows;
}

// Positions and sizes of the fixed layouts. Each step acts on lines first..last
// (i counts from 0 within the step); a field left at kKeep stays as it is.
constexpr int kKeep = -100000;
struct PlaceStep {
  int layout, first, last;
  int x, y, yStep;  // position x, y - yStep * i
  int w, h;
  int dx = 0, dy = 0;  // a move after it
};
// A layout may have several steps, which run in table order. Numbers without a step, such as 1, 2,
// 14 and 17, keep the places the lines already have.
constexpr PlaceStep kPlaces[] = {
    {3, 1, 5, 180, kKeep, 0, 210, kKeep},
    {4, 1, 5, 112, kKeep, 0, 477, kKeep},
    {5, 1, 4, 445, 66, 30, 300, 20},
    {6, 1, 4, 455, 450, 30, 313, 20},
    {8, 4, 4, 9, 30, 0, kKeep, kKeep, 20, 0},
    {8, 5, 5, kKeep, kKeep, 0, kKeep, kKeep, 20, 0},
    {10, 1, 4, 350, 260, 30, 245, 20},
    {11, 1, 4, 10, 150, 30, 394, 20},
    {11, 5, 5, 10, 30, 0, 394, 20},
    {12, 1, 5, 10, 150, 30, 580, 20},
    {13, 1, 1, 20, 0, 0, 280, 16},
    {13, 5, 5, 300, 0, 0, 280, 16},
    {15, 1, 3, kKeep, kKeep, 0, kKeep, kKeep, 25, 105},
    {15, 4, 5, kKeep, kKeep, 0, kKeep, kKeep, 25, 0},
    {16, 5, 5, kKeep, kKeep, 0, kKeep, kKeep, 0, -5},
    {18, 1, 1, 320, 327, 0, kKeep, kKeep},
};

std::string customerNumber() {
  const config::Settings ini = config::userSettings();
  const double n = ini.number("CUSTOMER", "NUMBER", 0);
  return platform::allTrim(platform::numberToText(n));
}

// The search goes on behind the inserted text, so a value that contains the mark itself is not
// replaced again. The mark must not be empty: it would be found at every position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// A width of 0 or less selects 400 x 250, whatever the height.
SplashScreen::SplashScreen(ui::Size size, QWidget* owner)
    : _SplashScreen(owner ? owner : mainWindow(), VQ_CENTERWINDOW(size.w > 0 ? size : Size{400, 250}),
                    size.w > 0 ? size : Size{400, 250}) {
  onClose(this, [this] { CloseForm(); });
  cBitmap->setPixmap(bitmap(1));
  for (QLabel* l : cText) l->clear();
  onClick(this, [this] { CloseForm(); });
  // The display time counts from here and not from show, so the time spent on setting up is part
  // of it.
  nStartSec = std::chrono::steady_clock::now();
}

// lClose is read here only, so it must be set before the call. The settings size comes first
// because ResizeForm and SetVarLayout build on it.
SplashScreen& SplashScreen::create() {
  const auto& shell = pub().oShellIni;
  const std::vector<double> iniSize = shell ? shell->getArrayN("SPLASH", "SIZE") : std::vector<double>{};
  setModal(this, true);
  if (lClose) {
    for (QWidget* w : {static_cast<QWidget*>(cBackground), static_cast<QWidget*>(cBitmap)})
      onClick(w, [this] { CloseForm(); });
    for (QLabel* l : cText) onClick(l, [this] { CloseForm(); });
  } else {
    // Takes away the click handler that the constructor set.
    onClick(this, {});
  }
  // Must be read before the screen is shown and takes the focus; CloseForm gives the focus back to
  // this widget.
  oOldXbp = QApplication::focusWidget();
  // A size needs two numbers; anything less leaves the caller's.
  if (iniSize.size() >= 2) {
    lVarLayout = true;
    const Size s{static_cast<int>(iniSize[0]), static_cast<int>(iniSize[1])};
    resize(s.w, s.h);
    const Pos p = VQ_CENTERWINDOW(s);
    // Turns a y counted from the bottom edge into Qt's distance from the top: with a desktop
    // height of 1080, a window height of 400 and y 300, the top is at 380.
    move(p.x, desktopSize().h - p.y - s.h);
  }
  ResizeForm({width(), height()});
  SetVarLayout();
  show();
  setFocus();
  // The first other window that shows needs the user (a first start's form, a
  // message): the start screen must not stay over it.
  qApp->installEventFilter(this);
  return *this;
}

// Watches the whole application but only looks on: the event goes to the base class in any case.
// Tool tips, popups and other splash windows do not close the screen, nor do child widgets, which
// are no windows of their own.
bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && !closed_) {
    auto* w = qobject_cast<QWidget*>(watched);
    const Qt::WindowType type = w ? w->windowType() : Qt::Widget;
    if (w && w != this && w->isWindow() && type != Qt::ToolTip && type != Qt::Popup &&
        type != Qt::SplashScreen)
      CloseForm();
  }
  return _SplashScreen::eventFilter(watched, event);
}

// lClose governs clicks only; a key closes the screen even when it is false.
void SplashScreen::keyPressEvent(QKeyEvent*) { CloseForm(); }

// Clicks, keys, the close request and the event filter can all lead here, so the flag makes later
// calls harmless. Deletion is deferred because the call may come from one of the object's own
// event handlers.
void SplashScreen::CloseForm() {
  if (closed_) return;
  closed_ = true;
  qApp->removeEventFilter(this);
  setModal(this, false);
  if (oOldXbp) oOldXbp->setFocus();
  hide();
  deleteLater();
}

void SplashScreen::ResizeForm(ui::Size size) {
  ui::setSize(cBackground, size);
  ui::setSize(cBitmap, {size.w - 2, size.h - 2});
  for (QLabel* l : cText) ui::setSize(l, {size.w - 18, 22});
}

// Applies fonts, alignment, colour and hiding first, then the places. A number found in neither
// table gets the default fonts and keeps its places.
void SplashScreen::SetLayout(int layout) {
  if (lVarLayout) return;
  if (layout != 0) nLayout = layout;
  const FontRow* row = nullptr;
  for (const FontRow& r : fontRows())
    if (std::find(r.layouts.begin(), r.layouts.end(), nLayout) != r.layouts.end()) row = &r;
  for (int i = 0; i < 5; ++i) {
    const char* font = row ? row->fonts[i] : kDefaultFonts[i];
    if (font) cText[i]->setFont(fontFromCompoundName(font));
  }
  if (row) {
    for (const auto& [line, flags] : row->alignments) cText[line - 1]->setAlignment(toAlignment(flags));
    for (int line : row->white) setWhite(cText[line - 1]);
    if (row->hidden) cText[row->hidden - 1]->hide();
  }
  for (const PlaceStep& s : kPlaces) {
    if (s.layout != nLayout) continue;
    for (int n = s.first; n <= s.last; ++n) {
      QLabel* l = cText[n - 1];
      const Pos at = currentPos(l);
      const Size size = currentSize(l);
      const int i = n - s.first;
      ui::setPos(l, {s.x == kKeep ? at.x : s.x, s.y == kKeep ? at.y : s.y - s.yStep * i});
      ui::setSize(l, {s.w == kKeep ? size.w : s.w, s.h == kKeep ? size.h : s.h});
      // The move is relative to the position just set. Where x or y is kept, as in layout 15,
      // applying the layout again moves the lines once more.
      if (s.dx || s.dy) SHIFTFIELD(l, {s.dx, s.dy});
    }
  }
}

std::string splashGraphicType() {
  const config::Settings lens = config::lensSettings();
  const std::string fallback = config::edition(lens).configurationOrTypeIfMissing();
  const config::Settings shell = config::shellSettings();
  return shell.text("CONFIGURATION", "GRAPHICTYPE", fallback);
}

namespace {
// Graphic types whose settings give line 5 its own text; a part of the list counts.
constexpr std::string_view kOwnLine5Types = "XUH#JUF";
}  // namespace

// Needs the lVarLayout that create sets when SPLASH has a SIZE. Without any TEXT1 to TEXT5 it
// takes the flag back: the size from the settings stays, while SetLayout and SetText work again.
void SplashScreen::SetVarLayout() {
  const std::string graphicType = splashGraphicType();
  const config::Settings shell = config::shellSettings();
  std::vector<std::vector<std::string>> lines(5);
  bool any = false;
  for (int n = 0; n < 5; ++n) {
    if (shell) lines[n] = shell.list("SPLASH", "TEXT" + std::to_string(n + 1));
    any = any || !lines[n].empty();
  }
  if (!lVarLayout) return;
  if (!any) {
    lVarLayout = false;
    return;
  }
  for (int n = 0; n < 5; ++n) {
    std::vector<std::string> f = lines[n];
    if (f.empty()) continue;
    // Fields 1 to 4 are x, y, width and height, 5 the font, 6 the alignment, 7 the text and 8 the
    // word WHITE. Padding a short list to eight makes each index below valid; lines[n] keeps the
    // real count for the later tests.
    if (f.size() < 8) f.resize(8);
    auto number = [&](int k) { return static_cast<int>(platform::leadingNumber(f[k - 1])); };
    auto blank = [&](int k) { return platform::allTrim(f[k - 1]).empty(); };
    QLabel* l = cText[n];
    ui::setPos(l, {number(1), number(2)});
    ui::setSize(l, {number(3), number(4)});
    l->setFont(fontFromCompoundName(blank(5) ? kDefaultFonts[n] : f[4]));
    // L is left, R is right and any other entry is centred; a blank field keeps the alignment the
    // line has.
    if (!blank(6)) l->setAlignment(toAlignment(f[5] == "L" ? kLeft : f[5] == "R" ? kRight : kCentre));
    if (n < 4) setCaption(l, getText(platform::allTrim(f[6])));
    if (lines[n].size() >= 8 && f[7] == "WHITE") setWhite(l);
  }
  const bool ownLine5 = config::editionWithin(kOwnLine5Types, graphicType);
  setCaption(cText[4], ownLine5 && !lines[4].empty() ? getText(lines[4].size() >= 7 ? lines[4][6] : "")
                                                     : kSplashNotice);
}

void SplashScreen::SetText(const std::vector<std::string>& texts) {
  if (lVarLayout) return;
  for (size_t i = 0; i < texts.size() && i < 5; ++i)
    if (!texts[i].empty()) setCaption(cText[i], texts[i]);
  const auto until = nStartSec + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(nDisplaySec));
  while (std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Marks may occur several times and anywhere in the text. Without version data, "V #VERSION#"
// becomes "V 1.0".
std::string SplashScreen::getText(const std::string& text) {
  std::string out = text;
  replaceAll(out, "#CUSTNUMB#", langText(7064) + ": " + customerNumber());
  replaceAll(out, "#VERSION#", util::versionEntry("FileVersion").value_or("1.0"));
  replaceAll(out, "#PRODUCTNAME#", util::versionEntry("ProductName").value_or("Merovant"));
  return out;
}

namespace {

// How a row's codes take the graphic type.
using config::EditionMatch;

struct TypeKey {
  EditionMatch match;
  std::string_view codes;
};

bool fits(const TypeKey& key, const std::string& type) {
  return config::editionMatches(key.match, key.codes, type);
}

// The first row that takes the type, or nullptr.
template <class Row>
const Row* rowFor(std::span<const Row> rows, const std::string& type) {
  // The result points into the table passed in, which must outlive it; the tables here have static
  // storage.
  for (const Row& r : rows)
    if (fits(r.type, type)) return &r;
  return nullptr;
}

struct SizeRow {
  TypeKey type;
  Size size;
};

constexpr Size kOtherSize{400, 250};
// The screen's size with every product.
constexpr SizeRow kSizesOfAll[] = {{{EditionMatch::Is, "YUF"}, {908, 606}}};
// Both secondary products count as the second one here.
constexpr SizeRow kSizesOfSecondProducts[] = {
    {{EditionMatch::Within, "PEQ#YOB#VUK#YAX#JEV"}, {600, 400}},
    {{EditionMatch::Is, "XUH"}, {600, 400}},
};
// MEROVANT; the first row that takes the type wins.
// clang-format off
constexpr SizeRow kSizesOfMerovant[] = {
    {{EditionMatch::Is, "XUH"}, {600, 400}},
    {{EditionMatch::Is, "WUB"}, {540, 300}},
    {{EditionMatch::Is, "ZUJ"}, {600, 480}},
    {{EditionMatch::Within, "QOD#UKX#WUB#KUY#WOX#UZU"}, {600, 400}},
    {{EditionMatch::Is, "ZEQ"}, {480, 480}},
    {{EditionMatch::Within, "K+W#WYK"}, {600, 500}},
    {{EditionMatch::Is, "UVO"}, {414, 400}},
    {{EditionMatch::Is, "KWE"}, {800, 566}},
    {{EditionMatch::Holds, "KIW"}, {550, 385}},
    {{EditionMatch::Within, "JQX"}, {560, 480}},
};
// clang-format on

bool isSecondProduct(const std::string& product) { return product == "PLIMBET" || product == "VIRIRURODOZ"; }

// YUF is settled before the product is looked at. In the product's own table the order matters:
// WUB gives 540 x 300 from its own row, although the later list with 600 x 400 names it too.
Size showInfoSize(const std::string& product, const std::string& type) {
  if (const SizeRow* r = rowFor<SizeRow>(kSizesOfAll, type)) return r->size;
  // Stays empty for any other product, so the search finds nothing and kOtherSize applies.
  std::span<const SizeRow> rows;
  if (isSecondProduct(product))
    rows = kSizesOfSecondProducts;
  else if (product == "MEROVANT")
    rows = kSizesOfMerovant;
  const SizeRow* r = rowFor(rows, type);
  return r ? r->size : kOtherSize;
}

// What a product and graphic type show: the layout (0: none set) and lines
// 1 to 4, "P" the product line, "V" the version line, "v" the bare version,
// "C" the customer number; a move and size of line 5; whether line 5 is left empty.
struct InfoRow {
  // With 0, SHOWINFO skips SetLayout, and the lines keep the fonts and places they were made with.
  int layout;
  const char* lines[4];
  Pos shift5{0, 0};
  Size size5{0, 0};
  bool noNotice = false;
};

struct LayoutRow {
  TypeKey type;
  InfoRow info;
};

// First row that takes the type wins.
constexpr LayoutRow kLayoutsOfMerovant[] = {
    {{EditionMatch::Is, "K+W"}, {12, {"", "", "", "V"}}},
    {{EditionMatch::Is, "WYK"}, {12, {"", "", "", "V"}}},
    {{EditionMatch::Is, "QOD"}, {10, {"V", "", "", ""}}},
    {{EditionMatch::Holds, "KIW"}, {8, {"", "", "", "V"}}},
    {{EditionMatch::Within, "WUB#ZUJ#UZU"}, {14, {"", "", "", "V"}}},
    {{EditionMatch::Within, "ZEQ"}, {17, {"", "", "P", "V"}}},
    {{EditionMatch::Is, "ZOQ"}, {2, {"", "", "V", ""}}},
    {{EditionMatch::Within, "VQR#XOK"}, {2, {"", "P", "V", ""}}},
    {{EditionMatch::Is, "KUY"}, {1, {"V", "", "", ""}}},
    {{EditionMatch::Within, "JQX"}, {17, {"", "", "", "V"}}},
    {{EditionMatch::Is, "XUH"}, {4, {"V", "C", "", ""}}},
    {{EditionMatch::Is, "WOX"}, {14, {"", "", "P", "V"}}},
    {{EditionMatch::Is, "KWE"}, {5, {"V", "", "", ""}}},
    {{EditionMatch::Is, "YUF"}, {6, {"", "", "P", "V"}}},
    {{EditionMatch::Is, "UVO"}, {11, {"", "P", "V", ""}}},
    {{EditionMatch::Is, "XAJ"}, {3, {"P", "V", "", ""}, {-10, 0}, {220, 24}}},
    {{EditionMatch::Is, "JOQ"}, {17, {"", "", "P", "V"}}},
};
constexpr InfoRow kOtherOfMerovant{0, {"P", "V", "", ""}};
// VIRIRURODOZ alone, before the rows of both: no code of theirs lies within JEV.
constexpr LayoutRow kLayoutsOfViriru[] = {{{EditionMatch::Within, "JEV"}, {2, {"", "", "", ""}, {0, -5}}}};
constexpr LayoutRow kLayoutsOfSecondProducts[] = {
    {{EditionMatch::Is, "YOB"}, {13, {"V", "", "", ""}}},
    {{EditionMatch::Is, "QUF"}, {15, {"", "P", "V", ""}}},
    {{EditionMatch::Is, "XUH"}, {18, {"v", "", "", ""}, {}, {}, true}},
    {{EditionMatch::Is, "XAJ"}, {3, {"P", "V", "", ""}}},
};
constexpr InfoRow kOtherOfSecondProducts{2, {"", "P", "V", ""}};
constexpr LayoutRow kLayoutsOfOthers[] = {{{EditionMatch::Is, "YUF"}, {6, {"", "", "P", "V"}}}};

InfoRow showInfoRow(const std::string& product, const std::string& t) {
  if (product == "MEROVANT") {
    const LayoutRow* r = rowFor<LayoutRow>(kLayoutsOfMerovant, t);
    return r ? r->info : kOtherOfMerovant;
  }
  if (isSecondProduct(product)) {
    // The product's own row goes first; only without a match do the shared rows count.
    const LayoutRow* r = product == "VIRIRURODOZ" ? rowFor<LayoutRow>(kLayoutsOfViriru, t) : nullptr;
    if (!r) r = rowFor<LayoutRow>(kLayoutsOfSecondProducts, t);
    return r ? r->info : kOtherOfSecondProducts;
  }
  if (const LayoutRow* r = rowFor<LayoutRow>(kLayoutsOfOthers, t)) return r->info;
  if (product == "KESTROLIN" || product == "MARDUVIN") return {2, {"", "P", "V", ""}};
  return {2, {"", "P", "", "V"}};
}

}  // namespace

SplashScreen* SHOWINFO(double displaySec, const std::string& graphicType, const std::string& product,
                       bool close) {
  const std::string customer = customerNumber();
  std::string type = graphicType;
  if (type.empty()) {
    const std::string fallback = config::edition().type();
    type = config::shellSettings().text("CONFIGURATION", "GRAPHICTYPE", fallback);
  }
  const std::string version = util::versionEntry("FileVersion").value_or("2.0a");
  const std::string productName = util::versionEntry("ProductName").value_or("Merovant");
  auto* screen = new SplashScreen(showInfoSize(product, type));
  // Must run before the layout and texts below, since it decides whether the settings own them.
  screen->create();
  screen->lClose = close;  // read only while the screen is made: it changes nothing now
  screen->nDisplaySec = displaySec;
  const InfoRow row = showInfoRow(product, type);
  // A single blank is not empty, so SetText writes it and clears an unused line; an empty string
  // would keep the line's old text.
  std::vector<std::string> texts(5, " ");
  texts[4] = row.noNotice ? "" : kSplashNotice;
  // For the row "P", "V", "", "" the lines become the product name, "Version 2.0a" when no file
  // version is found, and two blanks.
  for (int i = 0; i < 4; ++i) {
    const std::string_view what = row.lines[i];
    if (what == "P") texts[i] = productName;
    if (what == "V") texts[i] = "Version " + version;
    if (what == "v") texts[i] = version;
    if (what == "C") texts[i] = langText(7064) + ": " + customer;
  }
  if (row.layout) screen->SetLayout(row.layout);
  if (row.shift5.x || row.shift5.y) SHIFTFIELD(screen->line(5), row.shift5);
  if (row.size5.w) ui::setSize(screen->line(5), row.size5);
  // Comes last because it holds the thread for the display time.
  screen->SetText(texts);
  // The screen deletes itself after CloseForm, so the caller must not delete it, and a kept
  // pointer is valid only until then.
  return screen;
}

void registerSplashFunctions(platform::FunctionRegistry& r) {
  // The pointer is dropped and true returned, as the screen looks after its own end. With the
  // default time of 0 the deadline has already passed and nothing is waited for.
  r.bind("SHOWINFO",
         [](double displaySec, const std::string& graphicType, const std::string& product, bool close) {
           SHOWINFO(displaySec, graphicType, product, close);
           return true;
         },
         {{"nDisplaySec", 0}, {"cGraphicType", ""}, {"cProduct", "MEROVANT"}, {"lClose", true}});
}

}  // namespace orv::ui
