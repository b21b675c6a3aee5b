// The frame catalogue record read from either store: the DBF tables of a
// product folder made with the project's engine, and the sales tables of a
// test database. One typed suite runs the same frames through both.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SalesTables.h"
#include "ShapeRecordFixture.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "formats/vca/VcaFunctions.h"
#include "order/Order_Header.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/FrameCls.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/TableSchema.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

using data::RecordValue;
using platform::allTrim;
using platform::padL;
using shape::records::Form_Side;
using shape::records::FrameCls;

using Fields = std::vector<std::pair<const char*, RecordValue>>;

// Packs two right holes, one left hole and the thickness 1.6 into one text; the read tests expect
// the same counts back and 1.6 in nDrMinThk.
std::string drillText() {
  using shape::geometry::makeHole;
  // The first hole has 0, 0 where the second gives its end point. The read has to fill in the
  // start, so this hole is expected to end at 20, 5.
  const shape::geometry::DrillList right = {makeHole(20, 5, 0, 0, 2.2, 0, 0),
                                            makeHole(22, -4, 24, -4, 1.4, 0, 0)};
  // A single left hole against two right ones makes exchanged sides show up in the hole counts.
  const shape::geometry::DrillList left = {makeHole(-19, 6, -19, 6, 2.0, 0, 0)};
  return shape::geometry::encodeVcaDrill(&right, &left, 1.6);
}

// Two frames: TF-1 with shape, drills and texts; TF-2 another shape that
// TF-1 can borrow. Numbers on the two sides differ, so a side mix-up shows.
Fields frameOne() {
  // Several values are stored in a form that the read has to change. COLORTEXT has a leading blank
  // that must go, and DRILL and FORM are decoded. INFO packs named entries: #SEP# parts name from
  // value, #CRLF# parts the entries, and a single # inside a value becomes a line break. FTYPE "M"
  // ends up in cFrameCat while FRAMECAT "Metal" ends up in cCategorie. NOMDBL 18 and DBL 18.5
  // differ so that the two cannot be confused.
  return {{"SUPPCODE", "LUM"},
          {"FRAMENO", padL("TF-1", 20)},
          {"FRAMENOX", "EXT-1"},
          {"ITEMNO", "IT-1"},
          {"RECTYPE", "F"},
          {"FTYPE", "M"},
          {"FRAMECAT", "Metal"},
          {"FSUPPLIER", "LUM"},
          {"FREFERENCE", "Aurora"},
          {"MODELCODE", "MOD1"},
          {"COLORTEXT", " Black"},
          {"FORMCODE", "F1"},
          {"NOMDBL", 18.0},
          {"DBL", 18.5},
          {"TRCTYPE", "ARRNAT"},
          {"FORM", ellipseTracerText(25, 20)},
          {"HBOXR", 50.0},
          {"VBOXR", 40.0},
          {"CIRCR", 142.5},
          {"HBOXL", 50.2},
          {"VBOXL", 40.2},
          {"CIRCL", 143.0},
          {"CORR1", 0.5},
          {"ETYP", "3"},
          {"FTYP", "3"},
          {"BEVP", "4"},
          {"BEVM", 1.2},
          {"GDEPTH", 0.6},
          {"GWIDTH", 0.8},
          {"FPINB", 0.2},
          {"PINB", 0.3},
          {"POLISH", "1"},
          {"FCRV", 5.0},
          {"FACEFORMA", 4.5},
          {"DRILL", drillText()},
          {"PATLENGTH", 51.5},
          {"PATHEIGHT", 39.5},
          {"INFO", "INFO#SEP#2.5 mm#rim#CRLF#PRODFILE#SEP#aurora.pdf"},
          {"COMMERCIAL", "C-77"}};
}
Fields frameTwo() {
  // DBL 20 and a box width of 60, against 18.5 and 50 in TF-1, tell a borrowed shape from the
  // frame's own. The box 60 by 30 is twice the half-axes 30 and 15 of the ellipse in FORM.
  return {{"SUPPCODE", "LUM"},
          {"FRAMENO", padL("TF-2", 20)},
          {"FSUPPLIER", "LUM"},
          {"FREFERENCE", "Borealis"},
          {"MODELCODE", "MOD2"},
          {"TRCTYPE", "ARRNAT"},
          {"FORM", ellipseTracerText(30, 15)},
          {"DBL", 20.0},
          {"HBOXR", 60.0},
          {"VBOXR", 30.0},
          {"CIRCR", 150.0},
          {"HBOXL", 60.0},
          {"VBOXL", 30.0},
          {"CIRCL", 150.0},
          {"POLISH", "0"}};
}

// Writes the settings, creates the tables they describe and opens them, in that order. Tests reach
// the tables through their alias and the reading code through the settings in pubValues.
class DbfStore : public DbfTest {
 public:
  // Serves as the suite's name suffix and as the value that dbf() compares, so a changed spelling
  // here has to be followed there.
  static constexpr const char* kName = "DBF";

 protected:
  void SetUp() override {
    DbfTest::SetUp();
    // The new frame layout with a 16-character model code: the columns the
    // SQL table has.
    dir_.write("MEROVANT.INI",
               "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nFRAMETABLE=NEW\nFRAME_MODELCODELEN=16\n"
               "[MEROVANT]\nDATAACCESS=DBASE\n");
    // Loaded only after the file has been written, since creating and opening the tables below
    // both take their settings from this object.
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    // A failed open is fatal and leaves SetUp early; ready() then reports it.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME;PACKAGE", *pubValues->oLensIni));
  }
  void TearDown() override {
    // The tables are closed while the base fixture is still set up. For the test that closes them
    // itself this is a second close of the same aliases.
    tables::CLOSE_DBF_TABLE("PRODFRAME;PACKAGE");
    DbfTest::TearDown();
  }
  // A fatal assertion leaves only the function it stands in, so a derived SetUp goes on after a
  // failed base SetUp unless it asks here first.
  bool ready() const { return !HasFatalFailure(); }
  // Adds one row through the open table of the alias, so SetUp must have opened it. A refused
  // insert is a fatal failure but ends only this helper; the calling test runs on.
  void put(const Fields& fields, const char* alias = "PRODFRAME") {
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t.insert(r));
  }
  void putItem(const std::string&, const std::string&) {}
  std::shared_ptr<FrameCls> frame() { return FrameCls::create(); }

  // As a member it outlives TearDown, so the settings are still in place while the tables are
  // being closed.
  ScopedPub pubValues;
};

// Offers the same members as DbfStore, which lets the typed suite use either one as its base. The
// tables come from the schema and the storage choice from one setting.
class SqlStore : public TablesDbTest {
 public:
  static constexpr const char* kName = "SQL";

 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    // The base set-up may skip or fail, and returning from it does not stop this function; without
    // the check, tables would be made without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    // Names are given in lower case, because makeSalesTables looks up the lowered schema names in
    // this set.
    makeSalesTables({"sales_frame", "sales_item", "sales_productlist"});
    if (HasFatalFailure()) return;
    // Set before any test creates a record, so that the records find SQL storage chosen.
    pub().oLensIni->SetString("MEROVANT", "DATAACCESS", "SQL");
  }
  // Unlike the DBF store, this one can also be skipped, and a skipped test is no failure, so both
  // states are asked.
  bool ready() const { return !IsSkipped() && !HasFatalFailure(); }
  void insert(const char* table, const Fields& fields) { insertSalesRow(table, fields); }
  // No SQL package table exists: package rows have nowhere to go.
  void put(const Fields& fields, const char* alias = "PRODFRAME") {
    // The alias is turned into a std::string because == on two char pointers would compare
    // addresses. Rows for other aliases are dropped without a failure.
    if (std::string(alias) == "PRODFRAME") insert("sales_frame", fields);
  }
  // Ties an article to a frame. The frame number is stored as passed, so callers pad it to 20 to
  // match the form held in sales_frame.
  void putItem(const std::string& item, const std::string& frameNo) {
    insert("sales_item", {{"ItemNumb", item}, {"FrameNumb", frameNo}});
  }
  std::shared_ptr<FrameCls> frame() { return FrameCls::create(); }
  // Gives -1 when the query returns no row, a value that no real count can have. The count may
  // arrive as a number or as text, and both are turned into a long. The table name becomes part of
  // the statement, so only fixed names belong here.
  long rows(const char* table) {
    data::SQL_Select s(pub().oSQLConnection);
    const data::RecordRows r = s.fetchArray(std::string("SELECT COUNT(*) FROM ") + table);
    if (r.empty() || r[0].empty()) return -1;
    return static_cast<long>(r[0][0].isNumber() ? r[0][0].number() : data::leadingNumber(r[0][0].text()));
  }
};

// Derives from the store under test and fills it with TF-1 and TF-2. Members of Store need this->
// or Store:: in front, since the base depends on the template parameter and its names are not
// found otherwise.
template <class Store>
class FrameStores : public Store {
 protected:
  // The drill decoder reads the hole thickness through the VCA record's
  // label lookup, by name.
  static void SetUpTestSuite() { formats::vca::registerVcaFunctions(platform::functions()); }
  // Rows go in only when the store came up. TF-1 is put in before TF-2 and before any rows of the
  // test itself, which the look-up by external number relies on.
  void SetUp() override {
    Store::SetUp();
    if (!this->ready()) return;
    this->put(frameOne());
    this->put(frameTwo());
  }
  // Lets one test body hold the expectations of both stores.
  bool dbf() const { return std::string(Store::kName) == "DBF"; }
};

using Stores = ::testing::Types<DbfStore, SqlStore>;
// Makes the suites appear as FrameStores/DBF and FrameStores/SQL instead of by a running index.
class StoreNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};
// Has to stand after the fixture and before the first TYPED_TEST, which is built on the type list
// bound here.
TYPED_TEST_SUITE(FrameStores, Stores, StoreNames);

// Reads TF-1 by its key and compares the members with frameOne(). The same numbers must come from
// both stores, so a column mapped differently in one of them fails in that suite alone.
TYPED_TEST(FrameStores, FrameAndShapeRecordMemberByMember) {
  if (!this->ready()) return;
  auto f = this->frame();
  EXPECT_EQ(f->dbfStorage(), this->dbf());
  // The number is padded to its stored form, as the SQL key read would not find the bare "TF-1".
  ASSERT_TRUE(f->read_Frame("LUM", padL("TF-1", 20)));
  EXPECT_EQ(f->cSupplier, "LUM");
  EXPECT_EQ(allTrim(f->cFrameNo), "TF-1");
  EXPECT_EQ(allTrim(f->cReference), "Aurora");
  EXPECT_EQ(allTrim(f->cFrameCat), "M");
  EXPECT_EQ(allTrim(f->cFSupplier), "LUM");
  EXPECT_EQ(f->cModel, "MOD1");
  EXPECT_EQ(f->cColor, "Black");
  EXPECT_EQ(f->cFormCode, "F1");
  EXPECT_DOUBLE_EQ(f->nNomDbL, 18);
  EXPECT_EQ(allTrim(f->cCategorie), "Metal");
  // The stored "2.5 mm#rim" becomes two lines, and the PRODFILE entry after #CRLF# goes to
  // cProdFile instead of staying in this text.
  EXPECT_EQ(f->cInfo, "2.5 mm\r\nrim");
  EXPECT_EQ(f->cProdFile, "aurora.pdf");
  EXPECT_EQ(f->cCommercial, "C-77");
  // Read only by the fast read.
  EXPECT_EQ(f->cFrameNoX, "");
  EXPECT_DOUBLE_EQ(f->nPatLength, 0);

  const auto& o = *f->oForm;
  EXPECT_TRUE(o.lForm);
  EXPECT_DOUBLE_EQ(o.nDbl, 18.5);
  EXPECT_EQ(o.cTracerTyp, "ARRNAT");
  EXPECT_EQ(o.cTracerHex, ellipseTracerText(25, 20));
  EXPECT_EQ(o.cETyp, "3");
  EXPECT_EQ(o.cFTyp, "3");
  EXPECT_TRUE(o.lPolish);
  EXPECT_DOUBLE_EQ(o.nDrMinThk, 1.6);
  // Holds a side together with the values that differ between the sides; everything else in the
  // loop is expected to be equal on both.
  struct Side {
    const Form_Side& s;
    double box0, box1, circ;
    std::size_t holes;
  };
  // The right side is expected to be 50 by 40 with two holes, the left 50.2 by 40.2 with one. The
  // correction 0.5 comes from the single column CORR1 and must reach both sides.
  for (const Side& c : {Side{*o.oSideR, 50, 40, 142.5, 2}, Side{*o.oSideL, 50.2, 40.2, 143, 1}}) {
    SCOPED_TRACE(c.s.cSide);
    EXPECT_DOUBLE_EQ(number(c.s.aBox, 0), c.box0);
    EXPECT_DOUBLE_EQ(number(c.s.aBox, 1), c.box1);
    EXPECT_DOUBLE_EQ(c.s.nCirc, c.circ);
    EXPECT_DOUBLE_EQ(c.s.nCorr, 0.5);
    EXPECT_EQ(allTrim(c.s.cBevP), "4");
    EXPECT_DOUBLE_EQ(c.s.nBevM, 1.2);
    EXPECT_DOUBLE_EQ(c.s.nGDepth, 0.6);
    EXPECT_DOUBLE_EQ(c.s.nGWidth, 0.8);
    EXPECT_DOUBLE_EQ(c.s.nFPinB, 0.2);
    EXPECT_DOUBLE_EQ(c.s.nPinB, 0.3);
    EXPECT_DOUBLE_EQ(c.s.nFCrv, 5);
    EXPECT_DOUBLE_EQ(c.s.nFTilt, 4.5);
    // Asserted before the pointer is followed. The 360 points match the one point per degree of
    // the tracer text.
    ASSERT_TRUE(c.s.aTrc);
    EXPECT_EQ(c.s.aTrc->size(), 360u);
    ASSERT_TRUE(c.s.aDrillhole);
    EXPECT_EQ(c.s.aDrillhole->size(), c.holes);
  }
  // A hole given by its start ends where it starts.
  const auto right = shape::geometry::drillListFrom(platform::Value(o.oSideR->aDrillhole));
  // Stops before front() when the list is absent or empty.
  ASSERT_TRUE(right && !right->empty());
  EXPECT_DOUBLE_EQ(right->front().endX, 20);
  EXPECT_DOUBLE_EQ(right->front().endY, 5);
}

// Frame numbers are stored right-aligned in 20: the DBF read aligns them,
// the SQL key read takes them as passed; the external number is a DBF
// fall-back only.
TYPED_TEST(FrameStores, FindingFramesByNumber) {
  if (!this->ready()) return;
  // TF-3 carries the same external number as TF-1, so the fall-back has two candidates and is
  // expected to take TF-1, which was put in first.
  this->put({{"SUPPCODE", "LUM"}, {"FRAMENO", padL("TF-3", 20)}, {"FRAMENOX", "EXT-1"}});
  // dbf and sql hold the expected result of each store for the same call.
  struct Case {
    const char* name;
    std::string supplier, number;
    bool fallBack, dbf, sql;
    const char* frameNo;  // found: the record's own number
  };
  // "TF-1" has 4 characters and the stored number 20: the DBF read aligns it and finds the frame,
  // while the SQL read compares it as passed and finds nothing. " EXT-1 " is found in DBF despite
  // its blanks, but only with the fall-back on. TF-9 shows that the fall-back does not turn an
  // unknown number into a hit.
  const std::vector<Case> cases = {
      {"stored form", "LUM", padL("TF-1", 20), false, true, true, "TF-1"},
      {"short number", "LUM", "TF-1", false, true, false, "TF-1"},
      {"external number without fall-back", "LUM", "EXT-1", false, false, false, ""},
      {"external number with fall-back: the first of them", "LUM", " EXT-1 ", true, true, false, "TF-1"},
      {"other supplier", "ABC", padL("TF-1", 20), false, false, false, ""},
      {"missing frame", "LUM", "TF-9", true, false, false, ""},
      {"empty key", "", "", true, false, false, ""},
  };
  // One record serves all the cases, so a miss that follows a hit also proves that the old number
  // and the form flag are cleared.
  auto f = this->frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool expected = this->dbf() ? c.dbf : c.sql;
    EXPECT_EQ(f->read_Frame(c.supplier, c.number, c.fallBack), expected);
    EXPECT_EQ(allTrim(f->cFrameNo), expected ? c.frameNo : "");
    EXPECT_EQ(f->oForm->lForm, expected);
  }
}

// The package test: by the seven-field key in DBF; with SQL storage every
// frame passes, as no package table exists there.
TYPED_TEST(FrameStores, PackageWithALens) {
  if (!this->ready()) return;
  // Only the DBF store keeps this row. RECTYPE carries a trailing blank and FRAMENUMB is padded to
  // 20, while the calls below pass the bare "TF-1".
  this->put({{"SUPPCODE", "LUM"},
             {"RECTYPE", "F "},
             {"LENSCODE", "SV15"},
             {"FRSUPPCODE", "LUM"},
             {"FRAMENUMB", padL("TF-1", 20)}},
            "PACKAGE");
  struct Case {
    const char *frame, *lens;
    bool dbf;
  };
  auto f = this->frame();
  // One case matches the row, one has another lens, one another frame, and one is empty. In DBF
  // only the first passes; with SQL storage even the empty pair is expected to pass.
  for (const Case& c : {Case{"TF-1", "SV15", true}, Case{"TF-1", "PR15", false}, Case{"TF-2", "SV15", false},
                        Case{"", "", false}}) {
    SCOPED_TRACE(std::string(c.frame) + "/" + c.lens);
    EXPECT_EQ(f->read_Frame_Combi("LUM", c.frame, c.lens), this->dbf() ? c.dbf : true);
  }
}

// By name, as the pages and imports call it: arguments in their order.
TYPED_TEST(FrameStores, ByNameThroughTheClassTable) {
  if (!this->ready()) return;
  platform::FunctionRegistry registry;
  shape::records::registerShapeRecordFunctions(registry);
  const platform::ObjectPtr made = platform::classes().create("FrameCls");
  ASSERT_TRUE(made);
  const platform::Value f(made);
  // Reports a failed call under its method name but does not stop the test, and hands back
  // whatever value the result holds.
  auto call = [&](const char* name, std::initializer_list<platform::Value> args) {
    const platform::EvalResult r = platform::callMethod(f, name, args);
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
    return r.value;
  };
  auto text = [&](const char* member) {
    const platform::EvalResult r = platform::getMember(f, member);
    return r.ok() && r.value.isText() ? allTrim(r.value.text()) : std::string("<none>");
  };
  using platform::Value;
  // The third argument switches on the fall-back to the external number, so only the DBF store
  // finds a frame here.
  EXPECT_EQ(call("read_Frame", {Value("LUM"), Value(" EXT-1"), Value(true)}).logical(), this->dbf());
  EXPECT_TRUE(call("read_Frame", {Value("LUM"), Value(padL("TF-1", 20)), Value(false)}).logical());
  EXPECT_EQ(text("cModel"), "MOD1");
  // The search returns the number in its stored form, padded to 20, and an empty text under SQL
  // storage.
  EXPECT_EQ(call("search_DBF_Frame", {Value("LUM"), Value("MOD2")}).text(),
            this->dbf() ? padL("TF-2", 20) : "");
  // The condition and its values travel as two separate arguments, the values in an array.
  // Supplier and condition are enough; number and shape frame stay empty.
  EXPECT_EQ(call("readfast_SQL_Frame", {Value("LUM"), Value(""), Value(""), Value("ModelCode = ?"),
                                        Value::newArray({Value("MOD2")})})
                .logical(),
            !this->dbf());
  // With DBF storage the fast read is refused, and it also clears the number left by the read of
  // TF-1 above.
  EXPECT_EQ(text("cFrameNo"), this->dbf() ? "" : "TF-2");

  // Loads TF-1 again, because the calls above left the record empty or on TF-2.
  ASSERT_TRUE(call("read_Frame", {Value("LUM"), Value(padL("TF-1", 20))}).logical());
  auto order = order::Order_Header::create();
  order->clear();
  order->cFrameNo = "OLD";
  // With these two flags the order keeps its own frame number "OLD" but receives the shape, as
  // nDbl 18.5 shows.
  EXPECT_TRUE(call("fillFrame2Order", {Value(order), Value(false), Value(true)}).logical());
  EXPECT_EQ(order->cFrameNo, "OLD");
  EXPECT_DOUBLE_EQ(order->oForm->nDbl, 18.5);
  // An empty first argument still yields an object, and its FRAM is the number without the padding
  // of the stored form.
  const Value vca = call("fillVCA", {Value(), Value("FRAME")});
  ASSERT_TRUE(vca.isObject());
  EXPECT_EQ(platform::getMember(vca, "FRAM").value.text(), "TF-1");
}

// The fast read: a short number found by right alignment, another frame's
// shape borrowed, the article number through sales_item.
TEST_F(SqlStore, FastReadAlignsBorrowsShapesAndFindsArticles) {
  if (!ready()) return;
  // This suite does not go through FrameStores, so the registration that the drill decoder needs
  // has to be made here.
  formats::vca::registerVcaFunctions(platform::functions());
  put(frameOne());
  put(frameTwo());
  auto f = frame();
  // The bare number is found here, although read_Frame with SQL storage needs the padded one.
  ASSERT_TRUE(f->readfast_SQL_Frame("LUM", "TF-1"));
  EXPECT_EQ(f->cSupplier, "LUM");
  EXPECT_EQ(allTrim(f->cFrameNo), "TF-1");
  EXPECT_EQ(f->cFrameNoX, "EXT-1");
  EXPECT_EQ(f->cItemNo, "IT-1");
  EXPECT_EQ(f->cRecType, "F");
  EXPECT_DOUBLE_EQ(f->nPatLength, 51.5);
  EXPECT_DOUBLE_EQ(f->nPatHeight, 39.5);
  EXPECT_EQ(f->cInfo, "2.5 mm\r\nrim");
  EXPECT_DOUBLE_EQ(f->oForm->nDbl, 18.5);
  EXPECT_DOUBLE_EQ(number(f->oForm->oSideL->aBox, 1), 40.2);
  // The fast read keeps the trace as tracer data and the holes as decoded.
  EXPECT_TRUE(!f->oForm->oSideR->aTrc || f->oForm->oSideR->aTrc->empty());
  const auto right = shape::geometry::drillListFrom(platform::Value(f->oForm->oSideR->aDrillhole));
  ASSERT_TRUE(right && right->size() == 2);
  EXPECT_EQ(f->oForm->oSideL->aDrillhole->size(), 1u);
  EXPECT_DOUBLE_EQ(f->oForm->nDrMinThk, 1.6);

  struct Case {
    const char* shapeFrame;
    double dbl, box;
    const char* reference;
  };
  // Borrowing from TF-2 changes the distance to 20 and the box to 60 but leaves the reference
  // "Aurora". TF-9 does not exist, so TF-1 is still read and keeps its own 18.5 and 50.
  for (const Case& c : {Case{"TF-2", 20, 60, "Aurora"}, Case{"TF-9", 18.5, 50, "Aurora"}}) {
    SCOPED_TRACE(c.shapeFrame);
    ASSERT_TRUE(f->readfast_SQL_Frame("LUM", "TF-1", c.shapeFrame));
    EXPECT_EQ(allTrim(f->cReference), c.reference);
    EXPECT_DOUBLE_EQ(f->oForm->nDbl, c.dbl);
    EXPECT_DOUBLE_EQ(number(f->oForm->oSideR->aBox, 0), c.box);
  }
  // A miss returns false and also empties the number left by the hits above.
  EXPECT_FALSE(f->readfast_SQL_Frame("LUM", "TF-9"));
  EXPECT_EQ(f->cFrameNo, "");

  // Article numbers holding quotes, backslashes and comment marks are values.
  const std::string tricky = "O'Br\\ien\"; -- ";
  // The frame number is padded as in sales_frame, since the article leads to the frame through
  // this value.
  putItem(tricky, padL("TF-1", 20));
  putItem("IT-2", padL("TF-2", 20));
  struct Item {
    std::string item;
    bool found;
    const char* frame;
  };
  // The first two articles lead to different frames, so a result left over from the call before
  // would show. The last text has two backslashes where the stored article has one and lacks its
  // tail, so it is another value and finds nothing.
  for (const Item& c : {Item{tricky, true, "TF-1"}, Item{"IT-2", true, "TF-2"},
                        Item{"x' OR '1'='1", false, ""}, Item{"O'Br\\\\ien", false, ""}}) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(f->readfast_SQL_Item("LUM", c.item), c.found);
    EXPECT_EQ(allTrim(f->cFrameNo), c.frame);
  }
  // Both tables still hold exactly the two rows put in, so none of the article texts acted as a
  // statement.
  EXPECT_EQ(rows("sales_frame"), 2);
  EXPECT_EQ(rows("sales_item"), 2);
  // A caller's condition comes with its values.
  EXPECT_TRUE(f->readfast_SQL_Frame("LUM", "", "", data::SqlBound("ModelCode = ?", {RecordValue("MOD2")})));
  EXPECT_EQ(allTrim(f->cFrameNo), "TF-2");
}

// Takes the description from the price list when it has a row for the frame's model, and otherwise
// from the frame's own reference.
TEST_F(SqlStore, ProductDescriptionFromThePriceList) {
  if (!ready()) return;
  put(frameOne());
  // The row holds no frame number; the frame is tied to it by MOD1, its model code.
  insert("sales_productlist", {{"ProdNumb", 1},
                               {"ListNumb", "L1"},
                               {"RecType", "F"},
                               {"SuppCode", "LUM"},
                               {"ModelCode", "MOD1"},
                               {"Descr", "Aurora for L1"}});
  struct Case {
    const char* list;
    const char* frame;
    bool found;
    const char* descr;
  };
  auto f = frame();
  // L1 gives the list's text. An empty list, the unknown L2 and a list name with quotes all fall
  // back to "Aurora" and still count as found. Only the unknown frame TF-9 returns false.
  for (const Case& c : {Case{"L1", "TF-1", true, "Aurora for L1"}, Case{"", "TF-1", true, "Aurora"},
                        Case{"L2", "TF-1", true, "Aurora"}, Case{"L1' OR 'x'='x", "TF-1", true, "Aurora"},
                        Case{"L1", "TF-9", false, "kept"}}) {
    SCOPED_TRACE(std::string(c.list) + "/" + c.frame);
    // The record is reused, so both members are set again for each case; "kept" shows that a miss
    // leaves the description alone.
    f->cDescr = "kept";
    f->cCommercial = "";
    EXPECT_EQ(f->read_SQL_Frame_Product("LUM", padL(c.frame, 20), c.list), c.found);
    EXPECT_EQ(f->cDescr, c.descr);
    EXPECT_EQ(f->cCommercial, c.found ? "C-77" : "");
    EXPECT_EQ(f->cFrameNo, "");  // nothing else changes
  }
}

// Storage settings that name neither store, and a catalogue that is not
// there, read nothing and never touch SQL.
TEST_F(DbfStore, UnknownStorageReadsDbfAndMissingTablesFindNothing) {
  if (!ready()) return;
  put(frameOne());
  // Changed before the record is created, so that the record meets the unknown name from the
  // start.
  pubValues->oLensIni->SetString("MEROVANT", "DATAACCESS", "ODBC");
  auto f = frame();
  EXPECT_TRUE(f->dbfStorage());
  EXPECT_FALSE(f->oSelect);
  EXPECT_TRUE(f->read_Frame("LUM", "TF-1"));
  // The padded number would match the stored form, so the refusal comes from the storage and not
  // from the key.
  EXPECT_FALSE(f->read_SQL_Frame("LUM", padL("TF-1", 20)));
  EXPECT_FALSE(f->readfast_SQL_Frame("LUM", "TF-1"));
  EXPECT_FALSE(f->read_SQL_Frame_Product("LUM", "TF-1", ""));
  EXPECT_EQ(f->search_DBF_Frame("LUM", "MOD1"), padL("TF-1", 20));
  EXPECT_EQ(f->search_DBF_Frame("LUM", "MOD9"), "");
  EXPECT_EQ(f->search_DBF_Frame("ABC", "MOD1"), "");

  // SQL named but no connection: no SQL objects, the DBF path.
  pubValues->oLensIni->SetString("MEROVANT", "DATAACCESS", "SQL");
  // A new record is made after the setting changed, so that its choice of store is tested from
  // creation on.
  f = frame();
  EXPECT_FALSE(f->oSelect);
  EXPECT_TRUE(f->dbfStorage());

  // Closed while the record is alive: its reads must then report a miss or an empty text.
  tables::CLOSE_DBF_TABLE("PRODFRAME;PACKAGE");
  EXPECT_FALSE(f->read_Frame("LUM", "TF-1"));
  EXPECT_FALSE(f->read_Frame_Combi("LUM", "TF-1", "SV15"));
  EXPECT_EQ(f->search_DBF_Frame("LUM", "MOD1"), "");
}

}  // namespace
}  // namespace orv::test
