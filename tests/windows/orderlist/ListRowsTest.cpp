// The order list's rows, columns, refresh period and supplier design without
// a window: the filters by status and type, the ten values of a row and
// its sort keys, the column settings and the design table.
#include <gtest/gtest.h>

#include <memory>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "support/TempDir.h"
#include "windows/orderlist/ListRows.h"
#include "windows/orderlist/SupplierDesign.h"

namespace orv::windows::orderlist {
namespace {

using data::RecordDate;
using data::RecordRow;
using data::RecordValue;

// A working folder with the default settings and the German texts.
struct Texts {
  // The body runs after the three members exist, so the folder is already current and ScopedPub is
  // already in place when oLang is assigned. A test has to make a Texts before it asks pub().oLang
  // for a text.
  Texts() : cwd(dir.path()) {
    config::writeDefaultSettings(dir.path());
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // Declaration order matters: cwd is built from dir.path(), so dir has to come first. Destruction
  // runs in reverse, so cwd ends before the folder it points to.
  test::TempDir dir;
  test::ScopedCwd cwd;
  ScopedPub values;
};

// Only id, heading and width are set. A test whose column has its width changed by fitWidest must
// fill fields itself, because the new width is written into fields[2] as well.
ColumnDef column(int id, std::string heading, int width) {
  ColumnDef c;
  c.id = id;
  c.heading = std::move(heading);
  c.width = width;
  return c;
}

// One order record of twelve values in the sequence buildRow reads them: 0 status, 1 type, 2
// reference, 3 order number, 4 and 5 entry date and time, 6 and 7 send date and time, 8 supplier
// status, 9 supplier number, 11 supplier code. Tests overwrite single positions by index, so a
// change of order here breaks them without a compile error.
RecordRow record(std::string stat, std::string type, std::string status = "", std::string supplierNo = "",
                 RecordDate sent = {}) {
  // The blanks around the reference and the last two values are there to show trimming, while the
  // order number keeps its padding to ten. The send time is filled only when a send date is given,
  // so an order never sent lacks both.
  return {RecordValue(stat),
          RecordValue(type),
          RecordValue("  smith   "),
          RecordValue("      1001"),
          RecordValue(RecordDate::make(2026, 12, 17)),
          RecordValue("10:11:12"),
          RecordValue(sent),
          RecordValue(sent.blank() ? "" : "08:09:10"),
          RecordValue(status),
          RecordValue(supplierNo),
          RecordValue(" 4711 "),
          RecordValue("QO ")};
}

TEST(OrderListFilters, StatusAndTypeDecideWhatIsListed) {
  Filters current;  // the boxes as the window starts: all but import
  // Each filter set is a copy with few boxes changed, so a differing result in the table comes
  // from those boxes alone.
  Filters prepOff = current;
  prepOff.prepared = false;
  Filters importing = current;
  importing.ordered = false;
  importing.import = true;
  Filters delivered;
  delivered.delivered = true;
  Filters archive;
  archive.archive = true;
  struct Case {
    const Filters* f;
    const char* code;
    bool listed;
  };
  // Codes are compared at their full four characters: "ERR " is listed and "ERR" is not. Turning
  // prepared off hides PREP, CHCK and ERR but leaves REQU, delivered brings in ARCH as well as
  // DELV, and archive lists even a code that is otherwise unknown.
  const Case cases[] = {
      {&current, "REQU", true},   {&current, "PREP", true},    {&current, "CHCK", true},
      {&current, "ERR ", true},   {&current, "ERR", false},    {&current, "ORDR", true},
      {&current, "ORDM", true},   {&current, "IMPT", false},   {&current, "DELV", false},
      {&current, "ARCH", false},  {&current, "XYZ ", false},   {&prepOff, "PREP", false},
      {&prepOff, "CHCK", false},  {&prepOff, "ERR ", false},   {&prepOff, "REQU", true},
      {&importing, "IMPT", true}, {&importing, "ORDR", false}, {&delivered, "DELV", true},
      {&delivered, "ARCH", true}, {&delivered, "PREP", false}, {&archive, "XYZ ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(passesView(*c.f, c.code), c.listed) << c.code;

  // With glazing off only "G " should drop out of the known types. "X " and blank stay hidden
  // although no box was cleared for them.
  Filters noGlazing;
  noGlazing.glazing = false;
  for (const auto& [type, listed] : std::vector<std::pair<const char*, bool>>{{"N ", true},
                                                                              {"F ", true},
                                                                              {"E ", true},
                                                                              {"G ", false},
                                                                              {"S ", true},
                                                                              {"X ", false},
                                                                              {"  ", false}})
    EXPECT_EQ(passesType(noGlazing, type), listed) << type;
  // The type field is one character wide; its code is two.
  EXPECT_EQ(typeCode(RecordValue("N")), "N ");
  // The padding to four is what lets a stored "ERR" pass the view filter, which rejects the
  // three-character form.
  EXPECT_EQ(statusCode(RecordValue("ERR")), "ERR ");
}

TEST(OrderListFilters, StatusAndTypeTexts) {
  Texts t;
  EXPECT_EQ(statusText("CHCK", false), pub().oLang->getText(7023) + " *");
  EXPECT_EQ(statusText("ERR ", false), pub().oLang->getText(7045));
  EXPECT_EQ(statusText("ARCH", false), "Archiv");
  EXPECT_EQ(statusText("ARCH", true), pub().oLang->getText(10142));
  // An unknown status has an empty text instead of its raw code, although the archive filter can
  // still list such an order.
  EXPECT_EQ(statusText("XYZ ", true), "");
  EXPECT_EQ(typeText("F ", false), typeText("N ", false));
  EXPECT_EQ(typeText("S ", true), pub().oLang->getText(10196));
  EXPECT_EQ(typeText("S ", false), pub().oLang->getText(7));
  EXPECT_EQ(typeText("Q ", false), "");
}

TEST(OrderListRows, TheTenValuesAndTheSortKeys) {
  Texts t;
  RowContext ctx;
  const Row b = buildRow(record("PREP", "N", "", "", RecordDate::make(2026, 12, 18)), ctx);
  // sortKey gets the row alone, so whatever a key needs beyond the shown text, such as the seconds
  // of a time, has to be carried in the row by buildRow.
  ASSERT_EQ(b.size(), static_cast<size_t>(kRowSize));
  EXPECT_EQ(b[0].text(), pub().oLang->getText(7033));
  EXPECT_EQ(b[2].text(), "smith");
  EXPECT_EQ(b[3].text(), "      1001");  // as read: the key of every operation
  EXPECT_EQ(b[4].text(), " 17.12.2026   10:11");
  EXPECT_EQ(b[5].text(), " 18.12.2026   08:09");
  EXPECT_EQ(b[8].text(), "4711");
  EXPECT_EQ(b[9].text(), "QO");
  // Upper case makes the order independent of capitals, and padding gives a fixed width: 5 letters
  // and 25 blanks make 30.
  EXPECT_EQ(sortKey(b, 2).text(), "SMITH" + std::string(25, ' '));
  // Year, month and day come first, so comparing the strings compares the times. The key keeps the
  // seconds that the shown text cuts off: 10:11:12 is displayed as 10:11.
  EXPECT_EQ(sortKey(b, 4).text(), "2026121710:11:12");
  EXPECT_EQ(sortKey(b, 5).text(), "2026121808:09:10");

  // Never sent: no send text, a key of eight blanks that sorts after every sent order.
  const Row unsent = buildRow(record("PREP", "N"), ctx);
  EXPECT_EQ(unsent[5].text(), "");
  EXPECT_EQ(sortKey(unsent, 5).text(), std::string(8, ' '));

  // A damaged date reads as the blank date: the row still builds.
  RecordRow damaged = record("PREP", "N");
  damaged[4] = RecordValue("garbage");
  EXPECT_EQ(sortKey(buildRow(damaged, ctx), 4).text(), std::string(8, ' ') + "10:11:12");

  // The QOD edition shows supplier names and sorts by them.
  ctx.qod = true;
  EXPECT_EQ(buildRow(record("PREP", "N"), ctx)[9].text(), "Kembra");
  // The key follows the shown name and not the stored code, so the column is sorted by what the
  // user reads.
  EXPECT_EQ(sortKey(buildRow(record("PREP", "N"), ctx), 9).text(), "Kembra");
  RecordRow jux = record("PREP", "N");
  jux[11] = RecordValue("JUX");
  EXPECT_EQ(buildRow(jux, ctx)[9].text(), "Tarnwick");
}

TEST(OrderListRows, SupplierNumberAndSupplierStatus) {
  // The cases fit a rule by numeric value: "7X" begins with 7 and is shown whole, while "000" and
  // "A12" count as zero and show nothing. Blanks around a number are trimmed.
  Texts t;
  for (const auto& [stored, shown] : std::vector<std::pair<const char*, const char*>>{
           {"0", ""}, {"000", ""}, {"", ""}, {"A12", ""}, {" 12 ", "12"}, {"7X", "7X"}})
    EXPECT_EQ(buildRow(record("ORDR", "N", "", stored), {})[7].text(), shown) << stored;

  RowContext ctx;
  std::vector<std::string> fileAsked, tableAsked;
  // The file is asked by the stored status value. An empty answer means no text was found and
  // passes the question on to the table.
  ctx.fileText = [&](const std::string& k) {
    fileAsked.push_back(k);
    return k == "30" ? std::string("In Arbeit \xE4") : std::string();
  };
  // The table is asked by the order number exactly as read, ten characters wide; a trimmed "1001"
  // would find nothing here.
  ctx.tableText = [&](const std::string& n) {
    tableAsked.push_back(n);
    return n == "      1001" ? std::string("  from the table  ") : std::string();
  };
  struct Case {
    const char* stored;
    std::string shown;
    std::string key;
  };
  const Case cases[] = {
      {"30", "In Arbeit \x84", "30"},  // the file's ANSI text in the OEM code page
      {"40", "from the table", "40"},  // no file text: the first status record
      {"####", "from the table", ""},  // exactly "####" shows empty before the lookups
      {"XXXX", "from the table", "Shipped"},
  };
  // For "40" the file lookup returns an empty string, the table answers, and its text is trimmed
  // for display. The key stays "40", so sorting does not depend on where the text came from.
  for (const Case& c : cases) {
    const Row b = buildRow(record("ORDR", "N", c.stored), ctx);
    EXPECT_EQ(b[6].text(), c.shown) << c.stored;
    EXPECT_EQ(sortKey(b, 6).text(), c.key) << c.stored;  // stored values, not translations
  }
  // "XXXX" from the table becomes "Shipped" too; nothing is looked up for an empty value.
  ctx.tableText = [](const std::string&) { return std::string("XXXX"); };
  EXPECT_EQ(buildRow(record("ORDR", "N", "55"), ctx)[6].text(), "Shipped");
  // The earlier builds have already recorded questions, so the list must be emptied for the check
  // below to speak of the blank status alone.
  fileAsked.clear();
  EXPECT_EQ(buildRow(record("ORDR", "N", "   "), ctx)[6].text(), "");
  EXPECT_TRUE(fileAsked.empty());
}

// A row refilled over the row of another order holds what a row made anew
// holds: every value is written over, shorter texts after longer ones too.
TEST(OrderListRows, ARowRefilledOverAnotherIsTheRowMadeAnew) {
  Texts t;
  RowContext ctx;
  // The context holds only a pointer to these texts, so they must live as long as rows are built
  // with it.
  const CodeTexts texts = CodeTexts::read(false, false);
  ctx.texts = &texts;
  ctx.tableText = [](const std::string& n) {
    return n == "      1001" ? std::string("from table") : std::string();
  };
  // Just two of the twelve values are present, so buildRow has to treat the absent ones as empty
  // and must not read past the end.
  RecordRow shortRow = {RecordValue("ORDR"), RecordValue("E")};
  RecordRow longer = record("DELV", "S", "  a long maker status  ", " 12 ", RecordDate::make(2026, 12, 18));
  longer[2] = RecordValue("   a reference of thirty chars");
  // A full record comes first and sparser ones follow, so a value that buildRow forgets to write
  // would still show the previous order's text.
  const RecordRow records[] = {longer, record("PREP", "N"), shortRow, record("ORDR", "G", "XXXX", "7X"),
                               longer};
  Row refilled;
  for (const RecordRow& r : records) {
    // This form writes into the given row; refilled is empty on the first pass and holds the
    // previous record on each later one.
    buildRow(r, ctx, refilled);
    const Row fresh = buildRow(r, ctx);
    ASSERT_EQ(refilled.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
      EXPECT_TRUE(refilled[i].identical(fresh[i]))
          << r[0].text() << " value " << i << ": '" << refilled[i].text() << "'";
  }
}

TEST(OrderListColumns, SettingsAndTheirFallbacks) {
  Texts t;
  // No file of this name is written here, so readColumns falls back to its built-in columns.
  config::TIniFile none("NONE.INI");
  const std::vector<ColumnDef> builtIn = readColumns(&none);
  ASSERT_EQ(builtIn.size(), 8u);
  EXPECT_EQ(builtIn[3].id, 4);
  EXPECT_EQ(builtIn[3].align, "R");
  EXPECT_EQ(headingOf(builtIn[2]), pub().oLang->getText(7016));

  // The fields are id, heading, width, alignment and text number. With a text number of 0 or one
  // that is not a number, the heading is shown as written.
  t.dir.write("COLS.INI",
              "[ORDERLIST]\nCOL01=3;Ref;200;L;0\nCOL02=4;Nr\nCOL03=x;Bad;10;L;0\nCOL04=7;Sup;90;r;abc\n"
              "COL05=\nCOL06=1;Late;50;L;0\n");
  config::TIniFile ini("COLS.INI");
  const std::vector<ColumnDef> cols = readColumns(&ini);
  ASSERT_EQ(cols.size(), 3u);  // the bad id is left out; COL05 is empty and ends the list
  EXPECT_EQ(headingOf(cols[0]), "Ref");
  // COL02 gives only id and heading; the absent fields become width 80, alignment L and text
  // number 0, and are filled into fields too.
  EXPECT_EQ(cols[1].width, 80);
  EXPECT_EQ(cols[1].align, "L");
  EXPECT_EQ(cols[1].fields, (std::vector<std::string>{"4", "Nr", "80", "L", "0"}));
  EXPECT_EQ(headingOf(cols[2]), "Sup");  // a text number that is not a number
  EXPECT_EQ(cols[2].align, "R");

  // Positions count from 1 over the ids 3, 4, 7. A result of 1 therefore means either the first
  // column or an id that is not configured.
  EXPECT_EQ(sortPosition(cols, 4), 2);
  EXPECT_EQ(sortPosition(cols, 5), 1);  // not configured

  // The widest column takes the difference, the first of equal ones.
  std::vector<ColumnDef> fit = builtIn;
  // The difference 868 - 768 = 100 goes to one column, and its width is kept the same in both the
  // number and the text field.
  fitWidest(fit, 768, 868);
  EXPECT_EQ(fit[2].width, builtIn[2].width + 100);
  EXPECT_EQ(fit[2].fields[2], std::to_string(builtIn[2].width + 100));
  std::vector<ColumnDef> equal = {column(1, "a", 90), column(2, "b", 90)};
  equal[0].fields = equal[1].fields = {"", "", "90", "L", "0"};
  // Here the difference is negative: 700 - 768 = -68, so the first column shrinks from 90 to 22.
  fitWidest(equal, 768, 700);
  EXPECT_EQ(equal[0].width, 22);
  EXPECT_EQ(equal[1].width, 90);
  // A width of 0 never counts as the widest, so no column takes the 100.
  std::vector<ColumnDef> zero = {column(1, "a", 0)};
  fitWidest(zero, 768, 868);
  EXPECT_EQ(zero[0].width, 0);
}

TEST(OrderListRefreshPeriod, CheckUpdateValuesAndTheInterval) {
  struct Case {
    const char* value;
    double seconds;
  };
  // Numbers below 1 are raised to one second, text that is no number and an empty value give 5,
  // and fractions above 1 are kept.
  for (const Case& c : {Case{"5", 5}, Case{"12", 12}, Case{"0", 1}, Case{"-4", 1}, Case{"abc", 5},
                        Case{"", 5}, Case{"0.5", 1}, Case{"2.5", 2.5}, Case{"1e300", 1e300}})
    EXPECT_EQ(checkSeconds(c.value), c.seconds) << c.value;
  EXPECT_EQ(intervalHundredths(5, false), 500);
  // The flag makes the interval a hundred times longer: 5 seconds are 500 hundredths, and 50000
  // with it set.
  EXPECT_EQ(intervalHundredths(5, true), 50000);
  // The cap must apply before the conversion to int, since 1e300 does not fit and converting it
  // would be undefined. The limit also leaves room to multiply by ten.
  EXPECT_EQ(intervalHundredths(1e300, true), INT_MAX / 10);
  // The minimum of one second holds here as well, so a zero cannot produce an interval of 0.
  EXPECT_EQ(intervalHundredths(0, false), 100);
}

TEST(OrderListDesign, TheTableByEditionAndGraphicType) {
  struct Case {
    const char* edition;
    const char* graphic;
    int row;
    Panel panel;
    PanelColour colour;
    int x, w, h;
  };
  // An edition is looked up as a piece of a list of codes, case included: "OJ" is found, "qod"
  // falls through to row 10. The graphic type can change colour, position and size within a row:
  // QOD with XUH stays in row 1 but takes the 130 by 42 size that XUH has as an edition.
  const Case cases[] = {
      {"QOD", "", 1, Panel::Bitmap, PanelColour::Standard, 1, 120, 60},
      {"QOD", "XUH", 1, Panel::Bitmap, PanelColour::Unset, 1, 130, 42},
      {"OJ", "", 1, Panel::Bitmap, PanelColour::Standard, 1, 120, 60},  // a fragment of the list
      {"WUB", "", 2, Panel::Bitmap, PanelColour::Unset, 20, 82, 65},
      {"WUB", "ZUJ", 2, Panel::Bitmap, PanelColour::Unset, 10, 94, 60},
      {"YUF", "", 3, Panel::Bitmap, PanelColour::Unset, 1, 91, 65},
      {"KWE", "", 4, Panel::Plain, PanelColour::Background, 1, 130, 60},
      {"XUH", "", 5, Panel::Plain, PanelColour::Background, 1, 130, 42},
      {"QAY", "", 6, Panel::Plain, PanelColour::Standard, 1, 130, 49},
      {"UWA", "VQR", 6, Panel::Plain, PanelColour::Standard, 1, 120, 60},
      {"XAJ", "", 7, Panel::Bitmap, PanelColour::Unset, 25, 52, 65},
      {"KIWCH", "", 8, Panel::Bitmap, PanelColour::Unset, 15, 83, 60},
      {"OFW", "", 9, Panel::None, PanelColour::Unset, 5, 120, 60},
      {"ABC", "", 10, Panel::Plain, PanelColour::Standard, 1, 130, 60},
      {"", "", 10, Panel::Plain, PanelColour::Standard, 1, 130, 60},  // an empty code is in no list
      {"qod", "", 10, Panel::Plain, PanelColour::Standard, 1, 130, 60},
  };
  for (const Case& c : cases) {
    const DesignRow d = designRow(c.edition, c.graphic);
    EXPECT_EQ(d.row, c.row) << c.edition << "/" << c.graphic;
    EXPECT_EQ(d.panel, c.panel) << c.edition;
    EXPECT_EQ(d.colour, c.colour) << c.edition;
    EXPECT_EQ((std::vector<int>{d.x, d.w, d.h}), (std::vector<int>{c.x, c.w, c.h})) << c.edition;
  }
  const DesignPlacement p = placeDesign("QOD", "", 700);
  // The position is tested first because OFW has no panel, and reading it without one would be
  // invalid.
  ASSERT_TRUE(p.panelPos);
  // The panel ends exactly at the given 700: 584 + 116.
  EXPECT_EQ(*p.panelPos, (ui::Pos{1, 584}));
  EXPECT_EQ(p.panelSize, (ui::Size{134, 116}));
  // The picture is placed relative to its panel and centred in its height: (116 - 60) / 2 = 28.
  EXPECT_EQ(p.picturePos, (ui::Pos{1, 28}));
  const DesignPlacement ofw = placeDesign("OFW", "", 700);
  EXPECT_FALSE(ofw.panelPos);
  // Without a panel the picture is placed directly in the space of 700, so its y is 590 and not a
  // small offset like the one above.
  EXPECT_EQ(ofw.picturePos, (ui::Pos{5, 590}));
}

}  // namespace
}  // namespace orv::windows::orderlist
