// The shape library table without the window: paging, search, save, load,
// delete and export over tables made for the test (and the one a new data
// folder gets), some records deleted, one table locked by another process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/RecordObject.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/Shapes.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "util/StrToHex.h"
#include "windows/shape/ShapeFakes.h"
#include "windows/shape/ShapeLibrary.h"

namespace orv::windows::shape {
namespace {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

// Runs the library functions on a real FRAME table that the Library fixture creates in a temporary
// folder, opens with two indexes and fills with numbered records. loadLibraryPage returns rows and
// a top record number, and the tests hand that number back for the next step. Record numbers from
// the rows go on to deleteFromLibrary, the rows themselves to loadFromLibrary. orderShape builds
// the order that saveToLibrary stores. Tests that need records build a Library of their own, so no
// record carries over from one case to another.
std::string circleHex(double radius) { return fakes::vcaHex(geo::test::circle(360, radius)); }

// A table on disk for the length of one test. The constructor creates the file from the program's
// own field list and then opens it, so field widths, and the blanks that pad stored text, are
// those of the real table.
struct Library {
  Library() {
    // Set before anything is read: the paging and counting tests expect a deleted record to vanish
    // from pages and from countRecords, although deleting is all they do to it.
    data::setHideDeleted(true);
    formats::vca::registerVcaFunctions(platform::functions());
    const auto fields = tables::ownTableFields("FRAME");
    EXPECT_TRUE(fields);
    std::string error;
    EXPECT_TRUE(platform::dbf::createTable(dir.path() / "SALES_FRAME.DBF", *fields, &error)) << error;
    open();
  }
  void open() {
    // Both index keys begin with suppcode, so the records of one edition lie together, sorted
    // within it by frame number or by reference. The expected pages follow the second order, the
    // one by reference.
    table = std::make_unique<data::DBF_Table>(
        platform::programPath(dir.path()) + "\\", "SALES_FRAME.DBF", "FRAME",
        std::vector<data::DbfIndexEntry>{{"SALES_FRAME.NTX", "FRAMENO", true, "suppcode+frameno"},
                                         {"SALES_FRAME_REF.NTX", "REFER", true, "suppcode+freference"}},
        false, false, 1, false);
    EXPECT_TRUE(table->aStruc);
  }
  // The destructor body runs before the members go, so the table is closed while its folder still
  // exists.
  ~Library() {
    if (table) table->close();
  }
  // Records "R01" ... of edition "LUM", kinds C, S, I, U in turn.
  void fill(int count, const std::string& edition = "LUM") {
    // The kind follows from the number: R01 is "C", R02 "S", R03 "I", R04 "U", and R05 is "C"
    // again. Tests that depend on a kind pick the record by this rule.
    static const char* kinds[] = {"C", "S", "I", "U"};
    for (int i = 1; i <= count; ++i) {
      const data::RecordPtr r = table->Record();
      char ref[16];
      // Two digits with a leading zero make text order equal to number order, R02 before R10. That
      // holds up to R99; a larger count would sort R100 between R10 and R11.
      std::snprintf(ref, sizeof ref, "R%02d", i);
      r->set("RECTYPE", "F");
      r->set("FTYPE", kinds[(i - 1) % 4]);
      r->set("SUPPCODE", edition);
      r->set("FRAMENO", std::string("FN") + ref);
      r->set("FREFERENCE", ref);
      r->set("TRCTYPE", "VCA");
      r->set("DBL", 18.0);
      r->set("FORM", hex);
      // ASSERT_TRUE returns from the function it stands in, which is why fill returns void. It
      // stops the filling only; the calling test goes on with the records inserted so far.
      ASSERT_TRUE(table->insert(r));
    }
  }
  // References come back padded to the width of their field, so they are trimmed here before being
  // compared with the short names that range makes.
  std::vector<std::string> refs(const LibraryPage& page) const {
    std::vector<std::string> out;
    for (const LibraryRow& row : page.rows) out.push_back(platform::allTrim(row.reference));
    return out;
  }
  // Builds the expected references from both ends inclusive, leaving out the numbers in skip.
  // range(1, 16, {3}) has 15 entries, a full page; a skip number outside the range changes
  // nothing.
  static std::vector<std::string> range(int from, int to, std::vector<int> skip = {}) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
      if (std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
      char ref[16];
      std::snprintf(ref, sizeof ref, "R%02d", i);
      out.push_back(ref);
    }
    return out;
  }

  // Declared before table because members are destroyed in reverse order: the table object goes
  // first, its folder after it.
  test::TempDir dir;
  std::unique_ptr<data::DBF_Table> table;
  std::string hex = circleHex(22);
};

// The steps of one case form a chain: each starts from the nTop the step before returned, so their
// order matters. A page holds 15 rows. With 20 records, "N" from R01 would leave only R16 to R20,
// so the page is filled up from the front and shows R06 to R20.
TEST(ShapeLibrary, Paging) {
  struct Step {
    const char* direction;
    int first, last;  // shown references; 0, 0 for none
    bool atBegin, atEnd;
  };
  struct Case {
    int records;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {20,
       {{"F", 1, 15, true, false},
        {"N", 6, 20, false, true},
        {"P", 1, 15, true, false},
        {"L", 6, 20, false, true},
        {"R", 6, 20, false, true}}},
      {15, {{"F", 1, 15, true, true}, {"L", 1, 15, true, true}, {"N", 1, 15, false, true}}},
      // Fewer than 15 from the end: the page starts at the first and stays there.
      {14, {{"L", 1, 14, true, true}, {"P", 1, 14, true, true}}},
      {0, {{"F", 0, 0, true, true}, {"L", 0, 0, true, true}}},
  };
  for (const Case& c : cases) {
    Library lib;
    lib.fill(c.records);
    long nTop = 0;
    for (const Step& s : c.steps) {
      // Names the case in a failure message, for example "20 N" for the next-page step over 20
      // records.
      SCOPED_TRACE(std::to_string(c.records) + " " + s.direction);
      const LibraryPage page = loadLibraryPage(*lib.table, s.direction, nTop);
      nTop = page.nTop;
      // A first of 0 stands for an empty page. It is tested apart because range(0, 0) would give
      // "R00", not an empty list.
      EXPECT_EQ(lib.refs(page), s.first ? Library::range(s.first, s.last) : std::vector<std::string>{});
      EXPECT_EQ(page.atBegin, s.atBegin);
      EXPECT_EQ(page.atEnd, s.atEnd);
    }
  }
}

TEST(ShapeLibrary, DeletedRecordsAreSkippedAndTheRebuiltPageStartsBefore) {
  Library lib;
  lib.fill(20);
  const LibraryPage first = loadLibraryPage(*lib.table, "F", 0);
  // Rows count from 0, so rows[2] is R03. Its deletion pulls R16 onto the rebuilt page: R01 to R16
  // without R03 is again 15 rows.
  ASSERT_TRUE(deleteFromLibrary(*lib.table, first.rows[2].recNo));  // R03
  EXPECT_EQ(lib.refs(loadLibraryPage(*lib.table, "R", first.nTop)), Library::range(1, 16, {3}));
  // The next page starts 15 shown records on, at R17; with it deleted the
  // rebuilt page counts from R16.
  const LibraryPage next = loadLibraryPage(*lib.table, "N", first.nTop);
  // nTop need not be the first row shown. Here the page was filled up to begin at R06, while
  // next.nTop is the record of R17, which the following deletion removes.
  ASSERT_EQ(lib.refs(next).front(), "R06");
  ASSERT_TRUE(deleteFromLibrary(*lib.table, next.nTop));
  const LibraryPage rebuilt = loadLibraryPage(*lib.table, "R", next.nTop);
  // From R16 on only R16, R18, R19 and R20 are left, so the page is filled up from the front: R05
  // to R20 without R17 makes 15 rows. The 3 lies below the range and has no effect.
  EXPECT_EQ(lib.refs(rebuilt), Library::range(5, 20, {3, 17}));
  EXPECT_FALSE(rebuilt.atBegin);
  // The table's first deleted: the page stays on the first remaining record.
  ASSERT_TRUE(deleteFromLibrary(*lib.table, first.nTop));
  const LibraryPage top = loadLibraryPage(*lib.table, "R", first.nTop);
  EXPECT_EQ(lib.refs(top).front(), "R02");
  EXPECT_TRUE(top.atBegin);
  // Record number 0 stands for no record, as in a search without a match; deleting it is refused
  // and reported as false.
  EXPECT_FALSE(deleteFromLibrary(*lib.table, 0));
}

TEST(ShapeLibrary, SearchIsCaseSensitiveWithinTheEdition) {
  Library lib;
  lib.fill(12);
  lib.fill(3, "ZZ");
  struct Case {
    const char* edition;
    const char* text;
    const char* found;  // "" for none
  };
  // The text matches the start of a reference and the first match in order wins: "R1" gives R10,
  // ahead of R11 and R12. An empty text finds nothing. "ZZ" holds only R01 to R03, so "R1" must
  // not run on into the other edition. "LUMX" is cut to the three characters of the edition field
  // and searches "LUM".
  const Case cases[] = {{"LUM", "R1", "R10"}, {"LUM", "r1", ""}, {"LUM", "R03", "R03"}, {"LUM", "", ""},
                        {"ZZ", "R0", "R01"},  {"ZZ", "R1", ""},  {"LUMX", "R1", "R10"}};
  for (const Case& c : cases) {
    const long rec = searchLibrary(*lib.table, c.edition, c.text);
    std::string ref;
    if (rec > 0)
      if (const data::RecordPtr r = lib.table->fetchRecord(rec))
        ref = platform::allTrim(r->get("FREFERENCE").text());
    EXPECT_EQ(ref, c.found) << c.edition << " " << c.text;
    if (rec > 0) {
      EXPECT_EQ(platform::allTrim(lib.table->fetchRecord(rec)->get("SUPPCODE").text()),
                c.edition == std::string("LUMX") ? "LUM" : c.edition);
    }
  }
}

// An order with a value in each group the save has to handle: the shape itself, the DBL, the frame
// values such as cFTyp and lPolish, and drill holes. The box of 44 belongs to a circle of radius
// 22, whose circumference is about 138.2.
std::shared_ptr<orv::shape::records::Form_Header> orderShape(const std::string& hex, int holes) {
  auto f = std::make_shared<orv::shape::records::Form_Header>();
  f->clear();
  f->cTracerHex = hex;
  f->cTracerTyp = "VCA";
  f->lForm = true;
  f->nDbl = 19;
  f->cETyp = "2";
  f->cFTyp = "3";
  f->lPolish = true;
  f->oSideR->aBox = std::make_shared<Array>(Array{Value(44.0), Value(44.0)});
  f->oSideR->nCirc = 138.2;
  f->oSideR->cBevP = "7";
  f->oSideR->nFCrv = 4;
  geo::DrillList right;
  // Hole i runs from (10 + i, i) to (11 + i, i), so no two holes are equal. The last argument,
  // 1.5, is the value looked for later in the stored drill text as _DRHTHK=1.5.
  for (int i = 0; i < holes; ++i) right.push_back(geo::makeHole(10 + i, i, 11 + i, i, 2.2, 0, 1.5));
  f->oSideR->aDrillhole = std::make_shared<Array>(*geo::drillListValue(right).array());
  // The left side gets the mirrored holes in an array of its own, so both sides have the same
  // number of holes but share no array.
  f->oSideL->aDrillhole = std::make_shared<Array>(*geo::drillListValue(geo::mirrored(right)).array());
  return f;
}

// handleFrame must have the same meaning in both directions. Without it the save leaves FTYP and
// DRILL blank and the load leaves the target's frame values alone, while shape, box and DBL are
// carried either way.
TEST(ShapeLibrary, SaveAndLoadWithAndWithoutFrameValues) {
  for (bool handleFrame : {false, true}) {
    SCOPED_TRACE(handleFrame);
    Library lib;
    const auto order = orderShape(lib.hex, 6);
    ASSERT_EQ(saveToLibrary(*lib.table, *order, "Round 44", "KIWNO", handleFrame), LibrarySave::Saved);
    ASSERT_EQ(saveToLibrary(*lib.table, *order, "Round 44", "KIWNO", handleFrame), LibrarySave::Saved);
    const LibraryPage page = loadLibraryPage(*lib.table, "F", 0);
    ASSERT_EQ(lib.refs(page), (std::vector<std::string>{"Round 44", "Round 44"}));  // duplicates allowed
    const data::RecordPtr stored = lib.table->fetchRecord(page.rows[0].recNo);
    // The edition "KIWNO" is stored as its first three characters.
    EXPECT_EQ(stored->get("SUPPCODE").text(), "KIW");
    EXPECT_EQ(platform::allTrim(stored->get("FTYPE").text()), "U");
    EXPECT_EQ(stored->get("FORM").text(), lib.hex);
    EXPECT_EQ(stored->get("HBOX").number(), 44);
    EXPECT_EQ(platform::allTrim(stored->get("FTYP").text()), handleFrame ? "3" : "");
    // Six holes of both sides fit the memo.
    const std::string drill = stored->get("DRILL").text();
    if (handleFrame) {
      // The text is decoded again, not compared as a string: both sides with six holes each must
      // come back, which a text cut off at the end would not give.
      const geo::DecodedDrill d = geo::DECODEDRILLHOLE(drill, "B", "VCA");
      ASSERT_TRUE(d.pair);
      EXPECT_EQ(d.pair->right.size(), 6u);
      EXPECT_EQ(d.pair->left.size(), 6u);
      EXPECT_NE(drill.find("_DRHTHK=1.5"), std::string::npos) << drill;
    } else {
      EXPECT_TRUE(platform::allTrim(drill).empty());
    }

    // Into another order: the DBL only where it has none.
    for (double dbl : {0.0, 21.0}) {
      auto target = std::make_shared<orv::shape::records::Form_Header>();
      target->clear();
      target->nDbl = dbl;
      // The target starts with an empty array, so the size can be read, and is expected to be 0,
      // when no frame values are loaded.
      target->oSideR->aDrillhole = std::make_shared<Array>();
      // The "-" is a marker: it shows that loading left the variable untouched, which an empty
      // start value could not tell from being cleared.
      std::string shapeId = "-";
      loadFromLibrary(page.rows[0], *target, handleFrame, true, &shapeId);
      EXPECT_EQ(target->cTracerTyp, "VCA");
      EXPECT_FALSE(target->cTracerHex.empty());
      EXPECT_TRUE(target->lForm);
      EXPECT_EQ(target->nDbl, dbl == 0 ? 19 : 21);
      EXPECT_EQ(shapeId, "-");  // a "U" shape has no frame number to take
      // The value comes back at the width of its field, "3" with one blank, because loading does
      // not trim it.
      EXPECT_EQ(target->cFTyp, handleFrame ? "3 " : "");
      EXPECT_EQ(target->lPolish, handleFrame);
      EXPECT_EQ(target->oSideR->aDrillhole->size(), handleFrame ? 6u : 0u);
    }
  }
}

TEST(ShapeLibrary, RefusedReferencesAndEditionCodes) {
  Library lib;
  const auto order = orderShape(lib.hex, 0);
  EXPECT_EQ(saveToLibrary(*lib.table, *order, "", "LUM", false), LibrarySave::Empty);
  EXPECT_EQ(saveToLibrary(*lib.table, *order, "   ", "LUM", false), LibrarySave::Empty);
  // The limit is 30 characters: 31 are refused, 30 are saved further down. Refused saves must
  // leave no record behind, hence the count of 0 in between.
  EXPECT_EQ(saveToLibrary(*lib.table, *order, std::string(31, 'x'), "LUM", false), LibrarySave::TooLong);
  EXPECT_EQ(lib.table->countRecords(), 0);
  EXPECT_EQ(saveToLibrary(*lib.table, *order, std::string(30, 'x'), "AB", false), LibrarySave::Saved);
  EXPECT_EQ(lib.table->fetchRecord(loadLibraryPage(*lib.table, "F", 0).rows[0].recNo)->get("SUPPCODE").text(),
            "AB ");
  // An edition code is always three characters wide, so an empty one becomes three blanks, just as
  // "AB" is stored with one blank behind it.
  EXPECT_EQ(libraryEdition(""), "   ");
}

TEST(ShapeLibrary, AFrameShapeGivesItsNumber) {
  Library lib;
  lib.fill(1);  // R01 is of kind "C"
  const LibraryPage page = loadLibraryPage(*lib.table, "F", 0);
  // The store flag decides whether the caller's shape id is written. For this frame shape it
  // receives FRAMENO, "FNR01"; with the flag off the id stays empty.
  for (bool store : {false, true}) {
    auto target = std::make_shared<orv::shape::records::Form_Header>();
    target->clear();
    std::string shapeId;
    loadFromLibrary(page.rows[0], *target, false, store, &shapeId);
    EXPECT_EQ(platform::allTrim(shapeId), store ? "FNR01" : "");
  }
}

TEST(ShapeLibrary, ALockedTableRefusesSaveAndDelete) {
  Library lib;
  lib.fill(2);
  // The page is read before the lock is taken, so the deletion below has a valid record number and
  // can fail only because of the lock.
  const LibraryPage page = loadLibraryPage(*lib.table, "F", 0);
  const auto order = orderShape(lib.hex, 0);
  {
    // The holder lives only in this block. The count and the page below are read after it is gone
    // and show that the refused save and deletion changed nothing.
    test::LockHolder other(lib.dir.path() / "SALES_FRAME.DBF", platform::LockMode::Exclusive,
                           {platform::dbf::kLockBase, 1000000000});
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(saveToLibrary(*lib.table, *order, "New", "LUM", false), LibrarySave::Failed);
    EXPECT_FALSE(deleteFromLibrary(*lib.table, page.rows[0].recNo));
  }
  EXPECT_EQ(lib.table->countRecords(), 2);
  EXPECT_EQ(lib.refs(loadLibraryPage(*lib.table, "F", 0)), Library::range(1, 2));
}

TEST(ShapeLibrary, ExportNames) {
  struct Case {
    const char* reference;
    const char* name;  // "" refused
  };
  // Each character that a file name cannot hold becomes one underscore, so "a" with six of them
  // gives six underscores. Dots and trailing blanks are kept. With the separators replaced,
  // "..\..\x" is a single plain name. References of only blanks, "." or ".." get no name at all.
  const Case cases[] = {
      {"AB   ", "AB   .vca"},
      {"a/b", "a_b.vca"},
      {"..\\..\\x", ".._.._x.vca"},
      {"C:evil", "C_evil.vca"},
      {"a*?\"<>|", "a______.vca"},
      {"..", ""},
      {".", ""},
      {"   ", ""},
      {"line\nbreak", "line_break.vca"},
      {"Round 44", "Round 44.vca"},
  };
  for (const Case& c : cases) EXPECT_EQ(exportFileName(c.reference).value_or(""), c.name) << c.reference;
}

TEST(ShapeLibrary, ExportCountsWrittenSkippedAndFailed) {
  Library lib;
  lib.fill(2);
  // A record without tracer data can be saved, but there is nothing to write for it, so the export
  // counts it as skipped. The reference ".." has a shape but no usable file name and counts as
  // failed.
  const auto order = orderShape("", 0);
  order->cTracerTyp = "";
  ASSERT_EQ(saveToLibrary(*lib.table, *order, "empty", "LUM", false), LibrarySave::Saved);
  ASSERT_EQ(saveToLibrary(*lib.table, *orderShape(lib.hex, 0), "..", "LUM", false), LibrarySave::Saved);
  std::filesystem::create_directories(lib.dir.path() / "EXPORT");
  const std::string folder = platform::programPath(lib.dir.path() / "EXPORT") + "\\";
  const LibraryExport counts = exportLibrary(*lib.table, folder);
  EXPECT_EQ(counts.written, 2);
  EXPECT_EQ(counts.skipped, 1);
  EXPECT_EQ(counts.failed, 1);
  // The reference as stored, its field's trailing blanks included.
  EXPECT_TRUE(std::filesystem::exists(lib.dir.path() / "EXPORT" / ("R01" + std::string(27, ' ') + ".vca")));
  EXPECT_FALSE(std::filesystem::exists(lib.dir.path() / "...vca"));
  // A missing folder: every shape fails, nothing is written anywhere.
  const LibraryExport missing =
      exportLibrary(*lib.table, platform::programPath(lib.dir.path() / "NONE") + "\\");
  EXPECT_EQ(missing.written, 0);
  // R01, R02 and ".." fail, while the record without a shape is still skipped: having no shape is
  // counted apart from whether the folder can be written to.
  EXPECT_EQ(missing.failed, 3);
  EXPECT_EQ(missing.skipped, 1);
}

// A reference with umlauts (program text, OEM) names its file on disk with
// the letters the user reads, in a folder whose name has them too.
TEST(ShapeLibrary, ExportNamesTheFileWithTheLettersOfTheReference) {
  // In the saved reference, \x81 is the OEM byte for the letter u with umlaut; the escape ends
  // before "n", which is no hex digit. The reference has 7 characters, so 23 blanks fill its field
  // of 30 and appear in the file name too.
  Library lib;
  ASSERT_EQ(saveToLibrary(*lib.table, *orderShape(lib.hex, 0), "Gr\x81n 44", "LUM", false),
            LibrarySave::Saved);
  const std::filesystem::path folder = lib.dir.path() / "Fassungen f\u00fcr M\u00fcller";
  std::filesystem::create_directories(folder);
  const LibraryExport counts = exportLibrary(*lib.table, platform::programPath(folder) + "\\");
  EXPECT_EQ(counts.written, 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / ("Gr\u00fcn 44" + std::string(23, ' ') + ".vca")));
}

}  // namespace
}  // namespace orv::windows::shape
