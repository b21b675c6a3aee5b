// The calls into the price library, against a stand-in library copied into
// a temporary program folder: a pricing run with its context, failures with
// the library's error text, two contexts, a missing library or export, and
// the calls by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/OutsideLibrary.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/PriceLibrary.h"
#include "support/TempDir.h"

namespace orv::pricing {
namespace {

namespace fs = std::filesystem;

// The program folder holding a stand-in as the price library, for one test.
struct PriceLibraryFolder {
  explicit PriceLibraryFolder(const char* standIn = ORV_PRICE_STANDIN)
      : previous(platform::libraryLoader().folder()) {
    if (standIn) fs::copy_file(standIn, dir / "libostravel.so");
    platform::libraryLoader().setFolder(dir.path());
    platform::libraryLoader().mapLibrary(kPriceLibrary, "libostravel.so");
  }
  // The loader is put back in the destructor body, which runs before the members are destroyed, so
  // it no longer points at the temporary folder when that goes away.
  ~PriceLibraryFolder() {
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(previous);
  }
  // RTLD_NOLOAD gives a handle only if the library is already in the process and never loads it. A
  // successful probe still adds a reference, so it must be closed again, or the probe itself would
  // keep the library loaded and spoil later checks.
  bool loaded() const {
    void* h = dlopen((dir / "libostravel.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
  }
  // Each test gets its own copy under its own path, so loaded() asks about this test's library and
  // not one left by another.
  test::TempDir dir;
  fs::path previous;
};

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Strips blanks only, not tabs or line ends. Text of nothing but blanks returns early, since there
// is no first character to count from. For "  ab " the bounds are 2 and 3, giving two characters.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

TEST(PriceLibrary, OneRunKeepsItsContextFromCreateToDelete) {
  PriceLibraryFolder folder;
  const int handle = CREATEPRICE("PRICE");
  ASSERT_GT(handle, 0);
  EXPECT_TRUE(folder.loaded());  // kept for the context between the calls
  // The answer is written into a buffer the caller supplies, blank-filled to the full size.
  std::string answer = blanks(kPriceAnswerSize);
  EXPECT_EQ(RUNPRICINGEXT(handle, "B2B", "<order/>", "XML", answer), 0);
  // The answer at the start of the buffer, the caller's blanks behind it.
  EXPECT_EQ(answer.size(), kPriceAnswerSize);
  EXPECT_EQ(trimmed(answer), "<priced context=\"" + std::to_string(handle) +
                                 "\" name=\"PRICE\" in=\"B2B\" out=\"XML\"><order/></priced>");
  std::string error = blanks(kPriceErrorSize);
  GETPRICEERRORTEXT(handle, error);
  // After a successful run the error text is all blanks, so callers can test it for content.
  EXPECT_EQ(error, blanks(kPriceErrorSize));
  // A positive status is handed through unchanged; only negative values stand for failure in these
  // tests.
  EXPECT_EQ(RUNPRICINGFILE(handle, "CSV", "a;b;c", "CSV"), 5);
  EXPECT_EQ(DELETEPRICE(handle), 0);
  // Deleting the last context releases the library as well.
  EXPECT_FALSE(folder.loaded());
  // The handle is gone with its context.
  EXPECT_LT(RUNPRICINGEXT(handle, "B2B", "<order/>", "XML", answer), 0);
  EXPECT_LT(DELETEPRICE(handle), 0);
}

TEST(PriceLibrary, FailureGivesTheErrorTextUntrimmed) {
  PriceLibraryFolder folder;
  const int handle = CREATEPRICE("PRICE");
  std::string answer = blanks(kPriceAnswerSize);
  EXPECT_EQ(RUNPRICINGEXT(handle, "B2B", "FAIL", "XML", answer), -7);
  EXPECT_EQ(answer, blanks(kPriceAnswerSize));
  std::string error = blanks(kPriceErrorSize);
  GETPRICEERRORTEXT(handle, error);
  // The message has 19 characters and the rest of the buffer stays blank, so a caller has to trim
  // it before display.
  EXPECT_EQ(error, "Order PRICE refused" + blanks(kPriceErrorSize - 19));
  // A refused run does not end its context; it must still be deleted, or the library stays loaded.
  DELETEPRICE(handle);
}

TEST(PriceLibrary, TwoContextsAndFixedBuffers) {
  PriceLibraryFolder folder;
  const int first = CREATEPRICE("ONE");
  const int second = CREATEPRICE("TWO");
  EXPECT_NE(first, second);
  // A caller's short buffer is still the library's full fixed buffer.
  std::string answer;
  // The second context runs first, so a mix-up of handles would show in the name. The empty string
  // has to grow to the full size before the library writes into it.
  ASSERT_EQ(RUNPRICINGEXT(second, "B2B", "x", "XML", answer), 0);
  EXPECT_EQ(answer.size(), kPriceAnswerSize);
  EXPECT_NE(answer.find("name=\"TWO\""), std::string::npos);
  EXPECT_EQ(DELETEPRICE(second), 0);
  EXPECT_TRUE(folder.loaded());  // the first context still holds it
  answer = blanks(10);
  ASSERT_EQ(RUNPRICINGEXT(first, "B2B", "x", "XML", answer), 0);
  EXPECT_NE(answer.find("name=\"ONE\""), std::string::npos);
  EXPECT_EQ(DELETEPRICE(first), 0);
  EXPECT_FALSE(folder.loaded());
}

// Without a usable library the calls neither throw nor stop the program: each one returns a
// negative status, even with the invalid handle from the failed creation.
TEST(PriceLibrary, MissingLibraryOrExportGivesNegativeStatusWithTheReason) {
  struct Case {
    const char* name;
    const char* standIn;
    const char* reason;
  };
  const Case cases[] = {{"no library", nullptr, "OSTRAVEL.DLL is not installed"},
                        {"without runPricingFile", ORV_PRICE_STANDIN_PARTIAL, "runPricingFile"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PriceLibraryFolder folder(c.standIn);
    const int handle = CREATEPRICE("PRICE");
    EXPECT_LT(handle, 0);
    std::string answer = blanks(kPriceAnswerSize);
    EXPECT_LT(RUNPRICINGEXT(handle, "B2B", "<order/>", "XML", answer), 0);
    EXPECT_LT(RUNPRICINGFILE(handle, "CSV", "", "CSV"), 0);
    std::string error = blanks(kPriceErrorSize);
    // The status is negative here too, yet the buffer is filled with the reason and padded to its
    // full size. Callers should read the text despite the status.
    EXPECT_LT(GETPRICEERRORTEXT(handle, error), 0);
    EXPECT_EQ(error.size(), kPriceErrorSize);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_LT(DELETEPRICE(handle), 0);
    // The incomplete library has to be let go again after the failed lookup.
    EXPECT_FALSE(folder.loaded());
  }
}

TEST(PriceLibrary, ReachableByNameWithBuffersByReference) {
  PriceLibraryFolder folder;
  platform::FunctionRegistry r;
  registerPriceLibraryFunctions(r);
  const platform::EvalResult created = r.call("CREATEPRICE", {platform::Value("PRICE")});
  ASSERT_TRUE(created.ok()) << created.error;
  const platform::Value handle = created.value;
  platform::Value answer(blanks(kPriceAnswerSize));
  platform::ArgList args;
  // The arguments keep the order of the direct call. The answer goes in by reference, as the
  // callee's text has to reach this variable.
  args.add(handle)
      .add(platform::Value("B2B"))
      .add(platform::Value("FAIL"))
      .add(platform::Value("XML"))
      .ref(answer);
  const platform::EvalResult run = r.call("RUNPRICINGEXT", args);
  // ok() tells only that the call by name took place; the library's own refusal arrives as the
  // value, -7.
  ASSERT_TRUE(run.ok()) << run.error;
  EXPECT_EQ(run.value.number(), -7);
  platform::Value error(blanks(kPriceErrorSize));
  platform::ArgList errorArgs;
  errorArgs.add(handle).ref(error);
  ASSERT_TRUE(r.call("GETPRICEERRORTEXT", errorArgs).ok());
  EXPECT_EQ(trimmed(error.text()), "Order PRICE refused");
  EXPECT_EQ(r.call("DELETEPRICE", {handle}).value.number(), 0);
}

}  // namespace
}  // namespace orv::pricing
