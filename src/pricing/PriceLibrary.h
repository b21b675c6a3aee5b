#pragma once
// The calls into the maker's price library "OSTRAVEL.DLL", which prices an
// order handed to it as text and answers with a priced delivery note. One
// pricing run is CREATEPRICE, RUNPRICINGEXT (or RUNPRICINGFILE),
// GETPRICEERRORTEXT, DELETEPRICE, all with the handle of the first call.
//
// The library is loaded from the program folder only (platform/
// OutsideLibrary.h) with its five exports checked together, and stays
// loaded from CREATEPRICE to the DELETEPRICE of that handle, so the handle
// keeps its context. A missing library or export makes CREATEPRICE give a
// negative handle; every call with such a handle (or one never created)
// gives a negative status, and GETPRICEERRORTEXT then writes the loader's
// reason. The library writes into fixed buffers of 100000 (answer) and
// 1000 (error text) characters, each followed by a zero byte it must not
// touch; the caller's text is read back up to the first zero byte.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::pricing {

inline constexpr const char* kPriceLibrary = "OSTRAVEL.DLL";
inline constexpr std::size_t kPriceAnswerSize = 100000;
inline constexpr std::size_t kPriceErrorSize = 1000;
// The status of a call that did not reach the library.
inline constexpr int kPriceNotLoaded = -9999;

int CREATEPRICE(const std::string& name);
// answer: in, the caller's blank buffer; out, what the library left in it.
int RUNPRICINGEXT(int handle, const std::string& inFormat, const std::string& input,
                  const std::string& outFormat, std::string& answer);
int RUNPRICINGFILE(int handle, const std::string& inFormat, const std::string& input,
                   const std::string& outFormat);
int GETPRICEERRORTEXT(int handle, std::string& errorText);
int DELETEPRICE(int handle);

void registerPriceLibraryFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::pricing
