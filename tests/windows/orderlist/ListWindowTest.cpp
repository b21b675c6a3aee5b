// The order list in a shell window of mode LIST over DBF order tables made
// by the program's own first start: filters, views, sorting by heading,
// search, the multi-user refresh, the settings that shape the window, and
// the picture for the docs.
#include <QFontMetrics>
#include <QStyle>

#include "OrderListFixture.h"
#include "app/startup/ProgramStart.h"
#include "order/Order_Header.h"
#include "platform/dbf/DbfTypes.h"

namespace orv::windows::orderlist {
namespace {

using Numbers = std::vector<std::string>;

TEST_F(OrderList, OpensWithTheCurrentOrdersNewestFirst) {
  List& l = open();
  EXPECT_EQ(numbers(), (Numbers{"1006", "1005", "1004", "1003", "1002", "1001"}));
  EXPECT_FALSE(l.lEmpty);
  EXPECT_FALSE(l.lArchMode);
  ASSERT_TRUE(l.oBrow);
  EXPECT_EQ(&l.rows(), &l.oBrow->aData);  // the browse shows the list's own rows
  EXPECT_EQ(l.oBrow->aData.size(), 6u);
  EXPECT_EQ(l.records().size(), 6u);
  EXPECT_EQ(l.statuses(), (std::vector<std::string>{"ORDM", "ORDR", "ERR ", "CHCK", "PREP", "REQU"}));
  EXPECT_TRUE(l.oBrow->lMulti);
  EXPECT_EQ(l.oBrow->colCount(), 8);
  EXPECT_EQ(l.nSort, 5);
  EXPECT_EQ(l.nSort2, 4);
  // Rows: status texts, supplier status from the file or the status table.
  EXPECT_EQ(l.rows()[0][0].text(), text(7047));
  EXPECT_EQ(l.rows()[0][6].text(), "At the maker");  // the lowest status record
  EXPECT_EQ(l.rows()[1][6].text(), "30");            // no file, no record: the value
  EXPECT_EQ(l.rows()[1][7].text(), "778");
  EXPECT_EQ(l.rows()[2][7].text(), "");
  EXPECT_EQ(l.rows()[3][0].text(), text(7023) + " *");
  // Search row: label, field and button only.
  for (QWidget* w : std::initializer_list<QWidget*>{l.STATIC2, l.ORDNUMB, l.STATIC3, l.SLE3})
    EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(l.REFERENCE->isVisible());
  EXPECT_TRUE(l.LARCHIVE->isVisible());
  EXPECT_EQ(l.oInfo.parentWidget(), l.INFO);
  // The real view with its main page shown.
  ASSERT_TRUE(l.oInfo.oMain);
  EXPECT_TRUE(l.oInfo.oTabMain->isVisible());
  EXPECT_EQ(ui::currentSize(&l.oInfo), (ui::Size{908, 220}));
  EXPECT_FALSE(l.LOGO->isVisible());
  ASSERT_TRUE(l.SuppBack && l.SupplierIcon);
  EXPECT_EQ(l.SupplierIcon->parentWidget(), l.SuppBack);
  EXPECT_FALSE(l.oThrBrowser);  // single-user mode
}

TEST_F(OrderList, FiltersAndViews) {
  List& l = open();
  clickBox(l.LPREPARED);
  EXPECT_EQ(numbers(), (Numbers{"1006", "1005", "1001"}));
  clickBox(l.LPREPARED);
  clickBox(l.LSTANDARD);
  EXPECT_EQ(numbers(), (Numbers{"1006", "1005", "1004"}));
  clickBox(l.LSTANDARD);
  clickBox(l.LIMPORT);
  EXPECT_EQ(numbers().front(), "1007");

  clickBox(l.LDELIVERED);
  EXPECT_FALSE(l.LACTUAL->getData());
  EXPECT_EQ(numbers(), (Numbers{"1009", "1008"}));
  EXPECT_EQ(l.rows()[0][0].text(), "Archiv");
  EXPECT_EQ(l.rows()[1][6].text(), "Shipped");
  clickBox(l.LACTUAL);
  EXPECT_FALSE(l.LDELIVERED->getData());
  clickBox(l.LACTUAL);  // a second click leaves it on
  EXPECT_TRUE(l.LACTUAL->getData());

  // The archive view: every archived record, and no new, edit, calculate, send or status change.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni, false, false, true));
  add("OrdHeadArch", {"2001", "ARCH", "N", "old one", 1});
  add("OrdHeadArch", {"2002", "XYZ ", "N", "odd one", 2});
  add("OrdHeadArch", {"2003", "DELV", "G", "no glazing", 3});
  clickBox(l.LGLAZING);
  clickBox(l.LARCHIVE);
  EXPECT_TRUE(l.lArchMode);
  EXPECT_EQ(numbers(), (Numbers{"2002", "2001"}));
  EXPECT_EQ(l.rows()[1][0].text(), text(10142));
  EXPECT_EQ(l.rows()[0][0].text(), "");
  for (const char* b : {"oB_List01", "oB_List02", "oB_List06", "oB_List07", "oB_List08"})
    EXPECT_TRUE(ui::publicControl<ui::XG_DesignButton>(b)->lDisable) << b;
  EXPECT_FALSE(ui::publicControl<ui::XG_DesignButton>("oB_List03")->lDisable);
  EXPECT_FALSE(shell_->oMenu->actions()[1]->isEnabled());
  EXPECT_FALSE(l.oMenu->item(1)->isEnabled());
  EXPECT_FALSE(l.oMenu->item(6)->isEnabled());
  EXPECT_TRUE(l.oMenu->item(2)->isEnabled());
  clickBox(l.LACTUAL);
  EXPECT_FALSE(l.lArchMode);
  EXPECT_FALSE(ui::publicControl<ui::XG_DesignButton>("oB_List01")->lDisable);
  EXPECT_TRUE(shell_->oMenu->actions()[1]->isEnabled());

  // Nothing passes: one blank row, and a heading click sorts nothing.
  for (auto* b : {l.LREQUEST, l.LPREPARED, l.LORDERED, l.LIMPORT}) clickBox(b);
  EXPECT_TRUE(l.lEmpty);
  EXPECT_EQ(l.records(), std::vector<double>{0});
  EXPECT_TRUE(l.statuses().empty());
  ASSERT_EQ(l.rows().size(), 1u);
  EXPECT_EQ(l.oBrow->colCount(), 8);
  for (size_t c = 0; c < 8; ++c) EXPECT_EQ(l.shown(0, c).text(), "");
  EXPECT_EQ(l.oInfo.cOrdNumb, "");
  EXPECT_FALSE(l.oInfo.oOrder);  // an empty list leaves nothing to show or edit
  l.setSort(3);
  EXPECT_EQ(l.rows().size(), 1u);
  EXPECT_TRUE(l.chosenOrders().empty());
}

TEST_F(OrderList, HeadingClicksSortAscendingThenDescending) {
  List& l = open();
  clickHeading(3);
  EXPECT_EQ(numbers(), (Numbers{"1006", "1004", "1001", "1002", "1003", "1005"}));  // letter case aside
  EXPECT_EQ(l.cSort, "A");
  clickHeading(3);
  EXPECT_EQ(numbers(), (Numbers{"1005", "1003", "1002", "1001", "1004", "1006"}));
  clickHeading(6);  // the send column: unsent orders last in descending order, first ascending
  EXPECT_EQ(numbers().back(), "1005");
  clickHeading(6);
  EXPECT_EQ(numbers().front(), "1005");
  // The rows stay together.
  for (size_t i = 0; i < l.rows().size(); ++i) {
    EXPECT_EQ(l.shown(i, 3).text(), l.rows()[i][3].text());
    EXPECT_EQ(sortKey(l.rows()[i], 3).text(), l.rows()[i][3].text());
    EXPECT_EQ(sortKey(l.rows()[i], static_cast<size_t>(l.aColumns[3].id - 1)).text(), l.rows()[i][3].text());
  }
  // The supplier status sorts by the stored values.
  clickHeading(7);
  EXPECT_EQ(sortKey(l.rows().back(), 6).text(), "40");
}

// References alike in their first sixteen letters sort by the rest; equal
// ones (letter case aside) by the entry column, newest first, either way.
TEST_F(OrderList, LongReferencesSortByTheirWholeText) {
  const Order extra[] = {{"1012", "REQU", "N", "Lens Shop Westend Zwei", 12},
                         {"1013", "REQU", "N", "Lens Shop Westend Eins", 13},
                         {"1014", "REQU", "N", "LENS SHOP WESTEND ZWEI", 14},
                         {"1015", "REQU", "N", "Lens Shop Westend", 15}};
  for (const Order& o : extra) add("OrdHead", o);
  open();
  const auto westend = [this] {
    Numbers out;
    for (const std::string& n : numbers())
      if (n >= "1012") out.push_back(n);
    return out;
  };
  clickHeading(3);
  EXPECT_EQ(westend(), (Numbers{"1015", "1013", "1014", "1012"}));
  clickHeading(3);
  EXPECT_EQ(westend(), (Numbers{"1014", "1012", "1013", "1015"}));
}

// Supplier numbers of 17 to 20 digits alike in their first sixteen sort by
// the rest, not by the entry column behind them.
TEST_F(OrderList, SupplierNumbersAlikeInTheirFirstSixteenSortByTheRest) {
  const Order extra[] = {{"1021", "REQU", "N", "Alpha", 21, "", 0, "12345678901234569"},
                         {"1022", "REQU", "N", "Beta", 22, "", 0, "12345678901234567"},
                         {"1023", "REQU", "N", "Gamma", 23, "", 0, "1234567890123456800"}};
  for (const Order& o : extra) add("OrdHead", o);
  open();
  const auto numbered = [this] {
    Numbers out;
    for (const std::string& n : numbers())
      if (n >= "1021") out.push_back(n);
    return out;
  };
  clickHeading(8);
  EXPECT_EQ(numbered(), (Numbers{"1022", "1023", "1021"}));
  clickHeading(8);
  EXPECT_EQ(numbered(), (Numbers{"1021", "1023", "1022"}));
}

// A window that edited a stored order shows its new status in that order's
// row, wherever the cursor stands.
TEST_F(OrderList, NewStatusShowsInTheRowOfItsOrder) {
  List& l = open();
  ASSERT_EQ(numbers(), (Numbers{"1006", "1005", "1004", "1003", "1002", "1001"}));
  const std::string cursorStatus = l.rows()[0][0].text();
  const std::string prepText = l.rows()[4][0].text();  // order 1002 is PREP
  EXPECT_TRUE(l.showOrderStatus("      1003", "PREP", " 05.03.2024   14:07", "2024030514:07:33"));
  EXPECT_EQ(l.rows()[3][0].text(), prepText);
  EXPECT_EQ(sortKey(l.rows()[3], 0).text(), prepText);
  EXPECT_EQ(l.shown(3, 0).text(), prepText);
  EXPECT_EQ(l.statuses()[3], "PREP");
  EXPECT_EQ(l.rows()[0][0].text(), cursorStatus);
  EXPECT_FALSE(l.showOrderStatus("4711", "PREP", "", ""));
}

TEST_F(OrderList, SearchByReferenceWithEnter) {
  test::MessageRecorder boxes;
  List& l = open();
  test::key(l.REFERENCE, Qt::Key_Return);
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{text(7048)});  // nothing to search for

  test::type(l.REFERENCE, "smith");
  const Numbers hits = {"1005", "1003", "1002"};  // in list order
  for (const std::string& n : hits) {
    test::key(l.REFERENCE, Qt::Key_Return);
    EXPECT_EQ(platform::allTrim(l.rows()[l.oBrow->nPointer - 1][3].text()), n);
    EXPECT_EQ(platform::allTrim(l.oInfo.cOrdNumb), n);
    ASSERT_TRUE(l.oInfo.oOrder);
    EXPECT_EQ(platform::allTrim(l.oInfo.oOrder->cOrdNumb), n);
    EXPECT_EQ(ui::caption(l.PBSEARCH), text(7049));
  }
  test::key(l.REFERENCE, Qt::Key_Return);
  EXPECT_EQ(boxes->texts().back(), text(7052));
  EXPECT_EQ(ui::caption(l.PBSEARCH), text(7031));
  EXPECT_EQ(l.nFound, 0);
  test::key(l.REFERENCE, Qt::Key_Return);  // from the first row again
  EXPECT_EQ(l.nFound, 2);
  test::key(l.REFERENCE, Qt::Key_Return);
  EXPECT_EQ(l.nFound, 4);
  test::type(l.REFERENCE, "x");  // any other key ends the search
  EXPECT_FALSE(l.lFound);
  EXPECT_EQ(l.nFound, 0);
  test::key(l.REFERENCE, Qt::Key_Return);
  EXPECT_EQ(boxes->texts().back(), text(7051));
}

TEST_F(OrderList, ReloadsWhenAnotherWorkstationStampedAChange) {
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 19), 10, 0, 0);
  dir_.write("USER.INI", "[USER]\nMULTIUSER=YES\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  auto user = std::make_shared<UserStub>();
  pub().oPubUser = Value(user);
  List& l = open();
  ASSERT_TRUE(l.oThrBrowser);
  EXPECT_TRUE(l.oThrBrowser->isActive());
  EXPECT_EQ(l.oThrBrowser->interval(), 500);
  EXPECT_EQ(l.nLastCheck, 36000);

  add("OrdHead", {"1012", "PREP", "N", "from elsewhere", 20});
  const auto tick = [&] {
    ui::post(l.PBSEARCH, ui::ev::HelpRequest);  // what the timer posts
    test::processEvents();
  };
  user->nUpdateSec = 35990;  // older than the last load
  tick();
  EXPECT_EQ(numbers().size(), 6u);
  clock.testClock()->set(platform::Date::fromYmd(2026, 12, 19), 10, 0, 30);
  user->nUpdateSec = 36010;
  tick();
  EXPECT_EQ(numbers().front(), "1012");
  EXPECT_EQ(l.nLastCheck, 36030);

  // After midnight the stamps are small again: the new day reloads once.
  add("OrdHead", {"1013", "PREP", "N", "after midnight", 21});
  clock.testClock()->set(platform::Date::fromYmd(2026, 12, 20), 0, 0, 5);
  user->nUpdateSec = 3;
  tick();
  EXPECT_EQ(numbers().front(), "1013");
  add("OrdHead", {"1014", "PREP", "N", "not yet", 22});
  tick();
  EXPECT_EQ(numbers().front(), "1013");

  clickBox(l.LARCHIVE);
  EXPECT_EQ(l.oThrBrowser->interval(), 50000);
  clickBox(l.LACTUAL);
  EXPECT_EQ(l.oThrBrowser->interval(), 500);
}

TEST_F(OrderList, MarksAndCursorFollowTheirOrdersThroughARefresh) {
  List& l = open();
  l.oBrow->aMark = {2, 4};  // 1005 and 1003
  l.oBrow->nPointer = 5;    // 1002
  EXPECT_EQ(l.chosenOrders(), (std::vector<std::string>{"      1005", "      1003"}));
  add("OrdHead", {"1020", "PREP", "N", "newest", 25});
  tables::dbfTable("OrdHead")->Delete(3);  // 1003 is gone
  l.refreshBrowser(true);
  EXPECT_EQ(numbers().front(), "1020");
  EXPECT_EQ(l.chosenOrders(), (std::vector<std::string>{"      1005"}));
  EXPECT_EQ(platform::allTrim(l.rows()[l.oBrow->nPointer - 1][3].text()), "1002");
  l.oBrow->aMark.clear();
  EXPECT_EQ(l.chosenOrders(), (std::vector<std::string>{"      1002"}));
}

// The header's index can be neither opened nor built: the start's box
// names it and why, and the list still shows the stored orders.
TEST_F(OrderList, AHeaderIndexThatCannotBeBuiltStillListsTheOrders) {
  tables::CLOSE_DBF_TABLE(kTables);
  const fs::path ntx = dir_ / "ORDER" / "ORDER_HEADER.NTX";
  fs::remove(ntx);
  fs::create_directory(ntx);  // no index can be opened or built there
  messages_->clear();
  tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
  ASSERT_FALSE(tables::dbfTableOpen("OrdHead"));
  ASSERT_EQ(messages_->texts().size(), 1u);
  EXPECT_NE(messages_->texts()[0].find("ORDER_HEADER.NTX"), std::string::npos) << messages_->texts()[0];
  open();
  EXPECT_EQ(numbers(), (Numbers{"1006", "1005", "1004", "1003", "1002", "1001"}));
}

// The same through the program's own start, which opens every table of
// its list: the list shows the stored orders, also after a refresh.
TEST_F(OrderList, AStartWhoseHeaderIndexCannotBeBuiltStillListsTheOrders) {
  for (const char* index : {"ORDER_HEADER.NTX", "ORDER_HEADREF.NTX"}) {
    SCOPED_TRACE(index);
    tables::CLOSE_DBF_TABLE(kTables);
    const fs::path ntx = dir_ / "ORDER" / index;
    fs::remove(ntx);
    fs::create_directory(ntx);
    messages_->clear();
    app::openProgramTables();
    ASSERT_FALSE(tables::dbfTableOpen("OrdHead"));
    ASSERT_FALSE(messages_->texts().empty());
    EXPECT_NE(messages_->texts()[0].find(index), std::string::npos) << messages_->texts()[0];
    const Numbers stored{"1006", "1005", "1004", "1003", "1002", "1001"};
    List& l = open();
    EXPECT_EQ(numbers(), stored);
    l.refreshBrowser();
    EXPECT_EQ(numbers(), stored);
    delete shell_.data();
    app::closeProgramTables();
    fs::remove(ntx);
  }
}

// Another program empties the header's indexes to rebuild them and leaves
// them so: a refresh shows no row and says so once, not at every refresh of
// the multi-user timer.
TEST_F(OrderList, ARefreshItsIndexCutShortShowsNoRowAndSaysSoOnce) {
  List& l = open();
  const Numbers before = numbers();
  for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
    if (e.path().filename().string().rfind("ORDER_HEAD", 0) == 0 && e.path().extension() == ".NTX")
      fs::resize_file(e.path(), 0);
  test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    l.refreshBrowser(true);
    l.refreshBrowser(true);
  }
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(numbers().empty());
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("ORDER\\ORDER_HEADER.DBF"), std::string::npos) << boxes->texts()[0];
}

TEST_F(OrderList, AnArchiveThatCannotBeOpenedLeavesTheRows) {
  test::MessageRecorder boxes;
  List& l = open();
  const Numbers before = numbers();
  tables::CLOSE_DBF_TABLE("ORDHEADARCH;ORDPROPARCH;ORDCOMPARCH;ORDSHAPEARCH;ORDSTATUSARCH");
  fs::remove_all(dir_ / "ARCH");
  clickBox(l.LARCHIVE);
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"Archive folder is missing"});
  EXPECT_EQ(numbers(), before);
  EXPECT_FALSE(l.lArchMode);
}

TEST_F(OrderList, StatusTextFileOfTheLanguageThenEnglish) {
  dir_.write("Stat_en.ini", "[LANG]\n30=In production\n");
  List& l = open();
  EXPECT_EQ(l.rows()[1][6].text(), "In production");  // no German file: the English one
  dir_.write("Stat_de.ini", "[LANG]\n30=In Arbeit\n40=\nXX\n");
  l.refreshBrowser(true);
  EXPECT_EQ(l.rows()[1][6].text(), "In Arbeit");
  EXPECT_EQ(l.rows()[0][6].text(), "At the maker");
}

TEST_F(OrderList, OrderTypeBoxesBySetting) {
  struct Case {
    const char* type;
    std::vector<bool> shown;  // standard, remote edging, glazing, spectacles
    bool spectaclesMoved;
  };
  const Case cases[] = {
      {"", {true, true, true, true}, false},        {"YES", {true, true, true, true}, false},
      {"NO", {false, false, false, false}, false},  {"STD;SPEC", {true, false, false, true}, true},
      {"GLAZ", {false, false, true, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    lens(std::string("[ORDER]\nTYPE=") + c.type + "\n");
    List& l = open();
    std::vector<bool> shown;
    for (auto* b : {l.LSTANDARD, l.LREMEDGE, l.LGLAZING, l.LSPECT}) shown.push_back(!b->isHidden());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(ui::currentPos(l.STATIC11).y, c.spectaclesMoved ? 44 : 20);
    EXPECT_EQ(l.STATIC10->isHidden(), c.spectaclesMoved);
    delete shell_.data();
  }
}

TEST_F(OrderList, CalculationStartAndImportMode) {
  struct Case {
    const char* lensKeys;
    bool buttonShown;
    int menuItems;
  };
  const Case cases[] = {
      {"CALCULATION=NO\n", false, 6},
      {"", true, 6},
      {"CALCULATION=YES\n", true, 8},
      {"[MEROVANT]\nSTART=VIEW\n", true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lensKeys);
    lens("", c.lensKeys);
    List& l = open();
    EXPECT_EQ(!ui::publicControl<ui::XG_DesignButton>("oB_List06")->isHidden(), c.buttonShown);
    EXPECT_EQ(l.oMenu->actions().size(), c.menuItems);
    auto* menu = ui::publicControl<ui::XbpImageMenu>("oM_List02");
    ASSERT_TRUE(menu);
    // The list's own entry looks as the settings' one: the text's "&" marks
    // the mnemonic, it is not shown as a literal "&".
    EXPECT_EQ(menu->item(1)->text(), ui::mnemonicCaption(" " + ui::runtimeMnemonic(text(5004)) + " "));
    if (text(5004).find('&') != std::string::npos) {
      EXPECT_FALSE(menu->item(1)->text().contains("&&"));
    }
    EXPECT_EQ(menu->item(7)->text().contains("EDIFACT"), true);
    delete shell_.data();
  }
  pub().lPubImport = true;
  List& l = open();
  EXPECT_TRUE(l.LIMPORT->getData());
  EXPECT_FALSE(l.LORDERED->getData());
  EXPECT_TRUE(l.LPREPARED->getData());
  pub().lPubImport = false;
}

TEST_F(OrderList, ConfiguredColumnsAndTheWidthFit) {
  shellKeys("[ORDERLIST]\r\nCOL01=3;Ref;150;L;0\r\nCOL02=4;Nr;50;R;0\r\nCOL03=7;Sup;130;L;7042\r\n");
  List& l = open({100, 0});
  ASSERT_EQ(l.oBrow->colCount(), 3);
  EXPECT_EQ(l.aColContr[0], (std::vector<std::string>{"3", "Ref", "250", "L", "0"}));  // the widest takes 100
  EXPECT_EQ(l.aColContr[2][2], "130");
  EXPECT_EQ(ui::currentSize(l.BROWSER).w, ui::currentSize(&l).w - 135);
  EXPECT_EQ(l.nSort1, 1);  // no entry-date column: position 1
  EXPECT_EQ(l.nSort2, 2);
  EXPECT_EQ(l.shown(0, 0).text(), "SMITHSON");  // by reference, descending
  // The browse reads each column's value out of the row by the column's id.
  QAbstractItemModel* m = l.oBrow->model();
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(m->data(m->index(0, c), Qt::DisplayRole).toString().toStdString(),
              platform::allTrim(l.shown(0, static_cast<size_t>(c)).text()))
        << c;
  EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString().toStdString(), "SMITHSON");
}

TEST_F(OrderList, StatusDateSortsByNumberFirst) {
  shellKeys("[ORDERLIST]\r\nSHOWSTATDATE=YES\r\n");
  List& l = open();
  EXPECT_EQ(l.nSort1, 4);
  EXPECT_EQ(l.nSort2, 5);
  EXPECT_EQ(numbers().front(), "1006");
  EXPECT_EQ(l.rows().back()[4].text().substr(0, 11), " 29.11.2026");
}

TEST_F(OrderList, BoxedLookLeftLabelsAndOddColours) {
  lens("[MEROVANT]\nTYPE=YUF\n");
  shellKeys("[COLOR]\r\nBACKGROUND=grey\r\nTEXTBOX=1;2\r\nCONTROLBAR=\r\n[CONFIGURATION]\r\nALIGN=LEFT\r\n");
  List& l = open();
  EXPECT_EQ(ui::caption(l.STATIC1), "  " + text(7030));
  EXPECT_EQ(ui::currentSize(l.STATIC1).w, 144);
  EXPECT_TRUE(l.STATIC1->alignment() & Qt::AlignLeft);
  EXPECT_EQ(numbers().size(), 6u);
  ASSERT_TRUE(l.SuppBack);  // the YUF row: bitmap panel, picture 91 x 65
  EXPECT_EQ(ui::currentSize(l.SupplierIcon), (ui::Size{91, 65}));
}

TEST_F(OrderList, WaitStateOfTheMainWindow) {
  List& l = open();
  auto* button = ui::publicControl<ui::XG_DesignButton>("oB_List03");
  l.showWait(true);
  EXPECT_EQ(button->cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(l.oBrow->cursor().shape(), Qt::WaitCursor);
  l.showWait(false);
  EXPECT_NE(button->cursor().shape(), Qt::WaitCursor);
  l.changeInterval();  // single-user mode: no thread, nothing changes
  EXPECT_FALSE(l.oThrBrowser);
}

TEST_F(OrderList, CaptionsInGermanAndEnglish) {
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    List& l = open();
    EXPECT_EQ(ui::caption(l.PBSEARCH), text(7031));
    EXPECT_EQ(ui::caption(l.LACTUAL), text(7027));
    EXPECT_EQ(ui::caption(l.STATIC1), text(7030));
    EXPECT_EQ(ui::fromQString(l.oBrow->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString()),
              text(7016));
    EXPECT_EQ(l.oMenu->item(1)->text(), ui::mnemonicCaption(" " + text(6001) + " "));
    delete shell_.data();
  }
  EXPECT_EQ(text(7031), "Search");
}

// The picture for the docs: ORV_ORDERLIST_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST_F(OrderList, PictureWithFixtureOrders) {
  lens("[MEROVANT]\nTYPE=QOD\n");
  List& l = open();
  l.oBrow->aMark = {2};
  l.oBrow->refreshAll();
  if (const char* out = std::getenv("ORV_ORDERLIST_PNG")) {
    EXPECT_TRUE(shell_->grab().save(QString::fromLocal8Bit(out)));
  }
  EXPECT_EQ(l.SuppBack->property("orvColourSet").toBool(), true);
}

// After orders were stored meanwhile the refresh carries the cursor to its
// order on another line; no other row keeps the cursor's look.
TEST_F(OrderList, AfterRefreshesOnlyTheCurrentRowLooksCurrent) {
  List& l = open();
  l.oBrow->setCursor(1, 1);
  const auto coloured = [&l] {
    std::vector<int> rows;
    for (int row = 1; row <= static_cast<int>(l.oBrow->aData.size()); ++row)
      if (l.oBrow->model()->data(l.oBrow->model()->index(row - 1, 1), Qt::BackgroundRole).isValid())
        rows.push_back(row);
    return rows;
  };
  for (const char* number : {"1030", "1031", "1032"}) {
    add("OrdHead", {number, "PREP", "N", "meanwhile", 20});
    l.refreshBrowser(true);
  }
  EXPECT_EQ(l.oBrow->nPointer, 4);
  EXPECT_EQ(coloured(), (std::vector<int>{4}));
}

// Every cell of the list shows its whole text: the order number, the entry
// and send dates with their times, in both languages' column set.
TEST_F(OrderList, EveryCellShowsItsWholeText) {
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    pub().oLang->setLang(lang);
    List& l = open();
    const QFontMetrics metrics(l.oBrow->font());
    // The cell's own margin on each side, as the style draws an item's text.
    const int margin = l.oBrow->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l.oBrow) + 1;
    std::vector<std::string> cut;
    for (int row = 0; row < l.oBrow->model()->rowCount(); ++row)
      for (int column = 0; column < l.oBrow->model()->columnCount(); ++column) {
        const QString text =
            l.oBrow->model()->data(l.oBrow->model()->index(row, column), Qt::DisplayRole).toString();
        const int needed = metrics.horizontalAdvance(text) + 2 * margin;
        if (needed > l.oBrow->columnWidth(column))
          cut.push_back(std::to_string(column + 1) + ": \"" + text.toStdString() + "\" needs " +
                        std::to_string(needed) + " of " + std::to_string(l.oBrow->columnWidth(column)));
      }
    EXPECT_EQ(cut, std::vector<std::string>{});
    delete shell_.data();
  }
}

}  // namespace
}  // namespace orv::windows::orderlist
