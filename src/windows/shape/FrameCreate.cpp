// The page's set-up: fonts and colours, the button bar, the shape drawing,
// the frame list with its columns by edition, the filter lists, every
// action, and the classic or paging way the list works.
#include <QHeaderView>

#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameListSql.h"
#include "shape/records/FrameLists.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ScreenSpace.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/drawing/Graphic.h"
#include "util/sql/FrameSuppliers.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace {

using platform::Value;
using ui::browse::ColumnDescr;

// Makes the key and text pair that the drop-down lists are filled with. An empty key stands for no
// choice.
Value entry(std::string key, std::string text) {
  return Value::newArray({Value(std::move(key)), Value(std::move(text))});
}

std::string noChoice() { return "<" + config::text(7281) + ">"; }

// Finds a button by its public name. The result may be null, so callers test it before use, and
// the button bar has to be made before the first call.
ui::XG_DesignButton* barButton(const char* name) { return ui::publicControl<ui::XG_DesignButton>(name); }

ColumnDescr column(long text, int width, const char* align) { return {config::text(text), width, align, {}}; }
// Serves headings without a language text, among them the empty one of the closed colour column.
ColumnDescr column(const char* heading, int width, const char* align) { return {heading, width, align, {}}; }

// A list column by its language text, or by its heading when it has none.
struct ColumnSpec {
  // 0 means that the column has no language text and heading is used instead.
  long text;
  // Null where text is set, so it may be read only when text is 0.
  const char* heading;
  int width;
  const char* align;
};
// "Gr\x94\xe1e" is "Größe" in the OEM code page.
constexpr const char* kSizeHeading =
    "Gr\x94\xe1"
    "e";
// The editions (key TYPE of section CONFIGURATION) whose list has columns
// of its own.
struct EditionColumns {
  std::string_view edition;
  std::array<ColumnSpec, 6> columns;
};
// Each row must fill all six columns, as one left out would be zeroed and have neither a number
// nor a heading. The open widths add up to between 424 (WUB) and 447 (XAJ), inside the 464 of
// Browser; create turns the horizontal scroll bar off, so wider columns could not be scrolled to.
constexpr EditionColumns kEditionColumns[] = {
    {"JQX",
     {{{11325, nullptr, 122, "L"},
       {7183, nullptr, 84, "L"},
       {0, kSizeHeading, 49, "C"},
       {7114, nullptr, 53, "L"},
       {13, nullptr, 118, "L"},
       {0, "Information", 0, "L"}}}},
    {"WUB",
     {{{7010, nullptr, 113, "L"},
       {7183, nullptr, 161, "L"},
       {0, "Calibro", 40, "L"},
       {39, nullptr, 40, "L"},
       {7114, nullptr, 70, "L"},
       {0, "Information", 0, "L"}}}},
    {"WAQ",
     {{{11325, nullptr, 100, "L"},
       {7183, nullptr, 124, "L"},
       {0, kSizeHeading, 50, "C"},
       {7114, nullptr, 53, "L"},
       {13, nullptr, 100, "L"},
       {0, "Information", 0, "L"}}}},
    {"XAJ",
     {{{7068, nullptr, 76, "L"},
       {7183, nullptr, 186, "L"},
       {10182, nullptr, 50, "R"},
       {134, nullptr, 40, "R"},
       {7114, nullptr, 95, "L"},
       {0, "Information", 0, "L"}}}},
};

}  // namespace

std::vector<ColumnDescr> frameColumns(std::string_view edition, bool showColour, bool newTexts) {
  std::vector<ColumnDescr> c;
  // Null for an edition without a row in the table. A row found here outranks showColour in the
  // choice of columns.
  const EditionColumns* own = config::editionRow<EditionColumns>(kEditionColumns, edition);
  if (own) {
    for (const ColumnSpec& spec : own->columns)
      c.push_back(spec.text ? column(spec.text, spec.width, spec.align)
                            : column(spec.heading, spec.width, spec.align));
  } else if (showColour) {
    // The widths add up to 447: 76 + 91 + 50 + 40 + 95 + 95.
    c = {column(7068, 76, "L"), column(7183, 91, "L"), column(10182, 50, "R"),
         column(134, 40, "R"),  column(7114, 95, "L"), column(12079, 95, "L")};
  } else {
    // Again 447 in all: the 95 of the missing colour column goes to the first, third, fourth and
    // fifth columns as 20 + 30 + 20 + 25. The sixth column remains with width 0, so that the list
    // has six columns in every case and matches the rows and sort entries.
    c = {column(7068, 96, "L"), column(7183, 91, "L"),  column(10182, 80, "R"),
         column(134, 60, "R"),  column(7114, 120, "L"), column("", 0, "L")};
  }
  // The new texts go by position and also replace the fourth and fifth headings of an edition's
  // own columns. The sixth is renamed only where it is open, which is the colour layout.
  if (newTexts) {
    c[3].heading = config::text(39);
    c[4].heading = config::text(42);
    if (c[5].width > 0) c[5].heading = config::text(7267);
  }
  // The sixth column stays closed without colours and in the editions with
  // columns of their own.
  if (!showColour || own) c[5].width = 0;
  return c;
}

const std::array<std::string, 6>& frameSortColumns() {
  // One entry for each list column, in the same order. The numbers are positions in the select
  // list of the SQL reading, so a change in the order of its fields changes the sorting. In "8
  // #TYPE#, 7" position 8 sorts in the chosen direction and position 7 orders the rows that are
  // equal in it.
  static const std::array<std::string, 6> columns = {
      "2 #TYPE#, 7", "7 ", "8 #TYPE#, 7", "6 #TYPE#, 7", "11 #TYPE#, 10 #TYPE#, 7", "12 #TYPE#, 7"};
  return columns;
}

Frame& Frame::create() {
  const config::Settings lens = config::lensSettings();
  const config::Settings shell = config::shellSettings();
  const config::Settings frames = config::frameSettings();
  aFrameType = {lCell, lTitan, lOptyl, lRimless, lMetal, lDrilled, lGrooved, lDrillGroove};
  _FRAME::create();
  oPS = std::make_shared<ui::ScreenSpace>(Form);
  // Either the edition or the STYLE setting turns the block look on. It decides the colours here
  // and, further down, whether setColumn gets a column look at all.
  lBlock = config::edition(lens).drawsBlockStyle() || shell.text("BROWSER", "STYLE") == "BLOCK";
  const long background = ui::rgbColor(shell.colour("COLOR", "BACKGROUND"));
  const long controlBar = ui::rgbColor(shell.colour("COLOR", "CONTROLBAR"));
  const long hilite = ui::rgbColor(shell.colour("COLOR", "BROWSER_HILITE"));
  ui::browse::PresList browseLook, columnLook;
  if (lBlock) {
    ui::setBackground(Browser, 0);
    browseLook = {{102, ui::rgbColor(shell.colour("COLOR", "BROWSER_COL"))},
                  {111, 1},
                  {112, 1},
                  {118, 15},
                  {8, hilite},
                  {6, 0},
                  {113, 0}};
    columnLook = {{123, ""},       {106, 0}, {110, 4},
                  {8, controlBar}, {6, 0},   {113, 0},
                  {114, 2},        {115, 0}, {118, ui::rgbColor(shell.colour("COLOR", "BROWSER_HEAD"))},
                  {111, 2},        {112, 2}};
  } else {
    browseLook = {{102, 0}, {111, 1}, {112, 1}, {113, 0}};
  }

  ui::setFontByName(InfoText, "14.Arial Fett");
  ui::setForeground(InfoText, 10);
  ui::setBackground(Form, 0);

  const ui::Size page = ui::currentSize(this);
  // The bar reaches one pixel past the page at the right, top and bottom: on a page of 1034 by 691
  // it starts at {935, -1} and is 100 by 693.
  oControl = new ui::VQ_Controlbar(this, {page.w - 100 + 1, -1}, {100, page.h + 2}, "FRAME");
  oControl->setObjectName("oControl");
  // Taking a frame starts out disabled. This has to follow the making of the bar, which holds the
  // button.
  if (auto* take = barButton("oB_Frame03")) take->disable();

  hideControls({CBColor, cFarbe, FormText, cForm, cFormenAuswahl, FormBrow, cCollection, CollectionText});
  const std::vector<ui::XG_DesignRadioBox*> usage = {lRefraction, lSport, lSun,    lOffice,
                                                     lReader,     lMale,  lFemale, lChild};
  // All eight boxes start switched on, including when FRAMEFILTER is off and they are hidden
  // below. Their handlers are attached only later, so this setting starts no list filling from
  // here.
  for (ui::XG_DesignRadioBox* box : usage) {
    box->lSingle = true;
    box->setData(true);
  }
  ui::setFontByName(cFassung, "9.Arial Fett");
  ui::setFontByName(cFormenAuswahl, "9.Arial Fett");
  for (QWidget* c : std::initializer_list<QWidget*>{Model, Material, Colour, FormText, CollectionText}) {
    ui::setFontByName(c, "10.Arial Fett");
    ui::setForeground(c, 9);
  }

  aMaterial = {entry("", noChoice())};
  {
    platform::Array codes, texts;
    for (const std::string& key : orv::shape::records::frameListCodes("MATERIAL"))
      aMaterial.push_back(entry(key, orv::shape::records::materialText(key, "", codes, texts)));
  }
  // The list gets its own copy of the array; a later change to aMaterial shows only after another
  // FillArray.
  CBMaterial->FillArray(Value(std::make_shared<platform::Array>(aMaterial)), false);
  ui::onItemSelected(CBMaterial, [this] { fillBrowser(); });
  ui::onItemSelected(CBSupplier, [this] { fillBrowser(); });

  setSupplierDesign();

  lFrameFilter = lens.logical("CONFIGURATION", "FRAMEFILTER", false);
  for (ui::XG_DesignRadioBox* box : usage) {
    if (lFrameFilter)
      ui::onHelpRequest(box, [this] { fillBrowser(); });
    else
      box->hide();
  }

  ui::setForeground(Count, 12);
  ui::setFontByName(Count, "10.Arial Fett");
  for (QWidget* b : std::initializer_list<QWidget*>{PBFirst, PBPrev, PBNext, PBLast, PBAll})
    ui::setFontByName(b, "8.Arial Fett");
  PBFirst->setCodeBlock([this] { fillBrowserNew("FST"); });
  PBPrev->setCodeBlock([this] { fillBrowserNew("PRV"); });
  PBNext->setCodeBlock([this] { fillBrowserNew("NXT"); });
  PBLast->setCodeBlock([this] { fillBrowserNew("LST"); });
  // nRowPage keeps the 10000 after this action, so paging goes on with that size until PBClear
  // reads ROWPAGE again.
  PBAll->setCodeBlock([this] {
    nRowPage = 10000;
    fillBrowserNew("ALL");
  });
  // Empties the model text and restores the page size before the refill, as the new reading should
  // start from both.
  PBClear->setCodeBlock([this] {
    ui::setCaption(ModelNumber, "");
    nRowPage = rowsPerPage(config::lensSettings().text("SELECTION", "ROWPAGE", "500"));
    fillBrowserNew("INIT", "C");
  });

  ui::setBackground(this, nBGCol);
  ui::setBackground(SelectionFrame, controlBar);
  ui::setFontByName(Selection, "9.Arial Fett");

  oGraphic = std::make_unique<ui::drawing::Graphic>();
  // The drawing's space, size, centre and scale are set before its create runs; oPS must exist by
  // then.
  oGraphic->oPS = oPS;
  oGraphic->useShapeColours();
  oGraphic->lFill = true;
  const ui::Size shapeArea = ui::currentSize(Form);
  // Leaves one pixel free on each side: a Form of 220 by 208 gives 218 by 206 with the centre at
  // 110, 104. Dividing by 2.0 keeps the half pixel of an odd size.
  oGraphic->aSize = {static_cast<double>(shapeArea.w - 2), static_cast<double>(shapeArea.h - 2)};
  oGraphic->aCenter = ui::PagePoint{shapeArea.w / 2.0, shapeArea.h / 2.0};
  const FramePageDesign& design = framePageDesign(progType);
  oGraphic->nScale = design.shapeScale;
  oGraphic->create();

  aColumns = frameColumns(progType, frames.logical("BROWSER", "SHOWCOLOR", true),
                          frames.text("BROWSER", "FRAMETEXT") == "NEW");
  if (design.makerLayout) {
    ui::setCaption(cHersteller, config::text(7010));
    hideControls({Colour, cFarbe1});
    shiftControls({cForm}, {0, 28});
    shiftControls({FormText}, {0, 28});
    ui::setBackground(SelectionFrame, hilite);
  }
  aSortArr = frameSortColumns();

  // The list starts with one row of six empty texts, one per column, while the record numbers,
  // keys, materials and suppliers are empty. That row has no partner in them, so lEmpty must be
  // checked before they are indexed by row.
  aFrame = {ui::browse::Row(6, Value(""))};
  aFrameB = aFrame;
  aRecNo.clear();
  aKey.clear();
  aMat.clear();
  aSupp.clear();
  aRecNoB.clear();
  aMatB.clear();
  aKeyB.clear();
  aSuppB.clear();

  oBrow = new ui::browse::XG_ArrBrowse(Browser, nullptr, {0, 0}, ui::currentSize(Browser), browseLook);
  oBrow->setObjectName("oBrow");
  oBrow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  oBrow->lMulti = false;
  oBrow->nDisableColor = background;
  oBrow->nEnableColor = 0;
  oBrow->create();
  oBrow->aData = aFrameB;
  oBrow->setColumn(aColumns, {}, lBlock ? std::optional<ui::browse::PresList>(columnLook) : std::nullopt,
                   false, lBlock);
  // The reset comes after rows and columns are in place, so that the view reads both together.
  oBrow->model()->reset();
  oBrow->show();
  // Connected after the first reset, so building the list with its empty row does not run setData.
  ui::onItemMarked(oBrow, [this](const QVariant&) { setData(); });
  QObject::connect(oBrow->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int section) { setColSort(section + 1)(); });

  // The entry ALL is there even without a catalogue, so CBCategorie has an entry when it stays
  // hidden too.
  platform::Array categories = {entry("ALL", "<All>")};
  if (design.catalogueCategories) {
    ui::onItemSelected(CBCategorie, [this] { fillBrowserNew("INIT"); });
    // Moves the list from x 484 to 252 and its label from 400 to 168, exactly the places of
    // CBMaterial and cMaterial, which the paging branch hides.
    shiftControls({CBCategorie}, {-232, 0});
    shiftControls({cCategorie}, {-232, 0});
    // The categories are in the SQL catalogue only.
    if (oSelect) {
      for (const auto& [key, text] : oSelect->categories()) categories.push_back(entry(key, text));
    } else {
      ui::logLine(
          "Frame page: categories are read from the SQL catalogue only; the dBase catalogue has none");
    }
  } else {
    hideControls({cCategorie, CBCategorie});
  }
  CBCategorie->FillArray(Value(std::make_shared<platform::Array>(categories)), false);

  // Paging needs lSql as well as the setting, because the branch calls oSelect without a null
  // test.
  if (lSql && lens.logical("SQL", "PAGING", false)) {
    for (ui::XG_DesignRadioBox* box : aFrameType) {
      ui::setFontByName(box, "9.Arial Fett");
      ui::onHelpRequest(box, [this] { fillBrowserNew("INIT"); });
      box->lSingle = true;
      box->setData(true);
      // The boxes move as a group and keep their distances: lRimless goes from {32, 148} to {28,
      // 348}.
      shiftControls({box}, {-4, 200});
    }
    // A model text is searched on leaving the field and on Enter (key 13), not on every key as in
    // the classic way below.
    ui::onKillInputFocus(ModelNumber, [this](QWidget*) { fillBrowserNew("INIT", "C"); });
    ui::onKeyboard(ModelNumber, [this](int key) {
      if (key == 13) fillBrowserNew("INIT", "C");
    });
    hideControls({cMaterial, CBMaterial});
    aSupplier = {entry("", noChoice())};
    const std::vector<std::pair<std::string, std::string>> names = util::sql::LOADFSUPPLIER();
    for (const std::string& code : oSelect->supplierCodes()) {
      // A code without a name in the list is shown as itself. The first match wins, and only the
      // name list's side is trimmed, so the codes must come without blanks to be found.
      std::string name = code;
      for (const auto& [c, n] : names)
        if (platform::allTrim(c) == code) {
          name = platform::allTrim(n);
          break;
        }
      aSupplier.push_back(entry(code, name));
    }
    CBSupplier->FillArray(Value(std::make_shared<platform::Array>(aSupplier)), false);
    ui::onItemSelected(CBSupplier, [this] { fillBrowserNew("INIT"); });
    pub().lPubFrameLoad = false;
    if (oOrderDlg) oOrderDlg->setFrameDataRead(true);
    // Set before the first fill, so that fillBrowserNew already finds the page in paging mode.
    lPaging = true;
    fillBrowserNew();
  } else {
    // The classic way searches on each key and has no pages, so the paging buttons and the frame
    // type boxes are hidden.
    ui::onKeyboard(ModelNumber, [this](int) { searchModel(); });
    hideControls({PBAll, PBFirst, PBLast, PBPrev, PBNext, PBClear, PBSearch});
    for (ui::XG_DesignRadioBox* box : aFrameType) box->hide();
  }

  // An order that takes neither spectacles nor glazing has no use for a frame: the buttons for
  // taking and removing one and the fields of the taken frame go. Without an order window the page
  // stays complete.
  if (oOrderDlg && !oOrderDlg->takesSpectacles() && !oOrderDlg->takesGlazing()) {
    if (auto* take = barButton("oB_Frame03")) take->hide();
    if (auto* remove = barButton("oB_Frame05")) remove->hide();
    hideControls({cFassung, Model, Material, Colour, FormText, cFarbe1, cModell2, cMaterial2});
  }
  // Stands last because it undoes the disabling done after the bar was made.
  if (oOrderDlg && oOrderDlg->windowType() == "RETRACE")
    if (auto* take = barButton("oB_Frame03")) take->enable();
  return *this;
}

}  // namespace orv::windows::shape
