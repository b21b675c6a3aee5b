// Whole layouts of the layout print control through the PDF printer, read
// back with poppler-utils and zbarimg; the same layout from a layout INI
// file and from system_item rows of the test database.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/RuntimeLog.h"
#include "print/PdfReadBack.h"
#include "print/PrintControl.h"
#include "print/PrintControlSupport.h"
#include "print/Printer.h"
#include "print/XG_Print.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

namespace orv::print {
namespace {

using platform::Value;

constexpr double kBorder = 50;  // the PDF printer's unprintable border
// In 0.1 mm, like the layout positions. Layout y runs down from the top edge and PDF y runs up, so
// a layout y of 220 is expected at 2970 - 220 = 2750, plus the border.
constexpr double kPaperHeight = 2970;

// Page-wide borders and the barcode settings of items 004 and 005 (in both
// modes read from the layout file); the items themselves for mode "INI".
std::string layoutIni(const std::string& name, bool withItems) {
  // The two borders shift the items: the text at 100;200 lands at x 50 + 100 = 150 and y 20 + 200
  // = 220, which checkPage relies on.
  std::string s = "[" + name + "]\nBORDERLEFT=50\nBORDERTOP=20\n";
  // A length of 8 pads the order number with zeros, so 4711 is scanned as 00004711. Changing the
  // length or the height means changing checkPage as well.
  const std::string bars = "BARCODE_TYPE=CODE128\nBARCODE_LEN=8\nBARCODE_WIDTH=100\nBARCODE_HEIGHT=150\n";
  if (withItems) {
    s += "[" + name + "_001]\nTYPE=TEXT\nTEXT=Order #JOB#\nPOSITION=100;200\nALIGNMENT=L\nFONT=12.Arial\n";
    // The fifth field of a tag is text put before the value, so this prints "for Nord". The three
    // empty fields between must stay, as the fields are told apart by their place.
    s += "[" + name + "_002]\nTYPE=TEXT\nTEXT=#CUSTNAME;;;;for #\nPOSITION=100;300\nALIGNMENT=L\n";
    s += "[" + name + "_003]\nTYPE=BOX\nPOSITION=100;400\nPOSITIONEND=900;600\nFILL=2\n";
    s += "[" + name + "_004]\nTYPE=BARCODE\nTEXT=#JOB#\nPOSITION=200;1000\n";
    s += "[" + name + "_005]\nTYPE=BARCODE\nTEXT=#JOB#\nPOSITION=200;1500\n";
    s += "[" + name + "_006]\nTYPE=LINE\nPOSITION=100;1800\nPOSITIONEND=1900;1800\n[" + name +
         "_007]\nLAST=YES\n";
  } else {
    // Bare section headers, there only for the loop below to attach the barcode settings to. The
    // items themselves then have to come from the database.
    s += "[" + name + "_004]\n[" + name + "_005]\n";
  }
  // Settings go into the item sections (appended to those above).
  std::string out;
  // Each line of s must end with a newline. Without a last one, find would give npos, end + 1
  // would wrap to 0 and the loop would start over without end.
  for (size_t at = 0; at < s.size();) {
    const size_t end = s.find('\n', at);
    const std::string line = s.substr(at, end - at);
    out += line + "\n";
    // Placed straight after the header, so the settings fall into that item's section whether or
    // not other keys follow. Item 005 gets the same bars plus the rotation.
    if (line == "[" + name + "_004]") out += bars;
    if (line == "[" + name + "_005]") out += bars + "BARCODE_ROTATE=YES\n";
    at = end + 1;
  }
  return out;
}

// The words serve the position checks; the file is kept with them because the barcodes have to be
// rendered and scanned from the page itself.
struct Printed {
  std::vector<orv::test::PdfWord> words;
  std::filesystem::path file;
};

// Prints the layout with an order 4711 of customer "Nord".
Printed printLayout(const orv::test::TempDir& dir, const std::string& mode, const std::string& name,
                    std::shared_ptr<data::SQL_Connection> connection = nullptr) {
  Printed p;
  // Named after the mode, so INI.pdf and ITEM.pdf can stand side by side in one directory when a
  // test compares the two.
  p.file = dir.path() / (mode + ".pdf");
  std::shared_ptr<PrintDevice> printer = Printer::pdfFile(p.file.string());
  auto job = std::make_shared<XG_Print>(printer);
  auto control = std::make_shared<PrintControl>();
  // The layout file is given by a relative name, so the caller must have made dir the current
  // directory and written LAYOUT.INI before this call.
  control->init(mode, job, printer, "LAYOUT.INI", name, std::move(connection));
  // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value. The
  // closing section 007 with LAST=YES adds no item, which leaves six.
  EXPECT_EQ(control->aItem->size(), 6u);
  auto order = std::make_shared<test::Order>();
  order->cOrdNumbH = "4711";
  auto customer = std::make_shared<test::Customer>();
  customer->cCustName = "Nord";
  PrintControl::Sources s;
  s.order = Value(order);
  s.customer = Value(customer);
  // Tags go into the print texts first, then printData draws those texts. Called the other way
  // round, the page would show the tags as written.
  control->replaceTags(s);
  control->printData();
  // The job has to be ended before the PDF is read back in the next step; until then the document
  // is still being written.
  job->stopPrint();
  p.words = orv::test::pdfWords(p.file);
  return p;
}

// The code in a rectangle of the paper (0.1 mm, y upwards), scanned.
std::string scan(const std::filesystem::path& pdf, double left, double bottom, double width, double height) {
  // 600 dots per inch over 254 tenths of a millimetre, about 2.36 pixels per unit: a width of 1000
  // becomes 2362 pixels, with the fraction cut off.
  const double pixelsPerUnit = 600 / 254.0;
  const auto px = [&](double units) { return std::to_string(static_cast<long>(units * pixelsPerUnit)); };
  // The bottom edge makes the image name unique per scan: the two codes of an INI page go to
  // INI.pdf-2005.png and INI.pdf-1505.png.
  const std::string png = pdf.string() + "-" + std::to_string(static_cast<long>(bottom));
  // pdftoppm counts y from the top, so the rectangle is turned over: bottom 2005 and height 140
  // start at 2970 - 2145 = 825 units. With -singlefile it adds just ".png" to the given name,
  // which the zbarimg call depends on.
  const orv::test::ToolOutput render =
      orv::test::runTool("pdftoppm", {"-r", "600", "-gray", "-png", "-singlefile", "-x", px(left), "-y",
                                      px(kPaperHeight - (bottom + height)), "-W", px(width), "-H", px(height),
                                      pdf.string(), png});
  EXPECT_TRUE(render.ok()) << render.err;
  // With --raw the output is the bare content and a newline for each code found. An empty string
  // therefore means that nothing was readable, and a second code in the rectangle would add a
  // line.
  const orv::test::ToolOutput out = orv::test::runTool("zbarimg", {"--raw", "-q", png + ".png"});
  return out.out;
}

// Holds for both layout sources, since they describe the same page. A failed ASSERT leaves this
// function but not the calling test, which goes on with its next statement.
void checkPage(const Printed& p) {
  // Layout y counts from the top of the paper: 20 + 200 below it.
  const orv::test::PdfWord* order = orv::test::findWord(p.words, "Order");
  ASSERT_NE(order, nullptr);
  // 50 + 50 + 100 = 200: printer border, BORDERLEFT and the item's own x. Left alignment makes
  // this the start of the word.
  EXPECT_NEAR(order->left, kBorder + 50 + 100, 2);
  EXPECT_NEAR(order->bottom, kBorder + kPaperHeight - 220, 12);  // baseline, less the descent
  ASSERT_NE(orv::test::findWord(p.words, "4711"), nullptr);
  const orv::test::PdfWord* nord = orv::test::findWord(p.words, "Nord");
  ASSERT_NE(nord, nullptr);
  ASSERT_NE(orv::test::findWord(p.words, "for"), nullptr);
  // 50 + 2970 - 320 = 2700. The tolerance takes in the descent, as the bottom of a word lies below
  // its baseline.
  EXPECT_NEAR(nord->bottom, kBorder + kPaperHeight - 320, 10);

  // The bars of item 004 stand from page y 2970 - 1020 upwards, 150 high,
  // from x 250; item 005 is turned and still scans.
  const double x = kBorder + 250 - 60;
  // The scanned strip runs from 2005 to 2145, 5 units inside the bars at both ends, which keeps
  // the digits and neighbouring items out. It starts at x 240, 60 units before the bars at 300,
  // because a scanner needs blank space ahead of a code.
  EXPECT_EQ(scan(p.file, x, kBorder + kPaperHeight - 1020 + 5, 1000, 140), "00004711\n");
  EXPECT_EQ(scan(p.file, x, kBorder + kPaperHeight - 1520 + 5, 1000, 140), "00004711\n");
  // Both human-readable texts: "0 0 0 0 4 7 1 1 ", one of them turned.
  int fours = 0;
  // Whole words are compared, so the 4711 in the order text doesn't count. The digits under a
  // barcode are set apart by blanks and come back as single words, one "4" for each code.
  for (const auto& w : p.words) fours += w.text == "4";
  EXPECT_EQ(fours, 2);
}

TEST(PrintControlPdf, LayoutFromIniPrintsTextsAndBarcodes) {
  orv::test::TempDir dir;
  // LAYOUT.INI is opened by its bare name, so the working directory has to be the temporary one
  // while the layout is printed.
  const orv::test::ScopedCwd cwd(dir.path());
  dir.write("LAYOUT.INI", layoutIni("LP", true));
  const Printed p = printLayout(dir, "INI", "LP");
  checkPage(p);
  const orv::test::PdfPages pages = orv::test::pdfPages(p.file);
  // Six items have to fit on one page; printData may not begin a page per item or leave an empty
  // one at the end.
  EXPECT_EQ(pages.count, 1);
}

class PrintControlDb : public orv::test::DbTest {};

// Seven rows are stored but six belong to the layout. The seventh is filed under the same name
// without the backslash, so a query that lost the backslash on its way to the server would pick up
// "other layout" instead of the wanted rows.
TEST_F(PrintControlDb, SameLayoutFromSystemItemPrintsTheSamePositions) {
  // The layout name holds a quote and a backslash; it is a bound value.
  const std::string name = "L'P\\1";
  ASSERT_TRUE(
      db_->exec("CREATE TABLE system_item (keytype1 VARCHAR(20), valtype1 VARCHAR(10), datatype VARCHAR(10), "
                "value1 VARCHAR(50), langnumber INT, color INT, font VARCHAR(30), printpos VARCHAR(40), "
                "alignment VARCHAR(2), value2 TEXT, value3 INT)"))
      << db_->diag().message;
  // Stored out of order; the sort columns decide the item numbers.
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_item VALUES "
                "('L''P\\\\1','B','LINE','',0,0,'','100;1800;1900;1800','','',0),"
                "('L''P\\\\1','A','TEXT',' Order #JOB# ',0,0,'12.Arial','100;200','L','',0),"
                "('L''P\\\\1','A2','BARCODE','#JOB#',0,0,'','200;1000','','',0),"
                "('L''P\\\\1','A1','BOX','',0,NULL,'','100;400;900;600','','FILL#SEP#2',0),"
                "('L''P\\\\1','A','TEXTX','x',0,0,'','1;1','','',0),"
                "('L''P\\\\1','A2','BARCODEZ','#JOB#',0,0,'','200;1500','','',0),"
                "('L''P1','A','TEXT','other layout',0,0,'','100;100','L','',0)"))
      << db_->diag().message;
  // The types TEXTX and BARCODEZ serve to address one row of a pair in an UPDATE. Afterwards there
  // are two TEXT rows under A and two BARCODE rows under A2, as in the INI layout.
  ASSERT_TRUE(
      db_->exec("UPDATE system_item SET value1 = '#CUSTNAME;;;;for #', datatype = 'TEXT', "
                "printpos = '100;300', alignment = 'L' WHERE datatype = 'TEXTX'"))
      << db_->diag().message;
  ASSERT_TRUE(db_->exec("UPDATE system_item SET datatype = 'BARCODE' WHERE datatype = 'BARCODEZ'"));

  orv::test::TempDir dir;
  const orv::test::ScopedCwd cwd(dir.path());
  dir.write("LAYOUT.INI", layoutIni(name, false));
  auto connection = connect();
  auto control = std::make_shared<PrintControl>();
  // No print job is passed, as the items are just read here and nothing is printed. The real print
  // follows through printLayout.
  control->init("ITEM", nullptr,
                std::shared_ptr<PrintDevice>(Printer::pdfFile((dir.path() / "x.pdf").string())), "LAYOUT.INI",
                name, connection);
  ASSERT_EQ(control->aItem->size(), 6u);
  // Items are indexed from 0, but the item constants count elements from 1, hence e - 1.
  const auto el = [&](size_t i, size_t e) { return (*(*control->aItem)[i].array())[e - 1]; };
  // A, A, A1, A2, A2, B; within a valtype1 by datatype.
  EXPECT_EQ(el(0, item::kNumber).text(), "001");
  EXPECT_EQ(el(0, item::kText).text(), "Order #JOB#");  // trimmed
  EXPECT_EQ(el(1, item::kText).text(), "#CUSTNAME;;;;for #");
  EXPECT_EQ(el(2, item::kKind).text(), "BOX");
  EXPECT_EQ(el(2, item::kColor).number(), 1);  // none stored
  // The memo text FILL#SEP#2 sets the fill; the row with an empty memo, checked next, falls back
  // to 3. An empty font likewise becomes 8.Arial.
  EXPECT_EQ(el(2, item::kFill).number(), 2);
  EXPECT_EQ(el(0, item::kFill).number(), 3);
  EXPECT_EQ(el(1, item::kFont).text(), "8.Arial");
  EXPECT_EQ(el(5, item::kKind).text(), "LINE");

  const Printed fromItems = printLayout(dir, "ITEM", name, connection);
  checkPage(fromItems);
  // Now with the item sections, since INI mode takes its items from here. This has to come after
  // the ITEM print, which must find its items in the table alone.
  dir.write("LAYOUT.INI", layoutIni(name, true));
  const Printed fromIni = printLayout(dir, "INI", name);
  // The sizes must agree before the loop, which uses one index for both lists. The positions may
  // differ by 0.5 units, 0.05 mm.
  ASSERT_EQ(fromItems.words.size(), fromIni.words.size());
  for (size_t i = 0; i < fromIni.words.size(); ++i) {
    EXPECT_EQ(fromItems.words[i].text, fromIni.words[i].text);
    EXPECT_NEAR(fromItems.words[i].left, fromIni.words[i].left, 0.5);
    EXPECT_NEAR(fromItems.words[i].bottom, fromIni.words[i].bottom, 0.5);
  }
}

// Five rows, each with its own edge: two, one, three and four position pieces, a piece that is no
// number, and empty or NULL values in the other columns. The valtype1 values 1 to 5 fix their
// order.
TEST_F(PrintControlDb, PrintposPiecesColoursAndMemoValues) {
  ASSERT_TRUE(
      db_->exec("CREATE TABLE system_item (keytype1 VARCHAR(20), valtype1 VARCHAR(10), datatype "
                "VARCHAR(10), value1 VARCHAR(50), langnumber INT, color INT, font VARCHAR(30), printpos "
                "VARCHAR(40), alignment VARCHAR(2), value2 TEXT, value3 INT)"));
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_item VALUES "
                "('P','1','TEXT','',0,7,'','100;200','',NULL,NULL),"
                "('P','2','TEXT','',0,0,'','100','','',0),"
                "('P','3','LINE','',0,NULL,'','100;200;300','','LINETYPE#SEP#2',0),"
                "('P','4','BITMAP','',0,0,'','10;20;30;40','','ANGLE#SEP#90#CRLF#FILL#SEP#1',213),"
                "('P','5','QR','',0,0,'','x;20','','',0)"));
  orv::test::TempDir dir;
  auto control = std::make_shared<PrintControl>();
  control->init("ITEM", nullptr,
                std::shared_ptr<PrintDevice>(Printer::pdfFile((dir.path() / "x.pdf").string())), "NONE.INI",
                "P", connect());
  ASSERT_EQ(control->aItem->size(), 5u);
  const auto el = [&](size_t i, size_t e) { return (*(*control->aItem)[i].array())[e - 1]; };
  // Joins a two-element position back into the form used in printpos, so the expectations read
  // like the stored rows.
  const auto pair = [&](size_t i, size_t e) {
    const auto& a = *el(i, e).array();
    return std::to_string(static_cast<int>(a[0].number())) + ";" +
           std::to_string(static_cast<int>(a[1].number()));
  };
  EXPECT_EQ(pair(0, item::kPos), "100;200");
  EXPECT_EQ(pair(0, item::kPosEnd), "0;0");
  EXPECT_EQ(el(0, item::kColor).number(), 7);
  // A lone "100" is no position: both coordinates become 0, not just the missing one.
  EXPECT_EQ(pair(1, item::kPos), "0;0");
  // A stored colour of 0 reads as 1, just as NULL does, while the 7 of the first row is kept.
  EXPECT_EQ(el(1, item::kColor).number(), 1);
  // With three pieces the start is still taken, but the third is dropped and not read as half an
  // end position.
  EXPECT_EQ(pair(2, item::kPos), "100;200");
  EXPECT_EQ(pair(2, item::kPosEnd), "0;0");
  EXPECT_EQ(el(2, item::kLineType).number(), 2);
  EXPECT_EQ(pair(3, item::kPos), "10;20");
  EXPECT_EQ(pair(3, item::kPosEnd), "30;40");
  // The memo holds name and value pairs: #SEP# parts a name from its value and #CRLF# parts the
  // pairs, so one memo gives angle 90 and fill 1.
  EXPECT_EQ(el(3, item::kAngle).number(), 90);
  EXPECT_EQ(el(3, item::kFill).number(), 1);
  EXPECT_EQ(el(3, item::kBitmap).number(), 213);
  EXPECT_EQ(el(0, item::kFill).number(), 3);
  EXPECT_EQ(el(0, item::kAlign).text(), "R");
  // The "x" counts as 0 without spoiling the piece after it.
  EXPECT_EQ(pair(4, item::kPos), "0;20");
  EXPECT_EQ(el(4, item::kKind).text(), "QR");  // read, prints nothing
}

// The program's own system_item table holds every column a layout row needs.
TEST_F(PrintControlDb, LayoutStoredInTheProgramsOwnItemTable) {
  createSchema();
  // The columns are named, so the insert doesn't depend on the table's column order or on further
  // columns. The rows go in as 2, 1, 3 and must come out sorted by valtype1, with TEXT first.
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_item (keytype1, valtype1, datatype, value1, langnumber, color, font, "
                "printpos, alignment, value2, value3) VALUES "
                "('SHEET','2','BOX','',0,255,'','100;400;900;600','','FILL#SEP#2',0),"
                "('SHEET','1','TEXT',' Order #JOB# ',0,0,'12.Arial','100;200','L','',0),"
                "('SHEET','3','BITMAP','',0,0,'','10;20;30;40','','ANGLE#SEP#90',213)"))
      << db_->diag().message;
  orv::test::TempDir dir;
  auto control = std::make_shared<PrintControl>();
  control->init("ITEM", nullptr,
                std::shared_ptr<PrintDevice>(Printer::pdfFile((dir.path() / "x.pdf").string())), "NONE.INI",
                "SHEET", connect());
  ASSERT_EQ(control->aItem->size(), 3u);
  const auto el = [&](size_t i, size_t e) { return (*(*control->aItem)[i].array())[e - 1]; };
  EXPECT_EQ(el(0, item::kKind).text(), "TEXT");
  EXPECT_EQ(el(0, item::kText).text(), "Order #JOB#");
  EXPECT_EQ(el(0, item::kFont).text(), "12.Arial");
  EXPECT_EQ(el(0, item::kAlign).text(), "L");
  EXPECT_EQ(el(1, item::kKind).text(), "BOX");
  EXPECT_EQ(el(1, item::kColor).number(), 255);
  EXPECT_EQ(el(1, item::kFill).number(), 2);
  EXPECT_EQ((*el(1, item::kPosEnd).array())[0].number(), 900);
  EXPECT_EQ(el(2, item::kBitmap).number(), 213);
  EXPECT_EQ(el(2, item::kAngle).number(), 90);
}

// An empty table must leave aItem as an empty array, not a null pointer, and leave a trace in the
// runtime log.
TEST_F(PrintControlDb, NoRowsGiveNoItems) {
  ASSERT_TRUE(
      db_->exec("CREATE TABLE system_item (keytype1 VARCHAR(20), valtype1 VARCHAR(10), datatype "
                "VARCHAR(10), value1 VARCHAR(50), langnumber INT, color INT, font VARCHAR(30), printpos "
                "VARCHAR(40), alignment VARCHAR(2), value2 TEXT, value3 INT)"));
  std::vector<std::string> log;
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { log.emplace_back(l); });
  orv::test::TempDir dir;
  auto control = std::make_shared<PrintControl>();
  control->init("ITEM", nullptr,
                std::shared_ptr<PrintDevice>(Printer::pdfFile((dir.path() / "x.pdf").string())), "NONE.INI",
                "' OR ''='", connect());
  // Put back before the checks: the hook writes into the local log vector and must not outlive it.
  platform::setRuntimeLogHook(saved);
  EXPECT_TRUE(control->aItem->empty());
  EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace orv::print
