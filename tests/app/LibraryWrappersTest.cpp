// The print and sales library wrappers and the order sheet's library paths,
// against stand-in libraries copied into a temporary program folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/LibraryWrappers.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/PrintOrder.h"
#include "support/TempDir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Prints order sheets and calls registered wrappers against libraries copied into a temporary
// folder, then compares what those libraries recorded. Each call leaves a line in
// standin-calls.log, the export's name and its arguments parted by "|", which calls() reads back.
// Environment variables, set for a scope, decide which handle or message a library answers. The
// fixture points the shared library loader at the folder, stops the clock at 10:11:12 and collects
// the runtime log. A library must be installed before the call that needs it, and the record
// removed before a later part compares it afresh.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so pass a literal or something that outlives the object.
  // The variable is removed at the end of the scope, not put back to an earlier value.
  ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  const char* name_;
};

// One sheet as its own job.
bool printOrder(const Value& order, const std::string& type) {
  Value job;
  return print::PRINTORDER(order, type, Value(), job);
}

class LibraryWrappers : public ::testing::Test {
 protected:
  // The working folder is changed before the body runs, so the bare INI names below resolve inside
  // the temporary folder.
  LibraryWrappers() : cwd_(dir.path()), clock_(platform::Date::fromYmd(2026, 3, 10), 10, 11, 12) {
    // The loader is shared by the whole process, so its folder is kept here and put back by the
    // destructor.
    savedFolder_ = platform::libraryLoader().folder();
    platform::libraryLoader().setFolder(dir.path());
    platform::libraryLoader().clearMappings();
    app::registerLibraryWrappers(platform::functions());
    print::registerPrintOrderFunctions(platform::functions());
    values_->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    values_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    // The layout is what makes PRINTORDER ask a library at all, and it comes back as the last
    // argument of the print call.
    values_->oLensIni->SetString("ORDERSHEET", "LAYOUT", "SHEET1");
    savedHook_ = platform::setRuntimeLogHook([this](std::string_view line) { logged.emplace_back(line); });
    order = order::Order_Header::create();
    // The blanks are deliberate: the libraries must receive plain "1001".
    order->cOrdNumb = "  1001  ";
  }
  // The hook writes into this fixture, so it has to go before the members are destroyed.
  ~LibraryWrappers() override {
    platform::setRuntimeLogHook(savedHook_);
    platform::libraryLoader().setFolder(savedFolder_);
  }

  // Installs a stand-in under the name the installation gives the file.
  void install(const char* standIn, const char* name) { fs::copy_file(standIn, dir / name); }

  // No record file means no call was made. The line end of the last record would give an empty
  // entry, which is dropped.
  std::vector<std::string> calls() const {
    if (!fs::exists(dir / "standin-calls.log")) return {};
    std::vector<std::string> lines = config::SPLITTEXT(dir.read("standin-calls.log"), "\n");
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  Value orderValue() const { return Value(order); }

  // Declared before cwd_, so it is destroyed after it: the process leaves the folder before the
  // folder is deleted.
  test::TempDir dir;
  std::vector<std::string> logged;
  std::shared_ptr<order::Order_Header> order;

 private:
  test::ScopedCwd cwd_;
  platform::ScopedClock clock_;
  ScopedPub values_;
  fs::path savedFolder_;
  platform::RuntimeLogHook savedHook_;
};

TEST_F(LibraryWrappers, SalesLibraryPrintsTheSheetInTheGivenOrderAndWinsOverThePrintLibrary) {
  install(ORV_STANDIN_SALES, "Saldrune.dll");
  install(ORV_STANDIN_PRINT, "QUINTARO.DLL");
  EXPECT_TRUE(printOrder(orderValue(), "O"));
  // The handle 7 runs through load, print and delete, and the delete at the end must not be
  // missing. Not one call goes to the print library, although it is installed too.
  const std::vector<std::string> expected = {"createSalesUserS|NO|.\\USER.INI|NO",
                                             "loadSalesS|7|1001|PRINT|ORDS",
                                             "runPrintingS|7|ORDER|PNT|SHEET1", "deleteSalesS|7"};
  EXPECT_EQ(calls(), expected);
  // The trace file is written on this path only with LOGTIME set.
  EXPECT_FALSE(fs::exists(dir / "sales-dll.log"));

  // A comparison print hands the order as the first element of an array.
  fs::remove(dir / "standin-calls.log");
  EXPECT_TRUE(printOrder(Value::newArray({orderValue(), Value()}), "C"));
  EXPECT_EQ(calls(), expected);
}

TEST_F(LibraryWrappers, SalesTraceWithLogTime) {
  // The name is in capitals here and mixed elsewhere; the loader must find the file either way.
  install(ORV_STANDIN_SALES, "SALDRUNE.DLL");
  pub().oLensIni->SetString("SALES", "LOGTIME", "YES");
  EXPECT_TRUE(printOrder(orderValue(), "O"));
  // LOGTIME also reaches the library, as the last argument of the create call.
  EXPECT_EQ(calls().front(), "createSalesUserS|NO|.\\USER.INI|YES");
  EXPECT_EQ(dir.read("sales-dll.log"),
            "10:11:12 Start PrintOrder in PrintFunc \r\n"
            "ordersheet af loadSales 10:11:12\r\n"
            "ordersheet af delete DLL 10:11:12\r\n");
}

TEST_F(LibraryWrappers, AnEmptyHandleIsTracedAndNothingMoreIsCalled) {
  // Makes the library answer 0 as its handle, which counts as a failed create.
  ScopedEnv none("ORV_STANDIN_HANDLE", "0");
  install(ORV_STANDIN_SALES, "Saldrune.dll");
  EXPECT_FALSE(printOrder(orderValue(), "O"));
  EXPECT_EQ(calls(), std::vector<std::string>{"createSalesUserS|NO|.\\USER.INI|NO"});
  // This error is traced even though LOGTIME is not set.
  EXPECT_EQ(dir.read("sales-dll.log"), "ordersheet DLL create error 10:11:12\r\n");

  // The sales library has to go first, since it would win over the print library again.
  fs::remove(dir / "Saldrune.dll");
  fs::remove(dir / "standin-calls.log");
  install(ORV_STANDIN_PRINT, "Quintaro.dll");
  EXPECT_FALSE(printOrder(orderValue(), "O"));
  EXPECT_EQ(calls(), std::vector<std::string>{"createPrintUser|PRINT|.\\USER.INI"});
}

TEST_F(LibraryWrappers, PrintLibraryPathAndWhenNoLibraryApplies) {
  install(ORV_STANDIN_PRINT, "Quintaro.dll");
  EXPECT_TRUE(printOrder(orderValue(), "O"));
  // The print library has no load step of its own: the order number travels with the print call.
  EXPECT_EQ(calls(), (std::vector<std::string>{"createPrintUser|PRINT|.\\USER.INI",
                                               "runPrinting|7|1001|ORDER|PNT|SHEET1", "deletePrint|7"}));

  // Without a layout no library is asked: the built-in sheets would print.
  fs::remove(dir / "standin-calls.log");
  pub().oLensIni->SetString("ORDERSHEET", "LAYOUT", "");
  // An empty optional says that no library applies, which differs from false, the answer when a
  // library was asked and failed.
  EXPECT_EQ(print::printOrderByLibrary(orderValue(), "O"), std::nullopt);
  fs::remove(dir / "Quintaro.dll");
  pub().oLensIni->SetString("ORDERSHEET", "LAYOUT", "SHEET1");
  EXPECT_EQ(print::printOrderByLibrary(orderValue(), "O"), std::nullopt);
  EXPECT_TRUE(calls().empty());
}

// The exports are checked before the create call, so no handle is opened that could not be printed
// with or released.
TEST_F(LibraryWrappers, ALibraryLackingAnExportIsRefusedBeforeAnyCall) {
  install(ORV_STANDIN_SALES_LACKING, "Saldrune.dll");
  EXPECT_FALSE(printOrder(orderValue(), "O"));
  EXPECT_TRUE(calls().empty());
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("runPrintingS"), std::string::npos) << logged.back();

  // The wrapper itself answers 0 and says why.
  logged.clear();
  EXPECT_EQ(platform::functions().call("RUNPRINTINGS", {Value(7), Value("ORDER")}).value.number(), 0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("runPrintingS"), std::string::npos) << logged[0];
}

TEST_F(LibraryWrappers, WrappersPassEveryDeclaredArgumentAndAnswerTheExportsNumber) {
  install(ORV_STANDIN_SALES, "Saldrune.dll");
  struct Case {
    const char* function;
    std::vector<Value> args;
    double result;
    const char* recorded;
  };
  // Arguments left out are filled up, numbers with 0 and texts with a null pointer: LOADSALESS
  // with 7 and "42" records "(null)" twice. Surplus ones are dropped, as the 8 of
  // RUNPRODUCTIONPLAN, and true goes over as 1.
  const Case cases[] = {
      {"DISPUPDATEITEMBOOKING", {Value(1), Value(2)}, 7, "dispUpdateItemBooking|1|2|0|0|0|0|0"},
      {"RUNPRODUCTIONPLAN", {Value(9), Value(8)}, 1, "runProductionPlan|9"},
      {"DISPBREAKAGE", {}, 4, "dispBreakage|0|0|0|0"},
      {"VIRTRESERV", {Value(-3), Value(true)}, 2, "virtReserv|-3|1"},
      {"GETLASTMESSAGELEN", {Value(7)}, 12, "getLastMessageLen|7"},
      {"LOADSALESS", {Value(7), Value("42")}, 1, "loadSalesS|7|42|(null)|(null)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    fs::remove(dir / "standin-calls.log");
    platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    const platform::EvalResult r = platform::functions().call(c.function, args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.number(), c.result);
    EXPECT_EQ(calls(), std::vector<std::string>{c.recorded});
  }
  // The table above calls only some of the wrappers; this count must be raised or lowered with
  // every wrapper added or removed.
  EXPECT_EQ(app::libraryWrappers().size(), 20u);
}

TEST_F(LibraryWrappers, LastMessageFillsOnlyABufferPassedByReference) {
  install(ORV_STANDIN_SALES, "Saldrune.dll");
  // The long text shows that no fixed buffer size cuts the message.
  for (const std::string& message : {std::string("last message"), std::string(100000, 'm')}) {
    SCOPED_TRACE(message.size());
    ScopedEnv text("ORV_STANDIN_MESSAGE", message);
    Value buffer(std::string(message.size(), 'x'));
    platform::ArgList byRef;
    // Passing with ref() lets the wrapper write the text back; with add(), further down, the
    // caller's value must stay as it was.
    byRef.add(Value(7)).ref(buffer);
    EXPECT_EQ(platform::functions().call("GETLASTMESSAGE", byRef).value.number(),
              static_cast<double>(message.size()));
    EXPECT_EQ(buffer.text(), message);

    // The library is told no size: the buffer is the caller's text length.
    const std::string before(message.size(), 'k');
    Value kept(before);
    platform::ArgList byValue;
    byValue.add(Value(7)).add(kept);
    platform::functions().call("GETLASTMESSAGE", byValue);
    EXPECT_EQ(kept.text(), before);
  }
  // The library always found a zero-filled buffer and no other export was called.
  for (const std::string& line : calls()) EXPECT_EQ(line, "getLastMessage|7|empty");
}

// No library is installed here. The wrapper answers 0 instead of raising an error, and its single
// log line names the file it looked for.
TEST_F(LibraryWrappers, AMissingLibraryGivesZeroAndALogLine) {
  EXPECT_EQ(platform::functions().call("CREATEPRINTUSER", {Value("PRINT"), Value("x")}).value.number(), 0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("QUINTARO.DLL"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace orv
