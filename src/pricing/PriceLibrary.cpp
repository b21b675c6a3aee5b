#include "pricing/PriceLibrary.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/OutsideLibrary.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::pricing {
namespace {

using platform::OutsideLibrary;

constexpr const char* kExports[] = {"createPrice", "runPricingExt", "runPricingFile", "getPriceErrorText",
                                    "deletePrice"};

struct State {
  std::mutex mutex;
  std::map<int, OutsideLibrary> open;  // handle -> the library that made it
  std::string lastError;               // why the last CREATEPRICE did not reach the library
};

State& state() {
  static State s;
  return s;
}

// The library of a handle; not ready when the handle was never created.
OutsideLibrary libraryOf(int handle) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.open.find(handle);
  return it == s.open.end() ? OutsideLibrary() : it->second;
}

// A fixed buffer of size characters and a closing zero: the caller's text,
// cut or filled with blanks.
std::vector<char> buffer(const std::string& text, std::size_t size) {
  std::vector<char> b(size + 1, ' ');
  std::memcpy(b.data(), text.data(), std::min(text.size(), size));
  b[size] = '\0';
  return b;
}

std::string readBack(const std::vector<char>& b) {
  return std::string(b.data(), ::strnlen(b.data(), b.size() - 1));
}

}  // namespace

int CREATEPRICE(const std::string& name) {
  OutsideLibrary library = platform::openLibrary(kPriceLibrary);
  std::string missing;
  if (library.ready())
    missing = library.firstMissing({kExports[0], kExports[1], kExports[2], kExports[3], kExports[4]});
  State& s = state();
  if (!library.ready() || !missing.empty()) {
    const std::string why =
        library.ready() ? std::string(kPriceLibrary) + " is not installed: it has no function " + missing
                        : library.error();
    platform::runtimeLog("PRICE: " + why);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lastError = why;
    return kPriceNotLoaded;
  }
  const int handle = library.function<int(const char*)>("createPrice")(name.c_str());
  std::lock_guard<std::mutex> lock(s.mutex);
  s.open[handle] = library;
  return handle;
}

int RUNPRICINGEXT(int handle, const std::string& inFormat, const std::string& input,
                  const std::string& outFormat, std::string& answer) {
  const OutsideLibrary library = libraryOf(handle);
  if (!library.ready()) return kPriceNotLoaded;
  std::vector<char> b = buffer(answer, kPriceAnswerSize);
  const int status = library.function<int(int, const char*, const char*, const char*, char*)>(
      "runPricingExt")(handle, inFormat.c_str(), input.c_str(), outFormat.c_str(), b.data());
  b[kPriceAnswerSize] = '\0';
  answer = readBack(b);
  return status;
}

int RUNPRICINGFILE(int handle, const std::string& inFormat, const std::string& input,
                   const std::string& outFormat) {
  const OutsideLibrary library = libraryOf(handle);
  if (!library.ready()) return kPriceNotLoaded;
  return library.function<int(int, const char*, const char*, const char*)>("runPricingFile")(
      handle, inFormat.c_str(), input.c_str(), outFormat.c_str());
}

int GETPRICEERRORTEXT(int handle, std::string& errorText) {
  const OutsideLibrary library = libraryOf(handle);
  std::vector<char> b = buffer(errorText, kPriceErrorSize);
  if (!library.ready()) {
    State& s = state();
    std::string why;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      why = s.lastError.empty()
                ? std::string(kPriceLibrary) + ": no pricing context " + std::to_string(handle)
                : s.lastError;
    }
    std::memcpy(b.data(), why.data(), std::min(why.size(), kPriceErrorSize));
    errorText = readBack(b);
    return kPriceNotLoaded;
  }
  const int result = library.function<int(int, char*)>("getPriceErrorText")(handle, b.data());
  b[kPriceErrorSize] = '\0';
  errorText = readBack(b);
  return result;
}

int DELETEPRICE(int handle) {
  OutsideLibrary library;
  {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.open.find(handle);
    if (it == s.open.end()) return kPriceNotLoaded;
    library = it->second;
    s.open.erase(it);
  }
  // The library goes when the last copy of it does, after this call.
  return library.function<int(int)>("deletePrice")(handle);
}

void registerPriceLibraryFunctions(platform::FunctionRegistry& r) {
  r.bind("CREATEPRICE", &CREATEPRICE, {"cName"});
  r.bind("RUNPRICINGEXT", &RUNPRICINGEXT, {"nHandle", "cInFormat", "cInput", "cOutFormat", "cAnswer"});
  r.bind("RUNPRICINGFILE", &RUNPRICINGFILE, {"nHandle", "cInFormat", "cInput", "cOutFormat"});
  r.bind("GETPRICEERRORTEXT", &GETPRICEERRORTEXT, {"nHandle", "cErrorText"});
  r.bind("DELETEPRICE", &DELETEPRICE, {"nHandle"});
}

}  // namespace orv::pricing
