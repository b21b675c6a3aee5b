// Layouts of the layout print control read from layout INI files, and the
// items handed to the page object.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassRegistry.h"
#include "print/PrintControl.h"
#include "print/PrintControlSupport.h"
#include "print/XG_Print.h"
#include "support/TempDir.h"
#include "ui/Colors.h"

namespace orv::print {
namespace {

using platform::Array;
using platform::Value;

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

// Writes a value as text so that whole nested arrays can be compared in one expectation. Nil
// becomes NIL, and kinds not handled here become a question mark.
std::string shown(const Value& v) {
  if (v.isArray()) {
    std::string s = "{";
    for (size_t i = 0; i < v.array()->size(); ++i) s += (i ? "," : "") + shown((*v.array())[i]);
    return s + "}";
  }
  if (v.isNumber()) {
    std::string s = std::to_string(v.number());
    // std::to_string gives a double six decimals. 100 starts as "100.000000", loses the zeros down
    // to the point and then the point itself; 2.5 stays "2.5". The zeros before the point are kept
    // because the search stops there.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  if (v.isText()) return "\"" + v.text() + "\"";
  return v.isNil() ? "NIL" : "?";
}

// Keeps order and duplicates, so tests can count how often a call was made. Searching backwards
// from position 0 can match only at the start.
std::vector<std::string> matching(const std::vector<std::string>& calls, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

class PrintControlLayout : public testing::Test {
 protected:
  // The hook writes into this fixture's log, so TearDown() has to put the previous hook back
  // before the fixture is gone.
  void SetUp() override {
    savedLog = platform::setRuntimeLogHook([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override { platform::setRuntimeLogHook(savedLog); }

  // init() already reads the layout, so the items are there on return. Controls made in one test
  // share the same job and device.
  std::shared_ptr<PrintControl> make(const std::string& layout = "L", const std::string& mode = "INI") {
    auto c = std::make_shared<PrintControl>();
    c->init(mode, job, device, "LAYOUT.INI", layout);
    return c;
  }
  const Array& itemOf(const PrintControl& c, size_t i) { return *(*c.aItem)[i].array(); }
  // The item:: constants count from 1, hence the subtraction.
  Value el(const PrintControl& c, size_t i, size_t e) { return itemOf(c, i)[e - 1]; }

  platform::RuntimeLogHook savedLog;
  std::vector<std::string> log;
  orv::test::TempDir dir;
  // Makes the temporary directory current, so that the bare name LAYOUT.INI finds the file written
  // there. Declared after dir, it is destroyed first, before the directory goes.
  orv::test::ScopedCwd cwd{dir.path()};
  std::shared_ptr<test::RecordingDevice> device = std::make_shared<test::RecordingDevice>();
  std::shared_ptr<XG_Print> job = std::make_shared<XG_Print>(device);
};

TEST_F(PrintControlLayout, SectionsWithGapsIgnoreAndLast) {
  dir.write("LAYOUT.INI",
            "[L_001]\nTYPE=TEXT\nTEXT=Job #JOB#\nPOSITION=100;200\nFONT=10.Arial\n"
            "[L_002]\nTYPE=BOX\nPOSITION=100\nPOSITIONEND=300;400\nCOLOR=255;128;0\nFILL=2\n"
            "[L_003]\nTYPE=LINE\nIGNORE=YES\n"
            "[L_004]\nTEXT=no type\n"
            "[L_005]\nTYPE=QR\nCOLOR=255\nPOSITION=abc;7\n"
            "[L_006]\nTYPE=TEXT\nLAST=YES\n"
            "[L_007]\nTYPE=TEXT\n");
  auto c = make();
  // Five sections before the end marker give three items: 003 is ignored and 004 has no type. 006
  // ends the reading and is not kept itself, so 007 is never reached.
  ASSERT_EQ(c->aItem->size(), 3u);
  EXPECT_EQ(el(*c, 0, item::kNumber).text(), "001");
  EXPECT_EQ(el(*c, 1, item::kNumber).text(), "002");
  // An item keeps the number of its section, not its place in the list: index 2 holds 005.
  EXPECT_EQ(el(*c, 2, item::kNumber).text(), "005");
  EXPECT_EQ(el(*c, 2, item::kKind).text(), "QR");  // kept, prints nothing
  // Defaults of a text item.
  EXPECT_EQ(shown(el(*c, 0, item::kPos)), "{100,200}");
  EXPECT_EQ(shown(el(*c, 0, item::kPosEnd)), "{0,0}");
  EXPECT_EQ(el(*c, 0, item::kPrintText).text(), "Job #JOB#");
  EXPECT_EQ(el(*c, 0, item::kFont).text(), "10.Arial");
  EXPECT_EQ(el(*c, 0, item::kAlign).text(), "R");
  EXPECT_EQ(el(*c, 0, item::kColor).number(), 1);
  EXPECT_EQ(el(*c, 0, item::kFill).number(), 3);
  EXPECT_EQ(el(*c, 0, item::kLineType).number(), 0);
  EXPECT_EQ(el(*c, 0, item::kLangNum).number(), 0);
  // A one-number position is padded with 0; a short colour takes 0 for the rest.
  EXPECT_EQ(shown(el(*c, 1, item::kPos)), "{100,0}");
  EXPECT_EQ(el(*c, 1, item::kColor).number(), ui::rgbColor(255, 128, 0));
  EXPECT_EQ(el(*c, 2, item::kColor).number(), ui::rgbColor(255, 0, 0));
  EXPECT_EQ(el(*c, 1, item::kFill).number(), 2);
  // A position that is no number counts as 0 and is logged.
  EXPECT_EQ(shown(el(*c, 2, item::kPos)), "{0,7}");
  EXPECT_FALSE(matching(log, "PrintControl: L_005 POSITION").empty());

  c->readLayout();
  EXPECT_EQ(c->aItem->size(), 3u);  // read again, not twice
}

TEST_F(PrintControlLayout, ProbingWithoutLastAndMissingLayouts) {
  dir.write("LAYOUT.INI", "[L_999]\nTYPE=TEXT\n[L_1001]\nTYPE=LINE\n[L_1003]\nTYPE=BOX\n");
  auto c = make();
  // The empty numbers 1 to 998 and 1000 do not stop the search, but 1002 does, so 1003 is not
  // found.
  ASSERT_EQ(c->aItem->size(), 2u);  // 1002 is empty and above 1000: the end
  EXPECT_EQ(el(*c, 0, item::kNumber).text(), "999");
  EXPECT_EQ(el(*c, 1, item::kNumber).text(), "1001");

  log.clear();
  EXPECT_TRUE(make("NOLAYOUT")->aItem->empty());
  EXPECT_FALSE(log.empty());
  // The section exists in the file, but with a mode other than INI it is not read.
  EXPECT_TRUE(make("L", "XYZ")->aItem->empty());
}

TEST_F(PrintControlLayout, PositionsSpecialTagsAndByName) {
  dir.write("LAYOUT.INI", "");
  auto c = make();
  const Value in = arr({50.0, 100.0});
  // Layout positions count down from the top of a sheet 2970 high, so y 100 becomes 2870. The
  // result is not clamped: 3000 gives -30.
  EXPECT_EQ(shown(c->getPos(in)), "{50,2870}");
  // Arrays are shared by reference, so this shows that getPos() returns a new one and leaves its
  // argument alone.
  EXPECT_EQ(shown(in), "{50,100}");
  EXPECT_EQ(shown(c->getPos(arr({0.0, 3000.0}))), "{0,-30}");

  // Both the inner and the outer array are changed after the call. The control must see neither
  // change, which takes a copy of both levels.
  Value special = arr({arr({"MYTAG", "", "abc"})});
  c->setSpecial(special);
  (*(*special.array())[0].array())[2] = "changed";
  special.array()->push_back(arr({"X", "", "y"}));
  ASSERT_EQ(c->aSpecial->size(), 1u);
  EXPECT_EQ((*(*c->aSpecial)[0].array())[2].text(), "abc");

  // Reached by name, as the program reaches it.
  platform::registerClass<PrintControl>();
  const platform::ObjectPtr o = platform::classes().create("PrintControl");
  ASSERT_NE(o, nullptr);
  const platform::EvalResult r =
      platform::callMethod(Value(o), "init", {Value("INI"), Value(job), Value(device), "LAYOUT.INI", "L"});
  ASSERT_TRUE(r.ok()) << r.error;
  const platform::EvalResult pos = platform::callMethod(Value(o), "getPos", {arr({1.0, 2.0})});
  EXPECT_EQ(shown(pos.value), "{1,2968}");
  // The count has to be changed along with the tag table.
  EXPECT_EQ(platform::getMember(Value(o), "aTag").value.array()->size(), 63u);
}

TEST_F(PrintControlLayout, ItemsGoToThePageObjectWithBordersAndOffsets) {
  dir.write("LAYOUT.INI",
            "[L]\nBORDERLEFT=50\nBORDERTOP=0\n"
            "[L_001]\nTYPE=TEXT\nTEXT=Hello\nPOSITION=100;200\nFONT=10.Arial\nALIGNMENT=L\nANGLE=90\n"
            "[L_002]\nTYPE=BOX\nPOSITION=100;300\nPOSITIONEND=200;400\nFILL=1\nCOLOR=0;0;255\n"
            "[L_003]\nTYPE=LINE\nPOSITION=10;20\nPOSITIONEND=30;40\nLINETYPE=2\n"
            "[L_004]\nTYPE=BITMAP\nPOSITION=5;6\nNUMBER=213\n"
            "[L_005]\nTYPE=BARCODES\nTEXT=x\n"
            "[L_006]\nTYPE=CODE\nTEXT=4711\n");
  auto c = make();
  c->printData(0, 0, false);
  // Six sections give four page items: neither BARCODES nor CODE adds one here.
  ASSERT_EQ(job->aItem->size(), 4u);
  // The left border is added to x, 100 + 50 = 150, and y is turned round, 2970 - 200 = 2770. The
  // same sums apply to both corners of the box and both ends of the line.
  EXPECT_EQ(shown((*job->aItem)[0]), "{\"FIX\",\"Hello\",{150,2770},\"10.Arial\",\"L\",90,1}");
  EXPECT_EQ(shown((*job->aItem)[1]), "{\"BOX\",NIL,{{150,2670},{250,2570}},NIL,1," +
                                         shown(Value(static_cast<double>(ui::rgbColor(0, 0, 255)))) +
                                         ",NIL}");
  EXPECT_EQ(shown((*job->aItem)[2]), "{\"LIN\",NIL,{{60,2950},{80,2930}},NIL,2}");
  EXPECT_EQ(shown((*job->aItem)[3]), "{\"BIM\",213,{55,2964},NIL}");
  EXPECT_FALSE(matching(log, "PrintControl: item 005").empty());  // BARCODES is no kind

  // Without the reset, index 0 would still be the item from the first call.
  job->resetItem();
  c->printData(10, 20, false);
  // The offsets add to the borders, the second one moving down the page: 100 + 50 + 10 = 160 and
  // 2970 - 200 - 20 = 2750.
  EXPECT_EQ(shown((*(*job->aItem)[0].array())[2]), "{160,2750}");
}

TEST_F(PrintControlLayout, BarcodesComeAfterThePageTheirItemsAreOn) {
  dir.write("LAYOUT.INI",
            "[L_001]\nTYPE=BARCODE\nTEXT=#JOB#\nPOSITION=100;400\nBARCODE_TYPE=2OF5\nBARCODE_LEN=8\n"
            "BARCODE_WIDTH=100\nBARCODE_HEIGHT=100\n"
            "[L_002]\nTYPE=TEXT\nTEXT=Page text\nPOSITION=100;200\n"
            "[L_003]\nTYPE=BARCODE\nTEXT=\nPOSITION=100;600\nBARCODE_TYPE=2OF5\nBARCODE_LEN=8\n");
  auto order = std::make_shared<test::Order>();
  order->cOrdNumbH = "4711";
  auto c = make();
  PrintControl::Sources s;
  s.order = Value(order);
  // Puts the order's 4711 in place of #JOB#, and so has to run before the items are handed over.
  c->replaceTags(s);

  // Handed over only: nothing drawn before the page exists.
  device->space->clear();
  // With the flag false the items are only passed to the job, and printPage() draws them later.
  c->printData(0, 0, false);
  EXPECT_TRUE(device->space->calls().empty());
  job->printPage();
  const auto calls = device->space->calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "startDoc Quorvane Print Job");
  // The text is right-aligned at its position (the default alignment).
  const auto text = std::find_if(calls.begin(), calls.end(),
                                 [](const std::string& l) { return l.ends_with(", 2770} \"Page text\""); });
  // The layout has no line or box items, so the first line drawn belongs to the barcode.
  const auto bars =
      std::find_if(calls.begin(), calls.end(), [](const std::string& l) { return l.rfind("line ", 0) == 0; });
  ASSERT_NE(text, calls.end());
  ASSERT_NE(bars, calls.end());
  EXPECT_LT(text, bars);
  // Item 003 has no text: only item 001 is printed, under its own number.
  EXPECT_EQ(matching(calls, "string {130, 2540} \"0 0 0 0 4 7 1 1 \"").size(), 1u);
  // One string for the digits and one for the page text; a string from item 003 would make three.
  EXPECT_EQ(matching(calls, "string ").size(), 2u);

  // With the page flag, the page first, then the barcode.
  device->space->clear();
  job->resetItem();
  // The defaults include the page flag, so this call prints by itself. The document is still open,
  // which is why the first call is newPage and not startDoc.
  c->printData();
  const auto again = device->space->calls();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), "newPage");
  EXPECT_EQ(matching(again, "string {130, 2540}").size(), 1u);
  job->resetItem();
  device->space->clear();
  // The barcode was used up by the previous print: a further page without new items must not show
  // it again.
  job->printPage();  // drawn once only
  EXPECT_TRUE(matching(device->space->calls(), "string {130, 2540}").empty());
}

}  // namespace
}  // namespace orv::print
