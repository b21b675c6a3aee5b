// The order manager's waiting files imported into the DBF order tables:
// the question, the tracer settings taken over first, the file dialog when
// the folder is empty, the log, the archive copies, renumbering, and the
// files that must not become orders (unreadable, no id, no lens, already
// imported by an earlier run, or any while the stored ones cannot be listed).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "config/LanguageText.h"
#include "formats/exchange/FakeSession.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/JqxOrderManager.h"
#include "platform/CodePage.h"
#include "platform/FileChoice.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "support/LockHolder.h"
#include "support/RecordingStatusWindow.h"
#include "support/WrittenNames.h"
#include "util/ZipArchive.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using formats::exchange::importOrderManagerFiles;
using formats::exchange::OrderManagerImport;
using platform::MessageAnswer;
using platform::padL;
using platform::Value;

// Builds a complete order file in which only the id, lens code and creation time vary. The id also
// goes into the commission with a K before it, so "42" gives "K42". The two spheres differ, -1
// right and -1.5 left, so a test can tell the sides apart. The creation time is twelve digits,
// year to minute: 202403151245 is stored as 15 March 2024, 12:45:00.
std::string jxo(const std::string& id, const std::string& lens = "SV15",
                const std::string& created = "202403151245") {
  return "<?xml version=\"1.0\"?><JexaOrder><order-id>" + id + "</order-id><orderdetails><kommision>K" + id +
         "</kommision><ErstelltAm>" + created + "</ErstelltAm></orderdetails><lens side=\"both\"><code>" +
         lens +
         "</code></lens><refraction><right><sphere>-1</sphere></right><left><sphere>-1.5</sphere></left>"
         "</refraction></JexaOrder>";
}

class JqxOrderManager : public ImportFixture {
 protected:
  // The base set-up has to run first, because the settings and folders below build on it. The
  // paths are written relative and with backslashes, as the program's settings hold them, while
  // the folders themselves are created under the test's own directory. The import folder starts
  // empty, so a test that writes no file there reaches the file dialog.
  void SetUp() override {
    ImportFixture::SetUp();
    setting("PATH", "JOBIMPORT", "Jexa\\order\\");
    setting("PATH", "ARCHPATH", "ARCH\\");
    setting("PRODUCT", "SUPPLIER", "LUM");
    fs::create_directories(dir_ / "Jexa/order");
    fs::create_directories(dir_ / "ARCH");
  }
  // A log that was never written reads as empty text, so a search in it fails the expectation
  // instead of the read.
  std::string log() { return tables::readWholeFile("IMPORTOLD.LOG").value_or(""); }
  // Collects the entry names of all archives in the ARCH folder, however many archives the copies
  // are spread over. A directory is listed in no fixed order, so tests should compare the number
  // of names or their prefixes, not their positions.
  std::vector<std::string> archived() {
    std::vector<std::string> names;
    for (const auto& zip : fs::directory_iterator(dir_ / "ARCH"))
      for (const auto& row : util::VIEWZIPDETAILS(zip.path().string())) names.push_back(row.at(0));
    return names;
  }
  // Boxes record their text in the OEM page. It is converted to UTF-8 here so that it can be
  // compared with literals holding umlauts, such as "Aufträge". With no box shown the result is
  // empty.
  std::string lastMessage() {
    const auto texts = boxes->texts();
    return texts.empty() ? std::string() : platform::oemToUtf8(texts.back());
  }
};

TEST_F(JqxOrderManager, WaitingFilesBecomeOrdersOnceAndASecondRunAddsNothing) {
  dir_.write("Jexa/JexaOrderL.ini", "[TRACER]\nCOMPORT=3\nTYP=42\n");
  dir_.write("Jexa/order/a.jxo", jxo("42"));
  // The upper-case extension must be accepted as well, while note.txt below must be neither
  // imported nor counted as skipped.
  dir_.write("Jexa/order/b.JXO", jxo("43", "SV15", "202402010800"));
  dir_.write("Jexa/order/note.txt", "not an order");

  RecordingStatusWindow status;
  // The factory hands out windows that forward to the local recorder by reference, so it has to be
  // taken out again before the recorder goes out of scope.
  platform::installStatusWindowFactory(
      [&](const platform::StatusWindowOptions&) { return std::make_unique<ForwardingStatusWindow>(status); });
  const OrderManagerImport r = importOrderManagerFiles();
  platform::installStatusWindowFactory(nullptr);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.stored, 2);
  EXPECT_EQ(status.title, "Import");
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Import a.jxo", "Import b.JXO"}));
  EXPECT_TRUE(status.closed);
  // TYP=42 in the order manager's ini has become XIQNAT in the user's ini.
  EXPECT_EQ(pubValues->oUserIni->GetString("TRACER", "TRACER"), "XIQNAT");  // taken over first
  const auto boxes0 = boxes->boxes();
  ASSERT_FALSE(boxes0.empty());
  EXPECT_TRUE(boxes0[0].question);
  EXPECT_EQ(boxes0[0].title, "Import Bestellmanager");
  EXPECT_EQ(lastMessage(), "Es wurden 2 Aufträge importiert");

  // Order numbers are stored right-aligned in ten characters, so the key has to be padded the same
  // way to find the row.
  auto a = stored(padL("42", 10));
  ASSERT_TRUE(a);
  EXPECT_EQ(platform::allTrim(a->cRecStat), "ORDR");
  EXPECT_EQ(platform::allTrim(a->cEntryFile), "a.jxo");
  EXPECT_EQ(platform::allTrim(a->cUser), "anna");
  // The supplier does not come from the order file but from the PRODUCT setting made in SetUp.
  EXPECT_EQ(platform::allTrim(a->cSupplier), "LUM");
  EXPECT_EQ(a->dEntryDate, platform::Date::fromYmd(2024, 3, 15));  // the manager's creation time stays
  EXPECT_EQ(a->cEntryTime, "12:45:00");
  EXPECT_DOUBLE_EQ(a->oSideL->nSphere, -1.5);
  ASSERT_TRUE(stored(padL("43", 10)));

  const std::string text = log();
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // log begins with the line of stars and the header.
  EXPECT_EQ(text.rfind(std::string(80, '*') + "\r\n*   Import starts : ", 0), 0u) << text;
  EXPECT_NE(text.find("*   Importtype    : Bestellmanager\r\n"), std::string::npos);
  EXPECT_NE(text.find("Import from File a.jxo\r\n"), std::string::npos);
  EXPECT_NE(text.find("Import from File b.JXO\r\n"), std::string::npos);
  const auto copies = archived();
  ASSERT_EQ(copies.size(), 2u);
  for (const std::string& c : copies) EXPECT_EQ(c.rfind("BMA_", 0), 0u) << c;
  EXPECT_TRUE(fs::exists(dir_ / "Jexa/order/a.jxo"));  // the manager owns its files

  // Forgets the boxes of the first run, so that the last message checked below can only come from
  // the second.
  boxes->clear();
  const OrderManagerImport again = importOrderManagerFiles();
  EXPECT_TRUE(again.done);
  EXPECT_EQ(again.stored, 0);
  // Both files are still in the folder and are recognised as stored, so they count as skipped, not
  // as failed, and add neither a row nor an archive copy.
  EXPECT_EQ(again.skipped, 2);
  EXPECT_EQ(count("ORDHEAD"), 2);
  EXPECT_EQ(lastMessage(), "Es wurden 0 Aufträge importiert");
  EXPECT_NE(log().find("File a.jxo not imported: order 42 of this file is stored already"),
            std::string::npos);
  EXPECT_EQ(archived().size(), 2u);
}

// Each order takes the workstation's name as the program's text, in
// whatever page USER.INI holds it.
TEST_F(JqxOrderManager, TheWorkstationsNameGoesIntoEachOrderInOem) {
  int id = 60;
  for (const WrittenName& c : kWrittenNames) {
    SCOPED_TRACE(c.what);
    setting("CONFIGURATION", "HANDLEUTF8", c.utf8);
    config::TIniFile("USER.INI").SetString("USER", "NAME", c.written);
    // The same file name is written again with a new id on each pass, starting at 61. With an
    // unchanged id the file would be skipped as already stored, and the count of 1 below would
    // fail.
    dir_.write("Jexa/order/a.jxo", jxo(std::to_string(++id)));
    ASSERT_EQ(importOrderManagerFiles().stored, 1);
    auto o = stored(padL(std::to_string(id), 10));
    ASSERT_TRUE(o);
    EXPECT_EQ(platform::allTrim(o->cUser), c.oem);
  }
}

// Two different files carry the same id. Unlike a file met again in a later run, the second is a
// new order and must be stored under another number, not skipped.
TEST_F(JqxOrderManager, ATakenNumberGetsTheNextOfTheCounter) {
  dir_.write("Jexa/order/a.jxo", jxo("1000"));
  dir_.write("Jexa/order/b.jxo", jxo("1000"));
  const OrderManagerImport r = importOrderManagerFiles();
  EXPECT_EQ(r.stored, 2);
  auto first = stored(padL("1000", 10));
  ASSERT_TRUE(first);
  EXPECT_EQ(platform::allTrim(first->cEntryFile), "a.jxo");
  std::string second;
  data::DBF_Table* head = tables::dbfTable("ORDHEAD");
  // The new number is not known beforehand, so the row is found by its file name and the number
  // read from it.
  for (const auto& row : head->fetchArray({}, {}, {"ORDNUMB", "ENTRYFILE"}))
    if (platform::allTrim(row[1].text()) == "b.jxo") second = platform::allTrim(row[0].text());
  EXPECT_FALSE(second.empty());
  EXPECT_NE(second, "1000");
}

TEST_F(JqxOrderManager, FilesWithoutOrderDataAreSkippedAndLogged) {
  // The closing tag of the root element is missing, so the file cannot be parsed at all. The next
  // two parse but lack the id or the lens, and the intact one comes last to show that bad files do
  // not end the run.
  dir_.write("Jexa/order/1.jxo", "<JexaOrder><order-id>50</order-id>");  // broken
  dir_.write("Jexa/order/2.jxo",
             "<?xml version=\"1.0\"?><JexaOrder><lens side=\"both\"><code>SV15</code></lens></JexaOrder>");
  dir_.write("Jexa/order/3.jxo", "<?xml version=\"1.0\"?><JexaOrder><order-id>52</order-id></JexaOrder>");
  dir_.write("Jexa/order/4.jxo", jxo("53"));
  const OrderManagerImport r = importOrderManagerFiles();
  EXPECT_TRUE(r.done);
  // Every listed file is accounted for: 1 stored and 3 skipped make 4.
  EXPECT_EQ(r.listed, 4);
  EXPECT_EQ(r.stored, 1);
  EXPECT_EQ(r.skipped, 3);
  EXPECT_EQ(count("ORDHEAD"), 1);
  const std::string text = log();
  for (const char* line :
       {"File 1.jxo not imported: the file cannot be read", "File 2.jxo not imported: no order id",
        "File 3.jxo not imported: no lens ordered"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(archived().size(), 1u);
  EXPECT_EQ(lastMessage(), "Es wurden 1 Aufträge importiert");
}

// The lens types' index another program empties and leaves so: the lens's
// material and group are not known, so the file is skipped saying why and
// stays for the next run rather than stored as a lens the catalogue lacks.
TEST_F(JqxOrderManager, ALensLookUpCutShortSkipsTheFileSayingWhy) {
  dir_.write("Jexa/order/a.jxo", jxo("42"));
  // Cuts the index to zero bytes on disk, behind the back of the program, while the data of the
  // table stays as it is.
  fs::resize_file(dir_ / "PRODUCT" / tables::dbfTable("LENSTYPE")->aIndName.at(0).cFile, 0);
  OrderManagerImport r;
  {
    // Limits the waiting for the index to half a second. The block ends the limit before the
    // checks below read the tables again.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    r = importOrderManagerFiles();
  }
  EXPECT_EQ(r.stored, 0);
  EXPECT_EQ(r.skipped, 1);
  EXPECT_EQ(count("ORDHEAD"), 0);
  EXPECT_NE(log().find("File a.jxo not imported: L_98714"), std::string::npos) << log();
  EXPECT_TRUE(archived().empty());
}

TEST_F(JqxOrderManager, AStoreThatFailsIsNotCountedAsImported) {
  dir_.write("Jexa/order/a.jxo", jxo("42"));
  // With the order header table closed the file is still read and accepted, but its order cannot
  // be written. That counts as failed, not skipped, and no archive copy may be left for an order
  // that was not stored.
  tables::CLOSE_DBF_TABLE("ORDHEAD");
  const OrderManagerImport r = importOrderManagerFiles();
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.stored, 0);
  EXPECT_EQ(r.failed, 1);
  EXPECT_NE(log().find("File a.jxo: order 42 could not be stored"), std::string::npos) << log();
  EXPECT_TRUE(archived().empty());
  EXPECT_EQ(lastMessage(), "Es wurden 0 Aufträge importiert");
}

// Shows each box to the recorder after a step of the test (another
// workstation that lets go of what it held while the user reads).
class ActingMessageSink final : public platform::MessageSink {
 public:
  // The recorder is held by reference and must outlive this sink; the action is taken over and
  // kept until the first message.
  ActingMessageSink(RecordingMessageSink& to, std::function<void()> act) : to_(to), act_(std::move(act)) {}
  void showMessage(std::string_view text, std::string_view title, platform::MessageIcon icon) override {
    to_.showMessage(text, title, icon);
    // The action is emptied before it is called, so it runs once at most, even if it should show a
    // message itself. It comes after the recording, as though the box were already on the screen.
    if (act_) std::exchange(act_, nullptr)();
  }
  // Questions are passed on without running the action, so the question at the start of an import
  // does not let go of the lock too early.
  MessageAnswer confirm(std::string_view text, std::string_view title, platform::MessageButtons buttons,
                        platform::MessageIcon icon, int defaultButton) override {
    return to_.confirm(text, title, buttons, icon, defaultButton);
  }

 private:
  RecordingMessageSink& to_;
  std::function<void()> act_;
};

// Another workstation holds the order header's index while the run reads
// which files earlier runs stored, and lets go while the user reads why:
// without that list a file could be stored twice, so none is stored, each
// counted as failed with the reason, and the files wait for the next run.
TEST_F(JqxOrderManager, StoredOrdersThatCannotBeListedStoreNothing) {
  dir_.write("Jexa/order/a.jxo", jxo("42"));
  dir_.write("Jexa/order/b.jxo", jxo("43"));
  const std::string index = tables::dbfTable("ORDHEAD")->aIndName.at(0).cFile;
  // The lock lasts as long as this object. It is kept behind a pointer, as is the deadline below,
  // so that the action can end both in the middle of the run.
  auto holder = std::make_unique<LockHolder>(dir_ / "ORDER" / index, platform::LockMode::Exclusive,
                                             platform::LockRange{1000000000, 1});
  auto within = std::make_unique<platform::dbf::LockDeadline>(std::chrono::milliseconds(500));
  const platform::ScopedMessageSink acting(std::make_shared<ActingMessageSink>(*boxes, [&] {
    holder.reset();
    within.reset();
  }));
  const OrderManagerImport r = importOrderManagerFiles();
  // The pointer is null only if a message was shown and ran the action.
  EXPECT_FALSE(holder) << "the list was read";
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.stored, 0);
  EXPECT_EQ(r.failed, 2);
  EXPECT_EQ(count("ORDHEAD"), 0);
  // The expected reason is built from the inside out: the text naming the locked index file is
  // placed into the message of the box, and it appears again in brackets in the log.
  const std::string held = config::text(98570, {"ORDER\\" + index});
  const auto texts = boxes->texts();
  ASSERT_FALSE(texts.empty());
  // The reason is the last box but one, since the count always closes the run. The size is checked
  // first so that a missing box fails the comparison instead of reading before the start of the
  // list.
  EXPECT_EQ(texts.size() >= 2 ? texts[texts.size() - 2] : std::string(), config::text(98993, {held}));
  EXPECT_EQ(lastMessage(), "Es wurden 0 Aufträge importiert");
  // The shortened "order 4" fits both ids, 42 and 43.
  for (const char* file : {"a.jxo", "b.jxo"})
    EXPECT_NE(log().find(std::string("File ") + file + ": order 4"), std::string::npos) << log();
  EXPECT_NE(log().find("could not be stored (" + held + ")"), std::string::npos) << log();
  EXPECT_TRUE(archived().empty());
}

TEST_F(JqxOrderManager, DeclinedHeldOrNothingChosenStoresNothing) {
  dir_.write("Jexa/JexaOrderL.ini", "[TRACER]\nTYP=42\n");
  dir_.write("Jexa/order/a.jxo", jxo("42"));
  boxes->queueAnswer(MessageAnswer::No);
  EXPECT_FALSE(importOrderManagerFiles().done);
  EXPECT_EQ(pubValues->oUserIni->GetString("TRACER", "TRACER"), "XIQNAT");  // before the question
  // Only the question was shown; declining brings no further message.
  EXPECT_EQ(boxes->texts().size(), 1u);

  auto session = std::make_shared<FakeSession>();
  // The session now reports the import as held by someone else, so the run ends before any order
  // or log is written.
  session->heldElsewhere = "IMPORT";
  pubValues->oPubUser = Value(std::static_pointer_cast<platform::Object>(session));
  EXPECT_FALSE(importOrderManagerFiles().done);
  EXPECT_EQ(count("ORDHEAD"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "IMPORTOLD.LOG"));
  // Lets the following runs take the hold, so that they get as far as the file dialog.
  session->heldElsewhere.clear();

  // An empty folder asks for a file; its folder is imported, here: none.
  fs::remove(dir_ / "Jexa/order/a.jxo");
  boxes->clear();
  {
    platform::ScopedFileChooser cancel([](const platform::FileChoiceRequest&) { return std::nullopt; });
    EXPECT_FALSE(importOrderManagerFiles().done);
    EXPECT_EQ(lastMessage(), "Es sind keine Aufträge zum Import angewählt");
  }
  fs::create_directories(dir_ / "elsewhere");
  {
    // The chosen file does not exist and is no order file either. Only its folder matters, and
    // that is empty, hence the message that none are present instead of the one that none were
    // chosen.
    platform::ScopedFileChooser pick([](const platform::FileChoiceRequest&) -> std::optional<std::string> {
      return "elsewhere\\picked.txt";
    });
    EXPECT_FALSE(importOrderManagerFiles().done);
    EXPECT_EQ(lastMessage(), "Es sind keine Aufträge zum Import vorhanden");
  }
  // The declined run came before this session was installed and leaves no entry. The held run asks
  // once and, having got nothing, releases nothing; the two dialog runs each take the hold and
  // give it back, even though they import nothing.
  EXPECT_EQ(session->calls,
            (std::vector<std::string>{"IMPORT+", "IMPORT+", "IMPORT-", "IMPORT+", "IMPORT-"}));
}

TEST_F(JqxOrderManager, AChosenFileImportsEveryOrderOfItsFolder) {
  fs::create_directories(dir_ / "other");
  dir_.write("other/x.jxo", jxo("60"));
  dir_.write("other/y.jxo", jxo("61"));
  platform::FileChoiceRequest asked;
  // The import folder is empty here, so the dialog is asked. The request is copied out for the
  // checks below, and only x.jxo is chosen, yet y.jxo from the same folder must be stored too.
  platform::ScopedFileChooser pick([&](const platform::FileChoiceRequest& r) -> std::optional<std::string> {
    asked = r;
    return "other\\x.jxo";
  });
  const OrderManagerImport r = importOrderManagerFiles();
  EXPECT_EQ(r.stored, 2);
  EXPECT_EQ(asked.title, "Import Bestellmanager");
  // The number of filters is asserted first because the next lines index into the list.
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].second, "*.JXO");
  EXPECT_EQ(asked.filters[1].second, "*.*");
}

}  // namespace
}  // namespace orv::test
