// Stands in for the price library: prices nothing, and gives the input of
// the last pricing run as its error text, for the test to ask for.
#include <algorithm>
#include <cstring>
#include <string>

namespace {
std::string lastInput;
}

extern "C" {
int createPrice(const char*) { return 1; }
int runPricingExt(int, const char*, const char*, const char*, char*) { return -1; }
int runPricingFile(int, const char*, const char* input, const char*) {
  lastInput = input;
  return 0;
}
int getPriceErrorText(int, char* text) {
  std::memcpy(text, lastInput.data(), std::min<std::size_t>(lastInput.size(), 200));
  return 0;
}
int deletePrice(int) { return 0; }
}
