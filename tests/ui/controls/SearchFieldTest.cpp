/*
 * Types into search fields and checks which query goes out, which rows the list shows and what
 * choosing one leaves in the field. In the SQL tests a Page stands in for the database: its fetch
 * callback records each bound statement and answers with made-up rows, while a second callback
 * counts the choices. The DBF tests build a small LENSTYPE table in the fixture's directory and
 * let the field walk its index, reached through a pointer or through an alias. Work areas and
 * opened tables are program-wide, so those tests close them at their end.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <memory>

#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfTables.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignSearchSLE.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;

TEST(XG_DesignSearchSLE, TheTypedTextIsABoundValue) {
  struct Case {
    const char* statement;
    const char* value;
    const char* bound;
    std::vector<std::string> values;
  };
  // A quoted literal holding the mark is replaced as a whole: '%?%' becomes a bare ? and its
  // wildcards move into the value, giving %X' OR '1'='1%. A mark outside quotes takes the text as
  // typed, and '1', which has no mark, stays in the statement. In the last case the doubled quote
  // is undone, because a bound value needs no escaping: it''s ?% with A gives it's A%.
  const Case cases[] = {
      {"SELECT a, b FROM t WHERE LTRIM(a) like '?%' ORDER BY 1",
       "O'BRIEN",
       "SELECT a, b FROM t WHERE LTRIM(a) like ? ORDER BY 1",
       {"O'BRIEN%"}},
      {"SELECT a FROM t WHERE a = ? AND b = '1' AND c like '%?%'",
       "X' OR '1'='1",
       "SELECT a FROM t WHERE a = ? AND b = '1' AND c like ?",
       {"X' OR '1'='1", "%X' OR '1'='1%"}},
      {"SELECT a FROM t WHERE c like 'it''s ?%'", "A", "SELECT a FROM t WHERE c like ?", {"it's A%"}},
  };
  for (const Case& c : cases) {
    const auto b = XG_DesignSearchSLE::bindSearch(c.statement, c.value);
    EXPECT_EQ(b.statement, c.bound);
    std::vector<std::string> values;
    for (const RecordValue& v : b.values) values.push_back(v.text());
    EXPECT_EQ(values, c.values);
  }
}

// Rows count from 1, and n = 0 gives an empty set. The second column is padded with blanks and the
// fifth is never expected in the list, so the tests can tell trimming and column choice apart.
RecordRows hits(int n) {
  RecordRows rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back({RecordValue("K" + std::to_string(i)), RecordValue(" Text " + std::to_string(i) + " "),
                    RecordValue("third"), RecordValue("fourth"), RecordValue("hidden")});
  return rows;
}

// A shown window with one search field. The callbacks capture this, so a Page has to stay where it
// was made; its QWidget member already rules out copying. The host and the field belong to the
// window through their Qt parents and are not deleted here.
struct Page {
  Page() {
    window.resize(600, 500);
    host = new QWidget(&window);
    place(host, {0, 0}, {600, 500});
    field = new XG_DesignSearchSLE(host, {20, 300}, {120, 22});
    field->cStmt = "SELECT a, b, c, d FROM t WHERE a like '?%'";
    field->fetch = [this](const XG_DesignSearchSLE::Bound& b, long maxRows) {
      asked.push_back(b);
      RecordRows rows = hits(found);
      // A limit of zero or less means no limit.
      if (maxRows > 0 && static_cast<long>(rows.size()) > maxRows) rows.resize(maxRows);
      return rows;
    };
    onHelpRequest(field, [this] { ++chosen; });
    test::showActive(&window);
  }
  QWidget window;
  QWidget* host = nullptr;
  XG_DesignSearchSLE* field = nullptr;
  // One entry per search, oldest first; its size tells how many searches ran.
  std::vector<XG_DesignSearchSLE::Bound> asked;
  // Read anew at each search, so a test may change it between two keys.
  int found = 3;
  int chosen = 0;
};

TEST(XG_DesignSearchSLE, TypingSearchesAndShowsTheHits) {
  test::UiFixture f;
  Page p;
  test::type(p.field, "ab");
  ASSERT_EQ(p.asked.size(), 2u);  // a search after every letter
  // The typed text is upper-cased and the wildcard of the literal is joined to it; the statement
  // itself must not carry it.
  EXPECT_EQ(p.asked[1].values[0].text(), "AB%");
  EXPECT_EQ(p.asked[1].statement.find("AB"), std::string::npos);
  ASSERT_TRUE(p.field->listOpen());
  EXPECT_EQ(p.field->oSearchBox->count(), 3);
  // The key in the first column and the fifth column are left out, the padding of " Text 1 " is
  // trimmed and two blanks part the columns.
  EXPECT_EQ(fromQString(p.field->oSearchBox->item(0)->text()), "Text 1  third  fourth");
  EXPECT_EQ(currentSize(p.field->oSearchBox->oStatic).h, 3 * 15 + 3);

  test::key(p.field, Qt::Key_Backspace);
  test::key(p.field, Qt::Key_Backspace);  // nothing left to search: closed, no message
  EXPECT_FALSE(p.field->listOpen());

  struct Size {
    int found;
    int height;
    int lines;
  } sizes[] = {{11, 168, 11}, {12, 170, 12}, {30, 170, 12}};
  // A row takes 15 pixels and the edges 3, so 11 rows give 11 * 15 + 3 = 168. Twelve would give
  // 183, but the height stops at 170. Of 30 rows found, nMaxItem lets 12 into the list.
  p.field->nMaxItem = 12;
  for (const Size& s : sizes) {
    p.found = s.found;
    p.field->clear();
    test::type(p.field, "k");
    EXPECT_EQ(currentSize(p.field->oSearchBox->oStatic).h, s.height) << s.found;
    EXPECT_EQ(p.field->oSearchBox->count(), s.lines) << s.found;
  }
  test::key(p.field, Qt::Key_Escape);
  EXPECT_FALSE(p.field->listOpen());
}

TEST(XG_DesignSearchSLE, ChoosingAHit) {
  test::UiFixture f;
  Page p;
  test::type(p.field, "k");
  test::key(p.field, Qt::Key_Return);  // Enter with the list open takes the first hit
  test::processEvents();
  EXPECT_FALSE(p.field->listOpen());
  // The first column becomes the selected key, the trimmed second one the field's text, and
  // aSelected keeps the whole row with the columns the list does not show.
  EXPECT_EQ(p.field->cSelected.text(), "K1");
  EXPECT_EQ(p.field->getData(), "Text 1");
  EXPECT_EQ(p.field->aSelected.size(), 5u);
  EXPECT_EQ(p.chosen, 1);

  // Leaving the field with the list open and untouched takes the first hit.
  XG_DesignSLE other(p.host, {20, 100}, {100, 22});
  // A child added to a window already on screen stays hidden until it is shown, and a hidden
  // widget cannot take the focus. Being declared after the Page, it is destroyed first and leaves
  // its parent before the parent deletes its children.
  other.show();
  p.field->clear();
  test::type(p.field, "k");
  ASSERT_TRUE(p.field->listOpen());
  test::focus(&other);
  test::processEvents();
  EXPECT_FALSE(p.field->listOpen());
  EXPECT_EQ(p.field->getData(), "Text 1");
  EXPECT_EQ(p.chosen, 2);
}

TEST(XG_DesignSearchSLE, EnterModeMessagesAndDates) {
  test::UiFixture f;
  test::MessageRecorder boxes;
  Page p;
  // With key search off, typing leaves the database alone and Enter starts the search.
  p.field->lKeySearch = false;
  test::type(p.field, "zz");
  EXPECT_TRUE(p.asked.empty());  // no search while typing
  p.found = 0;
  test::key(p.field, Qt::Key_Return);
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{langText(7051)});
  // The name in cField changes which message reports an empty result: 7051 without it, 8063 with
  // it.
  p.field->cField = "customer";
  test::key(p.field, Qt::Key_Return);
  EXPECT_EQ(boxes->texts().back(), langText(8063));
  p.found = 4;
  test::key(p.field, Qt::Key_Return);
  EXPECT_TRUE(p.field->listOpen());

  test::key(p.field, Qt::Key_Escape);  // with the list open a key searches instead of typing
  EXPECT_FALSE(p.field->listOpen());
  // For a date the mark is replaced by conditions written into the statement, so no values are
  // bound. Typing 3.4.24 must yield comparisons with 3, 4 and 2024: the two-digit year is widened.
  // The order of the conditions is left open.
  p.field->cType = "D";
  p.field->cSearchDate = "entrydate";
  p.field->cStmt = "SELECT a, b FROM t WHERE ?";
  p.field->clear();
  test::type(p.field, "3.4.24");
  test::key(p.field, Qt::Key_Return);
  const std::string& stmt = p.asked.back().statement;
  EXPECT_TRUE(p.asked.back().values.empty());
  EXPECT_NE(stmt.find("= 3 and"), std::string::npos) << stmt;
  EXPECT_NE(stmt.find("= 4 and"), std::string::npos) << stmt;
  EXPECT_NE(stmt.find("= 2024"), std::string::npos) << stmt;
}

// Four lens types of one supplier starting "AB", one "AC", one of another.
void fillLensTypes(data::DBF_Table& table) {
  const std::vector<std::pair<const char*, const char*>> rows{{"LUM", "AB1"}, {"LUM", "AB2"}, {"LUM", "AB3"},
                                                              {"LUM", "AB4"}, {"LUM", "AC1"}, {"ZED", "AB9"}};
  for (const auto& [supp, code] : rows) {
    data::RecordPtr r = table.Record();
    // A failed ASSERT leaves just this helper, not the test that called it. That is why tests look
    // at HasFailure() before they go on with the table.
    ASSERT_TRUE(r);
    r->set("SUPPCODE", supp);
    r->set("LENSCODE", code);
    r->set("DESCR", std::string("Lens ") + code);
    ASSERT_TRUE(table.insert(r));
  }
}

// LENSTYPE.DBF in dir with the rows above, open with its index.
std::unique_ptr<data::DBF_Table> lensTypes(const std::filesystem::path& dir) {
  std::string error;
  // ASSERT macros need a void function, so a failure is recorded by hand and the caller gets a
  // null pointer to check.
  if (!platform::dbf::createTable(dir / "LENSTYPE.DBF",
                                  {{"SUPPCODE", 'C', 3, 0}, {"LENSCODE", 'C', 10, 0}, {"DESCR", 'C', 20, 0}},
                                  &error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  auto table = std::make_unique<data::DBF_Table>(
      "", "LENSTYPE.DBF", "LENSTYPE",
      std::vector<data::DbfIndexEntry>{{"LENSTYPE.NTX", "LENSTYPE", false, "SUPPCODE+LENSCODE"}});
  fillLensTypes(*table);
  return table;
}

// The field searches LUM's lens codes of the table.
void searchLensTypes(XG_DesignSearchSLE& field, data::DBF_Table& table) {
  // The prefix fills the first index field and the typed text begins the second, so "ab" looks for
  // keys starting LUMAB in the order of SUPPCODE+LENSCODE. The columns in aField make up the list
  // line. The field is handed the plain address of the table, which therefore has to outlive the
  // searches.
  field.cType = "DBF";
  field.oTable = &table;
  field.cPreFix = "LUM";
  field.aIndField = {"SUPPCODE", "LENSCODE"};
  field.aField = {"LENSCODE", "DESCR"};
  field.cFieldSel = "LENSCODE";
}

TEST(XG_DesignSearchSLE, DbfSearchOverTheKeyRangeOfTheSupplier) {
  test::UiFixture f;
  // Declared before the Page, so the table is destroyed after the field that points to it.
  const std::unique_ptr<data::DBF_Table> table = lensTypes(f.dir.path());
  ASSERT_TRUE(table && !HasFailure());
  Page p;
  searchLensTypes(*p.field, *table);
  p.field->nMaxItem = 2;
  test::type(p.field, "ab");
  ASSERT_TRUE(p.field->listOpen());
  ASSERT_EQ(p.field->oSearchBox->count(), 3);  // one more than the most, as the seek walk takes
  EXPECT_EQ(fromQString(p.field->oSearchBox->item(0)->text()), "AB1  Lens AB1");
  p.field->clear();
  test::type(p.field, "ac");
  EXPECT_EQ(p.field->oSearchBox->count(), 1);  // the other supplier's codes stay out
  p.field->clear();
  // No LUM code begins with X; an empty result leaves the list closed.
  test::type(p.field, "x");
  EXPECT_FALSE(p.field->listOpen());
  platform::dbf::workAreas().closeAll();
}

// Another program empties the index to rebuild it and leaves it so: the
// field says so, in Enter mode too without the not-found box, and shows no hit.
TEST(XG_DesignSearchSLE, ADbfSearchItsIndexCutShortSaysSoAndShowsNoHit) {
  test::UiFixture f;
  test::MessageRecorder boxes;
  const std::unique_ptr<data::DBF_Table> table = lensTypes(f.dir.path());
  ASSERT_TRUE(table && !HasFailure());
  Page p;
  searchLensTypes(*p.field, *table);
  test::type(p.field, "ab");
  ASSERT_TRUE(p.field->listOpen());
  // Done after a first successful search, so that an open list has to be closed again by the
  // failing one.
  std::filesystem::resize_file(f.dir / "LENSTYPE.NTX", 0);
  // The search waits for the rebuild no longer than this.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(300));
  // The text is now "ab1", which matched a row while the index was whole. An empty result here
  // therefore comes from the broken walk and not from the search text.
  test::type(p.field, "1");
  EXPECT_FALSE(p.field->listOpen());
  EXPECT_TRUE(p.field->aSearch.empty());
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(table->cWalkError, "");
  EXPECT_EQ(boxes->texts()[0], table->cWalkError);
  EXPECT_EQ(p.field->cError, table->cWalkError);
  p.field->lKeySearch = false;
  // The deadline object is still in scope, so this search gives up after the short wait too. One
  // more box appears, with the walk error as its text.
  test::key(p.field, Qt::Key_Return);
  EXPECT_EQ(boxes->texts().size(), 2u);
  EXPECT_EQ(boxes->texts().back(), p.field->cError);
  platform::dbf::workAreas().closeAll();
}

TEST(XG_DesignSearchSLE, DbfSearchByAliasFindsTheProgramWideTable) {
  test::UiFixture f;
  f.dir.write("LENS.INI", "[PATH]\nPRODUCT=PRODUCT\\\n");
  const config::TIniFile ini("LENS.INI");
  std::filesystem::create_directories(f.dir / "PRODUCT");
  std::string error;
  ASSERT_TRUE(platform::dbf::createTable(
      f.dir / "PRODUCT" / "ZU6_LENSTYPE.DBF",
      {{"SUPPCODE", 'C', 3, 0}, {"LENSCODE", 'C', 10, 0}, {"DESCR", 'C', 20, 0}}, &error))
      << error;
  // The table is opened under the alias LENSTYPE although its file is named ZU6_LENSTYPE.DBF; the
  // directory comes from PRODUCT in the settings. The field below gets just this alias and no
  // table pointer.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSTYPE", ini));
  ASSERT_TRUE(tables::dbfTableOpen("LENSTYPE"));
  fillLensTypes(*tables::dbfTable("LENSTYPE"));
  Page p;
  p.field->cType = "DBF";
  p.field->cAlias = "LENSTYPE";
  p.field->cPreFix = "LUM";
  p.field->aIndField = {"SUPPCODE", "LENSCODE"};
  p.field->aField = {"LENSCODE", "DESCR"};
  p.field->cFieldSel = "LENSCODE";
  test::type(p.field, "ac");
  ASSERT_TRUE(p.field->listOpen());
  ASSERT_EQ(p.field->oSearchBox->count(), 1);
  EXPECT_EQ(fromQString(p.field->oSearchBox->item(0)->text()), "AC1  Lens AC1");
  p.field->clear();
  // Once the table is closed the alias names nothing: no hits, no crash.
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE("LENSTYPE"));
  test::type(p.field, "ab");
  EXPECT_FALSE(p.field->listOpen());
  platform::dbf::workAreas().closeAll();
}

}  // namespace
}  // namespace orv::ui
