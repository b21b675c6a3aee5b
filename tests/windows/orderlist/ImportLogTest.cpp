// The import result window: a whole run through ImportOrder by name with
// the window headless (both views, delete by selection, print, close), and
// the printed list of faulty orders read back from its PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "formats/exchange/ImportFixture.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "print/PdfReadBack.h"
#include "support/Golden.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/orderlist/ImportLog.h"
#include "windows/orderlist/ImportOrder.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using platform::padL;
using platform::Value;
using windows::orderlist::ImportLog;

// Drives the import result window from inside its own loop. ImportOrder does not return while the
// window is open, so a test first queues its action with whenLooping and then starts the import;
// the action finds the window, presses its buttons and has to close it as its last step. The
// button bar comes from this SHELL.INI text, which SetUp writes. Results are checked in the list
// box, in the window's aLog and aError, in the order tables and in the text of the printed PDF.
// The last test needs no loop, as it fills a window directly and prints.
constexpr const char* kShell =
    "[IMPORTBUTTON]\r\nBUTTON=3\r\nBUTTON01=0;Delete;0;400;\r\nBUTTON02=0;Print;0;350;\r\n"
    "BUTTON03=0;Close;0;20;\r\n";

// Runs the action once the window's own loop runs (the import is over).
void whenLooping(std::function<void()> action) {
  // The timer outlives this call, so it is made on the heap and removes itself. It uses
  // deleteLater because it is still inside its own timeout signal at that moment.
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, action, waited] {
    if (ui::modalLoopDepth() > 0) {
      // Stopped before the action runs: the action processes events, and a running timer could
      // fire again and start it a second time.
      timer->stop();
      timer->deleteLater();
      action();
    } else if ((*waited += 10) > 20000) {
      // Gives up after about 20 seconds, counted in ticks of 10 ms, and reports a failure.
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the result window's loop never ran";
    }
  });
  timer->start();
}

std::vector<std::string> listLines(ImportLog* w) {
  std::vector<std::string> out;
  for (int i = 0; i < w->LogBox->count(); ++i) out.push_back(ui::fromQString(w->LogBox->item(i)->text()));
  return out;
}

// Positions count from one, while the list widget counts its items from zero.
void select(ImportLog* w, std::initializer_list<int> positions) {
  w->LogBox->clearSelection();
  for (int p : positions) w->LogBox->item(p - 1)->setSelected(true);
}

// Finds the button by its public name and processes events afterwards, so the effect can be
// checked at once. The assertion leaves only this helper; the calling test goes on.
void press(const char* button) {
  auto* b = ui::publicControl<ui::XG_DesignButton>(button);
  ASSERT_NE(b, nullptr) << button;
  test::click(b);
  test::processEvents();
}

void tick(ImportLog* w) {
  test::click(w->ChbOnlyError->oStat);
  test::processEvents();
}

// Puts a blank after each word, the last one included, so that a search for "2018 " finds the end
// of a word.
std::string pdfText(const fs::path& file, int page) {
  std::string out;
  for (const PdfWord& word : pdfWords(file, page)) out += word.text + " ";
  return out;
}

class ImportLogWindow : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    dir_.write("SHELL.INI", kShell);
    pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    // Without frame borders and with a fixed desktop size, the expected window position does not
    // depend on the machine's screen.
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
    // Makes ImportOrder callable by name, as the first test calls it.
    windows::orderlist::registerImportOrderFunctions(platform::functions());
  }
  void TearDown() override {
    // The desktop size outlives the fixture, so it is reset for the tests that follow.
    ui::setDesktopSize({});
    ImportFixture::TearDown();
  }
  // An unknown name gives empty text and no failure here; it would show up later as an import
  // without orders.
  static std::string sample(const std::string& name) {
    for (const GoldenCase& c : goldenCases("formats/exchange"))
      if (c.name == name) return c.readInput();
    return {};
  }
};

TEST_F(ImportLogWindow, ARunShowsTheOrdersAndDeletesAndPrintsFromTheWindow) {
  dir_.write("INTERFACE.INI", "[EDI]\r\nIMPORTPATH=IN\\\r\nIMPORTFILE=*.edi\r\nIMPORTTYPE=EDIFACT\r\n");
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  fs::create_directories(dir_ / "IN");
  // Two files, each a clean order and one with an unknown lens: 1002 and 1004 are faulty.
  dir_.write("IN/a.edi", sample("edifact-two-orders"));
  dir_.write("IN/b.edi", sample("edifact-two-orders"));
  // A printer name that starts with "PDF:" sends the print to the file named after it.
  pubValues->oUserIni->SetString("PRINTER", "NAME", "PDF:" + (dir_ / "faulty.pdf").string());

  const std::string n1 = padL("1001", 10), n2 = padL("1002", 10), n3 = padL("1003", 10),
                    n4 = padL("1004", 10);
  // A failed assertion inside the lambda ends only the lambda. This flag tells the test at the end
  // whether the action ran through.
  bool checked = false;
  whenLooping([&] {
    auto* w = dynamic_cast<ImportLog*>(visibleWindow("IMPORTLOG"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui::fromQString(w->windowTitle()), "L_10112");
    EXPECT_EQ(ui::currentPos(w), (ui::Pos{230, 232}));
    EXPECT_EQ(ui::caption(w->MessageImport), "4 L_10017");
    EXPECT_EQ(ui::caption(w->MessageError), "2 L_10018");
    EXPECT_EQ(ui::caption(w->NurFehlerhafte), "L_10034");
    EXPECT_TRUE(w->ChbOnlyError->isenabled());
    // Full view as the run wrote it, then the faulty-only view and back.
    EXPECT_EQ(listLines(w).size(), 7u);
    // The full view has two lines before the four orders and one after them. Positions 3 to 6 are
    // therefore orders, and 1, 2 and 7 are not.
    EXPECT_EQ(listLines(w)[0], "");
    tick(w);
    ASSERT_EQ(listLines(w).size(), 5u);
    // The order number starts at the second character of the line and is ten characters wide.
    EXPECT_EQ(listLines(w)[2].substr(1, 10), n2);
    EXPECT_EQ(listLines(w)[3].substr(1, 10), n4);
    tick(w);
    EXPECT_EQ(listLines(w).size(), 7u);

    // Header and closing lines alone delete nothing; no selection only refills.
    select(w, {1, 2, 7});
    press("oB_Import01");
    EXPECT_EQ(listLines(w).size(), 7u);
    w->LogBox->clearSelection();
    press("oB_Import01");
    EXPECT_EQ(listLines(w).size(), 7u);

    // Full view: the first order line (clean) and the last (faulty) go.
    select(w, {3, 6});
    press("oB_Import01");
    EXPECT_EQ(listLines(w).size(), 5u);
    EXPECT_FALSE(stored(n1));
    EXPECT_FALSE(stored(n4));
    // Order 1004 was deleted in the full view, yet it also leaves the list of faulty orders, which
    // shrinks from five lines to four.
    EXPECT_EQ(w->aError.size(), 4u);

    // Faulty view: positions count in aError.
    tick(w);
    select(w, {3});
    press("oB_Import01");
    EXPECT_FALSE(stored(n2));
    EXPECT_TRUE(stored(n3));
    EXPECT_EQ(w->aError.size(), 3u);
    // It works the other way round too: deleting 1002 in the faulty view takes its line out of
    // aLog, from five to four.
    EXPECT_EQ(w->aLog.size(), 4u);
    EXPECT_EQ(listLines(w).size(), 3u);

    // The print still lists both faulty orders, the last one first.
    press("oB_Import02");
    const std::string page = pdfText(dir_ / "faulty.pdf", 1);
    EXPECT_NE(page.find("L_10016"), std::string::npos) << page;
    EXPECT_NE(page.find("L_7097"), std::string::npos) << page;
    // The numbers are trimmed because words read back from a PDF carry no padding.
    const auto at4 = page.find(platform::allTrim(n4)), at2 = page.find(platform::allTrim(n2));
    ASSERT_NE(at4, std::string::npos) << page;
    ASSERT_NE(at2, std::string::npos) << page;
    EXPECT_LT(at4, at2);
    checked = true;
    // Closing comes last: it ends the loop in which ImportOrder waits, and w must not be used
    // after it.
    press("oB_Import03");
  });

  Value last;
  platform::ArgList args;
  // The second argument goes in by reference, so the function could write to last; it is nil
  // afterwards.
  args.add(Value("edi")).ref(last).add(Value(false)).add(Value()).add(Value());
  const platform::EvalResult r = platform::functions().call("ImportOrder", args);
  ASSERT_TRUE(r.ok()) << r.error;
  // The result counts the faulty orders too: two files with two orders each give 4.
  EXPECT_EQ(r.value.number(), 4);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(last.isNil());
  EXPECT_EQ(visibleWindow("IMPORTLOG"), nullptr);
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

TEST_F(ImportLogWindow, AFrameCloseEndsTheLoopAndACleanRunDisablesTheFilter) {
  dir_.write("INTERFACE.INI", "[FRL]\r\nIMPORTPATH=IN\\\r\nIMPORTFILE=*.frl\r\nIMPORTTYPE=FRAL\r\n");
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  fs::create_directories(dir_ / "IN");
  dir_.write("IN/a.frl", sample("fral-one-order"));
  pubValues->oUserIni->SetString("PRINTER", "NAME", "PDF:" + (dir_ / "empty.pdf").string());
  whenLooping([&] {
    auto* w = dynamic_cast<ImportLog*>(visibleWindow("IMPORTLOG"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui::caption(w->MessageError), "");
    EXPECT_FALSE(w->ChbOnlyError->isenabled());
    tick(w);  // disabled: nothing changes
    EXPECT_FALSE(w->ChbOnlyError->getData());
    // Two lines before, one order and one line after it.
    EXPECT_EQ(listLines(w).size(), 4u);
    // An empty print list: one page with title, date and footer.
    press("oB_Import02");
    EXPECT_EQ(pdfPages(dir_ / "empty.pdf").count, 1);
    const std::string page = pdfText(dir_ / "empty.pdf", 1);
    EXPECT_NE(page.find("L_10016"), std::string::npos) << page;
    EXPECT_NE(page.find(platform::dateToText(platform::today())), std::string::npos) << page;
    EXPECT_NE(page.find("L_7097"), std::string::npos) << page;
    if (const char* out = std::getenv("ORV_IMPORTLOG_PNG")) {
      EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(out)));
    }
    w->close();  // the frame's close
  });
  // Called directly this time. The reference argument is bound to a temporary, which lives until
  // the whole expression has been evaluated.
  EXPECT_EQ(
      windows::orderlist::ImportOrder(Value("FRL"), *std::make_unique<Value>(), Value(), Value(), nullptr)
          .number(),
      1);
  EXPECT_EQ(visibleWindow("IMPORTLOG"), nullptr);
}

TEST_F(ImportLogWindow, ALongListOfFaultyOrdersContinuesOnASecondPage) {
  const fs::path pdf = dir_ / "long.pdf";
  pubValues->oUserIni->SetString("PRINTER", "NAME", "PDF:" + pdf.string());
  // This window is not shown. takeLists gets empty lists for both views and only the triples of
  // number, reference and message that the print uses.
  ImportLog w(nullptr);
  platform::Array triples;
  for (int i = 1; i <= 70; ++i)
    triples.push_back(
        Value::newArray({Value(padL(std::to_string(2000 + i), 10)), Value("REF" + std::to_string(i)),
                         Value("Fault" + std::to_string(i))}));
  w.takeLists({}, {}, triples);
  w.PrintImport();
  ASSERT_EQ(pdfPages(pdf).count, 2);
  const std::string one = pdfText(pdf, 1), two = pdfText(pdf, 2);
  // The last faulty order first, its three columns on one row from x 150 on.
  EXPECT_LT(one.find("2070"), one.find("2069"));
  const auto words = pdfWords(pdf, 1);
  const PdfWord* number = findWord(words, "2070");
  const PdfWord* reference = findWord(words, "REF70");
  const PdfWord* message = findWord(words, "Fault70");
  ASSERT_TRUE(number && reference && message);
  EXPECT_NEAR(number->bottom, reference->bottom, 3);
  EXPECT_NEAR(number->bottom, message->bottom, 3);
  EXPECT_LT(number->right, reference->left);
  EXPECT_LT(reference->right, message->left);
  // The print runs backwards from 2070, so 52 rows end at 2070 - 51 = 2019, and 2018 opens the
  // second page.
  EXPECT_NE(one.find("2019"), std::string::npos);  // 52 rows on the first page
  EXPECT_EQ(one.find("2018"), std::string::npos);
  for (const std::string& page : {one, two}) {
    EXPECT_NE(page.find("L_10016"), std::string::npos) << page;
    EXPECT_NE(page.find(platform::dateToText(platform::today())), std::string::npos) << page;
    EXPECT_NE(page.find("L_7097"), std::string::npos) << page;
  }
  // The trailing blank matters: "REF1" alone would also match "REF10" to "REF18" on this page.
  for (const char* word : {"2018 ", "2001 ", "REF1 ", "Fault1 "})
    EXPECT_NE(two.find(word), std::string::npos) << word;
  EXPECT_NE(two.find(" 2 "), std::string::npos) << two;  // the page number
  EXPECT_EQ(two.find("2070"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
