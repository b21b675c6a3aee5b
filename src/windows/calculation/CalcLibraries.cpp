/*
 * Opens one of two calculation libraries, hands it a request text and returns its answer, or the
 * reason for having none, as a LibraryAnswer. Each failure found here leaves through
 * notCalculated, which logs it, so calculated stays false and error holds the text. The newer
 * library works on a handle that lives from createCalculation to deleteCalculation. The older one
 * is called once, and a second time when its answer outgrows the buffer.
 */
#include "windows/calculation/CalcLibraries.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/OutsideLibrary.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::windows::calculation {

namespace {

LibraryAnswer notCalculated(std::string error) {
  platform::runtimeLog("Calculation: " + error);
  LibraryAnswer a;
  a.error = std::move(error);
  return a;
}

// A copy that cannot be written is logged and the calculation goes on.
void writeCopy(const char* name, std::string_view text) {
  if (const std::error_code ec = platform::writeFileAtomically(name, platform::allTrim(text)))
    platform::runtimeLog(std::string("Calculation: ") + name + ": " + ec.message());
}

}  // namespace

LibraryAnswer runNewerLibrary(std::string_view library, const NewerLibraryRequest& r) {
  const platform::OutsideLibrary lib = platform::openLibrary(library);
  if (!lib.ready()) return notCalculated(lib.error());
  // All five names are looked up before the first call, so a library lacking one is refused before
  // a handle exists.
  const std::string missing = lib.firstMissing(
      {"createCalculation", "runOnlineCalculation", "getVCALength", "getVCAString", "deleteCalculation"});
  if (!missing.empty()) return notCalculated(lib.name() + " has no function " + missing);
  const auto create = lib.function<int(const char*, int)>("createCalculation");
  const auto run = lib.function<int(int, const char*, const char*, const char*, const char*, const char*)>(
      "runOnlineCalculation");
  const auto length = lib.function<int(int)>("getVCALength");
  const auto fetch = lib.function<int(int, char*)>("getVCAString");
  const auto remove = lib.function<int(int)>("deleteCalculation");

  const int handle = create("Calc", 0);
  if (handle == 0) return notCalculated(lib.name() + " gave no calculation handle");
  writeCopy("calc_request_qt.log", r.request);
  LibraryAnswer a;
  a.code = run(handle, r.request.c_str(), platform::allTrim(r.customer).c_str(), r.product.c_str(),
               r.supplier.c_str(), r.key.c_str());
  const int announced = length(handle);
  if (announced < 0 || announced > kMaxAnswerLength) {
    // The handle is given back here too, since this return skips the normal remove below.
    remove(handle);
    return notCalculated(lib.name() + " announced an answer of " + std::to_string(announced) + " characters");
  }
  // Blanks as announced and room for the zero the library may add.
  std::vector<char> buffer(static_cast<size_t>(announced) + 1, ' ');
  buffer.back() = '\0';
  fetch(handle, buffer.data());
  remove(handle);
  // The length is the announced one, whatever fetch wrote, so a zero inside does not cut the
  // answer short.
  a.answer.assign(buffer.data(), static_cast<size_t>(announced));
  // A zero the library wrote early counts as the blanks after it.
  std::replace(a.answer.begin(), a.answer.end(), '\0', ' ');
  writeCopy("vcaqt.log", a.answer);
  a.calculated = true;
  return a;
}

LibraryAnswer runOlderLibrary(std::string_view library, std::string_view request) {
  const platform::OutsideLibrary lib = platform::openLibrary(library);
  if (!lib.ready()) return notCalculated(lib.error());
  const auto call = lib.function<int(const char*, char*, int)>("Marduvin");
  if (!call) return notCalculated(call.error());
  const std::string text(request);
  std::vector<char> buffer(4096, '\0');
  // An answer of 5000 does not fit the 4096 buffer, which grows to 5001 for the second call. A
  // length of exactly 4096 needs that call too, because the terminating zero has to fit.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int size = static_cast<int>(buffer.size());
    const int needed = call(text.c_str(), buffer.data(), size);
    if (needed < 0 || needed > kMaxAnswerLength)
      return notCalculated(lib.name() + " gave an answer of " + std::to_string(needed) + " characters");
    if (needed < size) {
      LibraryAnswer a;
      a.calculated = true;
      // needed bounds the search for the zero; an earlier zero ends the answer.
      a.answer.assign(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(needed)));
      return a;
    }
    buffer.assign(static_cast<size_t>(needed) + 1, '\0');
  }
  return notCalculated(lib.name() + " gave an answer longer than it announced");
}

}  // namespace orv::windows::calculation
