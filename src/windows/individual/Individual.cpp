/*
 * Opens the entry page for one individual type and keeps it for the life of the window object.
 * Type and edition run through a first-match table for page class and window size, and through a
 * last-match table for the height the page was designed for. The constructor settles the mode
 * (order window or stored order) and calls build(), which creates the page, lets the type-specific
 * steps adapt it and then loads the data. Controls are reached by name through a guarded page
 * pointer. A type without a page leaves lValid false and no page at all.
 */
#include "windows/individual/Individual.h"

#include <QComboBox>
#include <functional>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualEditions.h"
#include "windows/individual/IndividualFamilies.h"
#include "windows/individual/IndividualOtherPages.h"
#include "windows/individual/IndividualQe2.h"
#include "windows/individual/IndividualZuw.h"
#include "windows/individual/layouts/_INDIVIDUALJOW.h"
#include "windows/individual/layouts/_INDIVIDUALKIW.h"
#include "windows/individual/layouts/_INDIVIDUALKWI.h"
#include "windows/individual/layouts/_INDIVIDUALKY2.h"
#include "windows/individual/layouts/_INDIVIDUALKYB.h"
#include "windows/individual/layouts/_INDIVIDUALQE2.h"
#include "windows/individual/layouts/_INDIVIDUALQE2WUB.h"
#include "windows/individual/layouts/_INDIVIDUALQEV.h"
#include "windows/individual/layouts/_INDIVIDUALQOD.h"
#include "windows/individual/layouts/_INDIVIDUALSPORT.h"
#include "windows/individual/layouts/_INDIVIDUALWUF.h"
#include "windows/individual/layouts/_INDIVIDUALXAJ.h"
#include "windows/individual/layouts/_INDIVIDUALXIQ.h"
#include "windows/individual/layouts/_INDIVIDUALYUZ.h"
#include "windows/individual/layouts/_INDIVIDUALZIT.h"
#include "windows/individual/layouts/_INDIVIDUALZUV.h"
#include "windows/individual/layouts/_INDIVIDUALZUW.h"

namespace orv::windows::individual {

// The type is the needle and the list the haystack, in a plain substring test and not word by
// word: "QO7" is found in "QO1 QO7", but "KI" would be found in "KIW KI2" too. The separators keep
// neighbouring codes from forming a match across their border, so a blank and "#" serve alike.
bool occursIn(std::string_view type, std::string_view list) {
  return platform::containsText(list, type, platform::EmptyNeedle::NotContained);
}
// The other direction: the code is searched in the type, so a type with a suffix such as "KWV1"
// still counts as "KWV".
bool typeContains(std::string_view type, std::string_view code) {
  return platform::containsText(type, code, platform::EmptyNeedle::NotContained);
}
// Without the first test an empty type would equal an empty code.
bool typeIs(std::string_view type, std::string_view code) {
  return !type.empty() && platform::equalsPlain(type, code);
}

namespace {

// These types share the KWV page where the edition asks for it. KY3 has no other row in
// pageRows(), so under the other editions choosePage() finds no page for it.
constexpr std::string_view kKwiGroup = "WUF WU2 QEV KY2 KY3 KYB";
constexpr std::string_view kKiwGroup = "KIW KI2 KI3 KI4 KI5 KI6 KI7";
constexpr std::string_view kQodGroup =
    "QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 DU0 ZU1 VU0 RU1 ZIZ VOD DO5 ZU0 ZOD ZA6 ZO8";

using SizeOf = std::function<ui::Size(std::string_view type, std::string_view edition)>;

ui::Size fixed(int w, int h) { return {w, h}; }

// The first list that holds the type gives the height, the width stays 520. "QO7" gets 280; "QO5"
// is in none of the lists and falls through to 580.
ui::Size qodSize(std::string_view type) {
  struct Row {
    std::string_view types;
    int height;
  };
  static const Row rows[] = {{"QOD ZU0", 360},
                             {"QOS QOT DU0 ZU1 VU0 RU1 ZIZ VOD ZOD QO8", 250},
                             {"QO1 QO7 QO6 ZA6 ZO8", 280},
                             {"QO2 QO3 QO4 DO5", 330}};
  for (const Row& r : rows)
    if (occursIn(type, r.types)) return {520, r.height};
  return {520, 580};
}

// The installation's colour scheme that turns the configured page off
// (background 218;223;229 or control bar 49;104;125).
bool zuwColourScheme() {
  // Either colour is enough. The number is built from the low byte up with 16777216 added: 218 +
  // 223 * 256 + 229 * 65536 + 16777216 = 31842266.
  return ui::shellColor("COLOR", "BACKGROUND") == 31842266 ||
         ui::shellColor("COLOR", "CONTROLBAR") == 24995889;
}

// The configurable page grows by its parameter rows when they are laid out;
// without a parameter the page keeps its fixed layout.
ui::Size zuwSize(std::string_view type, bool* rowsLaidOut) {
  const config::Settings ini = config::individualSettings();
  const int width = ini.logical("INDIVIDUAL", "SHOWDEFAULT", false) ? 600 : 520;
  const int extra = ini.logical("INDIVIDUAL", "SHOWREQUIRED", false) ? 20 : 0;
  // Ask with the same type and colour scheme as setUpZuw() does, or the window height would not
  // fit the number of parameters kept there.
  const size_t count = zuwParameters(type, zuwColourScheme()).list.size();
  *rowsLaidOut = ini.logical(type, "SHIFTFIELDS", true) && count > 0;
  if (!*rowsLaidOut) return {width, 870 + extra};
  // Five parameters give 5 * 32 + 120 = 280. Three give 216, which the lower limit lifts to 240;
  // with the extra 20 they give 236 and still end at 240.
  return {width, std::max(static_cast<int>(count) * 32 + 120 + extra, 240)};
}

// The test decides whether the row applies, the edition then decides between the two class names.
// They differ in the QE2 row alone.
struct PageRow {
  bool (*test)(std::string_view type, std::string_view edition);
  std::string_view kwe, other;  // layout class under KWE and under the others
  SizeOf size;
};

// The first matching row wins; no default row.
const std::vector<PageRow>& pageRows() {
  // The KWV row has to stay first: it claims KYB, KY2, QEV, WUF and WU2 under the editions that
  // put them on the KWV page, and these types have rows of their own further down.
  static const std::vector<PageRow> rows = {
      {[](std::string_view t, std::string_view e) {
         return (occursIn(t, kKwiGroup) && byConfiguration(e).individualTypesOnKwvPage()) ||
                typeContains(t, "KWV");
       },
       "_INDIVIDUALKWI", "_INDIVIDUALKWI",
       [](std::string_view t, std::string_view) {
         // The 30 more for KWV1 make room for the values that its row in the action table moves
         // down by the same 30.
         return platform::equalsExact(t, "KWV1") ? fixed(530, 520) : fixed(530, 490);
       }},
      {[](std::string_view t, std::string_view) { return occursIn(t, "QE2#QE3#QE4"); }, "_INDIVIDUALQE2",
       "_INDIVIDUALQE2WUB",
       [](std::string_view t, std::string_view e) {
         if (platform::equalsExact(t, "QE4")) return fixed(405, 260);
         // The same edition rule picks the class in choosePage(), so the height always belongs to
         // the design that opens.
         return opensOwnQe2Design(byConfiguration(e)) ? fixed(705, 512) : fixed(705, 566);
       }},
      {[](std::string_view t, std::string_view) { return occursIn(t, kKiwGroup); }, "_INDIVIDUALKIW",
       "_INDIVIDUALKIW", [](std::string_view, std::string_view) { return fixed(550, 560); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "KYB"); }, "_INDIVIDUALKYB",
       "_INDIVIDUALKYB", [](std::string_view, std::string_view) { return fixed(520, 350); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "KY2"); }, "_INDIVIDUALKY2",
       "_INDIVIDUALKY2", [](std::string_view, std::string_view) { return fixed(520, 350); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "QEV"); }, "_INDIVIDUALQEV",
       "_INDIVIDUALQEV", [](std::string_view, std::string_view) { return fixed(520, 300); }},
      {[](std::string_view t, std::string_view) { return occursIn(t, "WUF WU2"); }, "_INDIVIDUALWUF",
       "_INDIVIDUALWUF", [](std::string_view, std::string_view) { return fixed(520, 300); }},
      {[](std::string_view t, std::string_view) { return occursIn(t, kQodGroup); }, "_INDIVIDUALQOD",
       "_INDIVIDUALQOD", [](std::string_view t, std::string_view) { return qodSize(t); }},
      {[](std::string_view t, std::string_view) { return occursIn(t, "YUZ"); }, "_INDIVIDUALYUZ",
       "_INDIVIDUALYUZ", [](std::string_view, std::string_view) { return fixed(520, 380); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "XAJ"); }, "_INDIVIDUALXAJ",
       "_INDIVIDUALXAJ", [](std::string_view, std::string_view) { return fixed(520, 260); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "XIQ"); }, "_INDIVIDUALXIQ",
       "_INDIVIDUALXIQ", [](std::string_view, std::string_view) { return fixed(520, 320); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "ZIT"); }, "_INDIVIDUALZIT",
       "_INDIVIDUALZIT", [](std::string_view, std::string_view) { return fixed(620, 400); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "JOW"); }, "_INDIVIDUALJOW",
       "_INDIVIDUALJOW", [](std::string_view, std::string_view) { return fixed(520, 300); }},
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "ZUV"); }, "_INDIVIDUALZUV",
       "_INDIVIDUALZUV", [](std::string_view, std::string_view) { return fixed(520, 240); }},
      {[](std::string_view t, std::string_view) { return typeContains(t, "ZUW"); }, "_INDIVIDUALZUW",
       "_INDIVIDUALZUW",
       [](std::string_view t, std::string_view) {
         // The flag is dropped here; build() calls zuwSize() again to get it.
         bool rows = false;
         return zuwSize(t, &rows);
       }},
      {[](std::string_view t, std::string_view) { return typeContains(t, "ZOR"); }, "_INDIVIDUALSPORT",
       "_INDIVIDUALSPORT",
       [](std::string_view, std::string_view) {
         return sportPageHasFootLines(config::edition()) ? fixed(520, 320) : fixed(520, 280);
       }},
  };
  return rows;
}

// The design height of the page; the last matching rule wins.
int layoutHeightOf(std::string_view type, std::string_view edition) {
  struct Rule {
    bool (*test)(std::string_view type, std::string_view edition);
    int height;
  };
  static const Rule rules[] = {
      {[](std::string_view t, std::string_view) { return platform::equalsExact(t, "YUZ"); }, 600},
      {[](std::string_view t, std::string_view e) {
         return typeContains(t, "ZOR") && sportPageLaidOutTall(byConfiguration(e));
       },
       670},
      {[](std::string_view t, std::string_view) { return occursIn(t, kKiwGroup); }, 590},
      {[](std::string_view t, std::string_view) { return occursIn(t, "QOD"); }, 560},
      {[](std::string_view t, std::string_view) { return occursIn(t, "ZA6 ZO8"); }, 570},
      {[](std::string_view t, std::string_view) { return occursIn(t, "ZOD DO5"); }, 580},
      {[](std::string_view t, std::string_view) { return occursIn(t, "ZU0"); }, 620},
      {[](std::string_view t, std::string_view) { return occursIn(t, "ZIT"); }, 400},
      {[](std::string_view t, std::string_view) { return occursIn(t, "QOS QOT DU0 ZU1 VU0 RU1 ZIZ VOD"); },
       480},
      {[](std::string_view t, std::string_view) { return typeContains(t, "ZUW"); }, 886},
  };
  // A type without a rule keeps 616. QO1, for instance, has this design height but a window height
  // of 280, and build() hands both numbers to moveIntoView().
  int height = 616;
  for (const Rule& r : rules)
    if (r.test(type, edition)) height = r.height;
  return height;
}

// The class name is compared as text with the factory names. build() relies on a hit, so a class
// newly named in pageRows() needs an entry here as well.
IndividualPage* makePage(std::string_view cls, QWidget* owner, ui::Pos pos, ui::Size size) {
  using Factory = IndividualPage* (*)(QWidget*, ui::Pos, ui::Size);
// The name is made from the class itself, so the two cannot drift apart. The false creates the
// page hidden, like the pages' own default.
#define ORV_PAGE(C)                                                                                 \
  {                                                                                                 \
#C, [](QWidget * o, ui::Pos p, ui::Size s) -> IndividualPage* { return new C(o, p, s, false); } \
  }
  static const std::pair<std::string_view, Factory> factories[] = {
      ORV_PAGE(_INDIVIDUALKWI), ORV_PAGE(_INDIVIDUALQE2),  ORV_PAGE(_INDIVIDUALQE2WUB),
      ORV_PAGE(_INDIVIDUALKIW), ORV_PAGE(_INDIVIDUALKYB),  ORV_PAGE(_INDIVIDUALKY2),
      ORV_PAGE(_INDIVIDUALQEV), ORV_PAGE(_INDIVIDUALWUF),  ORV_PAGE(_INDIVIDUALQOD),
      ORV_PAGE(_INDIVIDUALYUZ), ORV_PAGE(_INDIVIDUALXAJ),  ORV_PAGE(_INDIVIDUALXIQ),
      ORV_PAGE(_INDIVIDUALZIT), ORV_PAGE(_INDIVIDUALJOW),  ORV_PAGE(_INDIVIDUALZUV),
      ORV_PAGE(_INDIVIDUALZUW), ORV_PAGE(_INDIVIDUALSPORT)};
#undef ORV_PAGE
  for (const auto& [name, make] : factories)
    if (name == cls) return make(owner, pos, size);
  return nullptr;
}

}  // namespace

// A type that no row accepts gives an empty class name, which build() takes as an invalid type.
PageChoice choosePage(std::string_view type, std::string_view edition) {
  for (const PageRow& row : pageRows()) {
    if (!row.test(type, edition)) continue;
    const std::string_view cls = opensOwnQe2Design(byConfiguration(edition)) ? row.kwe : row.other;
    return {std::string(cls), row.size(type, edition), layoutHeightOf(type, edition)};
  }
  return {};
}

// A desktop of 1920 by 1080 and a window of 520 by 300 give (700, 390). A window larger than the
// desktop gives negative coordinates.
ui::Pos centredOn(ui::Size desktop, ui::Size window) {
  return {(desktop.w - window.w) / 2, (desktop.h - window.h) / 2};
}

Individual::Individual(IndividualOrderHost* orderDlg, std::string type, std::string lensType,
                       std::shared_ptr<catalogue::LensProduct> product, bool solvane, bool sal,
                       QWidget* owner, std::shared_ptr<::orv::order::Order_Header> order)
    : cIndType(std::move(type)), cLensType(std::move(lensType)), lSolvane(solvane), lSAL(sal) {
  // The mode decides which arguments count. In list mode the order window passed in is ignored and
  // oOrderDlg stays null, which other methods test; in order-window mode owner and order are
  // ignored and the order comes from the host.
  if (lSAL) {
    oDlg = owner;
    oOrder = std::move(order);
  } else {
    oOrderDlg = orderDlg;
    if (oOrderDlg) oOrder = oOrderDlg->orderTree();
  }
  oProduct = std::move(product);
  // The record has to exist before build(), which loads the data as one of its last steps.
  oIndividual = ::orv::individual::Individual_Header::create();
  oIndividual->Clear();
  build();
}

Individual::~Individual() {
  // The page may already be gone with its Qt owner. The guarded pointer is null then, so it is not
  // deleted twice.
  if (oIndDlg) delete oIndDlg.data();
}

// The order of the steps matters: colours and edition first, then the page, then what depends on
// its controls, and the button bar once the page has its final place.
void Individual::build() {
  lColourScheme = zuwColourScheme();
  nBGCol = ui::shellColor("COLOR", "BACKGROUND");
  cProgType = config::edition().configuration();

  page = choosePage(cIndType, cProgType);
  // Everything after this needs a page. On this way out oIndDlg and oControl stay null, so callers
  // have to look at lValid.
  if (page.className.empty()) {
    lValid = false;
    ui::VQ_MSGBOX("Invalid individual type");
    return;
  }
  QWidget* owner = lSAL ? oDlg : (oOrderDlg ? oOrderDlg->individualLensPage() : nullptr);
  IndividualPage* dlg = makePage(page.className, owner, centredOn(ui::desktopSize(), page.size), page.size);
  dlg->create();
  ui::setBackground(dlg->oWin, nBGCol);
  // From here on control() finds the page's controls, so this must come before the set-up steps
  // below.
  oIndDlg = dlg;

  // Has to run before attachActions(), which takes the entry chain of a ZUW page from the
  // aEntryZUW list filled here.
  if (typeContains(cIndType, "ZUW")) {
    setUpZuw();
  }
  attachActions();
  if (page.className == "_INDIVIDUALKWI") finishKwiPage(*this);
  if (occursIn(cIndType, kKiwGroup)) finishKiwPage(*this);
  if (occursIn(cIndType, kQodGroup)) finishQodPage(*this);
  setUpOtherPage(*this);
  if (occursIn(cIndType, "QE2#QE3#QE4")) setUpQe2Labels(*this);

  lValid = true;
  // KIW is compared exactly, so KI2 to KI7 keep the general caption, while ZOR counts anywhere in
  // the type.
  const int title = typeContains(cIndType, "ZOR") ? 83 : platform::equalsExact(cIndType, "KIW") ? 10025 : 21;
  ui::setCaption(dlg, ui::langText(title));
  if (QWidget* heading = control("cIndividual")) heading->hide();

  // The QE2 group and the laid-out configurable page place their rows
  // themselves.
  bool rowsLaidOut = false;
  // Called for the flag alone; the size was already taken from the page choice.
  if (typeContains(cIndType, "ZUW")) zuwSize(cIndType, &rowsLaidOut);
  // Finding the prefix at position 0 covers both QE2 classes.
  const bool adjust = page.className.rfind("_INDIVIDUALQE2", 0) != 0 && !rowsLaidOut;
  if (adjust) {
    moveIntoView(dlg->oWin, page.layoutHeight, page.size.h);
    bringIntoView(dlg->oWin);
  }

  const ui::Size area = ui::drawingArea(dlg->oWin);
  // The bar overhangs the drawing area by one pixel at the top, right and bottom. In an area of
  // 520 by 300 it starts at (421, -1) and is 100 by 302, so it ends at 521 and 301.
  oControl = new ui::VQ_Controlbar(dlg->oWin, {area.w - 99, -1}, {100, area.h + 2}, "INDWIN", false);
  loadData(true);
  setRightLeft();
  oControl->show();
}

// The parameters are stored first, because the later steps work on this object and get nothing
// else passed.
void Individual::setUpZuw() {
  const config::Settings ini = config::individualSettings();
  ZuwParameters p = zuwParameters(cIndType, lColourScheme);
  cParameter = std::move(p.text);
  aParameter = std::move(p.list);
  if (auto* initial = qobject_cast<ui::XG_DesignSLE*>(control("Initial")))
    initial->bufferLength(static_cast<int>(ini.number(cIndType, "INITIALLENGTH", 3)));
  // Without an entry the field keeps the length it was built with, unlike the initials, which fall
  // back to 3.
  if (const std::string vmap = ini.text(cIndType, "VMAPLENGTH"); !vmap.empty())
    if (auto* field = qobject_cast<ui::XG_DesignSLE*>(control("VMAP")))
      field->bufferLength(static_cast<int>(platform::leadingNumber(vmap)));
  // The same switch adds 20 to the window height in zuwSize(), so the two must go together.
  if (!ini.logical("INDIVIDUAL", "SHOWREQUIRED", false))
    if (QWidget* legend = control("cReqField")) legend->hide();
  setUpZuwLists(*this);
  setFieldsZUW();
  showDefault();
}

// Also null before the page exists and after it has been destroyed, so the helpers below can be
// called at any time.
QWidget* Individual::control(std::string_view name) const {
  return oIndDlg ? ui::findControl(oIndDlg.data(), name) : nullptr;
}

// A missing control, or one that is no entry field, reads like an empty field; use control() to
// tell them apart.
std::string Individual::fieldText(std::string_view name) const {
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(control(name))) return sle->getData();
  return {};
}

// Does nothing when the page has no entry field of that name.
void Individual::setFieldText(std::string_view name, const std::string& text) const {
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(control(name))) sle->setData(text);
}

const catalogue::LensProduct& Individual::product(bool right) const {
  // One lasting empty product lets the method return a reference in list mode, without an order
  // window and for a side that has no product.
  static const catalogue::LensProduct none;
  if (lSAL || !oOrderDlg) return none;
  const auto& p = oOrderDlg->lensProduct(right);
  return p ? *p : none;
}

}  // namespace orv::windows::individual
